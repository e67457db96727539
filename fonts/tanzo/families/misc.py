"""TanzoMisc: accents, staples and carets, hold and key signs, small successions, the repeat
glyphs with their dot variants, small music and ad-lib signs, pins-palette and misc signs, and
its pin groups (arrowhead pins, the on-stage two-position pins, the tack floor pin).

Mirror partners and turned forms are made from their partner's shape, so flips are exact.
Codes no table or palette uses (37, 43, 45, 51, 158, 179-181) keep their placeholders."""

from ..drawkit import (arc, black_wedge, diamond, ellipse_ring, plus, saltire, square,
                       wave, white_diamond, white_wedge)
from ..pinkit import arrow, dart, group, in_box, lozenge, tack_pin
from ..shapes import disc, frame, outlined, poly, polyline, rect, ring, stroke

FAMILY = 'TanzoMisc'
SIZE = 14

# Side bearings (left, right) in pixels of the signs whose white box the editor narrows by
# (2, 2) and (2, 3): with them the narrowed box still clears the ink by one pixel, as the
# ordinary box does for every other sign.
NARROW_BOX_BEARINGS = {79: (2, 2), 80: (2, 2), 82: (2, 3), 83: (2, 3)}


def _accents(g):
    """Slight (open) and strong (solid) accent wedges in all their orientations, and the
    other dynamic marks of the accent palette."""
    for base, up, tilted, lying, down, tilted_down, mirrored, lying_mirrored, mirrored_down in (
            (white_wedge(5, 7), 42, 38, 39, 222, 221, 46, 47, 223),
            (black_wedge(5, 7), 44, 40, 41, 225, 224, 49, 48, 226)):
        g[up] = base
        g[down] = base.mirrored_tb()
        g[tilted] = base.turned(-45)
        g[mirrored] = g[tilted].mirrored_lr()
        g[tilted_down] = g[tilted].mirrored_tb()
        g[mirrored_down] = g[mirrored].mirrored_tb()
        g[lying] = base.turned(-90)
        g[lying_mirrored] = g[lying].mirrored_lr()
    # Accent closed by a bar at its base.
    g[33] = white_wedge(5, 7).moved(3.5, 2) + rect(0, 0, 7, 1)
    g[35] = g[33].mirrored_tb()
    # Double accent: two open angles one above the other.
    g[34] = polyline([(0.5, 0.5), (3.5, 4.5), (6.5, 0.5)]) + polyline([(0.5, 4.5), (3.5, 8.5), (6.5, 4.5)])
    g[170] = g[34].mirrored_tb()
    # Strong accent with a dot beyond its point.
    g[36] = black_wedge(5, 7).moved(2.5, 0) + disc(2.5, 9, 1)
    g[248] = g[36].mirrored_tb()
    # Slight accent with a dot beyond its point.
    g[249] = white_wedge(5, 7).moved(2.5, 0) + disc(2.5, 9, 1)
    g[250] = g[249].mirrored_tb()
    # Dynamic marks: strong +, weak -, relaxed o, tense dot, emphasis x.
    g[50] = plus(2.5, 2.5, 2.5)
    g[159] = rect(0, 0, 5, 1)
    g[160] = ellipse_ring(2.5, 2, 2.5, 2)
    g[161] = disc(1.5, 1.5, 1.5)
    g[162] = saltire(2.5, 2.5, 2.5)
    # The same marks in a ring.
    g[228] = ring(3.5, 3.5, 3.5) + plus(3.5, 3.5, 1.5)
    g[229] = ring(3.5, 3.5, 3.5) + rect(2, 3, 5, 4)
    g[230] = ring(3.5, 3.5, 3.5) + saltire(3.5, 3.5, 1.5)
    g[231] = ring(3.5, 3.5, 3.5) + ring(3.5, 3.5, 1.5)
    # Doubled and combined marks.
    g[251] = plus(2.5, 2.5, 2.5) + plus(8.5, 2.5, 2.5)
    g[252] = rect(0, 0, 5, 1) + rect(6, 0, 11, 1)
    g[253] = plus(2.5, 4.5, 2.5) + rect(0, 0, 5, 1)
    g[254] = ellipse_ring(2.5, 5, 2.5, 2) + rect(0, 0, 5, 1)
    # Increasing accent (hairpin) and the same closed by a bar; the mirrored forms decrease.
    g[163] = polyline([(8.5, 0.5), (0.5, 2.5), (8.5, 4.5)])
    g[175] = g[163].mirrored_lr()
    g[164] = polyline([(7.5, 0.5), (0.5, 2.5), (7.5, 4.5)]) + rect(8, 0, 9, 5)
    g[176] = g[164].mirrored_lr()


