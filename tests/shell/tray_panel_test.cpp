// The tray item and the panel on a real X server with a system tray, driven by real clicks and key
// presses, with the controller on a development backend of the test's own.
#include "controller/vault_model_fixture.h"
#include "desktop/dbus_mock.h"
#include "desktop/packagekit_updates.h"
#include "desktop_driver.h"
#include "shell/panel_placement.h"
#include "shell/vault_app_delegate.h"
#include "ui/beacon.h"

#include <QNetworkReply>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

using namespace std::chrono_literals;
namespace driver = DesktopDriver;

namespace {

// A panel that refuses to hide: what the menu self-test must catch.
class StubbornPanel : public PanelWindow {
public:
    StubbornPanel()
    {
        // The signal is handled inside the call that hides the window, so by the time hide()
        // returns the panel is visible again.
        connect(this, &QWindow::visibleChanged, this, [this](bool visible) {
            if (!visible) {
                show();
            }
        });
    }
};

// Counts the input events a window receives, before the program's own filter sees them.
class InputCounter : public QObject {
public:
    // Qt asks the filter installed last first, so the counter has to be made after the delegate
    // has installed its own.
    explicit InputCounter(QObject& window) { window.installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        count += type == QEvent::MouseButtonPress || type == QEvent::KeyPress || type == QEvent::Wheel;
        // False passes the event on: the counter must not keep input from the panel it observes.
        return false;
    }
};

// The program's delegate around the controller fixture's model.
class TrayPanelTest : public VaultModelTest {
protected:
    TrayPanelTest()
    {
        // The tray runs as a program of its own and may come up after the tests start, and without
        // it the icon has nowhere to appear.
        EXPECT_TRUE(QTest::qWaitFor([] { return QSystemTrayIcon::isSystemTrayAvailable(); }, 10000));
    }

    ~TrayPanelTest() override
    {
        // Null when a test ends before build(). Terminating here stops the delegate while the
        // fixture's clock, clipboard and buses still exist.
        if (delegate) {
            delegate->terminate();
        }
    }

    // The program's delegate with the test's ports; `systemBus` false leaves it without a system bus.
    void build(bool systemBus = true, std::unique_ptr<PanelWindow> panel = nullptr)
    {
        // The fixture's model moves into the delegate, so build() works once per test and the
        // model is reached through vault() afterwards. The clock is the fixture's too: tests make
        // time pass by adding to steady.now.
        delegate = std::make_unique<VaultAppDelegate>(
            VaultAppDelegate::Parts{
                .model = std::move(model),
                .updates = std::make_unique<PackageKitUpdates>(
                    systemBusConnection(systemBus), QStringLiteral("0.1.0"), QStringLiteral("norvvault")),
                .panel = panel ? std::move(panel) : std::make_unique<PanelWindow>(),
                .startAtLogin = nullptr,
                .sessionBus = sessionBus.connection(),
                .systemBus = systemBusConnection(systemBus),
                .clock = steady.clock(),
            },
            false);
    }

    // Builds and launches; the panel opens centred and the controller reaches its first phase.
    void launched(bool systemBus = true)
    {
        build(systemBus);
        delegate->launch();
        // A non-empty geometry matters as much as the visible icon, since clickTray() aims at its
        // centre.
        ASSERT_TRUE(eventually([&] { return shown() && tray().shown() && !tray().geometry().isEmpty(); }));
        ASSERT_TRUE(eventually([&] { return vault().phase() == VaultModel::Phase::signedOut; }));
    }

    // Launched and signed in through the panel's sign-in, with the panel open.
    void launchedAndLocked()
    {
        launched();
        delegate->signIn();
        // The phase alone is not enough: an unlock that follows should not meet a controller still
        // busy with the sign-in.
        ASSERT_TRUE(
            eventually([&] { return vault().phase() == VaultModel::Phase::locked && !vault().busy(); }));
        ASSERT_FALSE(delegate->authenticating());
    }

