// The sign-in callback URL as the browser hands it over: it yields a non-empty code only for the fixed
// callback address, and fails with BackendError::invalidResponse otherwise.
#include "backend/backend_error.h"
#include "backend/oauth_request.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString url = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        const QString code = OAuthRequest::code(url);
        if (code.isEmpty() || !url.startsWith(OAuthRequest::callback + u'?')) {
            std::abort();
        }
    } catch (const BackendError& error) {
        if (error != BackendError::invalidResponse()) {
            std::abort();
        }
    }
    return 0;
}
