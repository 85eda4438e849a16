#pragma once

#include "vault_service.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace DevServer {

// What a remote procedure answered.
struct ProcedureReply {
    // Nothing for a procedure that returns no value (answered with 204), or for a reply that is still the
    // one `knownTag` stands for (answered with 304). JSON text.
    std::optional<std::string> body;
    // The tag of the reply, for a procedure whose replies carry one (sent as ETag).
    std::optional<std::string> tag;
    bool unchanged = false;
};

// Calls the remote procedure `name` with named arguments for the signed-in user. An unknown procedure,
// or arguments that are not exactly its parameters, are refused with 404, as the REST interface finds
// no function of that name and signature. A procedure whose replies carry a tag answers a caller whose
// `knownTag` (If-None-Match) is the current one as unchanged, after the same checks as a whole reply.
ProcedureReply callProcedure(VaultService& vault, std::string_view name, const std::string& userId,
                             const nlohmann::json& arguments, std::string_view knownTag = {});

} // namespace DevServer
