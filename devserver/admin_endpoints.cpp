/*
 * Lets the holder of the admin token steer the development server over HTTP: plan faults for a
 * path or clear them, expire or revoke a user's tokens, and move the clock forward. Every route is
 * wrapped in the same token check, which runs before its handler. The handlers read their
 * arguments through helpers that throw HttpError on a bad value, and they change shared state only
 * once those have succeeded. The fault plan, the auth service and the clock are captured by
 * reference, so they must outlive the server's use of these routes.
 */
#include "admin_endpoints.h"

#include "http_replies.h"
#include "procedure_arguments.h"
#include "secrets.h"

#include <functional>

namespace DevServer {
namespace {

using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

// Both ends are allowed. The check is made on the 64-bit value, so callers can narrow the result
// to int without loss as long as their bounds fit: a status of 600 is refused against 100 to 599
// before any cast.
std::int64_t boundedInteger(const nlohmann::json& body, const char* name, std::int64_t low, std::int64_t high)
{
    const std::int64_t value = Arguments::integer(body, name);
    if (value < low || value > high) {
        throw HttpError(400, "out_of_range",
                        std::string(name) + " must lie from " + std::to_string(low) + " to " +
                            std::to_string(high));
    }
    return value;
}

// The fallback stands in only for an absent field; one that is present but out of range still
// throws. The fallback itself is not checked against the bounds.
std::int64_t optionalBoundedInteger(const nlohmann::json& body, const char* name, std::int64_t fallback,
                                    std::int64_t low, std::int64_t high)
{
    return body.contains(name) ? boundedInteger(body, name, low, high) : fallback;
}

std::string optionalText(const nlohmann::json& body, const char* name, std::string fallback)
{
    return body.contains(name) ? Arguments::text(body, name) : fallback;
}

// Sets only the fields that the chosen action uses and leaves the others at the defaults of Fault.
// An unknown action throws, so no half-described fault reaches the plan.
Fault faultFrom(const nlohmann::json& body)
{
    const std::string action = Arguments::text(body, "action");
    Fault fault;
    if (action == "status") {
        fault.kind = Fault::Kind::Status;
        fault.status = static_cast<int>(boundedInteger(body, "status", 100, 599));
        // Replies of these statuses have no body.
        const bool bodiless = fault.status < 200 || fault.status == 204 || fault.status == 304;
        // Without a body in the request, 503 gets the JSON message and 204 an empty text.
        fault.body = optionalText(body, "body", bodiless ? "" : R"({"message":"injected fault"})");
    } else if (action == "stall") {
        fault.kind = Fault::Kind::Stall;
        fault.stall = std::chrono::milliseconds(boundedInteger(body, "milliseconds", 0, 600000));
    } else if (action == "drop") {
        fault.kind = Fault::Kind::Drop;
    } else if (action == "notJson") {
        fault.kind = Fault::Kind::NotJson;
        // With the default of 200 the status alone looks like success, so a client has to notice
        // the body.
        fault.status = static_cast<int>(optionalBoundedInteger(body, "status", 200, 100, 599));
    } else if (action == "redirect") {
        fault.kind = Fault::Kind::Redirect;
        fault.status = static_cast<int>(optionalBoundedInteger(body, "status", 302, 300, 399));
        // The .invalid domain is reserved and never resolves, so a client that follows the default
        // redirect reaches no real host.
        fault.location = optionalText(body, "location", "https://example.invalid/elsewhere");
    } else {
        throw HttpError(400, "unknown_action", "action must be status, stall, drop, notJson or redirect");
    }
    return fault;
}

std::string faultPath(const nlohmann::json& body)
{
    std::string path = Arguments::text(body, "path");
    if (path.front() != '/') {
        throw HttpError(400, "bad_path", "path must start with /");
    }
    return path;
}

} // namespace

void installAdminEndpoints(httplib::Server& server, std::string adminToken, FaultPlan& faults,
                           AuthService& auth, Clock& clock)
{
    // Each wrapped handler keeps its own copy of the token, because the handlers run after this
    // function has returned.
    const auto guarded = [token = std::move(adminToken)](Handler handler) {
        return [token, handler](const httplib::Request& request, httplib::Response& response) {
            if (!sameSecret(bearerToken(request), token)) {
                throw HttpError(401, "bad_admin_token", "the admin token is missing or wrong");
            }
            handler(request, response);
        };
    };

    server.Post("/admin/v1/faults",
                guarded([&faults](const httplib::Request& request, httplib::Response& response) {
                    const nlohmann::json body = jsonObjectBody(request);
                    const int count = static_cast<int>(optionalBoundedInteger(body, "count", 1, 1, 1000));
                    // Path and fault are both parsed before add is entered, so an error in either
                    // leaves the plan as it was.
                    faults.add(faultPath(body), count, faultFrom(body));
                    replyNoContent(response);
                }));

    server.Delete("/admin/v1/faults",
                  guarded([&faults](const httplib::Request&, httplib::Response& response) {
                      faults.clear();
                      replyNoContent(response);
                  }));

    server.Post(R"(/admin/v1/users/([^/]+)/(expire|revoke)-tokens)",
                guarded([&auth](const httplib::Request& request, httplib::Response& response) {
                    const std::string userId = request.matches[1].str();
                    // The route matches no other word than these two, so anything but "expire"
                    // means revoke: /admin/v1/users/ab/expire-tokens expires the tokens of "ab".
                    const bool found = request.matches[2].str() == "expire" ? auth.expireTokensOf(userId)
                                                                            : auth.revokeTokensOf(userId);
                    if (!found) {
                        throw HttpError(404, "user_not_found", "no such user");
                    }
                    replyNoContent(response);
                }));

    server.Post(
        "/admin/v1/clock", guarded([&clock](const httplib::Request& request, httplib::Response& response) {
            // The lower bound of 0 keeps a request from turning the clock back; the upper one is
            // 366 days, or 31,622,400 seconds, for each request.
            clock.advance(boundedInteger(jsonObjectBody(request), "advanceSeconds", 0, 366LL * 24 * 3600));
            replyNoContent(response);
        }));
}

} // namespace DevServer
