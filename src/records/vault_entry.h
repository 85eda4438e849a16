#pragma once

#include "entry_content.h"

#include <optional>
#include <string>
#include <vector>

// One decrypted item. Its identity is `id`.
struct VaultEntry {
    using Content = EntryContent;

    std::string id;
    std::optional<std::string> categoryId;
    // The decrypted name of the category; absent also when the category's name did not open.
    std::optional<std::string> category;
    Content content;

    // What the search reads, in this order: title, username, url, category name (empty when absent),
    // then the tags. Never the password, the notes, the custom fields or the ids.
    std::vector<std::string_view> searchTexts() const;

    // True when every word is contained, ignoring case and diacritics under the current locale, in at least
    // one search text. Works the texts out afresh; VaultContents::visibleEntries does so once per vault.
    bool matches(const std::vector<std::string>& words) const;
};
