// The program's panel on the Wayland compositor, typed into on a keyboard, with the controller on a
// development backend of the test's own.
#include "controller/vault_model_fixture.h"
#include "desktop/packagekit_updates.h"
#include "shell/vault_app_delegate.h"
#include "wayland_driver.h"

#include <QQuickItem>
#include <gtest/gtest.h>

namespace driver = WaylandDriver;

namespace {

// The delegate owns the model and the panel once launched, so vault(), panel() and the helpers
// built on them need launchedAndLocked() to have run first.
class WaylandPanelTest : public VaultModelTest {
protected:
    // Runs before any member or the base fixture is destroyed, so the delegate terminates while
    // the keyboard and the fixture's clock still exist. It is null when a test ends before the
    // launch.
    ~WaylandPanelTest() override
    {
        if (delegate) {
            delegate->terminate();
        }
    }

    // Launched with the panel open, and signed in through its sign-in.
    void launchedAndLocked()
    {
        // A QDBusConnection made from a name nobody connected is simply disconnected, which keeps
        // the test off the machine's real system bus.
        const QDBusConnection noSystemBus(QStringLiteral("never connected"));
        // The fixture's model is moved out here; from now on it is reached through vault().
        delegate = std::make_unique<VaultAppDelegate>(
            VaultAppDelegate::Parts{
                .model = std::move(model),
                .updates = std::make_unique<PackageKitUpdates>(noSystemBus, QStringLiteral("0.1.0"),
                                                               QStringLiteral("norvvault")),
                .panel = std::make_unique<PanelWindow>(),
                .startAtLogin = nullptr,
                .systemBus = noSystemBus,
                .clock = steady.clock(),
            },
            false);
        delegate->launch();
        // Each phase is reached through the event loop, so signing in waits until the panel is up
        // and the model is signed out.
        ASSERT_TRUE(eventually([&] { return shown() && vault().phase() == VaultModel::Phase::signedOut; }));
        delegate->signIn();
        ASSERT_TRUE(
            eventually([&] { return vault().phase() == VaultModel::Phase::locked && !vault().busy(); }));
    }

    VaultModel& vault() const { return delegate->model(); }
    PanelWindow& panel() const { return delegate->panel(); }
    bool shown() const { return panel().isVisible() && panel().content() && panel().isExposed(); }

    QQuickItem* masterPasswordField() const
    {
        // Looked up afresh on each call, because the content goes away when the panel hides and a
        // kept pointer would dangle.
        return panel().content()
                   ? panel().content()->findChild<QQuickItem*>(QStringLiteral("masterPasswordField"))
                   : nullptr;
    }
    // The field has the keyboard's focus in the window that has the compositor's.
    bool typingReachesTheField() const
    {
        return panel().isActive() && masterPasswordField() && masterPasswordField()->hasActiveFocus();
    }
    QString typed() const
    {
        // The placeholder keeps a missing field from passing for an empty one when a test compares
        // with QString().
        return masterPasswordField() ? masterPasswordField()->property("text").toString()
                                     : QStringLiteral("<no field>");
    }

    driver::Keyboard keyboard;
    std::unique_ptr<VaultAppDelegate> delegate;
};

TEST_F(WaylandPanelTest, MasterPasswordTypedOnTheKeyboardUnlocksAndEscapeForgetsAHalfTypedOne)
{
    launchedAndLocked();
    // Keys go to whatever holds the focus at that moment, so typing before this would lose
    // characters.
    ASSERT_TRUE(eventually([&] { return typingReachesTheField(); }));
    driver::type(QStringLiteral("hunter2"));
    ASSERT_TRUE(eventually([&] { return typed() == QStringLiteral("hunter2"); })) << typed().toStdString();

    driver::press(QStringLiteral("Escape"));
    // The content must go too, not just the window: the half-typed "hunter2" lives in its field.
    ASSERT_TRUE(eventually([&] { return !panel().isVisible() && !panel().content(); }));
    delegate->reopen();
    ASSERT_TRUE(eventually([&] { return shown() && typingReachesTheField(); }))
        << "the panel shown again right after it hid stays, and takes the keyboard's focus";
    EXPECT_EQ(typed(), QString());

    driver::type(alicePassword);
    driver::press(QStringLiteral("Return"));
    EXPECT_TRUE(
        eventually([&] { return vault().phase() == VaultModel::Phase::unlocked && !vault().busy(); }));
}

} // namespace
