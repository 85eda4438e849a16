#include "endpoint_url.h"

#include "backend_error.h"

namespace {

// Sub-delimiters that mean nothing inside a query item stay readable; "&", "=", "+", "#" and "%" are
// always encoded so that a value can never start another item.
const QByteArray keptInQuery = ",:/@!$'()*;?";

QByteArray encodeQueryPart(const QString& text)
{
    return QUrl::toPercentEncoding(text, keptInQuery);
}

} // namespace

QUrl endpointUrl(const QUrl& base, const QString& path, const QueryItems& query)
{
    QUrl url = base;
    QString fullPath = base.path();
    if (!fullPath.endsWith(u'/')) {
        fullPath += u'/';
    }
    url.setPath(fullPath + path, QUrl::DecodedMode);

    if (!query.isEmpty()) {
        QByteArray encoded;
        for (const auto& [name, value] : query) {
            if (!encoded.isEmpty()) {
                encoded += '&';
            }
            encoded += encodeQueryPart(name) + '=' + encodeQueryPart(value);
        }
        url.setQuery(QString::fromLatin1(encoded), QUrl::StrictMode);
    }

    if (!url.isValid() || url.isRelative() || url.host().isEmpty()) {
        throw BackendError::configuration();
    }
    return url;
}
