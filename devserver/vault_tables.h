#pragma once

#include "sqlite.h"
#include "vault_records.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace DevServer {

// The vault's tables inside one locked use of the data file (see Storage). Rows come back in the
// order they were stored.
class VaultTables {
public:
    explicit VaultTables(Database& database)
        : db_(database)
    {
    }

    void insertUser(const UserRecord& user);
    void insertCategory(const CategoryRecord& category);
    void insertItem(const ItemRecord& item);
    void setPins(std::string_view userId, std::string_view encryptedPins);

    std::optional<UserRecord> user(std::string_view id);
    std::vector<UserRecord> users();

    bool categoryExists(std::string_view id);
    bool itemExists(std::string_view id);
    // The user's access level on the category, or nothing for a non-member.
    std::optional<std::int64_t> memberLevel(std::string_view categoryId, std::string_view userId);
    // The category's members that have a key record, each at its current key version.
    std::vector<Recipient> recipients(std::string_view categoryId);

    // What the user may see: the categories it is a member of, with its level and its wrap; the items
    // filed under them and the uncategorized items wrapped to it, with its wrap where one exists.
    std::vector<VaultState::Category> visibleCategories(std::string_view userId);
    std::vector<VaultState::Item> visibleItems(std::string_view userId);

private:
    std::vector<std::string> permissions(std::string_view userId);
    Database& db_;
};

} // namespace DevServer
