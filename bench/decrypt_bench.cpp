// Whole-vault decryption against its floor, measured in the same run: per item one P-256 key
// agreement (ephemeral key parsing included), one HKDF and two AES-GCM opens straight through
// OpenSSL, with every string already decoded. Figures only; nothing here passes or fails.
#include "crypto/base64.h"
#include "crypto/primitives.h"
#include "crypto/random.h"
#include "support/test_users.h"

#include <benchmark/benchmark.h>
#include <map>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/kdf.h>
#include <openssl/x509.h>

using namespace VaultCrypto;

namespace {

constexpr int categoryCount = 20;

VaultState makeState(int itemCount)
{
    const TestUser& user = TestUsers::alice();
    VaultState state{.userId = user.id,
                     .canCreate = true,
                     .me = user.keys,
                     .encryptedPins = {},
                     .items = {},
                     .categories = {}};
    for (int c = 0; c < categoryCount; ++c) {
        const std::string id = "category-" + std::to_string(c);
        const SymmetricKey key = SymmetricKey::random();
        state.categories.push_back(
            {.id = id,
             .keyEpoch = 1,
             .encryptedName = seal(asBytes("Team " + std::to_string(c)), key, "category/" + id + "/1"),
             .wrap = wrap(key.bytes(), user.keys.publicKey, "wrap/category/" + id + "/1/alice-id/1"),
             .level = 2});
    }
    for (int i = 0; i < itemCount; ++i) {
        const std::string id = randomUuid();
        VaultEntry::Content content;
        content.title = "Service " + std::to_string((i * 7919) % itemCount);
        content.url = "https://service" + std::to_string(i) + ".example.com/login";
        content.username = "user" + std::to_string(i) + "@example.com";
        content.password = "correct horse battery staple " + std::to_string(i);
        content.tags = {"work", "shared"};
        const SymmetricKey key = SymmetricKey::random();
        state.items.push_back(
            {.id = id,
             .categoryId = "category-" + std::to_string(i % categoryCount),
             .keyEpoch = 1,
             .version = 1,
             .ciphertext = seal(asBytes(content.toJson()), key, "item/" + id + "/1/1"),
             .wrap = wrap(key.bytes(), user.keys.publicKey, "wrap/item/" + id + "/1/alice-id/1")});
    }
    return state;
}

const VaultState& stateOf(int itemCount)
{
    static std::map<int, VaultState> states;
    auto found = states.find(itemCount);
    if (found == states.end()) {
        found = states.emplace(itemCount, makeState(itemCount)).first;
    }
    return found->second;
}

void decryptVault(benchmark::State& bench)
{
    const VaultState& state = stateOf(static_cast<int>(bench.range(0)));
    const Session& session = TestUsers::aliceSession();
    for (auto _ : bench) {
        benchmark::DoNotOptimize(session.decrypt(state));
    }
    bench.counters["per item"] =
        benchmark::Counter(static_cast<double>(state.items.size()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(decryptVault)->Name("Session::decrypt")->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The floor's inputs: every base64 string decoded beforehand.
struct RawItem {
    Bytes ephemeralDer;
    Bytes salt;
    Bytes wrappedBox;
    Bytes contentBox;
    std::string wrapLabel;
    std::string contentLabel;
};

std::vector<RawItem> rawItems(const VaultState& state)
{
    std::vector<RawItem> items;
    for (const auto& item : state.items) {
        const std::string& text = *item.wrap;
        const std::size_t first = text.find('.');
        const std::size_t second = text.find('.', first + 1);
        const std::size_t third = text.find('.', second + 1);
        items.push_back({*base64Decode(text.substr(first + 1, second - first - 1)),
                         *base64Decode(text.substr(second + 1, third - second - 1)),
                         *base64Decode(text.substr(third + 1)), *base64Decode(item.ciphertext),
                         bindingLabel("wrap/item/" + item.id + "/1/alice-id/1"),
                         bindingLabel("item/" + item.id + "/1/1")});
    }
    return items;
}

bool gcmOpen(const std::uint8_t* key, const Bytes& box, const std::string& label, std::uint8_t* out)
{
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    int length = 0;
    const int size = static_cast<int>(box.size()) - 28;
    bool ok =
        EVP_DecryptInit_ex(context, EVP_aes_256_gcm(), nullptr, key, box.data()) == 1 &&
        EVP_DecryptUpdate(context, nullptr, &length, reinterpret_cast<const unsigned char*>(label.data()),
                          static_cast<int>(label.size())) == 1 &&
        EVP_DecryptUpdate(context, out, &length, box.data() + 12, size) == 1 &&
        EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_GCM_SET_TAG, 16,
                            const_cast<std::uint8_t*>(box.data()) + 12 + size) == 1 &&
        EVP_DecryptFinal_ex(context, out + length, &length) == 1;
    EVP_CIPHER_CTX_free(context);
    return ok;
}

void decryptFloor(benchmark::State& bench)
{
    const std::vector<RawItem> items = rawItems(stateOf(static_cast<int>(bench.range(0))));
    const SecretBytes privateDer = TestUsers::aliceSession().privateKey().der();
    const unsigned char* cursor = privateDer.data();
    EVP_PKEY* own = d2i_AutoPrivateKey(nullptr, &cursor, static_cast<long>(privateDer.size()));
    EVP_KDF* hkdf = EVP_KDF_fetch(nullptr, "HKDF", nullptr);
    std::vector<std::uint8_t> plaintext(4096);
    for (auto _ : bench) {
        int opened = 0;
        for (const auto& item : items) {
            const unsigned char* der = item.ephemeralDer.data();
            EVP_PKEY* ephemeral = d2i_PUBKEY(nullptr, &der, static_cast<long>(item.ephemeralDer.size()));
            EVP_PKEY_CTX* agreement = EVP_PKEY_CTX_new_from_pkey(nullptr, own, nullptr);
            std::uint8_t shared[32];
            std::size_t sharedSize = sizeof shared;
            EVP_PKEY_derive_init(agreement);
            EVP_PKEY_derive_set_peer(agreement, ephemeral);
            EVP_PKEY_derive(agreement, shared, &sharedSize);
            EVP_PKEY_CTX_free(agreement);
            EVP_PKEY_free(ephemeral);

            EVP_KDF_CTX* kdf = EVP_KDF_CTX_new(hkdf);
            char digest[] = "SHA256";
            const OSSL_PARAM params[] = {
                OSSL_PARAM_construct_utf8_string(OSSL_KDF_PARAM_DIGEST, digest, 0),
                OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_KEY, shared, sizeof shared),
                OSSL_PARAM_construct_octet_string(
                    OSSL_KDF_PARAM_SALT, const_cast<std::uint8_t*>(item.salt.data()), item.salt.size()),
                OSSL_PARAM_construct_octet_string(
                    OSSL_KDF_PARAM_INFO, const_cast<char*>(item.wrapLabel.data()), item.wrapLabel.size()),
                OSSL_PARAM_construct_end(),
            };
            std::uint8_t wrapKey[32];
            EVP_KDF_derive(kdf, wrapKey, sizeof wrapKey, params);
            EVP_KDF_CTX_free(kdf);

            std::uint8_t itemKey[32];
            opened += gcmOpen(wrapKey, item.wrappedBox, item.wrapLabel, itemKey) &&
                      gcmOpen(itemKey, item.contentBox, item.contentLabel, plaintext.data());
        }
        benchmark::DoNotOptimize(opened);
        if (opened != static_cast<int>(items.size())) {
            bench.SkipWithError("the floor failed to open an item");
        }
    }
    EVP_KDF_free(hkdf);
    EVP_PKEY_free(own);
    bench.counters["per item"] =
        benchmark::Counter(static_cast<double>(items.size()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(decryptFloor)
    ->Name("floor (ECDH+HKDF+2 GCM opens)")
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

} // namespace
