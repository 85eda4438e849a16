#pragma once

#include "secret_bytes.h"

#include <cstdint>
#include <string>

namespace VaultCrypto {

// Draws from OpenSSL's cryptographically secure generator; a failed draw throws InvalidCiphertext.
Bytes randomBytes(std::size_t count);
SecretBytes randomSecret(std::size_t count);
std::uint32_t randomUInt32();

// A random (version 4) UUID in lower case, the form of every new identifier.
std::string randomUuid();

} // namespace VaultCrypto
