#pragma once

#include <map>
#include <string>
#include <string_view>

namespace VaultCrypto {

// The fingerprint of every recipient key a user has encrypted for, by recipient user id. Kept sealed under
// the user key, so that a replaced recipient key is noticed instead of used.
using KeyPins = std::map<std::string, std::string>;

// A JSON object of strings. Throws Json::DecodingError.
KeyPins decodeKeyPins(std::string_view json);
std::string encodeKeyPins(const KeyPins& pins);

} // namespace VaultCrypto
