/*
 * Finds records that an earlier decryption opened and decides whether they still stand for the
 * same sealed input. A lookup in a Generation goes through find, which picks a candidate by
 * position or id and leaves the verdict to openedFrom. Generations are shared as const, so a
 * reader keeps the one it got from latest() while publish() puts the next in place. Only the id
 * index is filled in later, on first need.
 */
#include "decrypt_cache.h"

#include "content_wipe.h"
#include "errors.h"

#include <openssl/evp.h>

namespace VaultCrypto {
namespace {

// Empty elements are skipped, so each position found leads to a record. For the ids a, b, a the
// map gives 2 for a, while its key still views the first record's string; both records live as
// long as the vector holds them.
template <typename Record>
std::unordered_map<std::string_view, std::size_t>
positionsById(const std::vector<std::shared_ptr<const Record>>& records)
{
    std::unordered_map<std::string_view, std::size_t> positions;
    positions.reserve(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (records[i]) {
            positions.insert_or_assign(records[i]->id, i);
        }
    }
    return positions;
}

// The record at `position` if it has the input's id, else the one the index gives for the id; either only
// when opened from exactly the input.
template <typename Record, typename Input, typename Index>
std::shared_ptr<const Record> find(const std::vector<std::shared_ptr<const Record>>& records,
                                   const Input& input, std::size_t position, const Index& index)
{
    // Points at the vector's own element, so the reference count changes only when a record is
    // returned.
    const std::shared_ptr<const Record>* candidate = nullptr;
    if (position < records.size() && records[position] && records[position]->id == input.id) {
        candidate = &records[position];
    } else {
        // Calling index() may build the whole index, so it happens only when the position did not
        // match.
        const auto& positions = index();
        const auto found = positions.find(input.id);
        if (found == positions.end()) {
            return nullptr;
        }
        candidate = &records[found->second];
    }
    return (*candidate)->openedFrom(input) ? *candidate : nullptr;
}

void wipeContent(VaultEntry& entry)
{
    wipe(entry.content);
    if (entry.category) {
        wipe(*entry.category);
    }
}

} // namespace

DecryptCache::SealedDigest DecryptCache::digestOf(std::string_view sealed, std::string_view wrap)
{
    // Fetched once, as the cipher of the opens is: the digest is immutable and serves every thread.
    static const std::unique_ptr<EVP_MD, decltype(&EVP_MD_free)> sha256(EVP_MD_fetch(nullptr, "SHA256", nullptr),
                                                                        EVP_MD_free);
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    // The sealed text's length first, so that no other split of the same bytes gives the same digest.
    const std::uint64_t sealedSize = sealed.size();
    SealedDigest digest{};
    // The checks stop at the first failure, so a missing digest or context is never used, and each
    // failure ends in the same exception.
    if (!sha256 || !context || EVP_DigestInit_ex2(context.get(), sha256.get(), nullptr) != 1 ||
        EVP_DigestUpdate(context.get(), &sealedSize, sizeof sealedSize) != 1 ||
        EVP_DigestUpdate(context.get(), sealed.data(), sealed.size()) != 1 ||
        EVP_DigestUpdate(context.get(), wrap.data(), wrap.size()) != 1 ||
        EVP_DigestFinal_ex(context.get(), digest.data(), nullptr) != 1) {
        throw InvalidCiphertext();
    }
    return digest;
}

bool DecryptCache::Category::openedFrom(const VaultState::Category& category) const
{
    // The cheap comparisons come first, so hashing is done only when they all agree. A category
    // without a wrap never matches.
    return category.id == id && category.keyEpoch == keyEpoch && category.wrap &&
           digestOf(category.encryptedName, *category.wrap) == sealed;
}

bool DecryptCache::Item::openedFrom(const VaultState::Item& item) const
{
    // The version must match as well, so an item saved again is opened anew even under the same
    // key epoch.
    return item.id == id && item.keyEpoch == keyEpoch && item.version == version &&
           item.wrap && digestOf(item.ciphertext, *item.wrap) == sealed;
}

DecryptCache::Generation::Generation(std::string locale, Categories categories, Items items,
                                     VaultContents contents)
    : locale_(std::move(locale))
    , categories_(std::move(categories))
    , items_(std::move(items))
    , contents_(std::move(contents))
{
}

const DecryptCache::Generation::Index& DecryptCache::Generation::index() const
{
    // Threads sharing this generation may arrive together: one builds the index and the others
    // wait for it. If building throws, the flag stays unset and the next call tries again.
    std::call_once(indexed_, [this] { index_ = {positionsById(categories_), positionsById(items_)}; });
    return index_;
}

std::shared_ptr<const DecryptCache::Category>
DecryptCache::Generation::category(const VaultState::Category& category, std::size_t position) const
{
    return find(
        categories_, category, position, [this]() -> const auto& { return index().categories; });
}

std::shared_ptr<const DecryptCache::Item> DecryptCache::Generation::item(const VaultState::Item& item,
                                                                         std::size_t position) const
{
    return find(
        items_, item, position, [this]() -> const auto& { return index().items; });
}

std::shared_ptr<const DecryptCache::Generation> DecryptCache::latest() const
{
    const std::lock_guard lock(mutex_);
    return latest_;
}

void DecryptCache::publish(std::shared_ptr<const Generation> generation)
{
    const std::lock_guard lock(mutex_);
    // The swap leaves the previous generation in the parameter, which outlives the lock. If this
    // was its last reference, its records are wiped and freed after the mutex is released.
    latest_.swap(generation);
}

std::shared_ptr<const IndexedEntry> wipedOnRelease(IndexedEntry entry)
{
    return std::shared_ptr<const IndexedEntry>(new IndexedEntry(std::move(entry)), [](IndexedEntry* owned) {
        wipeContent(owned->entry);
        wipe(owned->titleSortKey); // it ends with the title itself
        delete owned;
    });
}

} // namespace VaultCrypto
