"""What the runs of the editor under one window manager share: their folders, the X session, the
editor, and the window manager's log, watched for its end and its complaints."""

import os
import re

from editor import Editor
from xlib import RESOURCE_ID_MASK, XDisplay
from xsession import StepFailed, XSession, fresh_folder, poll, window_manager_complaints

# What kwin logs of a window that went wrong, naming it by its id (decimal in its X errors, hex in
# its failed focus).
WINDOW_ERRORS = re.compile(r"XCB error: \d+ \(\w+\), sequence: \d+, resource id: (\d+)|Failed to focus (0x[0-9a-f]+)")


class WindowManagerRun:
    def __init__(self, args):
        self.out = fresh_folder(args.out)
        self.env = dict(os.environ)
        self.wm_name = args.window_manager
        self.x = XSession(self.env, os.path.join(self.out, "screenshots"))
        self.editor = Editor(self.x, args.source, os.path.join(args.build, "kinescriber"), self.out)
        self.wm_log = os.path.join(self.out, "wm", f"{self.wm_name}.log")
        # Every window of the editor seen on the screen, to tell the window manager's errors about
        # them from those about other programs' windows.
        self.seen = set()
        shown = self.x.shown

        def shown_and_noted():
            windows = shown()
            self.seen.update(w[0] for w in windows)
            return windows
        self.x.shown = shown_and_noted
        # Connections held open on the slots of the editors that ended (see start_editor).
        self.held = []

    def start_editor(self, editor=None):
        """Starts the editor (this run's, or editor) on X resource ids no editor before it had. The
        X server gives a new client the lowest free slot and with it the ids of the client that had
        it: the window manager's complaint about a window of a later editor, or about the window
        Qt makes and destroys at once as it ends (kwin marks each new window), named a window an
        earlier one showed. The slots of those that ended are held by connections of the run's own,
        and so are free slots below them, which the server would give first."""
        ended = {w & ~RESOURCE_ID_MASK for w in self.seen} - {base for _, base in self.held}

        def hold_one():
            display = XDisplay(self.env.get("DISPLAY"))
            base = display.resource_base()
            if base > max(ended):
                display.disconnect()  # an ended editor's slot is not free yet
                return False
            self.held.append((display, base))
            ended.discard(base)
            return not ended
        if ended:
            poll("the slots of the editors that ended to be free", hold_one, timeout=10, interval=0.05)
        (editor or self.editor).start()

    def wm_alive(self, wm, when):
        """Fails when the window manager's process wm has ended."""
        if wm.poll() is not None:
            raise StepFailed(f"{when}: {self.wm_name} ended (exit {wm.returncode}): "
                             f"{window_manager_complaints(self.wm_log) or 'see ' + self.wm_log}")

    def complaints(self):
        """The lines of the window manager's log that complain of the editor's windows: its
        warnings, and its X errors and failures about a window the editor showed."""
        found = window_manager_complaints(self.wm_log)
        with open(self.wm_log, errors="replace") as f:
            for line in f:
                named = WINDOW_ERRORS.search(line)
                if named and int(named.group(1) or named.group(2), 0) in self.seen:
                    found.append(line.rstrip())
        return found

    def user_time_windows(self, when):
        """The user-time window (_NET_WM_USER_TIME_WINDOW) of each shown window of the editor, by
        window, where the window manager follows the hint. Each must have one before the user's first
        key: Qt makes it at a window's show only when it knows a time of the server by then, else at
        the window's first key or click, and when that key closed the window (Ctrl+W, Quit) the window
        manager read the new window after it was gone and ended with a BadWindow error."""
        if not self.x.display.supports("_NET_WM_USER_TIME_WINDOW"):
            return {}
        found, missing = {}, []
        for window, title, *_ in self.x.shown():
            user_time = self.x.display.property(window, "_NET_WM_USER_TIME_WINDOW", "WINDOW")
            if user_time:
                found[window] = user_time[0]
            else:
                missing.append(title or hex(window))
        if missing:
            raise StepFailed(f"{when}: windows shown without a user-time window, which Qt would make at "
                             f"their first key: {missing}")
        return found
