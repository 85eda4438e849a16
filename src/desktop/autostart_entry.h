#pragma once

#include "controller/start_at_login.h"

#include <QString>

// Start at login through the desktop's autostart folder: an entry named after the application id in
// $XDG_CONFIG_HOME/autostart that starts this program. The entry is the setting; nothing else is stored.
class AutostartEntry : public StartAtLogin {
    Q_OBJECT

public:
    // `folder` is the autostart folder, `program` the absolute path of the program to start.
    AutostartEntry(QString folder, const QString& applicationId, QString program, QObject* parent = nullptr);
    // The user's autostart folder and the running program.
    static AutostartEntry* forThisProgram(const QString& applicationId, QObject* parent = nullptr);

    bool enabled() const override;
    bool setEnabled(bool enabled) override;

    QString path() const { return path_; }

private:
    QString folder_;
    QString path_;
    QString program_;
};
