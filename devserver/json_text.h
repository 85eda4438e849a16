#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace DevServer {

// Compact JSON written straight into one string, byte for byte as nlohmann::ordered_json::dump() would
// write the same values, without building the values first: a large reply's values would take several
// times its size in small allocations. The caller keeps the structure well formed: member() before each
// value of an object, a comma before every element of an array but the first.
class JsonText {
public:
    explicit JsonText(std::size_t expectedSize = 0) { text_.reserve(expectedSize); }

    JsonText& raw(std::string_view text)
    {
        text_ += text;
        return *this;
    }
    // `"name":`, with a comma before it unless it is the object's first member.
    JsonText& member(std::string_view name, bool first = false);
    JsonText& string(std::string_view value);
    // null for nothing.
    JsonText& optionalString(const std::optional<std::string>& value);
    JsonText& integer(std::int64_t value);
    JsonText& optionalInteger(const std::optional<std::int64_t>& value);
    JsonText& boolean(bool value) { return raw(value ? "true" : "false"); }
    JsonText& null() { return raw("null"); }
    JsonText& value(const nlohmann::ordered_json& value) { return raw(value.dump()); }

    std::string take() { return std::move(text_); }

private:
    std::string text_;
};

} // namespace DevServer
