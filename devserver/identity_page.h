#pragma once

#include "auth_service.h"

#include <httplib.h>
#include <string>
#include <string_view>

namespace DevServer {

// Where the authorize endpoint sends the browser for a flow.
std::string identityPageLocation(std::string_view flowId);

// The development identity provider: GET shows the directory's accounts for a flow; a POST of the form
// picks one (or cancels) and redirects to the flow's redirect URL. Picking needs the flow's secret id,
// which only the page itself carries, so another site cannot sign a user in by a link or a form.
void installIdentityPage(httplib::Server& server, AuthService& auth);

// Text made safe to place in HTML content and in quoted attribute values.
std::string escapeHtml(std::string_view text);

} // namespace DevServer
