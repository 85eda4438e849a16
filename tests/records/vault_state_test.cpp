/*
 * Checks how a whole VaultState is decoded from JSON text. stateJson() builds one complete good
 * state with meJson() as its `me` member; tests change their own copy, and decode() turns it back
 * into text for VaultState::fromJson(). The cases show which members may be missing or null, which
 * damage refuses the state, and that the text from vaultStateJson() reads back as the state it was
 * made from.
 */
#include "records/json_fields.h"
#include "records/vault_state.h"
#include "support/key_records.h"
#include "support/large_vault.h"
#include "support/test_users.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Holds the key values of sampleKeys() and also `encryptedPins`, which is sent inside `me` but
// decoded into the state itself, not into its keys.
nlohmann::json meJson()
{
    return nlohmann::json::parse(R"({
        "keyVersion": 3, "revision": 7,
        "kdf": {"name": "pbkdf2-sha256", "iterations": 600000, "salt": "AAAAAAAAAAAAAAAAAAAAAA=="},
        "publicKey": "cHVibGlj", "encryptedPrivateKey": "cHJpdmF0ZQ==", "masterWrappedKey": "bWFzdGVy",
        "encryptedPins": "cGlucw=="
    })");
}

// The first item and the first category carry their optional members, while in the second ones
// these are null or absent. One decode therefore covers all three forms. `serverTime` and
// `updatedAt` serve as the unknown members.
nlohmann::json stateJson()
{
    auto state = nlohmann::json::parse(R"({
        "userId": "u1", "canCreate": true, "serverTime": "2026-12-16T00:00:00Z",
        "items": [
            {"id": "i1", "categoryId": "c1", "keyEpoch": 2, "version": 5, "ciphertext": "Y3Q=", "wrap": "v1.a.b.c",
             "updatedAt": 1},
            {"id": "i2", "categoryId": null, "keyEpoch": 1, "version": 1, "ciphertext": "Y3Q="}
        ],
        "categories": [
            {"id": "c1", "keyEpoch": 1, "encryptedName": "bmFtZQ==", "wrap": "v1.d.e.f", "level": 2},
            {"id": "c2", "keyEpoch": 4, "encryptedName": "bmFtZQ==", "level": null}
        ]
    })");
    state["me"] = meJson();
    return state;
}

// fromJson() takes text, so the changed JSON is written out and parsed again, as a reply would be.
VaultState decode(const nlohmann::json& json)
{
    return VaultState::fromJson(json.dump());
}

} // namespace

TEST(VaultState, DecodesEveryRecordAndIgnoresUnknownMembers)
{
    const VaultState state = decode(stateJson());
    EXPECT_EQ(state.userId, "u1");
    EXPECT_TRUE(state.canCreate);
    EXPECT_EQ(state.me, sampleKeys());
    EXPECT_EQ(state.encryptedPins, "cGlucw==");
    // ASSERT stops the test here on a wrong count; the indexing below would otherwise reach past
    // the end.
    ASSERT_EQ(state.items.size(), 2u);
    EXPECT_EQ(state.items[0], (VaultState::Item{.id = "i1",
                                                .categoryId = "c1",
                                                .keyEpoch = 2,
                                                .version = 5,
                                                .ciphertext = "Y3Q=",
                                                .wrap = "v1.a.b.c"}));
    // The category id was null and the wrap was absent in the JSON. Both read as no value.
    EXPECT_EQ(state.items[1].categoryId, std::nullopt);
    EXPECT_EQ(state.items[1].wrap, std::nullopt);
    ASSERT_EQ(state.categories.size(), 2u);
    EXPECT_EQ(state.categories[0],
              (VaultState::Category{
                  .id = "c1", .keyEpoch = 1, .encryptedName = "bmFtZQ==", .wrap = "v1.d.e.f", .level = 2}));
    EXPECT_EQ(state.categories[1].wrap, std::nullopt);
    EXPECT_EQ(state.categories[1].level, std::nullopt);
}

TEST(VaultState, TheSmallestStateHasDefaultsOnly)
{
    // Only these three members are required. A missing `me` means no keys, and with it no pins.
    const VaultState state = VaultState::fromJson(R"({"userId": "u", "items": [], "categories": []})");
    EXPECT_FALSE(state.canCreate);
    EXPECT_FALSE(state.me);
    EXPECT_FALSE(state.encryptedPins);
    EXPECT_TRUE(state.items.empty());
    EXPECT_TRUE(state.categories.empty());
}

TEST(VaultState, NullCanCreateReadsAsFalse)
{
    auto json = stateJson();
    // Null is treated like an absent member here, whereas the text "true" and the number 1 are
    // refused in the cases below.
    json["canCreate"] = nullptr;
    EXPECT_FALSE(decode(json).canCreate);
}

