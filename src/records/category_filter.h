#pragma once

#include <cstddef>
#include <functional>
#include <string>

struct VaultEntry;

// Which part of the vault the item list shows: every entry, the uncategorized ones, or those filed under
// one category id. Filters compare ids only, so an entry whose category name did not open still appears
// under its category.
class CategoryFilter {
public:
    // In declaration order; the position is part of the hash.
    enum class Case { all, uncategorized, category };

    CategoryFilter() = default;
    static CategoryFilter all() { return {}; }
    static CategoryFilter uncategorized() { return CategoryFilter(Case::uncategorized, {}); }
    static CategoryFilter category(std::string id) { return CategoryFilter(Case::category, std::move(id)); }

    Case which() const { return case_; }
    // The category id; empty unless which() is Case::category.
    const std::string& categoryId() const { return categoryId_; }

    bool includes(const VaultEntry& entry) const;

    bool operator==(const CategoryFilter&) const = default;

private:
    CategoryFilter(Case which, std::string categoryId)
        : case_(which)
        , categoryId_(std::move(categoryId))
    {
    }

    Case case_ = Case::all;
    std::string categoryId_;
};

template <> struct std::hash<CategoryFilter> {
    std::size_t operator()(const CategoryFilter& filter) const noexcept
    {
        const std::size_t position = static_cast<std::size_t>(filter.which());
        if (filter.which() != CategoryFilter::Case::category) {
            return std::hash<std::size_t>{}(position);
        }
        return std::hash<std::size_t>{}(position)*31 + std::hash<std::string>{}(filter.categoryId());
    }
};
