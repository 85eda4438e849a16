#pragma once

#include <httplib.h>

namespace DevServer {

// Shuts down the TCP connection a request arrived on, so that the client sees it close without any
// reply. The HTTP library keeps its sockets to itself; the connection is found among the process's
// open sockets by its two endpoints.
void dropConnection(const httplib::Request& request);

} // namespace DevServer
