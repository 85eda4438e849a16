#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// Random passwords for the new-item form: every character drawn uniformly from 87 ASCII characters, with
// at least one of each of the four sets.
namespace PasswordGenerator {

// Lower-case letters, upper-case letters, digits, symbols; the alphabet is their concatenation.
inline constexpr std::array<std::string_view, 4> sets = {
    "abcdefghijklmnopqrstuvwxyz",
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
    "0123456789",
    "!@#$%^&*()-_=+[]{};:,.?/~",
};

// A password shorter than one character per set cannot be made.
struct LengthTooShort : std::invalid_argument {
    LengthTooShort()
        : std::invalid_argument("a password needs at least one character of each of the four sets")
    {
    }
};

// Four random bytes as an unsigned integer, or nothing when the source failed (it is asked again).
using RandomSource = std::function<std::optional<std::uint32_t>()>;

// Throws LengthTooShort for a length below 4. Draws from the system's secure random generator.
std::string make(std::size_t length);
std::string make(std::size_t length, const RandomSource& random);

} // namespace PasswordGenerator
