#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The reply of the backend's `vault_state` procedure: everything needed to unlock and show the vault,
// in encrypted form. Decoding is strict (see json_fields.h) and never touches cryptography.
struct VaultState {
    // The user's key record. Values are not checked for meaning here; the unlock refuses what it
    // cannot use.
    struct Keys {
        struct KDF {
            std::string name;
            std::int64_t iterations = 0;
            std::string salt;

            bool operator==(const KDF&) const = default;
        };

        std::int64_t keyVersion = 0;
        std::int64_t revision = 0;
        KDF kdf;
        std::string publicKey;
        std::string encryptedPrivateKey;
        std::string masterWrappedKey;

        bool operator==(const Keys&) const = default;

        // Throws Json::DecodingError.
        static Keys fromJson(const nlohmann::json& value);
    };

    struct Item {
        std::string id;
        std::optional<std::string> categoryId;
        std::int64_t keyEpoch = 0;
        std::int64_t version = 0;
        std::string ciphertext;
        std::optional<std::string> wrap;

        bool operator==(const Item&) const = default;
    };

    struct Category {
        std::string id;
        std::int64_t keyEpoch = 0;
        std::string encryptedName;
        std::optional<std::string> wrap;
        std::optional<std::int64_t> level;

        bool operator==(const Category&) const = default;
    };

    std::string userId;
    bool canCreate = false;
    std::optional<Keys> me;
    // Read from inside `me`, never from the top level.
    std::optional<std::string> encryptedPins;
    std::vector<Item> items;
    std::vector<Category> categories;

    bool operator==(const VaultState&) const = default;

    // Throws Json::DecodingError; there is no partial result.
    static VaultState fromJson(std::string_view body);
    static VaultState fromJsonValue(const nlohmann::json& value);
};
