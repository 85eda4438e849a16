/*
 * Checks peekKeyRecord, which picks the user id and the key record out of a server reply, against
 * the full decoding by VaultState::fromJson. The replies are put together from the fragments
 * below, with the members in varying order, spacing and states of damage. A reply that is cut off,
 * malformed or incomplete has to give nothing, even if the wanted members were already read.
 */
#include "records/json_fields.h"
#include "records/key_record_peek.h"
#include "support/key_records.h"
#include "support/large_vault.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

const std::string me = R"({"keyVersion": 3, "revision": 7,
    "kdf": {"name": "pbkdf2-sha256", "iterations": 600000, "salt": "AAAAAAAAAAAAAAAAAAAAAA=="},
    "publicKey": "cHVibGlj", "encryptedPrivateKey": "cHJpdmF0ZQ==", "masterWrappedKey": "bWFzdGVy"})";

// Values that a careless skipper would mistake for the end of a member or of the state.
const std::string trickyItems = R"([{"id": "}\"],{\\", "keyEpoch": 1, "version": 1, "ciphertext": "a\\\\\"b",
    "n": -1.5e3, "t": true, "x": null, "nested": [[{}], {"me": "not this one"}]}])";

struct PeekCase {
    const char* name;
    std::string reply;
    bool found;
};

class PeekKeyRecord : public testing::TestWithParam<PeekCase> {};

// Wherever a hint is found, it is exactly what the full decoding reads.
TEST_P(PeekKeyRecord, FindsWhatTheDecodingReads)
{
    const std::optional<VaultKeyRecord> hint = peekKeyRecord(GetParam().reply);
    ASSERT_EQ(hint.has_value(), GetParam().found);
    if (hint) {
        // Decoded only if a hint was found, since many of the other replies are broken or
        // incomplete.
        const VaultState state = VaultState::fromJson(GetParam().reply);
        ASSERT_TRUE(state.me);
        EXPECT_EQ(*hint, (VaultKeyRecord{state.userId, *state.me}));
    }
}

// With repeated members the later "u1" and key record replace "old" and null. The name spelled
// with an escape does mean userId in JSON, yet the expected answer is nothing: the peek may miss a
// record, but must not return a wrong one.
INSTANTIATE_TEST_SUITE_P(
    Replies, PeekKeyRecord,
    testing::Values(
        PeekCase{"KeysFirst", R"({"me": )" + me + R"(, "userId": "u1", "items": [], "categories": []})",
                 true},
        PeekCase{"KeysAfterTrickyItems",
                 "{\"userId\":\"u1\",\"items\":" + trickyItems + ",\"categories\":[],\"me\":" + me + "}",
                 true},
        PeekCase{"SpacingEverywhere",
                 " \n{ \"userId\" :\t\"u1\" , \"items\" : [ ] , \"categories\" : [ ] , \"me\" : " + me +
                     " }\r\n",
                 true},
        PeekCase{"RepeatedMembersTheLastCounts",
                 R"({"userId": "old", "me": null, "items": [], "categories": [], "userId": "u1", "me": )" +
                     me + "}",
                 true},
        PeekCase{"NoKeyRecord", R"({"userId": "u1", "items": [], "categories": []})", false},
        PeekCase{"NullKeyRecord", R"({"userId": "u1", "me": null, "items": [], "categories": []})", false},
        PeekCase{"IncompleteKeyRecord", R"({"userId": "u1", "me": {"keyVersion": 3}})", false},
        PeekCase{"NoUser", R"({"me": )" + me + "}", false},
        PeekCase{"UserNotText", R"({"userId": 7, "me": )" + me + "}", false},
        PeekCase{"EscapedMemberName", R"({"user\u0049d": "u1", "me": )" + me + "}", false},
        PeekCase{"NotAnObject", "[" + me + "]", false}, PeekCase{"Empty", "", false},
        PeekCase{"EmptyObject", "{}", false},
        PeekCase{"UnclosedString", R"({"userId": "u1, "me": )" + me, false},
        PeekCase{"UnclosedArray", R"({"userId": "u1", "me": )" + me + R"(, "items": [{"id": "x"})", false},
        PeekCase{"StrayClosing", R"({"userId": "u1"]], "me": )" + me + "}", false}),
    [](const testing::TestParamInfo<PeekCase>& info) { return info.param.name; });

TEST(PeekKeyRecordOfALargeVault, MatchesTheDecodedState)
{
    VaultState state;
    state.userId = "7a4f1e0c-3b2d-4c5e-8f9a-0b1c2d3e4f5a";
    state.me = sampleKeys();
    state.encryptedPins = "cGlucw==";
    // Each ciphertext ends in a quote and a brace, which a skipper that overlooks escapes would
    // take for the end of the item.
    state.items.resize(
        50,
        VaultState::Item{
            .id = "i", .categoryId = {}, .keyEpoch = 1, .version = 1, .ciphertext = "Y3Q=\"}", .wrap = {}});
    const std::string reply = vaultStateJson(state);
    // Cuts after 0, 97, 194 bytes and so on, always short of the full length. Each piece lacks at
    // least the closing brace, so nothing may be returned, even where the user id and the keys are
    // already complete.
    for (std::size_t cut = 0; cut < reply.size(); cut += 97) {
        EXPECT_EQ(peekKeyRecord(std::string_view(reply).substr(0, cut)), std::nullopt) << "cut at " << cut;
    }
    EXPECT_EQ(peekKeyRecord(reply), (VaultKeyRecord{state.userId, *state.me}));
}

} // namespace
