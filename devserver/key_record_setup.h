#pragma once

#include "records/vault_state.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace DevServer {

// Makes a user's key record the way the organization's setup client does: a fresh P-256 key pair and
// user key, the user key sealed under the key derived from the master password, the private key sealed
// under the user key.
VaultState::Keys makeKeyRecord(const std::string& userId, std::string_view password, std::int64_t keyVersion);

// The lowest iteration count the client accepts, which keeps seeding quick.
inline constexpr std::int64_t setupIterations = 600000;

} // namespace DevServer
