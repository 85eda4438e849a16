/*
 * Runs a sign-in from start to bearer checks. beginSignIn stores a flow with the client's PKCE
 * challenge, pickUser trades the flow for a one-time code with the same challenge, and exchange
 * checks the verifier against it and starts a session with two tokens. From then on refresh issues
 * new pairs within that session, and authenticate leads from an access token back to it. Flow ids,
 * codes and tokens are handed out in plain form but stored and looked up by hash. Lifetimes are
 * measured with the shared Clock, so moving it forward ages everything at once.
 */
#include "auth_service.h"

#include "auth_tables.h"
#include "crypto/random.h"
#include "http_error.h"
#include "secrets.h"
#include "vault_tables.h"

#include <algorithm>
#include <cctype>

namespace DevServer {
namespace {

// RFC 7636: 43 to 128 characters of the unreserved set, for both the challenge and the verifier.
bool isPkceText(std::string_view text)
{
    // An S256 challenge is 32 bytes in unpadded base64url, which makes 43 characters, just the
    // lower limit.
    return text.size() >= 43 && text.size() <= 128 &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) {
               return std::isalnum(c) || c == '.' || c == '_' || c == '~' || c == '-';
           });
}

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    // The sizes must be compared first, because std::equal reads as many characters of b as a has.
    // The unsigned char parameters keep negative values away from std::tolower.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

std::string percentEncode(std::string_view text)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string encoded;
    for (const unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            // The high four bits give the first digit and the low four the second, so a space
            // (0x20) becomes "%20".
            encoded += digits[c >> 4];
            encoded += digits[c & 0x0f];
        }
    }
    return encoded;
}

std::string withQuery(const std::string& url, std::string_view query)
{
    // Continues an existing query: "app?x=1" with "code=abc" gives "app?x=1&code=abc", while "app"
    // gives "app?code=abc".
    return url + (url.find('?') == std::string::npos ? "?" : "&") + std::string(query);
}

HttpError unauthorized()
{
    // Unknown and expired tokens share this one reply, so a client cannot tell them apart.
    return HttpError(401, "bad_jwt", "missing, invalid or expired access token");
}

} // namespace

AuthService::AuthService(Storage& storage, Clock& clock, std::string redirectUrl, std::int64_t tokenLifetime)
    : storage_(storage)
    , clock_(clock)
    , redirectUrl_(std::move(redirectUrl))
    , tokenLifetime_(tokenLifetime)
{
}

std::vector<UserRecord> AuthService::directory()
{
    return storage_.read([](Database& db) { return VaultTables(db).users(); });
}

UserRecord AuthService::user(std::string_view userId)
{
    auto user = storage_.read([&](Database& db) { return VaultTables(db).user(userId); });
    if (!user) {
        throw unauthorized();
    }
    return std::move(*user);
}

std::string AuthService::beginSignIn(std::string_view provider, std::string_view redirectTo,
                                     std::string_view challenge, std::string_view challengeMethod)
{
    if (provider != "azure") {
        throw HttpError(400, "validation_failed", "unsupported provider");
    }
    // The match is exact, so even an extra trailing slash is refused. The accepted URL is stored
    // with the flow and is where pickUser and cancel lead.
    if (redirectTo != redirectUrl_) {
        throw HttpError(400, "validation_failed", "redirect_to is not an allowed redirect URL");
    }
    // The "plain" method is refused because exchange compares against the hashed verifier; "S256"
    // and "s256" both pass.
    if (!isPkceText(challenge) || !equalsIgnoringCase(challengeMethod, "s256")) {
        throw HttpError(400, "validation_failed",
                        "a code_challenge with code_challenge_method s256 is required");
    }
    const std::string flowId = newToken();
    storage_.write([&](Database& db) {
        AuthTables(db).insertFlow(tokenHash(flowId), {.codeChallenge = std::string(challenge),
                                                      .redirectTo = std::string(redirectTo),
                                                      .createdAt = clock_.now()});
    });
    return flowId;
}

bool AuthService::flowIsOpen(std::string_view flowId)
{
    return storage_.read([&](Database& db) {
        const auto flow = AuthTables(db).flow(tokenHash(flowId));
        // A flow exactly 600 seconds old is still open and one of 601 is not, the same limit as in
        // takeFlow.
        return flow && clock_.now() - flow->createdAt <= flowLifetime;
    });
}

AuthTables::Flow AuthService::takeFlow(std::string_view flowId)
{
    // Lookup and deletion share one write, so a flow can be taken once only: a second pickUser or
    // cancel finds nothing and gets 400.
    return storage_.write([&](Database& db) {
        AuthTables tables(db);
        const std::string hash = tokenHash(flowId);
        const auto flow = tables.flow(hash);
        if (!flow || clock_.now() - flow->createdAt > flowLifetime) {
            throw HttpError(400, "flow_state_not_found", "the sign-in has expired; start it again");
        }
        tables.deleteFlow(hash);
        return *flow;
    });
}

std::string AuthService::pickUser(std::string_view flowId, std::string_view userId)
{
    // Checked before the flow is taken, so an unknown user id leaves the flow open for another
    // pick.
    if (!storage_.read([&](Database& db) { return VaultTables(db).user(userId).has_value(); })) {
        throw HttpError(400, "user_not_found", "no such user");
    }
    const AuthTables::Flow flow = takeFlow(flowId);
    const std::string code = VaultCrypto::randomUuid();
    storage_.write([&](Database& db) {
        // The challenge moves from the flow to the code, which ties the code to the client that
        // began the sign-in. Its 300 seconds start now, not when the flow was opened.
        AuthTables(db).insertCode(
            tokenHash(code),
            {.userId = std::string(userId), .codeChallenge = flow.codeChallenge, .createdAt = clock_.now()});
    });
    return withQuery(flow.redirectTo, "code=" + code);
}

