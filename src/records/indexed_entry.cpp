#include "indexed_entry.h"

EntryIndexer::EntryIndexer(const icu::Locale& locale)
    : search_(locale)
    , compare_(locale)
{
}

IndexedEntry EntryIndexer::index(VaultEntry entry)
{
    auto search = std::make_shared<const EntrySearch>(entry, search_);
    std::string titleSortKey = compare_.sortKey(entry.content.title);
    return {std::move(entry), std::move(titleSortKey), std::move(search)};
}
