// The desktop's signs that the user stepped away, sent by stand-ins of the screen savers and of logind on
// private buses.
#include "backend/await_task.h"
#include "dbus_mock.h"
#include "desktop/system_lock_events.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

namespace {

const QString logind = QStringLiteral("org.freedesktop.login1");
const QString managerPath = QStringLiteral("/org/freedesktop/login1");
const QString manager = QStringLiteral("org.freedesktop.login1.Manager");
const QString sessionPath = QStringLiteral("/org/freedesktop/login1/session/c7");
const QString otherSessionPath = QStringLiteral("/org/freedesktop/login1/session/c8");
const QString sessionInterface = QStringLiteral("org.freedesktop.login1.Session");
const QString gnome = QStringLiteral("org.gnome.ScreenSaver");
const QString freedesktop = QStringLiteral("org.freedesktop.ScreenSaver");

// A logind stand-in with a seat, a user and two sessions; this process belongs to c7 when `byPid`,
// otherwise logind does not know it and it finds its session through XDG_SESSION_ID.
std::unique_ptr<DbusMock> startLogind(const PrivateBus& bus, bool byPid)
{
    // The logind template supplies the helper methods AddSeat, AddUser and AddSession, which the
    // calls below reach through the mock interface. The caller owns the returned mock and has to
    // keep it alive for as long as logind should answer.
    auto mock = std::make_unique<DbusMock>(
        bus, logind,
        QStringList{QStringLiteral("--system"), QStringLiteral("--template"), QStringLiteral("logind")});
    const QVariantList seat{QStringLiteral("seat0")};
    mock->call(managerPath, DbusMock::mockInterface, QStringLiteral("AddSeat"), seat);
    mock->call(managerPath, DbusMock::mockInterface, QStringLiteral("AddUser"),
               {quint32(1000), QStringLiteral("member"), true});
    // With two sessions on the bus, a listener that took some session rather than its own could
    // end on c8, and the comparisons with sessionPath in the tests would show it. The last
    // argument makes both start active, so that setting Active to false later is a real change.
    for (const QString& id : {QStringLiteral("c8"), QStringLiteral("c7")}) {
        mock->call(managerPath, DbusMock::mockInterface, QStringLiteral("AddSession"),
                   {id, QStringLiteral("seat0"), quint32(1000), QStringLiteral("member"), true});
    }
    // Adds a method that takes a process id (u) and returns an object path (o). Its body is one
    // line of Python that ignores the id, so whichever process asks is told c7.
    if (byPid) {
        mock->call(managerPath, DbusMock::mockInterface, QStringLiteral("AddMethod"),
                   {manager, QStringLiteral("GetSessionByPID"), QStringLiteral("u"), QStringLiteral("o"),
                    QStringLiteral("ret = dbus.ObjectPath('%1')").arg(sessionPath)});
    }
    return mock;
}

class SystemLockEventsTest : public testing::Test, private WithApplication {
protected:
    // The listener on the two private buses; waits until logind named the session when it runs.
    void listen(bool waitForSession)
    {
        events.emplace(sessionBus.connection(), systemBus.connection());
        away.emplace(&*events, &SystemLockEvents::userAway);
        // The session path is filled in while the event loop runs, hence the wait. A failed ASSERT
        // returns from this helper only and the calling test continues.
        if (waitForSession) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return !events->sessionPath().isEmpty(); }, 10000));
        }
    }

    // Whether a userAway arrives after `send`.
    bool awayAfter(const std::function<void()>& send)
    {
        // Signals from earlier steps are dropped first, so that just what arrives from here on
        // counts. The wait ends at the first userAway; a caller that cares about surplus signals
        // has to wait a little longer and check the count itself.
        away->clear();
        send();
        return QTest::qWaitFor([&] { return !away->isEmpty(); }, 5000);
    }

    PrivateBus sessionBus;
    PrivateBus systemBus;
    std::optional<SystemLockEvents> events;
    std::optional<QSignalSpy> away;
};

