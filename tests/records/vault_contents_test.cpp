/*
 * Checks which entries stay visible for a query and a category filter. The fixture holds six small
 * entries that carry the same words in searched and in unsearched places, so a hit tells which
 * texts were read. visibleEntries() gives positions in entries(), and the fixture turns them into
 * ids for the expectations. A large generated vault is compared with a plain loop, and the
 * remaining tests cover matching a single entry, an empty vault, and the equality and hash of
 * CategoryFilter.
 */
#include "records/vault_contents.h"

#include <gtest/gtest.h>
#include <unicode/locid.h>
#include <unordered_set>

namespace {

// The two optional arguments are independent: an id without a name is allowed, and several tests
// rely on such entries.
VaultEntry entry(std::string id, std::string title, std::optional<std::string> categoryId = std::nullopt,
                 std::optional<std::string> category = std::nullopt)
{
    VaultEntry result{.id = std::move(id),
                      .categoryId = std::move(categoryId),
                      .category = std::move(category),
                      .content = {}};
    result.content.title = std::move(title);
    return result;
}

class VaultContentsSearch : public testing::Test {
protected:
    static VaultContents makeContents()
    {
        auto gitLab = entry("1", "GitLab", "work-id", "Work");
        gitLab.content.tags = {"hub"};
        auto gitHub = entry("2", "GitHub");
        gitHub.content.url = "https://github.com/login";
        // "hub" stands only in the password, the notes and a field, so a search for "git hub" must
        // leave this entry out although its title matches "git".
        auto git = entry("3", "git");
        git.content.username = "ert";
        git.content.password = "hub";
        git.content.notes = "hub";
        git.content.fields = {{.name = "hub", .value = "hub", .secret = false}};
        auto bank = entry("4", "Bank", "locked-id"); // its category's name did not open
        // "gone-id" is missing from the category list passed below, which holds "work-id" alone.
        auto zurich = entry("5", "Zürich login", "gone-id");
        auto ecole = entry("6", "École", "work-id", "Work");
        return VaultContents({gitLab, gitHub, git, bank, zurich, ecole}, 2, {{"work-id", "Work"}},
                             icu::Locale("en"));
    }

    std::vector<std::string> visibleIds(std::string_view query, const CategoryFilter& filter = {}) const
    {
        std::vector<std::string> ids;
        for (const std::size_t visible : contents.visibleEntries(query, filter)) {
            ids.push_back(contents.entries()[visible].id);
        }
        return ids;
    }

    using Ids = std::vector<std::string>;
    // Built anew for each test, since googletest creates a fresh fixture object every time.
    const VaultContents contents = makeContents();
};

} // namespace

TEST_F(VaultContentsSearch, AnEmptyQueryShowsEveryEntryInStoredOrder)
{
    // A query of white space alone holds no words, so it excludes nothing and counts as not
    // narrowed, just like the empty one.
    for (const auto* query : {"", " \t  "}) {
        EXPECT_EQ(visibleIds(query), (Ids{"1", "2", "3", "4", "5", "6"}));
        EXPECT_FALSE(isNarrowed(query, CategoryFilter::all()));
    }
}

TEST_F(VaultContentsSearch, UncategorizedShowsEntriesWithoutACategoryId)
{
    // Entries 4 and 5 have a category id but no category name. They do not count as uncategorized,
    // because the id decides.
    EXPECT_EQ(visibleIds("", CategoryFilter::uncategorized()), (Ids{"2", "3"}));
    EXPECT_TRUE(isNarrowed("", CategoryFilter::uncategorized()));
    EXPECT_TRUE(isNarrowed("git", CategoryFilter::all()));
}

TEST_F(VaultContentsSearch, EveryWordMustLieInsideOneText)
{
    // Entry 1 matches through two texts, "git" in its title and "hub" in its tag. Entry 2 has both
    // words in its title.
    EXPECT_EQ(visibleIds("git  hub "), (Ids{"1", "2"}));
    // Title "git" and username "ert" would give this word only if the texts were joined. As two
    // separate words, in either order, they match entry 3.
    EXPECT_EQ(visibleIds("gitert"), Ids{});
    EXPECT_EQ(visibleIds("ert git"), Ids{"3"});
}

TEST_F(VaultContentsSearch, SecretsNotesFieldsAndIdsAreNeverSearched)
{
    EXPECT_EQ(visibleIds("hub"), (Ids{"1", "2"}));
    EXPECT_EQ(visibleIds("work-id"), Ids{});
    // "6" is the id of the last entry and occurs in none of the entries' other texts.
    EXPECT_EQ(visibleIds("6"), Ids{});
}

TEST_F(VaultContentsSearch, SearchesTheUrlAndTheCategoryName)
{
    EXPECT_EQ(visibleIds("github.com/LOGIN"), Ids{"2"});
    // Entries 1 and 6 match by their category's name "Work"; no other text of theirs contains it.
    EXPECT_EQ(visibleIds("work"), (Ids{"1", "6"}));
}

TEST_F(VaultContentsSearch, IgnoresCaseAndDiacritics)
{
    EXPECT_EQ(visibleIds("ZURICH"), Ids{"5"});
    EXPECT_EQ(visibleIds("ecole"), Ids{"6"});
    EXPECT_EQ(visibleIds("ÉCOLE"), Ids{"6"});
}

