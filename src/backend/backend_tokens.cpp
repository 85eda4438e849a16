/*
 * Decodes a token reply. Any JSON number passes as the lifetime, so 3600 and 3600.5 both work;
 * refusing zero or negative values is left to Backend::store.
 */
#include "backend_tokens.h"

#include "json_reply.h"
#include "records/json_fields.h"

BackendTokens BackendTokens::fromJson(const QByteArray& reply)
{
    const nlohmann::json value = Json::object(parseReply(reply), "token reply");
    const nlohmann::json& expiresIn = Json::required(value, "expires_in");
    if (!expiresIn.is_number()) {
        throw Json::DecodingError("expires_in: expected a number");
    }
    return {Json::requiredString(value, "access_token"), Json::requiredString(value, "refresh_token"),
            expiresIn.get<double>()};
}
