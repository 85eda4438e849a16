/*
 * Derives the search form and title sort key of an entry, and orders entries by those keys.
 * Sorting first compares a number cut from each key, then the whole keys, then the old positions.
 */
#include "indexed_entry.h"

#include <algorithm>
#include <cstdint>

EntryIndexer::EntryIndexer(const icu::Locale& locale)
    : search_(locale)
    , compare_(locale)
{
}

IndexedEntry EntryIndexer::index(VaultEntry entry)
{
    // Both derived values must be made before `entry` is moved into the result.
    EntrySearch search(entry, search_);
    std::string titleSortKey = compare_.sortKey(entry.content.title);
    return {std::move(entry), std::move(titleSortKey), std::move(search)};
}

void sortByTitle(std::vector<std::shared_ptr<const IndexedEntry>>& entries)
{
    if (entries.size() < 2) {
        return;
    }
    const std::string_view first = entries.front()->titleSortKey;
    std::size_t shared = first.size();
    // The common beginning can only shrink: keys "abcd" and "abxy" leave `shared` at 2, and their
    // heads start at "cd" and "xy".
    for (const auto& entry : entries) {
        const std::string_view key = entry->titleSortKey;
        shared = static_cast<std::size_t>(
            std::ranges::mismatch(first.substr(0, shared), key.substr(0, std::min(shared, key.size()))).in1 -
            first.begin());
    }
    struct Keyed {
        // The eight bytes after the shared beginning, big-endian, zeros past the end: when they differ, they
        // order the keys as the whole keys do.
        std::uint64_t head;
        std::size_t position;
        std::shared_ptr<const IndexedEntry> entry;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string_view key = entries[i]->titleSortKey;
        std::uint64_t head = 0;
        for (std::size_t b = 0; b < 8; ++b) {
            const std::size_t at = shared + b;
            // The unsigned cast keeps bytes from 0x80 up from being sign-extended over the bytes
            // already shifted in.
            head = head << 8 | (at < key.size() ? static_cast<std::uint8_t>(key[at]) : 0);
        }
        // Leaves a null pointer in `entries` until the last loop puts the sorted ones back.
        keyed.push_back({head, i, std::move(entries[i])});
    }
    std::ranges::sort(keyed, [](const Keyed& a, const Keyed& b) {
        if (a.head != b.head) {
            return a.head < b.head;
        }
        const int order = a.entry->titleSortKey.compare(b.entry->titleSortKey);
        // std::ranges::sort is not stable, so the position settles equal keys.
        return order != 0 ? order < 0 : a.position < b.position;
    });
    for (std::size_t i = 0; i < entries.size(); ++i) {
        entries[i] = std::move(keyed[i].entry);
    }
}
