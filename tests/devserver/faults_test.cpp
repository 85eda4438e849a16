/*
 * Drives the server's fault rules through its admin interface and watches their effect on ordinary
 * requests. A rule names a path, an action and optionally a count; matching requests use it up,
 * after which the path answers normally again. Most tests therefore end with a plain request that
 * must succeed. The same interface can also expire or revoke a user's tokens, and the last tests
 * cover that and a server started without it.
 */
#include "organization_server.h"
#include "test_client.h"

#include <gtest/gtest.h>

namespace {

using nlohmann::json;
using TestOrganization::reader;
using TestOrganization::writer;

class FaultInjection : public ::testing::Test {
protected:
    OrganizationServer server;
    TestClient client{server.port()};
    // The four members build on each other in this order. Signing in here, before a test adds its
    // rules, keeps the sign-in itself out of their reach.
    json tokens = client.signIn(writer);
    std::string access = tokens.value("access_token", "");

    // Returns the status instead of checking it, since tests expect 204 for an accepted rule and
    // 400 for a malformed one.
    int inject(const json& rule) { return status(client.admin("POST", "/admin/v1/faults", rule)); }
    httplib::Result vaultState() { return client.rpc("vault_state", json::object(), access); }
};

TEST_F(FaultInjection, AStatusServesTheNextRequestsOnItsPathThenStops)
{
    ASSERT_EQ(
        inject({{"path", "/rest/v1/rpc/vault_state"}, {"count", 2}, {"action", "status"}, {"status", 503}}),
        204);
    // A request on another path must not use up the count: both 503 replies are still to come
    // after it.
    EXPECT_EQ(status(client.rpc("current_permissions", json::object(), access)), 200);
    EXPECT_EQ(status(vaultState()), 503);
    EXPECT_EQ(status(vaultState()), 503);
    EXPECT_EQ(status(vaultState()), 200);
}

TEST_F(FaultInjection, RulesForOnePathRunInOrder)
{
    // Neither rule gives a count, and each serves one request: 401 from the first, 500 from the
    // second, then the normal 200.
    ASSERT_EQ(inject({{"path", "/auth/v1/user"}, {"action", "status"}, {"status", 401}}), 204);
    ASSERT_EQ(inject({{"path", "/auth/v1/user"}, {"action", "status"}, {"status", 500}, {"body", "{}"}}),
              204);
    EXPECT_EQ(status(client.get("/auth/v1/user", access)), 401);
    const auto second = client.get("/auth/v1/user", access);
    EXPECT_EQ(status(second), 500);
    EXPECT_EQ(second->body, "{}");
    EXPECT_EQ(status(client.get("/auth/v1/user", access)), 200);
}

TEST_F(FaultInjection, ClearingForgetsEveryRule)
{
    ASSERT_EQ(
        inject({{"path", "/rest/v1/rpc/vault_state"}, {"count", 5}, {"action", "status"}, {"status", 500}}),
        204);
    ASSERT_EQ(status(client.admin("DELETE", "/admin/v1/faults")), 204);
    EXPECT_EQ(status(vaultState()), 200);
}

TEST_F(FaultInjection, ADropClosesTheConnectionWithoutAReply)
{
    ASSERT_EQ(inject({{"path", "/rest/v1/rpc/vault_state"}, {"action", "drop"}}), 204);
    const auto dropped = vaultState();
    // A false result means that no HTTP response arrived at all, unlike an error status.
    EXPECT_FALSE(dropped);
    EXPECT_EQ(status(vaultState()), 200);
}

TEST_F(FaultInjection, AStallHoldsTheReplyBack)
{
    ASSERT_EQ(inject({{"path", "/rest/v1/rpc/vault_state"}, {"action", "stall"}, {"milliseconds", 3000}}),
              204);
    TestClient impatient(server.port());
    // Zero seconds plus 200000 microseconds is 200 ms, well short of the 3000 ms stall. A client
    // of its own keeps the short timeout away from the shared one, whose next request must
    // succeed.
    impatient.http().set_read_timeout(0, 200000);
    EXPECT_FALSE(impatient.rpc("vault_state", json::object(), access));
    EXPECT_EQ(status(vaultState()), 200);
}

TEST_F(FaultInjection, AStalledRequestIsThenServed)
{
    ASSERT_EQ(inject({{"path", "/rest/v1/rpc/vault_state"}, {"action", "stall"}, {"milliseconds", 10}}), 204);
    const auto reply = vaultState();
    ASSERT_EQ(status(reply), 200);
    EXPECT_EQ(json::parse(reply->body).at("userId"), writer);
}

TEST_F(FaultInjection, NotJsonGivesABodyNoJsonReaderAccepts)
{
    ASSERT_EQ(inject({{"path", "/auth/v1/token"}, {"action", "notJson"}}), 204);
    const auto reply = client.refresh(tokens.value("refresh_token", ""));
    ASSERT_EQ(status(reply), 200);
    // With exceptions turned off, the parser returns a discarded value for invalid text. The
    // status is still 200, so only the body gives the fault away.
    EXPECT_TRUE(json::parse(reply->body, nullptr, false).is_discarded());
}

TEST_F(FaultInjection, ARedirectPointsElsewhere)
{
    ASSERT_EQ(
        inject(
            {{"path", "/auth/v1/user"}, {"action", "redirect"}, {"location", "https://elsewhere.example/"}}),
        204);
    const auto reply = client.get("/auth/v1/user", access);
    // Seeing the 302 itself depends on the client not following redirects.
    ASSERT_EQ(status(reply), 302);
    EXPECT_EQ(reply->get_header_value("Location"), "https://elsewhere.example/");
}

// Each rule breaks one thing: an unknown action, a path without its leading slash, a status below
// 100, a count of zero, a negative delay. The closing request shows that none of them was kept.
TEST_F(FaultInjection, MalformedRulesAreRefused)
{
    EXPECT_EQ(inject({{"path", "/auth/v1/user"}, {"action", "explode"}}), 400);
    EXPECT_EQ(inject({{"path", "auth/v1/user"}, {"action", "drop"}}), 400);
    EXPECT_EQ(inject({{"path", "/auth/v1/user"}, {"action", "status"}, {"status", 99}}), 400);
    EXPECT_EQ(inject({{"path", "/auth/v1/user"}, {"action", "drop"}, {"count", 0}}), 400);
    EXPECT_EQ(inject({{"path", "/auth/v1/user"}, {"action", "stall"}, {"milliseconds", -1}}), 400);
    EXPECT_EQ(status(client.get("/auth/v1/user", access)), 200);
}

TEST_F(FaultInjection, TheAdminInterfaceNeedsItsToken)
{
    for (const char* token : {"", "Bearer wrong", "Bearer test-api-key"}) {
        httplib::Headers headers;
        // The empty case sends no Authorization header at all, rather than an empty one.
        if (*token) {
            headers.emplace("Authorization", token);
        }
        const auto reply =
            client.http().Post("/admin/v1/faults", headers, R"({"path": "/auth/v1/user", "action": "drop"})",
                               "application/json");
        EXPECT_EQ(status(reply), 401) << token;
    }
    EXPECT_EQ(status(client.get("/auth/v1/user", access)), 200);
}

TEST_F(FaultInjection, ExpiringAUsersTokensLeavesRefreshWorking)
{
    ASSERT_EQ(status(client.admin("POST", "/admin/v1/users/" + writer + "/expire-tokens")), 204);
    // Expiry ends the access token only; the refresh token still works, whereas revoking below
    // ends both.
    EXPECT_EQ(status(client.get("/auth/v1/user", access)), 401);
    EXPECT_EQ(status(client.refresh(tokens.value("refresh_token", ""))), 200);
}

TEST_F(FaultInjection, RevokingAUsersTokensEndsItsSessions)
{
    // A second user's session shows that revoking reaches only the user named in the path.
    const json readerTokens = client.signIn(reader);
    ASSERT_EQ(status(client.admin("POST", "/admin/v1/users/" + writer + "/revoke-tokens")), 204);
    EXPECT_EQ(status(client.get("/auth/v1/user", access)), 401);
    EXPECT_EQ(status(client.refresh(tokens.value("refresh_token", ""))), 400);
    EXPECT_EQ(status(client.get("/auth/v1/user", readerTokens.value("access_token", ""))), 200);
}

TEST_F(FaultInjection, TokensOfAnUnknownUserCannotBeChanged)
{
    EXPECT_EQ(
        status(client.admin("POST", "/admin/v1/users/a0000000-0000-4000-8000-00000000ffff/revoke-tokens")),
        404);
}

TEST(AdminInterface, IsAbsentWithoutAnAdminToken)
{
    ServerProcess server({}, ServerProcess::Admin::Disabled);
    TestClient client(server.port());
    const auto reply =
        client.admin("POST", "/admin/v1/faults", {{"path", "/auth/v1/user"}, {"action", "drop"}});
    ASSERT_TRUE(reply);
    // The answer is 404 and not 401: without a token configured the path does not exist, whatever
    // the caller sends.
    EXPECT_EQ(reply->status, 404);
}

} // namespace
