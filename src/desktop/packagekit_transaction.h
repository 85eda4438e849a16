#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariantList>
#include <chrono>

// One PackageKit transaction: created on the daemon, `method` called in it with `arguments`, and the
// packages it names and its end reported. Every way it can go wrong (no daemon, a refused call, an
// error code, no end within the time limit) ends it as failed; `finished` comes exactly once.
class PackageKitTransaction : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::minutes timeLimit{10};

    PackageKitTransaction(QDBusConnection bus, QString method, QVariantList arguments,
                          QObject* parent = nullptr);

signals:
    // `id` is PackageKit's "name;version;architecture;data".
    void package(const QString& id);
    void finished(bool success);

private slots:
    void packageSignal(uint info, const QString& id, const QString& summary);
    void finishedSignal(uint exit, uint runtime);

private:
    void created(const QString& path);
    void end(bool success);

    QDBusConnection bus_;
    QString method_;
    QVariantList arguments_;
    QString path_;
    QTimer limit_;
    bool ended_ = false;
};
