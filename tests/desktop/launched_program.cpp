/*
 * Helpers for tests that launch the real program and watch it from the test process. A test takes
 * an InstanceFolder, passes its environment() to a LaunchedProgram and then waits for printed
 * lines or for the end through waitUntil(), which runs an event loop between its checks.
 */
#include "launched_program.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <sys/stat.h>

QCoreApplication& testApplication()
{
    // QCoreApplication keeps referring to argc and argv, so they are static like the application
    // itself.
    static int argc = 1;
    static char name[] = "norvvault_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    return application;
}

bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout)
{
    const QDeadlineTimer deadline(timeout);
    // The condition is tested before the deadline, so one that already holds succeeds even with a
    // timeout of zero.
    while (!done()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QEventLoop loop;
        // Ends the loop after 10 ms so that the condition is tested again; without it exec() would
        // not return.
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

InstanceFolder::InstanceFolder()
{
    chmod(directory_.path().c_str(), S_IRWXU);
}

QString InstanceFolder::path() const
{
    return QString::fromStdString(directory_.path().string());
}

QProcessEnvironment InstanceFolder::environment() const
{
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QT_FORCE_STDERR_LOGGING"), QStringLiteral("1"));
    environment.insert(QStringLiteral("QT_LOGGING_RULES"),
                       QStringLiteral("*=false;der.orezuzira.vadoz.aro.window.info=true"));
    return environment;
}

LaunchedProgram::LaunchedProgram(const QProcessEnvironment& environment, const QStringList& arguments,
                                 const QString& program)
{
    // Environment and channel mode have to be set before start(), which applies them to the new
    // process.
    process_.setProcessEnvironment(environment);
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.start(program, arguments);
    process_.waitForStarted();
}

LaunchedProgram::~LaunchedProgram()
{
    kill();
}

int LaunchedProgram::exitCode(std::chrono::milliseconds timeout)
{
    if (!waitUntil([this] { return !isRunning(); }, timeout) ||
        process_.exitStatus() != QProcess::NormalExit) {
        return -1;
    }
    return process_.exitCode();
}

QStringList LaunchedProgram::lines()
{
    pending_ += process_.readAllStandardOutput();
    // Takes out whole lines only: from "a\nb" it stores "a" and keeps "b" for a later call, when
    // the rest of that line may have arrived.
    for (qsizetype end; (end = pending_.indexOf('\n')) >= 0; pending_.remove(0, end + 1)) {
        lines_ << QString::fromUtf8(pending_.left(end));
    }
    return lines_;
}

bool LaunchedProgram::waitForLine(const QString& line, int count)
{
    return waitUntil([&] { return lines().count(line) >= count; });
}

void LaunchedProgram::kill()
{
    // The destructor comes here too, so a program that has already ended is left alone.
    if (isRunning()) {
        process_.kill();
        process_.waitForFinished();
    }
}
