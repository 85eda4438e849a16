#pragma once

#include "launch_activation.h"

class QWindow;

// Brings `window` forward with the keyboard focus for a launch that the desktop started with `activation`.
//
// A window manager that prevents focus stealing lets a window take the focus only for a recent enough
// action of the user. On X11 the startup id carries the time of the action that started the launch
// ("..._TIME<server time>"): the request for the focus carries that time, and the desktop's launch feedback
// for the id ends. On Wayland the compositor asks for the launch's activation token. Without either the
// window asks for the focus anyway, and the desktop decides.
void activateWindow(QWindow& window, const LaunchActivation& activation);
