#include "json_text.h"

#include <algorithm>

namespace DevServer {

JsonText& JsonText::member(std::string_view name, bool first)
{
    if (!first) {
        text_ += ',';
    }
    string(name);
    text_ += ':';
    return *this;
}

JsonText& JsonText::string(std::string_view value)
{
    // Everything but plain printable ASCII goes through the library: its escapes, and its refusal of
    // text that is not UTF-8.
    const bool plain = std::all_of(value.begin(), value.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x20 && byte < 0x80 && byte != '"' && byte != '\\';
    });
    if (!plain) {
        return raw(nlohmann::ordered_json(value).dump());
    }
    text_ += '"';
    text_ += value;
    text_ += '"';
    return *this;
}

JsonText& JsonText::optionalString(const std::optional<std::string>& value)
{
    return value ? string(*value) : null();
}

JsonText& JsonText::integer(std::int64_t value)
{
    return raw(std::to_string(value));
}

JsonText& JsonText::optionalInteger(const std::optional<std::int64_t>& value)
{
    return value ? integer(*value) : null();
}

} // namespace DevServer
