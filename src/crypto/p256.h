#pragma once

#include "secret_bytes.h"

#include <memory>
#include <span>
#include <string_view>

typedef struct evp_pkey_st EVP_PKEY;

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

class PrivateKey {
public:
    // PKCS#8 PrivateKeyInfo or SEC1 ECPrivateKey; anything else, or another curve, throws KeyParseError.
    static PrivateKey fromDer(std::span<const std::uint8_t> der);
    // A fresh key whose public point has a compact representation (its Y is the smaller of Y and p - Y).
    static PrivateKey generateCompactRepresentable();

    PublicKey publicKey() const;
    // Raw ECDH: the 32-byte X coordinate of the shared point.
    SecretBytes agree(const PublicKey& peer) const;
    // PKCS#8 PrivateKeyInfo.
    SecretBytes der() const;

private:
    explicit PrivateKey(std::shared_ptr<EVP_PKEY> key)
        : key_(std::move(key))
    {
    }
    std::shared_ptr<EVP_PKEY> key_;
};

} // namespace VaultCrypto
