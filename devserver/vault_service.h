#pragma once

#include "storage.h"
#include "vault_records.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace DevServer {

class VaultTables;

// What a new category carries to "vault_save_category".
struct NewCategoryRequest {
    std::string id;
    std::string encryptedName;
    std::vector<WrapRecord> wraps;
    bool expectsRevision = false;
};

// What a new item carries to "vault_save_item".
struct NewItemRequest {
    std::string id;
    std::optional<std::string> categoryId;
    bool expectsVersion = false;
    std::int64_t keyEpoch = 1;
    std::string ciphertext;
    std::vector<WrapRecord> wraps;
};

// The vault's remote procedures for one signed-in caller. Reads return only what the caller may see;
// writes check rights (403) and the state they build on (409) before anything is stored.
class VaultService {
public:
    explicit VaultService(Storage& storage)
        : storage_(storage)
    {
    }

    UserRecord caller(const std::string& userId);
    std::vector<std::string> permissions(const std::string& userId);
    // The vault state as JSON text.
    std::string state(const std::string& userId);
    // Stands for what state(userId) shows now, with the same checks: it changes with every write to the
    // data, and differs between users and between runs of the server.
    std::string stateTag(const std::string& userId);
    nlohmann::ordered_json preview(const std::string& userId, const std::string& categoryId);

    void saveCategory(const std::string& userId, const NewCategoryRequest& category);
    void saveItem(const std::string& userId, const NewItemRequest& item);
    void savePins(const std::string& userId, const std::string& encryptedPins);

private:
    Storage& storage_;
};

// The permission a member needs to use the vault at all.
inline constexpr const char* readPermission = "credentials.read";

// The caller's record; 401 when the session outlived its user (the data was replaced since).
UserRecord signedInUser(VaultTables& tables, const std::string& userId);

// Refuses (403) a caller whose profile is disabled or who lacks the read permission.
void requireVaultAccess(const UserRecord& user);

} // namespace DevServer
