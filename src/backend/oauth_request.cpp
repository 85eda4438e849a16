/*
 * Prepares a browser sign-in and reads its answer. The constructor draws a random verifier and
 * puts only its SHA-256 challenge into the URL; code() later takes the authorization code from the
 * callback. The verifier exists only in the object, which must therefore be kept until the code is
 * exchanged.
 */
#include "oauth_request.h"

#include "backend_error.h"
#include "endpoint_url.h"

#include <QCryptographicHash>
#include <QUrlQuery>
#include <openssl/rand.h>

namespace {

constexpr auto base64Url = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

QString freshVerifier()
{
    // 32 bytes make 44 base64 characters, the last of them "=", so 43 remain without padding.
    QByteArray bytes(32, '\0');
    // RAND_bytes returns 1 only on success; otherwise the buffer would still hold its zero bytes.
    if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), int(bytes.size())) != 1) {
        throw BackendError::invalidResponse();
    }
    return QString::fromLatin1(bytes.toBase64(base64Url));
}

} // namespace

OAuthRequest::OAuthRequest(const QUrl& base)
    : verifier(freshVerifier())
{
    url = endpointUrl(base, QStringLiteral("auth/v1/authorize"),
                      {{"provider", "azure"},
                       {"redirect_to", callback},
                       {"scopes", "email profile"},
                       {"prompt", "select_account"},
                       {"code_challenge", challenge(verifier)},
                       {"code_challenge_method", "s256"}});
}

QString OAuthRequest::challenge(const QString& verifier)
{
    const QByteArray digest = QCryptographicHash::hash(verifier.toUtf8(), QCryptographicHash::Sha256);
    return QString::fromLatin1(digest.toBase64(base64Url));
}

QString OAuthRequest::code(const QString& from)
{
    // Compared as text: QUrl would lower-case the scheme and host, which must match exactly. The
    // prefix also rules out a user, a password, a port and any other path.
    const QUrl url(from, QUrl::StrictMode);
    // With "?" in the prefix, a longer path such as "callback2?code=x" does not match.
    if (!url.isValid() || !from.startsWith(callback + u'?') || url.hasFragment()) {
        throw BackendError::invalidResponse();
    }

    QString code;
    // Counted so that "code=a&code=b" is refused instead of the last value winning.
    int codes = 0;
    for (const auto& [name, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded)) {
        if (name == u"error" || name == u"error_code") {
            throw BackendError::invalidResponse();
        }
        if (name == u"code") {
            ++codes;
            code = value;
        }
    }
    if (codes != 1 || code.isEmpty()) {
        throw BackendError::invalidResponse();
    }
    return code;
}
