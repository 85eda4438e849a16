#pragma once

#include <string>
#include <string_view>
#include <vector>

// The plaintext of one item, as sealed into its ciphertext. Other clients write the same JSON, so the
// member names and the strictness of the reader are part of the data format. Used as VaultEntry::Content.
struct EntryContent {
    // One custom field of an item.
    struct Field {
        std::string name;
        std::string value;
        bool secret = false;

        // True for a field that carries the item's free-text description rather than a copyable value:
        // its name, trimmed of white space and lower-cased, is "description", "描述" or "说明".
        bool isDescription() const;

        bool operator==(const Field&) const = default;
    };

    std::string title;
    std::string url;
    std::string username;
    std::string password;
    std::string notes;
    std::vector<std::string> tags;
    std::vector<Field> fields;

    bool operator==(const EntryContent&) const = default;

    // Every member is required, with no defaults and no coercion; unknown members are ignored.
    // Throws Json::DecodingError.
    static EntryContent fromJson(std::string_view text);

    // Compact UTF-8 JSON with all members in declaration order; "/" is written as it is.
    std::string toJson() const;
};
