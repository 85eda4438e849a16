#pragma once

#include "p256.h"
#include "secret_bytes.h"
#include "symmetric_key.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace VaultCrypto {

// Prefixed to every binding before it becomes AES-GCM associated data or HKDF info.
inline constexpr std::string_view bindingPrefix = "norv-vault/v1/";
std::string bindingLabel(std::string_view binding);

// PBKDF2-HMAC-SHA-256 over the NFKC form of the password; the salt must be 16 bytes.
SymmetricKey derive(std::string_view password, std::span<const std::uint8_t> salt, std::uint32_t iterations);

// AES-256-GCM under the binding; returns base64 of nonce (12) | ciphertext | tag (16).
std::string seal(std::span<const std::uint8_t> plaintext, const SymmetricKey& key, std::string_view binding);
SecretBytes open(std::string_view sealedBox, const SymmetricKey& key, std::string_view binding);

// Wraps a 32-byte key to a recipient's public key (base64 DER): "v1.<ephemeral key>.<salt>.<sealed box>".
std::string wrap(std::span<const std::uint8_t> key, std::string_view recipientPublicKey,
                 std::string_view binding);
SymmetricKey unwrap(std::string_view keyWrap, const PrivateKey& privateKey, std::string_view binding);

// Eight space-separated groups of four upper-case hex digits: the first 16 bytes of SHA-256 of the DER key.
std::string fingerprint(std::string_view publicKey);

} // namespace VaultCrypto
