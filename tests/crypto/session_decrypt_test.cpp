/*
 * Checks how a session turns a sealed vault state into readable contents: in one pass, again after
 * changes, and in steps. The helpers seal names and item JSON under fresh random keys and wrap
 * those keys for alice, so that a test can spoil one part of a record and look at what still
 * opens. Sealed data and wraps are bound to strings made of id, key epoch and version, and a
 * record whose numbers differ from its binding does not open. Later tests compare sessions that
 * have decrypted before with one that starts afresh. ChangingVault supplies the run of states for
 * that comparison.
 */
#include "crypto/decryption.h"
#include "crypto/errors.h"
#include "crypto/primitives.h"
#include "support/scoped_environment.h"
#include "support/test_users.h"

#include <gtest/gtest.h>
#include <map>
#include <numeric>
#include <random>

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
    // The key seals the name and is itself wrapped for alice. For id "c" the name is bound to
    // "category/c/3" and the wrap to "wrap/category/c/3/alice-id/1". The 3 has to agree with
    // keyEpoch, and the final 1 with alice's key version.
    const SymmetricKey key = SymmetricKey::random();
    const std::string resource = "category/" + id + "/3";
    return {.id = id,
            .keyEpoch = 3,
            .encryptedName = seal(asBytes(name), key, resource),
            .wrap = wrap(key.bytes(), alice().keys.publicKey, "wrap/" + resource + "/alice-id/1"),
            .level = level};
}

// wrapKeyVersion goes only into the binding of the wrap. With "2" the key is still wrapped for
// alice's public key, yet her session cannot open it, because her key version is 1.
VaultState::Item item(std::string id, std::string_view plaintext,
                      std::optional<std::string> categoryId = std::nullopt,
                      std::string_view wrapKeyVersion = "1")
{
    const SymmetricKey key = SymmetricKey::random();
    // The wrap is bound to id and key epoch, the ciphertext to the version as well. Item "i" gives
    // "item/i/2" inside the binding of the wrap and "item/i/2/7" for the data, so the 2 and the 7
    // must match keyEpoch and version below.
    const std::string resource = "item/" + id + "/2";
    return {.id = id,
            .categoryId = std::move(categoryId),
            .keyEpoch = 2,
            .version = 7,
            .ciphertext = seal(asBytes(plaintext), key, resource + "/7"),
            .wrap = wrap(key.bytes(), alice().keys.publicKey,
                         "wrap/" + resource + "/alice-id/" + std::string(wrapKeyVersion))};
}

// Builds a state that alice's session accepts, since both the user id and the key record are hers.
// Tests of a refusal change one of the two afterwards.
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
    // The state is built anew before each change, so that only one thing is wrong at a time: here
    // the missing key record, below a record with another revision.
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
    // The data was sealed for version 7, so the record now claims a version that its ciphertext is
    // not bound to.
    nextVersion.version = 8;
    VaultState::Item brokenWrap = item("broken-wrap", contentJson("Broken wrap"));
    brokenWrap.wrap = "v1.broken";
    // Five of the six records fail, each for a reason of its own: no wrap, a wrap bound to key
    // version 2, JSON without tags, a version that does not match, and a malformed wrap. A failing
    // item is counted instead of ending the decryption, and the good one is still listed.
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
    // With a wrap that does not open, the name of this category stays unknown. Item b therefore
    // keeps the id "locked" but gets no category name, and the category is missing from the list.
    VaultState::Category locked = category("locked", "Locked");
    locked.wrap = "v1.broken";
    const VaultContents contents =
        aliceSession().decrypt(stateOf({item("a", contentJson("A"), "team"),
                                        item("b", contentJson("B"), "locked"), item("c", contentJson("C"))},
                                       {category("team", "Team"), locked}));
    // Entries are sorted by title, so indexes 0, 1 and 2 are items a, b and c. The assertion ends
    // the test before an index could run past a shorter list.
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
    // Three rules are checked: equal names fall back to the id (a before b), digits compare by
    // value (9 before 10), and "Shared" comes before "Team". Where "shared" in lower case lands is
    // not checked.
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
    // Upper and lower case do not separate "apple" from "Bank", and "Item 2" precedes "Item 10"
    // because 2 is less than 10. The two entries titled "Same" can be told apart only by id, so
    // ids 2 and 5 at the end show that the sort is stable.
    EXPECT_EQ(titles(contents), (Strings{"apple", "Bank", "Item 2", "Item 10", "Same", "Same"}));
    EXPECT_EQ(contents.entries()[4].id, "2");
    EXPECT_EQ(contents.entries()[5].id, "5");
}

