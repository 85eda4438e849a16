/*
 * Exercises the REST endpoints of a real devserver process over HTTP, as a signed-in user of the
 * test organization. The fixture starts the server, connects a client and signs in before a test
 * body runs, and the tests then look at statuses and JSON bodies. Profile queries come first, then
 * a table of refused procedure calls, then the form of the replies on the wire. GoogleTest builds
 * a new fixture for each test, so data written by one does not reach another.
 */
#include "organization_server.h"
#include "test_client.h"

#include <gtest/gtest.h>

namespace {

using nlohmann::json;
using namespace TestOrganization;

// The order of the members matters: the client needs the port of the running server, and the token
// needs the client.
class RestEndpoints : public ::testing::Test {
protected:
    OrganizationServer server;
    TestClient client{server.port()};
    std::string token = client.signIn(writer).value("access_token", "");

    // A missing reply or an unexpected status is recorded as a failure and gives a null json. The
    // body is not parsed then, so an error page cannot end the test with a parse exception.
    json replyJson(const httplib::Result& reply, int expectedStatus = 200)
    {
        EXPECT_EQ(status(reply), expectedStatus);
        return reply && reply->status == expectedStatus ? json::parse(reply->body) : json();
    }
};

TEST_F(RestEndpoints, TheProfileQueryOfTheClientGivesTheCallersRow)
{
    const json rows = replyJson(client.get(
        "/rest/v1/user_profiles?select=id,tenant_id,object_id,auth_method,enabled&id=eq." + writer, token));
    EXPECT_EQ(rows,
              json::parse(R"([{"id": ")" + writer + R"(", "tenant_id": ")" + tenant + R"(", "object_id": ")" +
                          writer + R"(", "auth_method": "entra", "enabled": true}])"));
}

TEST_F(RestEndpoints, TheProfileFilterComparesUuidsAsValues)
{
    // The same UUID in upper case must still find the row, which a plain text comparison would
    // miss wherever the id contains letters.
    std::string upper = writer;
    std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
    EXPECT_EQ(replyJson(client.get("/rest/v1/user_profiles?select=id&id=eq." + upper, token)).size(), 1u);
}

TEST_F(RestEndpoints, OtherUsersRowsAreNotVisible)
{
    // Asking for another user's row is no error: the reply is 200 with an empty array. Without a
    // filter the caller still gets just their own row.
    EXPECT_EQ(replyJson(client.get("/rest/v1/user_profiles?select=id&id=eq." + reader, token)),
              json::array());
    EXPECT_EQ(replyJson(client.get("/rest/v1/user_profiles?select=id", token)),
              json::parse(R"([{"id": ")" + writer + "\"}]"));
}

TEST_F(RestEndpoints, SelectKeepsTheAskedColumnsInOrder)
{
    const json rows = replyJson(client.get("/rest/v1/user_profiles?select=enabled,id", token));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].dump(), R"({"enabled":true,"id":")" + writer + "\"}");
}

TEST_F(RestEndpoints, MalformedProfileQueriesAreRefused)
{
    // Each query breaks one thing: an unknown column beside a valid one, no columns, a value that
    // is no UUID, an operator other than eq, and a filter on another column.
    for (const char* query : {"select=id,password", "select=", "id=eq.not-a-uuid", "id=neq.", "email=eq.a"}) {
        EXPECT_EQ(status(client.get(std::string("/rest/v1/user_profiles?") + query, token)), 400) << query;
    }
}

TEST_F(RestEndpoints, ProfilesNeedALiveToken)
{
    // With an empty token the client sends no Authorization header at all, while "forged" sends
    // one the server never issued. Both must give 401.
    EXPECT_EQ(status(client.get("/rest/v1/user_profiles?select=id", "")), 401);
    EXPECT_EQ(status(client.get("/rest/v1/user_profiles?select=id", "forged")), 401);
}

TEST_F(RestEndpoints, PermissionsAreAnArrayOfStrings)
{
    EXPECT_EQ(replyJson(client.rpc("current_permissions", json::object(), token)),
              json::array({"credentials.read"}));
}

// The name becomes part of the GoogleTest name, so it must be unique in the table and free of
// spaces and punctuation.
struct CallCase {
    const char* name;
    const char* procedure;
    const char* body;
    int status;
};

