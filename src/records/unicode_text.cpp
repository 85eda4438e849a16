/*
 * Checks, trims, counts and lower-cases UTF-8 text with ICU. Validation and trimming walk the
 * bytes in place, while counting and lower-casing first convert the text to UTF-16 through one
 * shared helper. No state is kept between calls.
 */
#include "unicode_text.h"

#include <memory>
#include <stdexcept>
#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

namespace UnicodeText {
namespace {

icu::UnicodeString utf16(std::string_view text)
{
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

} // namespace

bool isValidUtf8(std::string_view text)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    for (int32_t at = 0; at < length;) {
        UChar32 c = 0;
        // U8_NEXT moves `at` past the character itself and gives a negative value for an
        // ill-formed sequence.
        U8_NEXT(bytes, at, length, c);
        if (c < 0) {
            return false;
        }
    }
    return true;
}

bool isWhiteSpace(char32_t codePoint)
{
    return u_isUWhiteSpace(static_cast<UChar32>(codePoint));
}

std::string_view trimWhiteSpace(std::string_view text)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    int32_t start = 0;
    while (start < length) {
        int32_t next = start;
        UChar32 c = 0;
        U8_NEXT(bytes, next, length, c);
        if (c < 0 || !u_isUWhiteSpace(c)) {
            break;
        }
        start = next;
    }
    int32_t end = length;
    while (end > start) {
        int32_t previous = end;
        UChar32 c = 0;
        // With `start` as the lower bound, the backward step cannot reach into the part already
        // trimmed.
        U8_PREV(bytes, start, previous, c);
        if (c < 0 || !u_isUWhiteSpace(c)) {
            break;
        }
        end = previous;
    }
    return text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
}

std::size_t graphemeCount(std::string_view text)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> characters(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status)) {
        throw std::runtime_error("grapheme break rules are unavailable");
    }
    // The iterator keeps a reference to this string, so it must be a named object that outlives
    // the loop.
    const icu::UnicodeString units = utf16(text);
    characters->setText(units);
    std::size_t count = 0;
    // The boundary at 0 is not counted, only the one after each cluster: "e" with a combining
    // accent has boundaries 0 and 2 and counts as 1, and empty text counts as 0.
    for (int32_t at = characters->first(); (at = characters->next()) != icu::BreakIterator::DONE;) {
        ++count;
    }
    return count;
}

std::size_t utf16Length(std::string_view text)
{
    // A code point above U+FFFF takes two units, so U+1F600 gives 2.
    return static_cast<std::size_t>(utf16(text).length());
}

std::string lowercased(std::string_view text)
{
    std::string result;
    utf16(text).toLower(icu::Locale::getRoot()).toUTF8String(result);
    return result;
}

} // namespace UnicodeText