def _holds_and_keys(g):
    g[76] = ring(3.5, 3.5, 3.5) + disc(3.5, 3.5, 1)           # hold with a centre dot
    g[77] = ring(2.5, 2.5, 2.5)                                # hold sign
    g[78] = ring(6.5, 6.5, 6.5)                                # hold across both supports
    g[79] = white_diamond(3.5, 3.5, 7, 7)                      # space hold
    g[80] = white_diamond(4.5, 4.5, 9, 9)
    g[81] = ring(3.5, 3.5, 2.5) + stroke((0.5, 0.5), (6.5, 6.5), 1, caps=False)
    g[82] = diamond(3.5, 3.5, 7, 7)                            # spot hold (black diamond)
    g[83] = diamond(4.5, 4.5, 9, 9)
    g[84] = frame(0, 0, 5, 5)
    g[85] = rect(0, 0, 5, 5)
    g[86] = outlined([(0, 0), (6, 0), (3, 6)])
    g[87] = poly((0, 0), (6, 0), (3, 6))
    # Diamonds with one half black.
    halves = {88: [(3.5, 0), (3.5, 7), (0, 3.5)], 89: [(3.5, 0), (7, 3.5), (3.5, 7)],
              90: [(0, 3.5), (7, 3.5), (3.5, 7)], 91: [(0, 3.5), (3.5, 0), (7, 3.5)]}
    for code, half in halves.items():
        g[code] = white_diamond(3.5, 3.5, 7, 7) + poly(*half)
    g[92] = white_diamond(3.5, 3.5, 7, 7) + rect(0.5, 3, 6.5, 4)
    g[93] = ring(2.5, 2.5, 2.5) + rect(1, 2, 4, 3)
    # Small successions: inward (opening downwards) and outward (opening upwards).
    g[94] = polyline([(0.5, 0.5), (3.5, 3.5), (6.5, 0.5)])
    g[95] = g[94].mirrored_tb()
    # Folding: the arm folded down against the stem; unfolding: the arm opened out.
    g[96] = polyline([(0.5, 0.5), (0.5, 7.5), (4.5, 4.5)])
    g[97] = polyline([(0.5, 0.5), (0.5, 7.5), (4.5, 9.5)])
    g[98] = square(0, 0, 7) + disc(3.5, 3.5, 1)
    g[99] = rect(0, 0, 1, 5) + rect(6, 0, 7, 5) + saltire(3.5, 2.5, 2)   # neither narrow nor wide
    g[100] = rect(0, 2, 5, 3) + disc(2.5, 0.75, 0.75) + disc(2.5, 4.25, 0.75)
    # Key signs: crosses of axes, plain and framed.
    g[101] = plus(3.5, 3.5, 3.5)
    g[102] = ring(3.5, 3.5, 3.5) + plus(3.5, 3.5, 3.5)
    g[103] = square(0, 0, 7) + plus(3.5, 3.5, 3.5)
    g[104] = white_diamond(4.5, 4.5, 9, 9) + plus(4.5, 4.5, 2.5)
    g[105] = ring(3.5, 3.5, 3.5) + saltire(3.5, 3.5, 2.5)
    g[106] = white_diamond(4.5, 4.5, 9, 9) + saltire(4.5, 4.5, 1.5)
    g[143] = frame(0, 0, 5, 9) + rect(0, 4, 5, 5)             # a part of the body
    g[144] = rect(1, 4, 2, 10) + disc(1.5, 1.5, 1.5)           # narrow: exclamation
    g[145] = ring(3.5, 4.5, 2.5) + rect(0, 0, 7, 1)            # hold on the floor
    g[146] = ring(2.5, 2.5, 2.5) + poly((1, 6), (4, 6), (2.5, 9))
    g[148] = g[146].mirrored_tb()
    g[147] = ring(2.5, 2.5, 2.5) + ring(2.5, 7.5, 2.5)
    g[150] = white_diamond(3.5, 3.5, 7, 7) + rect(3, -1, 4, 8)
    g[153] = ring(4.5, 4.5, 4.5) + diamond(4.5, 4.5, 5, 5)     # drawn at 19 px
    g[154] = white_diamond(3.5, 3.5, 7, 7) + disc(3.5, 3.5, 1)
    g[155] = square(0, 0, 9) + diamond(4.5, 4.5, 5, 5)


