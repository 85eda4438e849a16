/*
 * Tracks whether PackageKit can take a check and runs checks and installs as transactions.
 * Availability comes from bus queries and signals, is stored through one setter, and is announced
 * only when the combined answer changes. A check refreshes the lists, then collects the matching
 * package and publishes it once the listing succeeds. An install uses that published result, and
 * both mark the object as running so that they exclude each other.
 */
#include "packagekit_updates.h"

#include "packagekit_transaction.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>

namespace {

const QString daemonPath = QStringLiteral("/org/freedesktop/PackageKit");
const QString daemonInterface = QStringLiteral("org.freedesktop.PackageKit");
// PackageKit's bit fields: the filter "none" and the transaction flag "only trusted".
constexpr quint64 noFilter = 1 << 1;
constexpr quint64 onlyTrusted = 1 << 1;

template <typename Reply, typename Take>
void whenAnswered(const QDBusConnection& bus, const QDBusMessage& call, QObject* context, Take take)
{
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context, [watcher, take] {
        watcher->deleteLater();
        take(Reply(*watcher));
    });
}

// An empty name means the bus method takes no argument, as with ListActivatableNames.
QDBusMessage busCall(const QString& method, const QString& name)
{
    auto call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                               QStringLiteral("/org/freedesktop/DBus"),
                                               QStringLiteral("org.freedesktop.DBus"), method);
    if (!name.isEmpty()) {
        call << name;
    }
    return call;
}

} // namespace

PackageKitUpdates::PackageKitUpdates(QDBusConnection systemBus, QString installedVersion, QString package,
                                     QObject* parent)
    : Updates(parent)
    , bus_(std::move(systemBus))
    , installedVersion_(std::move(installedVersion))
    , packageName_(std::move(package))
{
}

void PackageKitUpdates::start()
{
    // Without a connection the flag stays unset, so a later call starts from the beginning; after
    // a successful start, repeated calls would only double the subscriptions.
    if (started_ || !bus_.isConnected()) {
        return;
    }
    started_ = true;
    // The owner changes both when the daemon starts and when it exits, and either can change the
    // answer.
    auto* watcher = new QDBusServiceWatcher(service, bus_, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, this, [this] { learnState(); });
    bus_.connect(service, daemonPath, daemonInterface, QStringLiteral("TransactionListChanged"), this,
                 SLOT(transactionListChanged(QStringList)));
    learnState();
}

// A daemon that is not running is not started just to ask: it exits when idle, and asking would start it
// again at once.
void PackageKitUpdates::learnState()
{
    whenAnswered<QDBusPendingReply<bool>>(
        bus_, busCall(QStringLiteral("NameHasOwner"), service), this, [this](const auto& running) {
            if (running.isValid() && running.value()) {
                const auto list = QDBusMessage::createMethodCall(service, daemonPath, daemonInterface,
                                                                 QStringLiteral("GetTransactionList"));
                whenAnswered<QDBusPendingReply<QList<QDBusObjectPath>>>(
                    bus_, list, this, [this](const auto& reply) {
                        // A failed reply counts as neither reachable nor idle. The running flag is
                        // read when the reply arrives, so a check begun meanwhile is not
                        // overwritten.
                        setState(reply.isValid(), reply.isValid() && reply.value().isEmpty(), running_);
                    });
                return;
            }
            whenAnswered<QDBusPendingReply<QStringList>>(
                bus_, busCall(QStringLiteral("ListActivatableNames"), {}), this, [this](const auto& names) {
                    // A daemon that is not running has no transactions, so it counts as idle if
                    // the bus can start it.
                    setState(names.isValid() && names.value().contains(service), true, running_);
                });
        });
}

void PackageKitUpdates::transactionListChanged(const QStringList& transactions)
{
    setState(true, transactions.isEmpty(), running_);
}

void PackageKitUpdates::setState(bool reachable, bool idle, bool running)
{
    // Compares the combined answer, not the single flags. When a check starts from idle, the
    // running flag turns it false and signals once; the list then becoming non-empty leaves it
    // false and stays quiet.
    const bool before = canCheck();
    reachable_ = reachable;
    idle_ = idle;
    running_ = running;
    if (canCheck() != before) {
        emit canCheckChanged();
    }
}

PackageKitTransaction* PackageKitUpdates::transact(const QString& method, const QVariantList& arguments)
{
    auto* transaction = new PackageKitTransaction(bus_, method, arguments, this);
    // Deletion is deferred to the event loop, so handlers the callers connect to the same signal
    // afterwards still run.
    connect(transaction, &PackageKitTransaction::finished, transaction, &QObject::deleteLater);
    return transaction;
}

void PackageKitUpdates::checkForUpdates()
{
    if (!canCheck()) {
        return;
    }
    setState(reachable_, idle_, true);
    // The old result goes first, so a check that fails leaves nothing to install.
    available_ = {};
    found_ = {};
    emit checkStarted();
    auto* refresh = transact(QStringLiteral("RefreshCache"), {false});
    connect(refresh, &PackageKitTransaction::finished, this, [this](bool ok) {
        if (ok) {
            listUpdates();
        } else {
            endCheck(Outcome::failed);
        }
    });
}

void PackageKitUpdates::listUpdates()
{
    auto* list = transact(QStringLiteral("GetUpdates"), {QVariant::fromValue(noFilter)});
    connect(list, &PackageKitTransaction::package, this, [this](const QString& id) {
        const QStringList parts = id.split(u';');
        // For "name;1.2.0;x86_64;repo" the parts are four and the version is "1.2.0". If the
        // package is listed more than once, the last entry stays.
        if (parts.size() == 4 && parts[0] == packageName_) {
            found_ = {id, parts[1]};
        }
    });
    connect(list, &PackageKitTransaction::finished, this, [this](bool ok) {
        if (!ok) {
            endCheck(Outcome::failed);
            return;
        }
        // Copied only after success, so a listing that breaks off halfway never offers what it had
        // found.
        available_ = found_;
        endCheck(available_.id.isEmpty() ? Outcome::upToDate : Outcome::available);
    });
}

void PackageKitUpdates::endCheck(Outcome outcome)
{
    // Cleared before the signal, so a handler of the check's end already sees the current state.
    setState(reachable_, idle_, false);
    emit checkEnded(outcome);
}

void PackageKitUpdates::install()
{
    // The full id from the last check is needed, and a running check or install must end first.
    if (available_.id.isEmpty() || running_) {
        return;
    }
    setState(reachable_, idle_, true);
    emit installStarted();
    auto* update = transact(QStringLiteral("UpdatePackages"),
                            {QVariant::fromValue(onlyTrusted), QStringList{available_.id}});
    connect(update, &PackageKitTransaction::finished, this, [this](bool ok) {
        if (ok) {
            // A failed install keeps the update, so it can be tried again without another check.
            available_ = {};
        }
        setState(reachable_, idle_, false);
        emit installEnded(ok);
    });
}
