/*
 * Gives each error case a fixed text and lets callers pick out HTTP failures by status from a
 * stored exception.
 */
#include "backend_error.h"

#include <algorithm>

const char* BackendError::what() const noexcept
{
    switch (case_) {
    case Case::http:
        return "the backend refused the request";
    case Case::configuration:
        return "no request URL can be formed from the backend configuration";
    case Case::invalidResponse:
        return "the reply cannot be used";
    case Case::signedOut:
        return "not signed in";
    case Case::denied:
        return "the user may not use this vault";
    case Case::keychain:
        return "the session store failed";
    }
    return "backend error";
}

// The failure must not be null, since rethrowing a null pointer is undefined. For 400, 401 and
// 403, an http error of 401 gives true; one of 500 or a TransportError gives false.
bool isHttpError(const std::exception_ptr& failure, std::initializer_list<int> statuses)
{
    try {
        std::rethrow_exception(failure);
    } catch (const BackendError& error) {
        return error.which() == BackendError::Case::http &&
               std::find(statuses.begin(), statuses.end(), error.status()) != statuses.end();
    } catch (...) {
        return false;
    }
}
