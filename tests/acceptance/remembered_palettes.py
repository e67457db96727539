#!/usr/bin/env python3
"""Starting and quitting the editor again and again under one window manager (GNOME's mutter by
default), with the palettes' places and open state remembered.

The first run turns on Edit > Preferences > Palettes "Remember where the palettes stand" and
"Remember which palettes are open", opens three palettes from the Tools palette and quits. Each
run after it starts the editor again (the palettes come back open, before the new score's window
shows), and quits it with its key once the windows have settled. After each run the window manager
must still run, and at the end its log must hold no warning and no error: mutter names the windows
of a client that breaks the rules ("Invalid WM_TRANSIENT_FOR window …", "Buggy client sent a
_NET_ACTIVE_WINDOW message with a timestamp of 0 …") and aborted once on the palettes' group
(meta_group_new), taking the desktop's frames with it. Notes of mutter's compositor on its own
drawing ("Clutter-WARNING … needs an allocation", which come and go from run to run as windows map)
are not counted.
Only real input reaches the editor: no window is activated through the window manager by the
run, since such requests from a test tool carry no time and mutter would log them as the editor's.

usage: remembered_palettes.py --source DIR --build DIR --out DIR [--window-manager NAME] [--runs N]
(DISPLAY must name an X server)
"""

import argparse
import faulthandler
import os
import re
import shutil
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from editor import Editor  # noqa: E402
from xsession import (WINDOW_MANAGERS, StepFailed, XSession, poll, run_arguments,  # noqa: E402
                      start_window_manager, stop_window_manager)

PALETTES = {"Directions": 601, "Pins": 605, "Manipulate": 616}
PREFERENCES = 8200  # the Preferences dialog's window description
PALETTES_TAB = 8225
REMEMBER = (8203, 8219)  # "Remember where the palettes stand", "Remember which palettes are open"
OK = 900
# What a window manager's log says of a client's windows when something is wrong (mutter's own
# "Clutter-WARNING" drawing notes are none of these).
COMPLAINTS = re.compile(r"Window manager warning|ERROR|CRITICAL|Bail out")


class Run:
    def __init__(self, args):
        self.out = os.path.abspath(args.out)
        shutil.rmtree(self.out, ignore_errors=True)
        os.makedirs(self.out)
        self.env = dict(os.environ)
        self.wm_name = args.window_manager
        self.runs = args.runs
        self.x = XSession(self.env, os.path.join(self.out, "screenshots"))
        self.editor = Editor(self.x, args.source, os.path.join(args.build, "kinescriber"), self.out)
        self.wm_log = os.path.join(self.out, "wm", f"{self.wm_name}.log")

    def settled_windows(self):
        """Waits until the editor's windows stay as they are for half a second."""
        last = [None, time.monotonic()]

        def still():
            now = self.x.shown()
            if now != last[0]:
                last[0], last[1] = now, time.monotonic()
                return False
            return time.monotonic() - last[1] >= 0.5
        poll("the windows to settle", still, timeout=15, interval=0.1)

    def wm_alive(self, wm, when):
        if wm.poll() is not None:
            raise StepFailed(f"{when}: {self.wm_name} ended (exit {wm.returncode}): "
                             f"{self.complaints() or 'see ' + self.wm_log}")

    def complaints(self):
        with open(self.wm_log, errors="replace") as f:
            return [line.rstrip() for line in f if COMPLAINTS.search(line)]

    def start(self, run):
        self.editor.start()
        doc = self.x.wait_window("^Untitled 1", timeout=30)
        self.editor.wait_drawn(doc, f"the new score of start {run}")
        return doc

    def quit(self, doc, run):
        # The score takes the keys at start: no click is needed, and none is made.
        self.x.key("ctrl+q")
        if self.editor.wait_exit() != 0:
            raise StepFailed(f"start {run}: the editor did not quit cleanly; see {self.editor.log_path}")

    def first_run(self, wm):
        doc = self.start(1)
        tools = self.x.wait_window("^Tools$")
        self.editor.choose(doc, "Edit", "Preferences…")
        prefs = self.x.wait_window("^Preferences$")
        self.editor.click_pane(prefs, PREFERENCES, PALETTES_TAB)
        for box in REMEMBER:
            self.editor.click_pane(prefs, PREFERENCES, box)
        self.x.screenshot("01-preferences")
        self.editor.click_pane(prefs, PREFERENCES, OK)
        self.x.wait_no_window("^Preferences$")
        for title, button in PALETTES.items():
            self.editor.click_pane(tools, 600, button)
            self.x.wait_window(f"^{title}$")
        self.settled_windows()
        self.x.screenshot("01-palettes-open")
        self.wm_alive(wm, "start 1")
        self.quit(doc, 1)
        self.wm_alive(wm, "after quitting start 1")

    def run(self):
        wm = start_window_manager(self.env, os.path.join(self.out, "wm"), self.wm_name)
        began = time.monotonic()
        try:
            self.first_run(wm)
            for run in range(2, self.runs + 1):
                doc = self.start(run)
                for title in ["Tools", *PALETTES]:
                    self.x.wait_window(f"^{title}$")
                self.settled_windows()
                self.x.screenshot(f"{run:02d}-started")
                self.wm_alive(wm, f"start {run}")
                self.quit(doc, run)
                self.wm_alive(wm, f"after quitting start {run}")
                print(f"start {run}: the palettes open again, {self.wm_name} still runs", flush=True)
            complaints = self.complaints()
            if complaints:
                raise StepFailed(f"{self.wm_name} complained of the editor's windows:\n  " +
                                 "\n  ".join(complaints))
        except (StepFailed, OSError, subprocess.SubprocessError) as failure:
            self.x.report_failure(self.wm_name, failure, f"the window manager's log: {self.wm_log}")
            return 1
        finally:
            self.editor.stop()
            stop_window_manager(wm)
        print(f"{self.runs} starts under {self.wm_name} with the palettes remembered open: it still ran after "
              f"each and logged nothing of the editor's windows ({time.monotonic() - began:.0f} s)")
        return 0


def main():
    faulthandler.enable()
    parser = argparse.ArgumentParser()
    parser.add_argument("--window-manager", default="mutter", choices=sorted(WINDOW_MANAGERS))
    parser.add_argument("--runs", type=int, default=5)
    args = run_arguments(parser, "remembered_palettes")
    return Run(args).run() if args else 2


if __name__ == "__main__":
    sys.exit(main())
