#pragma once

#include <QIcon>

// The program's key icon: the icon theme's version first (a theme may restyle it), else the one built in.
QIcon applicationIcon();
// The same key as a one-colour symbolic icon for the tray.
QIcon trayIcon();
