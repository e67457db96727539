// Faces of one family and size that differ only in what is made from the plain shapes share the
// font they are drawn with. Whatever faces came first, a face must measure and draw exactly as it
// does when it is the first of its family and size.

#include "QDTextFont.h"
#include "UNotationFonts.h"

#include <QPainterPath>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A spelling of family that no other spelling in the test has, so that the font system finds the
// same family but the faces asked for in it find nothing made before them.
std::string Spelling(const std::string& family, unsigned number) {
    std::string spelled = family;
    unsigned bit = 0;
    for (char& c : spelled) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (letter && bit < 31) {
            const bool upper = ((number >> bit++) & 1) != 0;
            c = upper ? char(c & ~0x20) : char(c | 0x20);
        }
    }
    return spelled;
}

QDTextRun RunIn(const std::string& family, SInt16 size, Style face, const std::string& bytes) {
    QDTextRun run;
    run.fontName = family;
    run.size = size;
    run.face = face;
    run.bytes = bytes;
    run.pen = Point{40, 30};
    return run;
}

struct SLook {
    bool symbol = false;
    FontInfo info;
    std::vector<SInt32> widths;
    std::vector<Rect> bounds;
    Region pixels;
};

void ExpectSameMetrics(const FontInfo& a, const FontInfo& b, const std::string& what) {
    EXPECT_EQ(a.ascent, b.ascent) << what;
    EXPECT_EQ(a.descent, b.descent) << what;
    EXPECT_EQ(a.widMax, b.widMax) << what;
    EXPECT_EQ(a.leading, b.leading) << what;
}

SLook LookOf(const QDTextRun& run) {
    const QDTextFont font(run);
    SLook look;
    look.symbol = font.IsSymbol();
    look.info = font.Info();
    for (int b = 0; b < 256; ++b) {
        look.widths.push_back(font.CharWidth(UInt8(b)));
        Rect bounds;
        font.GlyphBounds(UInt8(b), bounds);
        look.bounds.push_back(bounds);
    }
    look.pixels = font.Pixels(run);
    return look;
}

} // namespace

TEST(FaceShapes, AFaceLooksTheSameWhateverFacesOfItsSizeCameFirst) {
    UNotationFonts::Activate();
    // A family with bold, oblique and bold oblique files of its own, and notation families, which
    // have none: their bold and italic are made up.
    const struct {
        std::string family;
        std::string text;
        bool symbol;
    } families[] = {
        {"DejaVu Sans", "Hag\xA5 f{}", false}, {"TanzoPins", "!\"#", true}, {"TanzoBody", "ABab", true}};
    const std::vector<Style> faces = {normal,
                                      bold,
                                      italic,
                                      Style(bold | italic),
                                      underline,
                                      Style(outline | bold),
                                      Style(shadow | italic),
                                      Style(condense | bold | italic),
                                      extend,
                                      Style(underline | italic)};
    const std::vector<SInt16> sizes = {9, 13, 31};
    unsigned spelling = 1;
    for (const auto& [family, text, symbol] : families) {
        // One spelling for every face and size in turn, so that each face finds what came before it.
        const std::string shared = Spelling(family, spelling++);
        for (const SInt16 size : sizes) {
            for (const Style face : faces) {
                const SLook after = LookOf(RunIn(shared, size, face, text));
                const SLook first = LookOf(RunIn(Spelling(family, spelling++), size, face, text));
                const std::string what =
                    family + " " + std::to_string(size) + " face " + std::to_string(face);
                EXPECT_EQ(first.symbol, symbol) << what;
                EXPECT_EQ(after.symbol, symbol) << what;
                ExpectSameMetrics(after.info, first.info, what);
                EXPECT_EQ(after.widths, first.widths) << what;
                EXPECT_EQ(after.bounds, first.bounds) << what;
                EXPECT_FALSE(first.pixels.IsEmpty()) << what;
                EXPECT_TRUE(after.pixels == first.pixels) << what;
            }
        }
    }
}

namespace {

// Element by element, with no tolerance.
bool SamePath(const QPainterPath& a, const QPainterPath& b) {
    if (a.elementCount() != b.elementCount() || a.fillRule() != b.fillRule()) {
        return false;
    }
    for (int i = 0; i < a.elementCount(); ++i) {
        const QPainterPath::Element &x = a.elementAt(i), &y = b.elementAt(i);
        if (x.type != y.type || x.x != y.x || x.y != y.y) {
            return false;
        }
    }
    return true;
}

} // namespace

TEST(FaceShapes, AFamilyMadeAtOneSizeIsAtEverySizeWhatItResolvesToThere) {
    UNotationFonts::Activate();
    // Families with bold and italic files and without, notation families, a family name the font
    // system stands another for, and one that no font has.
    const struct {
        std::string family;
        SInt16 first; // the size the family is first made at
    } families[] = {{"DejaVu Sans", 12}, {"DejaVu Sans Mono", 64}, {"Sans Serif", 1},
                    {"TanzoPins", 100},  {"Nowhere At All", 63},   {"DejaVu Sans Condensed", 30}};
    std::vector<SInt16> sizes;
    for (SInt16 size = 1; size <= 12; ++size) {
        sizes.push_back(size);
    }
    // About the sizes the font system makes up bold below, and past anything a page holds.
    for (const SInt16 size : {16, 24, 31, 32, 63, 64, 65, 100, 127, 128, 255, 256, 512, 1000, 4700, 32767}) {
        sizes.push_back(size);
    }
    const Style faces[] = {normal, bold, italic, Style(bold | italic), underline};
    std::string text; // codes from all over: letters, signs, accented letters, notation glyphs
    for (int code = 33; code < 256; code += 23) {
        text.push_back(char(code));
    }
    unsigned spelling = 1;
    for (const auto& [family, first] : families) {
        const std::string made = Spelling(family, spelling++);
        for (const Style face : faces) {
            (void)QDTextFont(RunIn(made, first, face, text)).Info();
        }
        for (const SInt16 size : sizes) {
            for (const Style face : faces) {
                const QDTextRun fromOther = RunIn(made, size, face, text);
                const QDTextRun resolved = RunIn(Spelling(family, spelling++), size, face, text);
                const QDTextFont a(fromOther), b(resolved);
                const std::string what =
                    family + " " + std::to_string(size) + " face " + std::to_string(face);
                EXPECT_EQ(a.IsSymbol(), b.IsSymbol()) << what;
                ExpectSameMetrics(a.Info(), b.Info(), what);
                for (int code = 0; code < 256; ++code) {
                    EXPECT_EQ(a.CharWidth(UInt8(code)), b.CharWidth(UInt8(code))) << what << " code " << code;
                }
                if (face == underline && size > 24) {
                    continue; // the line's union with the glyphs costs more than it tells
                }
                QPainterPath pa, pb;
                a.Outline(fromOther, pa);
                b.Outline(resolved, pb);
                EXPECT_FALSE(pb.isEmpty()) << what;
                EXPECT_TRUE(SamePath(pa, pb)) << what;
            }
        }
    }
}
