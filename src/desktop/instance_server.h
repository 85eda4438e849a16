#pragma once

#include "instance_message.h"

#include <QLocalServer>
#include <QObject>

// The running instance's end of the socket: takes one message per connection from a process of this
// user, confirms it and reports it. Peers of other users, lines that are too long or malformed and
// connections that stay silent are cut off without an answer.
class InstanceServer : public QObject {
    Q_OBJECT
public:
    explicit InstanceServer(QObject* parent = nullptr);

    // Listens at `path` with owner-only access, replacing a socket file left there. Only the holder of
    // the instance lock may call it: no live instance serves a socket it finds.
    bool listen(const QString& path);

signals:
    void received(const InstanceMessage& message);

private:
    void accept();

    QLocalServer server_;
};
