#pragma once

#include "key_records.h"
#include "records/vault_state.h"

#include <string>

// A vault of `itemCount` items in 20 categories, every one readable by `user`, encrypted as another client
// of the vault would; for benchmarks.
VaultState makeLargeVault(const TestUser& user, int itemCount);

// The state as the backend's `vault_state` procedure sends it.
std::string vaultStateJson(const VaultState& state);