TEST_F(SystemLockEventsTest, ScreenSaversStartingMeanAwayAndStoppingDoesNot)
{
    DbusMock gnomeSaver(sessionBus, gnome,
                        {QStringLiteral("--template"), QStringLiteral("gnome_screensaver")});
    // KDE's path; the sender's name is what counts.
    const QString kdePath = QStringLiteral("/ScreenSaver");
    DbusMock saver(sessionBus, freedesktop, {freedesktop, kdePath, freedesktop});
    // No logind runs on the system bus here, so waiting for a session path would time out.
    listen(false);
    const QString gnomePath = QStringLiteral("/org/gnome/ScreenSaver");

    EXPECT_TRUE(awayAfter([&] { gnomeSaver.call(gnomePath, gnome, QStringLiteral("SetActive"), {true}); }));
    // Switching off again must not count as stepping away. The clear at the start of the next
    // awayAfter does not hide a mistake that arrives late, because the count is checked at the
    // end.
    gnomeSaver.call(gnomePath, gnome, QStringLiteral("SetActive"), {false});
    EXPECT_TRUE(awayAfter([&] {
        saver.emitSignal(kdePath, freedesktop, QStringLiteral("ActiveChanged"), QStringLiteral("b"), {false});
        saver.emitSignal(kdePath, freedesktop, QStringLiteral("ActiveChanged"), QStringLiteral("b"), {true});
    }));
    // The false signal is sent before the true one, and awayAfter returns at the first userAway.
    // If false counted as well, the spy would hold two entries; the pause gives a second one time
    // to arrive before exactly one is required.
    QTest::qWait(300);
    EXPECT_EQ(away->size(), 1) << "ActiveChanged(false) counted";
}

TEST_F(SystemLockEventsTest, ScreenSaverSignalFromAnotherSenderIsIgnored)
{
    DbusMock gnomeSaver(sessionBus, gnome,
                        {QStringLiteral("--template"), QStringLiteral("gnome_screensaver")});
    listen(false);
    // A second connection to the same bus has its own unique name and does not own the screen
    // saver's name. Path, interface, member and argument of its signal match the real one, so the
    // sender is the sole difference.
    const QDBusConnection impostor =
        QDBusConnection::connectToBus(sessionBus.address(), QStringLiteral("impostor"));
    auto fake = QDBusMessage::createSignal(QStringLiteral("/org/gnome/ScreenSaver"), gnome,
                                           QStringLiteral("ActiveChanged"));
    fake << true;
    ASSERT_TRUE(impostor.send(fake));
    // The absence of a signal cannot be waited for, so the test gives it a fixed time to show up.
    QTest::qWait(300);
    EXPECT_TRUE(away->isEmpty());
    // The real screen saver is heard afterwards, which proves that the silence before came from
    // the sender check and not from a listener that was not connected.
    EXPECT_TRUE(awayAfter([&] {
        gnomeSaver.call(QStringLiteral("/org/gnome/ScreenSaver"), gnome, QStringLiteral("SetActive"), {true});
    }));
    // Qt keeps a named connection registered until it is disconnected by that name.
    QDBusConnection::disconnectFromBus(QStringLiteral("impostor"));
}