std::string AuthService::cancel(std::string_view flowId)
{
    // Taking the flow here also ends it, so no user can be picked after a cancel.
    return withQuery(takeFlow(flowId).redirectTo, "error=access_denied&error_description=" +
                                                      percentEncode("The user cancelled the sign-in."));
}

AuthService::Grant AuthService::exchange(std::string_view code, std::string_view verifier)
{
    // One transaction: the code is used up exactly when its session starts, with one commit to wait for.
    return storage_.write([&](Database& db) {
        AuthTables tables(db);
        const std::string hash = tokenHash(code);
        const auto stored = tables.code(hash);
        // A used code keeps its row, but gets the same 404 as an unknown one.
        if (!stored || stored->used) {
            throw HttpError(404, "flow_state_not_found", "unknown or used authorization code");
        }
        if (clock_.now() - stored->createdAt > codeLifetime) {
            throw HttpError(422, "flow_state_expired", "the authorization code has expired");
        }
        // All checks come before markCodeUsed, so a refused exchange does not use up the code. The
        // format check spares hashing a verifier that cannot be valid.
        if (!isPkceText(verifier) || !sameSecret(codeChallenge(verifier), stored->codeChallenge)) {
            throw HttpError(400, "bad_code_verifier", "code challenge does not match the verifier");
        }
        tables.markCodeUsed(hash);
        return startSession(db, stored->userId);
    });
}

AuthService::Grant AuthService::startSession(Database& db, std::string_view userId)
{
    const std::string sessionId = VaultCrypto::randomUuid();
    // The session row goes in before its tokens, which refer to it by id and are found only
    // through it.
    AuthTables(db).insertSession(sessionId, userId);
    return issueTokens(db, sessionId, userId);
}

AuthService::Grant AuthService::issueTokens(Database& db, std::string_view sessionId, std::string_view userId)
{
    // The grant is the only place with the plain tokens; the tables get their hashes. With the
    // clock at 1000 and a lifetime of 3600, expiresAt is 4600.
    Grant grant{.accessToken = newToken(),
                .refreshToken = newToken(),
                .expiresIn = tokenLifetime_,
                .expiresAt = clock_.now() + tokenLifetime_,
                .user = *VaultTables(db).user(userId)};
    AuthTables tables(db);
    tables.insertAccessToken(tokenHash(grant.accessToken), sessionId, grant.expiresAt);
    tables.insertRefreshToken(tokenHash(grant.refreshToken), sessionId);
    return grant;
}

AuthService::Grant AuthService::refresh(std::string_view refreshToken)
{
    return storage_.write([&](Database& db) {
        AuthTables tables(db);
        const std::string hash = tokenHash(refreshToken);
        const auto stored = tables.refreshToken(hash);
        if (!stored || stored->used) {
            throw HttpError(400, "refresh_token_not_found", "invalid refresh token");
        }
        // Each refresh token works once. The new pair belongs to the same session, so a later
        // sign-out ends it too, and earlier access tokens run on until their own expiry.
        tables.markRefreshTokenUsed(hash);
        return issueTokens(db, stored->sessionId, stored->userId);
    });
}

void AuthService::logout(const Caller& caller, std::string_view scope)
{
    if (scope != "local" && scope != "global" && scope != "others") {
        throw HttpError(400, "validation_failed", "scope must be local, global or others");
    }
    storage_.write([&](Database& db) {
        AuthTables tables(db);
        if (scope == "local") {
            tables.deleteSession(caller.sessionId);
        } else {
            // "others" spares the caller's session; "global" passes an empty id, which equals no
            // session's UUID.
            tables.deleteSessionsOf(caller.userId, scope == "others" ? caller.sessionId : std::string());
        }
    });
}

AuthService::Caller AuthService::authenticate(std::string_view accessToken)
{
    if (accessToken.empty()) {
        throw unauthorized();
    }
    const auto stored =
        storage_.read([&](Database& db) { return AuthTables(db).accessToken(tokenHash(accessToken)); });
    // A token is dead from the very second of expiresAt. expireTokensOf relies on this: it sets
    // the expiry to the current time, which takes effect at once.
    if (!stored || stored->expiresAt <= clock_.now()) {
        throw unauthorized();
    }
    return {stored->userId, stored->sessionId};
}

bool AuthService::expireTokensOf(std::string_view userId)
{
    return storage_.write([&](Database& db) {
        // False means only that the user does not exist; a user without any tokens still gives
        // true.
        if (!VaultTables(db).user(userId)) {
            return false;
        }
        AuthTables(db).expireAccessTokensOf(userId, clock_.now());
        return true;
    });
}

bool AuthService::revokeTokensOf(std::string_view userId)
{
    return storage_.write([&](Database& db) {
        if (!VaultTables(db).user(userId)) {
            return false;
        }
        // Deleting the sessions ends access and refresh tokens alike, because both lookups go
        // through the session.
        AuthTables(db).deleteSessionsOf(userId);
        return true;
    });
}

} // namespace DevServer
