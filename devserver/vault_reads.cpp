#include "http_error.h"
#include "vault_service.h"
#include "vault_tables.h"

#include <algorithm>

namespace DevServer {
namespace {

using nlohmann::ordered_json;

ordered_json optionalText(const std::optional<std::string>& text)
{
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

ordered_json item(const VaultState::Item& item)
{
    return {
        {"id", item.id},
        {"categoryId", optionalText(item.categoryId)},
        {"keyEpoch", item.keyEpoch},
        {"version", item.version},
        {"ciphertext", item.ciphertext},
        {"wrap", optionalText(item.wrap)},
    };
}

ordered_json category(const VaultState::Category& category)
{
    return {
        {"id", category.id},
        {"keyEpoch", category.keyEpoch},
        {"encryptedName", category.encryptedName},
        {"wrap", optionalText(category.wrap)},
        {"level", category.level ? ordered_json(*category.level) : nullptr},
    };
}

} // namespace

void requireVaultAccess(const UserRecord& user)
{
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
    return caller(userId).permissions;
}

ordered_json VaultService::state(const std::string& userId)
{
    const UserRecord user = caller(userId);
    requireVaultAccess(user);
    return storage_.read([&](Database& db) {
        VaultTables tables(db);
        ordered_json items = ordered_json::array();
        for (const VaultState::Item& visible : tables.visibleItems(userId)) {
            items.push_back(item(visible));
        }
        ordered_json categories = ordered_json::array();
        for (const VaultState::Category& visible : tables.visibleCategories(userId)) {
            categories.push_back(category(visible));
        }
        return ordered_json{
            {"userId", user.id},
            {"canCreate", user.canCreate},
            {"me", user.keys ? keyRecord(*user.keys, user.encryptedPins) : nullptr},
            {"items", std::move(items)},
            {"categories", std::move(categories)},
        };
    });
}

std::string VaultService::stateTag(const std::string& userId)
{
    const std::string revision = storage_.revision();
    requireVaultAccess(caller(userId));
    return '"' + revision + '.' + userId + '"';
}

ordered_json VaultService::preview(const std::string& userId, const std::string& categoryId)
{
    requireVaultAccess(caller(userId));
    return storage_.read([&](Database& db) {
        VaultTables tables(db);
        if (!tables.memberLevel(categoryId, userId)) {
            throw HttpError(403, "42501", "not a member of the category");
        }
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
