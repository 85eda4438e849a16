/*
 * Serves a sign-in page that lists the directory's accounts, each as a small form, and passes the
 * choice on to the authentication service. The flow id ties the steps together: it arrives in the
 * query, is repeated in each form as a hidden field and comes back with the post. The service then
 * returns the address to which the browser is sent.
 */
#include "identity_page.h"

#include "http_error.h"
#include "http_replies.h"

namespace DevServer {
namespace {

constexpr const char* pagePath = "/devidp/authorize";

std::string hiddenFlow(std::string_view flowId)
{
    return R"(<input type="hidden" name="flow" value=")" + escapeHtml(flowId) + R"(">)";
}

std::string accountRow(const UserRecord& user, std::string_view flowId)
{
    // Accounts that are disabled or use another method are marked but still listed; one with the
    // method "password" shows " · signs in with password".
    std::string notes = user.enabled ? "" : " · disabled";
    if (user.authMethod != "entra") {
        notes += " · signs in with " + user.authMethod;
    }
    return "<li><form method=\"post\" action=\"" + std::string(pagePath) + "\">" + hiddenFlow(flowId) +
           R"(<input type="hidden" name="user" value=")" + escapeHtml(user.id) +
           R"("><button type="submit">)" + "<strong>" + escapeHtml(user.name) + "</strong> &lt;" +
           escapeHtml(user.email) + "&gt;" + escapeHtml(notes) + "</button></form></li>\n";
}

std::string page(const std::vector<UserRecord>& users, std::string_view flowId)
{
    std::string html = R"(<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>NORV Vault development sign-in</title>
<style>body{font-family:sans-serif;max-width:40em;margin:2em auto}li{list-style:none;margin:.4em 0}
button{width:100%;text-align:left;padding:.6em}</style></head><body>
<h1>Development sign-in</h1>
<p>This page stands in for the organization's identity provider. It is part of norvvault-devserver, a
development tool: pick the account to sign in as.</p>
<ul>
)";
    for (const UserRecord& user : users) {
        html += accountRow(user, flowId);
    }
    html += "</ul>\n<form method=\"post\" action=\"" + std::string(pagePath) + "\">" + hiddenFlow(flowId) +
            R"(<input type="hidden" name="action" value="cancel"><button type="submit">Cancel</button></form>
</body></html>
)";
    return html;
}

void setPageHeaders(httplib::Response& response)
{
    // With everything else blocked, the inline style block needs its own exception. Forms still
    // work, because default-src does not govern where they post.
    response.set_header("Content-Security-Policy",
                        "default-src 'none'; style-src 'unsafe-inline'; frame-ancestors 'none'");
    response.set_header("X-Frame-Options", "DENY");
    // The page's address contains the flow id, which this keeps out of the Referer header.
    response.set_header("Referrer-Policy", "no-referrer");
    response.set_header("Cache-Control", "no-store");
}

} // namespace

std::string identityPageLocation(std::string_view flowId)
{
    // Flow ids are base64url text, which needs no escaping in a query.
    return std::string(pagePath) + "?flow=" + std::string(flowId);
}

std::string escapeHtml(std::string_view text)
{
    std::string escaped;
    // A single pass keeps the "&" of an inserted entity from being escaped again: "a<b" becomes
    // "a&lt;b", not "a&amp;lt;b".
    for (const char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        case '\'':
            escaped += "&#39;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

void installIdentityPage(httplib::Server& server, AuthService& auth)
{
    server.Get(pagePath, [&auth](const httplib::Request& request, httplib::Response& response) {
        const std::string flowId = request.get_param_value("flow");
        // Checked before anything is rendered, so an unknown or expired flow gets an error reply
        // instead of a list of accounts.
        if (!auth.flowIsOpen(flowId)) {
            throw HttpError(400, "flow_state_not_found", "the sign-in has expired; start it again");
        }
        setPageHeaders(response);
        replyContent(response, page(auth.directory(), flowId), "text/html; charset=utf-8");
    });

    server.Post(pagePath, [&auth](const httplib::Request& request, httplib::Response& response) {
        // The library also puts the fields of a posted form among the parameters, so the hidden
        // inputs are read like a query.
        const std::string flowId = request.get_param_value("flow");
        setPageHeaders(response);
        // The account forms send no action, so anything but "cancel" counts as a choice of user.
        // The redirect is a 302, which browsers follow with a GET after a post.
        response.set_redirect(request.get_param_value("action") == "cancel"
                                  ? auth.cancel(flowId)
                                  : auth.pickUser(flowId, request.get_param_value("user")));
    });
}

} // namespace DevServer
