#!/usr/bin/env python3
"""Writes a one-page score (612 x 792, squares of 7 pixels) holding every shape kind, to be looked
at with tools/render-score:

    cd tests/data/scores && python3 make-shape-sheet.py
    tools/render-score tests/data/scores/shape-sheet.kscore /tmp/sheet

Rows from the top:
  1. rectangle, oval, diamond, floor-plan box (6 x 4 squares): solid, then dashed
  2. the same masked, over a thick line
  3. curves 6 x 4 squares up right, down right, down left, up left: no arrowheads, then dashed
  4. the four directions with head and tail arrowheads open, double, closed (a row each)
  5. flat (6 x 2 squares) and skinny (2 x 6 squares) curves in the four directions, open
     arrowheads at both ends
  6. masked curves over a thick line, then curves at line thickness 2 with closed arrowheads
"""

from score_tokens import cstr, end, num, start, symbol

SQ = 7


def shape(h, v, height, width, kind, direction=1, head=0, tail=0, dashed=False, mask=0, thickness=1):
    out = cstr("#Shape\r") + num(17) + symbol(h, v, width, height, thickness)
    out += num(kind) + num(direction) + num(head) + num(0) + num(tail) + num(0)
    out += num(2 if dashed else 0) + num(0) + num(65535) + num(65535) + num(65535) + num(mask)
    return out + cstr(";\r")


def line(h, v, height, width, direction, thickness=1):
    out = cstr("#Line\r") + num(12) + symbol(h, v, width, height, thickness)
    return out + num(0) + num(direction) + num(0) + num(0) + num(0) + cstr(";\r")


CURVE, RECT, OVAL, DIAMOND, BOX = 1, 2, 3, 4, 5
signs = ""
y = 60
x = 40
for dashed in (False, True):
    for kind in (RECT, OVAL, DIAMOND, BOX):
        signs += shape(x, y, 4 * SQ, 6 * SQ, kind, dashed=dashed)
        x += 7 * SQ
y += 5 * SQ
signs += line(30, y + 2 * SQ, 5, 60 * SQ, 7, thickness=5)
x = 40
for kind in (RECT, OVAL, DIAMOND, BOX):
    signs += shape(x, y, 4 * SQ, 6 * SQ, kind, mask=1)
    x += 7 * SQ
y += 6 * SQ
x = 40
for dashed in (False, True):
    for direction in (1, 2, 3, 4):
        signs += shape(x, y, 4 * SQ, 6 * SQ, CURVE, direction, dashed=dashed)
        x += 7 * SQ
y += 5 * SQ
for arrow in (1, 2, 4):
    x = 40
    for direction in (1, 2, 3, 4):
        signs += shape(x, y, 4 * SQ, 6 * SQ, CURVE, direction, arrow, arrow)
        x += 7 * SQ
    y += 5 * SQ
x = 40
for direction in (1, 2, 3, 4):
    signs += shape(x, y + 2 * SQ, 2 * SQ, 6 * SQ, CURVE, direction, 1, 1)
    x += 7 * SQ
for direction in (1, 2, 3, 4):
    signs += shape(x, y, 6 * SQ, 2 * SQ, CURVE, direction, 1, 1)
    x += 4 * SQ
y += 8 * SQ
signs += line(30, y + 2 * SQ, 5, 60 * SQ, 7, thickness=5)
x = 40
for direction in (1, 2, 3, 4):
    signs += shape(x, y, 4 * SQ, 6 * SQ, CURVE, direction, mask=1)
    x += 7 * SQ
for direction in (1, 2, 3, 4):
    signs += shape(x, y, 4 * SQ, 6 * SQ, CURVE, direction, 4, 4, thickness=2)
    x += 7 * SQ

score = start("Shapes", 1) + signs + end()

with open("shape-sheet.kscore", "wb") as f:
    f.write(score.encode("mac_roman"))