    // Launched, signed in and unlocked with the panel open.
    void launchedAndUnlocked()
    {
        launchedAndLocked();
        await(vault().unlock(alicePassword));
        ASSERT_EQ(vault().phase(), VaultModel::Phase::unlocked);
        ASSERT_TRUE(eventually([&] { return !vault().busy(); }));
    }

    QDBusConnection systemBusConnection(bool present) const
    {
        // A connection name that was never opened yields a disconnected object, so the program
        // sees a missing bus and the machine's real one stays out of the test.
        return present ? systemBus.connection() : QDBusConnection(QStringLiteral("never connected"));
    }

    VaultModel& vault() const { return delegate->model(); }
    PanelWindow& panel() const { return delegate->panel(); }
    TrayItem& tray() const { return delegate->tray(); }
    // Visible is only what the program asked for. Exposed means that the window system really
    // shows the window, which clicks and screenshots depend on.
    bool shown() const { return panel().isVisible() && panel().content() && panel().isExposed(); }
    // Hiding also has to drop the content, and with it whatever was typed there.
    bool hidden() const { return !panel().isVisible() && !panel().content(); }

    void clickTray() { driver::click(tray().geometry().center()); }
    // A point inside the panel, in screen coordinates.
    QPoint inPanel(int x = 20, int y = 20) const { return panel().position() + QPoint(x, y); }
    // The first shown item of the panel named `objectName`, inside `within` if given; null when none. Walks
    // the item tree: items that views and repeaters make are not QObject children of the view.
    QQuickItem* shownItem(const QString& objectName, const QQuickItem* within = nullptr) const
    {
        // Level by level, starting with the children, so `within` itself is never the result. The
        // panel must have content when no `within` is given.
        QList<QQuickItem*> pending = (within ? within : panel().content())->childItems();
        while (!pending.isEmpty()) {
            QQuickItem* item = pending.takeFirst();
            // Skipping here leaves out the whole subtree: a button inside a hidden page has no
            // hidden flag of its own that could be relied on to exclude it by name alone.
            if (!item->isVisible() || item->opacity() <= 0) {
                continue;
            }
            // An item without width has not been laid out yet or takes no room, so a click could
            // not hit it.
            if (item->objectName() == objectName && item->width() > 0) {
                return item;
            }
            pending << item->childItems();
        }
        return nullptr;
    }

    // Waits for the panel's next frame: items made since the last one have their places by then.
    void drawn()
    {
        bool swapped = false;
        // Declared after `swapped` and therefore destroyed before it: a queued frame signal that
        // arrives late finds no receiver instead of writing to a variable that is gone.
        const QObject receiver; // takes the frames still queued with it when it goes
        QObject::connect(
            &panel(), &QQuickWindow::frameSwapped, &receiver, [&] { swapped = true; }, Qt::QueuedConnection);
        // Asks for a frame, since a panel in which nothing changes would draw none and the wait
        // would run out.
        panel().update();
        EXPECT_TRUE(eventually([&] { return swapped; })) << "the panel draws a frame";
    }

    // Clicks the middle of `item` with the pointer, where the panel shows it.
    void clickItem(const QQuickItem* item)
    {
        ASSERT_TRUE(item);
        // The frame awaited next may rebuild a list and delete the item, and the guarded pointer
        // notices that before the item is used again.
        const QPointer<const QQuickItem> target(item);
        drawn();
        ASSERT_TRUE(target) << "the item is still there after the frame";
        // Measured after the frame, when the layout has settled. The scene position is relative to
        // the window, and inPanel() adds the window's place on the screen.
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        driver::click(inPanel(qRound(centre.x()), qRound(centre.y())));
    }

    // Clicks the panel's control named `objectName`, once it is shown.
    void clickControl(const QString& objectName)
    {
        ASSERT_TRUE(eventually([&] { return shownItem(objectName); })) << objectName.toStdString();
        // Looked up again rather than kept from the wait, because the panel may have replaced the
        // item since.
        clickItem(shownItem(objectName));
    }

