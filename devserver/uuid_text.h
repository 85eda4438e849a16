#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace DevServer {

// The canonical lower-case form of a UUID written as 8-4-4-4-12 hex digits in either case, or nothing
// for any other text.
std::optional<std::string> canonicalUuid(std::string_view text);

} // namespace DevServer