TEST_F(SystemLockEventsTest, LogindSleepLockAndUserSwitchMeanAway)
{
    auto logindMock = startLogind(systemBus, true);
    listen(true);
    EXPECT_EQ(events->sessionPath(), sessionPath);

    struct Case {
        const char* what;
        std::function<void()> send;
        bool away;
    };
    // The cases run in this order against one listener and one logind, so state carries over: the
    // session goes inactive before it becomes active again. Cases for c8 check the filter by
    // session path, and the idle hint checks that a change of another property of c7 is not taken
    // for Active.
    const std::vector<Case> cases{
        {"sleep ends",
         [&] {
             logindMock->emitSignal(managerPath, manager, QStringLiteral("PrepareForSleep"),
                                    QStringLiteral("b"), {false});
         },
         false},
        {"sleep starts",
         [&] {
             logindMock->emitSignal(managerPath, manager, QStringLiteral("PrepareForSleep"),
                                    QStringLiteral("b"), {true});
         },
         true},
        {"another session locked",
         [&] { logindMock->call(otherSessionPath, sessionInterface, QStringLiteral("Lock")); }, false},
        {"this session locked",
         [&] { logindMock->call(sessionPath, sessionInterface, QStringLiteral("Lock")); }, true},
        {"another session inactive",
         [&] {
             logindMock->call(otherSessionPath, DbusMock::mockInterface, QStringLiteral("UpdateProperties"),
                              {sessionInterface, QVariantMap{{QStringLiteral("Active"), false}}});
         },
         false},
        {"this session idle hint",
         [&] {
             logindMock->call(sessionPath, DbusMock::mockInterface, QStringLiteral("UpdateProperties"),
                              {sessionInterface, QVariantMap{{QStringLiteral("IdleHint"), true}}});
         },
         false},
        {"this session inactive",
         [&] {
             logindMock->call(sessionPath, DbusMock::mockInterface, QStringLiteral("UpdateProperties"),
                              {sessionInterface, QVariantMap{{QStringLiteral("Active"), false}}});
         },
         true},
        {"this session active again",
         [&] {
             logindMock->call(sessionPath, DbusMock::mockInterface, QStringLiteral("UpdateProperties"),
                              {sessionInterface, QVariantMap{{QStringLiteral("Active"), true}}});
         },
         false},
    };
    // A case that means away has to bring exactly one signal, and its wait ends as soon as that is
    // there. The others have to stay silent for the whole 300 ms.
    for (const Case& item : cases) {
        away->clear();
        item.send();
        if (item.away) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return away->size() == 1; }, 5000)) << item.what;
        } else {
            QTest::qWait(300);
            EXPECT_TRUE(away->isEmpty()) << item.what;
        }
    }
}

TEST_F(SystemLockEventsTest, SessionFoundThroughTheEnvironmentWhenLogindDoesNotKnowTheProcess)
{
    auto logindMock = startLogind(systemBus, false);
    // The variable has to be set before the listener is created and may go once listen has
    // returned, as the session is known by then. Removing it keeps it from reaching later tests in
    // this process.
    qputenv("XDG_SESSION_ID", "c7");
    listen(true);
    qunsetenv("XDG_SESSION_ID");
    EXPECT_EQ(events->sessionPath(), sessionPath);
    EXPECT_TRUE(awayAfter([&] { logindMock->call(sessionPath, sessionInterface, QStringLiteral("Lock")); }));
}

TEST_F(SystemLockEventsTest, WithoutLogindOrWithoutSystemBusTheScreenSaverStillCounts)
{
    DbusMock gnomeSaver(sessionBus, gnome,
                        {QStringLiteral("--template"), QStringLiteral("gnome_screensaver")});
    // Ends with the screen saver off, so that a second call is again a change from off to on.
    const auto screenSaverStarts = [&] {
        gnomeSaver.call(QStringLiteral("/org/gnome/ScreenSaver"), gnome, QStringLiteral("SetActive"), {true});
        gnomeSaver.call(QStringLiteral("/org/gnome/ScreenSaver"), gnome, QStringLiteral("SetActive"),
                        {false});
    };

    listen(false); // a system bus on which nobody answers for logind
    QTest::qWait(300);
    EXPECT_TRUE(events->sessionPath().isEmpty());
    EXPECT_TRUE(awayAfter(screenSaverStarts));

    // No connection is registered under this name, so the object stands for a system bus that
    // could not be reached.
    SystemLockEvents noSystemBus(sessionBus.connection(), QDBusConnection(QStringLiteral("never connected")));
    QSignalSpy noSystemBusAway(&noSystemBus, &SystemLockEvents::userAway);
    // awayAfter watches the fixture's listener, so this second listener needs its own spy and its
    // own wait.
    screenSaverStarts();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !noSystemBusAway.isEmpty(); }, 5000));
}

} // namespace
