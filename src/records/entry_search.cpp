/*
 * Derives the query words and an entry's texts through CollationSearch ahead of time, so that
 * matching only compares weights; both sides need the rules of the same locale.
 */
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
    : texts_(search.texts(entry.searchTexts()))
{
}

bool EntrySearch::matches(const SearchQuery& query) const
{
    // A query without words matches every entry.
    return std::ranges::all_of(query.words(),
                               [this](const auto& word) { return CollationSearch::contains(texts_, word); });
}
