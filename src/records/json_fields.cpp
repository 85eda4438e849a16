/*
 * Gives strict access to JSON: parse() limits the nesting before building a document, and the
 * other helpers look up members and check their types. Failures become a DecodingError whose
 * message begins with the name the caller passed, or with "document" for the text as a whole.
 * object(), array(), required() and optional() hand back references or pointers into the caller's
 * document, which must outlive them.
 */
#include "json_fields.h"

#include <limits>

namespace Json {
namespace {

std::string describe(std::string_view what, std::string_view problem)
{
    std::string message(what);
    message += ": ";
    message += problem;
    return message;
}

// The parser recurses per nesting level; hostile input must not be able to exhaust the stack.
bool nestsDeeperThan(std::string_view text, int maxDepth)
{
    int depth = 0;
    // Brackets inside strings are not nesting: {"a":"[["} only reaches depth 1.
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string, and the second of two backslashes does not escape the quote after it.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With a maxDepth of 2, "[[" passes and the third bracket of "[[[" is refused.
            if (++depth > maxDepth) {
                return true;
            }
        } else if (c == ']' || c == '}') {
            // Surplus closing brackets can take the depth below zero; the parser stops with an
            // error at the first of them.
            --depth;
        }
    }
    return false;
}

} // namespace

nlohmann::json parse(std::string_view text, int maxDepth)
{
    if (nestsDeeperThan(text, maxDepth)) {
        throw DecodingError("document: nested too deeply");
    }
    // With exceptions off, a syntax error comes back as a discarded value, which is then reported
    // as a DecodingError.
    nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
    if (value.is_discarded()) {
        throw DecodingError("document: not valid JSON");
    }
    return value;
}

const nlohmann::json& object(const nlohmann::json& value, std::string_view what)
{
    if (!value.is_object()) {
        throw DecodingError(describe(what, "expected an object"));
    }
    return value;
}

const nlohmann::json& required(const nlohmann::json& object, std::string_view key)
{
    const auto found = object.find(key);
    // An explicit null counts as missing, so callers never receive one from here.
    if (found == object.end() || found->is_null()) {
        throw DecodingError(describe(key, "missing"));
    }
    return *found;
}

const nlohmann::json* optional(const nlohmann::json& object, std::string_view key)
{
    const auto found = object.find(key);
    // Absent and null look the same to the caller, as in required().
    return found == object.end() || found->is_null() ? nullptr : &*found;
}

std::string string(const nlohmann::json& value, std::string_view what)
{
    if (!value.is_string()) {
        throw DecodingError(describe(what, "expected a string"));
    }
    return value.get<std::string>();
}

std::int64_t integer(const nlohmann::json& value, std::string_view what)
{
    // The parser stores non-negative integers as unsigned, so they need a range check before the
    // cast: 9223372036854775807 passes and one more is refused.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            throw DecodingError(describe(what, "integer out of range"));
        }
        return static_cast<std::int64_t>(number);
    }
    // Numbers written with a fraction or exponent are floating point to the parser, so even 1.0 is
    // refused rather than converted.
    if (!value.is_number_integer()) {
        throw DecodingError(describe(what, "expected an integer"));
    }
    return value.get<std::int64_t>();
}

bool boolean(const nlohmann::json& value, std::string_view what)
{
    if (!value.is_boolean()) {
        throw DecodingError(describe(what, "expected a boolean"));
    }
    return value.get<bool>();
}

const nlohmann::json& array(const nlohmann::json& value, std::string_view what)
{
    if (!value.is_array()) {
        throw DecodingError(describe(what, "expected an array"));
    }
    return value;
}

} // namespace Json
