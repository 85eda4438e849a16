/*
 * Runs Backend::loadVault() against a scripted server and checks what it requests, whom it admits
 * and how it fails. The fixture stores and restores a session, then sets four replies that
 * together admit the user; a test replaces those it is about and looks at the result, the session
 * or the recorded requests. The user's id, profile and permissions have to pass before the vault's
 * state is requested, and the state's owner is checked after that.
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

const QString tenant = QStringLiteral("6f1f5a8e-3c2b-4d7a-9e0f-2a4b6c8d0e1f");
const QString userId = QStringLiteral("0d5f3b0e-1c2a-4e6b-9a7d-3f1e2d4c5b6a");

// A row that passes every check, so a test that changes one field knows what caused the refusal.
nlohmann::json profile()
{
    return {{"id", userId.toStdString()},
            {"tenant_id", tenant.toStdString()},
            {"object_id", "9f8e7d6c-5b4a-4392-8170-6f5e4d3c2b1a"},
            {"auth_method", "entra"},
            {"enabled", true}};
}

QByteArray json(const nlohmann::json& value)
{
    return QByteArray::fromStdString(value.dump());
}

// WithApplication comes before ScriptedBackend because bases are constructed in order: the
// application object must exist before the server and backend, and outlive them.
class VaultReadTest : public testing::Test, private WithApplication, protected ScriptedBackend {
protected:
    // With limits of an hour no timeout can end a call by chance; it returns through a reply, an
    // error or a cancellation.
    explicit VaultReadTest(TransportLimits limits = {.idle = 1h, .transfer = 1h})
        : ScriptedBackend(QUuid::fromString(tenant), limits)
    {
        // Must be stored before restore(), which takes the session from the keychain. It expires
        // an hour after the standing clock, so the access token is used as it is, without a
        // refresh.
        await(keychain.save(BackendSession{"access", "refresh", clock.now + 1h}.record()));
        await(backend.restore());
        // In upper case on purpose: the tests expect the backend to bring the id to lower case
        // before it filters and compares.
        server.on("/auth/v1/user", ScriptedServer::json(json({{"id", userId.toUpper().toStdString()}})));
        profiles(nlohmann::json::array({profile()}));
        server.on("/rest/v1/rpc/current_permissions",
                  ScriptedServer::json(R"(["items.write","credentials.read"])"));
        state(userId);
    }

    void profiles(const nlohmann::json& rows)
    {
        server.on("/rest/v1/user_profiles", ScriptedServer::json(json(rows)));
    }
    // An empty vault of `owner`, made about `bytes` long by a member that is not read.
    void state(const QString& owner, std::size_t bytes = 0)
    {
        server.on("/rest/v1/rpc/vault_state",
                  ScriptedServer::json(json({{"userId", owner.toStdString()},
                                             {"items", nlohmann::json::array()},
                                             {"categories", nlohmann::json::array()},
                                             {"padding", std::string(bytes, 'x')}})));
    }
};

TEST_F(VaultReadTest, AdmittedUserGetsTheStateThroughFourAuthorizedRequests)
{
    EXPECT_EQ(await(backend.loadVault()).userId, userId.toStdString());

    // One request each for user, profile, permissions and state; a token refresh or a repeated
    // request would raise the count.
    ASSERT_EQ(server.requests().size(), 4u);
    for (const auto& request : server.requests()) {
        EXPECT_EQ(request.headers.value("authorization"), "Bearer access") << request.path.toStdString();
    }
    const auto profileRequests = server.requestsFor("/rest/v1/user_profiles");
    const QUrlQuery& query = profileRequests.front().query;
    EXPECT_EQ(profileRequests.front().method, "GET");
    EXPECT_EQ(query.queryItemValue("select", QUrl::FullyDecoded),
              "id,tenant_id,object_id,auth_method,enabled");
    // The user reply gave this id in upper case, so the filter shows that it was converted.
    EXPECT_EQ(query.queryItemValue("id", QUrl::FullyDecoded), "eq." + userId) << "lower case";
    EXPECT_EQ(server.requestsFor("/rest/v1/rpc/current_permissions").front().body, "{}");
    EXPECT_EQ(server.requestsFor("/rest/v1/rpc/vault_state").front().body, "{}");
}

TEST_F(VaultReadTest, StateOwnerInUpperCaseIsTheUser)
{
    state(userId.toUpper());
    EXPECT_NO_THROW(await(backend.loadVault()));
}

// The default permissions are sufficient, so in the profile cases only the profile can cause the
// refusal. The permission cases pair the good profile with a list of their own.
struct Refusal {
    const char* name;
    nlohmann::json profiles;
    const char* permissions = R"(["credentials.read"])";
};

// Sets one field of the good row, adding it if it is new, and wraps the row in an array as the
// profile endpoint does.
nlohmann::json profileWith(const char* key, nlohmann::json value)
{
    nlohmann::json row = profile();
    row[key] = std::move(value);
    return nlohmann::json::array({row});
}

class VaultReadRefusal : public VaultReadTest, public testing::WithParamInterface<Refusal> {};

TEST_P(VaultReadRefusal, IsDeniedAndKeepsTheSession)
{
    profiles(GetParam().profiles);
    server.on("/rest/v1/rpc/current_permissions", ScriptedServer::json(GetParam().permissions));
    EXPECT_EQ(failureOf<BackendError>(backend.loadVault()), BackendError::denied());
    EXPECT_TRUE(backend.session().has_value());
    // The refusal has to come before the state is fetched, not after it was received.
    EXPECT_TRUE(server.requestsFor("/rest/v1/rpc/vault_state").empty());
}

// Values are compared exactly: "Entra" is not "entra", and "credentials.read.own" does not grant
// "credentials.read" although it begins with it. A nullptr becomes a JSON null. Two rows are
// refused even though both are good, because exactly one is expected.
INSTANTIATE_TEST_SUITE_P(
    VaultReadTest, VaultReadRefusal,
    testing::Values(Refusal{"NoProfile", nlohmann::json::array()},
                    Refusal{"TwoProfiles", nlohmann::json::array({profile(), profile()})},
                    Refusal{"OtherUsersProfile", profileWith("id", "1e6a4c1f-2d3b-4f7c-8b8e-4a2f3e5d6c7b")},
                    Refusal{"Disabled", profileWith("enabled", false)},
                    Refusal{"AuthMethodCapitalized", profileWith("auth_method", "Entra")},
                    Refusal{"PasswordSignIn", profileWith("auth_method", "password")},
                    Refusal{"NoTenant", profileWith("tenant_id", nullptr)},
                    Refusal{"OtherTenant", profileWith("tenant_id", "0b7c4e2d-5a1f-4c3b-8e9d-7f6a5b4c3d2e")},
                    Refusal{"NoObjectId", profileWith("object_id", nullptr)},
                    Refusal{"WithoutReadPermission", nlohmann::json::array({profile()}),
                            R"(["credentials.write"])"},
                    Refusal{"ReadPermissionOnlyAsPrefix", nlohmann::json::array({profile()}),
                            R"(["credentials.read.own"])"}),
    [](const testing::TestParamInfo<Refusal>& info) { return info.param.name; });

TEST_F(VaultReadTest, StateOfAnotherUserIsDenied)
{
    state("1e6a4c1f-2d3b-4f7c-8b8e-4a2f3e5d6c7b");
    EXPECT_EQ(failureOf<BackendError>(backend.loadVault()), BackendError::denied());
    // An owner that is no UUID is refused like a foreign one, whereas a malformed id in the user
    // reply is a decoding error.
    state("not-a-uuid");
    EXPECT_EQ(failureOf<BackendError>(backend.loadVault()), BackendError::denied());
}

TEST_F(VaultReadTest, RejectedUserRequestClearsTheSession)
{
    // Only a 401 from the user endpoint ends the session, and it must go from both memory and
    // keychain, or the next start would restore it.
    server.on("/auth/v1/user", ScriptedServer::status(401));
    EXPECT_EQ(failureOf<BackendError>(backend.loadVault()), BackendError::signedOut());
    EXPECT_EQ(backend.session(), std::nullopt);
    EXPECT_EQ(await(keychain.read()), std::nullopt);
}

TEST_F(VaultReadTest, OtherRefusalsKeepTheSession)
{
    // The counterpart in two steps: another status from the user endpoint, then a 401 from another
    // endpoint. The user reply is made good in between, because a reply stays set until it is
    // replaced and the 403 would end the second call too.
    server.on("/auth/v1/user", ScriptedServer::status(403));
    EXPECT_EQ(failureOf<BackendError>(backend.loadVault()), BackendError::http(403));
    server.on("/auth/v1/user", ScriptedServer::json(json({{"id", userId.toStdString()}})));
    server.on("/rest/v1/rpc/current_permissions", ScriptedServer::status(401));
    EXPECT_EQ(failureOf<BackendError>(backend.loadVault()), BackendError::http(401));
    EXPECT_TRUE(backend.session().has_value());
    EXPECT_TRUE(await(keychain.read()).has_value());
}

TEST_F(VaultReadTest, ProfileTransportErrorWinsOverSuccessfulPermissions)
{
    // The permissions reply stays good, so the call must report the profile's failure and not go
    // on with half an answer.
    server.on("/rest/v1/user_profiles", ScriptedServer::of(ScriptedServer::Reply::Kind::dropConnection));
    EXPECT_EQ(failureOf<TransportError>(backend.loadVault()).error(), QNetworkReply::RemoteHostClosedError);
}

TEST_F(VaultReadTest, ProfileErrorCancelsAPermissionsFetchThatNeverEnds)
{
    // With time limits of an hour, only the cancellation lets this call return.
    server.on("/rest/v1/user_profiles", ScriptedServer::status(500));
    // The stalled request stays open on the server's side, so waiting for both fetches before
    // looking at the profile's error would hang here.
    server.on("/rest/v1/rpc/current_permissions", ScriptedServer::of(ScriptedServer::Reply::Kind::stall));
    EXPECT_EQ(failureOf<BackendError>(backend.loadVault()), BackendError::http(500));
}

// Replies of 4 KiB at most, but 16 KiB for the vault's state.
class VaultReadSize : public VaultReadTest {
protected:
    VaultReadSize()
        : VaultReadTest({.idle = 1h, .transfer = 1h, .smallReplyBytes = 4096, .vaultReplyBytes = 16384})
    {
    }
};

TEST_F(VaultReadSize, StateGetsTheVaultsLimitAndEveryOtherReplyTheSmallOne)
{
    // 12000 bytes are over the small limit of 4096 and under the vault's 16384, so this passes
    // only if the state has its own limit.
    state(userId, 12000);
    EXPECT_EQ(await(backend.loadVault()).userId, userId.toStdString());

    // Over 16384 by the padding alone. The transfer is aborted, which Qt reports as
    // OperationCanceledError.
    state(userId, 17000);
    EXPECT_EQ(failureOf<TransportError>(backend.loadVault()).error(), QNetworkReply::OperationCanceledError);

    state(userId);
    // About 5000 bytes would fit the vault's limit, so the failure shows that the profile reply
    // gets the small one. The state was made short again first, to leave the profile as the only
    // cause.
    profiles(profileWith("padding", std::string(5000, 'x')));
    EXPECT_EQ(failureOf<TransportError>(backend.loadVault()).error(), QNetworkReply::OperationCanceledError);
}

TEST_F(VaultReadTest, MalformedUserIsADecodingError)
{
    server.on("/auth/v1/user", ScriptedServer::json(R"({"id":"user-1"})"));
    // The id is a string but no UUID. Only the type of the error matters, so the returned value is
    // not compared.
    failureOf<Json::DecodingError>(backend.loadVault());
}

} // namespace
