#pragma once

#include <QJsonObject>
#include <optional>

class ResourceBundle;

// The settings file of the bundle ("info.json") as a JSON object; nothing when it is missing, unreadable or
// not a JSON object.
std::optional<QJsonObject> readInfoFile(const ResourceBundle& bundle);
