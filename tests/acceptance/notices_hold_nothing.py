#!/usr/bin/env python3
"""A notice that autosave shows by itself holds back no other score, on a real X display under a
window manager (openbox unless --window-manager names another).

The editor starts with autosave every minute (written into its preferences file) on two scores,
A.ks and B.ks, and a page is added to each through its Score menu. Another program then copies a
colleague's version over A.ks (--notice changed), or A.ks was broken off at two thirds and opened as
a copy without a file (--notice copy), or the small disk A.ks is on becomes read-only (--notice
failed; needs root, to mount it). At autosave's first tick, a minute after the scores opened,
the notice about A comes up by itself (A.ks was changed by another program; the copy has no file;
A.ks was not saved automatically)
and is left standing, unanswered; B.ks is written at that tick. A page is added to B once more,
while A's notice stands: B.ks must be written again by autosave within two intervals, A.ks must
keep the bytes it had all the while, the notice must still stand, and A's window must still show
it changed.

usage: notices_hold_nothing.py --source DIR --build DIR --out DIR [--window-manager NAME]
       [--notice changed|copy|failed]
(DISPLAY must name an X server)
"""

import argparse
import os
import shutil
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from editor import Editor, autosave_every_minute  # noqa: E402
from xsession import (SKIPPED, WINDOW_MANAGERS, StepFailed, XSession, fresh_folder, poll,  # noqa: E402
                      run_arguments, skip_without, start_window_manager, stop_window_manager)

SCORE = os.path.join("tests", "data", "scores", "direction-sheet.kscore")
COLLEAGUES = os.path.join("tests", "data", "scores", "jump-repeat-sheet.kscore")
INTERVAL = 60  # seconds: autosave every minute
COPY_TITLE = r"^A\.ks \((read in part|repaired)\)"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--window-manager", default="openbox", choices=sorted(WINDOW_MANAGERS))
    parser.add_argument("--notice", default="changed", choices=("changed", "copy", "failed"),
                        help="another program changes A.ks, A.ks opens as a copy without a file, or the "
                             "folder of A.ks becomes read-only")
    args = run_arguments(parser, "notices_hold_nothing")
    if args is None:
        return 2
    if skip_without(args.window_manager, "notices_hold_nothing") is not None:
        return SKIPPED
    out = fresh_folder(args.out)
    shared = os.path.join(out, "scores", "shared")
    if args.notice == "failed":
        # A small disk of its own for A.ks, made read-only under it later; only root may mount one.
        os.makedirs(shared)
        if subprocess.run(["mount", "-t", "tmpfs", "-o", "size=4m", "tmpfs", shared],
                          capture_output=True).returncode != 0:
            print("skipped: a small disk cannot be mounted here (this needs root)", flush=True)
            return SKIPPED
    env = dict(os.environ)
    x = XSession(env, os.path.join(out, "screenshots"))
    editor = Editor(x, args.source, os.path.join(args.build, "kinescriber"), out)
    wm = start_window_manager(env, os.path.join(out, "wm"), args.window_manager)
    try:
        run(args, out, x, editor, shared)
    except StepFailed as failure:
        x.report_failure("notices_hold_nothing", failure, f"editor log: {editor.log_path}")
        return 1
    finally:
        editor.stop()
        stop_window_manager(wm)
        if args.notice == "failed":
            subprocess.run(["umount", "-l", shared], capture_output=True)
    return 0


def read(path):
    with open(path, "rb") as f:
        return f.read()


