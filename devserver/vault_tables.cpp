/*
 * Maps user, category and item records to table rows and back, with column positions and bind
 * numbers as the only link between the SQL and the fields. Inserts write the parent row first and
 * then its child rows, which refer to it by id. Reads rebuild optional parts from NULL columns of
 * a left join and fetch a user's permissions with a second query. No method opens a transaction,
 * so a caller that needs several calls to succeed or fail together must run them inside one write
 * of the storage.
 */
#include "vault_tables.h"

namespace DevServer {
namespace {

// The column order is a contract with readUser, which reads positions 0 to 16. The left join keeps
// users without a key record; their columns 8 to 16 come back NULL. The text has no WHERE or ORDER
// BY, so that user() and users() can each append their own.
constexpr const char* selectUser = R"sql(
SELECT u.id, u.email, u.name, u.tenant_id, u.object_id, u.auth_method, u.enabled, u.can_create,
       k.key_version, k.revision, k.kdf_name, k.kdf_iterations, k.kdf_salt, k.public_key,
       k.encrypted_private_key, k.master_wrapped_key, k.encrypted_pins
FROM users u LEFT JOIN key_records k ON k.user_id = u.id
)sql";

// Expects a statement already stepped onto a row of selectUser. Permissions are not part of that
// row, so the callers fill them in afterwards.
UserRecord readUser(const Statement& row)
{
    UserRecord user{
        .id = row.text(0),
        .email = row.text(1),
        .name = row.text(2),
        .tenantId = row.optionalText(3),
        .objectId = row.optionalText(4),
        .authMethod = row.text(5),
        .enabled = row.integer(6) != 0,
        .canCreate = row.integer(7) != 0,
    };
    // key_version stands for the whole joined record: when it is NULL the join found no key
    // record, and both the keys and the pins are left unset.
    if (!row.isNull(8)) {
        user.keys = VaultState::Keys{
            .keyVersion = row.integer(8),
            .revision = row.integer(9),
            .kdf = {.name = row.text(10), .iterations = row.integer(11), .salt = row.text(12)},
            .publicKey = row.text(13),
            .encryptedPrivateKey = row.text(14),
            .masterWrappedKey = row.text(15),
        };
        // Pins may be NULL even when the key record exists, so they are read as optional, unlike
        // the key columns before them.
        user.encryptedPins = row.optionalText(16);
    }
    return user;
}

} // namespace

