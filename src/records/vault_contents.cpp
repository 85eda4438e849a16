#include "vault_contents.h"

#include "current_locale.h"
#include "search_words.h"

#include <future>
#include <thread>

namespace {

// Below this many entries a second thread costs about what it saves.
constexpr std::size_t entriesForTwoThreads = 20000;

// The positions, from `first` to `last`, of the entries the filter includes and that match every word.
std::vector<std::size_t> visibleAmong(const EntryList::Shared& entries, std::size_t first, std::size_t last,
                                      const SearchQuery& words, const CategoryFilter& filter)
{
    std::vector<std::size_t> visible;
    visible.reserve(last - first);
    // The entries lie scattered over the heap (threads decrypt and index them side by side), and a scan that
    // waits for each in turn spends most of its time waiting: each search form is fetched well ahead of its
    // search, and its weights once the form is there.
    constexpr std::size_t ahead = 24;
    constexpr std::size_t cacheLine = 64;
    for (std::size_t i = first; i < last; ++i) {
        if (!words.empty() && i + 2 * ahead < last) {
            const auto* form = reinterpret_cast<const char*>(&entries[i + 2 * ahead]->search);
            for (std::size_t offset = 0; offset < sizeof(EntrySearch); offset += cacheLine) {
                __builtin_prefetch(form + offset);
            }
            __builtin_prefetch(form + sizeof(EntrySearch) - 1);
        }
        if (!words.empty() && i + ahead < last) {
            entries[i + ahead]->search.prefetch();
        }
        const IndexedEntry& entry = *entries[i];
        if (filter.includes(entry.entry) && (words.empty() || entry.search.matches(words))) {
            visible.push_back(i);
        }
    }
    return visible;
}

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
    if (count < entriesForTwoThreads || std::thread::hardware_concurrency() < 2) {
        return visibleAmong(entries, 0, count, words, filter);
    }
    // A keystroke waits for the whole scan: a large vault's second half is searched on another processor.
    const std::size_t middle = count / 2;
    std::future<std::vector<std::size_t>> secondHalf = std::async(
        std::launch::async, [&] { return visibleAmong(entries, middle, count, words, filter); });
    std::vector<std::size_t> visible = visibleAmong(entries, 0, middle, words, filter);
    const std::vector<std::size_t> rest = secondHalf.get();
    visible.insert(visible.end(), rest.begin(), rest.end());
    return visible;
}

bool isNarrowed(std::string_view query, const CategoryFilter& filter)
{
    return !searchWords(query).empty() || filter != CategoryFilter::all();
}
