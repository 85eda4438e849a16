/*
 * Tests an entry's category id against the filter; an entry without one never matches a specific
 * category.
 */
#include "category_filter.h"

#include "vault_entry.h"

bool CategoryFilter::includes(const VaultEntry& entry) const
{
    switch (case_) {
    case Case::all:
        return true;
    case Case::uncategorized:
        return !entry.categoryId;
    case Case::category:
        return entry.categoryId == categoryId_;
    }
    return false;
}
