"""What the runs of the editor under one window manager share: their folders, the X session, the
editor, and the window manager's log, watched for its end and its complaints."""

import os
import shutil

from editor import Editor
from xsession import StepFailed, XSession, window_manager_complaints


class WindowManagerRun:
    def __init__(self, args):
        self.out = os.path.abspath(args.out)
        shutil.rmtree(self.out, ignore_errors=True)
        os.makedirs(self.out)
        self.env = dict(os.environ)
        self.wm_name = args.window_manager
        self.x = XSession(self.env, os.path.join(self.out, "screenshots"))
        self.editor = Editor(self.x, args.source, os.path.join(args.build, "kinescriber"), self.out)
        self.wm_log = os.path.join(self.out, "wm", f"{self.wm_name}.log")

    def wm_alive(self, wm, when):
        """Fails when the window manager's process wm has ended."""
        if wm.poll() is not None:
            raise StepFailed(f"{when}: {self.wm_name} ended (exit {wm.returncode}): "
                             f"{window_manager_complaints(self.wm_log) or 'see ' + self.wm_log}")

    def complaints(self):
        return window_manager_complaints(self.wm_log)
