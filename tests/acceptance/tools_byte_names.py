#!/usr/bin/env python3
"""The score tools on files and folders whose names are not UTF-8.

Usage: tools_byte_names.py RESAVE_SCORE RENDER_SCORE SCORE

A score named in Latin-1 bytes ("K\\xf6ln Tanz.ks", as old archives and shared folders leave
names), in a folder so named too: resave_score writes it over itself and onto a new name of such
bytes, render_score draws its pages into a folder of such a name. Each reaches the files by their
bytes: the folders' bytes are listed after each run, and nothing is written under another name.
The name is shown with each odd byte marked, and the note on how to rename it comes once, word
for word, naming the first name along the path that is not UTF-8 (here the folder's). A file that is not there is told missing by its marked name.
"""

import os
import shutil
import subprocess
import sys
import tempfile

resave, render, score = sys.argv[1:4]
failures = []
passed = 0
ENV = dict(os.environ, QT_QPA_PLATFORM="offscreen", ASAN_OPTIONS="detect_leaks=0")
NOTE = ("The name \u201cArchiv \\xE9t\\xE9\u201d is not UTF-8 text: each byte shown as \\x and two hexadecimal "
        "digits is no part of a UTF-8 character. The file is read and written under its name as it is. "
        "To rename it, give it a new name in your file manager, or save it under a new name with Save As.")


def check(what, condition, detail=""):
    global passed
    if condition:
        passed += 1
    else:
        failures.append(f"{what}: {detail}")


def run(*args):
    done = subprocess.run(list(args), capture_output=True, env=ENV, timeout=120)
    return done.returncode, done.stderr.decode("utf-8", errors="replace")


with tempfile.TemporaryDirectory() as scratch:
    top = os.fsencode(scratch)
    folder = os.path.join(top, b"Archiv \xe9t\xe9")
    os.mkdir(folder)
    name = b"K\xf6ln Tanz.ks"
    path = os.path.join(folder, name)
    shutil.copyfile(score, path)

    # Over itself.
    code, said = run(resave, path, path)
    check("resave over itself", code == 0, f"exit {code}: {said}")
    check("resave over itself", sorted(os.listdir(folder)) == [name], os.listdir(folder))
    check("resave over itself: the note", said.count(NOTE) == 1 and "resave_score: " + NOTE + "\n" in said,
          said)
    check("resave over itself: never missing", "There is no file" not in said, said)
    resaved = open(path, "rb").read()
    check("resave over itself", resaved.startswith(b"Kinescriber\r"), resaved[:20])

    # Onto a new name of such bytes: the same text, the first file untouched.
    other = os.path.join(folder, b"Z\xfcrich.ks")
    code, said = run(resave, path, other)
    check("resave onto a new name", code == 0, f"exit {code}: {said}")
    check("resave onto a new name", sorted(os.listdir(folder)) == [name, b"Z\xfcrich.ks"], os.listdir(folder))
    check("resave onto a new name", open(other, "rb").read() == resaved and open(path, "rb").read() == resaved)
    check("resave onto a new name: the note once", said.count("To rename it") == 1, said)

    # A file that is not there is missing, by its name as shown.
    gone = os.path.join(folder, b"gone \xf6.ks")
    code, said = run(resave, gone, other)
    check("a missing file", code == 1, f"exit {code}")
    check("a missing file", "gone \\xF6.ks\u201d" in said and "Archiv \\xE9t\\xE9/" in said, said)
    check("a missing file", sorted(os.listdir(folder)) == [name, b"Z\xfcrich.ks"], os.listdir(folder))

    # Pages drawn into a folder so named.
    pages = os.path.join(folder, b"Seiten \xe4")
    code, said = run(render, path, pages)
    check("render into such a folder", code == 0, f"exit {code}: {said}")
    check("render into such a folder", os.listdir(pages) and all(
        entry.startswith(b"page-") and entry.endswith(b".png") for entry in os.listdir(pages)), os.listdir(pages))
    check("render into such a folder", sorted(os.listdir(folder)) == [name, b"Seiten \xe4", b"Z\xfcrich.ks"],
          os.listdir(folder))

for failure in failures:
    print("FAIL", failure)
print(f"{passed} passed, {len(failures)} failed")
sys.exit(1 if failures else 0)
