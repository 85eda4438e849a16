/*
 * Turns bytes into base64 text and back, with one alphabet serving both directions. Decoding first
 * works out the exact output size from the text's length and padding, then fills a buffer of that
 * size. That order matters, because decodeInto writes without checking bounds.
 */
#include "base64.h"

#include <array>

namespace VaultCrypto {
namespace {

constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<std::int8_t, 256> makeDecodeTable()
{
    std::array<std::int8_t, 256> table{};
    table.fill(-1);
    for (std::size_t i = 0; i < alphabet.size(); ++i) {
        table[static_cast<unsigned char>(alphabet[i])] = static_cast<std::int8_t>(i);
    }
    return table;
}

constexpr auto decodeTable = makeDecodeTable();

bool decodeInto(std::string_view text, std::uint8_t* out)
{
    const std::size_t padding = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
    // At most two trailing signs count as padding; any further "=" is looked up as a digit, finds
    // -1 and is refused.
    const std::size_t digits = text.size() - padding;
    std::uint32_t accumulator = 0;
    int bits = 0;
    std::size_t written = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        const std::int8_t value = decodeTable[static_cast<unsigned char>(text[i])];
        if (value < 0) {
            return false;
        }
        accumulator = (accumulator << 6) | static_cast<std::uint32_t>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out[written++] = static_cast<std::uint8_t>(accumulator >> bits);
            // Keeps only the bits not yet written, fewer than eight, so the next shift cannot
            // overflow.
            accumulator &= (1u << bits) - 1;
        }
    }
    // The leftover bits must be zero: "TQ==" leaves 0000 after the byte 0x4D and passes, while
    // "TR==" leaves 0001 and fails.
    return accumulator == 0;
}

std::optional<std::size_t> decodedSize(std::string_view text)
{
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    const std::size_t padding = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
    // "TQ==" gives 4 / 4 * 3 - 2 = 1 byte; empty text gives 0.
    return text.size() / 4 * 3 - padding;
}

} // namespace

std::string base64Encode(std::span<const std::uint8_t> bytes)
{
    std::string text;
    // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t group = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        text += alphabet[group >> 18];
        text += alphabet[(group >> 12) & 63];
        text += alphabet[(group >> 6) & 63];
        text += alphabet[group & 63];
    }
    if (const std::size_t rest = bytes.size() - i; rest > 0) {
        const std::uint32_t group = (bytes[i] << 16) | (rest == 2 ? bytes[i + 1] << 8 : 0);
        text += alphabet[group >> 18];
        text += alphabet[(group >> 12) & 63];
        text += rest == 2 ? alphabet[(group >> 6) & 63] : '=';
        text += '=';
    }
    return text;
}

std::optional<Bytes> base64Decode(std::string_view text)
{
    const auto size = decodedSize(text);
    if (!size) {
        return std::nullopt;
    }
    Bytes bytes(*size);
    if (!decodeInto(text, bytes.data())) {
        return std::nullopt;
    }
    return bytes;
}

} // namespace VaultCrypto
