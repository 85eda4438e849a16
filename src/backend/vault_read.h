#pragma once

#include "records/vault_state.h"

#include <QByteArray>
#include <QUuid>
#include <optional>

// Stands for a vault state a read brought, so that a later read can ask the backend whether it is still
// current instead of fetching it again. Not secret; kept in memory only.
struct VaultStateTag {
    // The user the state was read for: the tag never stands for another user's state.
    QUuid userId;
    // The backend's ETag of the state.
    QByteArray etag;

    bool operator==(const VaultStateTag&) const = default;
};

// What a read of the vault brought.
struct VaultRead {
    // Absent when the backend answered that its state is still the one the read's tag stands for.
    std::optional<VaultState> state;
    // The tag of the state now current; absent when the backend gave none.
    std::optional<VaultStateTag> tag;
};
