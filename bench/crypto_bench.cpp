// Unlock cost against the raw key derivation it is made of, and the per-operation cost of the
// primitives. Figures only; nothing here passes or fails.
#include "crypto/base64.h"
#include "crypto/primitives.h"
#include "crypto/session.h"
#include "support/key_records.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

using namespace VaultCrypto;

namespace {

// The key derivation and wrapping benchmarks share this one user. It is made on the first call and
// kept until the process ends, so its keys are generated once.
const TestUser& user()
{
    static const TestUser u = makeTestUser("bench-user", "bench password");
    return u;
}

void rawPbkdf2(benchmark::State& state)
{
    // The same password and salt as user() has, prepared before the loop so that the derivation
    // alone is timed.
    const std::string password = "bench password";
    const Bytes salt = *base64Decode(user().keys.kdf.salt);
    unsigned char out[32];
    for (auto _ : state) {
        // Reads 16 bytes of salt, so the decoded salt must hold at least that many. The 32 bytes
        // asked for are one SHA-256 output, so the 600000 rounds run once and not again for a
        // second block.
        PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(), 16, 600000,
                          EVP_sha256(), 32, out);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(rawPbkdf2)->Name("PKCS5_PBKDF2_HMAC/600000")->Unit(benchmark::kMillisecond)->MinTime(3);

void sessionConstruction(benchmark::State& state)
{
    for (auto _ : state) {
        // Built and destroyed within each iteration, so the figure includes the destructor.
        Session session(user().id, user().keys, user().password);
        benchmark::DoNotOptimize(session);
    }
}
BENCHMARK(sessionConstruction)->Name("Session/600000")->Unit(benchmark::kMillisecond)->MinTime(3);

void sealBench(benchmark::State& state)
{
    const SymmetricKey key = SymmetricKey::random();
    const Bytes plaintext(static_cast<std::size_t>(state.range(0)), 'x');
    for (auto _ : state) {
        benchmark::DoNotOptimize(seal(plaintext, key, "item/bench/1/1"));
    }
}
BENCHMARK(sealBench)->Name("seal")->Arg(32)->Arg(1024)->Unit(benchmark::kMicrosecond);

void openBench(benchmark::State& state)
{
    const SymmetricKey key = SymmetricKey::random();
    // Sealed once outside the timing, under the same key and label that open is given below.
    const std::string box = seal(Bytes(static_cast<std::size_t>(state.range(0)), 'x'), key, "item/bench/1/1");
    for (auto _ : state) {
        benchmark::DoNotOptimize(open(box, key, "item/bench/1/1"));
    }
}
BENCHMARK(openBench)->Name("open")->Arg(32)->Arg(1024)->Unit(benchmark::kMicrosecond);

void wrapBench(benchmark::State& state)
{
    const SymmetricKey key = SymmetricKey::random();
    for (auto _ : state) {
        benchmark::DoNotOptimize(wrap(key.bytes(), user().keys.publicKey, "wrap/item/x/1/bench-user/1"));
    }
}
BENCHMARK(wrapBench)->Name("wrap")->Unit(benchmark::kMicrosecond);

void unwrapBench(benchmark::State& state)
{
    // Made before the loop, which keeps the password derivation out of the unwrap figure.
    const Session session(user().id, user().keys, user().password);
    const SymmetricKey key = SymmetricKey::random();
    // The label is the resource item/x/1 set between "wrap/" and the user's id with "/1";
    // Session::unwrap is given the resource alone.
    const std::string wrapped = wrap(key.bytes(), user().keys.publicKey, "wrap/item/x/1/bench-user/1");
    for (auto _ : state) {
        benchmark::DoNotOptimize(session.unwrap(wrapped, "item/x/1"));
    }
}
BENCHMARK(unwrapBench)->Name("Session::unwrap")->Unit(benchmark::kMicrosecond);

} // namespace
