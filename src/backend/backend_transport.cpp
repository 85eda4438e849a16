#include "backend_transport.h"

#include "backend_error.h"
#include "request_cancellation.h"
#include "transport_error.h"

#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <algorithm>
#include <qcoro/qcoronetworkreply.h>
#include <qcoro/qcorotimer.h>

namespace {

// Neither keeps a cookie from a reply nor hands one to a request.
class NoCookies : public QNetworkCookieJar {
public:
    using QNetworkCookieJar::QNetworkCookieJar;
    QList<QNetworkCookie> cookiesForUrl(const QUrl&) const override { return {}; }
    bool setCookiesFromUrl(const QList<QNetworkCookie>&, const QUrl&) override { return false; }
};

struct DeleteLater {
    void operator()(QObject* object) const { object->deleteLater(); }
};

// Qt reports 4xx and 5xx statuses as errors from 201 upwards; below that the transfer itself failed.
bool isTransferFailure(const QNetworkReply& reply)
{
    const QNetworkReply::NetworkError error = reply.error();
    // Qt files a server's own 407 under the proxy errors; with a status it is the server's answer.
    if (error == QNetworkReply::ProxyAuthenticationRequiredError &&
        reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) {
        return false;
    }
    return error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied;
}

// Aborts `reply` as soon as its body shows to be longer than `limit` bytes: by the length its headers
// announce, or by what has arrived and waits to be read.
class ReplySizeLimit {
public:
    ReplySizeLimit(QNetworkReply& reply, qint64 limit)
        : reply_(reply)
        , limit_(limit)
        , announced_(QObject::connect(&reply, &QNetworkReply::metaDataChanged, &reply,
                                      [this] { check(announcedLength()); }))
        , arrived_(QObject::connect(&reply, &QNetworkReply::readyRead, &reply,
                                    [this] { check(reply_.bytesAvailable()); }))
    {
        // Qt then takes no more off the connection than the reply can hold, however late the event loop
        // comes to the data: one byte past the limit is enough to tell.
        reply.setReadBufferSize(limit + 1);
    }
    ~ReplySizeLimit()
    {
        QObject::disconnect(announced_);
        QObject::disconnect(arrived_);
    }
    ReplySizeLimit(const ReplySizeLimit&) = delete;
    ReplySizeLimit& operator=(const ReplySizeLimit&) = delete;

    bool exceeded() const { return exceeded_; }

private:
    qint64 announcedLength() const
    {
        const QVariant length = reply_.header(QNetworkRequest::ContentLengthHeader);
        return length.isValid() ? length.toLongLong() : 0;
    }

    void check(qint64 bytes)
    {
        if (bytes > limit_ && !exceeded_) {
            exceeded_ = true;
            // The abort may finish the request and end this object's owner at once: nothing after it.
            reply_.abort();
        }
    }

    QNetworkReply& reply_;
    const qint64 limit_;
    bool exceeded_ = false;
    QMetaObject::Connection announced_;
    QMetaObject::Connection arrived_;
};

// Copies the body of a finished reply out in slices with a turn of the event loop between them: a vault
// of several megabytes copied in one piece holds up the event loop for tens of milliseconds. A
// cancellation between two slices ends the request as cancelled.
QCoro::Task<QByteArray> takeBody(QNetworkReply& reply, const RequestCancellation* cancellation)
{
    constexpr qint64 slice = 256 * 1024;
    QByteArray body;
    body.reserve(reply.bytesAvailable());
    while (const qint64 available = reply.bytesAvailable()) {
        if (!body.isEmpty()) {
            co_await QCoro::sleepFor(std::chrono::milliseconds(0));
            if (cancellation && cancellation->isCancelled()) {
                throw TransportError(QNetworkReply::OperationCanceledError);
            }
        }
        const qsizetype start = body.size();
        body.resize(start + std::min(available, slice));
        const qint64 read = reply.read(body.data() + start, body.size() - start);
        body.resize(start + std::max<qint64>(read, 0));
        if (read <= 0) {
            break;
        }
    }
    co_return body;
}

} // namespace

BackendTransport::BackendTransport(BackendConfiguration configuration, TransportLimits limits)
    : configuration_(std::move(configuration))
    , limits_(limits)
    , http_(std::make_unique<QNetworkAccessManager>())
{
    http_->setCookieJar(new NoCookies(http_.get()));
    http_->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    http_->setTransferTimeout(static_cast<int>(limits_.idle.count()));
}

BackendTransport::~BackendTransport() = default;

QCoro::Task<QByteArray> BackendTransport::send(QString path, QueryItems query, std::optional<QString> bearer,
                                               std::optional<QByteArray> json,
                                               const RequestCancellation* cancellation, ReplySize replySize)
{
    TaggedReply reply = co_await sendTagged(std::move(path), std::move(query), std::move(bearer),
                                            std::move(json), std::nullopt, cancellation, replySize);
    co_return std::move(*reply.body);
}

QCoro::Task<TaggedReply>
BackendTransport::sendTagged(QString path, QueryItems query, std::optional<QString> bearer,
                             std::optional<QByteArray> json, std::optional<QByteArray> knownTag,
                             const RequestCancellation* cancellation, ReplySize replySize)
{
    QNetworkRequest request(endpointUrl(configuration_.url, path, query));
    // The manager has no cache to read from; a cache set on it later would still get nothing.
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    request.setRawHeader("apikey", configuration_.key.toUtf8());
    if (bearer) {
        request.setRawHeader("Authorization", "Bearer " + bearer->toUtf8());
    }
    if (knownTag) {
        request.setRawHeader("If-None-Match", *knownTag);
    }
    if (cancellation && cancellation->isCancelled()) {
        throw TransportError(QNetworkReply::OperationCanceledError);
    }

    std::unique_ptr<QNetworkReply, DeleteLater> reply;
    if (json) {
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        reply.reset(http_->post(request, *json));
    } else {
        reply.reset(http_->get(request));
    }

    ReplySizeLimit sizeLimit(*reply, limits_.replyBytes(replySize));
    QTimer transferLimit;
    transferLimit.setSingleShot(true);
    QObject::connect(&transferLimit, &QTimer::timeout, reply.get(), &QNetworkReply::abort);
    transferLimit.start(limits_.transferTime(replySize));
    if (cancellation) {
        QObject::connect(cancellation, &RequestCancellation::cancelRequested, reply.get(),
                         &QNetworkReply::abort);
    }

    co_await reply.get();
    transferLimit.stop();

    if (sizeLimit.exceeded()) {
        throw TransportError(QNetworkReply::OperationCanceledError);
    }
    if (isTransferFailure(*reply)) {
        throw TransportError(reply->error());
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) {
        throw BackendError::invalidResponse();
    }
    const int code = status.toInt();
    const bool unchanged = code == 304 && knownTag;
    if ((code < 200 || code > 299) && !unchanged) {
        throw BackendError::http(code);
    }
    if (reply->error() != QNetworkReply::NoError) {
        throw TransportError(reply->error());
    }
    TaggedReply tagged;
    if (reply->hasRawHeader("ETag")) {
        tagged.tag = reply->rawHeader("ETag");
    }
    if (!unchanged) {
        tagged.body = co_await takeBody(*reply, cancellation);
    }
    co_return tagged;
}
