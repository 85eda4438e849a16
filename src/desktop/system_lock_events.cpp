/*
 * Subscribes to D-Bus signals on two buses and turns them into userAway. The constructor connects
 * the screen saver and sleep signals at once, but the session's signals need an object path that
 * logind must first supply asynchronously. findSession asks by process id, askSessionById falls
 * back to the session id in the environment, and watchSession subscribes to the path that either
 * one obtains. Until then sessionPath_ is empty and the session's own signals are not heard.
 */
#include "system_lock_events.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <unistd.h>

namespace {

const QString login1 = QStringLiteral("org.freedesktop.login1");
const QString login1Path = QStringLiteral("/org/freedesktop/login1");
const QString managerInterface = QStringLiteral("org.freedesktop.login1.Manager");
const QString sessionInterface = QStringLiteral("org.freedesktop.login1.Session");
const QString activeChanged = QStringLiteral("ActiveChanged");

// Calls `method` of logind's manager and hands the object path it answers with, or an empty one on any
// failure, to `take`.
template <typename Take>
void askManager(QDBusConnection bus, QObject* context, const QString& method, const QVariant& argument,
                Take take)
{
    QDBusMessage call = QDBusMessage::createMethodCall(login1, login1Path, managerInterface, method);
    call << argument;
    // The context is the watcher's parent: if it is destroyed before the reply arrives, the
    // watcher goes with it and take, which holds a pointer to that object, is not called.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context, [watcher, take] {
        // Deletion is deferred because this code runs inside a signal of the watcher, and the next
        // line still reads the reply from it.
        watcher->deleteLater();
        const QDBusPendingReply<QDBusObjectPath> reply = *watcher;
        take(reply.isValid() ? reply.value().path() : QString());
    });
}

} // namespace

SystemLockEvents::SystemLockEvents(QDBusConnection sessionBus, QDBusConnection systemBus, QObject* parent)
    : QObject(parent)
    , sessionBus_(std::move(sessionBus))
    , systemBus_(std::move(systemBus))
{
    // Each string serves as both the service name and the interface name, and the empty path
    // matches every object of that service.
    for (const QString& screenSaver :
         {QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("org.gnome.ScreenSaver")}) {
        // Desktops differ in the object path they send from; the sender's name is what counts.
        sessionBus_.connect(screenSaver, QString(), screenSaver, activeChanged, this,
                            SLOT(screenSaverActiveChanged(bool)));
    }
    if (systemBus_.isConnected()) {
        systemBus_.connect(login1, login1Path, managerInterface, QStringLiteral("PrepareForSleep"), this,
                           SLOT(prepareForSleep(bool)));
        findSession();
    }
}

void SystemLockEvents::findSession()
{
    // The argument is cast to quint32 because D-Bus matches calls by type and logind declares the
    // process id as an unsigned 32-bit integer.
    askManager(systemBus_, this, QStringLiteral("GetSessionByPID"), QVariant::fromValue(quint32(getpid())),
               [this](const QString& path) {
                   if (path.isEmpty()) {
                       askSessionById();
                   } else {
                       watchSession(path);
                   }
               });
}

// A process that logind does not count to a session (started by the user's service manager, for example)
// still knows its session from the environment the desktop gave it.
void SystemLockEvents::askSessionById()
{
    const QString id = qEnvironmentVariable("XDG_SESSION_ID");
    if (id.isEmpty()) {
        return;
    }
    askManager(systemBus_, this, QStringLiteral("GetSession"), id, [this](const QString& path) {
        if (!path.isEmpty()) {
            watchSession(path);
        }
    });
}

void SystemLockEvents::watchSession(const QString& path)
{
    // The path is stored and both subscriptions are requested before sessionFound is emitted, so
    // its receivers can already read sessionPath().
    sessionPath_ = path;
    systemBus_.connect(login1, path, sessionInterface, QStringLiteral("Lock"), this, SLOT(sessionLocked()));
    systemBus_.connect(login1, path, QStringLiteral("org.freedesktop.DBus.Properties"),
                       QStringLiteral("PropertiesChanged"), this,
                       SLOT(sessionPropertiesChanged(QString, QVariantMap, QStringList)));
    emit sessionFound();
}

void SystemLockEvents::screenSaverActiveChanged(bool active)
{
    if (active) {
        emit userAway();
    }
}

void SystemLockEvents::prepareForSleep(bool starting)
{
    // logind sends true before the machine sleeps and false after it wakes; only the first means
    // that the user leaves.
    if (starting) {
        emit userAway();
    }
}

void SystemLockEvents::sessionLocked()
{
    emit userAway();
}

void SystemLockEvents::sessionPropertiesChanged(const QString& interface, const QVariantMap& changed,
                                                const QStringList&)
{
    // The map holds only properties that changed, so a missing "Active" says nothing about the
    // session: {"Active": false} emits userAway, while {"Active": true} or a map without that key
    // does not.
    const auto active = changed.constFind(QStringLiteral("Active"));
    if (interface == sessionInterface && active != changed.constEnd() && !active->toBool()) {
        emit userAway();
    }
}
