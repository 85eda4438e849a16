/*
 * Starts the real program as separate processes that share one instance folder and checks how a
 * later launch treats a running first one. Each test waits for the first instance's showPanel line
 * before it launches again, because only then is there surely something to hand over to. Exit
 * codes tell how a later launch ended, and the number of showPanel lines in the first instance's
 * output tells whether it was asked to show its panel.
 */
#include "desktop/launched_program.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

const QString callback =
    QStringLiteral("norvvault://auth/callback?code=1f2e3d4c-5b6a-4978-8a9b-0c1d2e3f4a5b");

// The program as the desktop runs it: a first instance, and later launches beside it.
class Launch : public testing::Test {
protected:
    QCoreApplication& app = testApplication();
    InstanceFolder folder;

    std::unique_ptr<LaunchedProgram> start(const QStringList& arguments = {})
    {
        // Launches of one test get the environment of the same folder, which is what makes them
        // meet as first and later instance.
        return std::make_unique<LaunchedProgram>(folder.environment(), arguments);
    }
};

TEST_F(Launch, FirstInstanceRunsAndTakesTheLaterLaunches)
{
    const auto first = start();
    ASSERT_TRUE(first->waitForLine(ProgramSays::showPanel));

    // A callback goes to the sign-in (none waits: it is dropped); only a plain launch shows the panel.
    EXPECT_EQ(start({callback})->exitCode(), 0);
    EXPECT_EQ(start()->exitCode(), 0);
    // The first line came from the instance's own launch and the second from the plain launch. A
    // callback that also showed the panel would make the count below 3.
    EXPECT_TRUE(first->waitForLine(ProgramSays::showPanel, 2));
    EXPECT_EQ(first->lines().count(ProgramSays::showPanel), 2);
    EXPECT_TRUE(first->isRunning());
}

TEST_F(Launch, LaterLaunchWithNoDisplayHandsOver)
{
    const auto first = start();
    ASSERT_TRUE(first->waitForLine(ProgramSays::showPanel));

    // The handover has to happen before the program connects to a display: without these variables
    // a launch that first set up its windows could not get that far.
    QProcessEnvironment noDisplay = folder.environment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        noDisplay.remove(QString::fromLatin1(name));
    }
    EXPECT_EQ(LaunchedProgram(noDisplay, {callback}).exitCode(), 0);
    EXPECT_EQ(LaunchedProgram(noDisplay, {}).exitCode(), 0);
    EXPECT_TRUE(first->waitForLine(ProgramSays::showPanel, 2));
}

TEST_F(Launch, CallbackOfTheFirstLaunchIsKeptOffItsCommandLine)
{
    const auto first = start({callback});
    ASSERT_TRUE(first->waitForLine(ProgramSays::showPanel));
    EXPECT_TRUE(first->isRunning());
    // The kernel shows the arguments of a live process here, readable from outside it, so the file
    // is read while the first instance still runs.
    QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(first->processId()));
    ASSERT_TRUE(commandLine.open(QIODevice::ReadOnly));
    const QByteArray content = commandLine.readAll();
    EXPECT_FALSE(content.contains("norvvault:")) << content.toStdString();
    EXPECT_FALSE(content.contains("code=")) << content.toStdString();
}

TEST_F(Launch, HelpAndVersionPrintOneLineAndTouchNoInstance)
{
    const auto first = start();
    ASSERT_TRUE(first->waitForLine(ProgramSays::showPanel));
    for (const auto& [option, prefix] :
         {std::pair{"--help", "Usage: norvvault "}, std::pair{"--version", "NORV Vault "}}) {
        // The callback rides along to show that the option wins: one line is printed and the
        // sign-in code goes nowhere.
        const auto program = start({QString::fromLatin1(option), callback});
        EXPECT_EQ(program->exitCode(), 0) << option;
        ASSERT_EQ(program->lines().size(), 1) << option;
        EXPECT_TRUE(program->lines().first().startsWith(QString::fromLatin1(prefix))) << option;
    }
    EXPECT_EQ(first->lines().count(ProgramSays::showPanel), 1);
}

TEST_F(Launch, CheckMenuSkipsTheSingleInstanceRule)
{
    const auto first = start();
    ASSERT_TRUE(first->waitForLine(ProgramSays::showPanel));
    // The menu self-test runs here instead of handing over; it fails for want of a tray on this platform.
    EXPECT_EQ(start({QStringLiteral("--check-menu")})->exitCode(), 1);
    // Still the one line of the first instance's own launch: a handover would have added a second.
    EXPECT_EQ(first->lines().count(ProgramSays::showPanel), 1);
}

} // namespace
