#!/usr/bin/env python3
"""The editor ended by the system, as a shutdown or a logout ends it, on a real X display under a
window manager (openbox unless --window-manager names another).

Each round starts the editor on four copies of one score (a.ks, b.ks, c.ks, d.ks) and a copy of it
broken off at two thirds (short.ks, which opens as a copy without a file), answers the note about
that one, and changes a, b, c and d as a person does (Score > Add Page by its keys, Ctrl+Shift+P),
then a new untitled score too. c is saved with Ctrl+S: what Save writes. Another program then
writes its own version over d.ks. In the first round the Open dialog is left standing. Then the
editor gets SIGTERM (or SIGHUP): with autosave on, a.ks and b.ks must hold, byte for byte, what
Save wrote into c.ks; d.ks must keep the other program's bytes, short.ks its own, no other file
may appear, and the editor must have ended, by that signal, within a few seconds. With autosave
off nothing but c.ks is written. Last, two signals in a row end it as well.

usage: end_signals.py --source DIR --build DIR --out DIR [--window-manager NAME]
(DISPLAY must name an X server)
"""

import argparse
import os
import signal
import sys
import time

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from editor import Editor  # noqa: E402
from xsession import (SKIPPED, WINDOW_MANAGERS, StepFailed, XSession, fresh_folder, poll,  # noqa: E402
                      run_arguments, skip_without, start_window_manager, stop_window_manager)

SCORE = os.path.join("tests", "data", "scores", "direction-sheet.kscore")
NAMED = ("a.ks", "b.ks", "c.ks", "d.ks")
THEIRS = b"Kinescriber\r\x004700\r\x00###############\r\x00# a colleague's version\r\x00"
# How long the editor may take to save and end after the signal.
END_WITHIN = 5.0


class Run:
    def __init__(self, args, out, x, editor):
        self.args = args
        self.out = out
        self.x = x
        self.editor = editor
        with open(os.path.join(args.source, SCORE), "rb") as f:
            self.original = f.read()
        self.cut = self.original[:len(self.original) * 2 // 3]

    def change(self, title):
        """Score > Add Page by its keys, in the window titled title; its title shows the mark."""
        window = self.x.wait_window(f"^{title}", timeout=30)
        self.editor.wait_drawn(window, title)
        self.x.activate(window)
        self.x.key("ctrl+shift+p")
        poll(f"{title} to show it changed",
             lambda: any(w[0] == window and w[1].endswith("*") for w in self.x.shown()), timeout=10)
        return window

    def round(self, name, sig, autosave, dialog=False, twice=False):
        folder = os.path.join(self.out, name)
        os.makedirs(folder)
        for score in NAMED:
            with open(os.path.join(folder, score), "wb") as f:
                f.write(self.original)
        with open(os.path.join(folder, "short.ks"), "wb") as f:
            f.write(self.cut)
        # Every ten minutes: no autosave of its own comes during a round.
        self.editor.write_autosave_preferences(autosave, 36000)
        self.editor.start(*(os.path.join(folder, score) for score in NAMED + ("short.ks",)))
        # The note on the file read in part, answered with its default button.
        note = poll("the note on the file read in part", lambda: next(iter(self.editor.popups()), None),
                    timeout=60)
        self.x.activate(note)
        self.x.key("Return")
        poll("the note to close", lambda: note not in {w[0] for w in self.x.shown()})
        self.x.wait_window(r"^short\.ks \((read in part|repaired)\)")

        for score in NAMED:
            last = self.change(score.replace(".", r"\."))
        # c.ks saved as Save saves it.
        self.x.activate(self.x.wait_window(r"^c\.ks"))
        self.x.key("ctrl+s")
        saved = poll("Save to write c.ks", lambda: self._read(folder, "c.ks") != self.original and
                     self._read(folder, "c.ks"), timeout=10)
        self.x.key("ctrl+n")
        self.change("Untitled")
        # Another program's version of d.ks.
        with open(os.path.join(folder, "d.ks"), "wb") as f:
            f.write(THEIRS)
        if dialog:
            self.x.activate(last)
            self.x.key("ctrl+o")
            self.editor.wait_drawn(self.x.wait_window("^Open Score$"), "the Open dialog")
        self.x.screenshot(f"{name}-before-the-signal")

        began = time.monotonic()
        self.editor.process.send_signal(sig)
        if twice:
            self.editor.process.send_signal(sig)
        try:
            poll("the editor to end", lambda: self.editor.process.poll() is not None, timeout=END_WITHIN)
        except StepFailed:
            self.x.screenshot(f"{name}-still-running")
            raise StepFailed(f"{name}: the editor still runs {END_WITHIN:.0f} s after {sig.name}") from None
        took = time.monotonic() - began
        if self.editor.process.returncode != -sig:
            raise StepFailed(f"{name}: the editor ended with {self.editor.process.returncode}, not by "
                             f"{sig.name}; see {self.editor.log_path}")

        files = sorted(os.listdir(folder))
        if files != sorted(NAMED + ("short.ks",)):
            raise StepFailed(f"{name}: files were made or removed: {files}")
        expected = {"c.ks": saved, "d.ks": THEIRS, "short.ks": self.cut}
        for score in ("a.ks", "b.ks"):
            expected[score] = saved if autosave else self.original
        for score, bytes_ in expected.items():
            if self._read(folder, score) != bytes_:
                what = {"c.ks": "what Save wrote", "d.ks": "the other program's version",
                        "short.ks": "the part read", "a.ks": "", "b.ks": ""}[score]
                what = what or ("what Save writes for the change" if autosave else "the file as it was")
                raise StepFailed(f"{name}: {score} does not hold {what}")
        print(f"{name}: {sig.name}{' twice' if twice else ''} with autosave {'on' if autosave else 'off'}"
              f"{' and the Open dialog standing' if dialog else ''}: ended in {took:.1f} s, "
              f"{'a.ks and b.ks saved as Save saves' if autosave else 'nothing written'}; d.ks, "
              "short.ks and the untitled score left alone", flush=True)

    @staticmethod
    def _read(folder, name):
        with open(os.path.join(folder, name), "rb") as f:
            return f.read()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--window-manager", default="openbox", choices=sorted(WINDOW_MANAGERS))
    args = run_arguments(parser, "end_signals")
    if args is None:
        return 2
    if skip_without(args.window_manager, "end_signals") is not None:
        return SKIPPED
    out = fresh_folder(args.out)
    env = dict(os.environ)
    x = XSession(env, os.path.join(out, "screenshots"))
    editor = Editor(x, args.source, os.path.join(args.build, "kinescriber"), out)
    wm = start_window_manager(env, os.path.join(out, "wm"), args.window_manager)
    try:
        run = Run(args, out, x, editor)
        run.round("term-with-dialog", signal.SIGTERM, autosave=True, dialog=True)
        run.round("hup", signal.SIGHUP, autosave=True)
        run.round("term-autosave-off", signal.SIGTERM, autosave=False)
        run.round("term-twice", signal.SIGTERM, autosave=False, twice=True)
    except StepFailed as failure:
        x.report_failure("end_signals", failure, f"editor log: {editor.log_path}")
        return 1
    finally:
        editor.stop()
        stop_window_manager(wm)
    return 0


if __name__ == "__main__":
    sys.exit(main())
