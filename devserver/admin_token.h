#pragma once

#include <optional>
#include <string>

namespace DevServer {

// The environment variable that may hold the admin token (the command line would show it to every
// local user).
inline constexpr const char* adminTokenVariable = "NORVVAULT_DEVSERVER_ADMIN_TOKEN";

// The admin token from the environment variable's value (null when it is not set) or from `file`,
// which must be a regular file of this user that no one else may read or write; one trailing line
// break of the file is not part of the token. Nothing when neither is given. Throws
// std::runtime_error for an unusable file, a token that is empty or holds control characters, or
// both sources at once.
std::optional<std::string> adminToken(const char* variableValue, const std::optional<std::string>& file);

} // namespace DevServer