TEST(VaultState, PinsAreReadOnlyInsideMe)
{
    auto json = stateJson();
    json["me"] = nullptr;
    // This value sits at the top level, where it must be ignored even when there is no `me` to
    // read pins from.
    json["encryptedPins"] = "dG9w";
    EXPECT_FALSE(decode(json).me);
    EXPECT_FALSE(decode(json).encryptedPins);

    json = stateJson();
    json["encryptedPins"] = "dG9w";
    // With both present, the value inside `me` is the one returned.
    EXPECT_EQ(decode(json).encryptedPins, "cGlucw==");
    // The top-level pins are still set, so this and the erased member below also show that there
    // is no falling back to them.
    json["me"]["encryptedPins"] = nullptr;
    EXPECT_FALSE(decode(json).encryptedPins);
    json["me"].erase("encryptedPins");
    EXPECT_FALSE(decode(json).encryptedPins);
    // Missing pins do not affect the keys, which still decode.
    EXPECT_TRUE(decode(json).me);
}

struct Malformed {
    const char* name;
    std::function<void(nlohmann::json&)> change;
};

class VaultStateRefuses : public testing::TestWithParam<Malformed> {};

// One bad member in any record must refuse everything. Skipping just that record would return a
// state that silently lacks an item or a category.
TEST_P(VaultStateRefuses, TheWholeState)
{
    auto json = stateJson();
    GetParam().change(json);
    EXPECT_THROW(decode(json), Json::DecodingError);
}

// Some cases damage the second item or category and leave the first one good, so checking only the
// first record would not pass. The boolean level must not be read as 1, and 9223372036854775808 is
// 2^63, just past the signed 64-bit range. The last case wraps a good state in an array.
INSTANTIATE_TEST_SUITE_P(
    Decoding, VaultStateRefuses,
    testing::Values(
        Malformed{"MissingUserId", [](auto& j) { j.erase("userId"); }},
        Malformed{"NumericUserId", [](auto& j) { j["userId"] = 1; }},
        Malformed{"CanCreateAsText", [](auto& j) { j["canCreate"] = "true"; }},
        Malformed{"CanCreateAsNumber", [](auto& j) { j["canCreate"] = 1; }},
        Malformed{"MeWithoutMasterWrappedKey", [](auto& j) { j["me"].erase("masterWrappedKey"); }},
        Malformed{"MeWithoutSalt", [](auto& j) { j["me"]["kdf"].erase("salt"); }},
        Malformed{"MeAsText", [](auto& j) { j["me"] = "me"; }},
        Malformed{"PinsAsNumber", [](auto& j) { j["me"]["encryptedPins"] = 5; }},
        Malformed{"MissingItems", [](auto& j) { j.erase("items"); }},
        Malformed{"NullCategories", [](auto& j) { j["categories"] = nullptr; }},
        Malformed{"ItemsAsObject", [](auto& j) { j["items"] = nlohmann::json::object(); }},
        Malformed{"ItemWithoutKeyEpoch", [](auto& j) { j["items"][1].erase("keyEpoch"); }},
        Malformed{"ItemVersionAsText", [](auto& j) { j["items"][0]["version"] = "5"; }},
        Malformed{"ItemVersionWithFraction", [](auto& j) { j["items"][0]["version"] = 5.5; }},
        Malformed{"ItemWithoutCiphertext", [](auto& j) { j["items"][0].erase("ciphertext"); }},
        Malformed{"ItemWrapAsNumber", [](auto& j) { j["items"][0]["wrap"] = 1; }},
        Malformed{"ItemAsText", [](auto& j) { j["items"][1] = "i2"; }},
        Malformed{"CategoryWithNullName", [](auto& j) { j["categories"][0]["encryptedName"] = nullptr; }},
        Malformed{"CategoryLevelAsText", [](auto& j) { j["categories"][0]["level"] = "2"; }},
        Malformed{"CategoryLevelAsBoolean", [](auto& j) { j["categories"][0]["level"] = true; }},
        Malformed{"CategoryKeyEpochTooLarge",
                  [](auto& j) { j["categories"][1]["keyEpoch"] = 9223372036854775808ull; }},
        Malformed{"TopLevelArray", [](auto& j) { j = nlohmann::json::array({j}); }}),
    [](const auto& info) { return info.param.name; });

TEST(VaultState, RefusesTextThatIsNotJson)
{
    // The text breaks off inside the last array. The JSON library's own parse error has to reach
    // the caller as Json::DecodingError.
    EXPECT_THROW(VaultState::fromJson(R"({"userId": "u", "items": [], "categories": [)"),
                 Json::DecodingError);
}

// The benchmarks serve this text as the backend's reply; it must read back as the state it was made from.
TEST(VaultState, TheLargeVaultsReplyDecodesToItsState)
{
    VaultState state = makeLargeVault(TestUsers::alice(), 3);
    // Pins are decoded only from inside `me`, so the round trip can succeed only if the writer
    // puts them there.
    state.encryptedPins = "pins";
    // Clearing one optional of each kind makes the writer handle missing values too. The indexes
    // need at least three items and one category.
    state.items[1].wrap.reset();
    state.items[2].categoryId.reset();
    state.categories[0].level.reset();
    EXPECT_EQ(VaultState::fromJson(vaultStateJson(state)), state);
}