TEST(Decrypt, WritableCategoriesNeedALevelAboveOneAndAName)
{
    VaultState::Category lockedWritable = category("locked", "Locked", 2);
    // The borrowed name has the same id and so the same binding, but was sealed under another
    // random key. The wrap of this category still opens while its name does not.
    lockedWritable.encryptedName = category("locked", "other key").encryptedName;
    const VaultContents contents = aliceSession().decrypt(
        stateOf({}, {category("w2", "Write 2", 2), category("w3", "Write 3", 3), category("r1", "Read 1", 1),
                     category("none", "No level"), lockedWritable}));
    // Level 1 or no level keeps a category out of the writable ones but not out of the list. The
    // one without a readable name is in neither, despite its level of 2.
    EXPECT_EQ(ids(contents.categories()), (Strings{"none", "r1", "w2", "w3"}));
    EXPECT_EQ(ids(contents.writableCategories), (Strings{"w2", "w3"}));
}

TEST(Decrypt, ALaterCategoryWithTheSameIdReplacesAnEarlierOne)
{
    const auto first = category("c", "First");
    const auto second = category("c", "Second");
    // These bytes are not valid UTF-8. The name can be unsealed, but it is not usable as text.
    const auto notText = category("c", "\xff\xfe");
    EXPECT_EQ(aliceSession().decrypt(stateOf({}, {first, second})).categories(),
              (std::vector<VaultContents::Category>{{"c", "Second"}}));
    // The later record replaces the earlier one even when its own name cannot be used, so the
    // category does not fall back to "First" but disappears.
    EXPECT_TRUE(aliceSession().decrypt(stateOf({}, {first, notText})).categories().empty());
}

TEST(Decrypt, StopsWithCancelledBeforeTheNextElement)
{
    std::stop_source stop;
    stop.request_stop();
    // A stop is noticed when there is an element to open. One category or one item is enough to
    // throw, while the empty state below has nothing to stop at and goes through.
    EXPECT_THROW(aliceSession().decrypt(stateOf({}, {category("c", "C")}), stop.get_token()), Cancelled);
    EXPECT_THROW(aliceSession().decrypt(stateOf({item("i", contentJson("I"))}), stop.get_token()), Cancelled);
    EXPECT_NO_THROW(aliceSession().decrypt(stateOf({}), stop.get_token()));
}

namespace {

// visibleEntries returns indexes into entries(). They are turned into ids here, so that a mismatch
// shows which items were found.
std::vector<std::string> visibleIds(const VaultContents& contents, std::string_view query,
                                    const CategoryFilter& filter)
{
    std::vector<std::string> result;
    for (const std::size_t entry : contents.visibleEntries(query, filter)) {
        result.push_back(contents.entries()[entry].id);
    }
    return result;
}

// Everything the panel can see of two contents is the same, the answers of the search included.
void expectSameContents(const VaultContents& actual, const VaultContents& expected)
{
    // An ASSERT in a helper returns from the helper only, not from the calling test. It keeps the
    // loop from indexing past the end when the lengths differ.
    ASSERT_EQ(actual.entries().size(), expected.entries().size());
    for (std::size_t i = 0; i < actual.entries().size(); ++i) {
        const VaultEntry& a = actual.entries()[i];
        const VaultEntry& e = expected.entries()[i];
        EXPECT_EQ(a.id, e.id) << i;
        EXPECT_EQ(a.categoryId, e.categoryId) << a.id;
        EXPECT_EQ(a.category, e.category) << a.id;
        EXPECT_EQ(a.content, e.content) << a.id;
    }
    EXPECT_EQ(actual.unavailableCount(), expected.unavailableCount());
    EXPECT_EQ(actual.categories(), expected.categories());
    EXPECT_EQ(actual.writableCategories, expected.writableCategories);
    EXPECT_EQ(actual.canCreate, expected.canCreate);
    // The words come from the titles, category names, tag and user names that ChangingVault hands
    // out. "ol" is there for "Öl", which is found or not depending on the collation, and "item 1"
    // is the beginning of "Item 10".
    for (const auto& query : {"team", "shared", "bank", "ol", "2", "item 1", "zebra"}) {
        for (const auto& filter : {CategoryFilter::all(), CategoryFilter::uncategorized()}) {
            EXPECT_EQ(visibleIds(actual, query, filter), visibleIds(expected, query, filter)) << query;
        }
    }
}

// A vault that changes between refreshes in all the ways the backend can change it.
class ChangingVault {
public:
    // Hands out copies, so a state already taken does not move along with later changes.
    VaultState state() const { return stateOf(items_, categories_); }