def _staples(g):
    def staple(h, hook=3):
        return rect(0, 0, 1, h) + rect(1, 0, hook, 1) + rect(1, h - 1, hook, h)

    def horizontal(w, h=3):
        return rect(0, 0, w, 1) + rect(0, 1, 1, h) + rect(w - 1, 1, w, h)

    g[52] = staple(11)
    g[54] = polyline([(3.5, 0.5), (0.5, 3.5), (3.5, 6.5)])          # caret
    g[56] = polyline([(4.5, 0.5), (0.5, 5.5), (4.5, 10.5)])         # large caret
    g[58] = polyline([(3.5, 0.5), (0.5, 2.5), (0.5, 8.5), (3.5, 10.5)])
    g[60] = rect(0, 0, 1, 11) + rect(1, 0, 3, 1)
    g[62] = rect(0, 0, 1, 11) + rect(1, 10, 3, 11)
    g[64] = staple(18)
    g[74] = staple(11) + rect(1, 5, 3, 6)
    for a in (52, 54, 56, 58, 60, 62, 64, 74):
        g[a + 1] = g[a].mirrored_lr()
    g[66] = horizontal(11)
    g[68] = horizontal(18)
    g[70] = polyline([(0.5, 3.5), (2.5, 0.5), (8.5, 0.5), (10.5, 3.5)])
    g[72] = horizontal(11) + rect(5, 1, 6, 3)
    for a in (66, 68, 70, 72):
        g[a + 1] = g[a].mirrored_tb()


def _repeats(g):
    def slash(x0=0.0, w=6.0, h=11.0):
        return stroke((x0 + 0.5, 0.5), (x0 + w + 0.5, h - 0.5), 1, caps=False) + \
            rect(x0, 0, x0 + 1, 0.5) + rect(x0 + w, h - 0.5, x0 + w + 1, h)

    def dot(x, y):
        return disc(x, y, 1)

    # Double bar, its dots left and right at mid height.
    bars = rect(2, 0, 3, 11) + rect(5, 0, 6, 11)
    g[107], g[108], g[109] = bars, bars + dot(0, 5.5), bars + dot(8, 5.5)
    # Equals, its dots above and below.
    eq = rect(0, 3, 7, 4) + rect(0, 6, 7, 7)
    g[110], g[111], g[112] = eq, eq + dot(3.5, 9), eq + dot(3.5, 1)
    # Same-side repeat: a slash, its first dot upper left, its second lower right.
    one = slash()
    g[113], g[114], g[115] = one, one + dot(1.5, 8.5), one + dot(5.5, 2.5)
    # Opposite-side repeat: a double slash. Its flips left-right and top-bottom must agree, so
    # its marks sit at its centre: a dot, or a hollow dot.
    two = slash(0) + slash(6)
    g[116], g[118] = two, ring(6.5, 5.5, 2) + two
    g[117] = two + dot(6.5, 5.5)
    for a in range(113, 119):
        g[a + 6] = g[a].mirrored_lr()
    # Thick and thin bar, its dots above and below.
    thick = rect(0, 0, 2, 11) + rect(3, 0, 4, 11)
    g[125], g[126], g[127] = thick, thick + dot(2, 13), thick + dot(2, -2)
    # Round bracket, its dots inside the curve.
    curve = arc(4, 5.5, 3.5, 5, 90, 270)
    g[128], g[130], g[129] = curve, curve + dot(3, 8), curve + dot(3, 3)
    for a, b in ((125, 131), (126, 132), (127, 133), (128, 134), (130, 135), (129, 136)):
        g[b] = g[a].mirrored_lr()
    g[137] = rect(0, 0, 1, 4) + rect(1, 3, 10, 4)               # start of a repeated section
    g[138] = g[137].mirrored_tb()
    g[140] = rect(0, 0, 1, 11) + slash(2, 4)                     # analogous repeat
    g[139] = g[140].mirrored_lr()
    g[141] = slash() + dot(1.5, 8.5) + dot(5.5, 2.5)
    g[142] = slash(0) + slash(6) + dot(1, 9) + dot(11, 2)


