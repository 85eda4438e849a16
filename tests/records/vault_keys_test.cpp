/*
 * Checks how VaultState::Keys is decoded from JSON and compared. One good record has to decode to
 * sampleKeys(), and each refusal case damages that record in one place and expects
 * Json::DecodingError. The equality cases work the other way round, changing one field of a
 * sampleKeys() copy and expecting a difference.
 */
#include "records/json_fields.h"
#include "records/vault_state.h"
#include "support/key_records.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Has to agree with sampleKeys() value by value, so a change to one needs the same change in the
// other. Each call parses anew, which lets a test alter its result freely.
nlohmann::json keysJson()
{
    return nlohmann::json::parse(R"({
        "keyVersion": 3, "revision": 7,
        "kdf": {"name": "pbkdf2-sha256", "iterations": 600000, "salt": "AAAAAAAAAAAAAAAAAAAAAA=="},
        "publicKey": "cHVibGlj", "encryptedPrivateKey": "cHJpdmF0ZQ==", "masterWrappedKey": "bWFzdGVy",
        "somethingNew": {"ignored": true}
    })");
}

} // namespace

TEST(VaultKeys, DecodesAllSixMembersAndIgnoresUnknownOnes)
{
    // This relies on the equality operator noticing every field, which the VaultKeysEquality cases
    // below check.
    EXPECT_EQ(VaultState::Keys::fromJson(keysJson()), sampleKeys());
}

TEST(VaultKeys, DecodesValuesThatOnlyTheUnlockRefuses)
{
    // Decoding checks types, not meaning. Version 0, another KDF name, a negative iteration count
    // and text that is not base64 all have the right JSON type and are accepted.
    auto json = keysJson();
    json["keyVersion"] = 0;
    json["kdf"]["name"] = "scrypt";
    json["kdf"]["iterations"] = -1;
    json["publicKey"] = "not base64!";
    const auto keys = VaultState::Keys::fromJson(json);
    EXPECT_EQ(keys.keyVersion, 0);
    EXPECT_EQ(keys.kdf.name, "scrypt");
    EXPECT_EQ(keys.publicKey, "not base64!");
}

// `change` damages a fresh good record in place, and `name` becomes the last part of the test's
// name, so it must be unique in the suite.
struct Malformed {
    const char* name;
    std::function<void(nlohmann::json&)> change;
};

class VaultKeysRefuse : public testing::TestWithParam<Malformed> {};

TEST_P(VaultKeysRefuse, MalformedRecords)
{
    auto json = keysJson();
    GetParam().change(json);
    EXPECT_THROW(VaultState::Keys::fromJson(json), Json::DecodingError);
}

// Null is refused like a missing member. A number written as floating point is refused even when
// it is whole, as 600000.0 is. 9223372036854775808 is 2^63, one more than a signed 64-bit integer
// can hold.
INSTANTIATE_TEST_SUITE_P(
    Decoding, VaultKeysRefuse,
    testing::Values(Malformed{"MissingMasterWrappedKey", [](auto& j) { j.erase("masterWrappedKey"); }},
                    Malformed{"MissingSalt", [](auto& j) { j["kdf"].erase("salt"); }},
                    Malformed{"MissingKdf", [](auto& j) { j.erase("kdf"); }},
                    Malformed{"NullPublicKey", [](auto& j) { j["publicKey"] = nullptr; }},
                    Malformed{"NullIterations", [](auto& j) { j["kdf"]["iterations"] = nullptr; }},
                    Malformed{"VersionAsString", [](auto& j) { j["keyVersion"] = "3"; }},
                    Malformed{"RevisionWithFraction", [](auto& j) { j["revision"] = 7.5; }},
                    Malformed{"IterationsAsFloat", [](auto& j) { j["kdf"]["iterations"] = 600000.0; }},
                    Malformed{"RevisionTooLarge", [](auto& j) { j["revision"] = 9223372036854775808ull; }},
                    Malformed{"SaltAsArray", [](auto& j) { j["kdf"]["salt"] = nlohmann::json::array(); }},
                    Malformed{"KdfAsString", [](auto& j) { j["kdf"] = "pbkdf2-sha256"; }},
                    Malformed{"NotAnObject", [](auto& j) { j = nlohmann::json::array(); }}),
    [](const auto& info) { return info.param.name; });

struct Difference {
    const char* name;
    std::function<void(VaultState::Keys&)> change;
};

class VaultKeysEquality : public testing::TestWithParam<Difference> {};

TEST_P(VaultKeysEquality, EveryFieldCounts)
{
    VaultState::Keys other = sampleKeys();
    // Equality before the change proves that the difference afterwards comes from that one field.
    EXPECT_EQ(other, sampleKeys());
    GetParam().change(other);
    EXPECT_NE(other, sampleKeys());
}

// This list is kept by hand: a field added to Keys is covered only once it has a case here. Texts
// are compared exactly, so the KDF name in capitals already counts as different.
INSTANTIATE_TEST_SUITE_P(
    Fields, VaultKeysEquality,
    testing::Values(Difference{"Revision", [](auto& k) { k.revision += 1; }},
                    Difference{"KeyVersion", [](auto& k) { k.keyVersion += 1; }},
                    Difference{"Iterations", [](auto& k) { k.kdf.iterations += 1; }},
                    Difference{"KdfName", [](auto& k) { k.kdf.name = "PBKDF2-SHA256"; }},
                    Difference{"Salt", [](auto& k) { k.kdf.salt = "BAAAAAAAAAAAAAAAAAAAAA=="; }},
                    Difference{"PublicKey", [](auto& k) { k.publicKey += "A"; }},
                    Difference{"EncryptedPrivateKey", [](auto& k) { k.encryptedPrivateKey = ""; }},
                    Difference{"MasterWrappedKey", [](auto& k) { k.masterWrappedKey = "bWFzdGVZ"; }}),
    [](const auto& info) { return info.param.name; });
