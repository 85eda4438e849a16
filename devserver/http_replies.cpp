/*
 * Turns results and errors into HTTP replies and reads the two request parts that handlers share,
 * the bearer token and the JSON body. The JSON replies all pass through replyContent(), which
 * decides how the body is sent.
 */
#include "http_replies.h"

#include "records/json_fields.h"

#include <memory>
#include <strings.h>

namespace DevServer {

void replyContent(httplib::Response& response, std::string body, const char* contentType)
{
    if (body.empty()) {
        // A provider of no bytes would leave the reply without a length; an empty body is never compressed.
        response.set_content(body, contentType);
        return;
    }
    // The library calls the provider after this function has returned, so the lambda shares
    // ownership of the text and keeps it alive until the reply is sent.
    const auto content = std::make_shared<const std::string>(std::move(body));
    response.set_content_provider(content->size(), contentType,
                                  [content](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                      return sink.write(content->data() + offset, length);
                                  });
}

void replyJson(httplib::Response& response, int status, const nlohmann::ordered_json& body)
{
    replyJsonText(response, status, body.dump());
}

void replyJsonText(httplib::Response& response, int status, std::string body)
{
    response.status = status;
    replyContent(response, std::move(body), "application/json");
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

void replyNotModified(httplib::Response& response)
{
    response.status = 304;
    response.body.clear();
}

std::string bearerToken(const httplib::Request& request)
{
    const std::string header = request.get_header_value("Authorization");
    constexpr std::string_view scheme = "Bearer ";
    // The scheme is compared without regard to case, so "bearer abc" yields "abc". A header of
    // just "Bearer " counts as having no token.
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
    // Reached both by text that does not parse and by valid JSON of another type, such as an
    // array.
    throw HttpError(400, "PGRST102", "the body must be a JSON object");
}

} // namespace DevServer
