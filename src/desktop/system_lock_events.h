#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariantMap>

// The desktop's signs that the user stepped away: the screen saver or screen lock starting (session bus,
// org.freedesktop.ScreenSaver and org.gnome.ScreenSaver), and from logind on the system bus the machine
// going to sleep, this session being locked and this session turning inactive (another user took the
// seat). Each of them emits `userAway`. Signals are taken only from the well-known name of their service.
// A bus that is missing, or a service that is not there, simply contributes nothing.
class SystemLockEvents : public QObject {
    Q_OBJECT

public:
    SystemLockEvents(QDBusConnection sessionBus, QDBusConnection systemBus, QObject* parent = nullptr);

    // The logind session whose lock and activity are watched; empty until logind named it.
    const QString& sessionPath() const { return sessionPath_; }

signals:
    void userAway();
    // logind named this process's session and its signals are now watched.
    void sessionFound();

private slots:
    void screenSaverActiveChanged(bool active);
    void prepareForSleep(bool starting);
    void sessionLocked();
    void sessionPropertiesChanged(const QString& interface, const QVariantMap& changed,
                                  const QStringList& invalidated);

private:
    void findSession();
    void askSessionById();
    void watchSession(const QString& path);

    QDBusConnection sessionBus_;
    QDBusConnection systemBus_;
    QString sessionPath_;
};
