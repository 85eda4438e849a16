#include "vault_contents.h"

#include "current_locale.h"
#include "search_words.h"

VaultContents::VaultContents()
    : VaultContents({}, 0, {})
{
}

VaultContents::VaultContents(std::vector<VaultEntry> entries, std::int64_t unavailableCount,
                             std::vector<Category> categories)
    : VaultContents(std::move(entries), unavailableCount, std::move(categories), currentLocale())
{
}

VaultContents::VaultContents(std::vector<VaultEntry> entries, std::int64_t unavailableCount,
                             std::vector<Category> categories, const icu::Locale& locale)
    : entries_(std::move(entries))
    , unavailableCount_(unavailableCount)
    , categories_(std::move(categories))
{
    auto search = std::make_shared<CollationSearch>(locale);
    entrySearches_.reserve(entries_.size());
    for (const auto& entry : entries_) {
        entrySearches_.push_back(std::make_shared<const EntrySearch>(entry, *search));
    }
    search_ = std::move(search);
}

VaultContents::VaultContents(std::span<const IndexedEntry* const> entries, std::int64_t unavailableCount,
                             std::vector<Category> categories, const icu::Locale& locale)
    : unavailableCount_(unavailableCount)
    , categories_(std::move(categories))
    , search_(std::make_shared<const CollationSearch>(locale))
{
    entries_.reserve(entries.size());
    entrySearches_.reserve(entries.size());
    for (const IndexedEntry* indexed : entries) {
        entries_.push_back(indexed->entry);
        entrySearches_.push_back(indexed->search);
    }
}

std::vector<const VaultEntry*> VaultContents::visibleEntries(std::string_view query,
                                                             const CategoryFilter& filter) const
{
    const SearchQuery words(searchWords(query), *search_);
    std::vector<const VaultEntry*> visible;
    visible.reserve(entries_.size());
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (filter.includes(entries_[i]) && (words.empty() || entrySearches_[i]->matches(words))) {
            visible.push_back(&entries_[i]);
        }
    }
    return visible;
}

bool isNarrowed(std::string_view query, const CategoryFilter& filter)
{
    return !searchWords(query).empty() || filter != CategoryFilter::all();
}