TEST_F(VaultContentsSearch, FiltersCompareCategoryIdsOnly)
{
    EXPECT_EQ(visibleIds("", CategoryFilter::category("locked-id")), Ids{"4"});
    EXPECT_EQ(visibleIds("", CategoryFilter::category("gone-id")), Ids{"5"});
    EXPECT_EQ(visibleIds("work", CategoryFilter::category("work-id")), (Ids{"1", "6"}));
    // The query alone would find entry 6, but that entry has a category id. An entry must pass
    // both the filter and the query.
    EXPECT_EQ(visibleIds("ecole", CategoryFilter::uncategorized()), Ids{});
}

TEST_F(VaultContentsSearch, CopiesSearchTheirOwnEntries)
{
    const VaultContents copy = contents;
    EXPECT_EQ(copy.visibleEntries("bank", {}), std::vector<std::size_t>{3});
    // The same address in both objects means that a copy shares the stored entries instead of
    // duplicating them.
    EXPECT_EQ(&copy.entries()[3], &contents.entries()[3]);
}

// A vault large enough to be searched in two halves side by side gives what a search of one half after the
// other gives: every position, in order, none twice.
TEST(VaultContentsLarge, SearchesEveryEntryInOrder)
{
    // An odd count cannot be split into two equal halves, so a position lost or repeated at the
    // middle would show up.
    constexpr std::size_t count = 30001;
    std::vector<VaultEntry> entries;
    for (std::size_t i = 0; i < count; ++i) {
        // 7919 and 30001 have no common factor, so the titles hold each number from 0 to 30000
        // once, in mixed order: i = 1 gives 7919 and i = 4 gives 31676 % 30001 = 1675.
        entries.push_back(entry(std::to_string(i), "Entry " + std::to_string(i * 7919 % count),
                                i % 3 == 0 ? std::optional<std::string>("team") : std::nullopt));
    }
    const VaultContents contents(entries, 0, {}, icu::Locale("en"));
    for (const auto& [query, filter] : {std::pair{"42", CategoryFilter::all()},
                                        std::pair{"1", CategoryFilter::category("team")},
                                        std::pair{"", CategoryFilter::uncategorized()}}) {
        std::vector<std::size_t> expected;
        for (std::size_t i = 0; i < count; ++i) {
            // A plain find() is enough as the reference, because the queries are digits or empty
            // and these entries have no searchable text besides the title. The empty query is
            // found at position 0 of every title.
            if (filter.includes(entries[i]) && entries[i].content.title.find(query) != std::string::npos) {
                expected.push_back(i);
            }
        }
        EXPECT_EQ(contents.visibleEntries(query, filter), expected) << query;
    }
}

TEST(VaultEntryMatches, EveryWordInSomeSearchText)
{
    auto gitLab = entry("1", "GitLab", "c", "Team Café");
    gitLab.content.tags = {"hub"};
    // Without words there is nothing that could fail to match.
    EXPECT_TRUE(gitLab.matches({}));
    EXPECT_TRUE(gitLab.matches({"git", "hub"}));
    EXPECT_TRUE(gitLab.matches({"cafe", "TEAM"}));
    // "git" and "lab" both lie in the title, but a single word found nowhere refuses the entry.
    EXPECT_FALSE(gitLab.matches({"git", "lab", "x"}));
    // The title ends in "Lab" and the tag is "hub"; a word may not run across the two.
    EXPECT_FALSE(gitLab.matches({"labhub"}));
}

TEST(VaultEntryMatches, ACategoryWhoseNameDidNotOpenIsNotSearched)
{
    EXPECT_TRUE(entry("1", "x", "c", "Shared").matches({"shared"}));
    EXPECT_FALSE(entry("1", "x", "c").matches({"shared"}));
}

TEST(VaultContents, StartsEmpty)
{
    const VaultContents empty;
    EXPECT_TRUE(empty.entries().empty());
    EXPECT_TRUE(empty.visibleEntries("x", {}).empty());
    EXPECT_FALSE(empty.canCreate);
}

TEST(CategoryFilter, EqualByCaseAndId)
{
    EXPECT_EQ(CategoryFilter(), CategoryFilter::all());
    EXPECT_EQ(CategoryFilter::category("a"), CategoryFilter::category("a"));
    EXPECT_NE(CategoryFilter::category("a"), CategoryFilter::category("b"));
    EXPECT_NE(CategoryFilter::category("a"), CategoryFilter::all());
    // An empty id is still a category id. The kind of filter takes part in the comparison, not
    // just the text.
    EXPECT_NE(CategoryFilter::category(""), CategoryFilter::uncategorized());
    EXPECT_NE(CategoryFilter::all(), CategoryFilter::uncategorized());
}

TEST(CategoryFilter, HashesByCaseAndId)
{
    const std::unordered_set<CategoryFilter> filters = {
        CategoryFilter::all(),         CategoryFilter::uncategorized(), CategoryFilter::category("a"),
        CategoryFilter::category("b"), CategoryFilter::category("a"),   CategoryFilter::all()};
    // Six filters go in, but all() and category("a") each appear twice, which leaves four.
    EXPECT_EQ(filters.size(), 4u);
    EXPECT_EQ(std::hash<CategoryFilter>{}(CategoryFilter::category("a")),
              std::hash<CategoryFilter>{}(CategoryFilter::category("a")));
}