    // One change of one kind; each input of a record that decides what it opens to changes alone in one kind.
    // Each input of a record that decides what it opens to changes alone in one kind of change.
    enum class Change {
        NewItem,
        RemovedItem,
        NewVersion,
        SealedAgainWithTheSameVersion,
        NewKeyEpoch,
        VersionAlone, // which the sealed data was not made for
        KeyEpochAlone,
        ItemWrapThatDoesNotOpen,
        NoItemWrap,
        FiledElsewhere, // same ciphertext
        EarlierRecordBack,
        SameItemTwice,
        Reordered,
        ContentThatDoesNotDecode,
        RenamedCategory, // same key and wrap
        CategoryUnderANewKey,
        CategoryWrapThatDoesNotOpen,
        NoCategoryWrap,
        CategoryKeyEpochAlone,
        CategoryLevel,
        NewCategory,
    };
    // Counted from the last enumerator, so NewCategory has to stay last. Its value is 20, which
    // gives 21 kinds, and the test casts the numbers 0 to 20 back to Change.
    static constexpr int kindsOfChange = static_cast<int>(Change::NewCategory) + 1;

    // Applies one change to an item or category picked at random. fill must have run before,
    // because a category is picked on every call, whatever the kind, and the list of categories
    // must not be empty for that.
    void change(Change kind, std::mt19937& random)
    {
        // Gives an index from 0 to n - 1. n must be at least 1, since for 0 the unsigned
        // subtraction would wrap round to the largest size_t.
        const auto below = [&random](std::size_t n) {
            return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
        };
        VaultState::Category& someCategory = categories_[below(categories_.size())];
        const std::string& name = categoryNames[below(categoryNames.size())];
        // With no items left, whatever kind was asked for becomes NewItem. That case is the one
        // that does not touch someItem, which is null then.
        if (items_.empty()) {
            kind = Change::NewItem;
        }
        VaultState::Item* someItem = items_.empty() ? nullptr : &items_[below(items_.size())];
        switch (kind) {
        case Change::NewItem:
            items_.push_back(
                sealed("item-" + std::to_string(serial_++), 1, 1, randomCategory(random), random));
            break;
        case Change::RemovedItem:
            // Kept so that EarlierRecordBack can bring the record back later.
            retired_.push_back(*someItem);
            items_.erase(items_.begin() + (someItem - items_.data()));
            break;
        case Change::NewVersion:
            retired_.push_back(*someItem);
            *someItem =
                sealed(someItem->id, someItem->keyEpoch, someItem->version + 1, someItem->categoryId, random);
            break;
        // Id, epoch and version stay while the ciphertext is made anew. A session that went by the
        // numbers alone would keep showing the old content.
        case Change::SealedAgainWithTheSameVersion:
            *someItem =
                sealed(someItem->id, someItem->keyEpoch, someItem->version, someItem->categoryId, random);
            break;
        // The epoch is part of the resource, so the key changes with it: item-5 going from epoch 1
        // to 2 is sealed under the key of "item/item-5/2".
        case Change::NewKeyEpoch:
            *someItem =
                sealed(someItem->id, someItem->keyEpoch + 1, someItem->version, someItem->categoryId, random);
            break;
        case Change::VersionAlone:
            ++someItem->version;
            break;
        case Change::KeyEpochAlone:
            ++someItem->keyEpoch;
            break;
        case Change::ItemWrapThatDoesNotOpen:
            someItem->wrap = "v1.broken";
            break;
        case Change::NoItemWrap:
            someItem->wrap = std::nullopt;
            break;
        case Change::FiledElsewhere:
            someItem->categoryId = randomCategory(random);
            break;
        case Change::EarlierRecordBack:
            if (!retired_.empty()) {
                // The record may be an older version of an item that is still in the list, in
                // which case two records share one id.
                items_.push_back(retired_[below(retired_.size())]);
            }
            break;
        case Change::SameItemTwice:
            items_.push_back(VaultState::Item(*someItem));
            break;
        case Change::Reordered:
            std::shuffle(items_.begin(), items_.end(), random);
            break;
        case Change::ContentThatDoesNotDecode:
            // The item is sealed and wrapped properly, so its ciphertext opens. Only the JSON
            // inside lacks fields that decoding needs.
            items_.push_back(item("bad-" + std::to_string(serial_++), R"({"title":"No tags"})"));
            break;
        case Change::RenamedCategory:
            // Uses the key kept for this resource, so a wrap made for it still fits and only the
            // sealed name changes. If the epoch was raised alone before, sealingOf makes a key
            // that the old wrap does not hold, and the category stays closed.
            someCategory.encryptedName =
                seal(asBytes(name), sealingOf(resourceOf(someCategory)).key, resourceOf(someCategory));
            break;
        case Change::CategoryUnderANewKey:
            // The record goes back to epoch 1 with a new key and a new wrap. It keeps its id, so
            // items filed under it stay there.
            someCategory = sealedCategory(someCategory.id, name, someCategory.level.value_or(1));
            break;
        case Change::CategoryWrapThatDoesNotOpen:
            someCategory.wrap = "v1.broken";
            break;
        case Change::NoCategoryWrap:
            someCategory.wrap = std::nullopt;
            break;
        case Change::CategoryKeyEpochAlone:
            ++someCategory.keyEpoch;
            break;
        case Change::CategoryLevel:
            // Gives 0, 1 or 2, of which only 2 makes the category writable.
            someCategory.level = static_cast<std::int64_t>(below(3));
            break;
        case Change::NewCategory:
            categories_.push_back(sealedCategory("cat-" + std::to_string(serial_++), name, 2));
            break;
        }
    }

