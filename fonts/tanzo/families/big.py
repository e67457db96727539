"""TanzoBig: the large signs of the palettes, drawn at 19-20 px: big staples, big key signs,
note values with their forms turned for the upward-reading music line, the three-square bows
and big accents. Turned and mirrored partners are made from their partner's shape.

Codes reached only from old files or by flipping (33/37, 34/38) and the unused 35, 36, 61 keep
their placeholders."""

from ..drawkit import (arc, black_wedge, ellipse, note_head, plus, saltire, square,
                       white_diamond, white_wedge)
from ..shapes import disc, poly, polyline, rect, ring

FAMILY = 'TanzoBig'
SIZE = 20


def _note(filled, flags=0, dotted=False):
    """A note value: head at the bottom left, stem up from its right side, flags to the right."""
    shape = note_head(3.5, 2.5, filled) + rect(6, 3, 7, 17)
    for i in range(flags):
        y = 17 - 3 * i
        shape = shape + polyline([(6.5, y - 0.5), (10.5, y - 4.5), (10.5, y - 6.5)])
    if dotted:
        x = 13.5 if flags else 9.5
        shape = shape + disc(x, 2.5, 1)
    return shape


def designs():
    g = {}
    # Big staples.
    g[39] = rect(0, 0, 1, 20) + rect(1, 0, 4, 1) + rect(1, 19, 4, 20)
    g[40] = g[39].mirrored_lr()
    # Big key signs, the large forms of the small keys: crosses of axes, plain and framed.
    g[41] = ring(6.5, 6.5, 6.5) + plus(6.5, 6.5, 6.5)
    g[42] = plus(6.5, 6.5, 6.5)
    g[43] = white_diamond(7.5, 7.5, 15, 15) + plus(7.5, 7.5, 4.5)
    g[44] = square(0, 0, 13) + plus(6.5, 6.5, 6.5)
    g[45] = ring(6.5, 6.5, 6.5) + saltire(6.5, 6.5, 4.5)
    g[46] = white_diamond(7.5, 7.5, 15, 15) + saltire(7.5, 7.5, 3)
    g[47] = ring(6.5, 6.5, 6.5) + plus(6.5, 6.5, 6.5) + saltire(6.5, 6.5, 3.5)
    # A key for one side: the framed cross with a pointer on that side.
    g[48] = ring(6.5, 6.5, 6.5) + plus(6.5, 6.5, 6.5) + poly((13.5, 3.5), (17, 6.5), (13.5, 9.5))
    g[76] = g[48].mirrored_lr()
    # Note values: whole, half, quarter, eighth, sixteenth, dotted half, quarter and eighth,
    # and a half rest; each turned a quarter counter-clockwise for the vertical music line.
    whole = ellipse(4.5, 3, 4.5, 3).cut(ellipse(4.5, 3, 2, 2, tilt=-45))
    notes = {49: whole, 50: _note(False), 51: _note(True),
             52: _note(True, flags=1), 53: _note(True, flags=2), 54: _note(False, dotted=True),
             55: _note(True, dotted=True), 56: _note(True, flags=1, dotted=True)}
    for i, (code, shape) in enumerate(sorted(notes.items())):
        g[code] = shape
        g[62 + i] = shape.turned(-90)
    g[70] = rect(0, 5, 11, 6) + rect(3, 6, 8, 9)
    g[71] = g[70].turned(-90)
    # Big accents lying: open and solid, pointing left; their mirrors point right.
    g[57] = white_wedge(7, 12).turned(-90)
    g[58] = g[57].mirrored_lr()
    g[59] = black_wedge(7, 12).turned(-90)
    g[60] = g[59].mirrored_lr()
    # Three-square bows (three squares wide at 14 px): the lower and the upper half of a flat
    # oval, and both turned a quarter counter-clockwise.
    g[72] = arc(15, 5, 14.5, 4.5, 180, 360, n=40)
    g[73] = arc(15, 0, 14.5, 4.5, 0, 180, n=40)
    g[74] = g[72].turned(-90)
    g[75] = g[73].turned(-90)
    return g
