#pragma once

#include <QJsonObject>
#include <QString>
#include <QUrl>
#include <QUuid>
#include <optional>

class ResourceBundle;

// The one backend project the program talks to, read from the settings file of the bundle
// ("info.json": "SupabaseURL", "SupabaseKey", "EntraTenant"). Absent when anything is missing or
// malformed, when the URL is not the project URL the program was built for, or when it would carry the
// key and tokens in the clear to another machine (plain http to a host other than loopback).
struct BackendConfiguration {
    QUrl url;
    QString key;
    QUuid tenant;

    static const QString expectedProjectUrl;

    static std::optional<BackendConfiguration> read(const ResourceBundle& bundle);
    static std::optional<BackendConfiguration> fromInfo(const QJsonObject& info,
                                                        const QString& expectedUrl = expectedProjectUrl);
};
