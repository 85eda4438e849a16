#include "crypto/errors.h"
#include "crypto/primitives.h"
#include "support/test_users.h"

#include <gtest/gtest.h>

using namespace VaultCrypto;
using TestUsers::alice;
using TestUsers::aliceSession;

namespace {

std::string contentJson(std::string_view title)
{
    VaultEntry::Content content;
    content.title = title;
    return content.toJson();
}

// Records sealed and wrapped for alice the way other clients store them.
VaultState::Category category(std::string id, std::string_view name,
                              std::optional<std::int64_t> level = std::nullopt)
{
    const SymmetricKey key = SymmetricKey::random();
    const std::string resource = "category/" + id + "/3";
    return {.id = id,
            .keyEpoch = 3,
            .encryptedName = seal(asBytes(name), key, resource),
            .wrap = wrap(key.bytes(), alice().keys.publicKey, "wrap/" + resource + "/alice-id/1"),
            .level = level};
}

VaultState::Item item(std::string id, std::string_view plaintext,
                      std::optional<std::string> categoryId = std::nullopt,
                      std::string_view wrapKeyVersion = "1")
{
    const SymmetricKey key = SymmetricKey::random();
    const std::string resource = "item/" + id + "/2";
    return {.id = id,
            .categoryId = std::move(categoryId),
            .keyEpoch = 2,
            .version = 7,
            .ciphertext = seal(asBytes(plaintext), key, resource + "/7"),
            .wrap = wrap(key.bytes(), alice().keys.publicKey,
                         "wrap/" + resource + "/alice-id/" + std::string(wrapKeyVersion))};
}

VaultState stateOf(std::vector<VaultState::Item> items, std::vector<VaultState::Category> categories = {})
{
    return {.userId = "alice-id",
            .canCreate = true,
            .me = alice().keys,
            .encryptedPins = std::nullopt,
            .items = std::move(items),
            .categories = std::move(categories)};
}

std::vector<std::string> titles(const VaultContents& contents)
{
    std::vector<std::string> result;
    for (const auto& entry : contents.entries()) {
        result.push_back(entry.content.title);
    }
    return result;
}

std::vector<std::string> ids(const std::vector<VaultContents::Category>& categories)
{
    std::vector<std::string> result;
    for (const auto& category : categories) {
        result.push_back(category.id);
    }
    return result;
}

using Strings = std::vector<std::string>;

} // namespace

TEST(Decrypt, RefusesAStateOfAnotherUserOrKeyRecord)
{
    VaultState state = stateOf({item("i", contentJson("x"))});
    state.userId = "bob-id";
    EXPECT_THROW(aliceSession().decrypt(state), InvalidCiphertext);
    state = stateOf({});
    state.me.reset();
    EXPECT_THROW(aliceSession().decrypt(state), InvalidCiphertext);
    state = stateOf({});
    state.me->revision += 1;
    EXPECT_THROW(aliceSession().decrypt(state), InvalidCiphertext);
}

TEST(Decrypt, AnEmptyStateGivesEmptyContents)
{
    VaultState state = stateOf({});
    const VaultContents contents = aliceSession().decrypt(state);
    EXPECT_TRUE(contents.entries().empty());
    EXPECT_TRUE(contents.categories().empty());
    EXPECT_EQ(contents.unavailableCount(), 0);
    EXPECT_TRUE(contents.canCreate);
    state.canCreate = false;
    EXPECT_FALSE(aliceSession().decrypt(state).canCreate);
}

TEST(Decrypt, LeavesOutAndCountsItemsThatDoNotOpen)
{
    VaultState::Item withoutWrap = item("no-wrap", contentJson("No wrap"));
    withoutWrap.wrap.reset();
    VaultState::Item nextVersion = item("next-version", contentJson("Next version"));
    nextVersion.version = 8;
    VaultState::Item brokenWrap = item("broken-wrap", contentJson("Broken wrap"));
    brokenWrap.wrap = "v1.broken";
    const VaultState state = stateOf({
        item("good", contentJson("Good")),
        withoutWrap,
        item("other-key-version", contentJson("Other key version"), std::nullopt, "2"),
        item("no-tags", R"({"title":"No tags","url":"","username":"","password":"","notes":"","fields":[]})"),
        nextVersion,
        brokenWrap,
    });
    const VaultContents contents = aliceSession().decrypt(state);
    EXPECT_EQ(titles(contents), Strings{"Good"});
    EXPECT_EQ(contents.unavailableCount(), 5);
}

