#!/bin/sh
# Runs a command as a client of a private Xvfb server on a free display.
set -eu
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb
exec xvfb-run -a -s "-screen 0 1280x800x24 -nolisten tcp" "$@"
