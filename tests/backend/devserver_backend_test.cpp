// Whole backend operations against a norvvault-devserver of each test's own, with its demo
// organization.
#include "await_task.h"
#include "backend/backend.h"
#include "backend/backend_error.h"
#include "backend/oauth_request.h"
#include "backend/transport_error.h"
#include "dev_server.h"
#include "failure_of.h"
#include "records/json_fields.h"
#include "records/vault_state.h"
#include "test_clock.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// Gives each test its own server, a clock that the test moves by hand, and one backend. Further
// backends made with newBackend() share the server, the clock and the stored session record with
// the first, which is how the tests imitate a restart or a second client.
class DevServerBackend : public testing::Test, private WithApplication {
protected:
    // The keychain outlives a single test, so a record left by an earlier one is removed before
    // the test body runs. The members, backend included, are already built at this point.
    DevServerBackend() { await(keychain.remove()); }

    // The short limits let the stall tests end within seconds. Token expiry is judged by the test
    // clock, so a test reaches it by adding to clock.now, without waiting.
    std::unique_ptr<Backend> newBackend()
    {
        return std::make_unique<Backend>(server.configuration(),
                                         BackendOptions{.limits = {.idle = 1s, .transfer = 2s},
                                                        .keychainLimit = 10s,
                                                        .clock = clock.clock()});
    }

    // The address and the verifier must come from the same OAuthRequest: the code obtained through
    // its URL can be exchanged with its own verifier and is refused with another's.
    void signIn(const QString& userId)
    {
        const OAuthRequest request(server.configuration().url);
        const QString code = OAuthRequest::code(server.signIn(request.url, userId));
        await(backend->exchange(code, request.verifier));
    }

    // A missing record reads as an empty array here; tests that need to prove its absence read the
    // keychain directly and compare with nullopt.
    QByteArray storedRecord() { return await(keychain.read()).value_or(QByteArray()); }

    DevServer server;
    TestClock clock;
    SessionKeychain keychain;
    // Declared last because newBackend() uses server and clock, which must be constructed by then.
    std::unique_ptr<Backend> backend = newBackend();
};

TEST_F(DevServerBackend, SignedInSessionSurvivesANewBackend)
{
    signIn(DevServer::alice);
    EXPECT_EQ(backend->session()->expires, clock.now + 3600s);

    // The new backend has had no sign-in of its own, so whatever session it ends up with comes
    // from the stored record.
    auto restarted = newBackend();
    ASSERT_TRUE(await(restarted->restore()));
    EXPECT_EQ(restarted->session(), backend->session());
    const VaultState state = await(restarted->loadVault());
    // Compared as UUIDs, so a difference in letter case or braces between the two texts does not
    // matter.
    EXPECT_EQ(QUuid::fromString(QString::fromStdString(state.userId)), QUuid::fromString(DevServer::alice));
    EXPECT_TRUE(state.canCreate);
    EXPECT_TRUE(state.me.has_value());
}

TEST_F(DevServerBackend, LoadAnnouncesTheKeyRecordItDecodes)
{
    signIn(DevServer::alice);
    std::vector<VaultKeyRecord> announced;
    const VaultState state =
        await(backend->loadVault([&](const VaultKeyRecord& keyRecord) { announced.push_back(keyRecord); }));
    ASSERT_TRUE(state.me.has_value());
    // Comparing whole vectors also checks the count: a record announced twice, or not at all,
    // fails as a wrong one would.
    EXPECT_EQ(announced, (std::vector<VaultKeyRecord>{{state.userId, *state.me}}));
}

TEST_F(DevServerBackend, CodeIsGoodForOneExchangeOnly)
{
    const OAuthRequest request(server.configuration().url);
    const QString code = OAuthRequest::code(server.signIn(request.url, DevServer::bob));
    await(backend->exchange(code, request.verifier));
    // The verifier is still the right one, so the refusal is due to the code having been used.
    EXPECT_EQ(failureOf<BackendError>(backend->exchange(code, request.verifier)), BackendError::http(404));
}

