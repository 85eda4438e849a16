/*
 * Turns reply bodies into typed values. Each reader parses the body, checks its outer shape and
 * then reads the fields, so one malformed element fails the whole reply and no partial list is
 * returned.
 */
#include "backend_user.h"

#include "json_reply.h"
#include "records/json_fields.h"
#include "uuid_text.h"

namespace {

// `what` names the value in the error: for "id" holding "abc" the text is "id: expected a UUID".
QUuid uuid(const nlohmann::json& value, std::string_view what)
{
    const auto parsed = parseUuid(QString::fromStdString(Json::string(value, what)));
    if (!parsed) {
        throw Json::DecodingError(std::string(what) + ": expected a UUID");
    }
    return *parsed;
}

// No value gives nullopt, but a value that is there and is no UUID still throws.
std::optional<QUuid> optionalUuid(const nlohmann::json& object, std::string_view key)
{
    const nlohmann::json* value = Json::optional(object, key);
    return value ? std::optional(uuid(*value, key)) : std::nullopt;
}

} // namespace

BackendUser BackendUser::fromJson(const QByteArray& reply)
{
    const nlohmann::json value = Json::object(parseReply(reply), "user");
    return {uuid(Json::required(value, "id"), "id")};
}

std::vector<BackendProfile> BackendProfile::listFromJson(const QByteArray& reply)
{
    const nlohmann::json rows = Json::array(parseReply(reply), "profiles");
    std::vector<BackendProfile> profiles;
    for (const nlohmann::json& row : rows) {
        // Called for its check alone, so that a row of the wrong type is refused before its fields
        // are read.
        Json::object(row, "profile");
        profiles.push_back({uuid(Json::required(row, "id"), "id"), optionalUuid(row, "tenant_id"),
                            optionalUuid(row, "object_id"), Json::requiredString(row, "auth_method"),
                            Json::boolean(Json::required(row, "enabled"), "enabled")});
    }
    return profiles;
}

std::vector<std::string> permissionsFromJson(const QByteArray& reply)
{
    const nlohmann::json list = Json::array(parseReply(reply), "permissions");
    std::vector<std::string> permissions;
    for (const nlohmann::json& permission : list) {
        permissions.push_back(Json::string(permission, "permission"));
    }
    return permissions;
}
