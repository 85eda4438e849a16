/*
 * Builds encrypted vaults of a chosen size and writes them in two JSON shapes. makeLargeVault
 * gives each category and item its own random key, encrypts the content with it and wraps that key
 * to the user's public key. vaultStateJson writes the state as seen by one user, with a single
 * wrap per entry, while importDocument writes lists of members and wraps, which here hold just
 * that user. importDocument relies on optional fields that makeLargeVault fills in: the wraps, the
 * category levels and the items' category ids.
 */
#include "large_vault.h"

#include "crypto/primitives.h"
#include "crypto/random.h"
#include "records/vault_entry.h"

#include <nlohmann/json.hpp>

using namespace VaultCrypto;

namespace {

constexpr int categoryCount = 20;

// An absent value becomes JSON null, so the member is written in both cases. Both branches are
// spelled as nlohmann::json because the conditional needs one common type.
nlohmann::json optionalText(const std::optional<std::string>& text)
{
    return text ? nlohmann::json(*text) : nlohmann::json(nullptr);
}

} // namespace

VaultState makeLargeVault(const TestUser& user, int itemCount)
{
    // The end of each wrap label. For user u1 at key version 1 it is "/u1/1", so a category's
    // label reads "wrap/category/ID/1/u1/1", where the first 1 is the key epoch.
    const std::string self = "/" + user.id + "/" + std::to_string(user.keys.keyVersion);
    VaultState state{.userId = user.id,
                     .canCreate = true,
                     .me = user.keys,
                     .encryptedPins = {},
                     .items = {},
                     .categories = {}};
    for (int c = 0; c < categoryCount; ++c) {
        const std::string id = randomUuid();
        const SymmetricKey key = SymmetricKey::random();
        // The labels spell out the epoch as a literal 1, so they have to change together with
        // `keyEpoch`.
        state.categories.push_back(
            {.id = id,
             .keyEpoch = 1,
             .encryptedName = seal(asBytes("Team " + std::to_string(c)), key, "category/" + id + "/1"),
             .wrap = wrap(key.bytes(), user.keys.publicKey, "wrap/category/" + id + "/1" + self),
             .level = 2});
    }
    for (int i = 0; i < itemCount; ++i) {
        const std::string id = randomUuid();
        VaultEntry::Content content;
        // Gives the titles another order than the items: with 10 items, items 0, 1, 2 and 3 get
        // the numbers 0, 9, 8 and 7. As 7919 is prime, the numbers stay distinct unless
        // `itemCount` is a multiple of it. The product fits a 32-bit int for i up to 271181.
        content.title = "Service " + std::to_string((i * 7919) % itemCount);
        content.url = "https://service" + std::to_string(i) + ".example.com/login";
        content.username = "user" + std::to_string(i) + "@example.com";
        content.password = "correct horse battery staple " + std::to_string(i);
        content.tags = {"work", "shared"};
        const SymmetricKey key = SymmetricKey::random();
        // Items go round the categories in turn, so items 0 and 20 share the first one. The item
        // label ends in literal ones for epoch and version, which must agree with the fields
        // beside it.
        state.items.push_back(
            {.id = id,
             .categoryId = state.categories[i % categoryCount].id,
             .keyEpoch = 1,
             .version = 1,
             .ciphertext = seal(asBytes(content.toJson()), key, "item/" + id + "/1/1"),
             .wrap = wrap(key.bytes(), user.keys.publicKey, "wrap/item/" + id + "/1" + self)});
    }
    return state;
}

std::string vaultStateJson(const VaultState& state)
{
    nlohmann::json root;
    root["userId"] = state.userId;
    root["canCreate"] = state.canCreate;
    // Without a key record "me" is left out altogether, unlike the optional texts, which become
    // null.
    if (state.me) {
        // The key record's members and the pins sit side by side in "me".
        const VaultState::Keys& keys = *state.me;
        root["me"] = {
            {"keyVersion", keys.keyVersion},
            {"revision", keys.revision},
            {"kdf", {{"name", keys.kdf.name}, {"iterations", keys.kdf.iterations}, {"salt", keys.kdf.salt}}},
            {"publicKey", keys.publicKey},
            {"encryptedPrivateKey", keys.encryptedPrivateKey},
            {"masterWrappedKey", keys.masterWrappedKey},
            {"encryptedPins", optionalText(state.encryptedPins)}};
    }
    // Made an array before the loop so that a state without items gives [] and not a missing
    // member; the same holds for the categories below.
    root["items"] = nlohmann::json::array();
    for (const VaultState::Item& item : state.items) {
        root["items"].push_back({{"id", item.id},
                                 {"categoryId", optionalText(item.categoryId)},
                                 {"keyEpoch", item.keyEpoch},
                                 {"version", item.version},
                                 {"ciphertext", item.ciphertext},
                                 {"wrap", optionalText(item.wrap)}});
    }
    root["categories"] = nlohmann::json::array();
    for (const VaultState::Category& category : state.categories) {
        root["categories"].push_back(
            {{"id", category.id},
             {"keyEpoch", category.keyEpoch},
             {"encryptedName", category.encryptedName},
             {"wrap", optionalText(category.wrap)},
             {"level", category.level ? nlohmann::json(*category.level) : nlohmann::json(nullptr)}});
    }
    return root.dump();
}

std::string importDocument(const TestUser& user, const VaultState& state, const std::string& tenant)
{
    using nlohmann::json;
    const auto ownWrap = [&user](const std::string& wrapped) {
        return json{{"keyVersion", user.keys.keyVersion}, {"wrapped", wrapped}};
    };
    json categories = json::array();
    for (const VaultState::Category& category : state.categories) {
        // Every category must have a level and a wrap here, since dereferencing an empty optional
        // is undefined.
        json member{{"userId", user.id}, {"level", *category.level}, {"wrap", ownWrap(*category.wrap)}};
        // json::array states that a list is meant; a bare brace list with one element could be
        // taken for the element itself.
        categories.push_back({{"id", category.id},
                              {"keyEpoch", category.keyEpoch},
                              {"encryptedName", category.encryptedName},
                              {"members", json::array({std::move(member)})}});
    }
    json items = json::array();
    for (const VaultState::Item& item : state.items) {
        json itemWrap = ownWrap(*item.wrap);
        // An item's wrap names its user itself, whereas a category's wrap sits inside a member
        // object that already does.
        itemWrap["userId"] = user.id;
        items.push_back({{"id", item.id},
                         {"categoryId", *item.categoryId},
                         {"keyEpoch", item.keyEpoch},
                         {"version", item.version},
                         {"ciphertext", item.ciphertext},
                         {"wraps", json::array({std::move(itemWrap)})}});
    }
    // `objectId` is drawn anew on each call, so two documents made from the same state differ.
    // `canCreate` is fixed to true here and not taken from the state.
    const json member = {{"id", user.id},
                         {"email", "bench@norv.example"},
                         {"name", "Bench Member"},
                         {"authMethod", "entra"},
                         {"tenantId", tenant},
                         {"objectId", VaultCrypto::randomUuid()},
                         {"enabled", true},
                         {"canCreate", true},
                         {"permissions", json::array({"credentials.read"})},
                         {"keys", keysJson(user.keys)}};
    return json{{"users", json::array({member})}, {"categories", std::move(categories)}, {"items", std::move(items)}}
        .dump();
}