def _music(g):
    g[157] = arc(4.5, 0.5, 4, 4, 0, 180) + disc(4.5, 1.5, 1)   # pause (fermata)
    g[227] = g[157].turned(-90)
    g[165] = (rect(1.5, 0, 2.5, 10) + rect(4.5, 1, 5.5, 11)      # sharp
              + poly((0, 3), (7, 4), (7, 5.5), (0, 4.5)) + poly((0, 6), (7, 7), (7, 8.5), (0, 7.5)))
    g[166] = rect(0, 0, 1, 11) + polyline([(0.5, 0.5), (3.5, 2.5), (3.5, 4.5), (0.5, 5)])  # flat
    g[167] = (rect(0, 2, 1, 11) + rect(4, 0, 5, 9)                # natural
              + poly((0, 3), (5, 4), (5, 5.5), (0, 4.5)) + poly((0, 6), (5, 7), (5, 8.5), (0, 7.5)))
    # Hairpins for the music line read upwards: getting louder, getting softer.
    g[168] = polyline([(0.5, 12.5), (3.5, 0.5), (6.5, 12.5)])
    g[169] = g[168].mirrored_tb()


def _ad_lib(g):
    g[172] = wave(11, 1.5, 2, vertical=True)
    g[174] = wave(15, 1.5, 3, vertical=True)
    g[171] = wave(11, 1.5, 2)
    g[173] = wave(15, 1.5, 3)


def _stage_and_misc(g):
    stage = square(0, 0, 7)
    g[177] = stage + disc(3.5, 3.5, 1.25)                      # centre of the stage
    g[178] = stage + saltire(3.5, 3.5, 3.5)                    # the whole stage
    g[182] = stage + rect(0, 0, 7, 2)                          # the audience side
    g[183] = stage + plus(3.5, 3.5, 1.5)                       # the stage's centre
    g[184] = ring(4.5, 4.5, 3) + square(0, 0, 9)               # circling the stage
    g[149] = square(0, 0, 9) + square(2, 2, 5)                 # stage inside the room
    g[151] = rect(3, 0, 4, 7) + stroke((0.5, 1.5), (6.5, 5.5), 1, caps=False) + \
        stroke((0.5, 5.5), (6.5, 1.5), 1, caps=False)          # asterisk: a note
    g[152] = wave(7, 0.75, 1) + wave(7, 0.75, 1).moved(0, 3)   # approximately
    g[156] = ring(2.5, 2.5, 2.5) + ring(6.5, 2.5, 2.5)         # endlessly


def _pins(g):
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


def designs():
    g = {}
    _accents(g)
    _holds_and_keys(g)
    _staples(g)
    _repeats(g)
    _music(g)
    _ad_lib(g)
    _stage_and_misc(g)
    _pins(g)
    for code, (left, right) in NARROW_BOX_BEARINGS.items():
        g[code] = (g[code], left, right)
    return g
