#!/usr/bin/python3
"""Reads the program's windows as a screen reader does, through AT-SPI.

Run on an X display with a session bus of its own (CTest runs it under dbus-run-session and
xvfb-run):
    test_screen_reader.py PROGRAM DOCUMENT RELEASE EDITION BUILD FOLDER
Opens PROGRAM on DOCUMENT and FOLDER, waits until the result window shows RELEASE, EDITION and
BUILD and the batch window has read FOLDER, then checks that each can be read and that every
interactive control of every window has a name. Waits end on the program's own events; the time
limit only ends a run that would otherwise hang.
"""

import os
import subprocess
import sys

import pyatspi
from gi.repository import GLib

TIME_LIMIT = 120  # seconds

# The roles of controls a person acts on. Anything that takes the focus counts as well.
INTERACTIVE_ROLES = {
    pyatspi.ROLE_PUSH_BUTTON,
    pyatspi.ROLE_TOGGLE_BUTTON,
    pyatspi.ROLE_CHECK_BOX,
    pyatspi.ROLE_RADIO_BUTTON,
    pyatspi.ROLE_COMBO_BOX,
    pyatspi.ROLE_ENTRY,
    pyatspi.ROLE_TEXT,
    pyatspi.ROLE_PASSWORD_TEXT,
    pyatspi.ROLE_SPIN_BUTTON,
    pyatspi.ROLE_SLIDER,
    pyatspi.ROLE_LINK,
    pyatspi.ROLE_PAGE_TAB,
    pyatspi.ROLE_PAGE_TAB_LIST,
    pyatspi.ROLE_TABLE,
    pyatspi.ROLE_TREE_TABLE,
    pyatspi.ROLE_TREE,
    pyatspi.ROLE_LIST,
    pyatspi.ROLE_MENU_ITEM,
    pyatspi.ROLE_MENU,
}
# Views whose cells the view itself names.
ITEM_VIEWS = {pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_TREE, pyatspi.ROLE_LIST}


def shown_nodes(node):
    """The showing accessible objects beneath node, the cells of views left out."""
    for child in node:
        if child is None or not child.getState().contains(pyatspi.STATE_SHOWING):
            continue
        yield child
        if child.getRole() not in ITEM_VIEWS:
            yield from shown_nodes(child)


def is_interactive(node):
    return node.getRole() in INTERACTIVE_ROLES or node.getState().contains(
        pyatspi.STATE_FOCUSABLE
    )


def where(node):
    return f"{node.getRoleName()} in {node.getApplication().name}"


class Program:
    def __init__(self, argv):
        self.program, self.document, self.release, self.edition, self.build, self.folder = argv
        self.process = None
        self.found = None
        self.loop = GLib.MainLoop()

    def application(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.get_process_id() == self.process.pid:
                return app
        return None

    def windows(self):
        app = self.application()
        return [] if app is None else [window for window in app if window is not None]

    def read(self):
        """The windows' texts once the result and the batch window are complete, else None."""
        windows = self.windows()
        result = batch = None
        for window in windows:
            names = [node.name for node in shown_nodes(window)]
            if os.path.basename(self.document) == window.name:
                result = names
            elif os.path.basename(self.folder) == window.name and any(
                node.getRole() == pyatspi.ROLE_TABLE and node.childCount > 0
                for node in shown_nodes(window)
            ):
                batch = names
        if result is None or batch is None or self.release not in result:
            return None
        return windows

    def check(self, *_):
        try:
            windows = self.read()
        except GLib.Error:
            # The program's objects change while they are read; the next event reads again.
            return True
        if windows is not None:
            self.found = windows
            self.loop.quit()
        return True

    def run(self):
        events = ["object:", "window:"]
        for event in events:
            pyatspi.Registry.registerEventListener(self.check, event)
        environment = dict(
            os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb"
        )
        self.process = subprocess.Popen(
            [self.program, self.document, self.folder], env=environment
        )
        GLib.timeout_add_seconds(TIME_LIMIT, self.loop.quit)
        self.check()
        if self.found is None:
            self.loop.run()
        for event in events:
            pyatspi.Registry.deregisterEventListener(self.check, event)
        return self.found

    def end(self):
        if self.process is not None:
            self.process.terminate()
            self.process.wait()


def main():
    program = Program(sys.argv[1:])
    try:
        windows = program.run()
        if windows is None:
            print(
                "The result and batch windows did not come, or never showed the release",
                file=sys.stderr,
            )
            return 1
        failures = []
        result = next(w for w in windows if w.name == os.path.basename(program.document))
        texts = [node.name for node in shown_nodes(result)]
        for answer in (program.release, program.edition, program.build):
            if answer not in texts:
                failures.append(f"The result window does not read {answer!r}: {texts}")
        interactive = 0
        for window in windows:
            for node in shown_nodes(window):
                if not is_interactive(node):
                    continue
                interactive += 1
                if not node.name.strip():
                    failures.append(f"Unnamed {where(node)}, window {window.name!r}")
        if interactive == 0:
            failures.append("No interactive control was found")
        for failure in failures:
            print(failure, file=sys.stderr)
        print(f"{len(windows)} windows, {interactive} interactive controls read")
        return 1 if failures else 0
    finally:
        program.end()


if __name__ == "__main__":
    sys.exit(main())
