#!/usr/bin/env python3
"""Starting and quitting the editor again and again under one window manager (GNOME's mutter by
default), with the palettes' places and open state remembered.

First the editor is started as from a launcher with both options on, "Remember where the
palettes stand" and "Remember which palettes are open", written into its preferences file before
it starts (three palettes open, at places of their own): no input reaches it until its windows
have settled, so nothing gives it the time of a user's input for its requests; it is quit with its
key then, and started so again. Then, in a home of its own, the first run turns the options on
through Edit > Preferences > Palettes, opens the three palettes from the Tools palette and quits;
each run after it starts the editor again (the palettes come back open, before the new score's
window shows), and quits it with its key once the windows have settled. After each run the window manager
must still run, and at the end its log must hold no warning and no error: mutter names the windows
of a client that breaks the rules ("Invalid WM_TRANSIENT_FOR window …", "Buggy client sent a
_NET_ACTIVE_WINDOW message with a timestamp of 0 …") and aborted once on the palettes' group
(meta_group_new), taking the desktop's frames with it. Notes of mutter's compositor on its own
drawing ("Clutter-WARNING … needs an allocation", which come and go from run to run as windows map)
are not counted.
Only real input reaches the editor: no window is activated through the window manager by the
run, since such requests from a test tool carry no time and mutter would log them as the editor's.
Each activation request the editor sends (_NET_ACTIVE_WINDOW, seen on the root window) must carry a
time, whatever mutter logs of it.

usage: remembered_palettes.py --source DIR --build DIR --out DIR [--window-manager NAME] [--runs N]
                              [--written-starts N]
(DISPLAY must name an X server)
"""

import argparse
import faulthandler
import json
import os
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from editor import Editor  # noqa: E402
from wm_run import WindowManagerRun  # noqa: E402
from xsession import (SKIPPED, WINDOW_MANAGERS, StepFailed, poll, run_arguments, skip_without,  # noqa: E402
                      start_window_manager, stop_window_manager)

PALETTES = {"Directions": 601, "Pins": 605, "Manipulate": 616}
PREFERENCES = 8200  # the Preferences dialog's window description
PALETTES_TAB = 8225
REMEMBER = (8203, 8219)  # "Remember where the palettes stand", "Remember which palettes are open"
OK = 900
# The preferences file: lists of strings by number. The general settings (list 243) hold "Remember
# where the palettes stand" as item 11 and "Remember which palettes are open" as item 19; list 250
# holds the palettes' places (h and v of palette k as items 2k+1 and 2k+2, the Tools palette's
# last, as k 21) and their open flags (palette k's as item 45+k), in the order Directions,
# Revolutions, Bows, Paths, Pins, Manipulate, ….
PREFERENCES_FILE = os.path.join(".config", "kinescriber", "Kinescriber4")
GENERAL_LIST, PALETTE_LIST = "243", "250"
REMEMBER_ITEMS = (11, 19)
PALETTE_SETTINGS = {"Directions": 0, "Pins": 4, "Manipulate": 5, "Tools": 21}
WRITTEN_PLACES = {"Tools": (20, 60), "Directions": (900, 60), "Pins": (900, 330), "Manipulate": (900, 600)}


class Run(WindowManagerRun):
    def __init__(self, args):
        super().__init__(args)
        self.runs = args.runs
        self.written_starts = args.written_starts
        written = os.path.join(self.out, "written")
        os.makedirs(written)
        self.written = Editor(self.x, args.source, self.editor.app, written)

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

    def start(self, run, editor=None):
        editor = editor or self.editor
        self.start_editor(editor)
        doc = editor.wait_new_score("^Untitled 1", timeout=30)
        editor.wait_drawn(doc, f"the new score of start {run}")
        return doc

    def quit(self, doc, run, editor=None):
        editor = editor or self.editor
        # The score takes the keys at start: no click is needed, and none is made. Quit is the first
        # key of most starts: the windows it ends must have their user-time windows by then.
        self.user_time_windows(f"start {run}, before Quit")
        self.x.display.watch_children(doc)
        self.x.key("ctrl+q")
        if editor.wait_exit() != 0:
            raise StepFailed(f"start {run}: the editor did not quit cleanly; see {editor.log_path}")
        # The run asks the window manager for nothing: every activation request seen is the
        # editor's, and each must carry a time (mutter: "Buggy client sent a _NET_ACTIVE_WINDOW
        # message with a timestamp of 0").
        untimed = [hex(window) for window, _, when in self.activations.activations() if when == 0]
        if untimed:
            raise StepFailed(f"start {run}: the editor asked the window manager to activate {untimed} with no time")
        made = self.x.display.children_made()
        if made:
            raise StepFailed(f"start {run}: Quit made windows inside the score as it ended: "
                             f"{[hex(child) for _, child in made]}")

    def write_preferences(self):
        """Both Remember options on and three palettes open at places of their own, written as
        the editor writes its preferences file."""
        general = [""] * 21
        for item in REMEMBER_ITEMS:
            general[item - 1] = "1"
        palettes = [""] * 65
        for name, k in PALETTE_SETTINGS.items():
            palettes[2 * k], palettes[2 * k + 1] = (str(n) for n in WRITTEN_PLACES[name])
            if name != "Tools":
                palettes[44 + k] = "1"
        path = os.path.join(self.written.work_dir, "home", PREFERENCES_FILE)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            json.dump({"lists": {GENERAL_LIST: general, PALETTE_LIST: palettes}}, f)

    def written_start(self, wm, run):
        """A start with the preferences written before it, untouched until its windows settle:
        the palettes it remembers open come up with the score."""
        doc = self.start(run, self.written)
        for title in ["Tools", *PALETTES]:
            self.x.wait_window(f"^{title}$")
        self.settled_windows()
        self.x.screenshot(f"written-{run:02d}-started")
        self.wm_alive(wm, f"start {run} with the preferences written")
        complaints = self.complaints()
        if complaints:
            raise StepFailed(f"start {run} with the preferences written, before any input: {self.wm_name} "
                             f"complained of the editor's windows:\n  " + "\n  ".join(complaints))
        self.quit(doc, run, self.written)
        self.wm_alive(wm, f"after quitting start {run} with the preferences written")
        print(f"start {run} with the preferences written: the palettes open at their places before any input, "
              f"{self.wm_name} still runs and logged nothing of the editor's windows", flush=True)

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
        self.activations = self.x.display.watch_activations()
        began = time.monotonic()
        try:
            self.write_preferences()
            for run in range(1, self.written_starts + 1):
                self.written_start(wm, run)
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
            self.written.stop()
            self.editor.stop()
            stop_window_manager(wm)
        print(f"{self.written_starts} starts with the preferences written and {self.runs} starts under "
              f"{self.wm_name} with the palettes remembered open: it still ran after each and logged nothing "
              f"of the editor's windows ({time.monotonic() - began:.0f} s)")
        return 0


def main():
    faulthandler.enable()
    parser = argparse.ArgumentParser()
    parser.add_argument("--window-manager", default="mutter", choices=sorted(WINDOW_MANAGERS))
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--written-starts", type=int, default=3)
    args = run_arguments(parser, "remembered_palettes")
    if args and skip_without(args.window_manager, f"remembered_palettes under {args.window_manager}"):
        return SKIPPED
    return Run(args).run() if args else 2


if __name__ == "__main__":
    sys.exit(main())
