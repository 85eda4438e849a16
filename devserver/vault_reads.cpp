/*
 * Answers what a signed-in caller may read: the vault state, a tag standing for it, the
 * permissions and the recipients of a category. State, tag and preview first load the caller's
 * record and check vault access, then do their own work. The state, which holds all visible items,
 * is written directly as text, while smaller answers are built as JSON values. Each Storage::read
 * holds a lock that is not recursive, so these steps follow one another and are never nested.
 */
#include "http_error.h"
#include "json_text.h"
#include "vault_service.h"
#include "vault_tables.h"

#include <algorithm>

namespace DevServer {
namespace {

using nlohmann::ordered_json;

ordered_json optionalText(const std::optional<std::string>& text)
{
    // Missing text becomes an explicit null, so the member is still present in the answer.
    return text ? ordered_json(*text) : nullptr;
}

ordered_json keyRecord(const VaultState::Keys& keys, const std::optional<std::string>& encryptedPins)
{
    return {
        {"keyVersion", keys.keyVersion},
        {"revision", keys.revision},
        {"kdf", {{"name", keys.kdf.name}, {"iterations", keys.kdf.iterations}, {"salt", keys.kdf.salt}}},
        {"publicKey", keys.publicKey},
        {"encryptedPrivateKey", keys.encryptedPrivateKey},
        {"masterWrappedKey", keys.masterWrappedKey},
        {"encryptedPins", optionalText(encryptedPins)},
    };
}

void writeItem(JsonText& json, const VaultState::Item& item)
{
    // Only the first member after an opening brace passes true; the separators between members are
    // left to member().
    json.raw("{").member("id", true).string(item.id);
    json.member("categoryId").optionalString(item.categoryId);
    json.member("keyEpoch").integer(item.keyEpoch);
    json.member("version").integer(item.version);
    json.member("ciphertext").string(item.ciphertext);
    json.member("wrap").optionalString(item.wrap);
    json.raw("}");
}

void writeCategory(JsonText& json, const VaultState::Category& category)
{
    json.raw("{").member("id", true).string(category.id);
    json.member("keyEpoch").integer(category.keyEpoch);
    json.member("encryptedName").string(category.encryptedName);
    json.member("wrap").optionalString(category.wrap);
    json.member("level").optionalInteger(category.level);
    json.raw("}");
}

// Room for the text of `items`: their ciphertexts and wraps, and a little more than the rest takes.
std::size_t expectedSize(const std::vector<VaultState::Item>& items)
{
    // An item with 500 bytes of ciphertext and a wrap of 200 counts as 860, and as 660 without the
    // wrap. Categories and the key record are not counted.
    constexpr std::size_t perItem = 160;
    std::size_t size = 0;
    for (const VaultState::Item& item : items) {
        size += item.ciphertext.size() + (item.wrap ? item.wrap->size() : 0) + perItem;
    }
    return size;
}

// Puts a comma before each row except the first; no rows give "[]".
template <typename Row, typename Write>
void writeArray(JsonText& json, const std::vector<Row>& rows, Write write)
{
    json.raw("[");
    for (std::size_t index = 0; index < rows.size(); ++index) {
        if (index > 0) {
            json.raw(",");
        }
        write(json, rows[index]);
    }
    json.raw("]");
}

} // namespace

void requireVaultAccess(const UserRecord& user)
{
    // The name must match exactly. A disabled profile is refused even when it holds the
    // permission.
    const bool mayRead =
        std::find(user.permissions.begin(), user.permissions.end(), readPermission) != user.permissions.end();
    if (!user.enabled || !mayRead) {
        throw HttpError(403, "42501", "the profile may not use the vault");
    }
}

UserRecord signedInUser(VaultTables& tables, const std::string& userId)
{
    auto user = tables.user(userId);
    if (!user) {
        throw HttpError(401, "bad_jwt", "the signed-in user no longer exists");
    }
    // The optional's content is moved out, since returning *user would copy the whole record with
    // its keys.
    return std::move(*user);
}

UserRecord VaultService::caller(const std::string& userId)
{
    return storage_.read([&](Database& db) {
        VaultTables tables(db);
        return signedInUser(tables, userId);
    });
}

std::vector<std::string> VaultService::permissions(const std::string& userId)
{
    // Vault access is not required here, so a disabled user or one without the read permission
    // still gets the list.
    return caller(userId).permissions;
}

std::string VaultService::state(const std::string& userId)
{
    // caller() takes and releases the storage lock by itself; called inside the read below, it
    // would lock the same mutex twice. The check also comes before any item is loaded.
    const UserRecord user = caller(userId);
    requireVaultAccess(user);
    return storage_.read([&](Database& db) {
        VaultTables tables(db);
        // The items are loaded before the writer is made because their sizes decide how much room
        // it gets.
        const std::vector<VaultState::Item> items = tables.visibleItems(userId);
        JsonText json(expectedSize(items));
        json.raw("{").member("userId", true).string(user.id);
        json.member("canCreate").boolean(user.canCreate);
        // A user without a key record gets null here, not an object with empty members.
        json.member("me").value(user.keys ? keyRecord(*user.keys, user.encryptedPins) : nullptr);
        json.member("items");
        writeArray(json, items, writeItem);
        json.member("categories");
        writeArray(json, tables.visibleCategories(userId), writeCategory);
        json.raw("}");
        return json.take();
    });
}

std::string VaultService::stateTag(const std::string& userId)
{
    // Read before anything else: if a write moves the count from 5 to 6 right after this, the tag
    // still says 5, and the next request sees a different tag and loads the state again.
    const std::string revision = storage_.revision();
    requireVaultAccess(caller(userId));
    // The double quotes belong to the value, as HTTP requires of an entity tag. The user id keeps
    // the tags of two users apart at the same revision.
    return '"' + revision + '.' + userId + '"';
}

ordered_json VaultService::preview(const std::string& userId, const std::string& categoryId)
{
    requireVaultAccess(caller(userId));
    return storage_.read([&](Database& db) {
        VaultTables tables(db);
        // Checked before the recipients are read, so an outsider learns neither the members nor
        // their public keys.
        if (!tables.memberLevel(categoryId, userId)) {
            throw HttpError(403, "42501", "not a member of the category");
        }
        // Made an array explicitly; a default value would stay null when there are no recipients.
        ordered_json recipients = ordered_json::array();
        for (const Recipient& recipient : tables.recipients(categoryId)) {
            recipients.push_back({{"userId", recipient.userId},
                                  {"keyVersion", recipient.keyVersion},
                                  {"publicKey", recipient.publicKey}});
        }
        return ordered_json{
            {"resources",
             ordered_json::array({{{"kind", "category"}, {"id", categoryId}, {"recipients", recipients}}})}};
    });
}

} // namespace DevServer
