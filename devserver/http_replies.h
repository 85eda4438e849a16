#pragma once

#include "http_error.h"

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <string>

namespace DevServer {

// Sets the body without copying it and sends it as it is. The library would compress any body whenever
// the client offers br or gzip, which on loopback costs far more than it saves (seconds for a large
// vault); it leaves alone a body that a content provider of known length gives.
void replyContent(httplib::Response& response, std::string body, const char* contentType);
void replyJson(httplib::Response& response, int status, const nlohmann::ordered_json& body);
void replyJsonText(httplib::Response& response, int status, std::string body);
// {"code": status, "error_code": reason, "msg": message}
void replyError(httplib::Response& response, const HttpError& error);
void replyNoContent(httplib::Response& response);
// 304: what the caller holds is still current.
void replyNotModified(httplib::Response& response);

// The token of an "Authorization: Bearer <token>" header; empty when there is none.
std::string bearerToken(const httplib::Request& request);

// The request body as a JSON object; 400 for anything else.
nlohmann::json jsonObjectBody(const httplib::Request& request);

} // namespace DevServer
