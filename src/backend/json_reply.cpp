/*
 * Passes a reply body to Json::parse as a view with an explicit length.
 */
#include "json_reply.h"

#include "records/json_fields.h"

nlohmann::json parseReply(const QByteArray& body)
{
    return Json::parse(std::string_view(body.constData(), size_t(body.size())));
}