    QString shownText(const QString& objectName, const QQuickItem* within = nullptr) const
    {
        const QQuickItem* item = shownItem(objectName, within);
        // The marker differs from an empty text, so comparing with an empty string fails for a
        // missing item and passes only for an empty one.
        return item ? item->property("text").toString() : QStringLiteral("<not shown>");
    }

    // The master password typed into the panel.
    QString typed() const
    {
        // Searches by QObject children, unlike shownItem(), so it also finds a field that is not
        // on screen at the moment.
        const QObject* input = panel().content()->findChild<QObject*>(QStringLiteral("masterPasswordField"));
        return input ? input->property("text").toString() : QStringLiteral("<no input>");
    }

    // Another window of the program takes the focus away from the panel.
    void focusElsewhere()
    {
        other.setGeometry(40, 500, 200, 100);
        other.show();
        other.activateWindow();
        // The widget has a native window only once it is shown, so this request has to come after
        // show().
        other.windowHandle()->requestActivate();
    }

    // Members go in reverse order: the other window first, then the delegate, and the buses it is
    // connected to last.
    PrivateBus sessionBus;
    PrivateBus systemBus;
    std::unique_ptr<VaultAppDelegate> delegate;
    QWidget other;
};

TEST_F(TrayPanelTest, LaunchShowsTheTrayIconAndThePanelCentred)
{
    launched();
    const QRect screen = panel().screen()->availableGeometry();
    EXPECT_EQ(driver::placed(panel()),
              QRect(centredPlacement(screen, PanelWindow::panelSize), PanelWindow::panelSize));
    EXPECT_TRUE(panel().flags().testFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool));
    EXPECT_EQ(panel().title(), QStringLiteral("NORV Vault"));
    driver::screenshot(QStringLiteral("launch-tray-and-centred-panel"));
}

TEST_F(TrayPanelTest, AShowingBeforeTheContentIsLoadedDrawsTheLaunchViewUntilTheContentTakesItsPlace)
{
    build();
    bool launchViewDrawn = false;
    // A frame counts only if it was drawn with content in place that is not the loaded one yet,
    // which is the launch view.
    QObject::connect(
        &panel(), &QQuickWindow::frameSwapped, &panel(),
        [&] { launchViewDrawn = launchViewDrawn || (panel().content() && !panel().contentLoaded()); },
        Qt::QueuedConnection);
    // Shown at once and twice: the first launch view is thrown away unseen.
    delegate->showPanel(false);
    // The guarded pointers turn null when the panel deletes a view, which is how the test later
    // sees that both launch views are gone.
    const QPointer<QQuickItem> firstLaunchView = panel().content();
    ASSERT_TRUE(firstLaunchView);
    EXPECT_FALSE(panel().contentLoaded()) << "the content is loaded in the background";
    // No event loop has run since the panel was shown, so its first launch view goes before a
    // frame of it could be drawn.
    delegate->hidePanel();
    delegate->showPanel(false);
    const QPointer<QQuickItem> launchView = panel().content();
    ASSERT_TRUE(eventually([&] { return panel().contentLoaded(); }));
    EXPECT_TRUE(launchViewDrawn) << "the launch view is on screen before the content replaces it";
    const QPointer<QQuickItem> content = panel().content();
    // Time for deferred deletions to happen, and for a second load, if there were one, to replace
    // the content.
    QTest::qWait(200);
    EXPECT_FALSE(firstLaunchView);
    EXPECT_FALSE(launchView);
    EXPECT_EQ(panel().content(), content) << "made once";

    // This test shows the panel without launch(), so it starts the controller itself to get to the
    // sign-in button.
    await(vault().start());
    QSignalSpy signInRequested(&panel(), &PanelWindow::signInRequested);
    clickControl(QStringLiteral("signInButton"));
    EXPECT_TRUE(eventually([&] { return signInRequested.size() == 1; })) << "the content's sign-in reaches the host";

    delegate->hidePanel();
    delegate->showPanel(false);
    EXPECT_TRUE(panel().contentLoaded()) << "once loaded, every showing gets the content at once";
}

