// Whole-vault decryption against the floor of its work, measured in the same run. The floor is the low-level
// work per item, on one core, with every string already decoded: the 65-byte ephemeral point read onto the
// curve, one P-256 scalar multiplication in OpenSSL's EC code, HKDF as two HMAC-SHA-256 computations and
// two AES-GCM opens, with every algorithm fetched and every context made beforehand. Figures only; nothing
// here passes or fails.
#include "crypto/base64.h"
#include "crypto/primitives.h"
#include "support/large_vault.h"
#include "support/test_users.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <openssl/core_names.h>
#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <sched.h>

using namespace VaultCrypto;

namespace {

// The benchmark names below spell out 10000 and 100 as text, so a change here must be made there
// too.
constexpr int vaultSize = 10000;
constexpr int changedItems = vaultSize / 100;

// Built on the first call and then shared. The benchmarks call it before their loops, so building
// the vault is not timed.
const VaultState& vault()
{
    static const VaultState state = makeLargeVault(TestUsers::alice(), vaultSize);
    return state;
}

// The vault with one item in a hundred at its next version, under a new key.
const VaultState& changedVault()
{
    static const VaultState state = [] {
        VaultState changed = vault();
        // The step is 10000 / 100 = 100, so items 0, 100, 200 up to 9900 change and the other 9900
        // stay as they are in vault().
        for (std::size_t i = 0; i < changed.items.size(); i += vaultSize / changedItems) {
            VaultState::Item& item = changed.items[i];
            VaultEntry::Content content;
            content.title = "Changed " + std::to_string(i);
            const SymmetricKey key = SymmetricKey::random();
            const std::string resource = "item/" + item.id + "/" + std::to_string(item.keyEpoch);
            // Raised before sealing because the content label ends in the version. Item a at epoch
            // 1, going from version 1 to 2, is sealed under item/a/1/2, and its new key is wrapped
            // under wrap/item/a/1/alice-id/1.
            item.version += 1;
            item.ciphertext =
                seal(asBytes(content.toJson()), key, resource + "/" + std::to_string(item.version));
            item.wrap =
                wrap(key.bytes(), TestUsers::alice().keys.publicKey, "wrap/" + resource + "/alice-id/1");
        }
        return changed;
    }();
    return state;
}

// Constructing a session includes the password derivation, so callers do it before their loop or
// while timing is paused.
std::unique_ptr<Session> freshSession()
{
    return std::make_unique<Session>(TestUsers::alice().id, TestUsers::alice().keys,
                                     TestUsers::alice().password);
}

// The rate is items times iterations over time, and the inversion turns it into time per item:
// 10000 items in an iteration of 500 ms give 50 microseconds.
void perItem(benchmark::State& bench, std::size_t items)
{
    bench.counters["per item"] =
        benchmark::Counter(static_cast<double>(items),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Keeps the calling thread, and the threads it starts, on the processor it runs on.
class OneCore {
public:
    // Saves the old mask before narrowing it. New threads inherit the mask of the thread that
    // starts them, so the object must exist before the work starts its threads; threads already
    // running keep their own.
    OneCore()
    {
        sched_getaffinity(0, sizeof saved_, &saved_);
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(sched_getcpu(), &one);
        sched_setaffinity(0, sizeof one, &one);
    }
    // Restores the mask of the calling thread, so the object must be destroyed on the thread that
    // made it.
    ~OneCore() { sched_setaffinity(0, sizeof saved_, &saved_); }
    OneCore(const OneCore&) = delete;
    OneCore& operator=(const OneCore&) = delete;

private:
    cpu_set_t saved_;
};

// --- The floor ---

struct RawItem {
    // An uncompressed P-256 point: one format byte, then 32 bytes each of x and y.
    std::array<std::uint8_t, 65> ephemeralPoint;
    Bytes salt;
    Bytes wrappedBox;
    Bytes contentBox;
    // Serves twice in Floor::open: as the HKDF info and as the authenticated data of the wrapped
    // key's box.
    std::string wrapLabel;
    std::string contentLabel;
};

std::vector<RawItem> rawItems(const VaultState& state)
{
    std::vector<RawItem> items;
    for (const auto& item : state.items) {
        // The wrap is four fields separated by dots, of which the last three are used: public key,
        // salt and box. In "a.b.c.d" the dots are at 1, 3 and 5, which gives b, c and d. The item
        // must have a wrap.
        const std::string& text = *item.wrap;
        const std::size_t first = text.find('.');
        const std::size_t second = text.find('.', first + 1);
        const std::size_t third = text.find('.', second + 1);
        const Bytes der = *base64Decode(text.substr(first + 1, second - first - 1));
        // The labels are fixed to epoch 1, version 1 and alice-id, so this fits the items of
        // vault() but not the raised versions in changedVault().
        RawItem raw{{},
                    *base64Decode(text.substr(second + 1, third - second - 1)),
                    *base64Decode(text.substr(third + 1)),
                    *base64Decode(item.ciphertext),
                    bindingLabel("wrap/item/" + item.id + "/1/alice-id/1"),
                    bindingLabel("item/" + item.id + "/1/1")};
        // The point is the last thing in a DER-encoded EC public key, so its final 65 bytes can be
        // copied without parsing the rest.
        std::copy(der.end() - 65, der.end(), raw.ephemeralPoint.begin());
        items.push_back(std::move(raw));
    }
    return items;
}

// Owns the key, algorithms and contexts that open() reuses for each item. Since open() overwrites
// them, one object must not be used by two threads at once.
class Floor {
public:
    Floor()
    {
        const SecretBytes der = TestUsers::aliceSession().privateKey().der();
        const unsigned char* cursor = der.data();
        EVP_PKEY* key = d2i_AutoPrivateKey(nullptr, &cursor, static_cast<long>(der.size()));
        // With scalar_ null, OpenSSL allocates the number and the caller owns it, so the key can
        // be freed right after.
        EVP_PKEY_get_bn_param(key, OSSL_PKEY_PARAM_PRIV_KEY, &scalar_);
        BN_set_flags(scalar_, BN_FLG_CONSTTIME);
        EVP_PKEY_free(key);
        // A writable array because the parameter takes a non-const pointer; length 0 means the
        // string ends at its terminator. The digest stays set when hmac() later gives the context
        // a new key.
        char digest[] = "SHA256";
        OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest, 0),
                               OSSL_PARAM_construct_end()};
        EVP_MAC_CTX_set_params(hmac_, params);
    }
    ~Floor()
    {
        EVP_CIPHER_CTX_free(gcm_);
        EVP_CIPHER_free(aes_);
        EVP_MAC_CTX_free(hmac_);
        EVP_MAC_free(mac_);
        BN_clear_free(x_);
        EC_POINT_free(shared_);
        EC_POINT_free(point_);
        BN_CTX_free(bn_);
        EC_GROUP_free(group_);
        BN_clear_free(scalar_);
    }
    Floor(const Floor&) = delete;
    Floor& operator=(const Floor&) = delete;

    // Each step makes the key of the next: the ECDH secret, the HKDF key, the item key, then the
    // content. The first failure returns false and skips the rest.
    bool open(const RawItem& item)
    {
        std::uint8_t shared[32];
        // The shared secret is the x coordinate alone. It is padded to 32 bytes because a value
        // with leading zero bytes would otherwise come out shorter and change the HMAC input.
        if (EC_POINT_oct2point(group_, point_, item.ephemeralPoint.data(), item.ephemeralPoint.size(), bn_) !=
                1 ||
            EC_POINT_mul(group_, shared_, nullptr, point_, scalar_, bn_) != 1 ||
            EC_POINT_get_affine_coordinates(group_, shared_, x_, nullptr, bn_) != 1 ||
            BN_bn2binpad(x_, shared, sizeof shared) != sizeof shared) {
            return false;
        }
        std::uint8_t pseudorandomKey[32];
        std::uint8_t wrapKey[32];
        // HKDF expansion ends its first block's input with the byte 1. One block gives 32 bytes, a
        // whole AES-256 key, so no second block is needed.
        static constexpr std::uint8_t firstBlock = 1;
        std::uint8_t itemKey[32];
        return hmac(item.salt.data(), item.salt.size(), shared, sizeof shared, nullptr, 0, pseudorandomKey) &&
               hmac(pseudorandomKey, sizeof pseudorandomKey,
                    reinterpret_cast<const std::uint8_t*>(item.wrapLabel.data()), item.wrapLabel.size(),
                    &firstBlock, 1, wrapKey) &&
               gcmOpen(wrapKey, item.wrappedBox, item.wrapLabel, itemKey) &&
               gcmOpen(itemKey, item.contentBox, item.contentLabel, plaintext_.data());
    }

private:
    // The message is first followed by second. The extract step passes a null second part of size
    // 0, which adds nothing; the expand step passes the block number.
    bool hmac(const std::uint8_t* key, std::size_t keySize, const std::uint8_t* first, std::size_t firstSize,
              const std::uint8_t* second, std::size_t secondSize, std::uint8_t* out)
    {
        std::size_t written = 0;
        return EVP_MAC_init(hmac_, key, keySize, nullptr) == 1 &&
               EVP_MAC_update(hmac_, first, firstSize) == 1 &&
               EVP_MAC_update(hmac_, second, secondSize) == 1 && EVP_MAC_final(hmac_, out, &written, 32) == 1;
    }

    // A box is a 12-byte nonce, the ciphertext and a 16-byte tag, so it must have at least 28
    // bytes. A wrapped 32-byte key makes 60: ciphertext at 12, tag at 44. Plaintext reaches out
    // before the tag is checked, so it counts only if the result is true.
    bool gcmOpen(const std::uint8_t* key, const Bytes& box, const std::string& label, std::uint8_t* out)
    {
        int length = 0;
        const int size = static_cast<int>(box.size()) - 28;
        return EVP_DecryptInit_ex2(gcm_, aes_, key, box.data(), nullptr) == 1 &&
               EVP_DecryptUpdate(gcm_, nullptr, &length, reinterpret_cast<const unsigned char*>(label.data()),
                                 static_cast<int>(label.size())) == 1 &&
               EVP_DecryptUpdate(gcm_, out, &length, box.data() + 12, size) == 1 &&
               EVP_CIPHER_CTX_ctrl(gcm_, EVP_CTRL_GCM_SET_TAG, 16,
                                   const_cast<std::uint8_t*>(box.data()) + 12 + size) == 1 &&
               EVP_DecryptFinal_ex(gcm_, out + length, &length) == 1;
    }

    // Members are initialised in the order declared, so group_ must stay before the points made
    // from it, and mac_ before hmac_.
    BIGNUM* scalar_ = nullptr;
    EC_GROUP* group_ = EC_GROUP_new_by_curve_name(NID_X9_62_prime256v1);
    BN_CTX* bn_ = BN_CTX_new();
    EC_POINT* point_ = EC_POINT_new(group_);
    EC_POINT* shared_ = EC_POINT_new(group_);
    BIGNUM* x_ = BN_new();
    EVP_MAC* mac_ = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
    EVP_MAC_CTX* hmac_ = EVP_MAC_CTX_new(mac_);
    EVP_CIPHER* aes_ = EVP_CIPHER_fetch(nullptr, "AES-256-GCM", nullptr);
    EVP_CIPHER_CTX* gcm_ = EVP_CIPHER_CTX_new();
    // Receives each item's content in turn, so no content may be longer than 4096 bytes.
    std::vector<std::uint8_t> plaintext_ = std::vector<std::uint8_t>(4096);
};

void decryptFloor(benchmark::State& bench)
{
    const std::vector<RawItem> items = rawItems(vault());
    Floor floor;
    for (auto _ : bench) {
        // Counted so that an open that fails early ends in an error and not in a flattering time.
        std::size_t opened = 0;
        for (const auto& item : items) {
            opened += floor.open(item) ? 1 : 0;
        }
        benchmark::DoNotOptimize(opened);
        if (opened != items.size()) {
            bench.SkipWithError("the floor failed to open an item");
        }
    }
    perItem(bench, items.size());
}
BENCHMARK(decryptFloor)
    ->Name("floor: point+ECDH+HKDF+2 GCM opens, one core/10000")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(3)
    ->ReportAggregatesOnly();

// --- Session::decrypt ---

// A session that has decrypted nothing yet: everything is opened, indexed and sorted.
void firstDecryption(benchmark::State& bench, bool oneCore)
{
    const VaultState& state = vault();
    // Pinned before any session is made, so threads a session starts inherit the single core.
    // Declared before session, it is destroyed after it, and the mask returns last.
    const std::unique_ptr<OneCore> pinned = oneCore ? std::make_unique<OneCore>() : nullptr;
    std::unique_ptr<Session> session;
    for (auto _ : bench) {
        bench.PauseTiming();
        // The assignment also destroys the previous iteration's session, which the pause keeps out
        // of the figure as well.
        session = freshSession();
        bench.ResumeTiming();
        benchmark::DoNotOptimize(session->decrypt(state));
    }
    perItem(bench, state.items.size());
}
// Real time is what the figure is based on; process CPU time also counts the work of other
// threads, which the main thread's CPU time would miss.
BENCHMARK_CAPTURE(firstDecryption, one core, true)
    ->Name("Session::decrypt, first, one core/10000")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(3)
    ->ReportAggregatesOnly()
    ->UseRealTime()
    ->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(firstDecryption, every core, false)
    ->Name("Session::decrypt, first, every core/10000")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(3)
    ->ReportAggregatesOnly()
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// The next decryption with the same session, of the same state or of one with 1 % of its items changed;
// the states alternate, so each decryption opens the changed items (and the previous ones back).
void refresh(benchmark::State& bench, bool changed)
{
    const auto session = freshSession();
    const VaultState& before = vault();
    const VaultState& after = changed ? changedVault() : vault();
    // Done before the loop, so that even the first timed decryption is a refresh.
    session->decrypt(before);
    bool flip = false;
    for (auto _ : bench) {
        // Turns true first, so the first iteration decrypts after; before is what the session has
        // just seen.
        flip = !flip;
        benchmark::DoNotOptimize(session->decrypt(flip ? after : before));
    }
}
BENCHMARK_CAPTURE(refresh, unchanged, false)
    ->Name("Session::decrypt, refresh, unchanged/10000")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly()
    ->UseRealTime()
    ->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(refresh, one percent changed, true)
    ->Name("Session::decrypt, refresh, 100 changed/10000")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly()
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// For reference, what comes before decrypt in a refresh: decoding the fetched vault_state body.
void decodeState(benchmark::State& bench)
{
    const std::string body = vaultStateJson(vault());
    for (auto _ : bench) {
        benchmark::DoNotOptimize(VaultState::fromJson(body));
    }
}
BENCHMARK(decodeState)->Name("VaultState::fromJson/10000")->Unit(benchmark::kMillisecond);

} // namespace
