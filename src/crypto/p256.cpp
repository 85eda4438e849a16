#include "p256.h"

#include "base64.h"
#include "errors.h"

#include <cstring>
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <string>

namespace VaultCrypto {
namespace {

constexpr std::size_t coordinateSize = 32;

struct BnFree {
    void operator()(BIGNUM* bn) const { BN_clear_free(bn); }
};
using BigNum = std::unique_ptr<BIGNUM, BnFree>;

struct CtxFree {
    void operator()(EVP_PKEY_CTX* ctx) const { EVP_PKEY_CTX_free(ctx); }
};
using KeyContext = std::unique_ptr<EVP_PKEY_CTX, CtxFree>;

std::shared_ptr<EVP_PKEY> own(EVP_PKEY* key)
{
    return {key, EVP_PKEY_free};
}

bool isP256(EVP_PKEY* key)
{
    if (key == nullptr || !EVP_PKEY_is_a(key, "EC")) {
        return false;
    }
    char group[64] = {};
    std::size_t length = 0;
    return EVP_PKEY_get_utf8_string_param(key, OSSL_PKEY_PARAM_GROUP_NAME, group, sizeof group, &length) ==
               1 &&
           std::string_view(group, length) == SN_X9_62_prime256v1;
}

BigNum coordinate(EVP_PKEY* key, const char* name)
{
    BIGNUM* value = nullptr;
    if (EVP_PKEY_get_bn_param(key, name, &value) != 1) {
        throw KeyParseError();
    }
    return BigNum(value);
}

Bytes subjectPublicKeyInfo(EVP_PKEY* key)
{
    unsigned char* out = nullptr;
    const int length = i2d_PUBKEY(key, &out);
    if (length <= 0) {
        throw InvalidCiphertext();
    }
    Bytes der(out, out + length);
    OPENSSL_free(out);
    return der;
}

bool hasCompactRepresentation(EVP_PKEY* key)
{
    const BigNum y = coordinate(key, OSSL_PKEY_PARAM_EC_PUB_Y);
    BIGNUM* primeRaw = nullptr;
    if (EVP_PKEY_get_bn_param(key, OSSL_PKEY_PARAM_EC_P, &primeRaw) != 1) {
        throw InvalidCiphertext();
    }
    const BigNum prime(primeRaw);
    const BigNum negated(BN_new());
    if (!negated || BN_sub(negated.get(), prime.get(), y.get()) != 1) {
        throw InvalidCiphertext();
    }
    return BN_cmp(y.get(), negated.get()) < 0;
}

} // namespace

PublicKey PublicKey::fromDer(std::span<const std::uint8_t> der)
{
    const unsigned char* cursor = der.data();
    auto key = own(d2i_PUBKEY(nullptr, &cursor, static_cast<long>(der.size())));
    if (!key || cursor != der.data() + der.size() || !isP256(key.get())) {
        throw KeyParseError();
    }
    return PublicKey(std::move(key));
}

PublicKey PublicKey::fromBase64(std::string_view text)
{
    const auto der = base64Decode(text);
    if (!der) {
        throw InvalidCiphertext();
    }
    return fromDer(*der);
}

Bytes PublicKey::der() const
{
    return subjectPublicKeyInfo(key_.get());
}

Bytes PublicKey::x963() const
{
    const BigNum x = coordinate(key_.get(), OSSL_PKEY_PARAM_EC_PUB_X);
    const BigNum y = coordinate(key_.get(), OSSL_PKEY_PARAM_EC_PUB_Y);
    Bytes point(1 + 2 * coordinateSize);
    point[0] = 0x04;
    if (BN_bn2binpad(x.get(), point.data() + 1, coordinateSize) != coordinateSize ||
        BN_bn2binpad(y.get(), point.data() + 1 + coordinateSize, coordinateSize) != coordinateSize) {
        throw InvalidCiphertext();
    }
    return point;
}

PrivateKey PrivateKey::fromDer(std::span<const std::uint8_t> der)
{
    // d2i_AutoPrivateKey recognises both PKCS#8 PrivateKeyInfo and the SEC1 ECPrivateKey structure.
    const unsigned char* cursor = der.data();
    auto key = own(d2i_AutoPrivateKey(nullptr, &cursor, static_cast<long>(der.size())));
    if (!key || cursor != der.data() + der.size() || !isP256(key.get())) {
        throw KeyParseError();
    }
    return PrivateKey(std::move(key));
}

PrivateKey PrivateKey::generateCompactRepresentable()
{
    // Half of all keys qualify, so a few draws suffice.
    for (;;) {
        auto key = own(EVP_EC_gen(SN_X9_62_prime256v1));
        if (!key) {
            throw InvalidCiphertext();
        }
        if (hasCompactRepresentation(key.get())) {
            return PrivateKey(std::move(key));
        }
    }
}

PublicKey PrivateKey::publicKey() const
{
    return PublicKey::fromDer(subjectPublicKeyInfo(key_.get()));
}

SecretBytes PrivateKey::agree(const PublicKey& peer) const
{
    const KeyContext context(EVP_PKEY_CTX_new_from_pkey(nullptr, key_.get(), nullptr));
    std::size_t length = 0;
    if (!context || EVP_PKEY_derive_init(context.get()) != 1 ||
        EVP_PKEY_derive_set_peer(context.get(), peer.get()) != 1 ||
        EVP_PKEY_derive(context.get(), nullptr, &length) != 1 || length != coordinateSize) {
        throw InvalidCiphertext();
    }
    SecretBytes secret(length);
    if (EVP_PKEY_derive(context.get(), secret.data(), &length) != 1 || length != coordinateSize) {
        throw InvalidCiphertext();
    }
    return secret;
}

SecretBytes PrivateKey::der() const
{
    unsigned char* out = nullptr;
    PKCS8_PRIV_KEY_INFO* info = EVP_PKEY2PKCS8(key_.get());
    const int length = info ? i2d_PKCS8_PRIV_KEY_INFO(info, &out) : 0;
    PKCS8_PRIV_KEY_INFO_free(info);
    if (length <= 0) {
        throw InvalidCiphertext();
    }
    SecretBytes bytes(std::span<const std::uint8_t>(out, static_cast<std::size_t>(length)));
    OPENSSL_clear_free(out, static_cast<std::size_t>(length));
    return bytes;
}

} // namespace VaultCrypto