class ProcedureCalls : public RestEndpoints, public ::testing::WithParamInterface<CallCase> {};

// The body is posted as raw text instead of through rpc(), which takes a json value and so could
// not send broken JSON.
TEST_P(ProcedureCalls, AreRefusedAsTheRestInterfaceDoes)
{
    EXPECT_EQ(
        status(client.post(std::string("/rest/v1/rpc/") + GetParam().procedure, GetParam().body, token)),
        GetParam().status);
}

// An unknown procedure, or argument names that do not fit it, gives 404. A body that is no JSON
// object, or a value that is not acceptable, gives 400. So vault_save_pins is 404 with "{}" and
// 400 with the number 5 as its argument.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProcedureCalls,
    ::testing::Values(
        CallCase{"UnknownProcedure", "vault_delete_everything", "{}", 404},
        CallCase{"UnknownArgument", "vault_state", R"({"p_user": "x"})", 404},
        CallCase{"MissingArgument", "vault_save_pins", "{}", 404},
        CallCase{"ArgumentsOfAnotherProcedure", "vault_preview", R"({"p_encrypted_pins": "x"})", 404},
        CallCase{"BodyNotJson", "vault_state", "{", 400}, CallCase{"BodyEmpty", "vault_state", "", 400},
        CallCase{"BodyAnArray", "vault_state", "[]", 400},
        CallCase{"WrongArgumentType", "vault_save_pins", R"({"p_encrypted_pins": 5})", 400},
        CallCase{"EmptyArgument", "vault_save_pins", R"({"p_encrypted_pins": ""})", 400},
        CallCase{
            "PreviewOfAnotherChange", "vault_preview",
            R"({"p_change": {"op": "delete", "kind": "category", "id": "c0000000-0000-4000-8000-000000000001"}})",
            400},
        CallCase{"PreviewIdNotUuid", "vault_preview",
                 R"({"p_change": {"op": "members", "kind": "category", "id": "shared"}})", 400}),
    [](const auto& info) { return std::string(info.param.name); });

// Compressing on loopback costs far more time than it saves: a large vault took seconds.
TEST_F(RestEndpoints, RepliesAreSentUncompressedWhateverTheClientOffers)
{
    // Without this httplib would unpack a compressed body, and the length check below would not
    // see the bytes as they were sent.
    client.http().set_decompress(false);
    const httplib::Headers offer{{"Accept-Encoding", "br, gzip, deflate"}, {"apikey", ServerProcess::apiKey}};
    httplib::Headers signedIn = offer;
    signedIn.emplace("Authorization", "Bearer " + token);
    const auto state = client.http().Post("/rest/v1/rpc/vault_state", signedIn, "{}", "application/json");
    const auto page = client.http().Get("/devidp/authorize?flow=" + client.startFlow(), offer);
    const auto refused = client.http().Get("/auth/v1/user", offer);
    // A JSON result, an HTML page and an error reply are covered. The list holds pointers because
    // an httplib::Result cannot be copied.
    for (const auto* reply : {&state, &page, &refused}) {
        ASSERT_TRUE(*reply);
        EXPECT_FALSE((*reply)->has_header("Content-Encoding"))
            << (*reply)->get_header_value("Content-Encoding");
        EXPECT_EQ((*reply)->get_header_value("Content-Length"), std::to_string((*reply)->body.size()));
    }
    EXPECT_EQ(status(state), 200);
    EXPECT_EQ(json::parse(state->body).at("items").size(), 3u);
    EXPECT_NE(page->body.find("<!DOCTYPE html>"), std::string::npos);
    EXPECT_EQ(json::parse(refused->body).at("code"), 401);
}

TEST_F(RestEndpoints, ProceduresNeedALiveToken)
{
    EXPECT_EQ(status(client.rpc("vault_state", json::object(), "")), 401);
    EXPECT_EQ(status(client.rpc("vault_state", json::object(), "forged")), 401);
    // The same unknown procedure gives 404 with a valid token, so the token has to be checked
    // before the name is looked up.
    EXPECT_EQ(status(client.rpc("vault_delete_everything", json::object(), "")), 401);
}

} // namespace
