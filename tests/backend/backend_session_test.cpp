/*
 * Follows a session through the backend: exchange of a code, restore from the keychain, refresh
 * before use, and sign-out. The session lives in two places, in the backend's memory and as a
 * record in the keychain, and most tests check that both changed or that both stayed. Tests script
 * the server's replies first, then run the operation to its end with await, then look at the
 * requests that arrived. Expiries are computed from the test clock, so they can be compared
 * exactly.
 */
#include "await_task.h"
#include "backend/backend.h"
#include "backend/backend_error.h"
#include "backend/transport_error.h"
#include "failure_of.h"
#include "records/json_fields.h"
#include "records/vault_state.h"
#include "scripted_backend.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// Its lifetime of 3600 seconds is where the clock.now + 3600s in the expected sessions comes from.
const QByteArray tokenReply =
    R"({"access_token":"new-access","refresh_token":"new-refresh","expires_in":3600,"token_type":"bearer"})";

// Bases are built in the order written, so WithApplication has to stay before ScriptedBackend: the
// application object must exist before the backend's parts do.
class BackendSessionTest : public testing::Test, private WithApplication, protected ScriptedBackend {
protected:
    // Starts without a stored record. The reply for vault_save_category is the one authorizedCall
    // needs, so a test that uses it only has to script the token endpoint.
    BackendSessionTest()
    {
        await(keychain.remove());
        server.on("/rest/v1/rpc/vault_save_category", ScriptedServer::status(204));
    }

    // A stored session whose access token expires `remaining` from now, restored into the backend.
    void signedIn(std::chrono::seconds remaining)
    {
        // Goes through the keychain and restore, which leaves memory and keychain with the same
        // session. A negative time gives a session that has already expired.
        await(keychain.save(BackendSession{"old-access", "old-refresh", clock.now + remaining}.record()));
        ASSERT_TRUE(await(backend.restore()));
    }

    // Reads the keychain itself and not the backend, so it shows what a later start would find. A
    // record that doesn't decode throws here.
    std::optional<BackendSession> stored()
    {
        const auto record = await(keychain.read());
        return record ? std::optional(BackendSession::fromRecord(*record)) : std::nullopt;
    }

    // Any authorized operation; this one is the smallest.
    QCoro::Task<> authorizedCall() { return backend.createCategory({"c", "name", {"u", 1, "v1.w"}}); }

    std::vector<ScriptedServer::Request> tokenRequests() const
    {
        return server.requestsFor("/auth/v1/token");
    }
};

// The expiry is the moment of the exchange plus expires_in. The request carries the project key
// but no bearer, as there is no session yet to take one from.
TEST_F(BackendSessionTest, ExchangeSendsCodeAndVerifierAndStoresTheSession)
{
    server.on("/auth/v1/token", ScriptedServer::json(tokenReply));
    await(backend.exchange("the-code", "the-verifier"));

    const BackendSession expected{"new-access", "new-refresh", clock.now + 3600s};
    EXPECT_EQ(backend.session(), expected);
    EXPECT_EQ(stored(), expected);

    const auto requests = tokenRequests();
    ASSERT_EQ(requests.size(), 1u);
    const auto& request = requests.front();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.query.toString(), "grant_type=pkce");
    EXPECT_FALSE(request.headers.contains("authorization"));
    EXPECT_EQ(request.headers.value("apikey"), "project-key");
    EXPECT_EQ(nlohmann::json::parse(request.body.toStdString()),
              (nlohmann::json{{"auth_code", "the-code"}, {"code_verifier", "the-verifier"}}));
}

// These replies decode without error but hold values no session can be built from: a lifetime that
// is zero, negative or too large for the clock, or an empty token.
class UnusableTokens : public BackendSessionTest, public testing::WithParamInterface<const char*> {};

TEST_P(UnusableTokens, AreAnInvalidResponseAndChangeNothing)
{
    // Signed in first, so that a session overwritten or cleared by the failed exchange would show
    // in memory or in the keychain.
    signedIn(1h);
    server.on("/auth/v1/token", ScriptedServer::json(GetParam()));
    EXPECT_EQ(failureOf<BackendError>(backend.exchange("code", "verifier")), BackendError::invalidResponse());

    const BackendSession before{"old-access", "old-refresh", clock.now + 1h};
    EXPECT_EQ(backend.session(), before);
    EXPECT_EQ(stored(), before);
}

