#!/usr/bin/env bash
# Installs the program into a throw-away home, as a user would into ~/.local, and checks that the desktop
# hands "norvvault:" URLs to it: xdg-mime names its desktop entry as the handler, and xdg-open passes a
# callback to the running instance through a second launch.
# Arguments: the build folder, the application id.
set -euo pipefail
build=$1
id=$2
home=$(mktemp -d)
first=
cleanup() {
  if [[ -n "$first" ]]; then
    kill "$first" 2>/dev/null || true
    wait "$first" 2>/dev/null || true
  fi
  rm -rf "$home"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

prefix="$home/.local"
cmake --install "$build" --prefix "$prefix" >/dev/null
entry="$prefix/share/applications/$id.desktop"
[[ -f "$entry" ]] || fail "no desktop entry at $entry"

# A desktop of its own: nothing of this machine's settings, menus or running desktop takes part.
export HOME="$home" XDG_DATA_HOME="$prefix/share" XDG_CONFIG_HOME="$home/.config" XDG_DATA_DIRS="$home/none" \
  XDG_CONFIG_DIRS="$home/none" XDG_RUNTIME_DIR="$home/run" PATH="$prefix/bin:$PATH"
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID BROWSER
mkdir -m 700 "$XDG_RUNTIME_DIR"
update-desktop-database "$XDG_DATA_HOME/applications"

handler=$(xdg-mime query default x-scheme-handler/norvvault)
[[ "$handler" == "$id.desktop" ]] || fail "xdg-mime names '$handler' as the handler"

export QT_QPA_PLATFORM=offscreen QT_FORCE_STDERR_LOGGING=1
norvvault >"$home/first.out" 2>&1 &
first=$!
for _ in $(seq 200); do
  grep -q "Vault window presented" "$home/first.out" && break
  sleep 0.1
done
grep -q "Vault window presented" "$home/first.out" || fail "the installed program did not start"

# xdg-open consults the handlers of URL schemes only when it sees a display; it never connects to it. It
# waits for the program it starts, which ends at once only when it handed the callback over.
DISPLAY=:404 timeout 30 xdg-open "norvvault://auth/callback?code=2b3c4d5e-6f7a-4b8c-9d0e-1f2a3b4c5d6e" ||
  fail "the callback did not reach the running instance through xdg-open"
kill -0 "$first" || fail "the running instance ended"
echo "the installed desktop entry handles norvvault: URLs"
