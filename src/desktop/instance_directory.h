#pragma once

#include <QString>
#include <optional>

// The private folder that holds the instance lock and socket of this user: $XDG_RUNTIME_DIR when it names
// a folder of this user that nobody else may enter; otherwise "norvvault-<uid>" in the temporary folder,
// made with owner-only access. Nothing when neither is such a folder (another user holds the name).
std::optional<QString> instanceDirectory();
