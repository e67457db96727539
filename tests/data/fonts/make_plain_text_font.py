#!/usr/bin/python3
# Builds plain/KSTestPlainSans.ttf, a small text font with a regular face and no bold one, for the
# tests of the bold the program makes itself and of small text drawn from outlines that no hinting
# fits to the pixels: the letters of "Hill Elm Hunt Tin" and the hyphen drawn from upright stems 90
# units wide and bars 80 high, 1000 units to the em, ascent 800, descent 200. At 9 to 12
# points a stem is about a pixel wide, as in a book face.
# Run with Debian's /usr/bin/python3, which has FontForge's module.
import fontforge
import os

font = fontforge.font()
font.fontname = "KSTestPlainSans-Regular"
font.familyname = "KSTestPlainSans"
font.fullname = "KSTestPlainSans Regular"
font.weight = "Regular"
font.os2_weight = 400
font.encoding = "UnicodeBmp"
font.em = 1000
font.ascent = 800
font.descent = 200

STEM = 90
BAR = 80


def box(pen, x0, y0, x1, y1):
    # Clockwise, as TrueType fills.
    pen.moveTo((x0, y0))
    pen.lineTo((x0, y1))
    pen.lineTo((x1, y1))
    pen.lineTo((x1, y0))
    pen.closePath()


def letter(char, width, boxes):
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


letter("E", 560, [stem(100, 700), bar(100, 500, 0), bar(100, 460, 320), bar(100, 500, 620)])
letter("H", 650, [stem(100, 700), stem(460, 700), bar(100, 550, 320)])
letter("I", 290, [stem(100, 700)])
letter("L", 530, [stem(100, 700), bar(100, 480, 0)])
letter("T", 600, [bar(40, 560, 620), stem(255, 620)])
letter("i", 270, [stem(90, 500), (90, 600, 180, 690)])
letter("l", 270, [stem(90, 720)])
letter("m", 750, [stem(90, 500), stem(330, 420), stem(570, 420), bar(90, 660, 420)])
letter("n", 570, [stem(90, 500), stem(390, 420), bar(90, 480, 420)])
letter("t", 400, [stem(150, 620), bar(60, 360, 420)])
letter("u", 570, [stem(90, 500, 80), stem(390, 500), bar(90, 480, 0)])
letter(" ", 300, [])
# A bar alone, far from any other ink: at 9 points it lies between two rows of pixel centres.
letter("-", 500, [bar(60, 440, 300)])

# Every other letter of the alphabet and the accented ones of Latin-1, so that the font system takes
# the family for a Latin text face (a font with a handful of letters is taken for a symbol font):
# plain blocks, which the tests never draw.
others = "ABCDFGJKMNOPQRSUVWXYZabcdefghjkopqrsvwxyz"
others += "".join(chr(c) for c in range(0xC0, 0x100) if c not in (0xD7, 0xF7))
for char in others:
    high = 700 if char.isupper() or char in "bdfhk" else 500
    letter(char, 560, [stem(100, high), stem(370, high), bar(100, 460, 0), bar(100, 460, high - BAR)])

out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "plain", "KSTestPlainSans.ttf")
font.generate(out)