    // Categories have to come first, because randomCategory picks from them. On a new vault the
    // shared counter yields cat-0 to cat-3 and then item-4 to item-27.
    void fill(std::mt19937& random)
    {
        for (const auto& name : categoryNames) {
            categories_.push_back(sealedCategory("cat-" + std::to_string(serial_++), name, 2));
        }
        for (int i = 0; i < 24; ++i) {
            items_.push_back(
                sealed("item-" + std::to_string(serial_++), 1, 1, randomCategory(random), random));
        }
    }

private:
    // These titles depend on the collation: some differ only in case, some in the size of a
    // number, some carry accents. Nine titles for the 24 items of fill make equal titles certain,
    // so the order among equals is exercised too.
    static inline const std::vector<std::string> titleChoices = {
        "Bank", "bank", "apple", "Item 2", "Item 10", "Öl", "Zebra", "Same", "École"};
    static inline const std::vector<std::string> categoryNames = {"Team 9", "Team 10", "Shared", "shared"};

    std::optional<std::string> randomCategory(std::mt19937& random) const
    {
        // Two values more than there are categories. With 4 of them the choice runs from 0 to 5: 4
        // means no category, and 5 gives "gone", an id that no category has.
        const std::size_t choice = random() % (categories_.size() + 2);
        if (choice == categories_.size()) {
            return std::nullopt;
        }
        return choice < categories_.size() ? categories_[choice].id : "gone";
    }

    // The key of a resource and its wrap, made once: records sealed again under the key keep the wrap.
    struct Sealing {
        SymmetricKey key;
        std::string wrap;
    };

    const Sealing& sealingOf(const std::string& resource)
    {
        // For an unknown resource operator[] inserts a null pointer, and the reference lets the
        // assignment below fill that same slot.
        auto& sealing = sealings_[resource];
        if (!sealing) {
            SymmetricKey key = SymmetricKey::random();
            // The wrap has to be made before the key is moved into the Sealing, since a key that
            // was moved from holds only zeros.
            std::string wrapped =
                wrap(key.bytes(), alice().keys.publicKey, "wrap/" + resource + "/alice-id/1");
            sealing = std::make_shared<const Sealing>(Sealing{std::move(key), std::move(wrapped)});
        }
        return *sealing;
    }

    static std::string resourceOf(const VaultState::Category& category)
    {
        return "category/" + category.id + "/" + std::to_string(category.keyEpoch);
    }

    // Sealed under a new key for the category.
    VaultState::Category sealedCategory(const std::string& id, std::string_view name, std::int64_t level)
    {
        const std::string resource = "category/" + id + "/1";
        // Without this, sealingOf would return the key already kept for the id, and
        // CategoryUnderANewKey would change nothing but the sealed name.
        sealings_.erase(resource);
        const Sealing& sealing = sealingOf(resource);
        return {.id = id,
                .keyEpoch = 1,
                .encryptedName = seal(asBytes(name), sealing.key, resource),
                .wrap = sealing.wrap,
                .level = level};
    }

