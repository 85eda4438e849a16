/*
 * Parses, generates and encodes P-256 keys through OpenSSL and performs raw ECDH with them. Keys
 * are held as EVP_PKEY objects, but agreement works one level lower, multiplying a bare curve
 * point by a scalar that is taken out when the private key is constructed. Both key decoders
 * insist on the right curve and on input that ends where the key ends. Numbers, points and buffers
 * that may carry secrets are released through functions that clear them first.
 */
#include "p256.h"

#include "base64.h"
#include "errors.h"

#include <algorithm>
#include <array>
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <string>

namespace VaultCrypto {
namespace {

constexpr std::size_t coordinateSize = 32;
constexpr std::size_t pointSize = 1 + 2 * coordinateSize;

// The DER header of every SubjectPublicKeyInfo of a P-256 key with an uncompressed point: SEQUENCE {
// SEQUENCE { id-ecPublicKey, prime256v1 }, BIT STRING (66 bytes, no unused bits) }, then the point itself.
constexpr std::array<std::uint8_t, 26> uncompressedHeader = {
    0x30, 0x59, 0x30, 0x13, 0x06, 0x07, 0x2a, 0x86, 0x48, 0xce, 0x3d, 0x02, 0x01,
    0x06, 0x08, 0x2a, 0x86, 0x48, 0xce, 0x3d, 0x03, 0x01, 0x07, 0x03, 0x42, 0x00};
constexpr std::uint8_t uncompressedTag = 0x04;

// Clears as it frees, because this type holds the agreed X coordinate in `agree` as well as public
// values.
struct BnFree {
    void operator()(BIGNUM* bn) const { BN_clear_free(bn); }
};
using BigNum = std::unique_ptr<BIGNUM, BnFree>;

struct BnCtxFree {
    void operator()(BN_CTX* ctx) const { BN_CTX_free(ctx); }
};
// For the product point in `agree`, whose X coordinate is the shared secret; the points of
// PublicPoint are public and are freed without clearing.
struct PointClearFree {
    void operator()(EC_POINT* point) const { EC_POINT_clear_free(point); }
};

// The curve, made once: immutable, and shared by every thread.
const EC_GROUP* curve()
{
    static const std::unique_ptr<EC_GROUP, decltype(&EC_GROUP_free)> group(
        EC_GROUP_new_by_curve_name(NID_X9_62_prime256v1), EC_GROUP_free);
    if (!group) {
        throw InvalidCiphertext();
    }
    return group.get();
}

// Takes over the caller's reference. A null key gives a pointer that tests false, and
// EVP_PKEY_free accepts null, so callers can wrap first and check afterwards.
std::shared_ptr<EVP_PKEY> own(EVP_PKEY* key)
{
    return {key, EVP_PKEY_free};
}

// Being an EC key is not enough: the group name must match too, so a P-384 key is refused here.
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
    // Starting from null makes OpenSSL allocate the number, which the returned BigNum then owns.
    BIGNUM* value = nullptr;
    if (EVP_PKEY_get_bn_param(key, name, &value) != 1) {
        throw KeyParseError();
    }
    return BigNum(value);
}

Bytes subjectPublicKeyInfo(EVP_PKEY* key)
{
    // Starting from null makes OpenSSL allocate the encoding, which has to be freed once it is
    // copied.
    unsigned char* out = nullptr;
    const int length = i2d_PUBKEY(key, &out);
    if (length <= 0) {
        throw InvalidCiphertext();
    }
    Bytes der(out, out + length);
    OPENSSL_free(out);
    return der;
}

// Tests y < p - y. The two points that share an X have the Y values y and p - y, so one of each
// pair qualifies. With a small prime such as p = 23, y = 7 passes because 7 < 16, while y = 16
// fails because 16 > 7.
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

std::shared_ptr<const BIGNUM> secretScalar(EVP_PKEY* key)
{
    BIGNUM* scalar = nullptr;
    if (EVP_PKEY_get_bn_param(key, OSSL_PKEY_PARAM_PRIV_KEY, &scalar) != 1) {
        throw KeyParseError();
    }
    // Asks OpenSSL's number code for constant-time paths, so that timing does not depend on the
    // secret. The deleter clears the scalar when the last copy of the key lets go of it.
    BN_set_flags(scalar, BN_FLG_CONSTTIME);
    return {scalar, BN_clear_free};
}

} // namespace

