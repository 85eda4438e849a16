// The formats against an independent implementation on Node.js WebCrypto (tools/webcrypto): a vault made
// there decrypts here, and records made here open there.
#include "crypto/primitives.h"
#include "support/key_records.h"
#include "support/node_tool.h"
#include "support/test_users.h"

#include <gtest/gtest.h>

using namespace VaultCrypto;

namespace {

nlohmann::ordered_json recipientJson(const VaultRecipient& recipient)
{
    // An ordered_json keeps this order of members; plain json would sort them by name.
    return {{"userId", recipient.userId},
            {"keyVersion", recipient.keyVersion},
            {"publicKey", recipient.publicKey}};
}

} // namespace

TEST(WebCryptoInterop, DecryptsAVaultMadeByWebCrypto)
{
    const auto made = nlohmann::json::parse(runWebCryptoTool("make-vault.mjs"));
    const VaultState state = VaultState::fromJsonValue(made["state"]);
    const std::string userId = made["userId"];
    // The made state has to carry the user's own keys, since state.me is dereferenced here.
    const Session session(userId, *state.me, made["password"].get<std::string>());

    const VaultContents contents = session.decrypt(state);

    std::vector<std::string> titles;
    for (const auto& entry : contents.entries()) {
        titles.push_back(entry.content.title);
    }
    // Titles sort without regard to case: by plain character codes, apple would come after Notes.
    EXPECT_EQ(titles, (std::vector<std::string>{"apple", "Bank", "GitHub", "Notes"}));
    EXPECT_EQ(contents.unavailableCount(), 3);
    EXPECT_TRUE(contents.canCreate);
    // Digits compare as numbers, so 9 comes before 10; compared as text, Team 10 would be first.
    EXPECT_EQ(contents.categories(),
              (std::vector<VaultContents::Category>{{"c-team-9", "Team 9"}, {"c-team-10", "Team 10"}}));
    EXPECT_EQ(contents.writableCategories, (std::vector<VaultContents::Category>{{"c-team-10", "Team 10"}}));

    // The fixed positions 2 and 3 rely on the title order checked above.
    const VaultEntry& gitHub = contents.entries()[2];
    EXPECT_EQ(gitHub.id, "i-github");
    EXPECT_EQ(gitHub.category, "Team 9");
    EXPECT_EQ(gitHub.content,
              (VaultEntry::Content{.title = "GitHub",
                                   .url = "https://github.com/login",
                                   .username = "octocat",
                                   .password = "hunter2",
                                   .notes = "Zürich office",
                                   .tags = {"code", "work"},
                                   .fields = {{"PIN", "1234", true}, {"Description", "shared", false}}}));
    const VaultEntry& notes = contents.entries()[3];
    // The entry keeps its category ID even when there is no name to show for it, and category is
    // then empty.
    EXPECT_EQ(notes.categoryId, "c-no-wrap");
    EXPECT_EQ(notes.category, std::nullopt);

    // The stored pins map the user ID to the fingerprint of the user's own public key, and hold
    // nothing else.
    EXPECT_EQ(session.openPins(state.encryptedPins), (KeyPins{{userId, fingerprint(state.me->publicKey)}}));
}

TEST(WebCryptoInterop, WebCryptoOpensNewItemsCategoriesAndPins)
{
    const Session& session = TestUsers::aliceSession();
    const std::vector<VaultRecipient> recipients = {
        {TestUsers::alice().id, TestUsers::alice().keys.keyVersion, TestUsers::alice().keys.publicKey},
        {TestUsers::bob().id, TestUsers::bob().keys.keyVersion, TestUsers::bob().keys.publicKey},
    };
    // These values hold letters outside ASCII, a quote, a backslash, a slash and a line break,
    // which all have to survive JSON, encryption and the other implementation.
    const VaultEntry::Content content{.title = "Café “Zürich”",
                                      .url = "https://example.com/a/b?c=d",
                                      .username = "alice",
                                      .password = "p\"w\\/",
                                      .notes = "line\nbreak",
                                      .tags = {"t"},
                                      .fields = {{"PIN", "0000", true}}};
    const NewVaultItem item = session.newItem(content, recipients, std::nullopt);
    const NewVaultCategory category = session.newCategory("Team keys 🔑");

    nlohmann::ordered_json wraps = nlohmann::ordered_json::array();
    for (const auto& wrap : item.wraps) {
        wraps.push_back(wrap.toJson());
    }
    // In nlohmann's brace lists, a list whose elements are all pairs starting with a string
    // becomes an object, and other lists become arrays. So the two recipients, being objects
    // themselves, form an array.
    const nlohmann::ordered_json input = {
        {"userId", session.userID()},
        {"password", TestUsers::alice().password},
        {"keys", keysJson(session.keys())},
        {"recipients", {recipientJson(recipients[0]), recipientJson(recipients[1])}},
        {"item",
         {{"id", item.id},
          {"ciphertext", item.ciphertext},
          {"wraps", wraps},
          {"encryptedPins", *item.encryptedPins}}},
        {"category",
         {{"id", category.id}, {"encryptedName", category.encryptedName}, {"wrap", category.wrap.toJson()}}},
    };

    const auto opened = nlohmann::json::parse(runWebCryptoTool("open-records.mjs", {}, input.dump()));

    // Compared as text first, so the decrypted content must match the output of toJson character
    // for character, member order and escapes included; reading it back must then give equal
    // content.
    EXPECT_EQ(opened["content"], content.toJson());
    EXPECT_EQ(VaultEntry::Content::fromJson(opened["content"].get<std::string>()), content);
    EXPECT_EQ(opened["categoryName"], "Team keys 🔑");
    EXPECT_EQ(opened["pins"], opened["expectedPins"]);
    // Two empty results would also be equal, so the count is checked too: one pin for each of the
    // two recipients.
    EXPECT_EQ(opened["pins"].size(), 2u);
}
