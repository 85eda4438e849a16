#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

// What the client sends when it creates an item or a category, and whom it encrypts for.

// One user an item key must be wrapped to, as the backend lists the recipients of a new item.
struct VaultRecipient {
    std::string userId;
    std::int64_t keyVersion = 0;
    // Base64 of the P-256 public key's DER SubjectPublicKeyInfo.
    std::string publicKey;

    bool operator==(const VaultRecipient&) const = default;

    // All three members are required. Throws Json::DecodingError.
    static VaultRecipient fromJson(const nlohmann::json& value);
};

// One content key wrapped to one user.
struct VaultKeyWrap {
    std::string userId;
    std::int64_t keyVersion = 0;
    // The key-wrap string.
    std::string wrapped;

    bool operator==(const VaultKeyWrap&) const = default;

    // {"userId", "keyVersion", "wrapped"}, in that order.
    nlohmann::ordered_json toJson() const;
};

// A new item, encrypted and ready to store: key epoch 1, version 1.
struct NewVaultItem {
    // A random lower-case UUID.
    std::string id;
    // The content JSON sealed under the new item key.
    std::string ciphertext;
    // The item key wrapped to every recipient, in the order the recipients were given.
    std::vector<VaultKeyWrap> wraps;
    // The user's updated key pins, sealed; present only when the item pinned a new recipient key.
    std::optional<std::string> encryptedPins;
};

// A new category, encrypted and ready to store: key epoch 1.
struct NewVaultCategory {
    std::string id;
    std::string encryptedName;
    // The category key wrapped to its creator alone.
    VaultKeyWrap wrap;
};
