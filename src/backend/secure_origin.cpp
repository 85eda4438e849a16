/*
 * Judges an origin by its scheme and, for plain http, by its host.
 */
#include "secure_origin.h"

#include <QHostAddress>

bool isSecureOrigin(const QUrl& origin)
{
    if (origin.scheme() == u"https") {
        return !origin.host().isEmpty();
    }
    if (origin.scheme() != u"http") {
        return false;
    }
    const QString host = origin.host();
    // QHostAddress resolves no names: any text but an IP address gives a null address, which is
    // not loopback.
    return host == u"localhost" || QHostAddress(host).isLoopback();
}
