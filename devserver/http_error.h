#pragma once

#include <stdexcept>
#include <string>

namespace DevServer {

// A refused request: the status to answer and a short machine-readable reason. The message never
// carries a token, a password or request data.
struct HttpError : std::runtime_error {
    HttpError(int status, std::string reason, const std::string& message)
        : std::runtime_error(message)
        , status(status)
        , reason(std::move(reason))
    {
    }

    int status;
    std::string reason;
};

} // namespace DevServer
