/*
 * Reads a recipient from backend JSON, field by field, and writes a key wrap back out.
 */
#include "write_records.h"

#include "json_fields.h"

VaultRecipient VaultRecipient::fromJson(const nlohmann::json& value)
{
    const auto& recipient = Json::object(value, "recipient");
    return {
        .userId = Json::requiredString(recipient, "userId"),
        .keyVersion = Json::requiredInteger(recipient, "keyVersion"),
        .publicKey = Json::requiredString(recipient, "publicKey"),
    };
}

nlohmann::ordered_json VaultKeyWrap::toJson() const
{
    // ordered_json keeps this order; plain nlohmann::json would sort "keyVersion" ahead of
    // "userId".
    return {{"userId", userId}, {"keyVersion", keyVersion}, {"wrapped", wrapped}};
}
