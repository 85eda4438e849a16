#!/bin/sh
# Runs a command as a client of a private Xvfb server on a free display, managed by openbox, a window manager
# that keeps a window from taking the focus from the window the user works in unless it has a newer claim.
set -eu
if [ "${1:-}" != --inside ]; then
  exec "$(dirname "$0")/run_with_xvfb.sh" "$0" --inside "$@"
fi
shift
openbox --sm-disable >/dev/null 2>&1 &
manager=$!
trap 'kill "$manager" 2>/dev/null || true' EXIT
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do sleep 0.1; done
status=0
"$@" || status=$?
exit "$status"
