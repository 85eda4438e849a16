/*
 * Opens a vault state for one user in stages: category names first, then items, each filed under
 * the name found for its category, then sorted lists for display. The opening stages run in
 * parallel, with each index writing only its own slot of a shared vector. Records whose inputs
 * match the generation kept by the previous completed decryption are taken over from it, and a
 * complete run publishes its own generation for the next. A record that does not open becomes an
 * empty result, so that one damaged record does not fail the rest.
 */
#include "decrypt_cache.h"
#include "decryption.h"
#include "errors.h"
#include "parallel_for.h"
#include "primitives.h"
#include "records/current_locale.h"
#include "records/localized_compare.h"
#include "records/unicode_text.h"
#include "session.h"

#include <algorithm>
#include <map>
#include <set>

namespace VaultCrypto {
namespace {

using Generation = DecryptCache::Generation;
using CategoryNames = std::map<std::string, std::string>;

// Kind "item", id "a" and epoch 3 give "item/a/3". The text is part of the bindings, so a change
// to its form would leave existing records unopenable.
std::string resourceOf(std::string_view kind, const std::string& id, std::int64_t keyEpoch)
{
    return std::string(kind) + "/" + id + "/" + std::to_string(keyEpoch);
}

// The category's name, or nothing when its wrap or its sealed name does not open.
std::optional<SecretBytes> openName(const Session& session, const VaultState::Category& category)
{
    try {
        const std::string resource = resourceOf("category", category.id, category.keyEpoch);
        const SymmetricKey key = session.unwrap(*category.wrap, resource);
        // A category name is bound to the resource alone; an item's ciphertext adds its version,
        // as in "item/a/3/7".
        return open(category.encryptedName, key, resource);
    } catch (const std::exception&) {
        // The failure is recorded like a result, so a category with unchanged inputs is not tried
        // again by the next decryption.
        return std::nullopt;
    }
}

// The item's content, or nothing when its wrap or ciphertext does not open or the plaintext does not decode.
std::optional<VaultEntry::Content> openContent(const Session& session, const VaultState::Item& item)
{
    try {
        const std::string resource = resourceOf("item", item.id, item.keyEpoch);
        const SymmetricKey key = session.unwrap(*item.wrap, resource);
        // Held in a wiping buffer, so the JSON text is zeroed when this function returns or
        // decoding throws.
        const SecretBytes plaintext =
            open(item.ciphertext, key, resource + "/" + std::to_string(item.version));
        return VaultEntry::Content::fromJson(plaintext.text());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Every category of the state, in order, as opened now or, from the same inputs, by the previous
// decryption; nothing for one without a wrap.
Generation::Categories openCategories(const Session& session, const VaultState& state,
                                      const Generation* previous, const std::stop_token& stop)
{
    // One null slot for each category, sized before the threads start: they fill different
    // elements and never resize the vector, so no lock is needed.
    Generation::Categories opened(state.categories.size());
    parallelFor(state.categories.size(), stop, [&] {
        return [&](std::size_t i) {
            const VaultState::Category& category = state.categories[i];
            if (!category.wrap) {
                return;
            }
            if (auto kept = previous ? previous->category(category, i) : nullptr) {
                // Shares the record of the previous generation instead of copying its name.
                opened[i] = std::move(kept);
                return;
            }
            opened[i] = std::make_shared<const DecryptCache::Category>(
                DecryptCache::Category{.id = category.id,
                                       .keyEpoch = category.keyEpoch,
                                       .sealed = DecryptCache::digestOf(category.encryptedName, *category.wrap),
                                       .name = openName(session, category)});
        };
    });
    return opened;
}

CategoryNames namesOf(const Generation::Categories& categories)
{
    CategoryNames names;
    for (const auto& category : categories) {
        // Leaves an earlier name standing: if id c first opens as "Work" and a second c does not
        // open, c stays "Work". A second c that opens to invalid UTF-8 removes it.
        if (!category || !category->name) {
            continue;
        }
        // A later category with the same id replaces an earlier one, also when its name is not text.
        if (const std::string_view name = category->name->text(); UnicodeText::isValidUtf8(name)) {
            names.insert_or_assign(category->id, std::string(name));
        } else {
            names.erase(category->id);
        }
    }
    return names;
}

// An item without a category, or with one whose name did not open, gets no name but is still
// listed.
std::optional<std::string> nameOf(const CategoryNames& names, const std::optional<std::string>& categoryId)
{
    if (categoryId) {
        if (const auto found = names.find(*categoryId); found != names.end()) {
            return found->second;
        }
    }
    return std::nullopt;
}

// The items of the state from `first` on, `count` of them, into the same places of `opened`: as opened now
// or, from the same inputs, by the previous decryption; nothing for one without a wrap. An entry is indexed
// again when its category name or the locale changed.
void openItems(const Session& session, const VaultState& state, std::size_t first, std::size_t count,
               const CategoryNames& names, const Generation* previous, const icu::Locale& locale,
               const std::stop_token& stop, Generation::Items& opened)
{
    // The locale matters because entries are indexed for it; kept ones made under another locale
    // are indexed again below.
    const bool sameLocale = previous && previous->locale() == locale.getName();
    parallelFor(count, stop, [&] {
        // Made on the first entry this thread indexes: a refresh of an unchanged vault needs none.
        return [&, indexer = std::shared_ptr<EntryIndexer>()](std::size_t offset) mutable {
            // The loop counts from zero within the requested range: with `first` at 40, offset 2
            // is item 42 and fills opened[42].
            const std::size_t i = first + offset;
            const VaultState::Item& item = state.items[i];
            if (!item.wrap) {
                return;
            }
            // Looks up the category name at the time of indexing, so an entry carries the name
            // from this state, not from the one its content was opened in.
            const auto indexed = [&](EntryContent content) {
                if (!indexer) {
                    indexer = std::make_shared<EntryIndexer>(locale);
                }
                return wipedOnRelease(indexer->index(
                    {item.id, item.categoryId, nameOf(names, item.categoryId), std::move(content)}));
            };
            const auto record = [&](std::shared_ptr<const IndexedEntry> entry) {
                return std::make_shared<const DecryptCache::Item>(
                    DecryptCache::Item{.id = item.id,
                                       .keyEpoch = item.keyEpoch,
                                       .version = item.version,
                                       .sealed = DecryptCache::digestOf(item.ciphertext, *item.wrap),
                                       .entry = std::move(entry)});
            };
            auto kept = previous ? previous->item(item, i) : nullptr;
            if (!kept) {
                auto content = openContent(session, item);
                // A null entry marks an item that did not open. It is still recorded, so that the
                // same ciphertext and wrap are not tried again next time.
                opened[i] = record(content ? indexed(std::move(*content)) : nullptr);
            } else if (const IndexedEntry* entry = kept->entry.get();
                       entry && (!sameLocale || entry->entry.categoryId != item.categoryId ||
                                 entry->entry.category != nameOf(names, item.categoryId))) {
                // Copies the content, as the kept entry is const and may still be in use by the
                // previous generation or by lists handed out earlier.
                opened[i] = record(indexed(entry->entry.content));
            } else {
                opened[i] = std::move(kept);
            }
        };
    });
}

std::vector<VaultContents::Category> sortedCategories(const CategoryNames& names, const icu::Locale& locale)
{
    const LocalizedCompare localized(locale);
    std::vector<VaultContents::Category> categories;
    for (const auto& [id, name] : names) {
        categories.push_back({id, name});
    }
    std::ranges::sort(categories, [&localized](const auto& a, const auto& b) {
        const int order = localized.compare(a.name, b.name);
        // Equal names fall back to the id, which gives a fixed order: two categories named "Work"
        // with ids a and b list a first.
        return order != 0 ? order < 0 : a.id < b.id;
    });
    return categories;
}

std::vector<VaultContents::Category> writableOf(const VaultState& state,
                                                const std::vector<VaultContents::Category>& categories)
{
    std::set<std::string> writableIds;
    for (const auto& category : state.categories) {
        // Level 2 and up counts as writable; level 1 or a missing level does not.
        if (category.level && *category.level > 1) {
            writableIds.insert(category.id);
        }
    }
    std::vector<VaultContents::Category> writable;
    // Filters the sorted list rather than the state, which keeps the display order and leaves out
    // categories whose name did not open.
    std::ranges::copy_if(categories, std::back_inserter(writable),
                         [&writableIds](const auto& category) { return writableIds.contains(category.id); });
    return writable;
}

} // namespace

Decryption::Decryption(const Session& session, const VaultState& state)
    : session_(session)
    , state_(state)
    , locale_(currentLocale())
    , items_(state.items.size())
{
    // Compares the whole key record, so a state fetched after the user's keys changed is refused
    // rather than having its items reported as unavailable.
    if (state.userId != session.userID() || !state.me || *state.me != session.keys()) {
        throw InvalidCiphertext();
    }
    // Fetched once and held, so the whole run compares against one generation even if another
    // decryption publishes meanwhile.
    previous_ = session.decrypted_->latest();
}

// May be called repeatedly to open the items in portions. The categories come first, in the first
// call, because indexing an item needs their names. The progress fields are set only after the
// work returns, so a call that throws does not count its portion as opened.
void Decryption::open(std::size_t count, const std::stop_token& stop)
{
    if (!categoriesOpened_) {
        categories_ = openCategories(session_, state_, previous_.get(), stop);
        names_ = namesOf(categories_);
        categoriesOpened_ = true;
    }
    // Limits the portion to what is left: with 10 items, three calls for 4 open 4, 4 and 2.
    count = std::min(count, state_.items.size() - openedItems_);
    openItems(session_, state_, openedItems_, count, names_, previous_.get(), locale_, stop, items_);
    openedItems_ += count;
}

VaultContents Decryption::contents()
{
    EntryList::Shared entries;
    entries.reserve(openedItems_);
    for (std::size_t i = 0; i < openedItems_; ++i) {
        // An empty slot is an item without a wrap, a null entry one that did not open; both end up
        // in the unavailable count.
        if (items_[i] && items_[i]->entry) {
            entries.push_back(items_[i]->entry);
        }
    }
    sortByTitle(entries);

    std::vector<VaultContents::Category> categories = sortedCategories(names_, locale_);
    std::vector<VaultContents::Category> writable = writableOf(state_, categories);
    // Must be taken before the entries are moved away below. With 10 items opened so far and 7
    // entries, 3 are unavailable; items not yet reached are not counted.
    const auto unavailable = static_cast<std::int64_t>(openedItems_ - entries.size());
    // The same entries in the same order as last time share the entries and search forms made then.
    const VaultContents* listed = previous_ ? previous_->listing(entries) : nullptr;
    VaultContents contents = listed ? VaultContents(*listed, unavailable, std::move(categories))
                                    : VaultContents(std::move(entries), unavailable, std::move(categories), locale_);
    // Set on both paths from the current state, since rights can change while the listed entries
    // stay the same.
    contents.canCreate = state_.canCreate;
    contents.writableCategories = std::move(writable);

    // A partial result is not published: it would replace the kept generation with one lacking the
    // items not yet reached, which would then be decrypted again.
    if (complete()) {
        session_.decrypted_->publish(
            std::make_shared<const Generation>(locale_.getName(), categories_, items_, contents));
    }
    return contents;
}

VaultContents Session::decrypt(const VaultState& state, std::stop_token stop) const
{
    Decryption decryption(*this, state);
    decryption.open(state.items.size(), stop);
    return decryption.contents();
}

} // namespace VaultCrypto
