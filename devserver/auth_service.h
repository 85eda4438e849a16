#pragma once

#include "auth_tables.h"
#include "clock.h"
#include "storage.h"
#include "vault_records.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace DevServer {

// The authentication service: sign-in flows through the development identity provider, PKCE code
// exchange, token rotation, sign-out and bearer checks. Every refusal is an HttpError with the status
// the hosted service answers.
class AuthService {
public:
    static constexpr std::int64_t codeLifetime = 300;
    static constexpr std::int64_t flowLifetime = 600;

    AuthService(Storage& storage, Clock& clock, std::string redirectUrl, std::int64_t tokenLifetime);

    struct Grant {
        std::string accessToken;
        std::string refreshToken;
        std::int64_t expiresIn = 0;
        std::int64_t expiresAt = 0;
        UserRecord user;
    };
    struct Caller {
        std::string userId;
        std::string sessionId;
    };

    // The accounts the development identity provider offers to pick from.
    std::vector<UserRecord> directory();
    // The user behind a session; 401 when it no longer exists (the data was replaced since).
    UserRecord user(std::string_view userId);

    // Checks the authorize request and opens a flow; returns the flow's secret id for the identity
    // provider page.
    std::string beginSignIn(std::string_view provider, std::string_view redirectTo,
                            std::string_view challenge, std::string_view challengeMethod);
    // True while the flow can still be finished.
    bool flowIsOpen(std::string_view flowId);
    // Finishes the flow for the picked user; returns the callback URL carrying a new code.
    std::string pickUser(std::string_view flowId, std::string_view userId);
    // Finishes the flow without a user; returns the callback URL carrying error=access_denied.
    std::string cancel(std::string_view flowId);

    Grant exchange(std::string_view code, std::string_view verifier);
    Grant refresh(std::string_view refreshToken);
    // scope: "local" (this session), "others" (the user's other sessions) or "global" (all of them).
    void logout(const Caller& caller, std::string_view scope);

    // The owner of a live access token; 401 for a missing, unknown, expired or revoked one.
    Caller authenticate(std::string_view accessToken);

    // For the admin interface: false when there is no such user.
    bool expireTokensOf(std::string_view userId);
    bool revokeTokensOf(std::string_view userId);

private:
    Grant startSession(Database& db, std::string_view userId);
    Grant issueTokens(Database& db, std::string_view sessionId, std::string_view userId);
    AuthTables::Flow takeFlow(std::string_view flowId);

    Storage& storage_;
    Clock& clock_;
    std::string redirectUrl_;
    std::int64_t tokenLifetime_;
};

} // namespace DevServer
