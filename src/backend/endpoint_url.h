#pragma once

#include <QList>
#include <QString>
#include <QUrl>
#include <utility>

using QueryItems = QList<std::pair<QString, QString>>;

// `base` with `path` appended as one path component ("auth/v1/token" keeps its inner slashes) and the
// query items in the given order, percent-encoded; no "?" when there are none.
// Throws BackendError::configuration when no valid absolute URL results.
QUrl endpointUrl(const QUrl& base, const QString& path, const QueryItems& query = {});
