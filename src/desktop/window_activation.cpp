#include "window_activation.h"

#include <QGuiApplication>
#include <QWindow>
#include <cstring>
#include <xcb/xcb.h>

namespace {

xcb_atom_t atom(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, false, static_cast<uint16_t>(std::strlen(name)), name),
        nullptr);
    const xcb_atom_t found = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    free(reply);
    return found;
}

xcb_window_t rootOf(xcb_connection_t* connection, const QWindow& window)
{
    xcb_query_tree_reply_t* tree =
        xcb_query_tree_reply(connection, xcb_query_tree(connection, window.winId()), nullptr);
    const xcb_window_t root = tree ? tree->root : xcb_window_t{XCB_WINDOW_NONE};
    free(tree);
    return root;
}

// The server time of the user's action that started the launch, from a startup id that ends in
// "_TIME<time>"; 0 when it has none.
xcb_timestamp_t launchTime(const QString& startupId)
{
    const qsizetype at = startupId.lastIndexOf(QLatin1String("_TIME"));
    bool number = false;
    const uint time = at < 0 ? 0 : QStringView(startupId).mid(at + 5).toUInt(&number);
    return number ? time : 0;
}

// Ends the launch feedback (such as a busy pointer) that the desktop shows for `startupId`: a "remove"
// message of the startup notification protocol, sent to the root window in pieces of 20 bytes.
void endLaunchFeedback(xcb_connection_t* connection, xcb_window_t root, xcb_window_t sender,
                       const QString& startupId)
{
    QByteArray text = startupId.toLatin1();
    text.replace('\\', "\\\\").replace('"', "\\\"");
    text = "remove: ID=\"" + text + '"';
    text.append('\0');
    const xcb_atom_t begin = atom(connection, "_NET_STARTUP_INFO_BEGIN");
    const xcb_atom_t more = atom(connection, "_NET_STARTUP_INFO");
    for (qsizetype at = 0; at < text.size(); at += 20) {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 8;
        event.window = sender;
        event.type = at == 0 ? begin : more;
        std::memcpy(event.data.data8, text.constData() + at, std::min<qsizetype>(20, text.size() - at));
        xcb_send_event(connection, false, root, XCB_EVENT_MASK_PROPERTY_CHANGE,
                       reinterpret_cast<const char*>(&event));
    }
}

// Asks the window manager to activate `window` for the user's action at `time` (_NET_ACTIVE_WINDOW from an
// application).
void requestActivation(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window,
                       xcb_timestamp_t time)
{
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atom(connection, "_NET_ACTIVE_WINDOW");
    event.data.data32[0] = 1;
    event.data.data32[1] = time;
    xcb_send_event(connection, false, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
}

// True when the window asked for the focus with the time of the launch.
bool activateOnX11(xcb_connection_t* connection, QWindow& window, const QString& startupId)
{
    const xcb_window_t root = rootOf(connection, window);
    if (root == XCB_WINDOW_NONE) {
        return false;
    }
    endLaunchFeedback(connection, root, window.winId(), startupId);
    const xcb_timestamp_t time = launchTime(startupId);
    // A window that is not on screen yet is not the window manager's to activate: Qt asks once it is.
    const bool asked = time != 0 && window.isExposed();
    if (asked) {
        requestActivation(connection, root, window.winId(), time);
    }
    xcb_flush(connection);
    return asked;
}

} // namespace

void activateWindow(QWindow& window, const LaunchActivation& activation)
{
    if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
        if (activation.startupId && activateOnX11(x11->connection(), window, *activation.startupId)) {
            return;
        }
    } else if (activation.token && QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        // Qt's Wayland window takes the token from the environment when it asks for the activation.
        qputenv("XDG_ACTIVATION_TOKEN", activation.token->toLatin1());
    }
    window.requestActivate();
}
