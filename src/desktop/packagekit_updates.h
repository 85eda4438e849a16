#pragma once

#include "controller/updates.h"

#include <QDBusConnection>
#include <QString>
#include <QStringList>

class PackageKitTransaction;

// Update checks through PackageKit on the system bus: the program comes from the distribution's packages,
// so a new version is a new `package` in the package manager's sources. A check refreshes the package
// lists and asks for the available updates; when one of them is the program's package it can be installed
// through PackageKit, which asks the user for authorization itself.
//
// A check can start while PackageKit can be reached (running, or started on demand by the bus), runs no
// transaction and no check of ours runs. Without a system bus or without PackageKit it never can.
class PackageKitUpdates : public Updates {
    Q_OBJECT

public:
    static inline const QString service = QStringLiteral("org.freedesktop.PackageKit");

    enum class Outcome {
        upToDate,  // no newer version of the package is offered
        available, // `availableVersion` is offered
        failed,    // the check did not complete
    };
    Q_ENUM(Outcome)

    PackageKitUpdates(QDBusConnection systemBus, QString installedVersion, QString package,
                      QObject* parent = nullptr);

    QString installedVersion() const override { return installedVersion_; }
    bool canCheck() const override { return reachable_ && idle_ && !running_; }
    void start() override;
    void checkForUpdates() override;

    // The version of the package that the last check found; empty when none.
    const QString& availableVersion() const { return available_.version; }
    // Installs the update the last check found.
    void install();

signals:
    // A check began: the package lists refresh, then the updates are listed.
    void checkStarted();
    void checkEnded(Outcome outcome);
    void installStarted();
    void installEnded(bool installed);

private:
    struct Package {
        QString id;
        QString version;
    };

private slots:
    void transactionListChanged(const QStringList& transactions);

private:
    void setState(bool reachable, bool idle, bool running);
    // Asks the bus whether PackageKit runs or can be started, and when it runs whether it is busy.
    void learnState();
    // A transaction of ours, ended when it reports its end.
    PackageKitTransaction* transact(const QString& method, const QVariantList& arguments);
    void listUpdates();
    void endCheck(Outcome outcome);

    QDBusConnection bus_;
    QString installedVersion_;
    QString packageName_;
    bool started_ = false;
    bool reachable_ = false;
    bool idle_ = false;
    bool running_ = false;
    Package found_;
    Package available_;
};