    // Sealed under the item's key, made on its first version and kept for the next ones.
    VaultState::Item sealed(const std::string& id, std::int64_t keyEpoch, std::int64_t version,
                            std::optional<std::string> categoryId, std::mt19937& random)
    {
        const std::string resource = "item/" + id + "/" + std::to_string(keyEpoch);
        const Sealing& sealing = sealingOf(resource);
        VaultEntry::Content content;
        // Title and user name are drawn on each call, so a record sealed again with the same
        // numbers can carry other content.
        content.title = titleChoices[random() % titleChoices.size()];
        content.username = "user" + std::to_string(random() % 50);
        content.tags = {"shared"};
        return {.id = id,
                .categoryId = std::move(categoryId),
                .keyEpoch = keyEpoch,
                .version = version,
                .ciphertext =
                    seal(asBytes(content.toJson()), sealing.key, resource + "/" + std::to_string(version)),
                .wrap = sealing.wrap};
    }

    std::vector<VaultState::Item> items_;
    // Records as they were before they were removed or replaced by a new version. Nothing is taken
    // out again; EarlierRecordBack copies from here.
    std::vector<VaultState::Item> retired_;
    std::vector<VaultState::Category> categories_;
    std::map<std::string, std::shared_ptr<const Sealing>> sealings_;
    // Counts for items and categories together, so no number is given out twice.
    int serial_ = 0;
};

} // namespace

TEST(DecryptAgain, GivesWhatAFullDecryptionGivesAsTheVaultChanges)
{
    // The fixed seed makes the run repeatable with the same standard library, so a round and kind
    // named in a failure come up again.
    std::mt19937 random(14);
    ChangingVault vault;
    vault.fill(random);
    // Copies share what the decryptions before them opened.
    const Session first = aliceSession();
    const Session second = aliceSession();
    // A session keeps only what its latest decryption opened: after one of an empty state, the next
    // decryption opens everything.
    const Session reference(alice().id, alice().keys, alice().password);
    const auto fullDecryption = [&](const VaultState& state) {
        reference.decrypt(stateOf({}));
        return reference.decrypt(state);
    };
    std::vector<int> kinds(ChangingVault::kindsOfChange);
    std::iota(kinds.begin(), kinds.end(), 0);
    // Each round asks for every kind once in a new order, which makes 6 times 21, or 126 changes.
    // The vault is not reset in between, so the effects of earlier changes pile up.
    for (int round = 0; round < 6; ++round) {
        std::ranges::shuffle(kinds, random);
        for (const int kind : kinds) {
            vault.change(static_cast<ChangingVault::Change>(kind), random);
            const VaultState state = vault.state();
            SCOPED_TRACE("round " + std::to_string(round) + ", change of kind " + std::to_string(kind));
            const VaultContents full = fullDecryption(state);
            // Odd kinds go to first and even ones to second, then the state goes to first once
            // more. This covers a copy that meets a state after the other one decrypted, as well
            // as a state decrypted twice in a row.
            expectSameContents((kind % 2 ? first : second).decrypt(state), full);
            expectSameContents(first.decrypt(state), full);
        }
    }
}

TEST(DecryptAgain, SortsAndSearchesByTheCollationLocaleOfTheMoment)
{
    const VaultState state = stateOf(
        {item("z", contentJson("Zebra")), item("o", contentJson("Öl")), item("a", contentJson("apple"))});
    ScopedEnvironment environment;
    environment.set({{"LC_ALL", "en_US.UTF-8"}});
    const VaultContents english = aliceSession().decrypt(state);
    EXPECT_EQ(titles(english), (Strings{"apple", "Öl", "Zebra"}));
    EXPECT_EQ(visibleIds(english, "ol", CategoryFilter::all()), Strings{"o"});

    // State and session are the same as before and only the locale differs. Swedish has Ö as a
    // letter of its own after Z, so it sorts last and a search for "ol" no longer finds it,
    // whereas English treats it as an O with a mark.
    environment.set({{"LC_ALL", "sv_SE.UTF-8"}});
    const VaultContents swedish = aliceSession().decrypt(state);
    EXPECT_EQ(titles(swedish), (Strings{"apple", "Zebra", "Öl"}));
    EXPECT_TRUE(visibleIds(swedish, "ol", CategoryFilter::all()).empty());
}

