#pragma once

#include <QJsonObject>
#include <QUrl>
#include <optional>

class ResourceBundle;

// The address of the organization's web vault page, which the panel opens in the browser
// ("WebVaultURL" in info.json). Only an https address with a host, the path "/passwords" and nothing else
// (no user name, query or fragment) is taken; anything else counts as not configured.
namespace WebVaultUrl {

std::optional<QUrl> read(const ResourceBundle& bundle);
std::optional<QUrl> fromInfo(const QJsonObject& info);

} // namespace WebVaultUrl
