#include "web_vault_url.h"

#include "info_file.h"

std::optional<QUrl> WebVaultUrl::read(const ResourceBundle& bundle)
{
    const std::optional<QJsonObject> info = readInfoFile(bundle);
    return info ? fromInfo(*info) : std::nullopt;
}

std::optional<QUrl> WebVaultUrl::fromInfo(const QJsonObject& info)
{
    const QJsonValue value = info.value(u"WebVaultURL");
    if (!value.isString()) {
        return std::nullopt;
    }
    const QString text = value.toString();
    const QUrl url(text, QUrl::StrictMode);
    // Comparing with the parsed form rejects white space and anything the parser would have to repair.
    if (!url.isValid() || url.toString() != text || url.scheme() != u"https" || url.host().isEmpty() ||
        !url.userInfo().isEmpty() || url.path() != u"/passwords" || url.hasQuery() || url.hasFragment()) {
        return std::nullopt;
    }
    return url;
}
