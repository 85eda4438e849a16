#include "decrypt_cache.h"

namespace VaultCrypto {
namespace {

template <typename Record>
using Records = std::unordered_map<std::string_view, std::shared_ptr<const Record>>;

template <typename Record, typename Input>
std::shared_ptr<const Record> find(const Records<Record>& records, const Input& input)
{
    const auto found = records.find(input.id);
    return found != records.end() && found->second->openedFrom(input) ? found->second : nullptr;
}

template <typename Record> void addRecord(Records<Record>& records, std::shared_ptr<const Record> record)
{
    // The key is a view of the record's own id, so it must be replaced along with the record.
    records.erase(record->id);
    const std::string_view id = record->id;
    records.emplace(id, std::move(record));
}

void wipeContent(VaultEntry& entry)
{
    EntryContent& content = entry.content;
    for (std::string* text :
         {&content.title, &content.url, &content.username, &content.password, &content.notes}) {
        wipe(*text);
    }
    for (std::string& tag : content.tags) {
        wipe(tag);
    }
    for (EntryContent::Field& field : content.fields) {
        wipe(field.name);
        wipe(field.value);
    }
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

std::shared_ptr<const DecryptCache::Category>
DecryptCache::Generation::category(const VaultState::Category& category) const
{
    return find(categories, category);
}

std::shared_ptr<const DecryptCache::Item> DecryptCache::Generation::item(const VaultState::Item& item) const
{
    return find(items, item);
}

void DecryptCache::Generation::add(std::shared_ptr<const Category> category)
{
    addRecord(categories, std::move(category));
}

void DecryptCache::Generation::add(std::shared_ptr<const Item> item)
{
    addRecord(items, std::move(item));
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
        delete owned;
    });
}

} // namespace VaultCrypto
