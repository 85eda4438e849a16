/*
 * Stores new categories, new items and a user's pins, or refuses with an HttpError. Each operation
 * does its lookups, checks and final write inside one storage_.write callback, so the state it
 * checked is the state it writes to. Writing comes last, and the order of the checks decides which
 * error a request with several problems gets.
 */
#include "http_error.h"
#include "vault_service.h"
#include "vault_tables.h"

#include <map>

namespace DevServer {
namespace {

HttpError conflict(const std::string& message)
{
    return HttpError(409, "23505", message);
}

// Loads the user afresh for each write, so a create right withdrawn since the last request takes
// effect at once.
UserRecord creator(VaultTables& tables, const std::string& userId)
{
    UserRecord user = signedInUser(tables, userId);
    requireVaultAccess(user);
    if (!user.canCreate) {
        throw HttpError(403, "42501", "the user may not create items or categories");
    }
    return user;
}

// The reference points into the given user, so callers keep the record in a local variable for as
// long as they use the keys.
const VaultState::Keys& keysOf(const UserRecord& user)
{
    if (!user.keys) {
        throw conflict("the user has no key record yet");
    }
    return *user.keys;
}

// The wraps must name each expected recipient exactly once, at its current key version, and no one else.
void requireWrapsFor(const std::vector<Recipient>& recipients, const std::vector<WrapRecord>& wraps)
{
    std::map<std::string, std::int64_t> given;
    for (const WrapRecord& wrap : wraps) {
        // emplace keeps the first entry and reports false for a second. Without this check a
        // duplicate would vanish in the map and the comparison below could still succeed.
        if (!given.emplace(wrap.userId, wrap.keyVersion).second) {
            throw conflict("two wraps for one user");
        }
    }
    std::map<std::string, std::int64_t> expected;
    for (const Recipient& recipient : recipients) {
        expected.emplace(recipient.userId, recipient.keyVersion);
    }
    // Compares users and versions whatever their order. For recipients A at version 2 and B at
    // version 1, wraps for B at 1 and A at 2 pass; A at 1, a missing B or an additional C is a
    // conflict.
    if (given != expected) {
        throw conflict("the wraps do not match the recipients' current keys");
    }
}

} // namespace

void VaultService::saveCategory(const std::string& userId, const NewCategoryRequest& category)
{
    storage_.write([&](Database& db) {
        VaultTables tables(db);
        const UserRecord user = creator(tables, userId);
        // A request that carries an expected revision is refused just like a taken id, so only new
        // categories get past this point.
        if (category.expectsRevision || tables.categoryExists(category.id)) {
            throw conflict("the category exists already");
        }
        const VaultState::Keys& keys = keysOf(user);
        // The creator is the only recipient, so passing this check means there is exactly one
        // wrap, which is what makes front() below valid.
        requireWrapsFor({{.userId = user.id, .keyVersion = keys.keyVersion, .publicKey = keys.publicKey}},
                        category.wraps);
        tables.insertCategory({.id = category.id,
                               .keyEpoch = 1,
                               .encryptedName = category.encryptedName,
                               .members = {{.userId = user.id, .level = 3, .wrap = category.wraps.front()}}});
    });
}

void VaultService::saveItem(const std::string& userId, const NewItemRequest& item)
{
    if (item.keyEpoch != 1) {
        throw HttpError(400, "22023", "a new item starts at key epoch 1");
    }
    storage_.write([&](Database& db) {
        VaultTables tables(db);
        const UserRecord user = creator(tables, userId);
        if (item.categoryId) {
            const auto level = tables.memberLevel(*item.categoryId, user.id);
            // An unknown category has no level either and gets the same 403 as a non-member. The
            // creator of a category has level 3 and passes.
            if (!level || *level < 2) {
                throw HttpError(403, "42501", "no write access to the category");
            }
        }
        if (item.expectsVersion || tables.itemExists(item.id)) {
            throw conflict("the item exists already");
        }
        const VaultState::Keys& keys = keysOf(user);
        // The public key is left out for an uncategorized item because the check compares only
        // user and key version.
        requireWrapsFor(item.categoryId
                            ? tables.recipients(*item.categoryId)
                            : std::vector<Recipient>{{.userId = user.id, .keyVersion = keys.keyVersion}},
                        item.wraps);
        tables.insertItem({.id = item.id,
                           .categoryId = item.categoryId,
                           .keyEpoch = 1,
                           .version = 1,
                           .ciphertext = item.ciphertext,
                           .wraps = item.wraps});
    });
}

void VaultService::savePins(const std::string& userId, const std::string& encryptedPins)
{
    storage_.write([&](Database& db) {
        VaultTables tables(db);
        const UserRecord user = signedInUser(tables, userId);
        requireVaultAccess(user);
        // Called only for its exception: without a key record setPins would change no row and the
        // request would still appear to succeed.
        keysOf(user);
        tables.setPins(user.id, encryptedPins);
    });
}

} // namespace DevServer
