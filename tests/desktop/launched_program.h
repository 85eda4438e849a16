#pragma once

#include "support/temporary_directory.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <chrono>
#include <functional>

// The application object of the test program, made on first use: launches are watched in its event loop.
QCoreApplication& testApplication();

// Runs the event loop (so that in-process servers answer) until `done` holds; false when `timeout` passed.
bool waitUntil(const std::function<bool()>& done,
               std::chrono::milliseconds timeout = std::chrono::seconds(10));

// A private instance folder for one test: $XDG_RUNTIME_DIR of the programs it launches.
class InstanceFolder {
public:
    InstanceFolder();
    QString path() const;
    // The environment of this process with $XDG_RUNTIME_DIR pointing at the folder, Qt's platform without a
    // display, and of the program's log only its one message, on its standard error.
    QProcessEnvironment environment() const;

private:
    TemporaryDirectory directory_;
};

// One run of the norvvault program. Ended when the object goes, whatever the test's outcome.
class LaunchedProgram {
public:
    LaunchedProgram(const QProcessEnvironment& environment, const QStringList& arguments,
                    const QString& program = QStringLiteral(NORVVAULT_EXECUTABLE));
    ~LaunchedProgram();
    LaunchedProgram(const LaunchedProgram&) = delete;
    LaunchedProgram& operator=(const LaunchedProgram&) = delete;

    qint64 processId() const { return process_.processId(); }
    // Its exit status once it ended on its own; -1 when it is still running after `timeout` or crashed.
    int exitCode(std::chrono::milliseconds timeout = std::chrono::seconds(10));
    bool isRunning() const { return process_.state() != QProcess::NotRunning; }
    // Waits until the program has printed `line` `count` times.
    bool waitForLine(const QString& line, int count = 1);
    // The lines the program has printed so far, on its standard output and error.
    QStringList lines();
    // Kills the program as a crash would: no clean-up of its own runs.
    void kill();

private:
    QProcess process_;
    QStringList lines_;
    QByteArray pending_;
};

// What the running program says on its standard error: only its one log message, each time it presents its
// panel (at launch, and for each later launch that hands over without a callback).
namespace ProgramSays {
inline const QString showPanel = QStringLiteral("der.orezuzira.vadoz.aro.window: Vault window presented");
} // namespace ProgramSays
