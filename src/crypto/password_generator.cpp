/*
 * Draws each character independently from the whole alphabet and discards the candidate unless it
 * has a character from every set. The random source is a parameter; the one-argument form supplies
 * the system generator.
 */
#include "password_generator.h"

#include "errors.h"
#include "random.h"

#include <algorithm>
#include <limits>

namespace PasswordGenerator {
namespace {

const std::string& alphabet()
{
    static const std::string characters = [] {
        std::string all;
        for (const auto set : sets) {
            all += set;
        }
        return all;
    }();
    return characters;
}

// Values at or above the largest multiple of the alphabet size are redrawn, so that every index is
// equally likely.
std::size_t uniformIndex(const RandomSource& random)
{
    constexpr std::uint32_t maximum = std::numeric_limits<std::uint32_t>::max();
    const auto size = static_cast<std::uint32_t>(alphabet().size());
    // With 87 characters, 4294967295 % 87 is 15, so the limit is 4294967280 and the top 16 values
    // are redrawn.
    const std::uint32_t limit = maximum - maximum % size;
    for (;;) {
        if (const auto value = random(); value && *value < limit) {
            return *value % size;
        }
    }
}

bool coversEverySet(const std::string& candidate)
{
    return std::ranges::all_of(sets, [&candidate](std::string_view set) {
        return candidate.find_first_of(set) != std::string::npos;
    });
}

// Turns the generator's exception into an empty result, which uniformIndex answers by drawing
// again.
std::optional<std::uint32_t> systemRandom()
{
    try {
        return VaultCrypto::randomUInt32();
    } catch (const VaultCrypto::InvalidCiphertext&) {
        return std::nullopt;
    }
}

} // namespace

std::string make(std::size_t length)
{
    return make(length, systemRandom);
}

std::string make(std::size_t length, const RandomSource& random)
{
    // Fewer characters than sets could never cover them all, and the loop below would not end.
    if (length < sets.size()) {
        throw LengthTooShort();
    }
    for (;;) {
        std::string candidate;
        candidate.reserve(length);
        for (std::size_t i = 0; i < length; ++i) {
            candidate += alphabet()[uniformIndex(random)];
        }
        // Dropping the whole candidate keeps all qualifying passwords equally likely, which
        // patching in a missing digit would not. "abcdEF12" has no symbol and is thrown away.
        if (coversEverySet(candidate)) {
            return candidate;
        }
    }
}

} // namespace PasswordGenerator
