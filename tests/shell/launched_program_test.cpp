// The norvvault program itself, launched on the test's display with its tray.
#include "desktop_driver.h"

#include <QFile>
#include <QProcess>
#include <QTest>
#include <csignal>
#include <gtest/gtest.h>
#include <map>

namespace {

struct Ended {
    int exitCode = -1;
    QProcess::ExitStatus status = QProcess::CrashExit;
    QString errors;
};

Ended finish(QProcess& process)
{
    EXPECT_TRUE(process.state() == QProcess::NotRunning || process.waitForFinished(30000));
    return {process.exitCode(), process.exitStatus(), QString::fromUtf8(process.readAllStandardError())};
}

void start(QProcess& process, const QString& program, const QStringList& arguments,
           const std::map<QString, QString>& settings = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_FORCE_STDERR_LOGGING"), QStringLiteral("1"));
    for (const auto& [name, value] : settings) {
        environment.insert(name, value);
    }
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    ASSERT_TRUE(process.waitForStarted(10000));
}

// Whether the program presented its panel in time; `errors` collects what it wrote meanwhile.
bool presented(QProcess& program, QString& errors)
{
    return QTest::qWaitFor(
        [&] {
            errors += QString::fromUtf8(program.readAllStandardError());
            return errors.contains(QStringLiteral("Vault window presented"));
        },
        20000);
}

TEST(MenuSelfTest, PassesWithATrayAndFailsWithoutOne)
{
    QProcess withTray;
    start(withTray, QStringLiteral(NORVVAULT_EXECUTABLE), {QStringLiteral("--check-menu")});
    const Ended passed = finish(withTray);
    EXPECT_EQ(passed.status, QProcess::NormalExit);
    EXPECT_EQ(passed.exitCode, 0) << passed.errors.toStdString();

    // A platform without any tray: the item has no place to show.
    QProcess withoutTray;
    start(withoutTray, QStringLiteral(NORVVAULT_EXECUTABLE), {QStringLiteral("--check-menu")},
          {{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen")}});
    const Ended failed = finish(withoutTray);
    EXPECT_EQ(failed.status, QProcess::NormalExit);
    EXPECT_EQ(failed.exitCode, 1) << failed.errors.toStdString();
}

TEST(Quit, CtrlQInThePanelEndsTheProgram)
{
    QProcess program;
    start(program, QStringLiteral(NORVVAULT_EXECUTABLE), {});
    QString errors;
    ASSERT_TRUE(presented(program, errors)) << errors.toStdString();
    // The panel's own view takes the keys once it has replaced the launch view.
    for (int attempt = 0; attempt < 30 && program.state() != QProcess::NotRunning; ++attempt) {
        DesktopDriver::press(QStringLiteral("ctrl+q"));
        program.waitForFinished(1000);
    }
    const Ended run = finish(program);
    EXPECT_EQ(run.status, QProcess::NormalExit);
    EXPECT_EQ(run.exitCode, 0) << (errors + run.errors).toStdString();
}

class Termination : public testing::TestWithParam<int> {};

TEST_P(Termination, PresentsThePanelAtLaunchAndEndsCleanlyOnTheSignal)
{
    QProcess program;
    start(program, QStringLiteral(NORVVAULT_EXECUTABLE), {});
    QString errors;
    ASSERT_TRUE(presented(program, errors)) << errors.toStdString();
    ::kill(static_cast<pid_t>(program.processId()), GetParam());
    const Ended run = finish(program);
    EXPECT_EQ(run.status, QProcess::NormalExit);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ((errors + run.errors).count(QStringLiteral("Vault window presented")), 1)
        << (errors + run.errors).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Signals, Termination, testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(info.param == SIGTERM  ? "SIGTERM"
                                                : info.param == SIGINT ? "SIGINT"
                                                                       : "SIGHUP");
                         });

// The libraries of an OpenGL driver in the process's memory map: Mesa's drivers and the compiler behind its
// software rasteriser.
QStringList openGlDriverLibraries(qint64 pid)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    if (!maps.open(QIODevice::ReadOnly)) {
        return {QStringLiteral("(no memory map)")};
    }
    QStringList found;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const QString path = QString::fromUtf8(line.mid(line.indexOf('/')));
        if ((path.contains(QStringLiteral("/dri/")) || path.contains(QStringLiteral("libLLVM"))) &&
            !found.contains(path)) {
            found << path;
        }
    }
    return found;
}

struct Renderer {
    const char* name;
    QString quickBackend;
    bool loadsOpenGl;
};

class PanelRenderer : public testing::TestWithParam<Renderer> {};

// The panel is drawn by Qt Quick's software renderer: an OpenGL driver would stay resident for as long as
// the program runs, hidden or not. QT_QUICK_BACKEND still picks another renderer.
TEST_P(PanelRenderer, DrawsThePanelWithOrWithoutOpenGl)
{
    QProcess program;
    std::map<QString, QString> settings;
    if (!GetParam().quickBackend.isEmpty()) {
        settings[QStringLiteral("QT_QUICK_BACKEND")] = GetParam().quickBackend;
    }
    start(program, QStringLiteral(NORVVAULT_EXECUTABLE), {}, settings);
    QString errors;
    ASSERT_TRUE(presented(program, errors)) << errors.toStdString();
    // A driver loads for the first frame, which comes after the window is presented.
    QStringList drivers;
    QTest::qWaitFor(
        [&] {
            drivers = openGlDriverLibraries(program.processId());
            return !drivers.isEmpty();
        },
        5000);
    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    finish(program);
    EXPECT_EQ(!drivers.isEmpty(), GetParam().loadsOpenGl) << drivers.join(u' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Panel, PanelRenderer,
                         testing::Values(Renderer{"Default", {}, false},
                                         Renderer{"AskedForByTheEnvironment", QStringLiteral("rhi"), true}),
                         [](const testing::TestParamInfo<Renderer>& info) { return info.param.name; });

} // namespace
