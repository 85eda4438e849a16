#pragma once

#include "vault_entry.h"

#include <optional>
#include <string>
#include <string_view>

// What the user typed into the new-item form. A new draft has empty texts and no category.
struct ItemDraft {
    std::string title;
    std::string username;
    std::string password;
    std::string url;
    std::string notes;
    std::optional<std::string> categoryID;

    // The item's content after normalizing and checking the draft, or nothing when the draft is not valid.
    // Title and address are trimmed; an address without a scheme gets "https://"; lengths are counted in
    // user-perceived characters (title 1...200, address 2000, username 500, password 1000, notes 10000);
    // an address must be an http or https address without white space.
    std::optional<VaultEntry::Content> content() const;
};

// The name a new category gets: trimmed, not empty and at most 100 UTF-16 code units; else nothing.
std::optional<std::string> validCategoryName(std::string_view typed);
