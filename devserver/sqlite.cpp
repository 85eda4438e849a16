/*
 * Wraps the SQLite C API so that handles are released by destructors and failed calls throw
 * DatabaseError. A Statement is prepared on a Database, bound, stepped and then read column by
 * column; a Transaction brackets such work between BEGIN and COMMIT or ROLLBACK. Both keep a
 * reference to the Database, so they must be destroyed before it.
 */
#include "sqlite.h"

#include <sqlite3.h>

namespace DevServer {
namespace {

[[noreturn]] void fail(sqlite3* db, std::string_view what)
{
    std::string message(what);
    message += ": ";
    message += db ? sqlite3_errmsg(db) : "out of memory";
    throw DatabaseError(message);
}

} // namespace

Database::Database(const std::string& path)
{
    // NOMUTEX turns off SQLite's own lock on the connection, which is why the owner has to
    // serialize access.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails. The message is copied before
        // the close because its memory belongs to the connection, and the close happens here
        // because a throwing constructor never reaches the destructor.
        const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw DatabaseError("cannot open " + path + ": " + message);
    }
    // Waits up to five seconds for a lock held by another connection before a statement fails as
    // busy.
    sqlite3_busy_timeout(db_, 5000);
    // Foreign keys are a setting of each connection; without it SQLite would ignore REFERENCES and
    // ON DELETE CASCADE.
    execute("PRAGMA foreign_keys = ON");
}

Database::~Database()
{
    sqlite3_close(db_);
}

void Database::execute(std::string_view sql)
{
    // sqlite3_exec needs a terminating zero, which a string_view does not promise.
    const std::string text(sql);
    if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        fail(db_, "statement failed");
    }
}

Statement::Statement(Database& database, std::string_view sql)
    : database_(database)
{
    if (sqlite3_prepare_v2(database.handle(), sql.data(), static_cast<int>(sql.size()), &statement_,
                           nullptr) != SQLITE_OK) {
        fail(database.handle(), "cannot prepare statement");
    }
}

Statement::~Statement()
{
    sqlite3_finalize(statement_);
}

Statement& Statement::bind(int index, std::string_view text)
{
    // A null pointer would bind SQL NULL; empty text must stay text.
    const char* data = text.data() ? text.data() : "";
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's text may be gone before step()
    // runs.
    if (sqlite3_bind_text(statement_, index, data, static_cast<int>(text.size()), SQLITE_TRANSIENT) !=
        SQLITE_OK) {
        fail(database_.handle(), "cannot bind text");
    }
    return *this;
}

Statement& Statement::bind(int index, std::int64_t number)
{
    if (sqlite3_bind_int64(statement_, index, number) != SQLITE_OK) {
        fail(database_.handle(), "cannot bind integer");
    }
    return *this;
}

Statement& Statement::bind(int index, const std::optional<std::string>& text)
{
    return text ? bind(index, std::string_view(*text)) : bindNull(index);
}

Statement& Statement::bindNull(int index)
{
    if (sqlite3_bind_null(statement_, index) != SQLITE_OK) {
        fail(database_.handle(), "cannot bind null");
    }
    return *this;
}

bool Statement::step()
{
    switch (sqlite3_step(statement_)) {
    case SQLITE_ROW:
        return true;
    case SQLITE_DONE:
        return false;
    default:
        fail(database_.handle(), "statement failed");
    }
}

void Statement::run()
{
    while (step()) {
    }
}

std::string Statement::text(int column) const
{
    // The text is fetched before its byte count, since the fetch may convert the value. SQL NULL
    // comes back as empty text here; optionalText() keeps the two apart.
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return data ? std::string(data, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)))
                : std::string();
}

std::optional<std::string> Statement::optionalText(int column) const
{
    return isNull(column) ? std::nullopt : std::optional(text(column));
}

std::int64_t Statement::integer(int column) const
{
    return sqlite3_column_int64(statement_, column);
}

bool Statement::isNull(int column) const
{
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

Transaction::Transaction(Database& database)
    : database_(database)
{
    // IMMEDIATE takes the write lock at the start, so work that reads first cannot fail later when
    // it turns to writing.
    database_.execute("BEGIN IMMEDIATE");
}

Transaction::~Transaction()
{
    if (open_) {
        try {
            database_.execute("ROLLBACK");
        } catch (const DatabaseError&) {
            // Nothing more can be done; SQLite rolls back an unfinished transaction on close.
        }
    }
}

void Transaction::commit()
{
    // The flag falls only after COMMIT succeeded; when COMMIT throws, the destructor still rolls
    // back.
    database_.execute("COMMIT");
    open_ = false;
}

} // namespace DevServer
