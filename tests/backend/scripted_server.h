#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QTcpServer>
#include <QUrl>
#include <QUrlQuery>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

class QTcpSocket;

// A small HTTP/1.1 server on 127.0.0.1 for tests that need to see exactly what the client sends, or
// to answer in ways a real backend would not. Runs on the test's event loop.
class ScriptedServer {
public:
    struct Request {
        QByteArray method;
        // The request target as sent: path and query.
        QByteArray target;
        QString path;
        QUrlQuery query;
        // Header names in lower case.
        QMap<QByteArray, QByteArray> headers;
        QByteArray body;
    };

    struct Reply {
        enum class Kind {
            respond,        // the status, headers and body below
            stall,          // accept the request and never answer
            drip,           // send the headers, then one body byte every `dripInterval`, forever
            dropConnection, // close the connection without a reply
            garbage,        // answer with bytes that are not HTTP and close
            chunked,        // the status, headers and body with no Content-Length, in chunks of 16 KiB,
                            // each written once the one before it has left
        };
        int status = 200;
        QByteArray body;
        QList<std::pair<QByteArray, QByteArray>> headers;
        Kind kind = Kind::respond;
        std::chrono::milliseconds dripInterval{100};
        // The Content-Length to announce in place of the body's own; the connection closes after the body.
        std::optional<qint64> announcedLength;
    };

    static Reply json(QByteArray body, int status = 200);
    static Reply status(int status) { return json({}, status); }
    static Reply of(Reply::Kind kind);

    ScriptedServer();
    ~ScriptedServer();

    QUrl url() const;
    // Every request for `path` gets `reply` until it is replaced; unknown paths get 404.
    void on(const QString& path, Reply reply);
    const std::vector<Request>& requests() const { return requests_; }
    std::vector<Request> requestsFor(const QString& path) const;
    // The reply body bytes handed to the sockets so far, over all replies.
    qint64 bodyBytesSent() const { return bodyBytesSent_; }

private:
    struct Connection;
    Connection& connectionOf(QTcpSocket* socket);
    void serve(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const Reply& reply);
    void writeNextChunk(QTcpSocket* socket);

    QTcpServer server_;
    QMap<QString, Reply> replies_;
    std::vector<Request> requests_;
    std::vector<std::unique_ptr<Connection>> connections_;
    qint64 bodyBytesSent_ = 0;
};
