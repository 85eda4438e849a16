/*
 * Checks which Host header values the server answers. The probe is a user query without a bearer,
 * so a status of 401 means the host was accepted and 421 means it was refused first. Most values
 * go through the HTTP client; requests with no Host or two are written to the socket as raw text.
 */
#include "server_process.h"
#include "test_client.h"

#include <gtest/gtest.h>

namespace {

// A Host header value with PORT standing for the server's port and OTHER for another one.
struct HostCase {
    const char* name;
    const char* host;
    int expectedStatus;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// HostCase. Failures then show the host text.
void PrintTo(const HostCase& host, std::ostream* out)
{
    *out << '"' << host.host << '"';
}

class HostCheck : public ::testing::Test {
protected:
    ServerProcess server;
    TestClient client{server.port()};

    std::string withPorts(std::string host) const
    {
        for (const auto& [word, port] :
             {std::pair{"PORT", server.port()}, std::pair{"OTHER", server.port() + 1}}) {
            for (std::size_t at = host.find(word); at != std::string::npos; at = host.find(word)) {
                host.replace(at, std::strlen(word), std::to_string(port));
            }
        }
        return host;
    }

    int userStatus(const std::string& host)
    {
        return status(
            client.http().Get("/auth/v1/user", {{"Host", host}, {"apikey", ServerProcess::apiKey}}));
    }
};

class HostValues : public HostCheck, public ::testing::WithParamInterface<HostCase> {};

// Without a bearer the user query is refused with 401: the request got past the host check.
TEST_P(HostValues, OnlyTheServersOwnAddressIsAnswered)
{
    EXPECT_EQ(userStatus(withPorts(GetParam().host)), GetParam().expectedStatus)
        << withPorts(GetParam().host);
}

// NameEndingInTheAddress and AddressPrefix would pass a check that compared only the end or the
// start of the value, so the whole value has to match, port included.
INSTANTIATE_TEST_SUITE_P(Cases, HostValues,
                         ::testing::Values(HostCase{"Address", "127.0.0.1:PORT", 401},
                                           HostCase{"Localhost", "localhost:PORT", 401},
                                           HostCase{"AddressWithoutPort", "127.0.0.1", 421},
                                           HostCase{"LocalhostWithoutPort", "localhost", 421},
                                           HostCase{"OtherPort", "127.0.0.1:OTHER", 421},
                                           HostCase{"OtherName", "rebound.example:PORT", 421},
                                           HostCase{"NameEndingInTheAddress", "rebound.127.0.0.1:PORT", 421},
                                           HostCase{"AddressPrefix", "127.0.0.1:PORT.rebound.example", 421},
                                           HostCase{"Ipv6Loopback", "[::1]:PORT", 421},
                                           HostCase{"Empty", "", 421}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HostCheck, ARequestWithoutOrWithTwoHostsIsRefused)
{
    const std::string own = "Host: 127.0.0.1:" + std::to_string(server.port()) + "\r\n";
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // reply begins with this status line.
    EXPECT_EQ(exchangeRaw(server.port(), "GET /auth/v1/user HTTP/1.1\r\nConnection: close\r\n\r\n")
                  .rfind("HTTP/1.1 421 ", 0),
              0u);
    // The server's own address comes first, so a check that looked only at the first Host header
    // would let this through.
    EXPECT_EQ(exchangeRaw(server.port(), "GET /auth/v1/user HTTP/1.1\r\n" + own +
                                             "Host: rebound.example\r\nConnection: close\r\n\r\n")
                  .rfind("HTTP/1.1 421 ", 0),
              0u);
}

TEST_F(HostCheck, ARefusedRequestChangesNothing)
{
    const nlohmann::json rule{{"path", "/auth/v1/user"}, {"action", "status"}, {"status", 503}};
    // The admin token is the right one, which leaves the host as the only reason for refusal.
    const auto refused =
        client.http().Post("/admin/v1/faults",
                           {{"Host", withPorts("rebound.example:PORT")},
                            {"Authorization", std::string("Bearer ") + ServerProcess::adminToken}},
                           rule.dump(), "application/json");
    EXPECT_EQ(status(refused), 421);
    // A stored rule would have answered 503 here.
    EXPECT_EQ(userStatus(withPorts("127.0.0.1:PORT")), 401);

    ASSERT_EQ(status(client.admin("POST", "/admin/v1/faults", rule)), 204);
    // The rule serves a single request. A refused one must not use it up, so the 503 is still
    // there for the next line.
    EXPECT_EQ(userStatus(withPorts("rebound.example:PORT")), 421);
    EXPECT_EQ(userStatus(withPorts("127.0.0.1:PORT")), 503);
}

} // namespace
