#!/usr/bin/env python3
"""Writes a one-page score of rotated texts, to be looked at with tools/render-score:

    tests/signs/text/make-rotated-sheet.py /tmp/rotated.kscore
    tools/render-score /tmp/rotated.kscore /tmp/rotated

Rows from the top: one line in one run, at 9, 12, 18 and 24 points; three lines in three runs
(plain, bold red, italic blue raised by 3); every face (bold, italic, underline, outline and
shadow drawn underlined, condense, extend); a text whose stored line and run lengths miss its
length (drawn as one line taken whole) and a text with characters beyond Mac Roman.
"""

import sys


def num(n):
    return f"{n}\0 ".encode()


def cstr(s):
    return s.encode() + b"\0"


def style(length, size, face=0, rgb=(0, 0, 0), shift=0, name="Times"):
    out = cstr("#TextStyle\r") + num(30) + num(length) + num(len(name)) + name.encode() + b"\0 "
    return out + num(face) + num(size) + num(rgb[0]) + num(rgb[1]) + num(rgb[2]) + num(shift) + cstr(";\r")


def rotated(h, v, width, height, text, lines, runs):
    data = text.encode("utf-8")
    out = cstr("#Rotated Text\r") + num(31)
    out += num(h) + num(v) + num(height) + num(width) + num(0) + num(0) + num(0) + num(-1)
    out += num(0) + num(0) + num(0) + num(0) + num(0) + num(0)  # glyph part: no font, size or character
    out += num(1) + num(0) + num(0) + num(-1)
    out += num(len(data)) + data + b"\0" + b" \0"
    out += num(len(lines)) + b"".join(num(n) for n in lines) + cstr(";\r")
    return out + b"".join(style(*r) for r in runs) + num(29) + cstr(";\r")


signs = b""
x = 60
for size in (9, 12, 18, 24):
    signs += rotated(x, 60, size + 8, 160, "One line, one run", [17], [(17, size)])
    x += size + 30

text = "Arms up\rstep forward\rturn"
signs += rotated(x, 60, 60, 160, text, [8, 13, 4], [(5, 12), (10, 12, 1, (65535, 0, 0)), (10, 12, 2, (0, 0, 65535), 3)])
x += 90
for face in (1, 2, 4, 8, 16, 32, 64):
    label = "Face " + str(face)
    signs += rotated(x, 60, 22, 120, label, [len(label)], [(len(label), 12, face)])
    x += 32

signs += rotated(60, 300, 24, 160, "Damaged lengths", [3, 99], [(4, 12), (99, 12, 1)])
signs += rotated(110, 300, 24, 160, "Beyond \u2192 Roman \u00e9", [16], [(16, 12)])

score = b"Kinescriber\r\0" b"4700\r\0" b"###############\r\0"
score += cstr("#Score\r") + num(1) + num(792) + num(612) + num(1)
score += num(7) + b"Rotated\0 " + num(0) + num(0) + b"0 \0" b"0 \0" + num(0) + num(0) + b"0 \0" b"0 \0" + num(0) + num(0)
score += num(1) + num(1) + num(1)
score += num(12) + num(0) + num(0) + num(0) + num(0) + num(0) + num(0) + num(5) + b"Times\0" + cstr(" ;\r")
score += signs
score += cstr("#End Score\r") + num(0) + cstr(";\r")

with open(sys.argv[1] if len(sys.argv) > 1 else "rotated-sheet.kscore", "wb") as f:
    f.write(score)
