// The norvvault program itself on the Wayland compositor, as the user meets it: its panel comes up with the
// keyboard's focus, keys typed on the keyboard reach it, and a later launch brings it back.
#include "desktop/launched_program.h"
#include "wayland_driver.h"

#include <QRasterWindow>
#include <csignal>
#include <gtest/gtest.h>

namespace driver = WaylandDriver;

namespace {

const QString appId = QStringLiteral(NORVVAULT_APPLICATION_ID);

class WaylandProgramTest : public testing::Test {
protected:
    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = folder.environment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
        return environment;
    }

    // The panel is on the screen as a window of its own that has the keyboard's focus.
    static bool presentedWithFocus()
    {
        const auto panel = driver::view(appId);
        return panel && panel->focused;
    }

    InstanceFolder folder;
    driver::Keyboard keyboard;
};

TEST_F(WaylandProgramTest, PresentsItsPanelWithTheFocusAndEscapeTypedOnTheKeyboardHidesIt)
{
    LaunchedProgram program(environment(), {});
    ASSERT_TRUE(program.waitForLine(ProgramSays::showPanel)) << program.lines().join(u'\n').toStdString();
    ASSERT_TRUE(waitUntil(presentedWithFocus)) << "the panel is shown and has the focus";
    const auto panel = driver::view(appId);
    EXPECT_EQ(panel->title, QStringLiteral("NORV Vault"));
    // The panel grows with a larger text, but never below its size.
    EXPECT_GE(panel->size.width(), 390);
    EXPECT_GE(panel->size.height(), 490);
    EXPECT_TRUE(panel->floating) << "the panel floats above the desktop instead of taking a tile of it";

    driver::press(QStringLiteral("Escape"));
    EXPECT_TRUE(waitUntil([] { return !driver::view(appId); })) << "the panel is gone from the screen";
    EXPECT_TRUE(program.isRunning());

    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    EXPECT_EQ(program.exitCode(), 0) << program.lines().join(u'\n').toStdString();
    EXPECT_EQ(program.lines(), QStringList{ProgramSays::showPanel});
}

TEST_F(WaylandProgramTest, LaterLaunchBringsThePanelBackInFrontOfAnotherWindow)
{
    LaunchedProgram program(environment(), {});
    ASSERT_TRUE(program.waitForLine(ProgramSays::showPanel));
    ASSERT_TRUE(waitUntil(presentedWithFocus));

    // Another program's window takes the focus, and the panel hides as it does when the user turns away.
    QRasterWindow other;
    other.resize(300, 200);
    other.show();
    ASSERT_TRUE(waitUntil([&] { return other.isActive(); }));
    ASSERT_TRUE(waitUntil([] { return !driver::view(appId); })) << "the panel hides on losing the focus";

    LaunchedProgram later(environment(), {});
    EXPECT_EQ(later.exitCode(), 0) << "the later launch hands over and ends";
    EXPECT_TRUE(program.waitForLine(ProgramSays::showPanel, 2));
    EXPECT_TRUE(waitUntil(presentedWithFocus)) << "the panel is back and has the focus";
    EXPECT_FALSE(other.isActive());
}

} // namespace