TEST_F(DevServerBackend, ExchangeWithAnotherVerifierIsRefused)
{
    const OAuthRequest request(server.configuration().url);
    const QString code = OAuthRequest::code(server.signIn(request.url, DevServer::bob));
    // The second OAuthRequest brings a verifier of its own, which does not belong to the code. The
    // refused exchange must leave the backend without a session.
    EXPECT_EQ(
        failureOf<BackendError>(backend->exchange(code, OAuthRequest(server.configuration().url).verifier)),
        BackendError::http(400));
    EXPECT_EQ(backend->session(), std::nullopt);
}

// One demo user and whether loadVault() should succeed for them. The name becomes the suffix of
// the test's name, so it may hold only characters that GoogleTest accepts there.
struct Member {
    const char* name;
    QString id;
    bool admitted;
};

class DemoMember : public DevServerBackend, public testing::WithParamInterface<Member> {};

// Signing in succeeds for every member listed below; the difference shows at loadVault(), which
// either returns that user's state or ends with denied(). Being denied is not being signed out, so
// the session has to remain.
TEST_P(DemoMember, IsAdmittedOnlyWithAnEnabledEntraProfileInTheTenantAndTheReadPermission)
{
    signIn(GetParam().id);
    if (GetParam().admitted) {
        EXPECT_EQ(QUuid::fromString(QString::fromStdString(await(backend->loadVault()).userId)),
                  QUuid::fromString(GetParam().id));
    } else {
        EXPECT_EQ(failureOf<BackendError>(backend->loadVault()), BackendError::denied());
        EXPECT_TRUE(backend->session().has_value()) << "a refused user stays signed in";
    }
}

// Each refused member stands for one missing condition from the test's name. WithoutKeyRecord is
// admitted, so a user without a key record can still load the vault.
INSTANTIATE_TEST_SUITE_P(DevServerBackend, DemoMember,
                         testing::Values(Member{"Reader", DevServer::bob, true},
                                         Member{"WithoutKeyRecord", DevServer::erin, true},
                                         Member{"Disabled", DevServer::carol, false},
                                         Member{"OtherTenant", DevServer::dave, false},
                                         Member{"PasswordSignIn", DevServer::frank, false},
                                         Member{"WithoutReadPermission", DevServer::grace, false}),
                         [](const testing::TestParamInfo<Member>& info) { return info.param.name; });

TEST_F(DevServerBackend, DueRefreshRotatesTheTokensAndTheOldRefreshTokenIsThenRejected)
{
    signIn(DevServer::alice);
    const QByteArray firstRecord = storedRecord();
    const BackendSession first = *backend->session();

    // The token lasts 3600 s, so at 3540 s it has 60 s left. The load must refresh it this early,
    // before it has actually expired.
    clock.now += 3540s;
    await(backend->loadVault());
    const BackendSession second = *backend->session();
    EXPECT_NE(second.access, first.access);
    EXPECT_NE(second.refresh, first.refresh);
    // Counted from the moved clock: 3540 + 3600 puts the new expiry 7140 s after the sign-in.
    EXPECT_EQ(second.expires, clock.now + 3600s);
    // The rotated tokens must reach the keychain as well; otherwise a restart would restore the
    // used refresh token.
    EXPECT_EQ(BackendSession::fromRecord(storedRecord()), second);

    // Another client still holding the used refresh token is signed out by its next refresh.
    await(keychain.save(firstRecord));
    // The restored first session has the same 60 s left on the clock, so its load also starts with
    // a refresh, this time with the token already used. The rejection must clear both the session
    // in memory and the stored record.
    auto stale = newBackend();
    ASSERT_TRUE(await(stale->restore()));
    EXPECT_EQ(failureOf<BackendError>(stale->loadVault()), BackendError::signedOut());
    EXPECT_EQ(stale->session(), std::nullopt);
    EXPECT_EQ(await(keychain.read()), std::nullopt);
}

TEST_F(DevServerBackend, RevokedSessionIsClearedAtTheNextRead)
{
    signIn(DevServer::alice);
    server.admin("/admin/v1/users/" + DevServer::alice + "/revoke-tokens");
    // The clock has not moved, so the token is unexpired as far as the client can tell; the
    // session ends because of the server's answer.
    EXPECT_EQ(failureOf<BackendError>(backend->loadVault()), BackendError::signedOut());
    EXPECT_EQ(backend->session(), std::nullopt);
    EXPECT_EQ(await(keychain.read()), std::nullopt);
}

