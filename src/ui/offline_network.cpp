/*
 * Answers each request with a reply that is already finished and failed, so no request reaches
 * Qt's own network code. The factory makes the manager, and the manager's createRequest makes a
 * RefusedReply whatever the operation or address.
 */
#include "offline_network.h"

#include <QNetworkReply>
#include <QTimer>

namespace {

class RefusedReply : public QNetworkReply {
public:
    RefusedReply(QNetworkAccessManager::Operation operation, const QNetworkRequest& request, QObject* parent)
        : QNetworkReply(parent)
    {
        setRequest(request);
        setUrl(request.url());
        setOperation(operation);
        open(QIODevice::ReadOnly);
        // Setting the error and the finished flag emits nothing, so a caller that checks the reply
        // at once sees the failure and the signals can follow later.
        setError(ContentAccessDenied, QStringLiteral("The panel loads nothing from the network"));
        setFinished(true);
        // As a reply that fails on its own: the caller connects to the signals after it has the reply.
        QTimer::singleShot(0, this, [this] {
            emit errorOccurred(error());
            emit finished();
        });
    }

    // Nothing is under way that could be stopped, but the base class requires the method.
    void abort() override {}

protected:
    qint64 readData(char*, qint64) override { return -1; }
};

} // namespace

QNetworkReply* OfflineNetworkAccessManager::createRequest(Operation operation, const QNetworkRequest& request,
                                                          QIODevice*)
{
    // The manager is the parent, so a reply that its caller never deletes goes when the manager
    // does.
    return new RefusedReply(operation, request, this);
}

QNetworkAccessManager* OfflineNetworkAccessManagerFactory::create(QObject* parent)
{
    return new OfflineNetworkAccessManager(parent);
}
