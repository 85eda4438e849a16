#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWindow>

// Drives the X server as the user would, through other X clients: xdotool moves the pointer, clicks and
// types into the focused window, xwininfo reads where a window really is, ImageMagick takes pictures.
namespace DesktopDriver {

void run(const QString& program, const QStringList& arguments);
void click(QPoint at, int button = 1);
// Presses `keys` (xdotool key names) in the window that has the keyboard focus.
void press(const QString& keys);
void type(const QString& text);
// The window's outer rectangle on the screen as the X server has it.
QRect placed(const QWindow& window);
// Saves a picture of the whole screen as `name`.png in the build's screenshot folder.
void screenshot(const QString& name);

} // namespace DesktopDriver
