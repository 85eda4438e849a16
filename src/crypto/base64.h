#pragma once

#include "secret_bytes.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace VaultCrypto {

// Standard alphabet, "=" padding, no line breaks.
std::string base64Encode(std::span<const std::uint8_t> bytes);

// Strict: the length must be a multiple of four, only the alphabet is allowed, padding only at the
// end, and the unused bits of the last group must be zero, so every byte string has exactly one
// accepted text. Anything else gives nothing.
std::optional<Bytes> base64Decode(std::string_view text);

} // namespace VaultCrypto
