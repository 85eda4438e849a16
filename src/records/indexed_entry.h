#pragma once

#include "collation_search.h"
#include "entry_search.h"
#include "localized_compare.h"
#include "vault_entry.h"

#include <memory>
#include <string>
#include <vector>

// A decrypted entry with what listing it takes, worked out once: its search form, and the key by which it
// sorts by title (LocalizedCompare::sortKey). Building contents from indexed entries, and indexing each
// entry only when it is new or changed, keeps the work for a vault that barely changed small.
struct IndexedEntry {
    VaultEntry entry;
    std::string titleSortKey;
    EntrySearch search;
};

// Indexes entries under the rules of one locale. Not for concurrent use: one per thread.
class EntryIndexer {
public:
    // Throws std::runtime_error when the locale's collation or break rules cannot be loaded.
    explicit EntryIndexer(const icu::Locale& locale);

    IndexedEntry index(VaultEntry entry);

private:
    CollationSearch search_;
    LocalizedCompare compare_;
};

// Sorts by title in the localized order, keeping the order of entries with the same title: by their sort
// keys, most of them told apart by the eight bytes after the beginning all keys share, compared as one
// number.
void sortByTitle(std::vector<std::shared_ptr<const IndexedEntry>>& entries);
