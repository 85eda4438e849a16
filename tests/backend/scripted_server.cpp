/*
 * Accepts connections on a loopback port, cuts HTTP requests out of the arriving bytes, records
 * them and answers each with the reply set for its path. Bytes go from readyRead to serve(), which
 * buffers them per connection and hands each complete request to answer(). Dripped and chunked
 * replies outlive that call: a timer or the bytesWritten signal carries them on, with their state
 * in the socket's Connection. All of it runs on the event loop, so a test that blocks the loop
 * gets no answers.
 */
#include "scripted_server.h"

#include <QTcpSocket>
#include <QTimer>

// Held by unique_ptr, so a reference from connectionOf() stays valid when connections_ grows.
// Entries remain until the server is destroyed, even after their socket has closed. The socket
// itself belongs to server_.
struct ScriptedServer::Connection {
    QTcpSocket* socket;
    QByteArray pending;
    std::unique_ptr<QTimer> drip;
    // The body of a chunked reply, how much of it is out, and what writes its next chunk.
    QByteArray stream;
    qsizetype streamed = 0;
    QMetaObject::Connection streaming;
};

ScriptedServer::Reply ScriptedServer::json(QByteArray body, int status)
{
    Reply reply;
    reply.status = status;
    reply.body = std::move(body);
    return reply;
}

ScriptedServer::Reply ScriptedServer::of(Reply::Kind kind)
{
    Reply reply;
    reply.kind = kind;
    return reply;
}

ScriptedServer::ScriptedServer()
{
    // Port 0 lets the system pick a free port, so several servers can run side by side; url()
    // reports the one chosen.
    server_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            connections_.push_back(std::make_unique<Connection>(Connection{socket, {}, nullptr}));
            QObject::connect(socket, &QTcpSocket::readyRead, [this, socket] { serve(socket); });
            // Bytes that came in before readyRead was connected may not be signalled again, so
            // they are served now. The Connection must already be in the list, because serve()
            // looks it up.
            if (socket->bytesAvailable() > 0) {
                serve(socket);
            }
        }
    });
}

ScriptedServer::~ScriptedServer()
{
    for (const auto& connection : connections_) {
        // The timer goes first, since its callback writes to the socket through a plain pointer.
        connection->drip.reset();
        connection->socket->abort();
    }
}

QUrl ScriptedServer::url() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()));
}

void ScriptedServer::on(const QString& path, Reply reply)
{
    replies_.insert(path, std::move(reply));
}

std::vector<ScriptedServer::Request> ScriptedServer::requestsFor(const QString& path) const
{
    std::vector<Request> matching;
    for (const Request& request : requests_) {
        if (request.path == path) {
            matching.push_back(request);
        }
    }
    return matching;
}

ScriptedServer::Connection& ScriptedServer::connectionOf(QTcpSocket* socket)
{
    // The socket must be one the constructor registered, since the search result is dereferenced
    // directly.
    return **std::find_if(connections_.begin(), connections_.end(),
                          [socket](const auto& c) { return c->socket == socket; });
}

void ScriptedServer::serve(QTcpSocket* socket)
{
    QByteArray& pending = connectionOf(socket).pending;
    pending += socket->readAll();

    // One read may bring part of a request or several at once, so this goes on until no complete
    // request is left in the buffer.
    for (;;) {
        const qsizetype headerEnd = pending.indexOf("\r\n\r\n");
        if (headerEnd < 0) {
            return;
        }
        const QList<QByteArray> lines = pending.left(headerEnd).split('\n');
        const QList<QByteArray> requestLine = lines.front().trimmed().split(' ');
        Request request;
        request.method = requestLine.value(0);
        request.target = requestLine.value(1);
        const QUrl target(QString::fromLatin1(requestLine.value(1)));
        request.path = target.path();
        request.query = QUrlQuery(target);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            request.headers.insert(lines[i].left(colon).trimmed().toLower(),
                                   lines[i].mid(colon + 1).trimmed());
        }
        // The 4 below is the blank line "\r\n\r\n". With headerEnd 100 and length 20, the request
        // is complete at 124 bytes; until then nothing is consumed, and the head is parsed again
        // on the next read.
        const qsizetype length = request.headers.value("content-length", "0").toLongLong();
        if (pending.size() < headerEnd + 4 + length) {
            return;
        }
        request.body = pending.mid(headerEnd + 4, length);
        pending.remove(0, headerEnd + 4 + length);
        // Recorded before the reply, so requests that are stalled or dropped show up as well.
        requests_.push_back(request);

        const auto reply = replies_.find(request.path);
        answer(socket, reply == replies_.end() ? status(404) : *reply);
    }
}

