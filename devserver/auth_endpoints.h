#pragma once

#include "auth_service.h"

#include <httplib.h>

namespace DevServer {

// /auth/v1/authorize, /auth/v1/token, /auth/v1/logout and /auth/v1/user. The identity provider's page,
// where the authorize request leads, is in identity_page.h.
void installAuthEndpoints(httplib::Server& server, AuthService& auth);

// The user object of the authentication service.
nlohmann::ordered_json userObject(const UserRecord& user);

} // namespace DevServer
