/*
 * Derives a 32-byte key in two HMAC-SHA-256 passes: the first, keyed by the salt, condenses the
 * secret, and the second, keyed by that result, expands it with the info string. Both passes run
 * on one context, which is a private copy of a prototype built on first use, so concurrent calls
 * share nothing they write to.
 */
#include "hkdf.h"

#include "errors.h"
#include "secret_bytes.h"

#include <memory>
#include <openssl/core_names.h>
#include <openssl/evp.h>

namespace VaultCrypto {
namespace {

using MacContext = std::unique_ptr<EVP_MAC_CTX, decltype(&EVP_MAC_CTX_free)>;

// OpenSSL's HKDF fetches HMAC and SHA-256 again on every call; an HMAC-SHA-256 context made once, with
// no key, is copied instead, which fetches nothing.
MacContext hmacSha256()
{
    // A failed setup leaves the prototype null for the life of the process, so later calls throw
    // instead of trying again.
    static const MacContext prototype = [] {
        const std::unique_ptr<EVP_MAC, decltype(&EVP_MAC_free)> mac(EVP_MAC_fetch(nullptr, "HMAC", nullptr),
                                                                    EVP_MAC_free);
        MacContext context(mac ? EVP_MAC_CTX_new(mac.get()) : nullptr, EVP_MAC_CTX_free);
        char digest[] = "SHA256";
        const OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest, 0),
                                     OSSL_PARAM_construct_end()};
        if (context && EVP_MAC_CTX_set_params(context.get(), params) != 1) {
            context.reset();
        }
        return context;
    }();
    MacContext context(prototype ? EVP_MAC_CTX_dup(prototype.get()) : nullptr, EVP_MAC_CTX_free);
    if (!context) {
        throw InvalidCiphertext();
    }
    return context;
}

// Computes the MAC of `first` followed by `second`. Initialising with a key restarts the context,
// which lets the caller use it twice. `output` must be exactly as long as the digest, 32 bytes, or
// this throws.
void hmac(EVP_MAC_CTX* context, std::span<const std::uint8_t> key, std::span<const std::uint8_t> first,
          std::span<const std::uint8_t> second, SecretBytes& output)
{
    std::size_t written = 0;
    if (EVP_MAC_init(context, key.data(), key.size(), nullptr) != 1 ||
        EVP_MAC_update(context, first.data(), first.size()) != 1 ||
        EVP_MAC_update(context, second.data(), second.size()) != 1 ||
        EVP_MAC_final(context, output.data(), &written, output.size()) != 1 || written != output.size()) {
        throw InvalidCiphertext();
    }
}

} // namespace

SymmetricKey hkdfSha256(std::span<const std::uint8_t> secret, std::span<const std::uint8_t> salt,
                        std::string_view info)
{
    const MacContext context = hmacSha256();
    SecretBytes pseudorandomKey(SymmetricKey::size);
    hmac(context.get(), salt, secret, {}, pseudorandomKey);
    SecretBytes output(SymmetricKey::size);
    // The block counter that closes the input. A second block would need the first one put before
    // the info and a counter of 2, so a longer key takes more than a larger buffer.
    static constexpr std::uint8_t firstBlock[] = {1};
    hmac(context.get(), pseudorandomKey.view(), asBytes(info), firstBlock, output);
    return SymmetricKey(output.view());
}

} // namespace VaultCrypto
