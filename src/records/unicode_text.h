#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Unicode-aware measures of UTF-8 text. Ill-formed UTF-8 counts as replacement characters.
namespace UnicodeText {

// Well-formed UTF-8: no stray bytes, overlong forms, surrogates or code points beyond U+10FFFF.
bool isValidUtf8(std::string_view text);

// Whether the code point has the Unicode White_Space property (spaces, tab, line breaks, no-break space...).
bool isWhiteSpace(char32_t codePoint);

// The text without White_Space characters at either end.
std::string_view trimWhiteSpace(std::string_view text);

// User-perceived characters: extended grapheme clusters.
std::size_t graphemeCount(std::string_view text);

std::size_t utf16Length(std::string_view text);

// Default (locale-independent) full lower-casing.
std::string lowercased(std::string_view text);

} // namespace UnicodeText
