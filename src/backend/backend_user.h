#pragma once

#include <QByteArray>
#include <QUuid>
#include <optional>
#include <string>
#include <vector>

// The signed-in user as "auth/v1/user" names it; only `id` is read.
struct BackendUser {
    QUuid id;

    // Throws Json::DecodingError, also when `id` is not a hyphenated UUID.
    static BackendUser fromJson(const QByteArray& reply);
};

// One row of the "user_profiles" table.
struct BackendProfile {
    QUuid id;
    std::optional<QUuid> tenantId;
    std::optional<QUuid> objectId;
    std::string authMethod;
    bool enabled = false;

    // The reply is an array of rows. Throws Json::DecodingError.
    static std::vector<BackendProfile> listFromJson(const QByteArray& reply);
};

// The reply of "current_permissions": an array of strings. Throws Json::DecodingError.
std::vector<std::string> permissionsFromJson(const QByteArray& reply);
