#pragma once

#include "server_process.h"
#include "support/temporary_directory.h"
#include "test_organization.h"

#include <optional>

// A devserver that serves an import document (by default the test organization).
class OrganizationServer {
public:
    explicit OrganizationServer(const nlohmann::json& document = TestOrganization::document(),
                                const std::vector<std::string>& arguments = {});

    int port() const { return server_->port(); }
    std::filesystem::path dataFile() const { return server_->dataFile(); }

private:
    TemporaryDirectory files_;
    std::optional<ServerProcess> server_;
};
