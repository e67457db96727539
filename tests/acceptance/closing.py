#!/usr/bin/env python3
"""The last score window closed, and Quit with changed scores, under one window manager.

Starts a window manager (openbox, metacity, xfwm4 or mutter) and then the editor with two copies of
a score, opens two palettes from the Tools palette and works the editor only through X input
(xdotool), as a user does, in rounds:
- each score window closed with Ctrl+W: with no score shown the keys must still reach the
  editor, with nothing clicked: Ctrl+N makes a new score, which Ctrl+W closes again, and Ctrl+O
  shows the Open dialog, through which the two copies are opened again;
- a page added to each (its menu), then Quit (Ctrl+Q): the save questions come one after the
  other. While each is up, pictures of the screen are taken again and again: every window of the
  editor shown then (the palettes, unless hidden, and the scores) is drawn, not black, and none
  stands without a frame of the window manager. Each question is answered Save (Return), and the
  editor must end cleanly with both copies saved.
The next round starts the editor again. The window manager must still run after each round, and
its log must hold no warning about the editor's windows (mutter logs "Invalid WM_TRANSIENT_FOR
window …" and its X errors, and ended once with a BadWindow error after such a quit). Each
window of the editor has its user-time window from its start on, and the score's first key
(Ctrl+W) makes no window inside it (Qt made the user-time window then once, and the window manager
read it after the score was gone).
No window is activated through the window manager by the run: such requests from a test tool
carry no time, and mutter would log them as the editor's.

usage: closing.py --source DIR --build DIR --out DIR [--window-manager NAME] [--rounds N]
(DISPLAY must name an X server)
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

from wm_run import WindowManagerRun  # noqa: E402
from xsession import (SKIPPED, WINDOW_MANAGERS, StepFailed, poll, run_arguments, skip_without,  # noqa: E402
                      start_window_manager, stop_window_manager)

PALETTES = {"Directions": 601, "Pins": 605}
SCORE = os.path.join("tests", "data", "scores", "direction-sheet.kscore")
COPIES = ("first.ks", "second.ks")
# A window more than this share of whose pixels are black shows nothing the program drew.
BLACK_SHARE = 0.5
NORMAL_STATE = 1  # WM_STATE of a window the window manager shows


class Run(WindowManagerRun):
    def __init__(self, args):
        super().__init__(args)
        self.rounds = args.rounds
        self.source = args.source
        self.shots = 0

    def screenshot(self, name):
        self.shots += 1
        return self.x.screenshot(f"{self.shots:03d}-{name}")

    def scores(self):
        return [w for w in self.x.shown() if w[1].endswith(".ks") or w[1].endswith(".ks*")
                or w[1].startswith("Untitled")]

    def close_front_score(self, title):
        """Ctrl+W to the front score, which must be the one titled."""
        self.x.key("ctrl+w")
        self.x.wait_no_window(f"^{title}")

    def key_without_score(self, round_, key, title, missing):
        """A key typed with no score shown, which must show the window titled."""
        if self.scores():
            raise StepFailed(f"round {round_}: scores {[w[1] for w in self.scores()]} still shown")
        self.x.key(key)
        try:
            return self.x.wait_window(title, timeout=10)
        except StepFailed:
            shot = self.screenshot(f"round-{round_}-{key}-lost")
            raise StepFailed(f"round {round_}: with no score window open, {key} {missing} (the key did not "
                             f"reach the editor); see {shot}") from None

    def keys_without_score(self, round_):
        """With no score shown: Ctrl+N makes a score, Ctrl+W closes it, Ctrl+O shows the Open dialog."""
        self.screenshot(f"round-{round_}-no-score")
        new = self.key_without_score(round_, "ctrl+n", "^Untitled", "made no new score")
        self.editor.wait_drawn(new, "the new score")
        title = [w[1] for w in self.x.shown() if w[0] == new][0]
        self.close_front_score(title.rstrip("*"))
        self.key_without_score(round_, "ctrl+o", "^Open Score$", "showed no Open dialog")
        print(f"round {round_}: with no score shown, Ctrl+N made a score and Ctrl+O showed the Open dialog",
              flush=True)

    def open_and_change(self, paths):
        """Both copies opened through the Open dialog (the first is up already), a page added to
        each through its window's Score menu as it comes to the front."""
        for i, path in enumerate(paths):
            name = os.path.basename(path)
            if i > 0:
                self.x.key("ctrl+o")
                self.x.wait_window("^Open Score$")
            self.x.keys_and_text(("key", "ctrl+a"), ("type", path), ("key", "Return"))
            window = self.x.wait_window(f"^{name}$", timeout=15)
            self.editor.wait_drawn(window, name)
            self.editor.choose(window, "Score", "Add Page")
            poll(f"{name} to show it changed",
                 lambda: any(w[0] == window and w[1].endswith("*") for w in self.x.shown()))

    def black_windows(self, question):
        """The editor's shown windows (but the question) that are mostly black on the screen now."""
        black = []
        for window, title, x, y, w, h in self.x.shown():
            if window == question or w < 8 or h < 8:
                continue
            pixels = self.x.grab(x, y, w, h)
            # Every third pixel, four bytes each (blue, green, red, spare).
            looked = range(0, len(pixels) - 3, 12)
            dark = sum(1 for i in looked if max(pixels[i], pixels[i + 1], pixels[i + 2]) < 24)
            if dark > BLACK_SHARE * len(looked):
                black.append(f"{title or hex(window)} at {(x, y)}, {w} × {h}")
        return black

    def unframed_windows(self, question):
        """The editor's shown windows (but the question) that no window manager frames: a window
        it let go of while mapped stands on the screen by itself."""
        if self.x.display.window_manager() is None:
            return []
        normal = [NORMAL_STATE]
        return [title or hex(window) for window, title, *_ in self.x.shown()
                if window != question and (self.x.display.property(window, "WM_STATE", "WM_STATE") or [])[:1] != normal]

    def quit(self, round_, paths):
        sizes = {path: os.path.getsize(path) for path in paths}
        self.x.key("ctrl+q")
        asked = []
        for number in range(1, len(paths) + 1):
            question = self.wait_question(asked)
            asked.append(question)
            # The windows are looked at for a while: a palette that went wrong showed black a
            # moment after the question came.
            deadline = time.monotonic() + 1.5
            looks = 0
            shot = self.screenshot(f"round-{round_}-question-{number}")
            while looks < 3 or time.monotonic() < deadline:
                black = self.black_windows(question)
                unframed = self.unframed_windows(question)
                if black or unframed:
                    shot = self.screenshot(f"round-{round_}-question-{number}-look-{looks}")
                if black:
                    raise StepFailed(f"round {round_}, save question {number}: windows shown black: {black}; "
                                     f"see {shot}")
                if unframed:
                    raise StepFailed(f"round {round_}, save question {number}: windows shown without the "
                                     f"window manager's frame: {unframed}; see {shot}")
                looks += 1
                time.sleep(0.1)
            self.x.key("Return")  # Save, the default button
            poll("the save question to close", lambda: question not in {w[0] for w in self.x.shown()})
        if self.editor.wait_exit() != 0:
            raise StepFailed(f"round {round_}: the editor did not quit cleanly; see {self.editor.log_path}")
        unsaved = [os.path.basename(p) for p, size in sizes.items() if os.path.getsize(p) == size]
        if unsaved:
            raise StepFailed(f"round {round_}: {unsaved} not saved at Quit")
        print(f"round {round_}: {len(asked)} save questions at Quit, the editor's windows drawn meanwhile",
              flush=True)

    def wait_question(self, asked):
        def question():
            for window, title, *_ in reversed(self.x.shown()):
                if window not in asked and self.x.display.property(window, "WM_TRANSIENT_FOR", "WINDOW") \
                        and not title and self.is_dialog(window):
                    return window
            return None
        return poll("the save question", question, timeout=10)

    def is_dialog(self, window):
        types = self.x.display.property(window, "_NET_WM_WINDOW_TYPE", "ATOM") or []
        return self.x.display.atom("_NET_WM_WINDOW_TYPE_DIALOG") in types

    def round(self, wm, round_):
        paths = []
        for name in COPIES:
            path = os.path.join(self.out, f"round-{round_}-{name}")
            shutil.copyfile(os.path.join(self.source, SCORE), path)
            paths.append(path)
        self.start_editor()
        doc = self.editor.wait_new_score("^Untitled 1", timeout=30)
        tools = self.x.wait_window("^Tools$")
        self.editor.wait_drawn(doc, "the new score")
        self.user_time_windows(f"round {round_}, at start")
        for title, button in PALETTES.items():
            self.editor.open_palette(tools, button, title)
        # Ctrl+W is the score's first key (the clicks went to the Tools palette): no window may be
        # made inside the score for it, as its user-time window was once, just before it went.
        self.x.display.watch_children(doc)
        self.close_front_score("Untitled 1")
        made = self.x.display.children_made()
        if made:
            raise StepFailed(f"round {round_}: Ctrl+W, the score's first key, made windows inside it as it "
                             f"closed: {[hex(child) for _, child in made]}")
        self.keys_without_score(round_)
        self.open_and_change(paths)
        self.wm_alive(wm, f"round {round_}")
        self.quit(round_, paths)
        self.wm_alive(wm, f"after round {round_}")

    def run(self):
        wm = start_window_manager(self.env, os.path.join(self.out, "wm"), self.wm_name)
        began = time.monotonic()
        try:
            for round_ in range(1, self.rounds + 1):
                self.round(wm, round_)
            # The window manager may take a moment to report what the last quit did.
            time.sleep(1)
            self.wm_alive(wm, "at the end")
            complaints = self.complaints()
            if complaints:
                raise StepFailed(f"{self.wm_name} complained of the editor's windows:\n  " + "\n  ".join(complaints))
        except (StepFailed, OSError, subprocess.SubprocessError) as failure:
            self.x.report_failure(self.wm_name, failure, f"the window manager's log: {self.wm_log}",
                                  f"the editor's log: {self.editor.log_path}")
            return 1
        finally:
            self.editor.stop()
            stop_window_manager(wm)
        print(f"{self.rounds} rounds under {self.wm_name}: the keys reached the editor with no score shown, "
              f"its windows were drawn during each save question at Quit, and the window manager logged "
              f"nothing of them ({time.monotonic() - began:.0f} s)")
        return 0


def main():
    faulthandler.enable()
    parser = argparse.ArgumentParser()
    parser.add_argument("--window-manager", default="mutter", choices=sorted(WINDOW_MANAGERS))
    parser.add_argument("--rounds", type=int, default=2)
    args = run_arguments(parser, "closing")
    if args and skip_without(args.window_manager, f"closing under {args.window_manager}"):
        return SKIPPED
    return Run(args).run() if args else 2


if __name__ == "__main__":
    sys.exit(main())
