#include "backend_configuration.h"

#include "bundle/resource_bundle.h"
#include "project_url.h"

#include <QJsonDocument>

const QString BackendConfiguration::expectedProjectUrl = QStringLiteral(NORVVAULT_PROJECT_URL);

namespace {

// Only the 36-character hyphenated form, in either letter case; QUuid alone would also take braces.
std::optional<QUuid> parseUuid(const QString& text)
{
    if (text.size() != 36) {
        return std::nullopt;
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        const QChar c = text[i];
        const bool hex = (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
        if (hyphen ? c != u'-' : !hex) {
            return std::nullopt;
        }
    }
    return QUuid::fromString(text);
}

} // namespace

std::optional<BackendConfiguration> BackendConfiguration::read(const ResourceBundle& bundle)
{
    const auto text = bundle.read("info", "json");
    if (!text) {
        return std::nullopt;
    }
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(*text));
    if (!document.isObject()) {
        return std::nullopt;
    }
    return fromInfo(document.object());
}

std::optional<BackendConfiguration> BackendConfiguration::fromInfo(const QJsonObject& info,
                                                                   const QString& expectedUrl)
{
    const QJsonValue urlValue = info.value(u"SupabaseURL");
    if (!urlValue.isString()) {
        return std::nullopt;
    }
    const QString urlText = urlValue.toString();
    const QUrl url(urlText, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative() || urlText != expectedUrl) {
        return std::nullopt;
    }

    const QJsonValue keyValue = info.value(u"SupabaseKey");
    if (!keyValue.isString() || keyValue.toString().isEmpty()) {
        return std::nullopt;
    }

    const QJsonValue tenantValue = info.value(u"EntraTenant");
    if (!tenantValue.isString()) {
        return std::nullopt;
    }
    const auto tenant = parseUuid(tenantValue.toString());
    if (!tenant) {
        return std::nullopt;
    }
    return BackendConfiguration{url, keyValue.toString(), *tenant};
}
