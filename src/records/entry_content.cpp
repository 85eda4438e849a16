/*
 * Converts an item's plaintext between JSON text and EntryContent. Reading goes through the Json
 * helpers, which throw at the first missing, null or wrongly typed member, so a caller gets a
 * complete value or none. Writing builds an ordered document and serializes it in one go.
 */
#include "entry_content.h"

#include "json_fields.h"
#include "unicode_text.h"

#include <array>

namespace {

EntryContent::Field decodeField(const nlohmann::json& value)
{
    const auto& field = Json::object(value, "fields[]");
    return {
        .name = Json::requiredString(field, "name"),
        .value = Json::requiredString(field, "value"),
        .secret = Json::boolean(Json::required(field, "secret"), "secret"),
    };
}

} // namespace

bool EntryContent::Field::isDescription() const
{
    static constexpr std::array<std::string_view, 3> descriptionNames = {"description", "描述", "说明"};
    // Both sides of the comparison are lower case, so " Description " matches; the Chinese names
    // have no case and pass through unchanged.
    const std::string folded = UnicodeText::lowercased(UnicodeText::trimWhiteSpace(name));
    // The whole name must be equal: "description 2" stays an ordinary field.
    return std::ranges::find(descriptionNames, folded) != descriptionNames.end();
}

EntryContent EntryContent::fromJson(std::string_view text)
{
    const nlohmann::json value = Json::parse(text);
    const auto& content = Json::object(value, "content");
    // Members are read in the order listed, so with several faults the first one here is reported.
    EntryContent result{
        .title = Json::requiredString(content, "title"),
        .url = Json::requiredString(content, "url"),
        .username = Json::requiredString(content, "username"),
        .password = Json::requiredString(content, "password"),
        .notes = Json::requiredString(content, "notes"),
        .tags = {},
        .fields = {},
    };
    for (const auto& tag : Json::array(Json::required(content, "tags"), "tags")) {
        result.tags.push_back(Json::string(tag, "tags[]"));
    }
    for (const auto& field : Json::array(Json::required(content, "fields"), "fields")) {
        result.fields.push_back(decodeField(field));
    }
    return result;
}

std::string EntryContent::toJson() const
{
    // A plain nlohmann::json would sort the members by name; ordered_json keeps them as inserted.
    auto fieldList = nlohmann::ordered_json::array();
    for (const auto& field : fields) {
        fieldList.push_back({{"name", field.name}, {"value", field.value}, {"secret", field.secret}});
    }
    const nlohmann::ordered_json content = {
        {"title", title}, {"url", url},   {"username", username}, {"password", password},
        {"notes", notes}, {"tags", tags}, {"fields", fieldList},
    };
    // Strict on the way out too: text that is not UTF-8 is refused rather than written as something else.
    return content.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::strict);
}
