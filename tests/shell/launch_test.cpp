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
        return std::make_unique<LaunchedProgram>(folder.environment(), arguments);
    }
};

TEST_F(Launch, FirstInstanceRunsAndTakesTheLaterLaunches)
{
    const auto first = start();
    ASSERT_TRUE(first->waitForLine(ProgramSays::first));
    EXPECT_TRUE(first->waitForLine(ProgramSays::showPanel));

    EXPECT_EQ(start({callback})->exitCode(), 0);
    EXPECT_TRUE(first->waitForLine(ProgramSays::callbackDropped));
    EXPECT_EQ(start()->exitCode(), 0);
    EXPECT_TRUE(first->waitForLine(ProgramSays::showPanel, 2));
    EXPECT_TRUE(first->isRunning());
}

TEST_F(Launch, CallbackOfTheFirstLaunchIsKeptOffItsCommandLine)
{
    const auto first = start({callback});
    ASSERT_TRUE(first->waitForLine(ProgramSays::first));
    // A process that was just started has no sign-in waiting for it.
    EXPECT_TRUE(first->waitForLine(ProgramSays::callbackDropped));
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
        const auto program = start({QString::fromLatin1(option), callback});
        EXPECT_EQ(program->exitCode(), 0) << option;
        ASSERT_EQ(program->lines().size(), 1) << option;
        EXPECT_TRUE(program->lines().first().startsWith(QString::fromLatin1(prefix))) << option;
    }
    EXPECT_EQ(first->lines().count(ProgramSays::showPanel), 1);
    EXPECT_EQ(first->lines().count(ProgramSays::callbackDropped), 0);
}

TEST_F(Launch, CheckMenuSkipsTheSingleInstanceRule)
{
    const auto first = start();
    ASSERT_TRUE(first->waitForLine(ProgramSays::showPanel));
    // The menu self-test is not built yet: it fails, but it runs here instead of handing over.
    EXPECT_EQ(start({QStringLiteral("--check-menu")})->exitCode(), 1);
    EXPECT_EQ(first->lines().count(ProgramSays::showPanel), 1);
}

} // namespace
