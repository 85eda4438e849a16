#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// Strict reading of JSON records: keys exactly as written, unknown keys ignored, no coercion between
// JSON types, integers only when they fit 64 signed bits and carry no fraction or exponent.
namespace Json {

// Any failure to decode a record: text that is not JSON, a missing member, a wrong type.
// The message names the member, never its value.
struct DecodingError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Parses a whole document; nesting deeper than `maxDepth` is refused before parsing.
nlohmann::json parse(std::string_view text, int maxDepth = 64);

const nlohmann::json& object(const nlohmann::json& value, std::string_view what);

// A required member is present and not null.
const nlohmann::json& required(const nlohmann::json& object, std::string_view key);
// An optional member that is absent or null reads as nothing.
const nlohmann::json* optional(const nlohmann::json& object, std::string_view key);

std::string string(const nlohmann::json& value, std::string_view what);
std::int64_t integer(const nlohmann::json& value, std::string_view what);
bool boolean(const nlohmann::json& value, std::string_view what);
const nlohmann::json& array(const nlohmann::json& value, std::string_view what);

inline std::string requiredString(const nlohmann::json& object, std::string_view key)
{
    return string(required(object, key), key);
}

inline std::int64_t requiredInteger(const nlohmann::json& object, std::string_view key)
{
    return integer(required(object, key), key);
}

inline std::optional<std::string> optionalString(const nlohmann::json& object, std::string_view key)
{
    const nlohmann::json* value = optional(object, key);
    return value ? std::optional(string(*value, key)) : std::nullopt;
}

inline std::optional<std::int64_t> optionalInteger(const nlohmann::json& object, std::string_view key)
{
    const nlohmann::json* value = optional(object, key);
    return value ? std::optional(integer(*value, key)) : std::nullopt;
}

} // namespace Json
