/*
 * Checks the length, hyphens and hex digits of a UUID and lower-cases it, so that one id has one
 * spelling when compared as text.
 */
#include "uuid_text.h"

#include <cctype>

namespace DevServer {

std::optional<std::string> canonicalUuid(std::string_view text)
{
    if (text.size() != 36) {
        return std::nullopt;
    }
    std::string canonical;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // isxdigit and tolower are undefined for negative values.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const bool hyphenPlace = i == 8 || i == 13 || i == 18 || i == 23;
        if (hyphenPlace ? c != '-' : !std::isxdigit(c)) {
            return std::nullopt;
        }
        canonical += static_cast<char>(std::tolower(c));
    }
    return canonical;
}

} // namespace DevServer
