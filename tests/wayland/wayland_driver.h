#pragma once

#include <QByteArray>
#include <QProcess>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

// Drives the compositor that run_with_sway.sh provides as the user and other programs would, through other
// Wayland clients: wtype types on a virtual keyboard, wl-copy and wl-paste use the clipboard, swaymsg tells
// what the compositor shows.
namespace WaylandDriver {

// The output of `program` run to its end; empty when it failed.
QByteArray run(const QString& program, const QStringList& arguments, const QByteArray& input = {});

// Types `text` into the window that has the keyboard focus.
void type(const QString& text);
// Presses and releases the key `key` (an XKB key name such as "Escape" or "Return").
void press(const QString& key);

// A keyboard that stays plugged in while the object lives. Without one the seat has no keyboard between
// two typings, as a desktop never is, and a client loses the serial of its last key press with it.
class Keyboard {
public:
    Keyboard();
    ~Keyboard();
    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;

private:
    QProcess wtype_;
};

// A toplevel window as the compositor shows it.
struct View {
    QString title;
    QSize size;
    bool focused = false;
    bool floating = false;
};

// The mapped window whose application id is `appId`, if there is one.
std::optional<View> view(const QString& appId);

} // namespace WaylandDriver
