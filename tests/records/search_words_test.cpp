/*
 * Checks how searchWords() cuts a query into words. Each case holds a query and the full list
 * expected from it, in order.
 */
#include "records/search_words.h"

#include <gtest/gtest.h>

using Words = std::vector<std::string>;

struct Split {
    const char* name;
    const char* query;
    Words words;
};

class SearchWords : public testing::TestWithParam<Split> {};

TEST_P(SearchWords, SplitAtRunsOfWhiteSpace)
{
    EXPECT_EQ(searchWords(GetParam().query), GetParam().words);
}

// U+0085, U+00A0, U+2028 and U+3000 separate words like a plain space does, U+200B does not.
// Leading and trailing separators give no empty words.
INSTANTIATE_TEST_SUITE_P(
    Queries, SearchWords,
    testing::Values(Split{"Empty", "", {}}, Split{"OnlySpacesAndTabs", "  \t ", {}},
                    Split{"RepeatedAndTrailingSpaces", "git  hub ", {"git", "hub"}},
                    Split{"LeadingLineBreak", "\ngit", {"git"}},
                    Split{"UnicodeSpaces", "a\u00a0b\u3000c\u2028d\u0085e", {"a", "b", "c", "d", "e"}},
                    Split{"KeptAsTyped", "ÉCOLE café-bar", {"ÉCOLE", "café-bar"}},
                    Split{"ZeroWidthSpaceIsNotWhiteSpace", "a\u200bb", {"a\u200bb"}}),
    [](const auto& info) { return info.param.name; });
