/*
 * Runs one daemon transaction as a chain of asynchronous D-Bus calls: create it, subscribe to its
 * signals, send hints, then call the method. The constructor starts the chain and returns before
 * any outcome, so the caller can still connect to the signals. Failed replies, the timer and the
 * daemon's own end signal all meet in one function, which lets only the first of them through.
 */
#include "packagekit_transaction.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace {

const QString daemonPath = QStringLiteral("/org/freedesktop/PackageKit");
const QString daemonInterface = QStringLiteral("org.freedesktop.PackageKit");
const QString transactionInterface = QStringLiteral("org.freedesktop.PackageKit.Transaction");
constexpr uint exitSuccess = 1;

// Hands the reply of `call` to `take` once it arrives.
template <typename Reply, typename Take>
void whenAnswered(const QDBusConnection& bus, const QDBusMessage& call, QObject* context, Take take)
{
    // The context owns the watcher, so destroying it also drops the pending callback.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context, [watcher, take] {
        watcher->deleteLater();
        take(Reply(*watcher));
    });
}

} // namespace

PackageKitTransaction::PackageKitTransaction(QDBusConnection bus, QString method, QVariantList arguments,
                                             QObject* parent)
    : QObject(parent)
    , bus_(std::move(bus))
    , method_(std::move(method))
    , arguments_(std::move(arguments))
{
    limit_.setSingleShot(true);
    connect(&limit_, &QTimer::timeout, this, [this] { end(false); });
    // The limit starts before creation, so a daemon that never answers the first call is covered
    // as well.
    limit_.start(timeLimit);
    const auto create =
        QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.PackageKit"), daemonPath,
                                       daemonInterface, QStringLiteral("CreateTransaction"));
    whenAnswered<QDBusPendingReply<QDBusObjectPath>>(bus_, create, this, [this](const auto& reply) {
        if (reply.isValid()) {
            created(reply.value().path());
        } else {
            end(false);
        }
    });
}

void PackageKitTransaction::created(const QString& path)
{
    path_ = path;
    const QString service = QStringLiteral("org.freedesktop.PackageKit");
    // Watched before the call, so that no signal of the transaction can come first.
    bus_.connect(service, path, transactionInterface, QStringLiteral("Package"), this,
                 SLOT(packageSignal(uint, QString, QString)));
    bus_.connect(service, path, transactionInterface, QStringLiteral("Finished"), this,
                 SLOT(finishedSignal(uint, uint)));
    // The user started this; PackageKit may ask for authorization.
    auto hints =
        QDBusMessage::createMethodCall(service, path, transactionInterface, QStringLiteral("SetHints"));
    hints << QStringList{QStringLiteral("interactive=true")};
    // The reply is not looked at: a refused hint does not end the transaction.
    bus_.asyncCall(hints);
    auto call = QDBusMessage::createMethodCall(service, path, transactionInterface, method_);
    call.setArguments(arguments_);
    // A good reply only means the method was accepted; success is decided by the Finished signal.
    // An error reply has to end it here, as no such signal may follow.
    whenAnswered<QDBusPendingReply<>>(bus_, call, this, [this](const auto& reply) {
        if (reply.isError()) {
            end(false);
        }
    });
}

void PackageKitTransaction::packageSignal(uint, const QString& id, const QString&)
{
    // Packages that arrive after a timeout or an error are dropped, so none is reported after the
    // end.
    if (!ended_) {
        emit package(id);
    }
}

void PackageKitTransaction::finishedSignal(uint exit, uint)
{
    end(exit == exitSuccess);
}

void PackageKitTransaction::end(bool success)
{
    if (ended_) {
        return;
    }
    // Set before the signal goes out, so a handler that leads back here cannot cause a second one.
    ended_ = true;
    limit_.stop();
    emit finished(success);
}
