/*
 * Serves two REST routes for the signed-in user: reading the user's own profile row and calling a
 * remote procedure. Both authenticate the bearer token before anything else and take the user id
 * from the result, so the request can narrow what is returned but not name another user. Refusals
 * made here are thrown as HttpError and not written to the response. The handlers keep references
 * to both services, which have to outlive the server.
 */
#include "rest_endpoints.h"

#include "http_replies.h"
#include "procedures.h"
#include "uuid_text.h"

#include <array>

namespace DevServer {
namespace {

using nlohmann::ordered_json;

// This order is also the order of the members when all columns are asked for. A column added here
// needs its own branch in profileRow, whose last branch answers with the enabled flag.
constexpr std::array<std::string_view, 5> profileColumns{"id", "tenant_id", "object_id", "auth_method",
                                                         "enabled"};

std::vector<std::string> selectedColumns(const httplib::Request& request)
{
    if (!request.has_param("select") || request.get_param_value("select") == "*") {
        return {profileColumns.begin(), profileColumns.end()};
    }
    std::vector<std::string> columns;
    const std::string select = request.get_param_value("select");
    std::size_t start = 0;
    // For "id,enabled" start goes 0, 3, 11 and the loop ends past size 10. The <= gives a trailing
    // comma one more round, so "id," yields an empty name and is refused like any unknown column.
    while (start <= select.size()) {
        // find() gives npos for the last column, which min() brings back to the end of the text.
        const std::size_t end = std::min(select.find(',', start), select.size());
        const std::string column = select.substr(start, end - start);
        if (std::find(profileColumns.begin(), profileColumns.end(), column) == profileColumns.end()) {
            throw HttpError(400, "42703", "unknown column in select");
        }
        columns.push_back(column);
        start = end + 1;
    }
    return columns;
}

// The rows the filter keeps of the caller's own row: only "id=eq.<uuid>" is understood.
bool filterKeeps(const httplib::Request& request, const std::string& userId)
{
    // Each id filter has to match, so two different ids keep no row.
    for (const auto& [name, value] : request.params) {
        if (name == "select") {
            continue;
        }
        if (name != "id" || value.rfind("eq.", 0) != 0) {
            throw HttpError(400, "PGRST100", "only the filter id=eq.<uuid> is supported");
        }
        const auto wanted = canonicalUuid(std::string_view(value).substr(3));
        if (!wanted) {
            throw HttpError(400, "22P02", "id must be a UUID");
        }
        if (*wanted != userId) {
            return false;
        }
    }
    return true;
}

ordered_json profileRow(const UserRecord& user, const std::vector<std::string>& columns)
{
    // A missing value becomes null and is not left out, so the row has every selected column.
    const auto optional = [](const std::optional<std::string>& text) {
        return text ? ordered_json(*text) : ordered_json(nullptr);
    };
    // Members keep the order in which they are added, here that of the select; a column named
    // twice appears once.
    ordered_json row = ordered_json::object();
    for (const std::string& column : columns) {
        if (column == "id") {
            row[column] = user.id;
        } else if (column == "tenant_id") {
            row[column] = optional(user.tenantId);
        } else if (column == "object_id") {
            row[column] = optional(user.objectId);
        } else if (column == "auth_method") {
            row[column] = user.authMethod;
        } else {
            row[column] = user.enabled;
        }
    }
    return row;
}

} // namespace

void installRestEndpoints(httplib::Server& server, AuthService& auth, VaultService& vault)
{
    server.Get("/rest/v1/user_profiles", [&](const httplib::Request& request, httplib::Response& response) {
        const AuthService::Caller caller = auth.authenticate(bearerToken(request));
        // Read before the filter, so an unknown column is an error even when no row would match.
        const std::vector<std::string> columns = selectedColumns(request);
        ordered_json rows = ordered_json::array();
        // Another user's id is answered with 200 and an empty array.
        if (filterKeeps(request, caller.userId)) {
            rows.push_back(profileRow(vault.caller(caller.userId), columns));
        }
        replyJson(response, 200, rows);
    });

    server.Post(
        R"(/rest/v1/rpc/([A-Za-z0-9_]+))", [&](const httplib::Request& request, httplib::Response& response) {
            const AuthService::Caller caller = auth.authenticate(bearerToken(request));
            const nlohmann::json arguments = jsonObjectBody(request);
            // An absent If-None-Match header reads as an empty string, which callProcedure takes
            // as no known tag.
            ProcedureReply reply = callProcedure(vault, request.matches[1].str(), caller.userId, arguments,
                                                 request.get_header_value("If-None-Match"));
            // Set before the branches so that a 304 carries the tag as well.
            if (reply.tag) {
                response.set_header("ETag", *reply.tag);
            }
            // Tested before the body because an unchanged reply has none either and would
            // otherwise go out as 204.
            if (reply.unchanged) {
                replyNotModified(response);
            } else if (reply.body) {
                replyJsonText(response, 200, std::move(*reply.body));
            } else {
                replyNoContent(response);
            }
        });
}

} // namespace DevServer
