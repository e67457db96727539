#!/usr/bin/env python3
"""Writes a one-page score (612 x 792, squares of 7 pixels) holding jump and repeat signs, to be
looked at with tools/render-score:

    cd tests/data/scores && python3 make-jump-repeat-sheet.py
    tools/render-score tests/data/scores/jump-repeat-sheet.kscore /tmp/sheet

Rows from the top:
  1. jumps 2 x 4 squares with feet: generic both ends; left take-off; right take-off; both
     take-offs; left landing; right landing; both landings; all six flags; none
  2. the generic jump with shares 20/60/20, 10/30/60, 50/50/0; then masks 1, 2, 4 and 8 over a
     thick line, and a jump at line thickness 2
  3. repeats of kinds 1 to 8 in 3 x 3 squares
  4. repeats of kinds 1 to 8 in 1 x 1 squares, then kinds 1 and 2 in 2 x 2 and 4 x 4 squares
"""

from score_tokens import cstr, end, num, start, symbol

SQ = 7


def jump(h, v, height, width, feet=33, shares=(33, 34, 33), mask=0, thickness=1):
    out = cstr("#Jump\r") + num(10) + symbol(h, v, width, height, thickness) + num(mask)
    return out + "".join(num(s) for s in shares) + num(feet) + cstr(";\r")


def repeat(h, v, side, kind):
    return cstr("#Repeat\r") + num(16) + symbol(h, v, side, side, 1) + num(kind) + cstr(";\r")


def line(h, v, height, width, direction, thickness=1):
    out = cstr("#Line\r") + num(12) + symbol(h, v, width, height, thickness)
    return out + num(0) + num(direction) + num(0) + num(0) + num(0) + cstr(";\r")


signs = ""
x, y = 60, 60
for feet in (33, 2 | 32, 4 | 32, 6 | 32, 1 | 8, 1 | 16, 1 | 24, 63, 0):
    signs += jump(x, y, 4 * SQ, 2 * SQ, feet)
    x += 4 * SQ

x, y = 60, 120
for shares in ((20, 60, 20), (10, 30, 60), (50, 50, 0)):
    signs += jump(x, y, 6 * SQ, 2 * SQ, 33, shares)
    x += 4 * SQ
signs += line(x - SQ, y + 3 * SQ, 5, 17 * SQ, 7, thickness=5)
for mask in (1, 2, 4, 8):
    signs += jump(x, y, 6 * SQ, 2 * SQ, 63, mask=mask)
    x += 4 * SQ
signs += jump(x, y, 6 * SQ, 2 * SQ, 63, thickness=2)

x, y = 60, 200
for kind in range(1, 9):
    signs += repeat(x, y, 3 * SQ, kind)
    x += 4 * SQ

x, y = 60, 250
for kind in range(1, 9):
    signs += repeat(x, y, SQ, kind)
    x += 2 * SQ
for side in (2, 4):
    for kind in (1, 2):
        signs += repeat(x, y, side * SQ, kind)
        x += (side + 1) * SQ

score = start("Jump and repeat signs", 1) + signs + end()

with open("jump-repeat-sheet.kscore", "wb") as f:
    f.write(score.encode("mac_roman"))
