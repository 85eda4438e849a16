/*
 * Builds the configuration from the bundle's settings, giving nothing at the first value that
 * fails its check. The URL is tested before the key and the tenant, and no partly filled
 * configuration is ever returned.
 */
#include "backend_configuration.h"

#include "info_file.h"
#include "project_url.h"
#include "secure_origin.h"
#include "uuid_text.h"

// Initialized at run time, so fromInfo's default argument must not be used by another file's
// static initializers.
const QString BackendConfiguration::expectedProjectUrl = QStringLiteral(NORVVAULT_PROJECT_URL);

std::optional<BackendConfiguration> BackendConfiguration::read(const ResourceBundle& bundle)
{
    const std::optional<QJsonObject> info = readInfoFile(bundle);
    return info ? fromInfo(*info) : std::nullopt;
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
    // The text itself is compared, not the parsed URL: even an added trailing slash makes it
    // differ and is refused.
    if (!url.isValid() || url.isRelative() || urlText != expectedUrl || !isSecureOrigin(url)) {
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
