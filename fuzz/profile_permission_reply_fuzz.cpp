// The replies of "rest/v1/user_profiles" and "current_permissions": each decodes or fails with
// Json::DecodingError.
#include "backend/backend_user.h"
#include "records/json_fields.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray reply(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        BackendProfile::listFromJson(reply);
    } catch (const Json::DecodingError&) {
    }
    try {
        permissionsFromJson(reply);
    } catch (const Json::DecodingError&) {
    }
    return 0;
}
