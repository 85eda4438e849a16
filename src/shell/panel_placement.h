#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where the panel's top-left corner goes so that it hangs from the tray icon `icon` (global coordinates)
// inside `available`, the icon's screen less the desktop's panels: horizontally centred on the icon but
// never past either edge (the right edge wins when the panel is wider than the screen), and 4 pixels
// below the icon. An icon in the lower half of the screen (a panel at the bottom edge) gets the panel 4
// pixels above it instead, mirrored, so that it never opens off the screen.
QPoint panelPlacement(const QRect& icon, const QRect& available, const QSize& panel);

// The top-left corner of `panel` centred in `available`.
QPoint centredPlacement(const QRect& available, const QSize& panel);
