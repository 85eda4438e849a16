#pragma once

#include "records/vault_state.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace DevServer {

// A user as the server keeps it: the sign-in identity, the profile row, the rights and the key record.
struct UserRecord {
    std::string id;
    std::string email;
    std::string name;
    std::optional<std::string> tenantId{};
    std::optional<std::string> objectId{};
    std::string authMethod;
    bool enabled = true;
    bool canCreate = false;
    std::vector<std::string> permissions{};
    std::optional<VaultState::Keys> keys{};
    std::optional<std::string> encryptedPins{};
};

// A content key wrapped to one user's key pair of the given version.
struct WrapRecord {
    std::string userId;
    std::int64_t keyVersion = 0;
    std::string wrapped;
};

struct CategoryMember {
    std::string userId;
    std::int64_t level = 1;
    // The member's wrap of the category key; a member may not have one yet.
    std::optional<WrapRecord> wrap{};
};

struct CategoryRecord {
    std::string id;
    std::int64_t keyEpoch = 1;
    std::string encryptedName;
    std::vector<CategoryMember> members{};
};

struct ItemRecord {
    std::string id;
    std::optional<std::string> categoryId{};
    std::int64_t keyEpoch = 1;
    std::int64_t version = 1;
    std::string ciphertext;
    std::vector<WrapRecord> wraps{};
};

// A user an item key must be wrapped to: a member of the category who has a key record.
struct Recipient {
    std::string userId;
    std::int64_t keyVersion = 0;
    std::string publicKey{};
};

} // namespace DevServer
