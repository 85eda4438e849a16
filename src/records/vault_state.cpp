/*
 * Turns the backend's JSON reply into a VaultState through the strict Json helpers. fromJson
 * parses the text and hands the tree to fromJsonValue, which passes the key record, items and
 * categories to their own decoders. Nothing here catches a DecodingError, so one bad item fails
 * the whole reply.
 */
#include "vault_state.h"

#include "json_fields.h"

namespace {

VaultState::Keys::KDF decodeKdf(const nlohmann::json& value)
{
    const auto& kdf = Json::object(value, "kdf");
    return {
        .name = Json::requiredString(kdf, "name"),
        .iterations = Json::requiredInteger(kdf, "iterations"),
        .salt = Json::requiredString(kdf, "salt"),
    };
}

VaultState::Item decodeItem(const nlohmann::json& value)
{
    const auto& item = Json::object(value, "items[]");
    // Designated initializers must follow the order in which the struct declares its fields.
    return {
        .id = Json::requiredString(item, "id"),
        .categoryId = Json::optionalString(item, "categoryId"),
        .keyEpoch = Json::requiredInteger(item, "keyEpoch"),
        .version = Json::requiredInteger(item, "version"),
        .ciphertext = Json::requiredString(item, "ciphertext"),
        .wrap = Json::optionalString(item, "wrap"),
    };
}

VaultState::Category decodeCategory(const nlohmann::json& value)
{
    const auto& category = Json::object(value, "categories[]");
    return {
        .id = Json::requiredString(category, "id"),
        .keyEpoch = Json::requiredInteger(category, "keyEpoch"),
        .encryptedName = Json::requiredString(category, "encryptedName"),
        .wrap = Json::optionalString(category, "wrap"),
        .level = Json::optionalInteger(category, "level"),
    };
}

} // namespace

VaultState::Keys VaultState::Keys::fromJson(const nlohmann::json& value)
{
    const auto& keys = Json::object(value, "keys");
    return {
        .keyVersion = Json::requiredInteger(keys, "keyVersion"),
        .revision = Json::requiredInteger(keys, "revision"),
        .kdf = decodeKdf(Json::required(keys, "kdf")),
        .publicKey = Json::requiredString(keys, "publicKey"),
        .encryptedPrivateKey = Json::requiredString(keys, "encryptedPrivateKey"),
        .masterWrappedKey = Json::requiredString(keys, "masterWrappedKey"),
    };
}

VaultState VaultState::fromJson(std::string_view body)
{
    return fromJsonValue(Json::parse(body));
}

VaultState VaultState::fromJsonValue(const nlohmann::json& value)
{
    const auto& root = Json::object(value, "vault state");
    VaultState state;
    state.userId = Json::requiredString(root, "userId");
    // Absent or null leaves the default false, while a value of another type throws.
    if (const auto* canCreate = Json::optional(root, "canCreate")) {
        state.canCreate = Json::boolean(*canCreate, "canCreate");
    }
    if (const auto* me = Json::optional(root, "me")) {
        state.me = Keys::fromJson(*me);
        // Keys::fromJson has already refused a `me` that is not an object, so this lookup must
        // stay after it.
        state.encryptedPins = Json::optionalString(*me, "encryptedPins");
    }
    // An empty array is accepted and leaves the list empty, but a missing or null one throws.
    for (const auto& item : Json::array(Json::required(root, "items"), "items")) {
        state.items.push_back(decodeItem(item));
    }
    for (const auto& category : Json::array(Json::required(root, "categories"), "categories")) {
        state.categories.push_back(decodeCategory(category));
    }
    return state;
}
