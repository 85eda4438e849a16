/*
 * Decodes the preview in two nested loops, keeping the reply's order of resources and recipients.
 * An empty array gives an empty list; a malformed entry throws and discards the whole plan.
 */
#include "preview_plan.h"

#include "json_reply.h"
#include "records/json_fields.h"

PreviewPlan PreviewPlan::fromJson(const QByteArray& reply)
{
    const nlohmann::json plan = Json::object(parseReply(reply), "preview");
    PreviewPlan result;
    for (const nlohmann::json& resource : Json::array(Json::required(plan, "resources"), "resources")) {
        Json::object(resource, "resource");
        // The recipients start empty and are filled below, before the entry is moved into the
        // result.
        Resource entry{Json::requiredString(resource, "kind"), Json::requiredString(resource, "id"), {}};
        for (const nlohmann::json& recipient :
             Json::array(Json::required(resource, "recipients"), "recipients")) {
            entry.recipients.push_back(VaultRecipient::fromJson(recipient));
        }
        result.resources.push_back(std::move(entry));
    }
    return result;
}