TEST(Decrypt, FilesEntriesUnderTheirCategoryNames)
{
    VaultState::Category locked = category("locked", "Locked");
    locked.wrap = "v1.broken";
    const VaultContents contents =
        aliceSession().decrypt(stateOf({item("a", contentJson("A"), "team"),
                                        item("b", contentJson("B"), "locked"), item("c", contentJson("C"))},
                                       {category("team", "Team"), locked}));
    ASSERT_EQ(contents.entries().size(), 3u);
    EXPECT_EQ(contents.entries()[0].category, "Team");
    EXPECT_EQ(contents.entries()[1].categoryId, "locked");
    EXPECT_EQ(contents.entries()[1].category, std::nullopt);
    EXPECT_EQ(contents.entries()[2].categoryId, std::nullopt);
    EXPECT_EQ(contents.categories(), (std::vector<VaultContents::Category>{{"team", "Team"}}));
}

TEST(Decrypt, SortsCategoriesByNameThenId)
{
    const VaultContents contents = aliceSession().decrypt(
        stateOf({}, {category("b", "Shared"), category("t10", "Team 10"), category("a", "Shared"),
                     category("t9", "Team 9"), category("x", "shared")}));
    const Strings order = ids(contents.categories());
    EXPECT_LT(std::ranges::find(order, "a"), std::ranges::find(order, "b"));
    EXPECT_LT(std::ranges::find(order, "t9"), std::ranges::find(order, "t10"));
    EXPECT_LT(std::ranges::find(order, "b"), std::ranges::find(order, "t9"));
}

TEST(Decrypt, SortsEntriesByTitleKeepingTheOrderOfEqualTitles)
{
    const VaultContents contents =
        aliceSession().decrypt(stateOf({item("1", contentJson("Bank")), item("2", contentJson("Same")),
                                        item("3", contentJson("apple")), item("4", contentJson("Item 10")),
                                        item("5", contentJson("Same")), item("6", contentJson("Item 2"))}));
    EXPECT_EQ(titles(contents), (Strings{"apple", "Bank", "Item 2", "Item 10", "Same", "Same"}));
    EXPECT_EQ(contents.entries()[4].id, "2");
    EXPECT_EQ(contents.entries()[5].id, "5");
}

TEST(Decrypt, WritableCategoriesNeedALevelAboveOneAndAName)
{
    VaultState::Category lockedWritable = category("locked", "Locked", 2);
    lockedWritable.encryptedName = category("locked", "other key").encryptedName;
    const VaultContents contents = aliceSession().decrypt(
        stateOf({}, {category("w2", "Write 2", 2), category("w3", "Write 3", 3), category("r1", "Read 1", 1),
                     category("none", "No level"), lockedWritable}));
    EXPECT_EQ(ids(contents.categories()), (Strings{"none", "r1", "w2", "w3"}));
    EXPECT_EQ(ids(contents.writableCategories), (Strings{"w2", "w3"}));
}

TEST(Decrypt, ALaterCategoryWithTheSameIdReplacesAnEarlierOne)
{
    const auto first = category("c", "First");
    const auto second = category("c", "Second");
    const auto notText = category("c", "\xff\xfe");
    EXPECT_EQ(aliceSession().decrypt(stateOf({}, {first, second})).categories(),
              (std::vector<VaultContents::Category>{{"c", "Second"}}));
    EXPECT_TRUE(aliceSession().decrypt(stateOf({}, {first, notText})).categories().empty());
}

TEST(Decrypt, StopsWithCancelledBeforeTheNextElement)
{
    std::stop_source stop;
    stop.request_stop();
    EXPECT_THROW(aliceSession().decrypt(stateOf({}, {category("c", "C")}), stop.get_token()), Cancelled);
    EXPECT_THROW(aliceSession().decrypt(stateOf({item("i", contentJson("I"))}), stop.get_token()), Cancelled);
    EXPECT_NO_THROW(aliceSession().decrypt(stateOf({}), stop.get_token()));
}
