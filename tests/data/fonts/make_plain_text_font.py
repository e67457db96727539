#!/usr/bin/python3
# Builds two small text families with a regular face and no bold one, for the tests of the bold the
# program makes itself and of small text drawn without smoothing:
# - plain/KSTestPlainSans.ttf, with no hinting program (no fpgm or prep table): nothing fits its
#   outlines to the pixels, so small text is drawn from its filled outlines;
# - plain/KSTestHintedSans.ttf, the same glyphs with TrueType hinting instructions (FontForge's
#   automatic ones: a font program, a control value program and every glyph's own), so small
#   text is drawn from the font system's hinted one-bit glyphs, as most installed families are.
# The letters of "Hill Elm Hunt Tin" and the hyphen are drawn from upright stems 90 units wide and
# bars 80 high, 1000 units to the em, ascent 800, descent 200. At 9 to 12 points a stem is about a
# pixel wide, as in a book face.
# Run with Debian's /usr/bin/python3, which has FontForge's module.
import fontforge
import os

STEM = 90
BAR = 80


def box(pen, x0, y0, x1, y1):
    # Clockwise, as TrueType fills.
    pen.moveTo((x0, y0))
    pen.lineTo((x0, y1))
    pen.lineTo((x1, y1))
    pen.lineTo((x1, y0))
    pen.closePath()


def letter(font, char, width, boxes):
    glyph = font.createChar(ord(char), fontforge.nameFromUnicode(ord(char)))
    pen = glyph.glyphPen()
    for b in boxes:
        box(pen, *b)
    pen = None
    glyph.removeOverlap()
    glyph.width = width


def stem(x, top, bottom=0):
    return (x, bottom, x + STEM, top)


def bar(x0, x1, y):
    return (x0, y, x1, y + BAR)


def build(family, hinted):
    font = fontforge.font()
    font.fontname = family + "-Regular"
    font.familyname = family
    font.fullname = family + " Regular"
    font.weight = "Regular"
    font.os2_weight = 400
    font.encoding = "UnicodeBmp"
    font.em = 1000
    font.ascent = 800
    font.descent = 200
    # FontForge writes TrueType instructions only for quadratic outlines (the boxes are the same).
    font.is_quadratic = hinted

    letter(font, "E", 560, [stem(100, 700), bar(100, 500, 0), bar(100, 460, 320), bar(100, 500, 620)])
    letter(font, "H", 650, [stem(100, 700), stem(460, 700), bar(100, 550, 320)])
    letter(font, "I", 290, [stem(100, 700)])
    letter(font, "L", 530, [stem(100, 700), bar(100, 480, 0)])
    letter(font, "T", 600, [bar(40, 560, 620), stem(255, 620)])
    letter(font, "i", 270, [stem(90, 500), (90, 600, 180, 690)])
    letter(font, "l", 270, [stem(90, 720)])
    letter(font, "m", 750, [stem(90, 500), stem(330, 420), stem(570, 420), bar(90, 660, 420)])
    letter(font, "n", 570, [stem(90, 500), stem(390, 420), bar(90, 480, 420)])
    letter(font, "t", 400, [stem(150, 620), bar(60, 360, 420)])
    letter(font, "u", 570, [stem(90, 500, 80), stem(390, 500), bar(90, 480, 0)])
    letter(font, " ", 300, [])
    # A bar alone, far from any other ink: at 9 points it lies between two rows of pixel centres.
    letter(font, "-", 500, [bar(60, 440, 300)])

    # Every other letter of the alphabet and the accented ones of Latin-1, so that the font system
    # takes the family for a Latin text face (a font with a handful of letters is taken for a symbol
    # font): plain blocks, which the tests never draw.
    others = "ABCDFGJKMNOPQRSUVWXYZabcdefghjkopqrsvwxyz"
    others += "".join(chr(c) for c in range(0xC0, 0x100) if c not in (0xD7, 0xF7))
    for char in others:
        high = 700 if char.isupper() or char in "bdfhk" else 500
        letter(font, char, 560,
               [stem(100, high), stem(370, high), bar(100, 460, 0), bar(100, 460, high - BAR)])

    if hinted:
        # Stem hints first: the instructions are made from them.
        font.selection.all()
        font.autoHint()
        font.autoInstr()
        inked = [glyph for glyph in font.glyphs() if not glyph.foreground.isEmpty()]
        if not all(len(glyph.ttinstrs) > 0 for glyph in inked):
            raise SystemExit(family + ": a glyph with ink was left without instructions")

    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "plain", family + ".ttf")
    font.generate(out)


build("KSTestPlainSans", hinted=False)
build("KSTestHintedSans", hinted=True)
