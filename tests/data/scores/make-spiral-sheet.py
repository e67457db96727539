#!/usr/bin/env python3
"""Writes spiral-sheet.kscore: a contact sheet of spirals and arc lines on two pages (612 x 792 at
magnification 1, squares of 7 pixels), for looking at every form through tools/render-score.

Page 2 (the top page): a block per rotation (untilted, tilted left, tilted right); in each, a row
per direction and line space (an arc, a spiral shrinking by 40 percent), and along the row the
arrowheads (none, head, tail, both) at a start angle of 0 and of 135, 6 squares square and line
thickness 2. Page 1 (the bottom page): thickness 1 and 4, wide and tall frames, sweeps of 0, 45,
720 and 1080 degrees, and spirals drawn over black direction signs."""

from score_tokens import PAGE_HEIGHT as PAGE, cstr, end, num, start, symbol


def spiral(h, v, width, height, degrees, begin, direction, space, head, tail, rotation, thickness=2):
    out = cstr("#Spiral\r") + num(33) + symbol(h, v, width, height, thickness) + num(0)
    out += num(degrees) + num(begin) + num(direction) + num(space) + num(0)
    out += num(int(head)) + num(int(tail)) + num(rotation)
    return out + cstr(";\r")


def black_direction(h, v, width, height):
    out = cstr("#Direction\r") + num(6) + symbol(h, v, width, height, 1)
    out += num(0) + num(4) + num(0) + num(0) + num(100) + num(0) + num(0) + num(0) + num(0)
    return out + cstr(";\r")


ARROWS = [(False, False), (True, False), (False, True), (True, True)]

score = start("Spirals and arc lines", 2)

for rotation in range(3):
    for row, (direction, space) in enumerate([(1, 0), (2, 0), (1, 40), (2, 40)]):
        v = 40 + rotation * 240 + row * 56
        h = 40
        for begin in (0, 135):
            for head, tail in ARROWS:
                score += spiral(h, v, 42, 42, 300 if space == 0 else 540, begin, direction, space, head, tail, rotation)
                h += 64

v = PAGE + 40
h = 40
for thickness in (1, 4):
    for rotation in range(3):
        score += spiral(h, v, 42, 42, 540, 90, 1, 50, True, False, rotation, thickness)
        h += 56
h = 40
v += 70
for width, height in ((84, 42), (42, 84)):
    for rotation in range(3):
        for direction in (1, 2):
            score += spiral(h, v, width, height, 600, 180, direction, 60, True, True, rotation)
            h += width + 14
    h = 40
    v += height + 20
for degrees in (0, 45, 720, 1080):
    score += spiral(h, v, 56, 56, degrees, 270, 1, 80, True, True, 0)
    h += 70
v += 80
h = 40
for rotation in range(3):
    for direction in (1, 2):
        score += black_direction(h + 14, v, 14, 55)
        score += spiral(h, v, 42, 56, 400, 45, direction, 40, True, False, rotation)
        h += 70
score += end()

with open("spiral-sheet.kscore", "wb") as f:
    f.write(score.encode("mac_roman"))