TEST_F(DevServerBackend, SignOutEndsTheSessionOnTheBackendToo)
{
    signIn(DevServer::alice);
    // Copied before signing out, since that removes the record. Saving it again below imitates a
    // client that kept the old tokens: they still restore locally, so the refusal has to come from
    // the server.
    const QByteArray record = storedRecord();
    await(backend->signOut());
    EXPECT_EQ(backend->session(), std::nullopt);
    EXPECT_EQ(await(keychain.read()), std::nullopt);

    await(keychain.save(record));
    auto stale = newBackend();
    ASSERT_TRUE(await(stale->restore()));
    EXPECT_EQ(failureOf<BackendError>(stale->loadVault()), BackendError::signedOut());
}

TEST_F(DevServerBackend, SignOutDuringARefreshIsNotUndoneByItsTokens)
{
    signIn(DevServer::alice);
    // One hour is the token's full 3600 s, which makes a refresh due at the next load.
    clock.now += 1h;
    // The 500 ms stall is below the 1 s idle limit, so the refresh is held up long enough for the
    // sign-out to overtake it but does not time out.
    server.fault("/auth/v1/token", R"({"action":"stall","milliseconds":500})");
    // A QCoro task starts running when it is called, so the load goes as far as the stalled token
    // request before anything awaits it.
    QCoro::Task<VaultState> read = backend->loadVault(); // its refresh is now waiting for the server

    await(backend->signOut());
    // Awaiting the read now lets the late refresh finish. Its tokens must be dropped: writing them
    // to the session or the keychain would sign the user in again.
    EXPECT_EQ(failureOf<BackendError>(std::move(read)), BackendError::signedOut());
    EXPECT_EQ(backend->session(), std::nullopt);
    EXPECT_EQ(await(keychain.read()), std::nullopt);
}

TEST_F(DevServerBackend, NewCategoryAndItemAreStoredForTheirRecipients)
{
    signIn(DevServer::alice);
    const std::string alice = DevServer::alice.toStdString();
    // A wrap names the key version it was made for, so the current version is read from the user's
    // own record first.
    const std::int64_t keyVersion = await(backend->loadVault()).me->keyVersion;
    const std::string categoryId = "7e0a1b2c-3d4e-4f50-8a6b-7c8d9e0f1a2b";
    await(backend->createCategory({categoryId, "sealed-name", {alice, keyVersion, "v1.category-wrap"}}));

    const std::vector<VaultRecipient> recipients = await(backend->categoryRecipients(categoryId));
    ASSERT_EQ(recipients.size(), 1u);
    EXPECT_EQ(recipients.front().userId, alice);
    EXPECT_EQ(recipients.front().keyVersion, keyVersion);

    const std::string itemId = "8f1b2c3d-4e5f-4a61-9b7c-8d9e0f1a2b3c";
    await(backend->createItem(
        {itemId, "sealed-content", {{alice, keyVersion, "v1.item-wrap"}}, "sealed-pins"}, categoryId));

    const VaultState state = await(backend->loadVault());
    // Searched by id, which works whatever other items the demo data holds and in whatever order
    // they come.
    const auto item = std::find_if(state.items.begin(), state.items.end(),
                                   [&](const VaultState::Item& i) { return i.id == itemId; });
    ASSERT_NE(item, state.items.end());
    EXPECT_EQ(item->categoryId, categoryId);
    EXPECT_EQ(item->wrap, "v1.item-wrap");
    // The pins were passed along with the new item, so finding them here shows that the one call
    // stored both.
    EXPECT_EQ(state.encryptedPins, "sealed-pins");
}

TEST_F(DevServerBackend, WriteTheUserMayNotMakeIsRefusedAndKeepsTheSession)
{
    signIn(DevServer::bob);
    const std::string bob = DevServer::bob.toStdString();
    // Bob can read the vault, as the DemoMember tests show, yet may not create an item. A 403 on a
    // write concerns that operation alone and must not end the session.
    EXPECT_EQ(failureOf<BackendError>(backend->createItem(
                  {"9a2c3d4e-5f60-4b72-8c8d-9e0f1a2b3c4d", "sealed", {{bob, 1, "v1.wrap"}}, std::nullopt},
                  std::nullopt)),
              BackendError::http(403));
    EXPECT_TRUE(backend->session().has_value());
}

