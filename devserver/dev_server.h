#pragma once

#include "auth_service.h"
#include "clock.h"
#include "fault_plan.h"
#include "storage.h"
#include "tls_setup.h"
#include "vault_service.h"

#include <cstdint>
#include <httplib.h>
#include <memory>
#include <optional>
#include <string>

namespace DevServer {

struct ServerSettings {
    std::string apiKey;
    std::string redirectUrl;
    std::int64_t tokenLifetime = 3600;
    // Enables the admin interface when present.
    std::optional<std::string> adminToken;
    // Serves HTTPS with these files when present, HTTP otherwise.
    std::optional<TlsFiles> tls;
    // Writes one line per request (method, path, status) to standard error.
    bool logRequests = true;
};

// The development backend on the loopback interface: the authentication service, the identity
// provider page, the REST interface and, when enabled, the admin interface with its faults.
class Server {
public:
    // Largest request body accepted; larger ones are answered with 413.
    static constexpr std::size_t maximumBodySize = 1024 * 1024;

    // Throws std::runtime_error when the TLS files cannot be used.
    Server(Storage& storage, ServerSettings settings);

    // Binds 127.0.0.1:port (0 picks a free port) and returns the port; throws when it cannot.
    int bind(int port);
    // The base URL of the bound server: http://127.0.0.1:<port>, or https:// with TLS.
    std::string url() const;
    // Serves until stop() is called.
    void run();
    // May be called from any thread.
    void stop();

private:
    httplib::Server::HandlerResponse beforeRouting(const httplib::Request& request,
                                                   httplib::Response& response);

    ServerSettings settings_;
    Clock clock_;
    FaultPlan faults_;
    AuthService auth_;
    VaultService vault_;
    std::unique_ptr<httplib::Server> http_;
    int port_ = 0;
};

} // namespace DevServer
