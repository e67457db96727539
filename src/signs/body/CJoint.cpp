/*
 * Turns palette identifiers into joint glyphs of the body font and swaps a glyph for its marked
 * variants. A new sign finds its character through kJointIds; AddJointTick then looks that
 * character up in kJointFamilies and refits the frame. No mark is stored: the character alone
 * carries it, so the record needs nothing beyond the glyph base's part.
 */
#include "CJoint.h"

#include "BodyGlyphIds.h"
#include "ScoreTypes.h"
#include "SignRegistry.h"
#include "SymbolRecord.h"
#include "globals.h"

#include <array>

namespace {

constexpr std::array<SBodyGlyphId, 30> kJointIds{{
    {5910, 33}, {5911, 35}, {5912, 37}, {5913, 39}, {5914, 41}, {5920, 48}, {5921, 50}, {5922, 52},
    {5923, 54}, {5924, 56}, {5929, 58}, {5930, 59}, {5931, 60}, {5932, 61}, {5933, 62}, {5941, 43},
    {5942, 44}, {5943, 45}, {5944, 46}, {5945, 47}, {5954, 34}, {5955, 36}, {5956, 38}, {5957, 40},
    {5958, 42}, {5959, 49}, {5960, 51}, {5961, 53}, {5962, 55}, {5963, 57},
}};

// A plain joint glyph and its glyphs for the marks none, above right, below right, above left and
// below left.
struct SJointFamily {
    SInt16 plain;
    std::array<SInt16, 5> byMark;
};

// The first twelve rows use one glyph for left and right marks; the last three have four separate
// ones. No glyph may stand in two rows, because FamilyOf returns the first row that holds it.
constexpr std::array<SJointFamily, 15> kJointFamilies{{
    {33, {33, 134, 133, 134, 133}},
    {34, {34, 136, 135, 136, 135}},
    {35, {35, 138, 137, 138, 137}},
    {36, {36, 140, 139, 140, 139}},
    {37, {37, 141, 142, 141, 142}},
    {38, {38, 143, 144, 143, 144}},
    {48, {48, 145, 146, 145, 146}},
    {49, {49, 148, 147, 148, 147}},
    {50, {50, 149, 150, 149, 150}},
    {51, {51, 152, 151, 152, 151}},
    {52, {52, 153, 154, 153, 154}},
    {53, {53, 156, 155, 156, 155}},
    {58, {58, 121, 124, 122, 123}},
    {59, {59, 125, 128, 126, 127}},
    {60, {60, 129, 132, 130, 131}},
}};

// Marked variants are searched as well as plain glyphs, so a marked joint can be marked anew or
// cleared: 134 leads to row 33, where belowRightJoint gives 133 and noJointTick gives 33.
const SJointFamily* FamilyOf(SInt16 ch) {
    for (const SJointFamily& family : kJointFamilies) {
        for (const SInt16 member : family.byMark) {
            if (member == ch) {
                return &family;
            }
        }
    }
    return nullptr;
}

// The column of a mark in a family's row; -1 for a value that is no mark.
int MarkColumn(UInt8 mark) {
    // Marks are compared whole, not bit by bit, so a combination such as 3 yields -1.
    switch (mark) {
    case CJoint::noJointTick:
        return 0;
    case CJoint::aboveRightJoint:
        return 1;
    case CJoint::belowRightJoint:
        return 2;
    case CJoint::aboveLeftJoint:
        return 3;
    case CJoint::belowLeftJoint:
        return 4;
    default:
        return -1;
    }
}

} // namespace

CJoint::CJoint(SInt32 id) {
    GetFontInfo(id, mFont, mChar);
    if (mFont != 0) {
        mFontName.Assign(UGlyphTables::FamilyName(ETanzoFamily::TanzoBody));
    }
    // Truncated to whole points: a magnification of 1.5 gives 22.
    mSize = static_cast<SInt16>(15 * gMagFactor);
    SetUserCon(static_cast<SInt32>(kUserCon));
    SetPaneID(gPaneCount++);
    // Comes last because the fit depends on the font, character and size set above.
    SetFrameToCharWidth(true);
}

CJoint::CJoint(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, SInt16 font, SInt16 size, SInt16 ch)
    : CNonStretchSymbol(paneInfo, viewInfo, font, size, ch) {}

CJoint::CJoint(CHandleStream& stream, SInt16 version) : CNonStretchSymbol(stream, version) {
    SetUserCon(static_cast<SInt32>(kUserCon));
}

CSymbol* CJoint::Copy(bool) {
    return new CJoint(*this);
}

void CJoint::GetFontInfo(SInt32 id, SInt16& font, SInt16& ch) const {
    FindBodyGlyph(kJointIds, id, ETanzoFamily::TanzoBody, font, ch);
}

void CJoint::AddJointTick(UInt8 mark) {
    const SJointFamily* family = FamilyOf(mChar);
    if (family == nullptr) {
        return;
    }
    if (const int column = MarkColumn(mark); column >= 0) {
        mChar = family->byMark[size_t(column)];
    }
    // Variants may differ in width, so the frame is fitted again; this also runs when an invalid
    // mark left the glyph alone.
    SetFrameToCharWidth(true);
}

// Measured on the body font: the arm joints (one stem, their ticks beside it) are 3 pixels wide,
// the leg joints, the shoulders and the small unsided crosses 5, the wide unsided crosses 7, a
// column's width.
void CJoint::CalcSquareOffset(SInt16& dh, SInt16& dv) const {
    if (gMagFactor == 2.0f) {
        CalcSquareOffset200(dh, dv);
        return;
    }
    dv = 0;
    // dh centres the glyph in the 7-pixel column: (7 - 3) / 2 = 2 for the arm joints, (7 - 5) / 2
    // = 1 for the next group and 0 for the full width.
    if (mChar >= 35 && mChar <= 42) {
        dh = 2;
    } else if ((mChar >= 33 && mChar <= 34) || (mChar >= 48 && mChar <= 62)) {
        dh = 1;
    } else {
        dh = 0;
    }
}

// The same character ranges as CalcSquareOffset with doubled offsets, so a change to either set of
// ranges belongs in both.
void CJoint::CalcSquareOffset200(SInt16& dh, SInt16& dv) const {
    dv = 0;
    if (mChar >= 35 && mChar <= 42) {
        dh = 4;
    } else if ((mChar >= 33 && mChar <= 34) || (mChar >= 48 && mChar <= 62)) {
        dh = 2;
    } else {
        dh = 0;
    }
}

void CJoint::WriteInfoToHandle(CHandleStream& stream, Point origin) {
    WriteRecordStart(stream, kRecordType);
    // Nothing follows the base's part, just as the stream constructor reads nothing after it.
    WriteDerivedInfoToHandle(stream, origin);
    WriteRecordEnd(stream);
}

namespace {
// With white space, whose glyph offset differs across and down.
const StSignRegistration sJointKind("CJoint", kJointRecord, {&ReadElementOf<CJoint>, nullptr},
                                    []() -> CSymbol* {
                                        // Identifier 5920 gives character 48, one of the glyphs
                                        // with marked variants.
                                        auto* sign = new CJoint(SInt32(5920));
                                        sign->SetMask(1);
                                        return sign;
                                    });
} // namespace
