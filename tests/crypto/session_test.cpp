/*
 * Makes sessions from a test user's key record and checks which changes to the record, the
 * password or the binding text are refused, and with which exception. Bad records are copies of a
 * good one with a field replaced, or resealed with derive and seal so that a later step of the
 * unlock is reached. Wrong passwords and bindings end in AuthenticationFailure, malformed records
 * in InvalidCiphertext, and a private key that does not parse in KeyParseError. The verifyFixture
 * tests expect false in place of an exception.
 */
#include "crypto/base64.h"
#include "crypto/errors.h"
#include "crypto/primitives.h"
#include "crypto/session.h"
#include "support/key_records.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

using namespace VaultCrypto;

namespace {

// One real key record for the whole suite: every unlock costs a full key derivation.
const TestUser& alice()
{
    static const TestUser user = makeTestUser("alice-id", "correct horse battery staple");
    return user;
}

} // namespace

// A case of the table below: change spoils a copy of the record, and name becomes part of the
// test's name, so it must be unique and free of spaces.
struct Refusal {
    const char* name;
    std::function<void(VaultState::Keys&)> change;
};

class SessionRefusesParameters : public testing::TestWithParam<Refusal> {};

TEST_P(SessionRefusesParameters, WithInvalidCiphertext)
{
    VaultState::Keys keys = alice().keys;
    GetParam().change(keys);
    EXPECT_THROW(Session(alice().id, keys, alice().password), InvalidCiphertext);
}

// The iteration counts sit one step outside the accepted range: 599999 is below 600000 and
// 10000001 is above 10000000, and both of those bounds pass in a later test.
INSTANTIATE_TEST_SUITE_P(
    Unlock, SessionRefusesParameters,
    testing::Values(Refusal{"UpperCaseKdfName", [](auto& k) { k.kdf.name = "PBKDF2-SHA256"; }},
                    Refusal{"OtherKdf", [](auto& k) { k.kdf.name = "pbkdf2-sha512"; }},
                    Refusal{"TooFewIterations", [](auto& k) { k.kdf.iterations = 599999; }},
                    Refusal{"TooManyIterations", [](auto& k) { k.kdf.iterations = 10000001; }},
                    Refusal{"NegativeIterations", [](auto& k) { k.kdf.iterations = -600000; }},
                    Refusal{"KeyVersionZero", [](auto& k) { k.keyVersion = 0; }},
                    Refusal{"SaltNotBase64", [](auto& k) { k.kdf.salt = "AAAA AAAAAAAAAAAAAAAAAA=="; }},
                    Refusal{"ShortSalt", [](auto& k) { k.kdf.salt = base64Encode(Bytes(15)); }},
                    Refusal{"MasterWrappedKeyNotBase64", [](auto& k) { k.masterWrappedKey = "%%%%"; }},
                    Refusal{"PublicKeyNotBase64", [](auto& k) { k.publicKey = "abc"; }},
                    Refusal{"PublicKeyOfAnotherPair",
                            [](auto& k) {
                                // A well-formed public key, so decoding cannot refuse it; it just
                                // does not belong to the record's private key.
                                k.publicKey = base64Encode(
                                    PrivateKey::generateCompactRepresentable().publicKey().der());
                            }}),
    [](const auto& info) { return info.param.name; });

TEST(Session, UnlocksWithTheRightPasswordAndKeepsTheRecord)
{
    const Session session(alice().id, alice().keys, alice().password);
    EXPECT_EQ(session.userID(), "alice-id");
    EXPECT_EQ(session.keys(), alice().keys);
    EXPECT_EQ(session.privateKey().publicKey().x963(), alice().privateKey.publicKey().x963());
}

TEST(Session, WrongPasswordOrUserFailsAuthentication)
{
    EXPECT_THROW(Session(alice().id, alice().keys, "correct horse battery stapl"), AuthenticationFailure);
    // The password is right here. The user ID is part of the binding, as in
    // user-key/master/alice-id, so another ID cannot open the sealed key.
    EXPECT_THROW(Session("bob-id", alice().keys, alice().password), AuthenticationFailure);
}

TEST(Session, NormalizesThePassword)
{
    // The same word in two spellings: é as the one code point U+00E9, five bytes in UTF-8 for the
    // whole word, and e followed by the accent U+0301, six bytes. Without normalization they would
    // derive different keys.
    const TestUser user = makeTestUser("u", "caf\u00e9");
    EXPECT_NO_THROW(Session(user.id, user.keys, "cafe\u0301"));
}

