/*
 * Exercises the development server's sign-in over HTTP, from the authorize request through the
 * user picker and the code exchange to refresh and logout. A flow id from authorize is turned into
 * a code by picking a user, and the code together with its verifier into an access and a refresh
 * token. Later fixtures build on earlier ones: the first offers a server and a client, the next
 * adds a signed-in writer. Each test gets its own server object, so used codes, ended sessions and
 * a clock moved forward do not reach other tests. Time passes through the admin clock instead of
 * sleeping.
 */
#include "organization_server.h"
#include "test_client.h"

#include <gtest/gtest.h>

namespace {

using TestOrganization::reader;
using TestOrganization::writer;

// The server is declared first because the client needs its port, and it is destroyed after the
// client.
class SignInEndpoints : public ::testing::Test {
protected:
    OrganizationServer server;
    TestClient client{server.port()};

    // Gives -1 when there was no reply at all, so a lost connection shows up as a failed
    // comparison and not as a null dereference.
    int status(const httplib::Result& reply) { return reply ? reply->status : -1; }
};

// The overrides change single parameters of an otherwise valid authorize request; with none the
// request has to succeed.
struct AuthorizeCase {
    const char* name;
    httplib::Params overrides;
    int status;
};

class AuthorizeRequest : public SignInEndpoints, public ::testing::WithParamInterface<AuthorizeCase> {};

TEST_P(AuthorizeRequest, AnswersAsTheHostedService)
{
    EXPECT_EQ(status(client.authorize(GetParam().overrides)), GetParam().status);
}

const std::string challenge43(43, 'a');

// A challenge may have 43 to 128 characters, and both ends are tried together with 42 and 129. The
// one with a plus drops a character first and so stays at 43, which leaves the character itself as
// the reason for the refusal. The redirect address has to match exactly, as the trailing slash
// shows.
INSTANTIATE_TEST_SUITE_P(
    Cases, AuthorizeRequest,
    ::testing::Values(
        AuthorizeCase{"ClientRequest", {}, 302},
        AuthorizeCase{"MethodInUpperCase", {{"code_challenge_method", "S256"}}, 302},
        AuthorizeCase{"ShortestChallenge", {{"code_challenge", challenge43}}, 302},
        AuthorizeCase{"LongestChallenge", {{"code_challenge", std::string(128, '~')}}, 302},
        AuthorizeCase{"ChallengeTooShort", {{"code_challenge", std::string(42, 'a')}}, 400},
        AuthorizeCase{"ChallengeTooLong", {{"code_challenge", std::string(129, 'a')}}, 400},
        AuthorizeCase{"ChallengeWithPlus", {{"code_challenge", challenge43.substr(1) + "+"}}, 400},
        AuthorizeCase{"NoChallenge", {{"code_challenge", ""}}, 400},
        AuthorizeCase{"PlainMethod", {{"code_challenge_method", "plain"}}, 400},
        AuthorizeCase{"NoMethod", {{"code_challenge_method", ""}}, 400},
        AuthorizeCase{"OtherProvider", {{"provider", "github"}}, 400},
        AuthorizeCase{"NoProvider", {{"provider", ""}}, 400},
        AuthorizeCase{"OtherRedirect", {{"redirect_to", "https://attacker.example/callback"}}, 400},
        AuthorizeCase{"RedirectWithTrailingSlash", {{"redirect_to", "norvvault://auth/callback/"}}, 400}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SignInEndpoints, AuthorizeNeedsNoApiKeyAndLeadsToTheIdentityProviderPage)
{
    // A bare client that sends no apikey header, as a browser following a link would. It does not
    // follow redirects by default, so the 302 itself can be checked.
    httplib::Client browser("127.0.0.1", server.port());
    const auto reply =
        browser.Get(httplib::append_query_params("/auth/v1/authorize", {{"provider", "azure"},
                                                                        {"redirect_to", callbackUrl},
                                                                        {"code_challenge", exampleChallenge},
                                                                        {"code_challenge_method", "s256"}}));
    ASSERT_EQ(status(reply), 302);
    const std::string page = reply->get_header_value("Location");
    // rfind with position 0 looks only at the start of the string, so this is a prefix test.
    EXPECT_EQ(page.rfind("/devidp/authorize?flow=", 0), 0u) << page;

    const auto shown = browser.Get(page);
    ASSERT_EQ(status(shown), 200);
    EXPECT_NE(shown->body.find(writer), std::string::npos);
    EXPECT_NE(shown->body.find(reader), std::string::npos);
    EXPECT_NE(shown->body.find("method=\"post\""), std::string::npos);
}

TEST_F(SignInEndpoints, PickingAUserRedirectsWithAUuidCode)
{
    const std::string code = client.pickUser(client.startFlow(), writer);
    // A UUID in text form has 32 hex digits and 4 hyphens, the first of them at index 8.
    EXPECT_EQ(code.size(), 36u);
    EXPECT_EQ(code[8], '-');
}

TEST_F(SignInEndpoints, CancelRedirectsWithAccessDenied)
{
    // Cancelling goes through the same form address as picking a user, but sends an action in
    // place of the user.
    const auto reply = client.http().Post(
        "/devidp/authorize", httplib::Params{{"flow", client.startFlow()}, {"action", "cancel"}});
    ASSERT_EQ(status(reply), 302);
    const std::string location = reply->get_header_value("Location");
    EXPECT_EQ(location.rfind(std::string(callbackUrl) + "?", 0), 0u) << location;
    EXPECT_EQ(queryValueOf(location, "error"), "access_denied");
    // The redirect must not carry a code next to the error; queryValueOf gives an empty string
    // here.
    EXPECT_EQ(queryValueOf(location, "code"), "");
}

TEST_F(SignInEndpoints, AFlowIsFinishedOnce)
{
    const std::string flow = client.startFlow();
    // This pick finishes the flow, so the same id is refused when it is posted again, even with a
    // valid user.
    client.pickUser(flow, writer);
    const auto again =
        client.http().Post("/devidp/authorize", httplib::Params{{"flow", flow}, {"user", writer}});
    EXPECT_EQ(status(again), 400);
}

TEST_F(SignInEndpoints, PickingNeedsTheFlowOfThePage)
{
    for (const char* flow : {"", "guessed-flow-id"}) {
        const auto reply =
            client.http().Post("/devidp/authorize", httplib::Params{{"flow", flow}, {"user", writer}});
        EXPECT_EQ(status(reply), 400) << flow;
    }
    // Showing the page needs a known flow just as posting the form does.
    EXPECT_EQ(status(client.http().Get("/devidp/authorize?flow=guessed")), 400);
}

TEST_F(SignInEndpoints, PickingAnUnknownUserIsRefused)
{
    // The flow is a live one, so the unknown user is what causes the 400.
    const auto reply = client.http().Post(
        "/devidp/authorize",
        httplib::Params{{"flow", client.startFlow()}, {"user", "a0000000-0000-4000-8000-00000000ffff"}});
    EXPECT_EQ(status(reply), 400);
}

TEST_F(SignInEndpoints, ExchangeGivesTheTokenReply)
{
    const auto reply = client.exchange(client.pickUser(client.startFlow(), writer));
    ASSERT_EQ(status(reply), 200);
    const auto tokens = nlohmann::json::parse(reply->body);
    EXPECT_FALSE(tokens.at("access_token").get<std::string>().empty());
    EXPECT_FALSE(tokens.at("refresh_token").get<std::string>().empty());
    EXPECT_NE(tokens["access_token"], tokens["refresh_token"]);
    EXPECT_EQ(tokens.at("token_type"), "bearer");
    // The lifetime in seconds; the expiry test below moves the clock by the same number.
    EXPECT_EQ(tokens.at("expires_in"), 3600);
    EXPECT_TRUE(tokens.at("expires_at").is_number_integer());
    EXPECT_EQ(tokens.at("user").at("id"), writer);
}

TEST_F(SignInEndpoints, ACodeIsUsedOnce)
{
    const std::string code = client.pickUser(client.startFlow(), writer);
    EXPECT_EQ(status(client.exchange(code)), 200);
    // A used code gets 404, the same answer as a code that was never issued.
    EXPECT_EQ(status(client.exchange(code)), 404);
}

TEST_F(SignInEndpoints, AWrongVerifierIsRefusedAndLeavesTheCodeUsable)
{
    const std::string code = client.pickUser(client.startFlow(), writer);
    // The first verifier has a valid length but does not belong to the challenge, the second is
    // too short. Neither attempt may consume the code, which the last exchange proves by
    // succeeding.
    EXPECT_EQ(status(client.exchange(code, std::string(43, 'x'))), 400);
    EXPECT_EQ(status(client.exchange(code, "short")), 400);
    EXPECT_EQ(status(client.exchange(code)), 200);
}

TEST_F(SignInEndpoints, AnUnknownCodeIsNotFound)
{
    EXPECT_EQ(status(client.exchange("3f1e2d4c-0000-4000-8000-000000000000")), 404);
}

TEST_F(SignInEndpoints, ACodeExpiresAfterFiveMinutes)
{
    const std::string fresh = client.pickUser(client.startFlow(), writer);
    const std::string stale = client.pickUser(client.startFlow(), writer);
    // Exchanging the first code shows that codes made this way work before the clock moves, so the
    // later refusal of the second one is due to its age.
    EXPECT_EQ(status(client.exchange(fresh)), 200);
    // 301 seconds is one more than five minutes. An expired code gets 422, unlike a used or
    // unknown one with 404.
    ASSERT_EQ(status(client.admin("POST", "/admin/v1/clock", {{"advanceSeconds", 301}})), 204);
    EXPECT_EQ(status(client.exchange(stale)), 422);
}

TEST_F(SignInEndpoints, MalformedTokenRequestsAreRefused)
{
    // In turn: a body that is not JSON, a code of the wrong type, an unsupported grant type, and
    // no grant type.
    EXPECT_EQ(status(client.post("/auth/v1/token?grant_type=pkce", "not json", "")), 400);
    EXPECT_EQ(status(client.post("/auth/v1/token?grant_type=pkce", R"({"auth_code": 5})", "")), 400);
    EXPECT_EQ(status(client.post("/auth/v1/token?grant_type=password", "{}", "")), 400);
    EXPECT_EQ(status(client.post("/auth/v1/token", "{}", "")), 400);
}

// Signs the writer in before each test. The base class with server and client is complete by then,
// and tokens has to stay first because the other two members are read from it. A missing entry
// would leave them empty.
class TokenEndpoints : public SignInEndpoints {
protected:
    nlohmann::json tokens = client.signIn(writer);
    std::string access = tokens.value("access_token", "");
    std::string refreshToken = tokens.value("refresh_token", "");
};

TEST_F(TokenEndpoints, TheAccessTokenNamesTheUser)
{
    const auto reply = client.get("/auth/v1/user", access);
    ASSERT_EQ(status(reply), 200);
    EXPECT_EQ(nlohmann::json::parse(reply->body).at("id"), writer);
}

TEST_F(TokenEndpoints, MissingOrUnknownAccessTokensAreUnauthorized)
{
    EXPECT_EQ(status(client.get("/auth/v1/user", "")), 401);
    // One added character is enough to make the token unknown.
    EXPECT_EQ(status(client.get("/auth/v1/user", access + "x")), 401);
    // A refresh token is not accepted in place of an access token; the reverse is checked in
    // UnknownRefreshTokensAreRefused.
    EXPECT_EQ(status(client.get("/auth/v1/user", refreshToken)), 401);
}

TEST_F(TokenEndpoints, AnExpiredAccessTokenIsUnauthorizedUntilRefreshed)
{
    // Moving the clock by exactly the lifetime is enough, so a token is no longer valid at the
    // moment of its expiry. The refresh token outlives it and yields a new one that works.
    ASSERT_EQ(status(client.admin("POST", "/admin/v1/clock", {{"advanceSeconds", 3600}})), 204);
    EXPECT_EQ(status(client.get("/auth/v1/user", access)), 401);
    const auto refreshed = client.refresh(refreshToken);
    ASSERT_EQ(status(refreshed), 200);
    const std::string renewed = nlohmann::json::parse(refreshed->body).at("access_token");
    EXPECT_EQ(status(client.get("/auth/v1/user", renewed)), 200);
}

TEST_F(TokenEndpoints, RefreshRotatesTheRefreshToken)
{
    const auto first = client.refresh(refreshToken);
    ASSERT_EQ(status(first), 200);
    const auto rotated = nlohmann::json::parse(first->body);
    EXPECT_NE(rotated.at("refresh_token"), refreshToken);
    EXPECT_NE(rotated.at("access_token"), access);
    EXPECT_EQ(rotated.at("user").at("id"), writer);

    // The old refresh token is spent by the first refresh. Trying it again does not end the
    // session either, since the rotated one still works on the next line.
    EXPECT_EQ(status(client.refresh(refreshToken)), 400);
    EXPECT_EQ(status(client.refresh(rotated.at("refresh_token"))), 200);
}

TEST_F(TokenEndpoints, UnknownRefreshTokensAreRefused)
{
    EXPECT_EQ(status(client.refresh("unknown")), 400);
    EXPECT_EQ(status(client.refresh(access)), 400);
}

TEST_F(TokenEndpoints, LogoutRevokesTheSessionOnly)
{
    // A second session of the same user, which has to survive a logout with local scope.
    const nlohmann::json other = client.signIn(writer);
    const auto reply = client.post("/auth/v1/logout?scope=local", "{}", access);
    ASSERT_EQ(status(reply), 204);
    EXPECT_TRUE(reply->body.empty());
    EXPECT_EQ(status(client.get("/auth/v1/user", access)), 401);
    // The refresh token ends with its session too; otherwise the client could get a new access
    // token after the logout.
    EXPECT_EQ(status(client.refresh(refreshToken)), 400);
    EXPECT_EQ(status(client.get("/auth/v1/user", other.at("access_token"))), 200);
}

TEST_F(TokenEndpoints, GlobalLogoutEndsEverySessionOfTheUser)
{
    const nlohmann::json other = client.signIn(writer);
    // A session of a different user shows that global scope means all sessions of this user and
    // not of everyone.
    const nlohmann::json readers = client.signIn(reader);
    ASSERT_EQ(status(client.post("/auth/v1/logout?scope=global", "{}", access)), 204);
    EXPECT_EQ(status(client.get("/auth/v1/user", access)), 401);
    EXPECT_EQ(status(client.get("/auth/v1/user", other.at("access_token"))), 401);
    EXPECT_EQ(status(client.get("/auth/v1/user", readers.at("access_token"))), 200);
}

TEST_F(TokenEndpoints, LogoutNeedsALiveToken)
{
    EXPECT_EQ(status(client.post("/auth/v1/logout?scope=local", "{}", "")), 401);
    EXPECT_EQ(status(client.post("/auth/v1/logout?scope=local", "{}", "unknown")), 401);
    // The token is still alive here, so the unknown scope is what is refused, with 400 and not
    // 401.
    EXPECT_EQ(status(client.post("/auth/v1/logout?scope=elsewhere", "{}", access)), 400);
}

struct ApiKeyCase {
    const char* name;
    const char* method;
    const char* path;
};

// Inherits a signed-in session so that the requests can carry a valid bearer token, while the
// parameter supplies method and path.
class ApiKeyRequirement : public TokenEndpoints, public ::testing::WithParamInterface<ApiKeyCase> {};

TEST_P(ApiKeyRequirement, IsRequiredOnEveryServiceRequest)
{
    // Tries a missing key and a wrong one.
    for (const httplib::Headers& headers : {httplib::Headers{}, httplib::Headers{{"apikey", "wrong-key"}}}) {
        httplib::Headers withBearer = headers;
        // With a valid access token in the request, the 401 has to come from the apikey and not
        // from the sign-in.
        withBearer.emplace("Authorization", "Bearer " + access);
        // The body is an empty object that the token endpoint would answer with 400 or the like,
        // so a 401 also shows that the key is checked before the content.
        const auto reply = std::string(GetParam().method) == "GET"
                               ? client.http().Get(GetParam().path, withBearer)
                               : client.http().Post(GetParam().path, withBearer, "{}", "application/json");
        EXPECT_EQ(status(reply), 401);
    }
}

// Covers sign-in, data and procedure paths. The authorize address is absent because it is opened
// by a browser and works without a key, as tested above.
INSTANTIATE_TEST_SUITE_P(Paths, ApiKeyRequirement,
                         ::testing::Values(ApiKeyCase{"Token", "POST", "/auth/v1/token?grant_type=pkce"},
                                           ApiKeyCase{"Refresh", "POST",
                                                      "/auth/v1/token?grant_type=refresh_token"},
                                           ApiKeyCase{"Logout", "POST", "/auth/v1/logout?scope=local"},
                                           ApiKeyCase{"User", "GET", "/auth/v1/user"},
                                           ApiKeyCase{"Profiles", "GET", "/rest/v1/user_profiles"},
                                           ApiKeyCase{"Procedure", "POST", "/rest/v1/rpc/vault_state"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
