#pragma once

#include "category_filter.h"
#include "entry_list.h"
#include "indexed_entry.h"
#include "vault_entry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unicode/uversion.h>
#include <vector>

U_NAMESPACE_BEGIN
class Locale;
U_NAMESPACE_END

// The whole decrypted vault as the panel shows it. Entries, the unavailable count and the categories are
// fixed when the value is built; `canCreate` and `writableCategories` may change afterwards.
class VaultContents {
public:
    // A category whose name opened. Its identity is `id`.
    struct Category {
        std::string id;
        std::string name;

        bool operator==(const Category&) const = default;
    };

    VaultContents();
    // Derives every entry's searchable form once, under the collation rules of `locale`
    // (currentLocale() unless given).
    VaultContents(std::vector<VaultEntry> entries, std::int64_t unavailableCount,
                  std::vector<Category> categories);
    VaultContents(std::vector<VaultEntry> entries, std::int64_t unavailableCount,
                  std::vector<Category> categories, const icu::Locale& locale);
    // Entries indexed under the rules of `locale`, in the order given: shared with their search forms, not
    // copied or worked out again.
    VaultContents(EntryList::Shared entries, std::int64_t unavailableCount, std::vector<Category> categories,
                  const icu::Locale& locale);
    // The entries of `listed`, with their search forms, shared rather than copied.
    VaultContents(const VaultContents& listed, std::int64_t unavailableCount,
                  std::vector<Category> categories);

    EntryList entries() const { return EntryList(listing_->entries); }
    std::int64_t unavailableCount() const { return unavailableCount_; }
    const std::vector<Category>& categories() const { return categories_; }

    bool canCreate = false;
    std::vector<Category> writableCategories;

    // The entries the item list shows, as positions in entries(), in stored order: those the filter includes
    // and that match every word of the query.
    std::vector<std::size_t> visibleEntries(std::string_view query, const CategoryFilter& filter) const;

private:
    // The entries with their search forms, and the rules that put query words into the same form.
    // Immutable once built: copies of the contents share it, and the entries may also be shared with the
    // decryption that made them.
    struct Listing {
        EntryList::Shared entries;
        std::unique_ptr<const CollationSearch> search;
    };

    std::shared_ptr<const Listing> listing_;
    std::int64_t unavailableCount_ = 0;
    std::vector<Category> categories_;
};

// Whether the list shows less than the whole vault: the query has at least one word, or the filter is not
// `all`.
bool isNarrowed(std::string_view query, const CategoryFilter& filter);
