#pragma once

#include "indexed_entry.h"

#include <compare>
#include <cstddef>
#include <iterator>
#include <memory>
#include <ranges>
#include <utility>
#include <vector>

// The entries of a vault's contents, in their order, as a read-only sequence of VaultEntry. The entries
// themselves are shared: with copies of the contents and with the decryption that opened them, so that a
// large vault's entries are held once. Its iterators stay valid while the contents they came from live.
class EntryList {
public:
    using Shared = std::vector<std::shared_ptr<const IndexedEntry>>;

    class Iterator {
    public:
        using iterator_concept = std::random_access_iterator_tag;
        using iterator_category = std::random_access_iterator_tag;
        using value_type = VaultEntry;
        using difference_type = std::ptrdiff_t;
        using pointer = const VaultEntry*;
        using reference = const VaultEntry&;

        Iterator() = default;
        explicit Iterator(Shared::const_iterator at)
            : at_(at)
        {
        }

        reference operator*() const { return (*at_)->entry; }
        pointer operator->() const { return &(*at_)->entry; }
        reference operator[](difference_type n) const { return at_[n]->entry; }

        Iterator& operator++() { return *this += 1; }
        Iterator operator++(int) { return std::exchange(*this, *this + 1); }
        Iterator& operator--() { return *this -= 1; }
        Iterator operator--(int) { return std::exchange(*this, *this - 1); }
        Iterator& operator+=(difference_type n)
        {
            at_ += n;
            return *this;
        }
        Iterator& operator-=(difference_type n) { return *this += -n; }
        friend Iterator operator+(Iterator i, difference_type n) { return i += n; }
        friend Iterator operator+(difference_type n, Iterator i) { return i += n; }
        friend Iterator operator-(Iterator i, difference_type n) { return i -= n; }
        friend difference_type operator-(const Iterator& a, const Iterator& b) { return a.at_ - b.at_; }
        bool operator==(const Iterator&) const = default;
        auto operator<=>(const Iterator&) const = default;

    private:
        Shared::const_iterator at_;
    };

    explicit EntryList(const Shared& entries)
        : entries_(&entries)
    {
    }

    std::size_t size() const { return entries_->size(); }
    bool empty() const { return entries_->empty(); }
    const VaultEntry& operator[](std::size_t i) const { return (*entries_)[i]->entry; }
    const VaultEntry& front() const { return entries_->front()->entry; }
    const VaultEntry& back() const { return entries_->back()->entry; }
    Iterator begin() const { return Iterator(entries_->begin()); }
    Iterator end() const { return Iterator(entries_->end()); }

    // Whether both list the very same entries in the same order, as contents made again from an unchanged
    // vault do; equal entries held apart are not the same.
    bool operator==(const EntryList& other) const { return *entries_ == *other.entries_; }

private:
    const Shared* entries_;
};

// The iterators point into the contents, not into the list object.
template <> inline constexpr bool std::ranges::enable_borrowed_range<EntryList> = true;
