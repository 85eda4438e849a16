#pragma once

#include "backend_configuration.h"
#include "endpoint_url.h"
#include "transport_limits.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class QNetworkAccessManager;
class RequestCancellation;

// A reply that may stand for one the caller already holds.
struct TaggedReply {
    // The body of a 2xx reply; absent for a 304 to a request that named a tag.
    std::optional<QByteArray> body;
    // The reply's ETag, when it has one.
    std::optional<QByteArray> tag;
};

// The one HTTP session through which every backend request travels. It is ephemeral (no cookies kept
// or sent, no cache, no stored credentials), follows no redirect and sets only the headers the backend
// needs: "apikey" always, "Authorization" with a bearer token, "Content-Type" with a JSON body.
class BackendTransport {
public:
    explicit BackendTransport(BackendConfiguration configuration, TransportLimits limits = {});
    ~BackendTransport();
    BackendTransport(const BackendTransport&) = delete;
    BackendTransport& operator=(const BackendTransport&) = delete;

    // Sends a GET, or a POST when `json` is given, and returns the body of a 2xx reply (possibly
    // empty). Throws BackendError::configuration (no URL can be formed), BackendError::http(status) for
    // any other status, 3xx included (its target is never fetched), BackendError::invalidResponse for a
    // reply that is not HTTP, and TransportError for a failed, timed-out or cancelled transfer and for a
    // reply longer than the limit of `replySize`, whatever its status.
    QCoro::Task<QByteArray> send(QString path, QueryItems query, std::optional<QString> bearer,
                                 std::optional<QByteArray> json,
                                 const RequestCancellation* cancellation = nullptr,
                                 ReplySize replySize = ReplySize::small);
    // The same, asking with "If-None-Match" whether what `knownTag` stands for is still current: a 304 is
    // then a reply without a body. A 304 to a request without a tag is BackendError::http(304).
    QCoro::Task<TaggedReply> sendTagged(QString path, QueryItems query, std::optional<QString> bearer,
                                        std::optional<QByteArray> json, std::optional<QByteArray> knownTag,
                                        const RequestCancellation* cancellation = nullptr,
                                        ReplySize replySize = ReplySize::small);

    const BackendConfiguration& configuration() const { return configuration_; }

private:
    BackendConfiguration configuration_;
    TransportLimits limits_;
    std::unique_ptr<QNetworkAccessManager> http_;
};
