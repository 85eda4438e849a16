#pragma once

#include "key_records.h"
#include "records/vault_state.h"

#include <string>

// A vault of `itemCount` items in 20 categories, every one readable by `user`, encrypted as another client
// of the vault would; for benchmarks.
VaultState makeLargeVault(const TestUser& user, int itemCount);

// The state as the backend's `vault_state` procedure sends it.
std::string vaultStateJson(const VaultState& state);

// An import document for norvvault-devserver (--import) with `user` as its one member, "Bench Member", in
// `tenant`, and the items and categories of `state`, which must be encrypted to that member.
std::string importDocument(const TestUser& user, const VaultState& state, const std::string& tenant);
