#include "vault_contents.h"

#include "current_locale.h"
#include "search_words.h"

namespace {

EntryList::Shared indexed(std::vector<VaultEntry> entries, const icu::Locale& locale)
{
    EntryIndexer indexer(locale);
    EntryList::Shared shared;
    shared.reserve(entries.size());
    for (auto& entry : entries) {
        shared.push_back(std::make_shared<const IndexedEntry>(indexer.index(std::move(entry))));
    }
    return shared;
}

} // namespace

VaultContents::VaultContents()
    : VaultContents(std::vector<VaultEntry>{}, 0, {})
{
}

VaultContents::VaultContents(std::vector<VaultEntry> entries, std::int64_t unavailableCount,
                             std::vector<Category> categories)
    : VaultContents(std::move(entries), unavailableCount, std::move(categories), currentLocale())
{
}

VaultContents::VaultContents(std::vector<VaultEntry> entries, std::int64_t unavailableCount,
                             std::vector<Category> categories, const icu::Locale& locale)
    : VaultContents(indexed(std::move(entries), locale), unavailableCount, std::move(categories), locale)
{
}

VaultContents::VaultContents(EntryList::Shared entries, std::int64_t unavailableCount,
                             std::vector<Category> categories, const icu::Locale& locale)
    : unavailableCount_(unavailableCount)
    , categories_(std::move(categories))
{
    auto listing = std::make_shared<Listing>();
    listing->entries = std::move(entries);
    listing->search = std::make_unique<const CollationSearch>(locale);
    listing_ = std::move(listing);
}

VaultContents::VaultContents(const VaultContents& listed, std::int64_t unavailableCount,
                             std::vector<Category> categories)
    : listing_(listed.listing_)
    , unavailableCount_(unavailableCount)
    , categories_(std::move(categories))
{
}

std::vector<std::size_t> VaultContents::visibleEntries(std::string_view query, const CategoryFilter& filter) const
{
    const Listing& listing = *listing_;
    const SearchQuery words(searchWords(query), *listing.search);
    const EntryList::Shared& entries = listing.entries;
    const std::size_t count = entries.size();
    std::vector<std::size_t> visible;
    visible.reserve(count);
    // The entries lie scattered over the heap (threads decrypt and index them side by side), and a scan that
    // waits for each in turn spends most of its time waiting: each search form is fetched well ahead of its
    // search, and its weights once the form is there.
    constexpr std::size_t ahead = 24;
    constexpr std::size_t cacheLine = 64;
    for (std::size_t i = 0; i < count; ++i) {
        if (!words.empty() && i + 2 * ahead < count) {
            const auto* form = reinterpret_cast<const char*>(&entries[i + 2 * ahead]->search);
            for (std::size_t offset = 0; offset < sizeof(EntrySearch); offset += cacheLine) {
                __builtin_prefetch(form + offset);
            }
            __builtin_prefetch(form + sizeof(EntrySearch) - 1);
        }
        if (!words.empty() && i + ahead < count) {
            entries[i + ahead]->search.prefetch();
        }
        const IndexedEntry& entry = *entries[i];
        if (filter.includes(entry.entry) && (words.empty() || entry.search.matches(words))) {
            visible.push_back(i);
        }
    }
    return visible;
}

bool isNarrowed(std::string_view query, const CategoryFilter& filter)
{
    return !searchWords(query).empty() || filter != CategoryFilter::all();
}