TEST_F(TrayPanelTest, ThePanelsEngineRefusesEveryNetworkRequest)
{
    launched();
    ASSERT_TRUE(eventually([&] { return panel().contentLoaded(); }));
    QQmlEngine* engine = qmlEngine(panel().content());
    ASSERT_TRUE(engine);
    Beacon beacon;
    const std::unique_ptr<QNetworkReply> reply(
        engine->networkAccessManager()->get(QNetworkRequest(QUrl(beacon.url("picture.png")))));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    // wait() notices only a signal sent while it waits, so the refusal has to come through the
    // event loop and not from within get().
    EXPECT_TRUE(finished.wait(5000));
    EXPECT_EQ(reply->error(), QNetworkReply::ContentAccessDenied);
    // An access error alone could follow a connection that was made. No connection at the listener
    // shows that the request was stopped before it left the process.
    EXPECT_EQ(beacon.connections(), 0);
}

TEST_F(TrayPanelTest, TrayClicksToggleThePanelPlacedUnderTheIcon)
{
    launched();
    clickTray();
    ASSERT_TRUE(eventually([&] { return hidden(); })) << "the first click hides the panel shown at launch";

    clickTray();
    ASSERT_TRUE(eventually([&] { return shown(); }));
    const QRect icon = tray().geometry();
    const QRect placed = driver::placed(panel());
    const QRect screen = panel().screen()->availableGeometry();
    // Where the icon sits depends on the tray, so the expected place is computed from its real
    // geometry.
    EXPECT_EQ(placed.topLeft(), panelPlacement(icon, screen, PanelWindow::panelSize));
    // trayer sits in the top right corner: the panel hangs 4 pixels below the icon, flush with the right
    // edge.
    EXPECT_EQ(placed.top(), icon.bottom() + 1 + 4);
    // right() and bottom() name the last column and row inside a rectangle. That is why the check
    // above adds 1 to get below the icon, while two right edges compare directly.
    EXPECT_EQ(placed.right(), screen.right());
    EXPECT_EQ(placed.size(), PanelWindow::panelSize);
    driver::screenshot(QStringLiteral("panel-under-tray-icon"));

    clickTray();
    EXPECT_TRUE(eventually([&] { return hidden(); }));
}

TEST_F(TrayPanelTest, EscapeHidesThePanelAndWhatWasTypedIsGoneOnTheNextShow)
{
    launchedAndLocked();
    // Key presses go to the window with the focus, so typing earlier could send them elsewhere.
    ASSERT_TRUE(eventually([&] { return panel().isActive(); }));
    driver::type(QStringLiteral("hunter2"));
    ASSERT_TRUE(eventually([&] { return typed() == QStringLiteral("hunter2"); }));

    driver::press(QStringLiteral("Escape"));
    ASSERT_TRUE(eventually([&] { return hidden(); }));

    clickTray();
    ASSERT_TRUE(eventually([&] { return shown() && panel().isActive(); }));
    // Empty, not the marker for a missing input: the field is there again and has lost its text.
    EXPECT_EQ(typed(), QString());
}

TEST_F(TrayPanelTest, EscapeClosesAnOpenMenuBeforeItHidesThePanel)
{
    launchedAndUnlocked();
    ASSERT_TRUE(eventually([&] { return panel().isActive(); }));
    clickControl(QStringLiteral("menuButton"));
    const QPointer<QObject> menu = panel().content()->findChild<QObject*>(QStringLiteral("panelMenu"));
    ASSERT_TRUE(menu);
    ASSERT_TRUE(eventually([&] { return menu->property("opened").toBool(); }));

    driver::press(QStringLiteral("Escape"));
    // Closing may delete the menu or merely hide it, and either counts. The guarded pointer keeps
    // the first case from being read through.
    ASSERT_TRUE(eventually([&] { return !menu || !menu->property("visible").toBool(); }));
    EXPECT_TRUE(shown()) << "the first Escape closes only the menu";

    driver::press(QStringLiteral("Escape"));
    EXPECT_TRUE(eventually([&] { return hidden(); }));
}

