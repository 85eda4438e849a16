#include "entry_search.h"

#include "vault_entry.h"

#include <algorithm>

SearchQuery::SearchQuery(const std::vector<std::string>& words, const CollationSearch& search)
{
    words_.reserve(words.size());
    for (const auto& word : words) {
        words_.push_back(search.word(word));
    }
}

EntrySearch::EntrySearch(const VaultEntry& entry, CollationSearch& search)
{
    const auto texts = entry.searchTexts();
    texts_.reserve(texts.size());
    for (const auto text : texts) {
        texts_.push_back(search.text(text));
    }
}

bool EntrySearch::matches(const SearchQuery& query) const
{
    return std::ranges::all_of(query.words(), [this](const CollationSearch::Word& word) {
        return std::ranges::any_of(
            texts_, [&word](const auto& text) { return CollationSearch::contains(text, word); });
    });
}
