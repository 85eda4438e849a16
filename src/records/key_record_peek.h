#pragma once

#include "vault_state.h"

#include <optional>
#include <string>
#include <string_view>

// Whose vault a state is, and the key record that opens it.
struct VaultKeyRecord {
    std::string userId;
    VaultState::Keys keys;

    bool operator==(const VaultKeyRecord&) const = default;
};

// The user id and key record of a vault state reply, found by skipping over the rest of the reply without
// decoding it, so that work on the keys can start before the whole state is decoded. Nothing when the reply
// does not hold both in valid form. A hint only: where it differs from what VaultState::fromJson decodes,
// the decoded state holds.
std::optional<VaultKeyRecord> peekKeyRecord(std::string_view reply);
