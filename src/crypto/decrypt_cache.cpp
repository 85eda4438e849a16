#include "decrypt_cache.h"

#include "content_wipe.h"

namespace VaultCrypto {
namespace {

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
    const std::shared_ptr<const Record>* candidate = nullptr;
    if (position < records.size() && records[position] && records[position]->id == input.id) {
        candidate = &records[position];
    } else {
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

bool DecryptCache::Category::openedFrom(const VaultState::Category& category) const
{
    return category.id == id && category.keyEpoch == keyEpoch && category.encryptedName == encryptedName &&
           category.wrap == wrap;
}

bool DecryptCache::Item::openedFrom(const VaultState::Item& item) const
{
    return item.id == id && item.keyEpoch == keyEpoch && item.version == version &&
           item.ciphertext == ciphertext && item.wrap == wrap;
}

DecryptCache::Generation::Generation(std::string locale, Categories categories, Items items,
                                     std::vector<const IndexedEntry*> listed, VaultContents contents)
    : locale_(std::move(locale))
    , categories_(std::move(categories))
    , items_(std::move(items))
    , listed_(std::move(listed))
    , contents_(std::move(contents))
{
}

const DecryptCache::Generation::Index& DecryptCache::Generation::index() const
{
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
