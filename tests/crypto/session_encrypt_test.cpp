/*
 * Checks what a session produces when it creates an item or a category, by opening the results
 * again under the expected bindings and under wrong ones. An item comes with its sealed content
 * and one wrapped key for each recipient. Pins, which map user ids to key fingerprints, come back
 * sealed only if one was added, and a recipient whose key contradicts a pin stops the call. The
 * recipients must include the session's own user with the current key, which is checked before the
 * pins are opened.
 */
#include "crypto/base64.h"
#include "crypto/errors.h"
#include "crypto/primitives.h"
#include "records/json_fields.h"
#include "support/test_users.h"

#include <functional>
#include <gtest/gtest.h>
#include <regex>

using namespace VaultCrypto;
using TestUsers::alice;
using TestUsers::aliceSession;
using TestUsers::bob;
using TestUsers::bobSession;

namespace {

VaultRecipient recipientOf(const TestUser& user)
{
    return {.userId = user.id, .keyVersion = user.keys.keyVersion, .publicKey = user.keys.publicKey};
}

VaultEntry::Content sampleContent()
{
    return {.title = "Mail",
            .url = "https://mail.example/login",
            .username = "alice",
            .password = "hunter2",
            .notes = "",
            .tags = {"work"},
            .fields = {{.name = "PIN", .value = "1234", .secret = true}}};
}

std::string otherPublicKey()
{
    // Generated anew on each call, so it is a well-formed key that matches neither a user's key
    // nor an earlier result.
    return base64Encode(PrivateKey::generateCompactRepresentable().publicKey().der());
}

std::string sealedPins(const KeyPins& pins)
{
    // Sealed the way the session expects stored pins: under alice's user key and bound to
    // "pins/alice-id".
    return seal(asBytes(encodeKeyPins(pins)), aliceSession().userKey(), "pins/alice-id");
}

} // namespace

