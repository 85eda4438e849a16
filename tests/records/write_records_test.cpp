/*
 * Checks two small records in opposite directions: VaultRecipient is read from JSON, and
 * VaultKeyWrap is written to it. A recipient needs all three members with the right types, while a
 * wrap must come out as one exact text.
 */
#include "records/json_fields.h"
#include "records/write_records.h"

#include <gtest/gtest.h>

TEST(VaultRecipient, DecodesItsThreeMembersAndIgnoresOthers)
{
    const auto recipient = VaultRecipient::fromJson(nlohmann::json::parse(
        R"({"userId": "u", "keyVersion": 2, "publicKey": "cGs=", "email": "u@example"})"));
    EXPECT_EQ(recipient, (VaultRecipient{.userId = "u", .keyVersion = 2, .publicKey = "cGs="}));
}

struct MalformedRecipient {
    const char* name;
    const char* json;
};

class VaultRecipientRefuses : public testing::TestWithParam<MalformedRecipient> {};

TEST_P(VaultRecipientRefuses, MalformedObjects)
{
    EXPECT_THROW(VaultRecipient::fromJson(nlohmann::json::parse(GetParam().json)), Json::DecodingError);
}

// Every text here is valid JSON, so parsing succeeds and the error has to come from fromJson()
// itself. 1.5 must be refused, not cut down to 1.
INSTANTIATE_TEST_SUITE_P(
    Decoding, VaultRecipientRefuses,
    testing::Values(
        MalformedRecipient{"MissingKeyVersion", R"({"userId": "u", "publicKey": "cGs="})"},
        MalformedRecipient{"KeyVersionAsText", R"({"userId": "u", "keyVersion": "1", "publicKey": "cGs="})"},
        MalformedRecipient{"KeyVersionWithFraction",
                           R"({"userId": "u", "keyVersion": 1.5, "publicKey": "cGs="})"},
        MalformedRecipient{"NullUserId", R"({"userId": null, "keyVersion": 1, "publicKey": "cGs="})"},
        MalformedRecipient{"NumericUserId", R"({"userId": 7, "keyVersion": 1, "publicKey": "cGs="})"},
        MalformedRecipient{"MissingPublicKey", R"({"userId": "u", "keyVersion": 1})"},
        MalformedRecipient{"Array", R"(["u", 1, "cGs="])"}),
    [](const auto& info) { return info.param.name; });

TEST(VaultKeyWrap, EncodesExactlyItsThreeMembersInOrder)
{
    const VaultKeyWrap wrap{.userId = "u", .keyVersion = 3, .wrapped = "v1.a.b.c"};
    // A plain nlohmann::json sorts members by name and would put keyVersion first. To pass,
    // toJson() has to return a type that keeps the order of insertion.
    EXPECT_EQ(wrap.toJson().dump(), R"({"userId":"u","keyVersion":3,"wrapped":"v1.a.b.c"})");
}
