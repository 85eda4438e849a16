/*
 * Checks how the backend's records and replies are decoded: the stored session, token replies, the
 * user, profiles and permissions. Each decoder gets JSON text that it must accept, and then
 * variants with one thing wrong that must end in Json::DecodingError. That one exception type is
 * the contract, whether the text is not JSON at all, a member is missing or a value has the wrong
 * type. Whether decoded values make sense, such as a lifetime of zero, is not judged here.
 */
#include "backend/backend_error.h"
#include "backend/backend_session.h"
#include "backend/backend_tokens.h"
#include "backend/backend_user.h"
#include "records/json_fields.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using namespace std::chrono;

// 2001-01-01 00:00:00 UTC on the Unix clock.
const system_clock::time_point referenceDate{seconds(978307200)};

// The status takes part in the comparison, so tests can tell a 401 from a 403 by comparing whole
// errors.
TEST(BackendError, EqualOnlyWithTheSameCaseAndStatus)
{
    EXPECT_EQ(BackendError::http(401), BackendError::http(401));
    EXPECT_NE(BackendError::http(401), BackendError::http(403));
    EXPECT_NE(BackendError::signedOut(), BackendError::denied());
    EXPECT_EQ(BackendError::keychain(), BackendError::keychain());
}

// The expiry is stored as a number of seconds after the reference date, so 1500 ms after it is
// written as 1.5. The fraction has to survive, or the session read back would not equal the one
// written.
TEST(BackendSessionRecord, ExpiryIsSecondsSince2001WithFraction)
{
    const BackendSession session{"access", "refresh", referenceDate + milliseconds(1500)};
    const nlohmann::json record = nlohmann::json::parse(session.record().toStdString());
    EXPECT_EQ(record, (nlohmann::json{{"access", "access"}, {"refresh", "refresh"}, {"expires", 1.5}}));
    EXPECT_EQ(BackendSession::fromRecord(session.record()), session);
}

// The JSON library keeps integers and fractions as different number types; a record with a whole
// number must decode as well. Zero is a real date here, not a sign for "no expiry".
TEST(BackendSessionRecord, IntegerExpiryZeroIsTheReferenceDate)
{
    const auto session = BackendSession::fromRecord(R"({"access":"a","refresh":"r","expires":0})");
    EXPECT_EQ(session.expires, referenceDate);
}

class BrokenSessionRecord : public testing::TestWithParam<const char*> {};

TEST_P(BrokenSessionRecord, FailsToDecode)
{
    EXPECT_THROW(BackendSession::fromRecord(GetParam()), Json::DecodingError);
}

// Each of the three members is left out once. 1e300 is valid JSON and fits a double, but no clock
// value can hold it, so it has to be refused before the conversion to a time point. The last two
// texts fail in the parser and must still come out as a DecodingError.
INSTANTIATE_TEST_SUITE_P(BackendSessionRecord, BrokenSessionRecord,
                         testing::Values(R"({"refresh":"r","expires":1})", R"({"access":"a","expires":1})",
                                         R"({"access":"a","refresh":"r"})",
                                         R"({"access":1,"refresh":"r","expires":1})",
                                         R"({"access":"a","refresh":"r","expires":"1"})",
                                         R"({"access":"a","refresh":"r","expires":1e300})", R"(["a","r",1])",
                                         "not json", ""));

// A lifetime may come as 3600 or 0.5; both end up as a double. Members that are not needed, such
// as token_type, must not make the reply fail.
TEST(BackendTokens, AcceptsIntegerAndFractionalLifetimesAndIgnoresOtherMembers)
{
    const auto tokens = BackendTokens::fromJson(
        R"({"access_token":"a","refresh_token":"r","expires_in":3600,"token_type":"bearer","user":{}})");
    EXPECT_EQ(tokens.accessToken, "a");
    EXPECT_EQ(tokens.refreshToken, "r");
    EXPECT_EQ(tokens.expiresIn, 3600.0);
    EXPECT_EQ(
        BackendTokens::fromJson(R"({"access_token":"a","refresh_token":"r","expires_in":0.5})").expiresIn,
        0.5);
}

class BrokenTokenReply : public testing::TestWithParam<const char*> {};

TEST_P(BrokenTokenReply, FailsToDecode)
{
    EXPECT_THROW(BackendTokens::fromJson(GetParam()), Json::DecodingError);
}

