// The replies of "auth/v1/token" and "auth/v1/user", and the session record read back from the keychain:
// each decodes or fails with Json::DecodingError, and a token lifetime then yields an expiry or none.
#include "backend/backend_session.h"
#include "backend/backend_tokens.h"
#include "backend/backend_user.h"
#include "records/json_fields.h"

#include <cstddef>
#include <cstdint>

namespace {

template <typename Decode> void expectDecodingOrError(Decode decode)
{
    try {
        decode();
    } catch (const Json::DecodingError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray reply(reinterpret_cast<const char*>(data), qsizetype(size));
    expectDecodingOrError([&] {
        const BackendTokens tokens = BackendTokens::fromJson(reply);
        timeFromReferenceSeconds(referenceSeconds(std::chrono::system_clock::now()) + tokens.expiresIn);
    });
    expectDecodingOrError([&] { BackendUser::fromJson(reply); });
    expectDecodingOrError([&] { BackendSession::fromRecord(reply).record(); });
    return 0;
}
