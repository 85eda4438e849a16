/*
 * Writes the document to a temporary file and starts the server with an import of it, placing the
 * caller's arguments last.
 */
#include "organization_server.h"

OrganizationServer::OrganizationServer(const nlohmann::json& document,
                                       const std::vector<std::string>& arguments)
{
    files_.write("organization.json", document.dump());
    std::vector<std::string> all{"--import", (files_.path() / "organization.json").string()};
    all.insert(all.end(), arguments.begin(), arguments.end());
    server_.emplace(all);
}