INSTANTIATE_TEST_SUITE_P(BackendSessionTest, UnusableTokens,
                         testing::Values(R"({"access_token":"a","refresh_token":"r","expires_in":0})",
                                         R"({"access_token":"a","refresh_token":"r","expires_in":-5})",
                                         R"({"access_token":"a","refresh_token":"r","expires_in":1e30})",
                                         R"({"access_token":"","refresh_token":"r","expires_in":60})",
                                         R"({"access_token":"a","refresh_token":"","expires_in":60})"));

// A missing member fails in decoding, before the values are judged, and so gives another error
// than the replies above.
TEST_F(BackendSessionTest, TokenReplyWithoutRefreshTokenIsADecodingError)
{
    server.on("/auth/v1/token", ScriptedServer::json(R"({"access_token":"a","expires_in":60})"));
    failureOf<Json::DecodingError>(backend.exchange("code", "verifier"));
    EXPECT_EQ(backend.session(), std::nullopt);
}

TEST_F(BackendSessionTest, RestoreWithoutStoredSessionIsSignedOut)
{
    EXPECT_FALSE(await(backend.restore()));
    EXPECT_EQ(backend.session(), std::nullopt);
}

// An expiry of zero is 1 January 2001, not "unknown". restore accepts the expired session without
// asking the server; the refresh comes with the first call, which then has to go out with the new
// token.
TEST_F(BackendSessionTest, RestoredSessionOfExpiryZeroIsRefreshedBeforeUse)
{
    await(keychain.save(R"({"access":"a","refresh":"r","expires":0})"));
    ASSERT_TRUE(await(backend.restore()));
    EXPECT_EQ(backend.session()->expires, std::chrono::sys_days{std::chrono::January / 1 / 2001});

    server.on("/auth/v1/token", ScriptedServer::json(tokenReply));
    await(authorizedCall());
    ASSERT_EQ(tokenRequests().size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(tokenRequests().front().body.toStdString()),
              (nlohmann::json{{"refresh_token", "r"}}));
    EXPECT_EQ(server.requestsFor("/rest/v1/rpc/vault_save_category").front().headers.value("authorization"),
              "Bearer new-access");
}

// The broken record must be found before the session in memory is touched.
TEST_F(BackendSessionTest, RestoreOfABrokenRecordIsADecodingErrorAndKeepsTheSession)
{
    signedIn(1h);
    await(keychain.save("not a session"));
    failureOf<Json::DecodingError>(backend.restore());
    EXPECT_EQ(backend.session()->access, "old-access");
}

// Together with SessionWithAMinuteLeftIsRefreshedAndStored this fixes the limit: 61 seconds left
// is used as it is, 60 seconds is refreshed.
TEST_F(BackendSessionTest, SessionWithMoreThanAMinuteLeftIsUsedAsItIs)
{
    signedIn(61s);
    await(authorizedCall());
    EXPECT_TRUE(tokenRequests().empty());
    EXPECT_EQ(server.requestsFor("/rest/v1/rpc/vault_save_category").front().headers.value("authorization"),
              "Bearer old-access");
}

// Guards against a call that takes the session out of the backend and doesn't put it back.
TEST_F(BackendSessionTest, SessionServesOneCallAfterAnother)
{
    signedIn(1h);
    await(authorizedCall());
    await(authorizedCall());
    for (const auto& request : server.requestsFor("/rest/v1/rpc/vault_save_category")) {
        EXPECT_EQ(request.headers.value("authorization"), "Bearer old-access");
    }
    EXPECT_EQ(backend.session()->access, "old-access");
}

// The refresh token is replaced together with the access token, so the new pair has to reach the
// keychain too; otherwise the next start would restore the old one.
TEST_F(BackendSessionTest, SessionWithAMinuteLeftIsRefreshedAndStored)
{
    signedIn(60s);
    server.on("/auth/v1/token", ScriptedServer::json(tokenReply));
    await(authorizedCall());

    ASSERT_EQ(tokenRequests().size(), 1u);
    EXPECT_EQ(tokenRequests().front().query.toString(), "grant_type=refresh_token");
    EXPECT_FALSE(tokenRequests().front().headers.contains("authorization"));
    const BackendSession refreshed{"new-access", "new-refresh", clock.now + 3600s};
    EXPECT_EQ(backend.session(), refreshed);
    EXPECT_EQ(stored(), refreshed);
}

