/*
 * Puts the authentication, identity page, REST and optional admin routes on one HTTP or HTTPS
 * server on the loopback address. Each request first passes a gate that checks its Host header,
 * then plays a planned fault if there is one, then checks the API key; only then does routing
 * begin. Refusals are thrown as exceptions and turned into JSON replies in one place. A server is
 * constructed, bound and then run, in that order, because the gate compares Host with the bound
 * port; stopping comes from another thread while it runs.
 */
#include "dev_server.h"

#include "admin_endpoints.h"
#include "auth_endpoints.h"
#include "connection_drop.h"
#include "http_replies.h"
#include "identity_page.h"
#include "rest_endpoints.h"
#include "secrets.h"

#include <iostream>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <stdexcept>

namespace DevServer {
namespace {

// A stalled request keeps its worker for the whole stall, so this limits how many can stall while
// others are still answered: with 15 stalled, one worker is left.
constexpr std::size_t workerThreads = 16;

bool startsWith(const std::string& text, std::string_view prefix)
{
    return text.rfind(prefix, 0) == 0;
}

// The browser reaches the authorize endpoint and the identity provider page without the API key.
bool needsApiKey(const std::string& path)
{
    // The exception is an exact match, so a longer path such as "/auth/v1/authorize/x" still needs
    // the key.
    return (startsWith(path, "/auth/v1/") || startsWith(path, "/rest/v1/")) && path != "/auth/v1/authorize";
}

// A page whose DNS name was rebound to 127.0.0.1 still sends its own name as Host; only requests meant
// for this server by its own names are answered.
bool addressedToPort(const httplib::Request& request, int port)
{
    const std::string suffix = ":" + std::to_string(port);
    const std::string host = request.get_header_value("Host");
    // The count matters because only the first Host value is read above; a second one would go
    // unchecked. On port 8080, "localhost:8080" passes, while "localhost" without the port is
    // refused.
    return request.get_header_value_count("Host") == 1 &&
           (host == "127.0.0.1" + suffix || host == "localhost" + suffix);
}

void replyException(httplib::Response& response, std::exception_ptr exception)
{
    try {
        std::rethrow_exception(exception);
    } catch (const HttpError& error) {
        // HttpError derives from std::runtime_error, so this handler must stand before the general
        // one, or each refusal would be answered as a 500.
        replyError(response, error);
    } catch (const std::exception& error) {
        // The details go to standard error only; the client gets a fixed text.
        std::cerr << "norvvault-devserver: internal error: " << error.what() << '\n';
        replyError(response, HttpError(500, "internal_error", "internal error"));
    }
}

std::unique_ptr<httplib::Server> makeHttpServer(const std::optional<TlsFiles>& tls)
{
    if (!tls) {
        return std::make_unique<httplib::Server>();
    }
    // The callback can only report success or failure, so the reason is kept here. It runs inside
    // the SSLServer constructor, while these locals are alive, and an empty reason means the setup
    // failed elsewhere.
    std::string problem;
    auto server = std::make_unique<httplib::SSLServer>([&](SSL_CTX& context) {
        try {
            useTlsFiles(context, *tls);
            return true;
        } catch (const std::runtime_error& error) {
            problem = error.what();
            return false;
        }
    });
    if (!server->is_valid()) {
        throw std::runtime_error(problem.empty() ? "cannot set up TLS" : problem);
    }
    return server;
}

} // namespace

// The members are initialized in the order of their declaration: the settings and the clock come
// before the authentication service that uses them. The HTTP server comes after the services and
// is destroyed before them, since its handlers hold references to them.
Server::Server(Storage& storage, ServerSettings settings)
    : settings_(std::move(settings))
    , auth_(storage, clock_, settings_.redirectUrl, settings_.tokenLifetime)
    , vault_(storage)
    , http_(makeHttpServer(settings_.tls))
{
    // The library takes ownership of the pool.
    http_->new_task_queue = [] { return new httplib::ThreadPool(workerThreads); };
    // The library's default would be SO_REUSEPORT, which lets a second server share the port unnoticed.
    // The connections it accepts inherit TCP_NODELAY: a reply goes out as headers and then a body, and
    // without it the body would wait for the client to acknowledge the headers, up to 40 ms on Linux.
    http_->set_socket_options([](socket_t socket) {
        const int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    });
    http_->set_payload_max_length(maximumBodySize);
    http_->set_read_timeout(10);
    http_->set_write_timeout(10);
    http_->set_keep_alive_timeout(5);
    http_->set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
        return beforeRouting(request, response);
    });
    http_->set_exception_handler([](const httplib::Request&, httplib::Response& response,
                                    std::exception_ptr exception) { replyException(response, exception); });
    if (settings_.logRequests) {
        http_->set_logger([](const httplib::Request& request, const httplib::Response& response) {
            std::cerr << request.method << ' ' << request.path << ' ' << response.status << '\n';
        });
    }
    installAuthEndpoints(*http_, auth_);
    installIdentityPage(*http_, auth_);
    installRestEndpoints(*http_, auth_, vault_);
    // Without a token the admin routes do not exist, and the fault plan stays empty because
    // nothing else adds to it.
    if (settings_.adminToken) {
        installAdminEndpoints(*http_, *settings_.adminToken, faults_, auth_, clock_);
    }
}

