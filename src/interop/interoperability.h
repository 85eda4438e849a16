#pragma once

#include "records/vault_state.h"

#include <string>
#include <string_view>

class ResourceBundle;

// Proves, without network or user data, that this client reads what another client of the vault writes.
namespace Interoperability {

inline constexpr std::string_view fixtureName = "webcrypto";
inline constexpr std::string_view fixtureExtension = "json";

struct Fixture {
    bool synthetic = false;
    std::string userId;
    std::string master;
    VaultState::Keys stored;
    std::string id;
    std::string ciphertext;
    std::string wrapped;

    // Throws Json::DecodingError.
    static Fixture fromJson(std::string_view text);
};

// Unlocks the fixture of the bundle and opens its item. Never throws: every failure is false.
bool verify(const ResourceBundle& bundle);
bool verify();

} // namespace Interoperability
