#!/usr/bin/python3
"""Builds the ten notation font families as TrueType files.

    /usr/bin/python3 generate.py --out DIR [--family NAME ...]

Byte b of a family is the glyph of code point U+F000 + b. Every glyph's ink sits on the
baseline and starts at x = 0, and its advance is its ink width rounded up to whole pixels of
the family's default size, so a sign's frame is its ink. Output is reproducible: the same
sources give the same bytes.
"""

import argparse
import math
import os
import sys

# Fixed timestamps in the font tables.
os.environ['SOURCE_DATE_EPOCH'] = '0'

import fontforge  # noqa: E402  (must see SOURCE_DATE_EPOCH)
import psMat  # noqa: E402

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from tanzo.families import ALL  # noqa: E402
from tanzo.placeholder import placeholders  # noqa: E402
from tanzo.relations import RELATIONS  # noqa: E402

UNITS_PER_PIXEL = 100
CODES = range(33, 255)


def _contour(points, clockwise=True):
    c = fontforge.contour()
    first = True
    for x, y in points:
        pt = (round(x * UNITS_PER_PIXEL, 2), round(y * UNITS_PER_PIXEL, 2))
        if first:
            c.moveTo(*pt)
            first = False
        else:
            c.lineTo(*pt)
    c.closed = True
    if c.isClockwise() != clockwise:
        c.reverseDirection()
    return c


def _draw(glyph, shape):
    """Realises the shape's adds and cuts in order as the glyph's outline."""
    layer = fontforge.layer()
    for kind, points in shape.ops:
        if kind == 'add':
            layer += _contour(points)
        else:
            # Cut = keep what lies both in the shape so far and in the outside of the cut.
            glyph.foreground = layer
            glyph.removeOverlap()
            layer = glyph.foreground
            layer += _contour([(-1e3, -1e3), (-1e3, 1e3), (1e3, 1e3), (1e3, -1e3)])
            layer += _contour(points, clockwise=False)
            glyph.foreground = layer
            glyph.intersect()
            layer = glyph.foreground
    glyph.foreground = layer
    glyph.removeOverlap()
    glyph.correctDirection()


def _place(glyph, left=0, right=0):
    """Ink on the baseline from x = left; advance = ink width rounded up, plus `right`."""
    x0, y0, x1, _ = glyph.boundingBox()
    glyph.transform(psMat.translate(-x0 + left * UNITS_PER_PIXEL, -y0))
    glyph.round()
    width_px = math.ceil((x1 - x0) / UNITS_PER_PIXEL - 0.01)
    glyph.width = (left + width_px + right) * UNITS_PER_PIXEL


def build(module, out_dir):
    name = module.FAMILY
    font = fontforge.font()
    font.encoding = 'UnicodeFull'
    em = module.SIZE * UNITS_PER_PIXEL
    font.em = em
    font.ascent = em - em // 8
    font.descent = em // 8
    font.familyname = font.fontname = font.fullname = name
    font.weight = 'Regular'
    font.version = '1.0'
    font.copyright = 'Kinescriber notation font, generated from its glyph definitions.'
    font.appendSFNTName('English (US)', 'UniqueID', name + ' 1.0')

    notdef = font.createChar(-1, '.notdef')
    notdef.width = em // 2

    real = module.designs()
    missing = [c for c in CODES if c not in real]
    shapes = dict(real)
    shapes.update(placeholders(missing, RELATIONS.get(name, []), module.SIZE))
    for code in CODES:
        design = shapes[code]
        shape, left, right = design if isinstance(design, tuple) else (design, 0, 0)
        glyph = font.createChar(0xF000 + code, 'uniF0%02X' % code)
        _draw(glyph, shape)
        _place(glyph, left, right)

    path = os.path.join(out_dir, name + '.ttf')
    font.generate(path, flags=('opentype', 'omit-instructions', 'no-FFTM-table'))
    font.close()
    return path


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--out', required=True)
    parser.add_argument('--family', action='append', help='build only this family')
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for module in ALL:
        if args.family and module.FAMILY not in args.family:
            continue
        build(module, args.out)


if __name__ == '__main__':
    main()