TEST_F(TrayPanelTest, CloseRequestHidesThePanelForReuse)
{
    launched();
    PanelWindow* window = &panel();
    // close() returns false because the panel turns the request down and hides itself instead,
    // which leaves the window alive for the next click.
    EXPECT_FALSE(panel().close());
    EXPECT_TRUE(hidden());
    clickTray();
    EXPECT_TRUE(eventually([&] { return shown(); }));
    EXPECT_EQ(&panel(), window);
}

TEST_F(TrayPanelTest, FocusLossHidesAndTheTrayClickThatTookTheFocusTogglesOnlyOnce)
{
    launched();
    ASSERT_TRUE(eventually([&] { return panel().isActive(); }));
    focusElsewhere();
    ASSERT_TRUE(eventually([&] { return hidden(); }));

    // The click on the icon that took the focus arrives right after the focus loss: the panel stays hidden.
    clickTray();
    // A fixed wait, as there is no event to wait for when nothing should happen. It gives a
    // wrongly shown panel time to appear.
    QTest::qWait(300);
    EXPECT_TRUE(hidden());

    // The test's clock has stood still since the focus loss, so the click before counted as the
    // same one that took the focus. One second later a click is a new one.
    steady.now += 1s;
    clickTray();
    EXPECT_TRUE(eventually([&] { return shown(); })) << "a later click shows the panel again";
}

TEST_F(TrayPanelTest, WhileSigningInThePanelStaysOnFocusLossAndEscape)
{
    launched();
    // The browser neither answers nor closes, which keeps the sign-in pending for as long as the
    // test needs it.
    browser->answer = TestBrowser::Answer::stayOpen;
    ASSERT_TRUE(eventually([&] { return panel().isActive(); }));
    clickControl(QStringLiteral("signInButton"));
    ASSERT_TRUE(eventually([&] { return delegate->authenticating(); }))
        << "the panel's button starts the sign-in";
    // Escape has to reach the panel to prove anything: without the focus the key would go to
    // another window and the panel would stay for the wrong reason.
    ASSERT_TRUE(eventually([&] { return panel().isActive(); }));

    driver::press(QStringLiteral("Escape"));
    focusElsewhere();
    QTest::qWait(500);
    EXPECT_TRUE(shown());

    browser->cancel();
    ASSERT_TRUE(eventually([&] { return !delegate->authenticating(); }));
    EXPECT_EQ(vault().phase(), VaultModel::Phase::signedOut);
    EXPECT_TRUE(vault().issue().isEmpty()) << "a cancelled sign-in shows no issue";
}

TEST_F(TrayPanelTest, ClicksKeysAndWheelInThePanelPostponeTheIdleLockThatTheTickApplies)
{
    launchedAndUnlocked();
    // On X11 the wheel is a pointer button: button 5 is one step down, which Qt delivers as a
    // wheel event.
    const std::vector<std::pair<const char*, std::function<void()>>> activities{
        {"click", [&] { driver::click(inPanel()); }},
        {"key", [&] { driver::press(QStringLiteral("a")); }},
        {"wheel", [&] { driver::click(inPanel(), 5); }},
    };
    // Made after the launch, so that its filter runs ahead of the delegate's.
    InputCounter input(panel());
    for (const auto& [what, act] : activities) {
        // At most 290 s after the previous activity: the tick must not lock before this input arrives.
        steady.now += 40s;
        const int before = input.count;
        act();
        // The input must have arrived before the clock moves on, or its activity would be recorded
        // at the later time and the arithmetic below would not hold.
        ASSERT_TRUE(eventually([&] { return input.count > before; })) << what << " reached the panel";
        // 540 s after the previous activity, 250 s after this one.
        steady.now += 250s;
        // Real time, longer than the one-second tick, so that at least one check of the idle time
        // sees the moved clock.
        QTest::qWait(1500);
        EXPECT_EQ(vault().phase(), VaultModel::Phase::unlocked) << what;
    }
    // 250 + 51 = 301 s after the last input, the wheel. Up to 290 s passed without a lock in the
    // loop, so the idle interval ends between the two.
    steady.now += 51s;
    EXPECT_TRUE(eventually([&] { return vault().phase() == VaultModel::Phase::locked; }))
        << "the one-second tick locks once the idle interval has passed";
}

