/*
 * Holds the SQL for sign-in data, one statement per method, on the database passed to the
 * constructor. Token rows name only their session, and the session names the user, so the token
 * lookups join the two and a token counts only while its session exists. Expiry times and used
 * marks are stored and returned but not judged here; the caller decides, and groups calls into one
 * transaction where they belong together.
 */
#include "auth_tables.h"

namespace DevServer {

void AuthTables::insertFlow(std::string_view flowHash, const Flow& flow)
{
    Statement(
        db_,
        "INSERT INTO sign_in_flows (flow_hash, code_challenge, redirect_to, created_at) VALUES (?, ?, ?, ?)")
        .bind(1, flowHash)
        .bind(2, flow.codeChallenge)
        .bind(3, flow.redirectTo)
        .bind(4, flow.createdAt)
        .run();
}

std::optional<AuthTables::Flow> AuthTables::flow(std::string_view flowHash)
{
    Statement row(db_,
                  "SELECT code_challenge, redirect_to, created_at FROM sign_in_flows WHERE flow_hash = ?");
    // Parameters are numbered from 1, but the result columns below from 0.
    row.bind(1, flowHash);
    if (!row.step()) {
        // An unknown hash is an ordinary result, not an error; AuthService turns it into a
        // refusal.
        return std::nullopt;
    }
    return Flow{.codeChallenge = row.text(0), .redirectTo = row.text(1), .createdAt = row.integer(2)};
}

void AuthTables::deleteFlow(std::string_view flowHash)
{
    Statement(db_, "DELETE FROM sign_in_flows WHERE flow_hash = ?").bind(1, flowHash).run();
}

void AuthTables::insertCode(std::string_view codeHash, const Code& code)
{
    Statement(db_, "INSERT INTO auth_codes (code_hash, user_id, code_challenge, created_at, used) "
                   "VALUES (?, ?, ?, ?, ?)")
        .bind(1, codeHash)
        .bind(2, code.userId)
        .bind(3, code.codeChallenge)
        .bind(4, code.createdAt)
        .bind(5, std::int64_t{code.used})
        .run();
}

std::optional<AuthTables::Code> AuthTables::code(std::string_view codeHash)
{
    Statement row(db_,
                  "SELECT user_id, code_challenge, created_at, used FROM auth_codes WHERE code_hash = ?");
    row.bind(1, codeHash);
    if (!row.step()) {
        return std::nullopt;
    }
    return Code{.userId = row.text(0),
                .codeChallenge = row.text(1),
                .createdAt = row.integer(2),
                .used = row.integer(3) != 0};
}

void AuthTables::markCodeUsed(std::string_view codeHash)
{
    // The row stays, marked, so that a second use of the code is recognised. A hash that matches
    // no row changes nothing and raises no error.
    Statement(db_, "UPDATE auth_codes SET used = 1 WHERE code_hash = ?").bind(1, codeHash).run();
}

void AuthTables::insertSession(std::string_view sessionId, std::string_view userId)
{
    Statement(db_, "INSERT INTO auth_sessions (id, user_id) VALUES (?, ?)")
        .bind(1, sessionId)
        .bind(2, userId)
        .run();
}

void AuthTables::insertAccessToken(std::string_view tokenHash, std::string_view sessionId,
                                   std::int64_t expiresAt)
{
    // expires_at is a point in time in clock seconds, not a duration.
    Statement(db_, "INSERT INTO access_tokens (token_hash, session_id, expires_at) VALUES (?, ?, ?)")
        .bind(1, tokenHash)
        .bind(2, sessionId)
        .bind(3, expiresAt)
        .run();
}

void AuthTables::insertRefreshToken(std::string_view tokenHash, std::string_view sessionId)
{
    // The used column is left out, so its default in the table applies.
    Statement(db_, "INSERT INTO refresh_tokens (token_hash, session_id) VALUES (?, ?)")
        .bind(1, tokenHash)
        .bind(2, sessionId)
        .run();
}

std::optional<AuthTables::AccessToken> AuthTables::accessToken(std::string_view tokenHash)
{
    // An inner join: once the session is deleted the token is not found, even if its own row
    // remains. This is what makes a sign-out work at once.
    Statement row(db_, "SELECT t.session_id, s.user_id, t.expires_at FROM access_tokens t "
                       "JOIN auth_sessions s ON s.id = t.session_id WHERE t.token_hash = ?");
    row.bind(1, tokenHash);
    if (!row.step()) {
        return std::nullopt;
    }
    return AccessToken{.sessionId = row.text(0), .userId = row.text(1), .expiresAt = row.integer(2)};
}

std::optional<AuthTables::RefreshToken> AuthTables::refreshToken(std::string_view tokenHash)
{
    // Used tokens are returned as well, with their flag, so the caller must check it before
    // issuing new ones.
    Statement row(db_, "SELECT t.session_id, s.user_id, t.used FROM refresh_tokens t "
                       "JOIN auth_sessions s ON s.id = t.session_id WHERE t.token_hash = ?");
    row.bind(1, tokenHash);
    if (!row.step()) {
        return std::nullopt;
    }
    return RefreshToken{.sessionId = row.text(0), .userId = row.text(1), .used = row.integer(2) != 0};
}

void AuthTables::markRefreshTokenUsed(std::string_view tokenHash)
{
    Statement(db_, "UPDATE refresh_tokens SET used = 1 WHERE token_hash = ?").bind(1, tokenHash).run();
}

void AuthTables::deleteSession(std::string_view sessionId)
{
    Statement(db_, "DELETE FROM auth_sessions WHERE id = ?").bind(1, sessionId).run();
}

void AuthTables::deleteSessionsOf(std::string_view userId, std::string_view keep)
{
    // An empty keep must reach SQL as an empty string, which differs from each UUID, so all
    // sessions go. As NULL it would delete nothing, since a comparison with NULL is never true.
    Statement(db_, "DELETE FROM auth_sessions WHERE user_id = ? AND id <> ?")
        .bind(1, userId)
        .bind(2, keep)
        .run();
}

void AuthTables::expireAccessTokensOf(std::string_view userId, std::int64_t now)
{
    // Access tokens carry no user id, so they are found through the user's sessions. With now at
    // 1000 the expiry becomes 1000, which authenticate already refuses at 1000.
    Statement(db_, "UPDATE access_tokens SET expires_at = ? "
                   "WHERE session_id IN (SELECT id FROM auth_sessions WHERE user_id = ?)")
        .bind(1, now)
        .bind(2, userId)
        .run();
}

} // namespace DevServer
