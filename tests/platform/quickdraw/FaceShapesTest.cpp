// Faces of one family and size that differ only in what is made from the plain shapes share the
// font they are drawn with. Whatever faces came first, a face must measure and draw exactly as it
// does when it is the first of its family and size.

#include "QDTextFont.h"
#include "UNotationFonts.h"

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
                EXPECT_EQ(after.info.ascent, first.info.ascent) << what;
                EXPECT_EQ(after.info.descent, first.info.descent) << what;
                EXPECT_EQ(after.info.widMax, first.info.widMax) << what;
                EXPECT_EQ(after.info.leading, first.info.leading) << what;
                EXPECT_EQ(after.widths, first.widths) << what;
                EXPECT_EQ(after.bounds, first.bounds) << what;
                EXPECT_FALSE(first.pixels.IsEmpty()) << what;
                EXPECT_TRUE(after.pixels == first.pixels) << what;
            }
        }
    }
}