TEST_F(TrayPanelTest, SystemEventsLockTheVaultAndHideThePanel)
{
    // Both services are on their private buses before the program launches, so it finds them as it
    // would on a desktop.
    DbusMock screenSaver(sessionBus, QStringLiteral("org.gnome.ScreenSaver"),
                         {QStringLiteral("--template"), QStringLiteral("gnome_screensaver")});
    DbusMock logind(systemBus, QStringLiteral("org.freedesktop.login1"),
                    {QStringLiteral("--system"), QStringLiteral("--template"), QStringLiteral("logind")});
    launchedAndUnlocked();
    // Gives locking something to remove: the clipboard has to hold the program's own value for the
    // check after the lock to mean anything.
    vault().copy(QStringLiteral("copied secret"), true);
    ASSERT_TRUE(clipboard->holdsOwnValue());

    screenSaver.call(QStringLiteral("/org/gnome/ScreenSaver"), QStringLiteral("org.gnome.ScreenSaver"),
                     QStringLiteral("SetActive"), {true});
    ASSERT_TRUE(eventually([&] { return hidden(); }));
    EXPECT_EQ(vault().phase(), VaultModel::Phase::locked);
    EXPECT_FALSE(vault().contents());
    EXPECT_FALSE(clipboard->content) << "locking takes the copied value off the clipboard";

    // A locked vault can still show its panel. The vault stays locked here, so the second event is
    // checked for hiding alone.
    clickTray();
    ASSERT_TRUE(eventually([&] { return shown(); }));
    logind.emitSignal(QStringLiteral("/org/freedesktop/login1"),
                      QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"),
                      QStringLiteral("b"), {true});
    EXPECT_TRUE(eventually([&] { return hidden(); })) << "going to sleep";
}

TEST_F(TrayPanelTest, WithoutSystemBusTheProgramRunsAndTheScreenSaverStillHidesThePanel)
{
    // No template here: the mock only owns the name and the object, and the signal is sent by hand
    // further down.
    DbusMock screenSaver(sessionBus, QStringLiteral("org.freedesktop.ScreenSaver"),
                         {QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("/ScreenSaver"),
                          QStringLiteral("org.freedesktop.ScreenSaver")});
    launched(false);
    // The update check works over the system bus and has to report that it cannot run, instead of
    // failing the launch.
    EXPECT_FALSE(delegate->updates().canCheck());
    screenSaver.emitSignal(QStringLiteral("/ScreenSaver"), QStringLiteral("org.freedesktop.ScreenSaver"),
                           QStringLiteral("ActiveChanged"), QStringLiteral("b"), {true});
    EXPECT_TRUE(eventually([&] { return hidden(); }));
}

TEST_F(TrayPanelTest, TerminationLocksClearsTheClipboardAndStopsListening)
{
    DbusMock screenSaver(sessionBus, QStringLiteral("org.gnome.ScreenSaver"),
                         {QStringLiteral("--template"), QStringLiteral("gnome_screensaver")});
    launchedAndUnlocked();
    vault().copy(QStringLiteral("copied secret"), true);
    // The fixture's destructor calls terminate() once more, so the delegate has to bear a second
    // call.
    delegate->terminate();
    EXPECT_EQ(vault().phase(), VaultModel::Phase::locked);
    EXPECT_FALSE(clipboard->content);
    EXPECT_TRUE(shown()) << "the panel goes with the process, not before";

    // The same event that hides the panel in the test of system events, here sent to a program
    // that should no longer listen.
    screenSaver.call(QStringLiteral("/org/gnome/ScreenSaver"), QStringLiteral("org.gnome.ScreenSaver"),
                     QStringLiteral("SetActive"), {true});
    driver::press(QStringLiteral("Escape"));
    QTest::qWait(500);
    EXPECT_TRUE(shown()) << "no listener and no key handling after termination";
}

