#!/usr/bin/python3
# Builds KSTestGlyphs.ttf, the small symbol font the font and text tests activate: a filled square
# at U+F041 (byte 'A' of a notation font) and an open square at U+F042, 1000 units to the em.
# Run with Debian's /usr/bin/python3, which has FontForge's module.
import fontforge
import os

font = fontforge.font()
font.fontname = "KSTestGlyphs"
font.familyname = "KSTestGlyphs"
font.fullname = "KSTestGlyphs"
font.encoding = "UnicodeFull"
font.em = 1000
font.ascent = 800
font.descent = 200


def square(glyph, x0, y0, x1, y1, clockwise):
    pen = glyph.glyphPen()
    points = [(x0, y0), (x0, y1), (x1, y1), (x1, y0)]
    if not clockwise:
        points.reverse()
    pen.moveTo(points[0])
    for p in points[1:]:
        pen.lineTo(p)
    pen.closePath()
    pen = None


filled = font.createChar(0xF041, "uniF041")
square(filled, 100, 0, 600, 500, True)
filled.width = 700

frame = font.createChar(0xF042, "uniF042")
square(frame, 100, 0, 600, 500, True)
square(frame, 200, 100, 500, 400, False)
frame.width = 700

space = font.createChar(0x20, "space")
space.width = 350

out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "KSTestGlyphs.ttf")
font.generate(out)