// A null refresh token counts as a wrong type, not as an absent one. The HTML text is what a
// gateway in between may answer instead of JSON.
INSTANTIATE_TEST_SUITE_P(BackendTokens, BrokenTokenReply,
                         testing::Values(R"({"access_token":"a","expires_in":1})",
                                         R"({"refresh_token":"r","expires_in":1})",
                                         R"({"access_token":"a","refresh_token":"r"})",
                                         R"({"access_token":"a","refresh_token":"r","expires_in":"60"})",
                                         R"({"access_token":"a","refresh_token":null,"expires_in":60})",
                                         "<html>Bad gateway</html>"));

// Upper and lower case give the same UUID value. QUuid::fromString would accept the form in
// braces, so its refusal needs a check of the text besides the conversion.
TEST(BackendUser, IdMustBeAUuid)
{
    EXPECT_EQ(BackendUser::fromJson(R"({"id":"6F1F5A8E-3C2B-4D7A-9E0F-2A4B6C8D0E1F","email":"x"})").id,
              QUuid::fromString(QStringLiteral("6f1f5a8e-3c2b-4d7a-9e0f-2a4b6c8d0e1f")));
    EXPECT_THROW(BackendUser::fromJson(R"({"id":"user-1"})"), Json::DecodingError);
    EXPECT_THROW(BackendUser::fromJson(R"({"id":"{6f1f5a8e-3c2b-4d7a-9e0f-2a4b6c8d0e1f}"})"),
                 Json::DecodingError);
    EXPECT_THROW(BackendUser::fromJson(R"({})"), Json::DecodingError);
}

// Covers both ways of being absent: tenant_id is null, object_id is not there at all.
TEST(BackendProfile, NullOrMissingDirectoryIdsAreAbsent)
{
    const auto profiles = BackendProfile::listFromJson(
        R"([{"id":"6f1f5a8e-3c2b-4d7a-9e0f-2a4b6c8d0e1f","tenant_id":null,"auth_method":"entra","enabled":true}])");
    ASSERT_EQ(profiles.size(), 1u);
    EXPECT_FALSE(profiles[0].tenantId.has_value());
    EXPECT_FALSE(profiles[0].objectId.has_value());
    EXPECT_EQ(profiles[0].authMethod, "entra");
    EXPECT_TRUE(profiles[0].enabled);
}

class BrokenProfileReply : public testing::TestWithParam<const char*> {};

TEST_P(BrokenProfileReply, FailsToDecode)
{
    EXPECT_THROW(BackendProfile::listFromJson(GetParam()), Json::DecodingError);
}

// In order: an object where the list should be, a flag given as a string, no auth_method, and then
// the two optional ids. Optional means null or missing; an id that is present must still be a UUID
// in a string.
INSTANTIATE_TEST_SUITE_P(
    BackendProfile, BrokenProfileReply,
    testing::Values(
        R"({"id":"6f1f5a8e-3c2b-4d7a-9e0f-2a4b6c8d0e1f","auth_method":"entra","enabled":true})",
        R"([{"id":"6f1f5a8e-3c2b-4d7a-9e0f-2a4b6c8d0e1f","auth_method":"entra","enabled":"true"}])",
        R"([{"id":"6f1f5a8e-3c2b-4d7a-9e0f-2a4b6c8d0e1f","enabled":true}])",
        R"([{"id":"6f1f5a8e-3c2b-4d7a-9e0f-2a4b6c8d0e1f","auth_method":"entra","enabled":true,"tenant_id":"t"}])",
        R"([{"id":"6f1f5a8e-3c2b-4d7a-9e0f-2a4b6c8d0e1f","auth_method":"entra","enabled":true,"object_id":7}])"));

// One wrong element fails the whole list, so a caller can't end up with part of the permissions.
// The order of the reply is kept.
TEST(Permissions, AreAnArrayOfStrings)
{
    EXPECT_EQ(permissionsFromJson(R"(["credentials.read","credentials.write"])"),
              (std::vector<std::string>{"credentials.read", "credentials.write"}));
    EXPECT_THROW(permissionsFromJson(R"(["credentials.read",1])"), Json::DecodingError);
    EXPECT_THROW(permissionsFromJson(R"({"permissions":[]})"), Json::DecodingError);
}

} // namespace