TEST(DecryptAgain, ACancelledDecryptionLeavesNothingBehindThatChangesTheNext)
{
    const VaultState state =
        stateOf({item("a", contentJson("A")), item("b", contentJson("B"))}, {category("c", "C", 2)});
    std::stop_source stop;
    stop.request_stop();
    EXPECT_THROW(aliceSession().decrypt(state, stop.get_token()), Cancelled);
    const VaultContents contents = aliceSession().decrypt(state);
    // Both items and the writable category have to be there, as if the cancelled call had not been
    // made.
    EXPECT_EQ(titles(contents), (Strings{"A", "B"}));
    EXPECT_EQ(ids(contents.writableCategories), Strings{"c"});
}

TEST(DecryptInSteps, EachStepListsWhatIsOpenSoFarAndTheLastGivesTheWholeDecryption)
{
    VaultState::Item broken = item("broken", contentJson("Broken"), "c");
    broken.wrap = "v1.broken";
    const VaultState state = stateOf({item("d", contentJson("Delta"), "c"), item("b", contentJson("bravo")), broken,
                                      item("a", contentJson("Alpha"), "c"), item("c", contentJson("charlie"))},
                                     {category("c", "Team", 2)});
    // A session of its own, so that the result to compare with owes nothing to what alice's shared
    // session opened before.
    const VaultContents whole = Session(alice().id, alice().keys, alice().password).decrypt(state);
    struct Case {
        std::size_t step;
        std::vector<Strings> titlesAfterEachStep;
        std::vector<std::int64_t> unavailableAfterEachStep;
    };
    // Items are taken in the order of the state: Delta, bravo, broken, Alpha, charlie. Steps of 2
    // open Delta and bravo, then broken and Alpha, then charlie, so the count of unavailable items
    // goes 0, 1, 1. Steps of 4 meet the broken one at once, and 9 is more than the five items and
    // finishes in one step.
    const Case cases[] = {
        {2, {{"bravo", "Delta"}, {"Alpha", "bravo", "Delta"}, {"Alpha", "bravo", "charlie", "Delta"}}, {0, 1, 1}},
        {4, {{"Alpha", "bravo", "Delta"}, {"Alpha", "bravo", "charlie", "Delta"}}, {1, 1}},
        {9, {{"Alpha", "bravo", "charlie", "Delta"}}, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("steps of " + std::to_string(c.step));
        // A new session for each case, so that nothing opened with another step size is already
        // there.
        const Session session(alice().id, alice().keys, alice().password);
        Decryption decryption(session, state);
        std::vector<Strings> listed;
        std::vector<std::int64_t> unavailable;
        std::optional<VaultContents> last;
        // last is set only inside the loop. The state has items, so the decryption is not complete
        // at the start and the loop runs at least once.
        while (!decryption.complete()) {
            decryption.open(c.step, {});
            last = decryption.contents();
            listed.push_back(titles(*last));
            unavailable.push_back(last->unavailableCount());
            // Categories are complete from the first step on; only the items arrive bit by bit.
            EXPECT_EQ(last->categories(), whole.categories());
        }
        EXPECT_EQ(listed, c.titlesAfterEachStep);
        EXPECT_EQ(unavailable, c.unavailableAfterEachStep);
        expectSameContents(*last, whole);
        EXPECT_EQ(last->entries()[0].category, "Team");
        // The session keeps what the steps opened: the next decryption of the same state shares the listing.
        EXPECT_EQ(&session.decrypt(state).entries().front(), &last->entries().front());
    }
}

TEST(DecryptInSteps, RefusesAStateOfAnotherUserAndStopsWhenCancelled)
{
    VaultState other = stateOf({item("i", contentJson("I"))});
    other.userId = "bob-id";
    // The constructor already refuses the state, before a step is asked for.
    EXPECT_THROW(Decryption(aliceSession(), other), InvalidCiphertext);

    const VaultState state = stateOf({item("i", contentJson("I"))});
    Decryption decryption(aliceSession(), state);
    std::stop_source stop;
    stop.request_stop();
    EXPECT_THROW(decryption.open(1, stop.get_token()), Cancelled);
    // The one item was not opened, so the decryption still counts as unfinished after the throw.
    EXPECT_FALSE(decryption.complete());
}
