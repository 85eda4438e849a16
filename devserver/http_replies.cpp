#include "http_replies.h"

#include "records/json_fields.h"

#include <strings.h>

namespace DevServer {

void replyJson(httplib::Response& response, int status, const nlohmann::ordered_json& body)
{
    response.status = status;
    response.set_content(body.dump(), "application/json");
}

void replyError(httplib::Response& response, const HttpError& error)
{
    replyJson(response, error.status,
              {{"code", error.status}, {"error_code", error.reason}, {"msg", error.what()}});
}

void replyNoContent(httplib::Response& response)
{
    response.status = 204;
    response.body.clear();
}

std::string bearerToken(const httplib::Request& request)
{
    const std::string header = request.get_header_value("Authorization");
    constexpr std::string_view scheme = "Bearer ";
    if (header.size() <= scheme.size() || strncasecmp(header.c_str(), scheme.data(), scheme.size()) != 0) {
        return {};
    }
    return header.substr(scheme.size());
}

nlohmann::json jsonObjectBody(const httplib::Request& request)
{
    try {
        nlohmann::json body = Json::parse(request.body);
        if (body.is_object()) {
            return body;
        }
    } catch (const Json::DecodingError&) {
    }
    throw HttpError(400, "PGRST102", "the body must be a JSON object");
}

} // namespace DevServer
