#include "records/indexed_entry.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <unicode/locid.h>

// Titles that share long beginnings, differ past the eighth byte of their keys or not at all, and end inside
// those eight bytes.
TEST(SortByTitle, IsTheStableSortByTheLocalizedComparison)
{
    const icu::Locale english("en");
    EntryIndexer indexer(english);
    const LocalizedCompare compare(english);
    const std::vector<std::string> parts = {"Service ", "service", "Item 2", "Item 10", "a",
                                            "Ａ",       "é",       "e",      " "};
    std::mt19937 random(3);
    std::vector<std::shared_ptr<const IndexedEntry>> sorted;
    for (int i = 0; i < 300; ++i) {
        VaultEntry entry;
        entry.id = std::to_string(i);
        for (std::size_t n = random() % 4; n > 0; --n) {
            entry.content.title += parts[random() % parts.size()];
        }
        sorted.push_back(std::make_shared<const IndexedEntry>(indexer.index(std::move(entry))));
    }
    auto expected = sorted;
    std::ranges::stable_sort(expected, [&compare](const auto& a, const auto& b) {
        return compare(a->entry.content.title, b->entry.content.title);
    });
    sortByTitle(sorted);
    EXPECT_EQ(sorted, expected);
}