void ScriptedServer::answer(QTcpSocket* socket, const Reply& reply)
{
    switch (reply.kind) {
    case Reply::Kind::stall:
        return;
    case Reply::Kind::dropConnection:
        socket->abort();
        return;
    case Reply::Kind::garbage:
        socket->write("SSH-2.0-OpenSSH_9.2\r\n\r\n");
        socket->disconnectFromHost();
        return;
    case Reply::Kind::drip: {
        // At the default 100 ms a byte, the announced length would take more than 27 hours, so the
        // client never sees the body complete.
        socket->write("HTTP/1.1 200 OK\r\nContent-Length: 1000000\r\n\r\n");
        auto& drip = connectionOf(socket).drip;
        drip = std::make_unique<QTimer>();
        QObject::connect(drip.get(), &QTimer::timeout, [socket] { socket->write("x"); });
        drip->start(reply.dripInterval);
        return;
    }
    case Reply::Kind::respond:
    case Reply::Kind::chunked:
        break;
    }
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + " Scripted\r\n";
    if (reply.kind == Reply::Kind::chunked) {
        head += "Transfer-Encoding: chunked\r\n";
    } else {
        head += "Content-Length: " + QByteArray::number(reply.announcedLength.value_or(reply.body.size())) +
                "\r\n";
    }
    for (const auto& [name, value] : reply.headers) {
        head += name + ": " + value + "\r\n";
    }
    if (reply.kind == Reply::Kind::chunked) {
        // write() only queues the head; the bytesWritten signal that follows once it leaves starts
        // the first chunk.
        socket->write(head + "\r\n");
        Connection& connection = connectionOf(socket);
        connection.stream = reply.body;
        connection.streamed = 0;
        connection.streaming =
            QObject::connect(socket, &QTcpSocket::bytesWritten, [this, socket] { writeNextChunk(socket); });
        return;
    }
    socket->write(head + "\r\n" + reply.body);
    bodyBytesSent_ += reply.body.size();
    // When more is announced than sent, say 20 bytes for a body of 10, closing is what tells the
    // client that the rest will not come. disconnectFromHost() still sends what is queued.
    if (reply.announcedLength) {
        socket->disconnectFromHost();
    }
}

void ScriptedServer::writeNextChunk(QTcpSocket* socket)
{
    Connection& connection = connectionOf(socket);
    // bytesWritten can also report part of a write. Waiting for an empty queue keeps
    // bodyBytesSent_ at most one chunk ahead of what has left the socket's buffer.
    if (socket->bytesToWrite() > 0) {
        return;
    }
    // A body of 40000 bytes goes out as 16384, 16384 and 7232; the next mid() is empty and ends
    // the reply.
    const QByteArray chunk = connection.stream.mid(connection.streamed, 16 * 1024);
    connection.streamed += chunk.size();
    bodyBytesSent_ += chunk.size();
    if (chunk.isEmpty()) {
        // Disconnected before the last write, whose own bytesWritten would otherwise lead to a
        // second terminator.
        QObject::disconnect(connection.streaming);
        connection.stream.clear();
        socket->write("0\r\n\r\n");
        return;
    }
    // Chunk sizes are in hexadecimal: a full chunk is announced as "4000".
    socket->write(QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n");
}
