/*
 * Talks to the devserver over HTTP the way the tests need it, from single requests up to a
 * complete sign-in. A sign-in passes through four steps: authorize() opens a flow, startFlow()
 * takes its id from the redirect, pickUser() trades it for a code, and exchange() turns the code
 * into tokens. The helpers record a GoogleTest failure on an unexpected status and return an empty
 * value. exchangeRaw() bypasses the HTTP library to send bytes that it would not produce.
 */
#include "test_client.h"

#include "server_process.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

TestClient::TestClient(int port)
    : http_("127.0.0.1", port)
{
    // A server that hangs fails a request after 10 seconds for connecting or 30 for reading,
    // instead of blocking the test run.
    http_.set_connection_timeout(10);
    http_.set_read_timeout(30);
}

httplib::Headers TestClient::headers(const std::string& bearer) const
{
    httplib::Headers headers{{"apikey", ServerProcess::apiKey}};
    // An empty bearer leaves the Authorization header out, which is how tests send a request
    // without a session.
    if (!bearer.empty()) {
        headers.emplace("Authorization", "Bearer " + bearer);
    }
    return headers;
}

httplib::Result TestClient::authorize(const httplib::Params& overrides)
{
    httplib::Params params{{"provider", "azure"},
                           {"redirect_to", callbackUrl},
                           {"scopes", "email profile"},
                           {"prompt", "select_account"},
                           {"code_challenge", exampleChallenge},
                           {"code_challenge_method", "s256"}};
    for (const auto& [name, value] : overrides) {
        // Params is a multimap, so the default has to be erased or the request would carry both
        // values. An override with an empty value just removes the parameter: {"prompt", ""} sends
        // no prompt.
        params.erase(name);
        if (!value.empty()) {
            params.emplace(name, value);
        }
    }
    return http_.Get(httplib::append_query_params("/auth/v1/authorize", params));
}

std::string TestClient::startFlow()
{
    const auto reply = authorize();
    EXPECT_TRUE(reply && reply->status == 302);
    return reply ? queryValueOf(reply->get_header_value("Location"), "flow") : "";
}

std::string TestClient::pickUser(const std::string& flow, const std::string& userId)
{
    const auto reply = http_.Post("/devidp/authorize", httplib::Params{{"flow", flow}, {"user", userId}});
    EXPECT_TRUE(reply && reply->status == 302);
    return reply ? queryValueOf(reply->get_header_value("Location"), "code") : "";
}

httplib::Result TestClient::exchange(const std::string& code, const std::string& verifier)
{
    return post("/auth/v1/token?grant_type=pkce",
                nlohmann::json{{"auth_code", code}, {"code_verifier", verifier}}.dump(), "");
}

// On failure this gives an empty object and not null, because callers use value("access_token",
// ""), which throws on a null json.
nlohmann::json TestClient::signIn(const std::string& userId)
{
    const auto reply = exchange(pickUser(startFlow(), userId));
    EXPECT_TRUE(reply && reply->status == 200);
    return reply && reply->status == 200 ? nlohmann::json::parse(reply->body) : nlohmann::json::object();
}

httplib::Result TestClient::refresh(const std::string& refreshToken)
{
    return post("/auth/v1/token?grant_type=refresh_token",
                nlohmann::json{{"refresh_token", refreshToken}}.dump(), "");
}

httplib::Result TestClient::get(const std::string& pathAndQuery, const std::string& bearer)
{
    return http_.Get(pathAndQuery, headers(bearer));
}

httplib::Result TestClient::post(const std::string& pathAndQuery, const std::string& body,
                                 const std::string& bearer)
{
    return http_.Post(pathAndQuery, headers(bearer), body, "application/json");
}

httplib::Result TestClient::rpc(const std::string& name, const nlohmann::json& arguments,
                                const std::string& bearer)
{
    return post("/rest/v1/rpc/" + name, arguments.dump(), bearer);
}

httplib::Result TestClient::admin(const std::string& method, const std::string& path,
                                  const nlohmann::json& body)
{
    const httplib::Headers headers{{"Authorization", std::string("Bearer ") + ServerProcess::adminToken}};
    // A null body is sent as empty text, since dump() would give the word "null".
    const std::string text = body.is_null() ? "" : body.dump();
    // Methods other than DELETE are sent as POST.
    return method == "DELETE" ? http_.Delete(path, headers)
                              : http_.Post(path, headers, text, "application/json");
}

// Sends the bytes as they are and returns what came back, which is empty if the connection failed
// or the server said nothing.
std::string exchangeRaw(int port, const std::string& bytes, Sending sending)
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        throw std::runtime_error("socket failed");
    }
    // Each read waits at most 5 seconds, so a server that keeps the connection open cannot hold
    // the loop below forever.
    timeval timeout{5, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string answer;
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sending == Sending::end) {
            // Closes just the sending direction: the server sees the end of the input, and its
            // answer can still be read.
            shutdown(fd, SHUT_WR);
        }
        char buffer[1024];
        // Stops when the server closes the connection, and also on an error or the timeout,
        // keeping what has arrived until then.
        for (ssize_t count; (count = read(fd, buffer, sizeof buffer)) > 0;) {
            answer.append(buffer, static_cast<std::size_t>(count));
        }
    }
    close(fd);
    return answer;
}

std::string queryValueOf(const std::string& url, const std::string& name)
{
    const std::size_t query = url.find('?');
    if (query == std::string::npos) {
        return {};
    }
    httplib::Params params;
    httplib::detail::parse_query_text(url.substr(query + 1), params);
    const auto found = params.find(name);
    return found == params.end() ? std::string() : found->second;
}
