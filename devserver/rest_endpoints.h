#pragma once

#include "auth_service.h"
#include "vault_service.h"

#include <httplib.h>

namespace DevServer {

// The REST interface: the "user_profiles" table (the caller's own row only) and the remote procedures
// under /rest/v1/rpc/. Every request needs a live access token (401 otherwise).
void installRestEndpoints(httplib::Server& server, AuthService& auth, VaultService& vault);

} // namespace DevServer