class RefreshRejected : public BackendSessionTest, public testing::WithParamInterface<int> {};

// These statuses mean that the refresh token is no longer accepted, so keeping the session would
// only repeat the failure. The call that needed the token must not be sent at all.
TEST_P(RefreshRejected, ClearsTheSessionAndSignsOut)
{
    // Ten seconds is below the one-minute limit, so the call must refresh first.
    signedIn(10s);
    server.on("/auth/v1/token", ScriptedServer::json(R"({"error":"invalid_grant"})", GetParam()));
    EXPECT_EQ(failureOf<BackendError>(authorizedCall()), BackendError::signedOut());
    EXPECT_EQ(backend.session(), std::nullopt);
    EXPECT_EQ(stored(), std::nullopt);
    EXPECT_TRUE(server.requestsFor("/rest/v1/rpc/vault_save_category").empty());
}

INSTANTIATE_TEST_SUITE_P(BackendSessionTest, RefreshRejected, testing::Values(400, 401, 403));

// A server error or a lost connection says nothing about the refresh token. The session stays in
// both places, so a later call can try again.
TEST_F(BackendSessionTest, RefreshFailingOtherwiseKeepsTheSession)
{
    signedIn(10s);
    const BackendSession before = *backend.session();
    server.on("/auth/v1/token", ScriptedServer::status(500));
    EXPECT_EQ(failureOf<BackendError>(authorizedCall()), BackendError::http(500));
    server.on("/auth/v1/token", ScriptedServer::of(ScriptedServer::Reply::Kind::dropConnection));
    EXPECT_EQ(failureOf<TransportError>(authorizedCall()).error(), QNetworkReply::RemoteHostClosedError);
    EXPECT_EQ(backend.session(), before);
    EXPECT_EQ(stored(), before);
}

// The missing session is noticed before anything is sent, for a read as well as for a write.
TEST_F(BackendSessionTest, SignedOutWithoutSession)
{
    EXPECT_EQ(failureOf<BackendError>(authorizedCall()), BackendError::signedOut());
    EXPECT_EQ(failureOf<BackendError>(backend.loadVault()), BackendError::signedOut());
    EXPECT_TRUE(server.requests().empty());
}

// The record is no valid session and was never restored, so sign-out must delete it without
// decoding it. If it were still there, stored would throw.
TEST_F(BackendSessionTest, SignOutWithoutSessionDeletesTheItemAndSendsNothing)
{
    await(keychain.save("left behind"));
    await(backend.signOut());
    EXPECT_EQ(stored(), std::nullopt);
    EXPECT_TRUE(server.requests().empty());
}

// The token expired an hour ago, but sign-out doesn't refresh it first: the logout request is the
// only one to arrive, and it carries the old token.
TEST_F(BackendSessionTest, SignOutTellsTheBackendWithTheUnrefreshedToken)
{
    signedIn(-1h);
    server.on("/auth/v1/logout", ScriptedServer::status(204));
    await(backend.signOut());
    EXPECT_EQ(backend.session(), std::nullopt);
    EXPECT_EQ(stored(), std::nullopt);

    ASSERT_EQ(server.requests().size(), 1u);
    const auto& request = server.requests().front();
    EXPECT_EQ(request.path, "/auth/v1/logout");
    EXPECT_EQ(request.query.toString(), "scope=local");
    EXPECT_EQ(request.headers.value("authorization"), "Bearer old-access");
    EXPECT_EQ(request.body, "{}");
}

// The session must be gone on this side even if the server answers with an error or not at all.
// Each half signs in anew because the sign-out before it cleared the session.
TEST_F(BackendSessionTest, SignOutSucceedsWhateverTheLogoutRequestMeets)
{
    signedIn(1h);
    server.on("/auth/v1/logout", ScriptedServer::status(500));
    await(backend.signOut());
    EXPECT_EQ(backend.session(), std::nullopt);

    signedIn(1h);
    server.on("/auth/v1/logout", ScriptedServer::of(ScriptedServer::Reply::Kind::dropConnection));
    await(backend.signOut());
    EXPECT_EQ(stored(), std::nullopt);
}

} // namespace
