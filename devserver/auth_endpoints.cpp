/*
 * Maps the HTTP requests for sign-in, tokens, sign-out and user data to AuthService calls and
 * shapes the results as JSON or a redirect. The handlers keep a reference to the service, so it
 * must outlive the server. Refusals leave a handler as an HttpError exception, before any reply
 * has been written.
 */
#include "auth_endpoints.h"

#include "http_replies.h"
#include "identity_page.h"
#include "vault_tables.h"

namespace DevServer {
namespace {

using nlohmann::ordered_json;

std::string bodyText(const nlohmann::json& body, const char* name)
{
    // A missing member, a value of another type and an empty string all get the same 400, so
    // callers receive only non-empty text.
    const auto found = body.find(name);
    if (found == body.end() || !found->is_string() || found->get_ref<const std::string&>().empty()) {
        throw HttpError(400, "validation_failed", std::string(name) + " is required");
    }
    return found->get<std::string>();
}

void replyGrant(httplib::Response& response, const AuthService::Grant& grant)
{
    replyJson(response, 200,
              {
                  {"access_token", grant.accessToken},
                  {"token_type", "bearer"},
                  {"expires_in", grant.expiresIn},
                  {"expires_at", grant.expiresAt},
                  {"refresh_token", grant.refreshToken},
                  {"user", userObject(grant.user)},
              });
}

} // namespace

ordered_json userObject(const UserRecord& user)
{
    // In these nested braces a list of pairs that start with a string becomes a JSON object, while
    // {"azure"} alone becomes an array of one element.
    return {
        {"id", user.id},
        {"aud", "authenticated"},
        {"role", "authenticated"},
        {"email", user.email},
        {"app_metadata", {{"provider", "azure"}, {"providers", {"azure"}}}},
        {"user_metadata", {{"full_name", user.name}, {"email", user.email}}},
    };
}

void installAuthEndpoints(httplib::Server& server, AuthService& auth)
{
    server.Get("/auth/v1/authorize", [&auth](const httplib::Request& request, httplib::Response& response) {
        // An absent parameter arrives as an empty string, which beginSignIn refuses with its own
        // 400, so no presence check is needed here.
        const std::string flow = auth.beginSignIn(
            request.get_param_value("provider"), request.get_param_value("redirect_to"),
            request.get_param_value("code_challenge"), request.get_param_value("code_challenge_method"));
        response.set_redirect(identityPageLocation(flow));
    });

    server.Post("/auth/v1/token", [&auth](const httplib::Request& request, httplib::Response& response) {
        // The grant type is a request parameter, whereas the codes and tokens come from the JSON
        // body.
        const std::string grantType = request.get_param_value("grant_type");
        if (grantType == "pkce") {
            const nlohmann::json body = jsonObjectBody(request);
            replyGrant(response, auth.exchange(bodyText(body, "auth_code"), bodyText(body, "code_verifier")));
        } else if (grantType == "refresh_token") {
            replyGrant(response, auth.refresh(bodyText(jsonObjectBody(request), "refresh_token")));
        } else {
            throw HttpError(400, "unsupported_grant_type", "grant_type must be pkce or refresh_token");
        }
    });

    server.Post("/auth/v1/logout", [&auth](const httplib::Request& request, httplib::Response& response) {
        // Authentication comes first, so a dead token gets 401 whatever the scope says.
        const AuthService::Caller caller = auth.authenticate(bearerToken(request));
        // Only an absent scope means global; one that is present but empty goes through unchanged
        // and logout refuses it.
        auth.logout(caller, request.has_param("scope") ? request.get_param_value("scope") : "global");
        replyNoContent(response);
    });

    server.Get("/auth/v1/user", [&auth](const httplib::Request& request, httplib::Response& response) {
        const AuthService::Caller caller = auth.authenticate(bearerToken(request));
        // The caller holds only ids, so the record is read anew, with 401 if the user is gone.
        replyJson(response, 200, userObject(auth.user(caller.userId)));
    });
}

} // namespace DevServer