void VaultTables::insertUser(const UserRecord& user)
{
    // The two flags are stored as 0 or 1, which readUser turns back into bool with a comparison
    // against 0.
    Statement(db_,
              "INSERT INTO users (id, email, name, tenant_id, object_id, auth_method, enabled, can_create) "
              "VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
        .bind(1, user.id)
        .bind(2, user.email)
        .bind(3, user.name)
        .bind(4, user.tenantId)
        .bind(5, user.objectId)
        .bind(6, user.authMethod)
        .bind(7, std::int64_t{user.enabled})
        .bind(8, std::int64_t{user.canCreate})
        .run();
    // One row per permission, in the order of the vector; permissions() sorts by rowid to give the
    // same order back.
    for (const std::string& permission : user.permissions) {
        Statement(db_, "INSERT INTO user_permissions (user_id, permission) VALUES (?, ?)")
            .bind(1, user.id)
            .bind(2, permission)
            .run();
    }
    // A user without keys gets no row here, which is how readUser later recognizes the case. The
    // pins are a column of this record, so they are stored only together with keys.
    if (user.keys) {
        const VaultState::Keys& keys = *user.keys;
        Statement(
            db_,
            "INSERT INTO key_records (user_id, key_version, revision, kdf_name, kdf_iterations, kdf_salt, "
            "public_key, encrypted_private_key, master_wrapped_key, encrypted_pins) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
            .bind(1, user.id)
            .bind(2, keys.keyVersion)
            .bind(3, keys.revision)
            .bind(4, keys.kdf.name)
            .bind(5, keys.kdf.iterations)
            .bind(6, keys.kdf.salt)
            .bind(7, keys.publicKey)
            .bind(8, keys.encryptedPrivateKey)
            .bind(9, keys.masterWrappedKey)
            .bind(10, user.encryptedPins)
            .run();
    }
}

void VaultTables::insertCategory(const CategoryRecord& category)
{
    Statement(db_, "INSERT INTO categories (id, key_epoch, encrypted_name) VALUES (?, ?, ?)")
        .bind(1, category.id)
        .bind(2, category.keyEpoch)
        .bind(3, category.encryptedName)
        .run();
    for (const CategoryMember& member : category.members) {
        // Each member gets a fresh statement, so no value bound for the previous member can carry
        // over.
        Statement statement(db_,
                            "INSERT INTO category_members (category_id, user_id, level, wrap_key_version, "
                            "wrapped) VALUES (?, ?, ?, ?, ?)");
        statement.bind(1, category.id).bind(2, member.userId).bind(3, member.level);
        // The key version and the wrapped text are stored together or are both NULL. A member
        // without a wrap still has its level and still sees the category.
        if (member.wrap) {
            statement.bind(4, member.wrap->keyVersion).bind(5, member.wrap->wrapped);
        } else {
            statement.bindNull(4).bindNull(5);
        }
        statement.run();
    }
}

void VaultTables::insertItem(const ItemRecord& item)
{
    Statement(db_,
              "INSERT INTO items (id, category_id, key_epoch, version, ciphertext) VALUES (?, ?, ?, ?, ?)")
        .bind(1, item.id)
        .bind(2, item.categoryId)
        .bind(3, item.keyEpoch)
        .bind(4, item.version)
        .bind(5, item.ciphertext)
        .run();
    // For an uncategorized item these rows alone decide who sees it, since visibleItems has no
    // membership to go by.
    for (const WrapRecord& wrap : item.wraps) {
        Statement(db_, "INSERT INTO item_wraps (item_id, user_id, key_version, wrapped) VALUES (?, ?, ?, ?)")
            .bind(1, item.id)
            .bind(2, wrap.userId)
            .bind(3, wrap.keyVersion)
            .bind(4, wrap.wrapped)
            .run();
    }
}

void VaultTables::setPins(std::string_view userId, std::string_view encryptedPins)
{
    // A plain update: for a user without a key record it matches no row and changes nothing,
    // without an error. A caller that must report that case has to check for the record first, as
    // savePins does. The record's revision stays as it was.
    Statement(db_, "UPDATE key_records SET encrypted_pins = ? WHERE user_id = ?")
        .bind(1, encryptedPins)
        .bind(2, userId)
        .run();
}

std::optional<UserRecord> VaultTables::user(std::string_view id)
{
    Statement row(db_, std::string(selectUser) + " WHERE u.id = ?");
    row.bind(1, id);
    if (!row.step()) {
        return std::nullopt;
    }
    UserRecord user = readUser(row);
    // A separate query, because joining the permissions into selectUser would repeat the user's
    // row once for each of them.
    user.permissions = permissions(user.id);
    return user;
}

std::vector<UserRecord> VaultTables::users()
{
    Statement row(db_, std::string(selectUser) + " ORDER BY u.rowid");
    std::vector<UserRecord> users;
    while (row.step()) {
        users.push_back(readUser(row));
    }
    // Runs after the loop above has read every user, so the permission queries do not interleave
    // with a statement that is still delivering rows.
    for (UserRecord& user : users) {
        user.permissions = permissions(user.id);
    }
    return users;
}

std::vector<std::string> VaultTables::permissions(std::string_view userId)
{
    Statement row(db_, "SELECT permission FROM user_permissions WHERE user_id = ? ORDER BY rowid");
    row.bind(1, userId);
    std::vector<std::string> permissions;
    while (row.step()) {
        permissions.push_back(row.text(0));
    }
    return permissions;
}

bool VaultTables::categoryExists(std::string_view id)
{
    Statement row(db_, "SELECT 1 FROM categories WHERE id = ?");
    row.bind(1, id);
    // The row itself is the answer, so the query selects a constant and no column is read.
    return row.step();
}

bool VaultTables::itemExists(std::string_view id)
{
    Statement row(db_, "SELECT 1 FROM items WHERE id = ?");
    row.bind(1, id);
    return row.step();
}

std::optional<std::int64_t> VaultTables::memberLevel(std::string_view categoryId, std::string_view userId)
{
    Statement row(db_, "SELECT level FROM category_members WHERE category_id = ? AND user_id = ?");
    row.bind(1, categoryId).bind(2, userId);
    // A stored level is returned even when it is too low to write; the caller compares it. An
    // unknown category looks the same as one the user is not a member of.
    return row.step() ? std::optional(row.integer(0)) : std::nullopt;
}

std::vector<Recipient> VaultTables::recipients(std::string_view categoryId)
{
    // The inner join drops members without a key record, as nothing can be wrapped to them yet.
    // With three members of whom one has no keys, the result has two recipients, and saveItem then
    // demands exactly two wraps.
    Statement row(db_,
                  "SELECT k.user_id, k.key_version, k.public_key FROM category_members m "
                  "JOIN key_records k ON k.user_id = m.user_id WHERE m.category_id = ? ORDER BY m.rowid");
    row.bind(1, categoryId);
    std::vector<Recipient> recipients;
    while (row.step()) {
        recipients.push_back({.userId = row.text(0), .keyVersion = row.integer(1), .publicKey = row.text(2)});
    }
    return recipients;
}

std::vector<VaultState::Category> VaultTables::visibleCategories(std::string_view userId)
{
    // The level and the wrap come from the user's own membership row, so a wrap held by another
    // member never shows up here.
    Statement row(db_,
                  "SELECT c.id, c.key_epoch, c.encrypted_name, m.wrapped, m.level FROM categories c "
                  "JOIN category_members m ON m.category_id = c.id WHERE m.user_id = ? ORDER BY c.rowid");
    row.bind(1, userId);
    std::vector<VaultState::Category> categories;
    while (row.step()) {
        categories.push_back({
            .id = row.text(0),
            .keyEpoch = row.integer(1),
            .encryptedName = row.text(2),
            .wrap = row.optionalText(3),
            .level = row.integer(4),
        });
    }
    return categories;
}

std::vector<VaultState::Item> VaultTables::visibleItems(std::string_view userId)
{
    // The user condition belongs in the ON clause: in WHERE it would drop categorized items that
    // have no wrap for this user, which must come back with an empty wrap. The test for a non-NULL
    // w.user_id asks whether the join found a wrap. So an uncategorized item wrapped only to A is
    // not returned to B, while an item in a category of B is, wrapped or not.
    Statement row(db_, R"sql(
SELECT i.id, i.category_id, i.key_epoch, i.version, i.ciphertext, w.wrapped
FROM items i LEFT JOIN item_wraps w ON w.item_id = i.id AND w.user_id = ?1
WHERE (i.category_id IS NULL AND w.user_id IS NOT NULL)
   OR i.category_id IN (SELECT category_id FROM category_members WHERE user_id = ?1)
ORDER BY i.rowid
)sql");
    // Both uses of ?1 share this one binding.
    row.bind(1, userId);
    std::vector<VaultState::Item> items;
    while (row.step()) {
        items.push_back({
            .id = row.text(0),
            .categoryId = row.optionalText(1),
            .keyEpoch = row.integer(2),
            .version = row.integer(3),
            .ciphertext = row.text(4),
            .wrap = row.optionalText(5),
        });
    }
    return items;
}

} // namespace DevServer
