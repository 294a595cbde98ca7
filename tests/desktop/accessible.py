# SPDX-License-Identifier: GPL-3.0-or-later
"""The program's widgets as a screen reader meets them: its accessibility
tree over AT-SPI (Debian's python3-pyatspi), read in the Desktop's D-Bus
session. The suite uses it to find where a button is on the screen (to click
it with the mouse) and what a field holds, never to act on a widget itself."""

import time

import desktop  # noqa: F401  (puts Debian's Python packages on the path)
import pyatspi


class Widget:
    def __init__(self, accessible):
        self.accessible = accessible

    @property
    def name(self):
        return self.accessible.name

    @property
    def role(self):
        return self.accessible.getRoleName()

    def text(self):
        text = self.accessible.queryText()
        return text.getText(0, text.characterCount)

    def centre(self):
        x, y, width, height = self.accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return x + width // 2, y + height // 2

    def showing(self):
        return self.accessible.getState().contains(pyatspi.STATE_SHOWING)

    def focused(self):
        return self.accessible.getState().contains(pyatspi.STATE_FOCUSED)


def application(pid, timeout=30):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            try:
                if app is not None and app.get_process_id() == pid:
                    return app
            except Exception:  # an application that went away while listed
                continue
        time.sleep(0.2)
    raise RuntimeError(f"no accessible application for process {pid}")


def widgets(root):
    """Every showing widget below root, depth first."""
    stack = [root]
    while stack:
        accessible = stack.pop()
        if accessible is None:
            continue
        try:
            children = [accessible.getChildAtIndex(i) for i in range(accessible.childCount)]
        except Exception:
            children = []
        yield Widget(accessible)
        stack.extend(reversed(children))


def find(root, name, role=None, timeout=10):
    deadline = time.monotonic() + timeout
    while True:
        for widget in widgets(root):
            try:
                if widget.name == name and (role is None or widget.role == role) and widget.showing():
                    return widget
            except Exception:
                continue
        if time.monotonic() > deadline:
            raise LookupError(f"no showing widget named {name!r}")
        time.sleep(0.2)
