// Placed glyph signs stand centred in their staff column: the column offsets are measured against
// the notation fonts as drawn, at magnification 1 and 2.

#include "CJoint.h"
#include "CLimb.h"

#include "GlyphSignParts.h"
#include "ImagePort.h"
#include "UNotationFonts.h"
#include "globals.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using F = ETanzoFamily;

struct SInk {
    int left = -1;
    int right = -1; // past the last column
};

class ColumnOffsets : public ::testing::Test {
protected:
    ColumnOffsets() { UNotationFonts::Activate(); }
    ~ColumnOffsets() override {
        gMagFactor = 1.0f;
        gSqSize = 7;
    }

    // The glyph's ink drawn with its origin at (20, 60).
    static SInk InkOf(SInt16 font, SInt16 size, SInt16 ch) {
        ImagePort port(80, 80);
        const Rect frame{0, 20, 60, 60};
        DrawGlyph(frame, frame, SGlyphMask{}, RGBBlack, font, size, ch);
        SInk ink;
        for (int x = 0; x < 80; ++x) {
            for (int y = 0; y < 80; ++y) {
                if (port.At(x, y) != 0xFFFFFF) {
                    if (ink.left < 0) {
                        ink.left = x - 20;
                    }
                    ink.right = x - 20 + 1;
                }
            }
        }
        return ink;
    }

    // Each sign placed with its frame's left edge on a column's left edge, then moved by its
    // offset: the ink's middle is the column's middle to within half a pixel. The glyphs stand on
    // the baseline, so none is moved up or down.
    static void ExpectCentred(CNonStretchSymbol& sign, const std::vector<SInt16>& chars) {
        for (const float mag : {1.0f, 2.0f}) {
            gMagFactor = mag;
            gSqSize = SInt32(7 * mag);
            const SInt16 size = SInt16(sign.GetSize() * mag);
            for (const SInt16 ch : chars) {
                SCOPED_TRACE(testing::Message()
                             << "font " << sign.GetFont() << " char " << ch << " at " << mag);
                sign.SetChar(ch);
                SInt16 dh = 0;
                SInt16 dv = 0;
                sign.CalcSquareOffset(dh, dv);
                const SInk ink = InkOf(sign.GetFont(), size, ch);
                ASSERT_GE(ink.left, 0) << "no ink";
                const int twiceMiddle = 2 * (dh + ink.left) + (ink.right - ink.left);
                EXPECT_LE(std::abs(twiceMiddle - gSqSize), 1)
                    << "offset " << dh << ", ink " << ink.left << ".." << ink.right << " in a column of "
                    << gSqSize << ": " << (gSqSize - ink.right - ink.left) / 2.0 << " would centre it";
                EXPECT_EQ(dv, 0);
            }
        }
        gMagFactor = 1.0f;
        gSqSize = 7;
    }

    static std::vector<SInt16> Range(SInt16 first, SInt16 last) {
        std::vector<SInt16> chars;
        for (SInt16 c = first; c <= last; ++c) {
            chars.push_back(c);
        }
        return chars;
    }
};

} // namespace

TEST_F(ColumnOffsets, JointsSitCentred) {
    CJoint joint(SInt32(5910));
    ExpectCentred(joint, Range(33, 62));
}

TEST_F(ColumnOffsets, LimbsSitCentred) {
    CLimb limb(SInt32(CLimb::LeftThigh));
    ExpectCentred(limb, Range(85, 254));
}

TEST_F(ColumnOffsets, BodyGlyphsSitCentred) {
    CNonStretchSymbol sign(SInt16(6101), 15);
    ASSERT_EQ(sign.GetFont(), UGlyphTables::FamilyNumber(F::TanzoBody));
    std::vector<SInt16> chars = Range(63, 87);
    for (const SInt16 c : {104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114,
                           115, 116, 117, 120, 165, 196, 197, 199, 222, 227}) {
        chars.push_back(c);
    }
    ExpectCentred(sign, chars);
}

TEST_F(ColumnOffsets, MiscSignsWithOffsetsSitCentred) {
    CNonStretchSymbol sign(SInt16(172), 14);
    ASSERT_EQ(sign.GetFont(), UGlyphTables::FamilyNumber(F::TanzoMisc));
    ExpectCentred(sign, {56, 57, 77, 93, 144});
}
