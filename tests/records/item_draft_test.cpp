/*
 * Checks how ItemDraft::content() turns typed text into a VaultEntry::Content, or into nothing if
 * the draft is refused, and how validCategoryName does the same for a single name. The title and
 * the address are cleaned up before they are checked; the user name, password and notes are kept
 * and counted as typed. Lengths in a draft are counted in characters as a reader sees them, those
 * of category names in UTF-16 code units.
 */
#include "records/item_draft.h"

#include <gtest/gtest.h>

namespace {

// The title is always valid, so acceptance depends on the address alone.
ItemDraft draftWithUrl(std::string url)
{
    ItemDraft draft;
    draft.title = "Title";
    draft.url = std::move(url);
    return draft;
}

// std::string's own constructor can repeat only a single byte; this also repeats characters of
// several bytes.
std::string repeated(std::string_view text, std::size_t count)
{
    std::string result;
    for (std::size_t i = 0; i < count; ++i) {
        result += text;
    }
    return result;
}

struct Address {
    const char* name;
    const char* typed;
    std::optional<std::string> stored; // nothing: the draft is refused
};

} // namespace

class ItemDraftAddress : public testing::TestWithParam<Address> {};

TEST_P(ItemDraftAddress, IsNormalizedAndChecked)
{
    const auto content = draftWithUrl(GetParam().typed).content();
    // Comparing optionals keeps two outcomes apart: an empty address is accepted and stored as "",
    // while a refused draft gives nothing.
    EXPECT_EQ(content ? std::optional(content->url) : std::nullopt, GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, ItemDraftAddress,
    testing::Values(Address{"Empty", "", ""}, Address{"OnlySpaces", "   ", ""},
                    Address{"WithoutScheme", "example.com/login", "https://example.com/login"},
                    Address{"LeadingSlashes", "//example.com", "https://example.com"},
                    Address{"Trimmed", " \thttps://example.com/a \n", "https://example.com/a"},
                    Address{"UpperCaseHttp", "HTTP://EXAMPLE.COM", "HTTP://EXAMPLE.COM"},
                    Address{"MixedCaseHttps", "hTTpS://example.com", "hTTpS://example.com"},
                    Address{"OtherScheme", "ftp://files.example.com", std::nullopt},
                    Address{"InnerSpace", "https://exa mple.com", std::nullopt},
                    Address{"InnerSpaceWithoutScheme", "exa mple.com", std::nullopt},
                    Address{"OnlySlashes", "///", std::nullopt},
                    Address{"SchemeOnly", "https://", std::nullopt},
                    Address{"InnerLineBreak", "https://a\nb", std::nullopt}),
    [](const auto& info) { return info.param.name; });

TEST(ItemDraft, KeepsTheOtherTextsAsTyped)
{
    const ItemDraft draft{.title = "  Mail \n",
                          .username = " alice ",
                          .password = " pw ",
                          .url = "",
                          .notes = "\nnotes\n",
                          .categoryID = "c"};
    EXPECT_EQ(draft.content(), (VaultEntry::Content{.title = "Mail",
                                                    .url = "",
                                                    .username = " alice ",
                                                    .password = " pw ",
                                                    .notes = "\nnotes\n",
                                                    .tags = {},
                                                    .fields = {}}));
}

TEST(ItemDraft, TitleIsRequiredAndAtMost200Characters)
{
    ItemDraft draft;
    EXPECT_FALSE(draft.content());
    draft.title = " \u3000\n";
    EXPECT_FALSE(draft.content());
    draft.title = std::string(200, 'x');
    EXPECT_TRUE(draft.content());
    // 202 characters are typed, but 200 remain after trimming, so the limit applies to the trimmed
    // title.
    draft.title = " " + std::string(200, 'x') + " ";
    EXPECT_TRUE(draft.content());
    draft.title = std::string(201, 'x');
    EXPECT_FALSE(draft.content());
}

TEST(ItemDraft, CountsUserPerceivedCharacters)
{
    // Four emoji held together by three joiners: 7 code points and 25 bytes in UTF-8, yet one
    // visible character. 200 of them take 5000 bytes and still fit.
    const std::string family = "\U0001F469\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466";
    ItemDraft draft;
    draft.title = repeated(family, 200);
    EXPECT_TRUE(draft.content());
    draft.title = repeated(family, 201);
    EXPECT_FALSE(draft.content());
    draft.title = "x";
    draft.notes = repeated("e\u0301", 10000);
    EXPECT_TRUE(draft.content());
    // The notes held 10000 characters in 30000 bytes. A plain "e" starts a new character and makes
    // 10001, whereas a further combining mark would have joined the last one.
    draft.notes += "e";
    EXPECT_FALSE(draft.content());
}

struct Limit {
    const char* name;
    // The pointer to member lets one test body fill whichever field the case names.
    std::string ItemDraft::*field;
    std::size_t maximum;
};

class ItemDraftLimit : public testing::TestWithParam<Limit> {};

TEST_P(ItemDraftLimit, AcceptsTheMaximumAndNoMore)
{
    ItemDraft draft;
    draft.title = "x";
    draft.*GetParam().field = std::string(GetParam().maximum, 'a');
    EXPECT_TRUE(draft.content());
    // The extra character is a space on purpose: for the user name, 500 letters and a space count
    // as 501, which shows that these fields are not trimmed before counting.
    draft.*GetParam().field += ' ';
    EXPECT_FALSE(draft.content());
}

INSTANTIATE_TEST_SUITE_P(Fields, ItemDraftLimit,
                         testing::Values(Limit{"Username", &ItemDraft::username, 500},
                                         Limit{"Password", &ItemDraft::password, 1000},
                                         Limit{"Notes", &ItemDraft::notes, 10000}),
                         [](const auto& info) { return info.param.name; });

TEST(ItemDraft, AddressLimitCountsAfterNormalizing)
{
    EXPECT_TRUE(draftWithUrl("https://" + std::string(1992, 'a')).content());
    EXPECT_FALSE(draftWithUrl("https://" + std::string(1993, 'a')).content());
    EXPECT_FALSE(draftWithUrl(std::string(1993, 'a')).content());
}

TEST(CategoryName, IsTrimmedAndAtMost100Utf16CodeUnits)
{
    EXPECT_EQ(validCategoryName(" \u3000Team keys\n"), "Team keys");
    EXPECT_EQ(validCategoryName(" \t\n"), std::nullopt);
    EXPECT_EQ(validCategoryName(""), std::nullopt);
    EXPECT_EQ(validCategoryName(std::string(100, 'c')), std::string(100, 'c'));
    EXPECT_EQ(validCategoryName(" " + std::string(101, 'c')), std::nullopt);
    // This emoji takes two UTF-16 code units, so 50 of them fill the limit of 100 and 51 make 102,
    // although a reader sees only 51 characters.
    EXPECT_TRUE(validCategoryName(repeated("\U0001F511", 50)));
    EXPECT_FALSE(validCategoryName(repeated("\U0001F511", 51)));
}