TEST_F(TrayPanelTest, PresentingThePanelLogsOneInfoMessage)
{
    // Static because the message handler is a plain function: a lambda that captured a local list
    // could not be installed.
    static std::vector<std::tuple<QtMsgType, QString, QString>> messages;
    messages.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& message) {
            messages.emplace_back(type, QString::fromUtf8(context.category), message);
        });
    launched();
    // Put back before the first check, so that a failing one cannot leave the test's handler in
    // place for later tests.
    qInstallMessageHandler(previous);
    // The handler takes messages of every category and type, so a stray warning during the launch
    // fails the test as well.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], std::make_tuple(QtInfoMsg, QStringLiteral("der.orezuzira.vadoz.aro.window"),
                                           QStringLiteral("Vault window presented")));
}

TEST_F(TrayPanelTest, MenuSelfTestPassesWithATrayAndAPanelThatHides)
{
    build();
    // Shows the icon without launch(), which would also start the controller. That keeps the phase
    // check at the end meaningful.
    delegate->tray().show();
    ASSERT_TRUE(eventually([&] { return tray().shown(); }));
    EXPECT_EQ(delegate->verifyMenuAction(), 0);
    EXPECT_TRUE(hidden());
    EXPECT_EQ(vault().phase(), VaultModel::Phase::starting) << "the self-test does not start the controller";
}

TEST_F(TrayPanelTest, MenuSelfTestFailsWithAPanelThatDoesNotHide)
{
    // This panel shows itself again as soon as it is hidden, so the self-test has to look at the
    // window's real state to report 1.
    build(true, std::make_unique<StubbornPanel>());
    delegate->tray().show();
    ASSERT_TRUE(eventually([&] { return tray().shown(); }));
    EXPECT_EQ(delegate->verifyMenuAction(), 1);
}

TEST_F(TrayPanelTest, MenuSelfTestFailsWithoutATrayItem)
{
    build();
    EXPECT_EQ(delegate->verifyMenuAction(), 1) << "the item was never shown";
    EXPECT_TRUE(hidden());
}

