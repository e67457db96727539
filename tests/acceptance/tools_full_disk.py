#!/usr/bin/env python3
"""The score tools on a disk that refuses their bytes.

Usage: tools_full_disk.py RESAVE_SCORE RENDER_SCORE SCORE

Each tool runs with a file size limit (RLIMIT_FSIZE, with SIGXFSZ ignored): the kernel refuses
every byte past the limit exactly where a full disk refuses it. The limit falls at the first
byte of the file the tool writes, in its middle and at its last bytes. resave_score writes over
its own input (IN IN --verbose, whose tag lines make the text longer) and onto a new name;
render_score writes a page picture over an earlier one. Every time the tool exits 1 and says why
in words with the file's name, the file it would have replaced is byte for byte as it was (a new
name is not there), and no temporary file is left in the folder. Without the limit each writes.
"""

import os
import resource
import shutil
import signal
import subprocess
import sys
import tempfile

resave, render, score = sys.argv[1:4]
failures = []
passed = 0
ENV = dict(os.environ, QT_QPA_PLATFORM="offscreen", ASAN_OPTIONS="detect_leaks=0")

# The score as Save writes it, without the comment lines --verbose adds.
with tempfile.TemporaryDirectory() as plain_dir:
    plain = os.path.join(plain_dir, "plain.ks")
    subprocess.run([resave, score, plain], check=True, env=ENV, capture_output=True)
    original = open(plain, "rb").read()


def limited(limit):
    def start():
        signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
        if limit is not None:
            resource.setrlimit(resource.RLIMIT_FSIZE, (limit, resource.RLIM_INFINITY))

    return start


def run(args, limit):
    return subprocess.run(args, preexec_fn=limited(limit), capture_output=True, env=ENV, timeout=120)


def check(what, condition, detail=""):
    global passed
    if condition:
        passed += 1
    else:
        failures.append(f"{what}: {detail}")


# Each case: its name, how to lay out its folder, the command, the file it writes, what that file
# held before (None: not there).
def cases(folder):
    source = os.path.join(folder, "in.ks")
    new = os.path.join(folder, "out.ks")
    pages = os.path.join(folder, "pages")
    page = os.path.join(pages, "page-1.png")

    def lay_score():
        with open(source, "wb") as f:
            f.write(original)

    def lay_pages():
        lay_score()
        os.makedirs(pages, exist_ok=True)
        with open(page, "wb") as f:
            f.write(b"an earlier picture")

    return [
        ("resave_score over its own input", lay_score, [resave, source, source, "--verbose"], source, original),
        ("resave_score onto a new name", lay_score, [resave, source, new], new, None),
        ("render_score over an earlier page", lay_pages, [render, source, pages], page, b"an earlier picture"),
    ]


with tempfile.TemporaryDirectory() as scratch:
    for index in range(len(cases(scratch))):
        # Unlimited first: how long the written file is.
        folder = tempfile.mkdtemp(dir=scratch)
        name, lay, command, target, before = cases(folder)[index]
        lay()
        done = run(command, None)
        check(name + ", unlimited", done.returncode == 0, done.stderr.decode(errors="replace"))
        size = os.path.getsize(target) if os.path.exists(target) else 0
        check(name + ", unlimited", size > 2 and open(target, "rb").read() != before, f"{size} bytes written")
        shutil.rmtree(folder)
        for limit in (0, size // 2, max(size - 1, 0)):
            folder = tempfile.mkdtemp(dir=scratch)
            name, lay, command, target, before = cases(folder)[index]
            lay()
            where = os.path.dirname(target)
            entries = sorted(os.listdir(where))
            failed = run(command, limit)
            what = f"{name}, refused past byte {limit} of {size}"
            said = failed.stderr.decode(errors="replace")
            check(what, failed.returncode == 1, f"exit {failed.returncode}: {said}")
            check(what, f"The file is too large for the disk: \u201c{target}\u201d could not be written" in said, said)
            if before is None:
                check(what, not os.path.exists(target), "a file was left under the new name")
            else:
                check(what, open(target, "rb").read() == before, "the old file changed")
            check(what, sorted(os.listdir(where)) == entries, f"{sorted(os.listdir(where))} after {entries}")
            shutil.rmtree(folder)

for failure in failures:
    print("FAIL", failure)
print(f"{passed} passed, {len(failures)} failed")
sys.exit(1 if failures else 0)