TEST(Session, RefusesAUserKeyThatIsNot32Bytes)
{
    VaultState::Keys keys = alice().keys;
    // Reseal a 31-byte user key under the real master key.
    const auto salt = base64Decode(keys.kdf.salt);
    // The count must equal the record's, because the session derives with that one. With another,
    // the seal would not open and the length check would not be reached.
    const SymmetricKey master = derive(alice().password, *salt, 600000);
    keys.masterWrappedKey = seal(Bytes(31, 1), master, "user-key/master/" + alice().id);
    EXPECT_THROW(Session(alice().id, keys, alice().password), InvalidCiphertext);
}

TEST(Session, PassesAPrivateKeyThatDoesNotParseThrough)
{
    const SymmetricKey userKey = SymmetricKey::random();
    const TestUser user = makeTestUser("u", "pw");
    VaultState::Keys keys = user.keys;
    const Bytes salt = *base64Decode(keys.kdf.salt);
    // A user key of the test's own goes in first, so that the private key can be sealed under it.
    // Both seals then open, and the three bytes fail as a key.
    keys.masterWrappedKey = seal(userKey.bytes(), derive("pw", salt, 600000), "user-key/master/u");
    keys.encryptedPrivateKey = seal(Bytes{1, 2, 3}, userKey, "private-key/u/1");
    EXPECT_THROW(Session("u", keys, "pw"), KeyParseError);
}

TEST(Session, AcceptsTheIterationBoundsAndSec1PrivateKeys)
{
    EXPECT_NO_THROW(Session("u", makeTestUser("u", "pw", {.iterations = 600000, .sec1 = true}).keys, "pw"));
    EXPECT_NO_THROW(Session("u", makeTestUser("u", "pw", {.iterations = 10000000}).keys, "pw"));
}

TEST(Session, UnwrapsOnlyForTheResourceUserAndKeyVersion)
{
    const Session session(alice().id, alice().keys, alice().password);
    const SymmetricKey itemKey = SymmetricKey::random();
    // unwrap is given only item/x/1; the session's part of the binding is wrap/ before it and its
    // user ID and key version after it, giving wrap/item/x/1/alice-id/1.
    const std::string wrapped = wrap(itemKey.bytes(), alice().keys.publicKey, "wrap/item/x/1/alice-id/1");
    EXPECT_TRUE(std::ranges::equal(session.unwrap(wrapped, "item/x/1").bytes(), itemKey.bytes()));
    EXPECT_THROW(session.unwrap(wrapped, "item/x/2"), AuthenticationFailure);
    EXPECT_THROW(
        session.unwrap(wrap(itemKey.bytes(), alice().keys.publicKey, "wrap/item/x/1/bob-id/1"), "item/x/1"),
        AuthenticationFailure);
    EXPECT_THROW(
        session.unwrap(wrap(itemKey.bytes(), alice().keys.publicKey, "wrap/item/x/1/alice-id/2"), "item/x/1"),
        AuthenticationFailure);
}

TEST(Session, CopiesShareTheUnlockedKeys)
{
    const Session session(alice().id, alice().keys, alice().password);
    const Session copy = session; // NOLINT(performance-unnecessary-copy-initialization)
    EXPECT_TRUE(std::ranges::equal(copy.userKey().bytes(), session.userKey().bytes()));
}

// The framework builds a new object for each test, so each pays for an unlock and gets its own
// item key. The order of the members matters: wrapped is made from itemKey.
class VerifyFixture : public testing::Test {
protected:
    const Session session{alice().id, alice().keys, alice().password};
    const SymmetricKey itemKey = SymmetricKey::random();
    const std::string wrapped = wrap(itemKey.bytes(), alice().keys.publicKey, "wrap/item/fx/1/alice-id/1");

    std::string sealed(std::string_view text, std::string_view binding = "item/fx/1/1") const
    {
        return seal(asBytes(text), itemKey, binding);
    }
};

TEST_F(VerifyFixture, AcceptsTheExpectedTextUnderItsBinding)
{
    EXPECT_TRUE(session.verifyFixture("fx", sealed(expectedFixtureText), wrapped));
}

TEST_F(VerifyFixture, RefusesOtherTextsBindingsAndWraps)
{
    const std::string text(expectedFixtureText);
    std::string upper = text;
    std::ranges::transform(upper, upper.begin(), ::toupper);
    EXPECT_FALSE(session.verifyFixture("fx", sealed(text + "\n"), wrapped));
    EXPECT_FALSE(session.verifyFixture("fx", sealed(upper), wrapped));
    EXPECT_FALSE(session.verifyFixture("fx", sealed(text, "item/fx/1/2"), wrapped));
    EXPECT_FALSE(session.verifyFixture("fy", sealed(text), wrapped));
    EXPECT_FALSE(session.verifyFixture("fx", sealed(text), "v1.broken"));
}
