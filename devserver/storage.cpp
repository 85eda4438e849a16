/*
 * Creates the tables of the data file, empties them on request and names the current state of the
 * data with a revision text. The tables hang together by foreign keys: deleting a user, category,
 * item or session also deletes the rows that depend on it. The Storage methods take the one mutex,
 * while clearData works on a Database that its caller has already locked.
 */
#include "storage.h"

#include "crypto/random.h"

namespace DevServer {
namespace {

// Runs at each opening, so every statement says IF NOT EXISTS. A table that is already in the file
// keeps its old columns, whatever is changed here. The nullable columns carry meaning: an item
// without category_id belongs to no category, and a member without wrapped has no category key
// yet.
constexpr const char* schema = R"sql(
CREATE TABLE IF NOT EXISTS users (
    id TEXT PRIMARY KEY,
    email TEXT NOT NULL,
    name TEXT NOT NULL,
    tenant_id TEXT,
    object_id TEXT,
    auth_method TEXT NOT NULL,
    enabled INTEGER NOT NULL,
    can_create INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS user_permissions (
    user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    permission TEXT NOT NULL,
    PRIMARY KEY (user_id, permission)
);
CREATE TABLE IF NOT EXISTS key_records (
    user_id TEXT PRIMARY KEY REFERENCES users(id) ON DELETE CASCADE,
    key_version INTEGER NOT NULL,
    revision INTEGER NOT NULL,
    kdf_name TEXT NOT NULL,
    kdf_iterations INTEGER NOT NULL,
    kdf_salt TEXT NOT NULL,
    public_key TEXT NOT NULL,
    encrypted_private_key TEXT NOT NULL,
    master_wrapped_key TEXT NOT NULL,
    encrypted_pins TEXT
);
CREATE TABLE IF NOT EXISTS categories (
    id TEXT PRIMARY KEY,
    key_epoch INTEGER NOT NULL,
    encrypted_name TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS category_members (
    category_id TEXT NOT NULL REFERENCES categories(id) ON DELETE CASCADE,
    user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    level INTEGER NOT NULL,
    wrap_key_version INTEGER,
    wrapped TEXT,
    PRIMARY KEY (category_id, user_id)
);
CREATE TABLE IF NOT EXISTS items (
    id TEXT PRIMARY KEY,
    category_id TEXT REFERENCES categories(id) ON DELETE CASCADE,
    key_epoch INTEGER NOT NULL,
    version INTEGER NOT NULL,
    ciphertext TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS item_wraps (
    item_id TEXT NOT NULL REFERENCES items(id) ON DELETE CASCADE,
    user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    key_version INTEGER NOT NULL,
    wrapped TEXT NOT NULL,
    PRIMARY KEY (item_id, user_id)
);
CREATE TABLE IF NOT EXISTS sign_in_flows (
    flow_hash TEXT PRIMARY KEY,
    code_challenge TEXT NOT NULL,
    redirect_to TEXT NOT NULL,
    created_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS auth_codes (
    code_hash TEXT PRIMARY KEY,
    user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    code_challenge TEXT NOT NULL,
    created_at INTEGER NOT NULL,
    used INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS auth_sessions (
    id TEXT PRIMARY KEY,
    user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE
);
CREATE TABLE IF NOT EXISTS access_tokens (
    token_hash TEXT PRIMARY KEY,
    session_id TEXT NOT NULL REFERENCES auth_sessions(id) ON DELETE CASCADE,
    expires_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS refresh_tokens (
    token_hash TEXT PRIMARY KEY,
    session_id TEXT NOT NULL REFERENCES auth_sessions(id) ON DELETE CASCADE,
    used INTEGER NOT NULL DEFAULT 0
);
)sql";

} // namespace

Storage::Storage(const std::string& path)
    : name_(VaultCrypto::randomUuid())
    , database_(path)
{
    database_.execute(schema);
}

std::string Storage::revision()
{
    // The mutex is not recursive, so this must not be called from work running inside read() or
    // write().
    std::lock_guard lock(mutex_);
    // data_version changes when another connection commits but not for commits of this one, which
    // writes_ covers. With the name N, a text N.3.2 becomes N.4.2 after a write through this
    // object. A write that was rolled back also counts, which changes the text although the data
    // stayed the same.
    Statement dataVersion(database_, "PRAGMA data_version");
    dataVersion.step();
    return name_ + '.' + std::to_string(writes_) + '.' + std::to_string(dataVersion.integer(0));
}

void clearData(Database& database)
{
    // Tables that refer to others come before the ones they refer to, so no delete has to cascade.
    // Names of tables cannot be bound as parameters, hence the fixed list joined into the SQL.
    // There is no transaction here: run it inside Storage::write to keep it all or nothing.
    for (const char* table :
         {"refresh_tokens", "access_tokens", "auth_sessions", "auth_codes", "sign_in_flows", "item_wraps",
          "items", "category_members", "categories", "key_records", "user_permissions", "users"}) {
        database.execute(std::string("DELETE FROM ") + table);
    }
}

} // namespace DevServer
