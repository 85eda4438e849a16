#include "errors.h"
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

void throwIfStopped(const std::stop_token& stop)
{
    if (stop.stop_requested()) {
        throw Cancelled();
    }
}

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
        return open(category.encryptedName, key, resource);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The item's content, or nothing when its wrap or ciphertext does not open or the plaintext does not decode.
std::optional<VaultEntry::Content> openContent(const Session& session, const VaultState::Item& item)
{
    try {
        const std::string resource = resourceOf("item", item.id, item.keyEpoch);
        const SymmetricKey key = session.unwrap(*item.wrap, resource);
        const SecretBytes plaintext =
            open(item.ciphertext, key, resource + "/" + std::to_string(item.version));
        return VaultEntry::Content::fromJson(plaintext.text());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::map<std::string, std::string> openCategoryNames(const Session& session, const VaultState& state,
                                                     const std::stop_token& stop)
{
    std::map<std::string, std::string> names;
    for (const auto& category : state.categories) {
        throwIfStopped(stop);
        if (!category.wrap) {
            continue;
        }
        const auto name = openName(session, category);
        if (!name) {
            continue;
        }
        // A later category with the same id replaces an earlier one, also when its name is not text.
        if (UnicodeText::isValidUtf8(name->text())) {
            names.insert_or_assign(category.id, std::string(name->text()));
        } else {
            names.erase(category.id);
        }
    }
    return names;
}

std::vector<VaultEntry> openEntries(const Session& session, const VaultState& state,
                                    const std::map<std::string, std::string>& names,
                                    const std::stop_token& stop)
{
    std::vector<VaultEntry> entries;
    for (const auto& item : state.items) {
        throwIfStopped(stop);
        if (!item.wrap) {
            continue;
        }
        auto content = openContent(session, item);
        if (!content) {
            continue;
        }
        std::optional<std::string> category;
        if (item.categoryId) {
            if (const auto found = names.find(*item.categoryId); found != names.end()) {
                category = found->second;
            }
        }
        entries.push_back({item.id, item.categoryId, std::move(category), std::move(*content)});
    }
    return entries;
}

} // namespace

VaultContents Session::decrypt(const VaultState& state, std::stop_token stop) const
{
    if (state.userId != userID_ || !state.me || *state.me != keys_) {
        throw InvalidCiphertext();
    }
    const auto names = openCategoryNames(*this, state, stop);
    std::vector<VaultEntry> entries = openEntries(*this, state, names, stop);

    const icu::Locale locale = currentLocale();
    const LocalizedCompare localized(locale);
    std::vector<VaultContents::Category> categories;
    for (const auto& [id, name] : names) {
        categories.push_back({id, name});
    }
    std::ranges::sort(categories, [&localized](const auto& a, const auto& b) {
        const int order = localized.compare(a.name, b.name);
        return order != 0 ? order < 0 : a.id < b.id;
    });
    std::ranges::stable_sort(entries, [&localized](const VaultEntry& a, const VaultEntry& b) {
        return localized(a.content.title, b.content.title);
    });

    std::set<std::string> writableIds;
    for (const auto& category : state.categories) {
        if (category.level && *category.level > 1) {
            writableIds.insert(category.id);
        }
    }
    std::vector<VaultContents::Category> writable;
    std::ranges::copy_if(categories, std::back_inserter(writable),
                         [&writableIds](const auto& category) { return writableIds.contains(category.id); });

    const auto unavailable = static_cast<std::int64_t>(state.items.size() - entries.size());
    VaultContents contents(std::move(entries), unavailable, std::move(categories), locale);
    contents.canCreate = state.canCreate;
    contents.writableCategories = std::move(writable);
    return contents;
}

} // namespace VaultCrypto
