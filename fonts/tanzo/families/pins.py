"""TanzoPins: black, white and tack pins, their boxed, stage, on-stage and floor forms."""

from ..pinkit import (FOURTEEN_STEP_ANGLES, black_pin, double_tack, filled_tack, group, in_box,
                      lozenge, round_head_pin, stage_positions, tack_pin, white_pin,
                      white_round_head_pin, white_tack)
from ..shapes import disc, frame, outlined, poly, stroke

FAMILY = 'TanzoPins'
SIZE = 16


def _centred(shape):
    """The same shape with its ink centre on (0, 0), to turn it inside a box."""
    cx, cy = shape.centre()
    return shape.moved(-cx, -cy)


def designs():
    g = {}

    def put(first, glyphs):
        for i, shape in enumerate(glyphs):
            g[first + i] = shape

    black, white, tack = black_pin(), white_pin(), tack_pin()
    put(33, group(black, 16))
    put(49, group(poly(*lozenge(5, 11)), 4)[:2])
    put(51, group(white, 16))
    put(67, group(outlined(lozenge(5, 11)), 4)[:2])
    put(69, group(tack, 16))
    put(85, group(double_tack(), 4)[:2])

    # Boxed pins: the box is one grid square; the pin turns about its centre and its point
    # reaches through the box side.
    put(87, in_box(tack_pin(3, 9, -1.5), 16, 7))
    put(103, in_box(black_pin(3, 9, -1.5), 16, 7))
    put(119, in_box(white_pin(4, 9, -1.5), 16, 7))

    put(135, group(round_head_pin(), 14, FOURTEEN_STEP_ANGLES))
    put(149, stage_positions())
    put(157, group(filled_tack(), 8))
    # The stage sign with its facing drawn from the centre to the edge.
    put(165, in_box(stroke((0, 0), (0, 3.5), 1, caps=False) + disc(0, 0, 1.0), 8, 9))
    # On-stage forms: the pin standing inside the stage sign.
    put(173, in_box(_centred(black_pin(3, 7)), 8, 11))
    put(181, in_box(_centred(white_pin(5, 7)), 8, 11))
    put(189, in_box(_centred(tack_pin(5, 7)), 8, 11))
    put(197, group(white_tack(), 8))
    put(205, group(white_round_head_pin(), 8))
    put(213, in_box(_centred(filled_tack(5, 9)).moved(0, 2.5), 8, 7))
    # Floor pins: the pins of the floor plans, a little shorter than the staff pins.
    put(221, group(black_pin(5, 9), 16))
    put(237, group(white_pin(5, 9), 16))
    return g
