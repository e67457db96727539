#!/usr/bin/env python3
"""Writes movement-sheet.kscore: a contact sheet of ad-lib signs and effort graphs on one page (612 x
792 at magnification 1, squares of 7 pixels), with a direction, a turn, a path and a spiral beside
them, so that one file holds a record of every movement sign kind, for looking at through
tools/render-score and for reading and saving back through tools/resave-score.

Rows: the four ad-lib kinds at swing counts 0, 1, 2, 5 and 1000, one square wide and four high
(the horizontal kind three wide and one high), a line 2 pixels thick, white space; then effort
graphs of single elements, half elements, the shape joins and everything at once, 4 squares and
8 squares on a side."""

from score_tokens import cstr, end, num, start, symbol


def adlib(h, v, width, height, kind, swings, mask=0, thickness=1):
    out = cstr("#AdLib\r") + num(4) + symbol(h, v, width, height, thickness)
    return out + num(swings) + num(kind) + num(mask) + cstr(";\r")


def effort(h, v, side, elements):
    out = cstr("#Effort\r") + num(7) + num(h) + num(v) + num(side) + num(side)
    out += num(0) + num(0) + num(0) + num(0) + num(elements)
    return out + cstr(";\r")


def direction(h, v):
    out = cstr("#Direction\r") + num(6) + symbol(h, v, 14, 41, 1)
    return out + num(0) + num(1) + num(0) + num(0) + num(100) + num(0) + num(0) + num(1) + num(0) + cstr(";\r")


def turn(h, v):
    out = cstr("#Turn\r") + num(22) + symbol(h, v, 14, 41, 1)
    return out + num(0) + num(0) + num(0) + num(0) + num(0) + num(1) + num(0) + num(0) + cstr(";\r")


def path(h, v):
    return cstr("#Path\r") + num(14) + symbol(h, v, 14, 69, 1) + num(1) + num(0) + cstr(";\r")


def spiral(h, v):
    out = cstr("#Spiral\r") + num(33) + symbol(h, v, 42, 42, 2) + num(0)
    out += num(540) + num(90) + num(2) + num(40) + num(0) + num(1) + num(0) + num(1)
    return out + cstr(";\r")


LIGHT, HLIGHT, FREE, HFREE, STRONG, HSTRONG, BOUND, HBOUND = 0x1, 0x2, 0x4, 0x8, 0x10, 0x20, 0x40, 0x80
EFFORT, SHAPE, DIRECT, HDIRECT, INDIRECT, HINDIRECT = 0x100, 0x200, 0x400, 0x800, 0x1000, 0x2000
SUDDEN, HSUDDEN, SUSTAINED, HSUSTAINED = 0x4000, 0x8000, 0x10000, 0x20000

score = start("Ad libs and effort graphs", 1)

for row, kind in enumerate((1, 4, 3, 2)):
    v = 40 + row * 50
    h = 40
    for swings in (0, 1, 2, 5, 1000):
        if kind == 2:
            score += adlib(h, v + 14, 21, 7, kind, swings)
            h += 36
        else:
            score += adlib(h, v, 7, 28, kind, swings)
            h += 24
    if kind == 2:
        score += adlib(h, v + 14, 42, 14, kind, 4, 0, 2)
        score += adlib(h + 56, v + 14, 21, 7, kind, 2, 2)
    else:
        score += adlib(h, v, 14, 35, kind, 3, 0, 2)
        score += adlib(h + 28, v, 7, 32, kind, 2, 2)
        score += adlib(h + 56, v, 28, 42, kind, 6)

GRAPHS = [
    EFFORT, LIGHT, FREE, STRONG, BOUND, DIRECT, INDIRECT, SUDDEN, SUSTAINED,
    EFFORT | HLIGHT | HFREE | HSTRONG | HBOUND, EFFORT | HDIRECT | HINDIRECT | HSUDDEN | HSUSTAINED,
    SHAPE | DIRECT, SHAPE | DIRECT | INDIRECT, SHAPE | STRONG | HFREE, SHAPE | LIGHT | BOUND | SUDDEN,
    EFFORT | SHAPE | LIGHT | FREE | DIRECT | SUDDEN, 0x3FFFF, 0,
]
for i, elements in enumerate(GRAPHS):
    row, col = divmod(i, 9)
    score += effort(40 + col * 60, 260 + row * 50, 28, elements)
for i, elements in enumerate((EFFORT | STRONG | HFREE | SHAPE, EFFORT | LIGHT | BOUND | DIRECT | SUSTAINED)):
    score += effort(40 + i * 80, 380, 56, elements)

score += direction(250, 380) + turn(290, 380) + path(330, 380) + spiral(370, 380)
score += end()

with open("movement-sheet.kscore", "wb") as f:
    f.write(score.encode("mac_roman"))
