/*
 * Builds the import document as JSON from small helpers, one per record kind, which document()
 * combines into users, categories and items. The records refer to each other by id, and the key
 * version in a wrap repeats the version in that user's key record, so the two must change
 * together. The colleague's version is 3 where the others have 1, which lets a test tell a
 * looked-up version from a constant.
 */
#include "test_organization.h"

namespace TestOrganization {
namespace {

using nlohmann::json;

json keys(const std::string& userId, int keyVersion)
{
    return {
        {"keyVersion", keyVersion},
        {"revision", 1},
        {"kdf", {{"name", "pbkdf2-sha256"}, {"iterations", 600000}, {"salt", "AAAAAAAAAAAAAAAAAAAAAA=="}}},
        {"publicKey", publicKeyOf(userId)},
        {"encryptedPrivateKey", "sealed-private-key"},
        {"masterWrappedKey", "sealed-user-key"}};
}

json user(const std::string& id, bool enabled, bool canCreate, const json& keyRecord)
{
    return {{"id", id},
            {"email", id.substr(31) + "@test.example"},
            {"name", "User " + id.substr(31)},
            {"tenantId", tenant},
            {"objectId", id},
            {"authMethod", "entra"},
            {"enabled", enabled},
            {"canCreate", canCreate},
            {"permissions", json::array({"credentials.read"})},
            {"keys", keyRecord}};
}

// Key version 0 stands for a member without keys and yields a null wrap, as for keyless in
// `shared`.
json member(const std::string& userId, int level, int keyVersion)
{
    return {
        {"userId", userId},
        {"level", level},
        {"wrap", keyVersion ? json{{"keyVersion", keyVersion}, {"wrapped", "wrap-of-" + userId}} : json()}};
}

json itemWrap(const std::string& userId, int keyVersion)
{
    return {{"userId", userId}, {"keyVersion", keyVersion}, {"wrapped", "item-wrap-of-" + userId}};
}

json item(const std::string& id, const json& categoryId, const json& wraps)
{
    return {{"id", id},
            {"categoryId", categoryId},
            {"keyEpoch", 1},
            {"version", 1},
            {"ciphertext", "ciphertext-of-" + id},
            {"wraps", wraps}};
}

} // namespace

std::string publicKeyOf(const std::string& userId)
{
    return "public-key-of-" + userId;
}

// Lists with one element are spelled json::array, because a braced list around a single json value
// may be taken as a copy of that value instead of an array.
json document()
{
    return {
        {"users",
         {user(writer, true, true, keys(writer, 1)), user(reader, true, false, keys(reader, 1)),
          user(colleague, true, true, keys(colleague, 3)), user(keyless, true, true, nullptr),
          user(disabled, false, true, keys(disabled, 1))}},
        {"categories",
         {{{"id", shared},
           {"keyEpoch", 1},
           {"encryptedName", "name-of-shared"},
           {"members",
            {member(writer, 2, 1), member(reader, 1, 1), member(colleague, 1, 3), member(keyless, 2, 0)}}},
          {{"id", readOnly},
           {"keyEpoch", 1},
           {"encryptedName", "name-of-read-only"},
           {"members", {member(writer, 1, 1), member(colleague, 2, 3)}}},
          {{"id", secluded},
           {"keyEpoch", 1},
           {"encryptedName", "name-of-secluded"},
           {"members", json::array({member(colleague, 3, 3)})}}}},
        {"items",
         {item(sharedItem, shared, {itemWrap(writer, 1), itemWrap(reader, 1), itemWrap(colleague, 3)}),
          item(writersItem, nullptr, json::array({itemWrap(writer, 1)})),
          item(secludedItem, secluded, json::array({itemWrap(colleague, 3)})),
          item(unwrappedItem, shared, {itemWrap(writer, 1), itemWrap(colleague, 3)})}},
    };
}

} // namespace TestOrganization
