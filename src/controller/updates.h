#pragma once

#include <QObject>
#include <QString>

// Update checks as the panel's menu offers them: the installed version, whether a check may start now, and
// the check itself, which reports its progress and result on its own. The platform's update service
// implements it.
class Updates : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString installedVersion READ installedVersion CONSTANT)
    Q_PROPERTY(bool canCheck READ canCheck NOTIFY canCheckChanged)

public:
    using QObject::QObject;

    // Empty when the version is not known.
    virtual QString installedVersion() const = 0;
    virtual bool canCheck() const = 0;
    // Starts watching whether a check is possible; called once after launch.
    virtual void start() = 0;
    Q_INVOKABLE virtual void checkForUpdates() = 0;

signals:
    void canCheckChanged();
};
