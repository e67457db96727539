#!/usr/bin/env python3
"""An autosave reminder that comes by itself while the user types into another score, on a real X
display under a window manager (openbox unless --window-manager names another).

The editor starts with autosave every minute, written into its preferences file, and opens a score
broken off at two thirds: it opens as a copy without a file ("short2.ks (read in part)"). Ctrl+N
makes a new score, and keys are typed into it as a person types ("ab", Return, Space), again and
again, until the reminder "… is a copy without a file" comes up by itself, and for three seconds
after. The reminder must then still be up, unanswered (whether the window manager gave it the
keyboard or left it with the score), no save dialog may show, and the folder must hold only the
original, byte for byte as it was. Escape then answers Not Now: the reminder goes, and still no
save dialog comes.

usage: reminder_keys.py --source DIR --build DIR --out DIR [--window-manager NAME]
(DISPLAY must name an X server)
"""

import argparse
import os
import sys
import time

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from editor import Editor, autosave_every_minute  # noqa: E402
from xsession import (SKIPPED, WINDOW_MANAGERS, StepFailed, XSession, fresh_folder, poll,  # noqa: E402
                      run_arguments, skip_without, start_window_manager, stop_window_manager)

SCORE = os.path.join("tests", "data", "scores", "direction-sheet.kscore")
COPY_TITLE = r"^short2\.ks \((read in part|repaired)\)"
SAVE_DIALOG = "^Save Kinescriber Score$"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--window-manager", default="openbox", choices=sorted(WINDOW_MANAGERS))
    args = run_arguments(parser, "reminder_keys")
    if args is None:
        return 2
    skipped = skip_without(args.window_manager, "reminder_keys")
    if skipped is not None:
        return SKIPPED
    out = fresh_folder(args.out)
    env = dict(os.environ)
    x = XSession(env, os.path.join(out, "screenshots"))
    editor = Editor(x, args.source, os.path.join(args.build, "kinescriber"), out)
    wm = start_window_manager(env, os.path.join(out, "wm"), args.window_manager)
    try:
        run(args, out, x, editor)
    except StepFailed as failure:
        x.report_failure("reminder_keys", failure, f"editor log: {editor.log_path}")
        return 1
    finally:
        editor.stop()
        stop_window_manager(wm)
    return 0


def run(args, out, x, editor):
    autosave_every_minute(out)
    folder = os.path.join(out, "scores")
    os.makedirs(folder)
    with open(os.path.join(args.source, SCORE), "rb") as f:
        whole = f.read()
    cut = whole[:len(whole) * 2 // 3]
    original = os.path.join(folder, "short2.ks")
    with open(original, "wb") as f:
        f.write(cut)

    editor.start(original)
    # The note that the file was read only in part, answered with its default button.
    note = poll("the note on the file read in part", lambda: next(iter(editor.popups()), None), timeout=30)
    x.activate(note)
    x.key("Return")
    poll("the note to close", lambda: note not in {w[0] for w in x.shown()})
    copy = x.wait_window(COPY_TITLE, timeout=10)
    opened = time.monotonic()
    x.key("ctrl+n")
    score = editor.wait_new_score("^Untitled")
    editor.wait_drawn(score, "the new score")
    x.activate(score)

    # Typed into the new score until the reminder comes, and three seconds on.
    reminder = None
    came = None
    while came is None or time.monotonic() - came < 3:
        editor.check_alive("typing into the new score")
        if time.monotonic() - opened > 150:
            raise StepFailed("no reminder came within 150 seconds of opening the copy")
        x.type("ab")
        x.key("Return", "space")
        if reminder is None:
            boxes = editor.popups()
            if boxes:
                reminder = next(iter(boxes))
                came = time.monotonic()
                x.screenshot("reminder-came")
                print(f"the reminder came {came - opened:.0f} s after the copy opened", flush=True)
        if x.windows(SAVE_DIALOG):
            x.screenshot("save-dialog")
            raise StepFailed("a save dialog opened while keys were typed for the new score")
    x.screenshot("after-typing")
    if reminder not in {w[0] for w in x.shown()}:
        raise StepFailed("the reminder went away while keys were typed for the new score: a key answered it")
    if sorted(os.listdir(folder)) != ["short2.ks"]:
        raise StepFailed(f"files were written beside the copy's original: {sorted(os.listdir(folder))}")
    with open(original, "rb") as f:
        if f.read() != cut:
            raise StepFailed("the copy's original was written over")
    print(f"keys typed for 3 s after the reminder came (the window manager's active window: "
          f"{'the reminder' if x.active() == reminder else x.active()}): the reminder stays up, "
          "no save dialog, no file written", flush=True)

    # Escape: Not Now.
    x.activate(reminder)
    x.key("Escape")
    poll("the reminder to close on Escape", lambda: reminder not in {w[0] for w in x.shown()})
    time.sleep(1)
    if x.windows(SAVE_DIALOG):
        raise StepFailed("Escape at the reminder opened a save dialog")
    if not x.windows(COPY_TITLE) or copy not in {w[0] for w in x.shown()}:
        raise StepFailed("the copy's window is gone")
    if sorted(os.listdir(folder)) != ["short2.ks"]:
        raise StepFailed(f"files were written beside the copy's original: {sorted(os.listdir(folder))}")
    print("Escape answered Not Now: no save dialog, nothing written", flush=True)


if __name__ == "__main__":
    sys.exit(main())