TEST(NewItem, OpensForEveryRecipientUnderItsBindings)
{
    const NewVaultItem item =
        aliceSession().newItem(sampleContent(), {recipientOf(alice()), recipientOf(bob())}, std::nullopt);

    // The form of a random (version 4) UUID in lower case: the third group starts with 4, the
    // fourth with 8, 9, a or b.
    EXPECT_TRUE(std::regex_match(
        item.id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")));
    // The wraps follow the order of the recipients, and the assertion protects the indexes below.
    ASSERT_EQ(item.wraps.size(), 2u);
    EXPECT_EQ(item.wraps[0].userId, "alice-id");
    EXPECT_EQ(item.wraps[0].keyVersion, 1);
    EXPECT_EQ(item.wraps[1].userId, "bob-id");
    EXPECT_EQ(item.wraps[1].keyVersion, 2);

    // A new item starts at key epoch 1 and version 1. The wrap is checked against the resource
    // with the epoch alone, the ciphertext against the resource with "/1" added for the version.
    const std::string resource = "item/" + item.id + "/1";
    for (const auto& [session, keyWrap] :
         {std::pair{&aliceSession(), item.wraps[0]}, std::pair{&bobSession(), item.wraps[1]}}) {
        // Either session gets the content key from its own wrap, and both keys open the one
        // ciphertext. With "/2" as the version the same key is refused.
        const SymmetricKey key = session->unwrap(keyWrap.wrapped, resource);
        EXPECT_EQ(VaultEntry::Content::fromJson(open(item.ciphertext, key, resource + "/1").text()),
                  sampleContent());
        EXPECT_THROW(open(item.ciphertext, key, resource + "/2"), AuthenticationFailure);
    }
    // Each wrap opens only for the user it was made for, so swapping them has to fail for both.
    EXPECT_THROW(aliceSession().unwrap(item.wraps[1].wrapped, resource), AuthenticationFailure);
    EXPECT_THROW(bobSession().unwrap(item.wraps[0].wrapped, resource), AuthenticationFailure);
}

TEST(NewItem, DrawsAFreshIdEachTime)
{
    const auto first = aliceSession().newItem(sampleContent(), {recipientOf(alice())}, std::nullopt);
    const auto second = aliceSession().newItem(sampleContent(), {recipientOf(alice())}, std::nullopt);
    EXPECT_NE(first.id, second.id);
}

struct SelfCheck {
    // Becomes part of the test's name, where googletest accepts only letters, digits and
    // underscores.
    const char* name;
    // A function, not a list, so the users' keys are asked for when the test runs and not when the
    // cases are registered.
    std::function<std::vector<VaultRecipient>()> recipients;
};

class NewItemRefusesWithoutSelf : public testing::TestWithParam<SelfCheck> {};

// Pins that would fail to open show that the check comes first.
TEST_P(NewItemRefusesWithoutSelf, BeforeReadingThePins)
{
    EXPECT_THROW(aliceSession().newItem(sampleContent(), GetParam().recipients(), "not a sealed box"),
                 InvalidCiphertext);
}

// Each list lacks an entry that is alice's in all three parts: id "alice-id", key version 1 and
// her public key. The last three cases get exactly one part wrong, so none of the parts can be
// left out of the check.
INSTANTIATE_TEST_SUITE_P(
    Recipients, NewItemRefusesWithoutSelf,
    testing::Values(SelfCheck{"Nobody", [] { return std::vector<VaultRecipient>{}; }},
                    SelfCheck{"OnlySomeoneElse", [] { return std::vector{recipientOf(bob())}; }},
                    SelfCheck{"OlderKeyVersion",
                              [] {
                                  return std::vector<VaultRecipient>{{"alice-id", 0, alice().keys.publicKey}};
                              }},
                    SelfCheck{"AnotherPublicKey",
                              [] {
                                  return std::vector<VaultRecipient>{{"alice-id", 1, otherPublicKey()}};
                              }},
                    SelfCheck{"AnotherUserWithTheSameKey",
                              [] {
                                  return std::vector<VaultRecipient>{{"carol-id", 1, alice().keys.publicKey}};
                              }}),
    [](const auto& info) { return info.param.name; });

TEST(NewItemPins, WithoutPinsEveryRecipientIsPinned)
{
    const auto item =
        aliceSession().newItem(sampleContent(), {recipientOf(alice()), recipientOf(bob())}, std::nullopt);
    ASSERT_TRUE(item.encryptedPins);
    const KeyPins expected = {{"alice-id", fingerprint(alice().keys.publicKey)},
                              {"bob-id", fingerprint(bob().keys.publicKey)}};
    // The pins are opened here by hand and then through openPins, which checks the stored format
    // as well as the session's own way of reading it.
    EXPECT_EQ(decodeKeyPins(open(*item.encryptedPins, aliceSession().userKey(), "pins/alice-id").text()),
              expected);
    EXPECT_EQ(aliceSession().openPins(item.encryptedPins), expected);
}

TEST(NewItemPins, UnchangedPinsAreNotResealed)
{
    // Carol is pinned without being a recipient, and the recipients come in another order than the
    // pins. Neither counts as a change, so no pins are returned.
    const auto pins = sealedPins({{"alice-id", fingerprint(alice().keys.publicKey)},
                                  {"bob-id", fingerprint(bob().keys.publicKey)},
                                  {"carol-id", "0000 0000 0000 0000 0000 0000 0000 0000"}});
    const auto item =
        aliceSession().newItem(sampleContent(), {recipientOf(bob()), recipientOf(alice())}, pins);
    EXPECT_FALSE(item.encryptedPins);
}

TEST(NewItemPins, ANewRecipientIsAddedToThePinsKept)
{
    // Only alice is pinned. Two pins afterwards mean that bob was added without dropping her.
    const auto pins = sealedPins({{"alice-id", fingerprint(alice().keys.publicKey)}});
    const auto item =
        aliceSession().newItem(sampleContent(), {recipientOf(alice()), recipientOf(bob())}, pins);
    ASSERT_TRUE(item.encryptedPins);
    EXPECT_EQ(aliceSession().openPins(item.encryptedPins).size(), 2u);
}

TEST(NewItemPins, AChangedKeyStopsTheWholeCallWhereverItIs)
{
    // Bob's pin holds the fingerprint of a different key. Both orders of the recipients are tried,
    // so the mismatch is met once at the start of the list and once after a recipient that
    // matches.
    const auto pins = sealedPins(
        {{"alice-id", fingerprint(alice().keys.publicKey)}, {"bob-id", fingerprint(otherPublicKey())}});
    EXPECT_THROW(aliceSession().newItem(sampleContent(), {recipientOf(bob()), recipientOf(alice())}, pins),
                 KeyChanged);
    EXPECT_THROW(aliceSession().newItem(sampleContent(), {recipientOf(alice()), recipientOf(bob())}, pins),
                 KeyChanged);
}

TEST(NewItemPins, OneUserNamedTwiceWithTwoKeysIsAChangedKey)
{
    // No earlier pins are given here, so the contradiction lies within the list itself: two
    // entries for "bob-id" with different keys.
    const VaultRecipient bobWithAnotherKey{
        .userId = "bob-id", .keyVersion = 2, .publicKey = otherPublicKey()};
    EXPECT_THROW(aliceSession().newItem(sampleContent(),
                                        {recipientOf(alice()), recipientOf(bob()), bobWithAnotherKey},
                                        std::nullopt),
                 KeyChanged);
}

TEST(NewItemPins, PinsThatDoNotOpenOrDecodePassThrough)
{
    const std::vector recipients = {recipientOf(alice())};
    // The right key but the binding of another user, so the pins fail to open and their JSON is
    // never reached.
    const std::string underAnotherBinding =
        seal(asBytes(R"({"alice-id": "x"})"), aliceSession().userKey(), "pins/bob-id");
    EXPECT_THROW(aliceSession().newItem(sampleContent(), recipients, underAnotherBinding),
                 AuthenticationFailure);
    // These pins open, but the value is a number where a string is needed, so the error comes from
    // decoding.
    const std::string notStrings =
        seal(asBytes(R"({"alice-id": 1})"), aliceSession().userKey(), "pins/alice-id");
    EXPECT_THROW(aliceSession().newItem(sampleContent(), recipients, notStrings), Json::DecodingError);
}

TEST(NewItem, RefusesARecipientKeyThatIsNotAKey)
{
    // The two bad keys fail at different stages and so with different exceptions: the first is not
    // base64 at all, the second decodes but its bytes are no public key.
    const VaultRecipient notBase64{.userId = "bob-id", .keyVersion = 2, .publicKey = "not base64"};
    const VaultRecipient notAKey{.userId = "bob-id", .keyVersion = 2, .publicKey = "YWJj"};
    EXPECT_THROW(aliceSession().newItem(sampleContent(), {recipientOf(alice()), notBase64}, std::nullopt),
                 InvalidCiphertext);
    EXPECT_THROW(aliceSession().newItem(sampleContent(), {recipientOf(alice()), notAKey}, std::nullopt),
                 KeyParseError);
}

TEST(NewCategory, OpensForItsCreatorUnderItsResource)
{
    const NewVaultCategory category = aliceSession().newCategory("  Team keys ");
    // A UUID in text form: 32 hexadecimal digits and 4 hyphens.
    EXPECT_EQ(category.id.size(), 36u);
    EXPECT_EQ(category.wrap.userId, "alice-id");
    EXPECT_EQ(category.wrap.keyVersion, 1);
    // A category has no version, so its name is bound to the resource with the key epoch alone,
    // where an item's content has one more part.
    const std::string resource = "category/" + category.id + "/1";
    const SymmetricKey key = aliceSession().unwrap(category.wrap.wrapped, resource);
    // The blanks around the name are kept as they were given.
    EXPECT_EQ(open(category.encryptedName, key, resource).text(), "  Team keys ");
    EXPECT_THROW(aliceSession().unwrap(category.wrap.wrapped, "category/" + category.id + "/2"),
                 AuthenticationFailure);
}
