#pragma once

#include "vault_service.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace DevServer {

// Calls the remote procedure `name` with named arguments for the signed-in user. An unknown procedure,
// or arguments that are not exactly its parameters, are refused with 404, as the REST interface finds
// no function of that name and signature. Returns the JSON reply, or nothing for a procedure that
// returns no value (answered with 204).
std::optional<nlohmann::ordered_json> callProcedure(VaultService& vault, std::string_view name,
                                                    const std::string& userId,
                                                    const nlohmann::json& arguments);

} // namespace DevServer
