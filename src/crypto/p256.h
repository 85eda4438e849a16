#pragma once

#include "secret_bytes.h"

#include <memory>
#include <span>
#include <string_view>

typedef struct evp_pkey_st EVP_PKEY;
typedef struct bignum_st BIGNUM;
typedef struct ec_point_st EC_POINT;

namespace VaultCrypto {

// P-256 keys held by OpenSSL. Both are cheap to copy: copies share the same immutable key object,
// which OpenSSL allows to be used from several threads at once.
class PublicKey {
public:
    // DER SubjectPublicKeyInfo; anything else, or another curve, throws KeyParseError.
    static PublicKey fromDer(std::span<const std::uint8_t> der);
    // Base64 of the DER encoding: bad base64 throws InvalidCiphertext, a bad key KeyParseError.
    static PublicKey fromBase64(std::string_view text);

    Bytes der() const;
    // The uncompressed X9.63 point: 0x04, X, Y (65 bytes).
    Bytes x963() const;

    EVP_PKEY* get() const { return key_.get(); }

private:
    explicit PublicKey(std::shared_ptr<EVP_PKEY> key)
        : key_(std::move(key))
    {
    }
    friend class PrivateKey;
    std::shared_ptr<EVP_PKEY> key_;
};

// A P-256 public key as the bare curve point that key agreement needs, checked to lie on the curve. Not
// copyable; may be used from several threads at once.
class PublicPoint {
public:
    // Accepts and refuses exactly what PublicKey::fromDer does, with the same KeyParseError. The usual form
    // (a fixed 26-byte header and a 65-byte uncompressed point) is read directly, in about a microsecond;
    // the generic decoder, a hundred times slower, only sees the rest.
    static PublicPoint fromDer(std::span<const std::uint8_t> der);
    explicit PublicPoint(const PublicKey& key);

    const EC_POINT* get() const { return point_.get(); }

private:
    struct Free {
        void operator()(EC_POINT* point) const;
    };
    explicit PublicPoint(std::span<const std::uint8_t> x963);
    std::unique_ptr<EC_POINT, Free> point_;
};

class PrivateKey {
public:
    // PKCS#8 PrivateKeyInfo or SEC1 ECPrivateKey; anything else, or another curve, throws KeyParseError.
    static PrivateKey fromDer(std::span<const std::uint8_t> der);
    // A fresh key whose public point has a compact representation (its Y is the smaller of Y and p - Y).
    static PrivateKey generateCompactRepresentable();

    PublicKey publicKey() const;
    // Raw ECDH: the 32-byte X coordinate of the shared point.
    SecretBytes agree(const PublicPoint& peer) const;
    SecretBytes agree(const PublicKey& peer) const { return agree(PublicPoint(peer)); }
    // PKCS#8 PrivateKeyInfo.
    SecretBytes der() const;

private:
    explicit PrivateKey(std::shared_ptr<EVP_PKEY> key);
    std::shared_ptr<EVP_PKEY> key_;
    // The secret scalar, taken out once: multiplying the peer's point by it is the whole agreement, without
    // the per-call contexts, fetches and second peer validation of EVP_PKEY_derive.
    std::shared_ptr<const BIGNUM> scalar_;
};

} // namespace VaultCrypto
