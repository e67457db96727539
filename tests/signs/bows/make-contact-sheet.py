#!/usr/bin/env python3
"""Writes a one-page score (612 x 792, squares of 7 pixels) holding every bow kind in every
direction and line style, to be looked at with tools/render-score:

    tests/signs/bows/make-contact-sheet.py /tmp/sheet.kscore
    tools/render-score /tmp/sheet.kscore /tmp/sheet

Rows from the top of the page:
  1. phrase bows left, right; addition brackets left, right, down; inclusion brackets left,
     right; emphasis brackets left, right; then the same at line thickness 2
  2. touch bows up: solid, double, dashed, double dashed; then down in the same styles
  3. left address bows, as row 2
  4. right address bows, as row 2
  5. rows 2 to 4 again at line thickness 2 and pad 4
  6. the address bows of rows 3 and 4 in frames too narrow for a half circle and a tail
"""

import sys

SQ = 7


def num(n):
    return f"{n}\0 "


def cstr(s):
    return s + "\0"


def lstr(s):
    return "0 \0" "0 \0" if not s else num(len(s)) + s + "\0 "


def traits(size, name):
    return num(size) + num(0) + num(0) + num(0) + num(0) + num(0) + num(0) + num(len(name)) + name + "\0"


def stretch(h, v, height, width, thickness):
    # position, frame height and width, black, no staff, then the line thickness
    return num(h) + num(v) + num(height) + num(width) + num(0) + num(0) + num(0) + num(0) + num(thickness)


def bow(h, v, height, width, kind, direction, line=0, pad=3, thickness=1):
    out = cstr("#Bow\r") + num(23) + stretch(h, v, height, width, thickness)
    return out + num(kind) + num(direction) + num(line) + num(pad) + cstr(";\r")


PHRASE, ADDITION, INCLUSION, TOUCH, LEFT_ADDRESS, RIGHT_ADDRESS, EMPHASIS = range(7)
UP, DOWN, LEFT, RIGHT = range(4)
STYLES = (0, 1, 2, 4)

signs = ""
# Row 1: the upright kinds, 2 squares wide and 6 high.
upright = [(PHRASE, LEFT), (PHRASE, RIGHT), (ADDITION, LEFT), (ADDITION, RIGHT), (ADDITION, DOWN),
           (INCLUSION, LEFT), (INCLUSION, RIGHT), (EMPHASIS, LEFT), (EMPHASIS, RIGHT)]
x = 60
for thickness in (1, 2):
    for kind, direction in upright:
        height = 3 * SQ if (kind, direction) == (ADDITION, DOWN) else 6 * SQ
        signs += bow(x, 60, height, 2 * SQ, kind, direction, thickness=thickness)
        x += 4 * SQ

# Rows 2 to 4: the level kinds, 8 squares wide and 2 high, up then down in every style.
y = 140
for kind in (TOUCH, LEFT_ADDRESS, RIGHT_ADDRESS):
    x = 60
    for direction in (UP, DOWN):
        for line in STYLES:
            signs += bow(x, y, 2 * SQ, 8 * SQ, kind, direction, line)
            x += 9 * SQ
    y += 5 * SQ

# Rows 5 to 7: thick strokes and a wider pad; then the address bows in frames narrower than
# twice their height, where the half oval takes the whole width and no tail is left.
y += 2 * SQ
for kind in (TOUCH, LEFT_ADDRESS, RIGHT_ADDRESS):
    x = 60
    for direction in (UP, DOWN):
        for line in STYLES:
            signs += bow(x, y, 3 * SQ, 8 * SQ, kind, direction, line, pad=4, thickness=2)
            x += 9 * SQ
    y += 6 * SQ
for kind in (LEFT_ADDRESS, RIGHT_ADDRESS):
    x = 60
    for direction in (UP, DOWN):
        for line in STYLES:
            signs += bow(x, y, 3 * SQ, 5 * SQ, kind, direction, line)
            x += 9 * SQ
    y += 6 * SQ

score = "Kinescriber\r\0" "4700\r\0" "###############\r\0"
score += cstr("#Score\r") + num(1) + num(792) + num(612) + num(1)
score += lstr("Bows") + num(0) + num(0) + lstr("") + num(0) + num(0) + lstr("") + num(0) + num(0)
score += num(1) + num(1) + num(1) + traits(12, "Times") + cstr(" ;\r")
score += signs
score += cstr("#End Score\r") + num(0) + cstr(";\r")

with open(sys.argv[1] if len(sys.argv) > 1 else "contact-sheet.kscore", "wb") as f:
    f.write(score.encode("mac_roman"))
