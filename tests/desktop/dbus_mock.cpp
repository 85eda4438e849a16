/*
 * Starts a dbus-daemon and python3-dbusmock as child processes and talks to the mock over that
 * daemon. The daemon's printed address reaches the mock through its environment and this process
 * through a named connection. A mock needs its bus for as long as it is used, so the bus must be
 * made first and outlive it. Failures to start, connect or call are thrown as std::runtime_error.
 */
#include "dbus_mock.h"

#include <QDBusConnectionInterface>
#include <QDBusVariant>
#include <QTest>
#include <QUuid>
#include <stdexcept>

namespace {

// Asks the process to end, kills it if it is still there after 5 seconds, and then waits again for
// it to go before its QProcess is destroyed.
void end(QProcess& process)
{
    if (process.state() != QProcess::NotRunning) {
        process.terminate();
        if (!process.waitForFinished(5000)) {
            process.kill();
            process.waitForFinished(5000);
        }
    }
}

} // namespace

PrivateBus::PrivateBus()
    : connectionName_(QUuid::createUuid().toString())
{
    const QString socket = QString::fromStdString((directory_.path() / "bus").string());
    daemon_.start(QStringLiteral("dbus-daemon"),
                  {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address"),
                   QStringLiteral("--address=unix:path=") + socket});
    // The daemon prints its address once it is listening, so the first output also signals that it
    // is ready.
    if (!daemon_.waitForReadyRead(10000)) {
        throw std::runtime_error("dbus-daemon did not start");
    }
    address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
}

PrivateBus::~PrivateBus()
{
    QDBusConnection::disconnectFromBus(connectionName_);
    end(daemon_);
}

QDBusConnection PrivateBus::connection() const
{
    // Qt returns the existing connection when the name is already in use, so repeated calls share
    // one.
    QDBusConnection bus = QDBusConnection::connectToBus(address_, connectionName_);
    if (!bus.isConnected()) {
        throw std::runtime_error("cannot connect to the private bus");
    }
    return bus;
}

DbusMock::DbusMock(const PrivateBus& bus, const QString& busName, const QStringList& arguments)
    : bus_(bus.connection())
    , busName_(busName)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), bus.address());
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
    process_.setProcessEnvironment(environment);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(QStringLiteral("/usr/bin/python3"),
                   QStringList{QStringLiteral("-m"), QStringLiteral("dbusmock")} + arguments);
    process_.waitForStarted(10000);
    // Stops waiting as soon as the process dies, instead of using up the 20 seconds; the check
    // below tells that case from success.
    const bool ready = QTest::qWaitFor(
        [&] {
            return process_.state() != QProcess::Running || bus_.interface()->isServiceRegistered(busName_);
        },
        20000);
    if (!ready || process_.state() != QProcess::Running) {
        throw std::runtime_error("python3-dbusmock did not start: " + busName.toStdString());
    }
}

DbusMock::~DbusMock()
{
    end(process_);
}

QDBusMessage DbusMock::call(const QString& path, const QString& interface, const QString& method,
                            const QVariantList& arguments) const
{
    QDBusMessage message = QDBusMessage::createMethodCall(busName_, path, interface, method);
    message.setArguments(arguments);
    const QDBusMessage reply = bus_.call(message, QDBus::Block, 10000);
    if (reply.type() == QDBusMessage::ErrorMessage) {
        throw std::runtime_error((method + QStringLiteral(": ") + reply.errorMessage()).toStdString());
    }
    return reply;
}

void DbusMock::emitSignal(const QString& path, const QString& interface, const QString& name,
                          const QString& signature, const QVariantList& arguments) const
{
    // The signal's arguments go in as one value holding a list, so EmitSignal gets four arguments
    // however many the signal has.
    call(path, mockInterface, QStringLiteral("EmitSignal"), {interface, name, signature, arguments});
}
