#pragma once

#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

// A listener on 127.0.0.1 that answers nothing and only counts who connects: a picture, link or request
// that the panel sent out would arrive here.
class Beacon {
public:
    Beacon()
    {
        if (!server_.listen(QHostAddress::LocalHost)) {
            qFatal("the beacon cannot listen: %s", qPrintable(server_.errorString()));
        }
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                ++connections_;
                socket->setParent(&server_);
            }
        });
    }

    // "http://127.0.0.1:PORT/path" (or with another scheme) on the beacon.
    QString url(const QString& path, const QString& scheme = QStringLiteral("http")) const
    {
        return QStringLiteral("%1://127.0.0.1:%2/%3").arg(scheme).arg(server_.serverPort()).arg(path);
    }

    // The connections made so far, after giving requests on their way (on other threads too) a moment to
    // arrive. A fetch that is slower than that goes unnoticed, never the other way round.
    int connections()
    {
        QTest::qWait(300);
        QCoreApplication::processEvents();
        return connections_;
    }

private:
    QTcpServer server_;
    int connections_ = 0;
};
