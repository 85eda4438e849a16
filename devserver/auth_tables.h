#pragma once

#include "sqlite.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace DevServer {

// Sign-in flows, authorization codes, sessions and their tokens, inside one locked use of the data file
// (see Storage). Flows, codes and tokens are looked up by their hash (secrets.h).
class AuthTables {
public:
    explicit AuthTables(Database& database)
        : db_(database)
    {
    }

    struct Flow {
        std::string codeChallenge;
        std::string redirectTo;
        std::int64_t createdAt = 0;
    };
    struct Code {
        std::string userId;
        std::string codeChallenge;
        std::int64_t createdAt = 0;
        bool used = false;
    };
    struct AccessToken {
        std::string sessionId;
        std::string userId;
        std::int64_t expiresAt = 0;
    };
    struct RefreshToken {
        std::string sessionId;
        std::string userId;
        bool used = false;
    };

    void insertFlow(std::string_view flowHash, const Flow& flow);
    std::optional<Flow> flow(std::string_view flowHash);
    void deleteFlow(std::string_view flowHash);

    void insertCode(std::string_view codeHash, const Code& code);
    std::optional<Code> code(std::string_view codeHash);
    void markCodeUsed(std::string_view codeHash);

    void insertSession(std::string_view sessionId, std::string_view userId);
    void insertAccessToken(std::string_view tokenHash, std::string_view sessionId, std::int64_t expiresAt);
    void insertRefreshToken(std::string_view tokenHash, std::string_view sessionId);
    std::optional<AccessToken> accessToken(std::string_view tokenHash);
    std::optional<RefreshToken> refreshToken(std::string_view tokenHash);
    void markRefreshTokenUsed(std::string_view tokenHash);

    void deleteSession(std::string_view sessionId);
    // Every session of the user except `keep` (empty: all of them).
    void deleteSessionsOf(std::string_view userId, std::string_view keep = {});
    // Makes the user's access tokens expired at `now`; refresh tokens stay valid.
    void expireAccessTokensOf(std::string_view userId, std::int64_t now);

private:
    Database& db_;
};

} // namespace DevServer
