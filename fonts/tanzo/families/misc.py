"""TanzoMisc. Real so far: its pin groups (arrowhead pins, the on-stage two-position pins, the
tack floor pin). Every other code is a placeholder until the misc signs are designed."""

from ..pinkit import arrow, dart, group, in_box, lozenge, tack_pin
from ..shapes import outlined, poly

FAMILY = 'TanzoMisc'
SIZE = 14


def designs():
    g = {}

    def put(first, glyphs):
        for i, shape in enumerate(glyphs):
            g[first + i] = shape

    put(185, group(dart(7, 9), 16))
    # On-stage two-position pins: the stage sign with the pin lying along its axis.
    black = poly(*lozenge(3, 7)).moved(0, -3.5)
    white = outlined(lozenge(5, 7)).moved(0, -3.5)
    put(201, in_box(black, 4, 11)[:2])
    put(203, in_box(white, 4, 11)[:2])
    put(205, group(tack_pin(5, 9), 16))
    put(232, group(arrow(7, 9), 16))
    return g
