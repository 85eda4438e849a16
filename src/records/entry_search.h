#pragma once

#include "collation_search.h"

#include <string>
#include <vector>

struct VaultEntry;

// The words of one query, in searchable form.
class SearchQuery {
public:
    SearchQuery(const std::vector<std::string>& words, const CollationSearch& search);

    bool empty() const { return words_.empty(); }
    const std::vector<CollationSearch::Word>& words() const { return words_; }

private:
    std::vector<CollationSearch::Word> words_;
};

// The searchable form of one entry's search texts, derived once from the entry.
class EntrySearch {
public:
    EntrySearch(const VaultEntry& entry, CollationSearch& search);

    // Every word lies inside at least one text; the test stops at the first word that none contains.
    bool matches(const SearchQuery& query) const;
    // Asks the processor to bring the weights of the texts into its cache, ahead of a search.
    void prefetch() const { texts_.prefetch(); }

private:
    CollationSearch::Texts texts_;
};
