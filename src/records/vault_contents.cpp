#include "vault_contents.h"

#include "current_locale.h"
#include "search_words.h"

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
    : unavailableCount_(unavailableCount)
    , categories_(std::move(categories))
{
    auto listing = std::make_shared<Listing>();
    auto search = std::make_unique<CollationSearch>(locale);
    listing->searches.reserve(entries.size());
    for (const auto& entry : entries) {
        listing->searches.push_back(std::make_shared<const EntrySearch>(entry, *search));
    }
    listing->entries = std::move(entries);
    listing->search = std::move(search);
    listing_ = std::move(listing);
}

VaultContents::VaultContents(std::span<const IndexedEntry* const> entries, std::int64_t unavailableCount,
                             std::vector<Category> categories, const icu::Locale& locale)
    : unavailableCount_(unavailableCount)
    , categories_(std::move(categories))
{
    auto listing = std::make_shared<Listing>();
    listing->entries.reserve(entries.size());
    listing->searches.reserve(entries.size());
    for (const IndexedEntry* indexed : entries) {
        listing->entries.push_back(indexed->entry);
        listing->searches.push_back(indexed->search);
    }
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

std::vector<const VaultEntry*> VaultContents::visibleEntries(std::string_view query,
                                                             const CategoryFilter& filter) const
{
    const Listing& listing = *listing_;
    const SearchQuery words(searchWords(query), *listing.search);
    std::vector<const VaultEntry*> visible;
    const std::size_t count = listing.entries.size();
    visible.reserve(count);
    // The search forms are fetched in two steps ahead of the one searched: the form, then its weights.
    constexpr std::size_t ahead = 24;
    constexpr std::size_t cacheLine = 64;
    for (std::size_t i = 0; i < count; ++i) {
        if (!words.empty() && i + 2 * ahead < count) {
            const auto* form = reinterpret_cast<const char*>(listing.searches[i + 2 * ahead].get());
            for (std::size_t offset = 0; offset < sizeof(EntrySearch); offset += cacheLine) {
                __builtin_prefetch(form + offset);
            }
            __builtin_prefetch(form + sizeof(EntrySearch) - 1);
        }
        if (!words.empty() && i + ahead < count) {
            listing.searches[i + ahead]->prefetch();
        }
        if (filter.includes(listing.entries[i]) && (words.empty() || listing.searches[i]->matches(words))) {
            visible.push_back(&listing.entries[i]);
        }
    }
    return visible;
}

bool isNarrowed(std::string_view query, const CategoryFilter& filter)
{
    return !searchWords(query).empty() || filter != CategoryFilter::all();
}