TEST_F(DevServerBackend, PreviewOfACategoryTheUserIsNotInIsRefused)
{
    signIn(DevServer::bob);
    // The caller gets the plain 403 here, not the denied() with which loadVault() turns away a
    // user who is not admitted.
    EXPECT_EQ(failureOf<BackendError>(backend->categoryRecipients("7e0a1b2c-3d4e-4f50-8a6b-7c8d9e0f1a2b")),
              BackendError::http(403));
}

TEST_F(DevServerBackend, InjectedStatusReachesTheCaller)
{
    signIn(DevServer::alice);
    // A fault applies to one request unless a count is given, so this one is used up by the first
    // load and the next load meets the 401.
    server.fault("/rest/v1/rpc/vault_state", R"({"action":"status","status":503})");
    EXPECT_EQ(failureOf<BackendError>(backend->loadVault()), BackendError::http(503));
    server.fault("/rest/v1/rpc/vault_state", R"({"action":"status","status":401})");
    EXPECT_EQ(failureOf<BackendError>(backend->loadVault()), BackendError::http(401));
    EXPECT_TRUE(backend->session().has_value()) << "a 401 from the vault state keeps the session";
}

TEST_F(DevServerBackend, StallPastTheTimeLimitIsATransportError)
{
    signIn(DevServer::alice);
    // The 5 s stall exceeds both the 1 s idle and the 2 s transfer limit, so the client cancels
    // the request itself, which Qt reports as OperationCanceledError. An unanswered request says
    // nothing about the tokens, so the session stays.
    server.fault("/auth/v1/user", R"({"action":"stall","milliseconds":5000})");
    EXPECT_EQ(failureOf<TransportError>(backend->loadVault()).error(), QNetworkReply::OperationCanceledError);
    EXPECT_TRUE(backend->session().has_value());
}

TEST_F(DevServerBackend, DroppedConnectionIsATransportError)
{
    signIn(DevServer::alice);
    // Qt sends a request again when a reused connection closes before any reply; every attempt is dropped.
    server.fault("/rest/v1/rpc/current_permissions", R"({"action":"drop"})", 5);
    EXPECT_EQ(failureOf<TransportError>(backend->loadVault()).error(), QNetworkReply::RemoteHostClosedError);
}

TEST_F(DevServerBackend, ProfileFailureWinsOverAStalledPermissionsFetch)
{
    signIn(DevServer::alice);
    // Ten minutes is far beyond the client's limits, so left alone this fetch would end as a
    // TransportError. Expecting the BackendError with 500 shows that the profile's failure is
    // reported in its place.
    server.fault("/rest/v1/rpc/current_permissions", R"({"action":"stall","milliseconds":600000})");
    server.fault("/rest/v1/user_profiles", R"({"action":"status","status":500})");
    EXPECT_EQ(failureOf<BackendError>(backend->loadVault()), BackendError::http(500));
}

TEST_F(DevServerBackend, ReplyThatIsNotJsonIsADecodingError)
{
    signIn(DevServer::alice);
    server.fault("/rest/v1/rpc/vault_state", R"({"action":"notJson"})");
    // The returned error needs no check: failureOf() throws when the load succeeds, and lets an
    // error of another type through, so either fails the test.
    failureOf<Json::DecodingError>(backend->loadVault());
}

TEST_F(DevServerBackend, RedirectIsRefusedAsItsStatus)
{
    signIn(DevServer::alice);
    server.fault("/auth/v1/user", R"({"action":"redirect","status":307})");
    // A followed redirect would hide the 307; here it must come back as the failure's status, with
    // the session untouched.
    EXPECT_EQ(failureOf<BackendError>(backend->loadVault()), BackendError::http(307));
    EXPECT_TRUE(backend->session().has_value());
}

TEST_F(DevServerBackend, RefreshThatFailsOnTheServerKeepsTheSession)
{
    signIn(DevServer::alice);
    const BackendSession before = *backend->session();
    // Makes a refresh due, so that the load has to ask the token endpoint for new tokens first.
    clock.now += 1h;
    server.fault("/auth/v1/token", R"({"action":"status","status":502})");
    EXPECT_EQ(failureOf<BackendError>(backend->loadVault()), BackendError::http(502));
    // A 502 does not mean that the refresh token was rejected, unlike the signedOut() cases above.
    // Memory and keychain must both keep the old session so that a later load can try again.
    EXPECT_EQ(backend->session(), before);
    EXPECT_EQ(BackendSession::fromRecord(storedRecord()), before);
}

