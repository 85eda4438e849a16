#pragma once

#include "auth_service.h"
#include "clock.h"
#include "fault_plan.h"

#include <httplib.h>
#include <string>

namespace DevServer {

// The test-only admin interface under /admin/v1/, present only when the server was started with an
// admin token; every request must carry it as "Authorization: Bearer <token>" (401 otherwise).
void installAdminEndpoints(httplib::Server& server, std::string adminToken, FaultPlan& faults,
                           AuthService& auth, Clock& clock);

} // namespace DevServer
