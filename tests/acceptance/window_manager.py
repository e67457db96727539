#!/usr/bin/env python3
"""The editor under a desktop window manager, on a real X display.

Starts openbox (a window manager that follows the freedesktop hints) and then the built editor,
works it only through X input (xdotool), and checks what the window manager itself reports:
- every open palette stands above every score window (_NET_CLIENT_LIST_STACKING), and below a
  dialog, after the palettes open, after a menu of the score window opened and closed with
  Escape, after a click in the score, after File > New, while the File > Open dialog is up and
  after it closed on a score opened, and after the first score is brought forward from the
  Window menu;
- every window's frame (its content and _NET_FRAME_EXTENTS) lies within the screen's work area;
- a palette offers neither minimize nor maximize (_NET_WM_ALLOWED_ACTIONS), never becomes the
  active window, and stays where it was.
Screenshots of each check stay in --out/screenshots.

usage: window_manager.py --source DIR --build DIR --out DIR   (DISPLAY must name an X server)
"""

import argparse
import faulthandler
import os
import shutil
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from editor import Editor  # noqa: E402
from xsession import StepFailed, XSession, poll, run_arguments, start_window_manager  # noqa: E402

PALETTES = {"Directions": 601, "Pins": 605, "Manipulate": 616}
# The window description of each palette, which places its content (no preferences are stored).
DESCRIPTIONS = {"Tools": 600, "Directions": 5000, "Pins": 5600, "Manipulate": 1200}
PALETTE_TYPES = ("_NET_WM_WINDOW_TYPE_UTILITY", "_NET_WM_WINDOW_TYPE_TOOLBAR")
NORMAL = "_NET_WM_WINDOW_TYPE_NORMAL"
KNOWN_TYPES = PALETTE_TYPES + (NORMAL, "_NET_WM_WINDOW_TYPE_DIALOG")
UNWANTED_ACTIONS = ("_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT")


