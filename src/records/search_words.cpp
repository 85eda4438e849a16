/*
 * Cuts a query into words in one pass over its UTF-8 bytes, copying the stretch between white
 * space characters.
 */
#include "search_words.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

std::vector<std::string> searchWords(std::string_view query)
{
    std::vector<std::string> words;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(query.data());
    const auto length = static_cast<int32_t>(query.size());
    int32_t wordStart = 0;
    for (int32_t at = 0; at < length;) {
        const int32_t characterStart = at;
        UChar32 c = 0;
        U8_NEXT(bytes, at, length, c);
        if (c >= 0 && u_isUWhiteSpace(c)) {
            // Nothing lies between two adjacent spaces, so "a  b" yields "a" and "b" without an
            // empty word.
            if (characterStart > wordStart) {
                words.emplace_back(query.substr(wordStart, characterStart - wordStart));
            }
            wordStart = at;
        }
    }
    if (length > wordStart) {
        words.emplace_back(query.substr(wordStart));
    }
    return words;
}
