#pragma once

#include "support/temporary_directory.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QVariantList>

// A message bus of the test's own: a dbus-daemon listening in a temporary folder. It stands in for the
// session bus or for the system bus; the daemon is ended when the object goes.
class PrivateBus {
public:
    PrivateBus();
    ~PrivateBus();
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    const QString& address() const { return address_; }
    // A connection of this process to the bus.
    QDBusConnection connection() const;

private:
    TemporaryDirectory directory_;
    QProcess daemon_;
    QString address_;
    QString connectionName_;
};

// A python3-dbusmock service on a private bus, ended when the object goes: started with `arguments` (a
// template, or a bus name, object path and interface), ready once it owns `busName`.
class DbusMock {
public:
    static inline const QString mockInterface = QStringLiteral("org.freedesktop.DBus.Mock");

    DbusMock(const PrivateBus& bus, const QString& busName, const QStringList& arguments);
    ~DbusMock();
    DbusMock(const DbusMock&) = delete;
    DbusMock& operator=(const DbusMock&) = delete;

    // Calls `method` of `interface` on the mock's object `path` and returns the reply.
    QDBusMessage call(const QString& path, const QString& interface, const QString& method,
                      const QVariantList& arguments = {}) const;
    // Makes the object at `path` send the signal `interface`.`name` with `signature` and `arguments`.
    void emitSignal(const QString& path, const QString& interface, const QString& name,
                    const QString& signature, const QVariantList& arguments) const;

private:
    QDBusConnection bus_;
    QString busName_;
    QProcess process_;
};
