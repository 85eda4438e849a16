/*
 * Decodes an import document into records and then inserts them. All decoding ends before the
 * first insert, so a malformed document changes nothing in the database. Users are inserted before
 * categories and categories before items, because the later rows refer to the earlier ones by
 * foreign key. Decoding and database errors both leave as ImportError.
 */
#include "vault_import.h"

#include "records/json_fields.h"
#include "uuid_text.h"
#include "vault_tables.h"

namespace DevServer {
namespace {

using nlohmann::json;

// Ids are stored in canonical form, so a reference in upper case still finds a user whose id was
// written in lower case. The error names the member that held the bad text.
std::string uuid(const json& object, std::string_view key)
{
    const auto canonical = canonicalUuid(Json::requiredString(object, key));
    if (!canonical) {
        throw Json::DecodingError(std::string(key) + ": not a UUID");
    }
    return *canonical;
}

std::optional<std::string> optionalUuid(const json& object, std::string_view key)
{
    // A missing id is accepted, but one that is present must still be a valid UUID.
    return Json::optional(object, key) ? std::optional(uuid(object, key)) : std::nullopt;
}

const json& arrayMember(const json& object, std::string_view key)
{
    return Json::array(Json::required(object, key), key);
}

// The user id is a parameter because its place differs: a category member carries it beside the
// wrap, an item's wrap carries it inside.
WrapRecord wrap(const json& value, std::string userId)
{
    Json::object(value, "wrap");
    return {.userId = std::move(userId),
            .keyVersion = Json::requiredInteger(value, "keyVersion"),
            .wrapped = Json::requiredString(value, "wrapped")};
}

UserRecord user(const json& value)
{
    Json::object(value, "user");
    UserRecord user{
        .id = uuid(value, "id"),
        .email = Json::requiredString(value, "email"),
        .name = Json::requiredString(value, "name"),
        .tenantId = optionalUuid(value, "tenantId"),
        .objectId = optionalUuid(value, "objectId"),
        .authMethod = Json::requiredString(value, "authMethod"),
        .enabled = Json::boolean(Json::required(value, "enabled"), "enabled"),
        .canCreate = Json::boolean(Json::required(value, "canCreate"), "canCreate"),
    };
    for (const json& permission : arrayMember(value, "permissions")) {
        user.permissions.push_back(Json::string(permission, "permissions"));
    }
    // A user without keys is valid and keeps both fields empty. The encrypted pins are read from
    // the same JSON object but stored beside the keys in the record, so pins without keys cannot
    // be imported.
    if (const json* keys = Json::optional(value, "keys")) {
        user.keys = VaultState::Keys::fromJson(*keys);
        user.encryptedPins = Json::optionalString(*keys, "encryptedPins");
    }
    return user;
}

CategoryRecord category(const json& value)
{
    Json::object(value, "category");
    CategoryRecord category{.id = uuid(value, "id"),
                            .keyEpoch = Json::requiredInteger(value, "keyEpoch"),
                            .encryptedName = Json::requiredString(value, "encryptedName")};
    for (const json& member : arrayMember(value, "members")) {
        Json::object(member, "member");
        CategoryMember added{.userId = uuid(member, "userId"),
                             .level = Json::requiredInteger(member, "level")};
        // The wrap may be missing for a member who has not been given the category key yet. The id
        // is passed as a copy, so the member keeps its own.
        if (const json* memberWrap = Json::optional(member, "wrap")) {
            added.wrap = wrap(*memberWrap, added.userId);
        }
        category.members.push_back(std::move(added));
    }
    return category;
}

ItemRecord item(const json& value)
{
    Json::object(value, "item");
    ItemRecord item{.id = uuid(value, "id"),
                    .categoryId = optionalUuid(value, "categoryId"),
                    .keyEpoch = Json::requiredInteger(value, "keyEpoch"),
                    .version = Json::requiredInteger(value, "version"),
                    .ciphertext = Json::requiredString(value, "ciphertext")};
    for (const json& itemWrap : arrayMember(value, "wraps")) {
        // Every wrap of an item must name its user, unlike the wrap of a category member.
        item.wraps.push_back(wrap(itemWrap, uuid(itemWrap, "userId")));
    }
    return item;
}

} // namespace

void importVault(Database& database, std::string_view document)
{
    try {
        const json root = Json::parse(document);
        Json::object(root, "document");
        // The lists are filled completely before any table is touched; an error in the last item
        // is thus found before the first user is inserted.
        std::vector<UserRecord> users;
        for (const json& value : arrayMember(root, "users")) {
            users.push_back(user(value));
        }
        std::vector<CategoryRecord> categories;
        for (const json& value : arrayMember(root, "categories")) {
            categories.push_back(category(value));
        }
        std::vector<ItemRecord> items;
        for (const json& value : arrayMember(root, "items")) {
            items.push_back(item(value));
        }
        // A duplicate id or an unknown reference shows up only here, as a DatabaseError from an
        // insert. The rows inserted before it remain until the caller's transaction rolls them
        // back.
        VaultTables tables(database);
        for (const UserRecord& record : users) {
            tables.insertUser(record);
        }
        for (const CategoryRecord& record : categories) {
            tables.insertCategory(record);
        }
        for (const ItemRecord& record : items) {
            tables.insertItem(record);
        }
    } catch (const Json::DecodingError& error) {
        throw ImportError(std::string("import: ") + error.what());
    } catch (const DatabaseError& error) {
        // The database's message is passed on with the same prefix as a decoding error, so callers
        // handle one type.
        throw ImportError(std::string("import: ") + error.what());
    }
}

} // namespace DevServer
