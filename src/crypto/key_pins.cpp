/*
 * Converts pins between a map and a JSON object; the map is ordered by user id, so equal maps
 * encode to identical text.
 */
#include "key_pins.h"

#include "records/json_fields.h"

namespace VaultCrypto {

KeyPins decodeKeyPins(std::string_view json)
{
    const nlohmann::json value = Json::parse(json);
    KeyPins pins;
    for (const auto& [userId, fingerprint] : Json::object(value, "pins").items()) {
        pins.emplace(userId, Json::string(fingerprint, "pin"));
    }
    return pins;
}

std::string encodeKeyPins(const KeyPins& pins)
{
    return nlohmann::json(pins).dump();
}

} // namespace VaultCrypto
