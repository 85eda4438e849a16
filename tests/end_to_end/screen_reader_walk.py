#!/usr/bin/python3
"""What a screen reader hears: the master password field's name, the announcements of the issue notice and
of "Copied", and the category filter's title, as the accessibility bridge passes them on (AT-SPI).

Runs beside a started norvvault (its accessibility bridge on) whose sign-in browser answers the identity page
as the demo member. Exits with 1 naming what was not heard.
"""
import sys

from gi.repository import GLib
from panel import Atspi, Panel, StepFailed, wait_until

MASTER_PASSWORD = "alice-demo-password"
MASTER_PASSWORD_NAME = "Master password"
WRONG_PASSWORD_ISSUE = "Wrong master password, or the vault could not be decrypted."


class Announcements:
    """The notifications that appear or change their text, as a screen reader learns of them."""

    def __init__(self):
        self.heard = []
        self._listener = Atspi.EventListener.new(self._on_event)
        for kind in ("object:state-changed:showing", "object:property-change:accessible-name"):
            self._listener.register(kind)

    def _on_event(self, event):
        try:
            if event.source.get_role() == Atspi.Role.NOTIFICATION and (
                    event.type != "object:state-changed:showing" or event.detail1):
                self.heard.append(event.source.get_name())
        except GLib.Error:
            pass

    def wait_for(self, text, timeout=30.0):
        def heard():
            while GLib.MainContext.default().iteration(False):
                pass
            return text in self.heard
        try:
            wait_until(f'the announcement "{text}"', heard, timeout)
        except StepFailed as failure:
            raise StepFailed(f"{failure}; heard {self.heard!r}") from None


def expect(what, actual, expected):
    if actual != expected:
        raise StepFailed(f"{what}: {actual!r} instead of {expected!r}")


def walk(panel, announcements):
    panel.wait_shown()
    panel.press("Sign in with browser")
    field = panel.wait_for(None, Atspi.Role.PASSWORD_TEXT, timeout=60)
    expect("the password field's description", field.get_description(), MASTER_PASSWORD_NAME)
    group = field.get_parent()
    expect("the name of the password field's group", (group.get_role(), group.get_name()),
           (Atspi.Role.PANEL, MASTER_PASSWORD_NAME))

    panel.type_into(None, "not-the-master-password", Atspi.Role.PASSWORD_TEXT)
    panel.key("Return")
    announcements.wait_for(WRONG_PASSWORD_ISSUE)

    panel.type_into(None, MASTER_PASSWORD, Atspi.Role.PASSWORD_TEXT)
    panel.key("Return")
    filter_button = panel.wait_for("Category filter", Atspi.Role.PUSH_BUTTON, timeout=60)
    expect("the category filter's description", filter_button.get_description(), "All")

    row = wait_until("the item's row", lambda: next(
        (name for name in panel.names(Atspi.Role.PUSH_BUTTON) if name.startswith("GitHub organization")), None))
    panel.press(row)
    panel.press("Copy Password")
    announcements.wait_for("Copied")


def main():
    panel = Panel("norvvault")
    announcements = Announcements()
    try:
        walk(panel, announcements)
    except StepFailed as failure:
        print(f"The walk stopped: {failure}", file=sys.stderr)
        print("What the panel shows:\n" + panel.describe(), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
