#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class Collator;
class Locale;
U_NAMESPACE_END

// The ordering of names shown to users, as a file browser sorts them: by the collation rules of the
// locale, ignoring case and character width at first, comparing runs of digits by value ("Item 2" before
// "Item 10"), then forcing an order between texts that are equal so far but not identical ("bank" and
// "Bank"). Only identical texts compare equal.
class LocalizedCompare {
public:
    // Throws std::runtime_error when the locale's collation rules cannot be loaded.
    explicit LocalizedCompare(const icu::Locale& locale);
    ~LocalizedCompare();
    LocalizedCompare(LocalizedCompare&&) noexcept;
    LocalizedCompare& operator=(LocalizedCompare&&) noexcept;

    // Negative, zero or positive, as `a` sorts before, with or after `b`.
    int compare(std::string_view a, std::string_view b) const;
    bool operator()(std::string_view a, std::string_view b) const { return compare(a, b) < 0; }

    // A byte string whose plain (unsigned) order is the order of compare: sorting many texts by their keys,
    // worked out once each, is much cheaper than comparing the texts pairwise.
    std::string sortKey(std::string_view text) const;

private:
    std::unique_ptr<icu::Collator> loose_;
    std::unique_ptr<icu::Collator> exact_;
};
