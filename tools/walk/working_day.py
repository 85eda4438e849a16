#!/usr/bin/python3
"""Walks a member's working day through the running program and saves a picture of each step.

Usage: working_day.py SCREENSHOT_FOLDER

Runs beside a started norvvault (on a display with a tray, its accessibility bridge on) whose sign-in
browser answers the identity page as the demo member. Exits with 1 and names the step that did not reach
its screen.
"""
import os
import subprocess
import sys

from panel import Atspi, Panel, StepFailed, wait_until

MASTER_PASSWORD = "alice-demo-password"
SEARCHED = "GitHub"
FOUND_TITLE = "GitHub organization"
FOUND_PASSWORD = "gh-Demo-2026!owner"
NEW_ITEM = "Team calendar"
NEW_CATEGORY = "Operations"


def clipboard():
    reading = subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True, text=True)
    return reading.stdout if reading.returncode == 0 else None


def rows(panel):
    return [name for name in panel.names(Atspi.Role.PUSH_BUTTON) if name.startswith(FOUND_TITLE)]


def walk(panel, folder):
    step = 0

    def shot(name):
        nonlocal step
        step += 1
        panel.screenshot(os.path.join(folder, f"{step:02d}-{name}.png"))

    panel.wait_shown()
    panel.wait_for("Sign in with browser")
    shot("sign-in")

    panel.press("Sign in with browser")
    # The master password field: a password field has no accessible name on this Qt.
    panel.wait_for(None, Atspi.Role.PASSWORD_TEXT, timeout=90)
    shot("unlock")

    panel.type_into(None, MASTER_PASSWORD, Atspi.Role.PASSWORD_TEXT)
    panel.key("Return")
    panel.wait_for("Search", timeout=60)
    shot("vault")

    panel.type_into("Search", SEARCHED)
    wait_until(f'the result "{FOUND_TITLE}"', lambda: rows(panel))
    shot("search")

    panel.key("Return")
    panel.wait_for("Back")
    shot("details")

    panel.press("Copy Password")
    panel.wait_for("Copied", timeout=10)
    wait_until("the password on the clipboard", lambda: clipboard() == FOUND_PASSWORD, 10)
    shot("copied")

    panel.press("Back")
    panel.press("New item")
    panel.type_into("Title", NEW_ITEM)
    panel.type_into("Username", "alice@norv.example")
    panel.press("Generate password")
    shot("new-item")
    panel.press("Save")
    # A saved item opens in the details.
    panel.wait_for(NEW_ITEM, Atspi.Role.LABEL, timeout=60)
    panel.wait_for("Back")
    shot("item-created")
    panel.press("Back")

    panel.press("New category")
    panel.type_into("Category name", NEW_CATEGORY)
    shot("new-category")
    panel.press("Save")
    panel.wait_for("Category filter", timeout=60)
    panel.press("Category filter")
    panel.wait_for(NEW_CATEGORY, timeout=10)
    shot("category-created")
    panel.press("All", Atspi.Role.MENU_ITEM)

    panel.press("Lock")
    panel.wait_for(None, Atspi.Role.PASSWORD_TEXT, timeout=30)
    wait_until("the clipboard emptied by the lock", lambda: clipboard() != FOUND_PASSWORD, 10)
    shot("locked")


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    panel = Panel("norvvault")
    try:
        walk(panel, folder)
    except StepFailed as failure:
        print(f"The walk stopped: {failure}", file=sys.stderr)
        print("What the panel shows:\n" + panel.describe(), file=sys.stderr)
        try:
            panel.screenshot(os.path.join(folder, "failed.png"))
        except StepFailed:
            pass
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
