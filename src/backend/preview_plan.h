#pragma once

#include "records/write_records.h"

#include <QByteArray>
#include <string>
#include <vector>

// The reply of "vault_preview": the resources a change touches and, for each, whom its key must be
// wrapped for.
struct PreviewPlan {
    struct Resource {
        std::string kind;
        std::string id;
        std::vector<VaultRecipient> recipients;
    };

    std::vector<Resource> resources;

    // Throws Json::DecodingError.
    static PreviewPlan fromJson(const QByteArray& reply);
};
