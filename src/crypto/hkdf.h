#pragma once

#include "symmetric_key.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace VaultCrypto {

// HKDF with SHA-256 (RFC 5869) giving one 32-byte key: the extract step, then the first block of the expand
// step, which is the whole output at this length.
SymmetricKey hkdfSha256(std::span<const std::uint8_t> secret, std::span<const std::uint8_t> salt,
                        std::string_view info);

} // namespace VaultCrypto