class Run:
    def __init__(self, args):
        self.out = os.path.abspath(args.out)
        shutil.rmtree(self.out, ignore_errors=True)
        os.makedirs(self.out)
        self.env = dict(os.environ)
        self.x = XSession(self.env, os.path.join(self.out, "screenshots"))
        self.display = self.x.display
        self.editor = Editor(self.x, args.source, os.path.join(args.build, "kinescriber"), self.out)
        self.source = args.source
        self.palette_places = {}
        self.checks = 0

    # What the window manager reports ------------------------------------------------------

    def kind(self, window):
        """The window's type as a window manager takes it: the first of its types it knows."""
        atoms = self.display.property(window, "_NET_WM_WINDOW_TYPE", "ATOM") or []
        for atom in atoms:
            for name in KNOWN_TYPES:
                if self.display.atom(name) == atom:
                    return name
        return NORMAL

    def is_palette(self, window):
        return self.kind(window) in PALETTE_TYPES

    def settled(self):
        """Waits until the window manager's stacking and the windows' places stay the same for
        half a second: what is checked then is what the user is left with, not a passing state."""
        last = [None, time.monotonic()]

        def still():
            now = (self.display.stacking(), self.x.shown())
            if now != last[0]:
                last[0], last[1] = now, time.monotonic()
                return False
            return time.monotonic() - last[1] >= 0.5
        poll("the windows to settle", still, timeout=10, interval=0.1)

    def check(self, after, scores_at_least=1):
        """Palettes above scores, frames on the screen, palettes without minimize and maximize,
        never active, not moved."""
        self.settled()
        shot = self.x.screenshot(f"{self.checks:02d}-{after.replace(' ', '-').replace('>', '')}")
        self.checks += 1
        shown = {w[0]: w for w in self.x.shown()}
        stacking = [w for w in self.display.stacking() if w in shown]
        palettes = [w for w in stacking if self.is_palette(w)]
        scores = [w for w in stacking if self.kind(w) == NORMAL]
        title = lambda w: shown[w][1]
        if len(palettes) < len(PALETTES) + 1 or len(scores) < scores_at_least:
            raise StepFailed(f"after {after}: the window manager stacks the palettes "
                             f"{[title(w) for w in palettes]} and the scores {[title(w) for w in scores]}; "
                             f"expected the Tools palette, {sorted(PALETTES)} and {scores_at_least} scores")
        for palette in palettes:
            below = [title(s) for s in scores if stacking.index(s) > stacking.index(palette)]
            if below:
                raise StepFailed(f"after {after}: the palette {title(palette)} is below the score windows "
                                 f"{below} (stacking, bottom to top: {[title(w) for w in stacking]}); see {shot}")
        for dialog in (w for w in stacking if self.kind(w) == "_NET_WM_WINDOW_TYPE_DIALOG"):
            above = [title(p) for p in palettes if stacking.index(p) > stacking.index(dialog)]
            if above:
                raise StepFailed(f"after {after}: the palettes {above} are above the dialog {title(dialog)}")
        left, top, width, height = self.display.work_area()
        for window in stacking:
            _, name, x, y, w, h = shown[window]
            fl, fr, ft, fb = self.display.frame_extents(window)
            frame = (x - fl, y - ft, x + w + fr, y + h + fb)
            if frame[0] < left or frame[1] < top or frame[2] > left + width or frame[3] > top + height:
                raise StepFailed(f"after {after}: the frame of {name} (left, top, right, bottom {frame}) reaches "
                                 f"off the work area {(left, top, left + width, top + height)}; see {shot}")
        active = self.x.active()
        for palette in palettes:
            actions = self.display.property(palette, "_NET_WM_ALLOWED_ACTIONS", "ATOM") or []
            offered = [a for a in UNWANTED_ACTIONS if self.display.atom(a) in actions]
            if offered:
                raise StepFailed(f"after {after}: the palette {title(palette)} offers {offered}")
            if palette == active:
                raise StepFailed(f"after {after}: the palette {title(palette)} is the active window")
            place = shown[palette][2:]
            described = tuple(self.editor.pane_frame_of_window(DESCRIPTIONS[title(palette)])[:2])
            if place[:2] != described:
                raise StepFailed(f"after {after}: the content of the palette {title(palette)} is at {place[:2]}, "
                                 f"not at {described} where its window description puts it")
            if self.palette_places.setdefault(title(palette), place) != place:
                raise StepFailed(f"after {after}: the palette {title(palette)} moved from "
                                 f"{self.palette_places[title(palette)]} to {place}")
        print(f"after {after}: {len(palettes)} palettes above {len(scores)} scores, frames on the screen",
              flush=True)

    # The run ----------------------------------------------------------------------------------

    def free_spot(self, doc):
        """A point of the score window's page that no other window covers."""
        x, y, w, h = self.x.geometry(doc)
        others = [self.x.geometry(win) for win, *_ in self.x.shown() if win != doc]
        for v in range(h - 40, 60, -40):
            for hh in range(w - 40, 40, -40):
                px, py = x + hh, y + v
                if not any(ox - 30 <= px < ox + ow + 30 and oy - 40 <= py < oy + oh + 30
                           for ox, oy, ow, oh in others):
                    return px, py
        raise StepFailed("the score window is covered everywhere")

    def run(self):
        wm = start_window_manager(self.env, os.path.join(self.out, "wm"))
        try:
            self.editor.start()
            doc = self.x.wait_window("^Untitled 1", timeout=30)
            tools = self.x.wait_window("^Tools$")
            self.editor.wait_drawn(doc, "the new score")
            for title, button in PALETTES.items():
                self.editor.click_pane(tools, 600, button)
                self.editor.check_alive(f"opening the {title} palette")
                poll(f"the {title} palette to open",
                     lambda: len([w for w in self.x.shown() if self.is_palette(w[0])]) >
                     list(PALETTES).index(title) + 1)
            self.check("the palettes opened")

            # A menu of the score window, opened by a click on its title and closed with Escape.
            before = self.editor.popups()
            self.editor._open_file_menu(doc, before)
            self.x.key("Escape")
            poll("the File menu to close", lambda: not (self.editor.popups() - before))
            self.check("a menu of the score window")

            self.x.click(*self.free_spot(doc))
            self.check("a click in the score")

            self.editor.choose(doc, "File", "New")
            second = self.x.wait_window("^Untitled 2")
            self.editor.wait_drawn(second, "the second score")
            self.check("File > New", scores_at_least=2)

            score = os.path.join(self.out, "sheet.ks")
            shutil.copyfile(os.path.join(self.source, "tests", "data", "scores", "direction-sheet.kscore"), score)
            self.editor.choose(second, "File", "Open…")
            dialog = self.editor.wait_dialog("Open Score")
            self.check("File > Open showed its dialog", scores_at_least=2)
            self.x.activate(dialog)
            self.x.keys_and_text(("key", "ctrl+a"), ("type", score), ("key", "Return"))
            opened = self.x.wait_window("^sheet.ks$")
            self.editor.wait_drawn(opened, "the opened score")
            self.check("File > Open", scores_at_least=3)

            self.editor.choose(opened, "Window", "Untitled 1", items=["Untitled 1", "Untitled 2", "sheet.ks"])
            poll("the first score to become the active window", lambda: self.x.active() == doc, timeout=5)
            self.check("Window > Untitled 1", scores_at_least=3)
            self.editor.check_alive("the end")
        except (StepFailed, OSError, subprocess.SubprocessError) as failure:
            try:
                self.x.screenshot("failure")
            except StepFailed:
                pass
            print(f"FAILED {failure}", file=sys.stderr)
            print(f"screenshots: {self.x.shots_dir}", file=sys.stderr)
            return 1
        finally:
            self.editor.stop()
            wm.terminate()
            wm.wait()
        print(f"window manager: all checks passed; screenshots in {self.x.shots_dir}")
        return 0


def main():
    faulthandler.enable()
    args = run_arguments(argparse.ArgumentParser(), "window_manager")
    return Run(args).run() if args else 2

if __name__ == "__main__":
    sys.exit(main())
