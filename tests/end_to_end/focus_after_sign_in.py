#!/usr/bin/python3
"""Signs in through the browser and types the master password into whatever has the keyboard focus.

Runs beside a started norvvault (its accessibility bridge on) whose sign-in browser takes the focus.
Exits with 1 when the vault does not open.
"""
import subprocess
import sys

from panel import Atspi, Panel, StepFailed, wait_until

MASTER_PASSWORD = "alice-demo-password"


def focused_window():
    found = subprocess.run(["xdotool", "getwindowfocus", "getwindowname"], capture_output=True, text=True)
    return found.stdout.strip()


def main():
    panel = Panel("norvvault")
    try:
        panel.wait_shown()
        panel.press("Sign in with browser")
        panel.wait_for(None, Atspi.Role.PASSWORD_TEXT, timeout=60)
        # The window manager hands the focus over a moment after the request; a focus that never comes shows
        # below, as a vault that does not open.
        try:
            wait_until("the panel's focus", lambda: focused_window() == "NORV Vault", 5)
        except StepFailed:
            pass
        subprocess.run(["xdotool", "type", "--delay", "15", MASTER_PASSWORD], check=True)
        subprocess.run(["xdotool", "key", "Return"], check=True)
        panel.wait_for("Search", timeout=30)
    except StepFailed as failure:
        print(f"{failure}; the focus is in {focused_window()!r}", file=sys.stderr)
        print("What the panel shows:\n" + panel.describe(), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
