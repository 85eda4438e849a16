// A window that asks for the focus for a launch, on an X server managed by openbox while another program's
// window has the focus that the user gave it with a click.
#include "desktop/window_activation.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>
#include <QWindow>
#include <ctime>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

namespace {

// The application is created at the first call and shared by the tests of this process. It keeps
// references to argc and argv, which is why these are static too.
QGuiApplication& guiApplication()
{
    static int argc = 1;
    static char name[] = "desktop_window_manager_tests";
    static char* argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
    return application;
}

// Works on the xcb platform only; elsewhere Qt has no X11 interface to return.
xcb_connection_t* connection()
{
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

// Asks the server and waits for the reply. Passing false for only-if-exists creates an atom nobody
// has used yet. The reply is allocated by xcb and belongs to the caller; without one the result is
// XCB_ATOM_NONE.
xcb_atom_t atom(const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection(), xcb_intern_atom(connection(), false, static_cast<uint16_t>(strlen(name)), name),
        nullptr);
    const xcb_atom_t found = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    free(reply);
    return found;
}

// The X server's time now: Xvfb's clock is the monotonic clock in milliseconds.
quint32 serverTimeNow()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // 12 s and 345000000 ns give 12345. The cast wraps after 2^32 ms, about 49.7 days, as X
    // timestamps do.
    return static_cast<quint32>(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

// The startup notification messages sent to the root window, as a launcher's feedback receives them.
class StartupMessages : public QAbstractNativeEventFilter {
public:
    StartupMessages()
        : begin_(atom("_NET_STARTUP_INFO_BEGIN"))
        , more_(atom("_NET_STARTUP_INFO"))
    {
        // Startup messages are broadcast to clients that selected property changes on the root
        // window, so without this mask none would arrive here.
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection())).data->root;
        const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(connection(), root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection());
        qGuiApp->installNativeEventFilter(this);
    }
    ~StartupMessages() override { qGuiApp->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray&, void* message, qintptr*) override
    {
        const auto* event = static_cast<xcb_generic_event_t*>(message);
        // The top bit marks events sent by another client. A sent client message has type 161, and
        // 161 & 0x7f is 33, XCB_CLIENT_MESSAGE; without the mask it would be missed.
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) {
            return false;
        }
        const auto* client = static_cast<const xcb_client_message_event_t*>(message);
        if (client->type == begin_) {
            pending_.clear();
        } else if (client->type != more_) {
            return false;
        }
        // A message carries 20 bytes and the text ends at the first NUL. The 40 characters
        // expected in the launcher-8 test take three messages: two full ones, then one that starts
        // with the NUL, adds nothing and completes the text.
        const QByteArray piece(reinterpret_cast<const char*>(client->data.data8), 20);
        const qsizetype end = piece.indexOf('\0');
        pending_ += piece.left(end < 0 ? 20 : end);
        if (end >= 0) {
            received.append(pending_);
        }
        // False lets Qt go on handling the event; the filter just listens.
        return false;
    }

    QByteArrayList received;

private:
    xcb_atom_t begin_;
    xcb_atom_t more_;
    QByteArray pending_;
};

// Returns xdotool's exit code, or -1 when it did not start, did not finish in time or crashed, so
// a comparison with 0 covers all of these.
int xdotool(const QStringList& arguments)
{
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(QStringLiteral("xdotool"), arguments);
    return process.waitForFinished() && process.exitStatus() == QProcess::NormalExit ? process.exitCode()
                                                                                     : -1;
}

class WindowActivation : public testing::Test {
protected:
    void SetUp() override
    {
        window.setTitle(QStringLiteral("Launched program"));
        window.setGeometry(60, 60, 300, 200);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

        // The user clicks into another program's window.
        other.start(QStringLiteral("xmessage"),
                    {QStringLiteral("-title"), QStringLiteral("Other program"), QStringLiteral("-geometry"),
                     QStringLiteral("300x200+800+500"), QStringLiteral("The window the user works in")});
        ASSERT_TRUE(other.waitForStarted());
        // With --sync the search blocks until a window with this title exists, so the click below
        // has something to hit.
        ASSERT_EQ(xdotool({QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--name"),
                           QStringLiteral("^Other program$")}),
                  0);
        // The point lies inside the other window, which is asked to span 800 to 1100 by 500 to
        // 700, and outside ours at 60 to 360 by 60 to 260.
        ASSERT_EQ(xdotool({QStringLiteral("mousemove"), QStringLiteral("850"), QStringLiteral("550"),
                           QStringLiteral("click"), QStringLiteral("1")}),
                  0);
        // Our window has to be without the focus here, otherwise its being active later would
        // prove nothing.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isActive(); }, 5000));
    }

    void TearDown() override
    {
        // Waiting for the end keeps the next test's search by title from finding this process's
        // window.
        other.kill();
        other.waitForFinished();
    }

    // Declared first because a QWindow may be created only once the application exists.
    QGuiApplication& application = guiApplication();
    QWindow window;
    QProcess other;
};

TEST_F(WindowActivation, StartupIdOfALaterActionTakesTheFocusAndEndsTheLaunchFeedback)
{
    StartupMessages messages;
    // The time after _TIME is taken after the click in SetUp, so the launch counts as the later
    // user action, and the window manager has a reason to hand over the focus.
    const QString startupId = QStringLiteral("launcher-7-host-norvvault-0_TIME%1").arg(serverTimeNow());
    activateWindow(window, {startupId, {}});
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.isActive(); }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !messages.received.isEmpty(); }, 5000));
    EXPECT_EQ(messages.received, QByteArrayList{"remove: ID=\"" + startupId.toLatin1() + '"'});
}

TEST_F(WindowActivation, WithoutAStartupTimeTheWindowStillAsks)
{
    StartupMessages messages;
    // The three cases are no activation data, an id without a time, and a Wayland token alone.
    // Just the second has an id to end, hence exactly one remove message below.
    for (const LaunchActivation& activation :
         {LaunchActivation{}, LaunchActivation{QStringLiteral("launcher-8-host-norvvault-0"), {}},
          LaunchActivation{{}, QStringLiteral("wayland-token")}}) {
        // Whether the window manager grants the focus then is its own decision; the request must not fail.
        activateWindow(window, activation);
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return messages.received.size() == 1; }, 5000));
    EXPECT_EQ(messages.received, QByteArrayList{"remove: ID=\"launcher-8-host-norvvault-0\""});
}

} // namespace
