#pragma once

#include "records/indexed_entry.h"
#include "records/vault_contents.h"
#include "records/vault_state.h"
#include "secret_bytes.h"

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace VaultCrypto {

// What the latest decryption with a session opened, so that the next one opens only the records whose inputs
// changed. A session and its copies share one; it goes with the last of them, and the plaintext in it is
// wiped then. Safe for concurrent decryptions: each reads one generation whole and then publishes the next.
class DecryptCache {
public:
    // The SHA-256 of a record's sealed text and its wrap: a record opened earlier is known again by it
    // without keeping a copy of its ciphertext, which would be as large as the state itself.
    using SealedDigest = std::array<std::uint8_t, 32>;
    static SealedDigest digestOf(std::string_view sealed, std::string_view wrap);

    // One category as opened, with the inputs it was opened from.
    struct Category {
        std::string id;
        std::int64_t keyEpoch = 0;
        // Of the sealed name and the wrap.
        SealedDigest sealed{};
        // The plaintext name; nothing when the wrap or the sealed name did not open.
        std::optional<SecretBytes> name;

        bool openedFrom(const VaultState::Category& category) const;
    };

    // One item as opened, with the inputs it was opened from.
    struct Item {
        std::string id;
        std::int64_t keyEpoch = 0;
        std::int64_t version = 0;
        // Of the ciphertext and the wrap.
        SealedDigest sealed{};
        // Nothing when the wrap or the ciphertext did not open or the content did not decode. Its content
        // texts are wiped when the last reference goes (wipedOnRelease).
        std::shared_ptr<const IndexedEntry> entry;

        bool openedFrom(const VaultState::Item& item) const;
    };

    // The records of one decryption, in the order of its state, with nothing where an element had no wrap.
    class Generation {
    public:
        using Categories = std::vector<std::shared_ptr<const Category>>;
        using Items = std::vector<std::shared_ptr<const Item>>;

        // `locale` is the one the entries were indexed under; `contents` lists the entries of `items`.
        Generation(std::string locale, Categories categories, Items items, VaultContents contents);

        const std::string& locale() const { return locale_; }

        // The contents made of exactly these entries in this order, whose listing can be shared; or nothing.
        const VaultContents* listing(const EntryList::Shared& entries) const
        {
            return contents_.entries() == EntryList(entries) ? &contents_ : nullptr;
        }

        // The record opened from exactly these inputs, or nothing. The record at the same position is tried
        // first: states seldom change their order, and looking up ids costs an index made on first need.
        std::shared_ptr<const Category> category(const VaultState::Category& category,
                                                 std::size_t position) const;
        std::shared_ptr<const Item> item(const VaultState::Item& item, std::size_t position) const;

    private:
        // Positions by id; a later element with the same id replaces an earlier one. The keys point into the
        // records' own ids.
        struct Index {
            std::unordered_map<std::string_view, std::size_t> categories;
            std::unordered_map<std::string_view, std::size_t> items;
        };
        const Index& index() const;

        std::string locale_;
        Categories categories_;
        Items items_;
        VaultContents contents_;
        mutable std::once_flag indexed_;
        mutable Index index_;
    };

    // Nothing before the first decryption.
    std::shared_ptr<const Generation> latest() const;
    void publish(std::shared_ptr<const Generation> generation);

private:
    mutable std::mutex mutex_;
    std::shared_ptr<const Generation> latest_;
};

// The entry, shared, with its content, category name and title sort key overwritten with zeros before it is
// freed.
std::shared_ptr<const IndexedEntry> wipedOnRelease(IndexedEntry entry);

} // namespace VaultCrypto