def run(args, out, x, editor, shared):
    autosave_every_minute(out)
    folder = os.path.join(out, "scores")
    os.makedirs(folder, exist_ok=True)
    a_folder = shared if args.notice == "failed" else folder
    a, b = os.path.join(a_folder, "A.ks"), os.path.join(folder, "B.ks")
    for path in (a, b):
        shutil.copyfile(os.path.join(args.source, SCORE), path)

    if args.notice == "copy":
        # A.ks broken off at two thirds: it opens as a copy without a file.
        whole = read(a)
        with open(a, "wb") as f:
            f.write(whole[:len(whole) * 2 // 3])

    editor.start(a, b)
    if args.notice == "copy":
        # The note that the file was read only in part, answered with its default button.
        note = poll("the note on the file read in part", lambda: next(iter(editor.popups()), None), timeout=30)
        x.activate(note)
        x.key("Return")
        poll("the note to close", lambda: note not in {w[0] for w in x.shown()})
    titles = {"A.ks": COPY_TITLE if args.notice == "copy" else r"^A\.ks", "B.ks": r"^B\.ks"}
    windows = {}
    for name in ("A.ks", "B.ks"):
        windows[name] = x.wait_window(titles[name], timeout=30)
        editor.wait_drawn(windows[name], name)
    opened = time.monotonic()

    def changed(name):
        return any(w[0] == windows[name] and w[1].endswith("*") for w in x.shown())

    def add_page(name):
        editor.check_alive(f"adding a page to {name}")
        # Its window to the front, as a click on it brings it: its menu bar must show.
        x.activate(windows[name])
        time.sleep(0.5)
        editor.choose(windows[name], "Score", "Add Page")
        poll(f"{name} to show it changed", lambda: changed(name))

    add_page("A.ks")
    add_page("B.ks")
    b_opened = read(b)
    if args.notice == "changed":
        # A colleague's version lands on A.ks.
        shutil.copyfile(os.path.join(args.source, COLLEAGUES), a + ".part")
        os.replace(a + ".part", a)
    if args.notice == "failed":
        x.run("mount", "-o", "remount,ro", shared)
    theirs = read(a)
    x.screenshot("both-changed")

    # The first tick: A's notice comes by itself, B is written.
    notice = poll("autosave's notice about A.ks", lambda: next(iter(editor.popups()), None),
                  timeout=max(10, 2 * INTERVAL + 10 - (time.monotonic() - opened)))
    came = time.monotonic()
    print(f"the notice came {came - opened:.0f} s after the scores opened", flush=True)
    x.screenshot("notice-came")
    poll("B.ks written at autosave's first tick", lambda: read(b) != b_opened and not changed("B.ks"),
         timeout=10)
    if read(a) != theirs:
        raise StepFailed("autosave wrote over A.ks")

    # B changed again while A's notice stands unanswered.
    b_first = read(b)
    add_page("B.ks")
    if notice not in {w[0] for w in x.shown()}:
        raise StepFailed("the notice about A.ks went away while a page was added to B")
    changed_again = time.monotonic()
    written = poll("B.ks written again by autosave while A's notice stands",
                   lambda: read(b) != b_first and not changed("B.ks"), timeout=2 * INTERVAL, interval=0.5)
    after = time.monotonic() - changed_again
    x.screenshot("b-saved-while-notice-stands")
    print(f"B.ks was written {after:.0f} s after its change, A's notice standing", flush=True)
    if not written:
        raise StepFailed("B.ks was not written")
    if notice not in {w[0] for w in x.shown()}:
        raise StepFailed("the notice about A.ks went away unanswered")
    if read(a) != theirs:
        raise StepFailed("A.ks lost the bytes it had")
    if not changed("A.ks"):
        raise StepFailed("A's window no longer shows its changes unsaved")
    # Nothing left beside the files (no temporary file of a write that did not end).
    expected = ({folder: ["A.ks", "B.ks"]} if a_folder == folder
                else {folder: ["B.ks", "shared"], a_folder: ["A.ks"]})
    for where, names in expected.items():
        if sorted(os.listdir(where)) != names:
            raise StepFailed(f"files were left in {where}: {sorted(os.listdir(where))}")
    print("A.ks keeps the bytes it had, A stays changed, the notice stands", flush=True)


if __name__ == "__main__":
    sys.exit(main())