// One run through the panel as a user makes it, with the pointer and the keyboard on a real X server, against
// the controller on the development backend: sign in, unlock, search, details, reveal, copy, a new item, a
// new category, lock.
TEST_F(TrayPanelTest, OneRunThroughThePanel)
{
    launched();
    ASSERT_TRUE(eventually([&] { return panel().isActive(); }));
    clickControl(QStringLiteral("signInButton"));
    ASSERT_TRUE(eventually([&] { return vault().phase() == VaultModel::Phase::locked && !vault().busy(); }));

    ASSERT_TRUE(eventually([&] { return shownItem(QStringLiteral("masterPasswordField")); }));
    // The field is looked up again on each try. Focus is awaited because the password is typed
    // without a click into it.
    ASSERT_TRUE(
        eventually([&] { return shownItem(QStringLiteral("masterPasswordField"))->hasActiveFocus(); }));
    driver::type(alicePassword);
    driver::press(QStringLiteral("Return"));
    ASSERT_TRUE(
        eventually([&] { return vault().phase() == VaultModel::Phase::unlocked && !vault().busy(); }));

    ASSERT_TRUE(eventually([&] { return shownItem(QStringLiteral("searchField")); }));
    // Typed without a click as well: after unlocking, the search field has to take the keys by
    // itself.
    driver::type(QStringLiteral("build"));
    // The text and the count are awaited together, since Return on a list not yet filtered would
    // open a different item. The list may be missing for a moment, hence the null check.
    ASSERT_TRUE(eventually([&] {
        const QQuickItem* list = shownItem(QStringLiteral("entryList"));
        return shownText(QStringLiteral("searchField")) == QStringLiteral("build") && list &&
               list->property("count").toInt() == 1;
    }));
    driver::press(QStringLiteral("Return"));
    const bool opened = eventually(
        [&] { return shownText(QStringLiteral("detailsTitle")) == QStringLiteral("Build server"); });
    ASSERT_TRUE(opened) << "Return opens the first result";

    // The parts inside a field are searched within it, because names such as copyFieldValue need
    // not be unique across the details.
    const QQuickItem* password = shownItem(QStringLiteral("passwordField"));
    ASSERT_TRUE(password);
    // Eight bullets stand for a password of 19 characters, so the mask does not give away its
    // length.
    EXPECT_EQ(shownText(QStringLiteral("copyFieldValue"), password), QString(8, QChar(0x2022)));
    clickItem(shownItem(QStringLiteral("revealButton"), password));
    EXPECT_TRUE(eventually([&] {
        return shownText(QStringLiteral("copyFieldValue"), password) == QStringLiteral("ci-Demo-2026!deploy");
    }));
    driver::screenshot(QStringLiteral("run-details-revealed"));
    clickItem(shownItem(QStringLiteral("copyButton"), password));
    ASSERT_TRUE(eventually([&] { return clipboard->content.has_value(); }));
    EXPECT_EQ(clipboard->content->value, QStringLiteral("ci-Demo-2026!deploy"));
    // The value is marked as secret when it goes to the clipboard, which is checked apart from its
    // text.
    EXPECT_TRUE(clipboard->content->secret);
    EXPECT_TRUE(eventually([&] { return shownItem(QStringLiteral("copiedLabel")); }));

    clickControl(QStringLiteral("newItemButton"));
    ASSERT_TRUE(eventually([&] { return shownItem(QStringLiteral("titleField")); }));
    ASSERT_TRUE(eventually([&] { return shownItem(QStringLiteral("titleField"))->hasActiveFocus(); }));
    driver::type(QStringLiteral("Walk-through item"));
    clickControl(QStringLiteral("generateButton"));
    ASSERT_TRUE(eventually([&] { return shownText(QStringLiteral("passwordInput")).size() == 20; }));
    // Kept now, because saving replaces the form with the details, and the stored password is
    // compared with what was shown here.
    const QString generated = shownText(QStringLiteral("passwordInput"));
    clickControl(QStringLiteral("saveButton"));
    ASSERT_TRUE(eventually([&] {
        return shownText(QStringLiteral("detailsTitle")) == QStringLiteral("Walk-through item");
    })) << "a saved item opens its details";
    // Looks at the model itself: the title on the details page would not prove that the generated
    // password was stored with the item.
    const auto created = std::ranges::find_if(vault().contents()->entries(), [](const VaultEntry& entry) {
        return entry.content.title == "Walk-through item";
    });
    ASSERT_NE(created, vault().contents()->entries().end());
    EXPECT_EQ(QString::fromStdString(created->content.password), generated);

    clickControl(QStringLiteral("newCategoryButton"));
    ASSERT_TRUE(eventually([&] { return shownItem(QStringLiteral("categoryNameField")); }));
    ASSERT_TRUE(eventually([&] { return shownItem(QStringLiteral("categoryNameField"))->hasActiveFocus(); }));
    driver::type(QStringLiteral("Travel"));
    driver::press(QStringLiteral("Return"));
    ASSERT_TRUE(eventually([&] {
        return shownText(QStringLiteral("filterLabel")) == QStringLiteral("Travel");
    })) << "a saved category filters the list to it";
    driver::screenshot(QStringLiteral("run-new-category"));

    clickControl(QStringLiteral("lockButton"));
    ASSERT_TRUE(eventually([&] { return vault().phase() == VaultModel::Phase::locked; }));
    // shownText() gives its marker until the field is on screen, so an empty text shows both that
    // the unlock view is back and that it kept no password.
    EXPECT_TRUE(eventually([&] { return shownText(QStringLiteral("masterPasswordField")) == QString(); }));
    EXPECT_FALSE(clipboard->content) << "locking takes the copied value off the clipboard";
}

} // namespace
