#pragma once

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <string>

// A PKCE verifier and its S256 challenge, worked out independently of the server (Python's hashlib).
inline constexpr const char* exampleVerifier = "dBjftJeZ4CVP-mJ0kRqPTWEBDP5CaxNLfrFyBvJYp7k";
inline constexpr const char* exampleChallenge = "wFX00tSkrsArRaBRUOGkpHFcKTtqZnwdNB_LY1yVyos";
inline constexpr const char* callbackUrl = "norvvault://auth/callback";

// The status of a reply, or -1 when no reply came.
inline int status(const httplib::Result& reply)
{
    return reply ? reply->status : -1;
}

// An HTTP client of a running devserver that speaks as the vault client does: the apikey header on
// every request, the bearer where one is given, JSON bodies.
class TestClient {
public:
    explicit TestClient(int port);

    httplib::Client& http() { return http_; }

    // GET /auth/v1/authorize with the six parameters of the client, the challenge above, and the
    // given overrides; returns the reply.
    httplib::Result authorize(const httplib::Params& overrides = {});
    // The flow id the authorize reply redirects to; fails the test when there is none.
    std::string startFlow();
    // Picks the user on the identity provider page; returns the code of the callback redirect.
    std::string pickUser(const std::string& flow, const std::string& userId);
    httplib::Result exchange(const std::string& code, const std::string& verifier = exampleVerifier);
    // The whole sign-in; returns the token reply.
    nlohmann::json signIn(const std::string& userId);
    httplib::Result refresh(const std::string& refreshToken);

    httplib::Result get(const std::string& pathAndQuery, const std::string& bearer);
    httplib::Result post(const std::string& pathAndQuery, const std::string& body, const std::string& bearer);
    httplib::Result rpc(const std::string& name, const nlohmann::json& arguments, const std::string& bearer);
    httplib::Result admin(const std::string& method, const std::string& path,
                          const nlohmann::json& body = nullptr);

private:
    httplib::Headers headers(const std::string& bearer) const;
    httplib::Client http_;
};

// Sends raw bytes to the server on a fresh connection and returns all it answers until it closes the
// connection (or stays silent for five seconds). A connection whose sending side is ended after the
// bytes gets no answer, but the server stops waiting for the rest of an incomplete request at once.
enum class Sending { keepOpen, end };
std::string exchangeRaw(int port, const std::string& bytes, Sending sending = Sending::keepOpen);

// The query value of `name` in a URL, or empty.
std::string queryValueOf(const std::string& url, const std::string& name);
