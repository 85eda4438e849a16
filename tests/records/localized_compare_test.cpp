/*
 * Checks how LocalizedCompare orders texts under the English locale. Pairs with a known order are
 * compared in both directions, near-identical pairs must still give a non-zero result, and the
 * sort keys have to rank a mixed list of texts just as compare() ranks it.
 */
#include "records/localized_compare.h"

#include <gtest/gtest.h>
#include <string>
#include <unicode/locid.h>
#include <vector>

using namespace std::string_literals;

namespace {

// Built on the first call and then reused, because a function-local static is initialised only
// once.
const LocalizedCompare& english()
{
    static const LocalizedCompare compare{icu::Locale("en")};
    return compare;
}

} // namespace

struct Order {
    const char* name;
    const char* first;
    const char* second;
};

class LocalizedCompareOrders : public testing::TestWithParam<Order> {};

TEST_P(LocalizedCompareOrders, FirstBeforeSecond)
{
    // Only the sign matters here. The swapped call makes sure that the order does not depend on
    // which text comes first.
    EXPECT_LT(english().compare(GetParam().first, GetParam().second), 0);
    EXPECT_GT(english().compare(GetParam().second, GetParam().first), 0);
}

// Plain byte order would fail several of these: '1' sorts before '2', so "Item 10" would precede
// "Item 2", and 'B' (0x42) sorts before 'a' (0x61), so "Bank" would precede "apple".
INSTANTIATE_TEST_SUITE_P(Texts, LocalizedCompareOrders,
                         testing::Values(Order{"NumbersByValue", "Item 2", "Item 10"},
                                         Order{"TeamNumbers", "Team 9", "Team 10"},
                                         Order{"CaseIgnoredFirst", "apple", "Bank"},
                                         Order{"CaseIgnoredFirstTheOtherWay", "Apple", "bank"},
                                         Order{"WidthIgnoredFirst", "ａpple", "bank"},
                                         Order{"AccentedLetterBesideItsBase", "cote", "côte"},
                                         Order{"AccentBeforeNextLetter", "côte", "cotes"}),
                         [](const auto& info) { return info.param.name; });

TEST(LocalizedCompare, OnlyIdenticalTextsTie)
{
    EXPECT_EQ(english().compare("Bank", "Bank"), 0);
    // The last pair looks the same on screen, but one text holds U+00E9 and the other "e" followed
    // by U+0301.
    for (const auto& [a, b] : {std::pair{"Bank", "bank"}, std::pair{"ａpple", "apple"},
                               std::pair{"Item 02", "Item 2"}, std::pair{"caf\u00e9", "cafe\u0301"}}) {
        const int forward = english().compare(a, b);
        EXPECT_NE(forward, 0) << a << " / " << b;
        EXPECT_EQ(english().compare(b, a), -forward) << a << " / " << b;
    }
}

TEST(LocalizedCompare, SortKeysOrderAsTheComparison)
{
    // The s suffix keeps the zero byte inside "a\0b"; as a plain C string the text would end after
    // "a".
    const std::vector<std::string> texts = {
        "Item 2", "Item 10",   "Item 02",    "apple", "Apple",  "ａpple",  "Bank",   "bank",   "cote", "côte",
        "cotes",  "caf\u00e9", "cafe\u0301", "",      "Team 9", "Team 10", "Zürich", "zurich", "a\0b"s};
    for (const auto& a : texts) {
        for (const auto& b : texts) {
            const int byCompare = english().compare(a, b);
            const int byKey = english().sortKey(a).compare(english().sortKey(b));
            // Signs are compared, not values, since the two calls may differ in magnitude.
            // Agreement on "less" and on "equal" also settles "greater".
            EXPECT_EQ(byCompare < 0, byKey < 0) << a << " / " << b;
            EXPECT_EQ(byCompare == 0, byKey == 0) << a << " / " << b;
        }
    }
}