PublicPoint PublicPoint::fromDer(std::span<const std::uint8_t> der)
{
    // The short path takes exactly 26 + 65 = 91 bytes. The tag is compared as well because
    // EC_POINT_oct2point also reads the hybrid forms 0x06 and 0x07 at this length; those go to the
    // generic decoder, as compressed points do.
    if (der.size() == uncompressedHeader.size() + pointSize &&
        std::equal(uncompressedHeader.begin(), uncompressedHeader.end(), der.begin()) &&
        der[uncompressedHeader.size()] == uncompressedTag) {
        return PublicPoint(der.subspan(uncompressedHeader.size()));
    }
    return PublicPoint(PublicKey::fromDer(der));
}

PublicPoint::PublicPoint(const PublicKey& key)
    : PublicPoint(key.x963())
{
}

// EC_POINT_oct2point refuses coordinates outside the field and points that are not on the curve.
PublicPoint::PublicPoint(std::span<const std::uint8_t> x963)
    : point_(EC_POINT_new(curve()))
{
    if (!point_ || EC_POINT_oct2point(curve(), point_.get(), x963.data(), x963.size(), nullptr) != 1) {
        throw KeyParseError();
    }
}

// Defined here because the header only forward-declares EC_POINT and does not include the OpenSSL
// function that frees it.
void PublicPoint::Free::operator()(EC_POINT* point) const
{
    EC_POINT_free(point);
}

PublicKey PublicKey::fromDer(std::span<const std::uint8_t> der)
{
    const unsigned char* cursor = der.data();
    auto key = own(d2i_PUBKEY(nullptr, &cursor, static_cast<long>(der.size())));
    // Decoding moves the cursor past what it consumed, so comparing it with the end refuses a
    // valid key followed by extra bytes.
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
    Bytes point(pointSize);
    point[0] = uncompressedTag;
    // Padding to 32 bytes keeps each coordinate in its place: an X with a leading zero byte would
    // otherwise take 31 bytes and leave the point misaligned.
    if (BN_bn2binpad(x.get(), point.data() + 1, coordinateSize) != coordinateSize ||
        BN_bn2binpad(y.get(), point.data() + 1 + coordinateSize, coordinateSize) != coordinateSize) {
        throw InvalidCiphertext();
    }
    return point;
}

// `key_` is declared before `scalar_` and so is initialised first; with the declarations swapped,
// the scalar would be read from an empty pointer. A key without a private part throws
// KeyParseError here.
PrivateKey::PrivateKey(std::shared_ptr<EVP_PKEY> key)
    : key_(std::move(key))
    , scalar_(secretScalar(key_.get()))
{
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

// Going through the public encoding creates a separate key object without the secret scalar,
// instead of handing out a reference to the private one.
PublicKey PrivateKey::publicKey() const
{
    return PublicKey::fromDer(subjectPublicKeyInfo(key_.get()));
}

// What EVP_PKEY_derive does for plain ECDH once its contexts are set up: the X coordinate of the peer's
// point multiplied by the secret scalar, in OpenSSL's constant-time P-256 code.
SecretBytes PrivateKey::agree(const PublicPoint& peer) const
{
    const std::unique_ptr<BN_CTX, BnCtxFree> context(BN_CTX_new());
    const std::unique_ptr<EC_POINT, PointClearFree> shared(EC_POINT_new(curve()));
    const BigNum x(BN_new());
    SecretBytes secret(coordinateSize);
    // The peer needs no check here, since building a PublicPoint already proved it is on the
    // curve. Reading affine coordinates fails for the point at infinity, so such a product throws
    // instead of yielding a secret. The X coordinate is padded, so the secret is 32 bytes even
    // when it starts with zeros.
    if (!context || !shared || !x ||
        EC_POINT_mul(curve(), shared.get(), nullptr, peer.get(), scalar_.get(), context.get()) != 1 ||
        EC_POINT_get_affine_coordinates(curve(), shared.get(), x.get(), nullptr, context.get()) != 1 ||
        BN_bn2binpad(x.get(), secret.data(), coordinateSize) != coordinateSize) {
        throw InvalidCiphertext();
    }
    return secret;
}

SecretBytes PrivateKey::der() const
{
    unsigned char* out = nullptr;
    PKCS8_PRIV_KEY_INFO* info = EVP_PKEY2PKCS8(key_.get());
    // A failed conversion counts as length 0, and the free call below accepts null, so the single
    // length check covers both steps.
    const int length = info ? i2d_PKCS8_PRIV_KEY_INFO(info, &out) : 0;
    PKCS8_PRIV_KEY_INFO_free(info);
    if (length <= 0) {
        throw InvalidCiphertext();
    }
    SecretBytes bytes(std::span<const std::uint8_t>(out, static_cast<std::size_t>(length)));
    // The temporary encoding contains the private key, so it is cleared before its memory is
    // returned.
    OPENSSL_clear_free(out, static_cast<std::size_t>(length));
    return bytes;
}

} // namespace VaultCrypto
