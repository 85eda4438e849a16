/*
 * Reads the bundle's settings, turning each failure into an empty result instead of an exception.
 */
#include "info_file.h"

#include "bundle/resource_bundle.h"

#include <QJsonDocument>

std::optional<QJsonObject> readInfoFile(const ResourceBundle& bundle)
{
    const auto text = bundle.read("info", "json");
    if (!text) {
        return std::nullopt;
    }
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(*text));
    // A parse error gives a null document, so this covers broken JSON as well as an array.
    if (!document.isObject()) {
        return std::nullopt;
    }
    return document.object();
}