// --- reads that ask whether the state changed ---

TEST_F(DevServerBackend, ReadWithTheCurrentTagBringsNoStateUntilAWriteChangesIt)
{
    signIn(DevServer::alice);
    // Without a tag the read brings the full state, plus the tag that later reads can present.
    const VaultRead first = await(backend->readVault(std::nullopt));
    ASSERT_TRUE(first.state.has_value());
    ASSERT_TRUE(first.tag.has_value());
    EXPECT_EQ(first.tag->userId, QUuid::fromString(DevServer::alice));

    // Nothing was written in between, so the tag still matches: the answer carries no state and
    // repeats the tag.
    const VaultRead unchanged = await(backend->readVault(first.tag));
    EXPECT_FALSE(unchanged.state.has_value());
    EXPECT_EQ(unchanged.tag, first.tag);

    const std::string categoryId = "7e0a1b2c-3d4e-4f50-8a6b-7c8d9e0f1a2b";
    await(
        backend->createCategory({categoryId,
                                 "sealed-name",
                                 {DevServer::alice.toStdString(), first.state->me->keyVersion, "v1.wrap"}}));
    // The old tag is presented again after the write. It no longer matches, so the full state
    // comes back with a new tag, which the last read then finds current.
    const VaultRead changed = await(backend->readVault(first.tag));
    ASSERT_TRUE(changed.state.has_value());
    ASSERT_TRUE(changed.tag.has_value());
    EXPECT_NE(changed.tag, first.tag);
    const auto& categories = changed.state->categories;
    EXPECT_TRUE(std::any_of(categories.begin(), categories.end(),
                            [&](const VaultState::Category& c) { return c.id == categoryId; }));
    EXPECT_FALSE(await(backend->readVault(changed.tag)).state.has_value());
}

TEST_F(DevServerBackend, TagReadForAnotherUserIsNotAskedAbout)
{
    signIn(DevServer::bob);
    const VaultRead bobs = await(backend->readVault(std::nullopt));
    ASSERT_TRUE(bobs.tag.has_value());
    // Bob's current tag filed as Alice's: a backend whose tags were the same for every user would call it
    // current, so it must not be sent for Bob's read.
    const VaultRead read =
        await(backend->readVault(VaultStateTag{QUuid::fromString(DevServer::alice), bobs.tag->etag}));
    EXPECT_TRUE(read.state.has_value());
    // Bob's state has not changed, so the full read returns the tag he already had.
    EXPECT_EQ(read.tag, bobs.tag);
}

TEST_F(DevServerBackend, BackendWithoutTagsIsReadInFull)
{
    signIn(DevServer::alice);
    const VaultRead first = await(backend->readVault(std::nullopt));
    // Fetches the real state as raw text, so that the injected reply below has a body the client
    // can decode. This must come before the fault is set, since the call uses the same path and
    // would consume it.
    const std::string stateJson =
        server.rpc("vault_state", "{}", QString::fromStdString(backend->session()->access)).toStdString();
    // The state goes in as a JSON string, so its quotes need escaping; dump() takes care of that.
    server.fault("/rest/v1/rpc/vault_state",
                 QByteArray::fromStdString(
                     nlohmann::json{{"action", "status"}, {"status", 200}, {"body", stateJson}}.dump()));
    // The first tag is still current and would normally bring no state. The injected 200 carries a
    // body but no tag, so the state must be taken in full and the result left untagged.
    const VaultRead untagged = await(backend->readVault(first.tag));
    EXPECT_TRUE(untagged.state.has_value());
    EXPECT_FALSE(untagged.tag.has_value());

    // Not modified is an answer only to a read that named a tag.
    server.fault("/rest/v1/rpc/vault_state", R"({"action":"status","status":304})");
    EXPECT_EQ(failureOf<BackendError>(backend->loadVault()), BackendError::http(304));
    server.fault("/rest/v1/rpc/vault_state", R"({"action":"status","status":304})");
    EXPECT_EQ(failureOf<BackendError>(backend->readVault(std::nullopt)), BackendError::http(304));
    EXPECT_TRUE(backend->session().has_value());
}

} // namespace