int Server::bind(int port)
{
    // The library reports the two cases differently, a port number or a success flag. Both are
    // reduced to a port, with -1 for failure.
    const int bound = port == 0 ? http_->bind_to_any_port("127.0.0.1")
                                : (http_->bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound <= 0) {
        throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port));
    }
    port_ = bound;
    return bound;
}

std::string Server::url() const
{
    return (settings_.tls ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(port_);
}

void Server::run()
{
    // Uses the socket opened by bind(), so bind() must have succeeded first.
    http_->listen_after_bind();
}

void Server::stop()
{
    // Wakes the workers that are waiting out a stall. Otherwise run() would return only after the
    // longest stall, since the pool joins its threads on shutdown.
    faults_.release();
    http_->stop();
}

httplib::Server::HandlerResponse Server::beforeRouting(const httplib::Request& request,
                                                       httplib::Response& response)
{
    using Handled = httplib::Server::HandlerResponse;
    // Comes first, so that a request meant for another host does not use up a planned fault.
    if (!addressedToPort(request, port_)) {
        throw HttpError(421, "misdirected_request",
                        "this server answers to 127.0.0.1:" + std::to_string(port_) +
                            " and localhost:" + std::to_string(port_) + " only");
    }
    // Admin requests are exempt, so faults can still be managed while others are planned.
    if (!startsWith(request.path, "/admin/")) {
        if (const auto fault = faults_.take(request.path)) {
            switch (fault->kind) {
            case Fault::Kind::Stall:
                // A stall only delays: the request goes on to the key check and its normal route,
                // also when the wait was cut short.
                faults_.stall(fault->stall);
                break;
            case Fault::Kind::Status:
                response.status = fault->status;
                replyContent(response, fault->body, "application/json");
                return Handled::Handled;
            case Fault::Kind::Drop:
                dropConnection(request);
                return Handled::Handled;
            case Fault::Kind::NotJson:
                response.status = fault->status;
                replyContent(response, "<html><body>This is not JSON.</body></html>", "text/html");
                return Handled::Handled;
            case Fault::Kind::Redirect:
                response.set_redirect(fault->location, fault->status);
                return Handled::Handled;
            }
        }
    }
    // Checked after the faults, so a planned fault shows even on a request without the key.
    if (needsApiKey(request.path) && !sameSecret(request.get_header_value("apikey"), settings_.apiKey)) {
        throw HttpError(401, "no_api_key", "a valid apikey header is required");
    }
    return Handled::Unhandled;
}

} // namespace DevServer
