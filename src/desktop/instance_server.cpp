/*
 * Accepts local connections, drops those over the limit or from other users, and gives the rest a
 * deadline. Input is only peeked at until a whole line is there; then it is decoded, acknowledged
 * and reported through the signal.
 */
#include "instance_server.h"

#include "peer_user.h"

#include <QLocalSocket>
#include <QTimer>

namespace {

// A launch writes its line at once; a peer that takes longer is not a launch.
constexpr int connectionTimeoutMs = 3000;
constexpr int maxConnections = 8;

} // namespace

InstanceServer::InstanceServer(QObject* parent)
    : QObject(parent)
{
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &InstanceServer::accept);
}

bool InstanceServer::listen(const QString& path)
{
    // A socket file left by an ended process would make listening fail.
    QLocalServer::removeServer(path);
    return server_.listen(path);
}

void InstanceServer::accept()
{
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        // Sockets are children of the server until deleted, so the count includes this one: the
        // ninth is refused.
        const auto open = server_.findChildren<QLocalSocket*>(Qt::FindDirectChildrenOnly).size();
        if (open > maxConnections || !isPeerOfThisUser(socket->socketDescriptor())) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // The socket is the timer's context, so the callback is dropped when the socket is deleted
        // first.
        QTimer::singleShot(connectionTimeoutMs, socket, [socket] {
            socket->abort();
            socket->deleteLater();
        });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (socket->state() != QLocalSocket::ConnectedState) {
                return; // answered already
            }
            // Only a whole line up to the limit counts; one byte past it is already too much.
            const QByteArray line = socket->peek(InstanceMessage::maxSize + 1);
            const qsizetype end = line.indexOf('\n');
            if (end < 0 && line.size() <= InstanceMessage::maxSize) {
                return;
            }
            // The line feed must be the last byte: "show\nshow\n" has it at 4 with size 10 and is
            // refused.
            const auto message = end + 1 == line.size() ? InstanceMessage::decode(line) : std::nullopt;
            if (!message) {
                socket->abort();
                socket->deleteLater();
                return;
            }
            socket->readAll();
            socket->write(InstanceMessage::acknowledgement);
            // Bytes still being written go out before the connection closes.
            socket->disconnectFromServer();
            emit received(*message);
        });
    }
}
