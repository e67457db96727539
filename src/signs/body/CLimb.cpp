/*
 * Builds limb signs and swaps one glyph for another within a family to put a mark on or take it
 * off. A family table, built once on first use, ties each plain glyph to its marked variants. The
 * setters look the current character up among the plain glyphs, Unadorn looks it up among the
 * variants, and both hand the result to TakeGlyph, which changes the character and refits the
 * frame. Because of these two lookups a marked glyph takes a second mark only after Unadorn. A
 * sign can also be made from a joint, by arithmetic on the joint's character.
 */
#include "CLimb.h"

#include "BodyGlyphIds.h"
#include "BodySignConversion.h"
#include "CJoint.h"
#include "ScoreTypes.h"
#include "SignRegistry.h"
#include "SymbolRecord.h"
#include "globals.h"

#include <array>
#include <vector>

namespace {

// Two kinds of key share the table: the enum constants, which run from 19 to 35, and the
// identifiers from 5902 on. Some keys lead straight to a marked glyph, such as 5902 to 86, the
// bottom variant of 85.
constexpr std::array<SBodyGlyphId, 35> kLimbKeys{{
    {CLimb::LeftUpperArm, 208},
    {CLimb::LeftLowerArm, 218},
    {CLimb::LeftWristArea, 228},
    {CLimb::LeftKnuckleArea, 238},
    {CLimb::RightUpperArm, 203},
    {CLimb::RightLowerArm, 213},
    {CLimb::RightWristArea, 223},
    {CLimb::RightKnuckleArea, 233},
    {CLimb::LeftThigh, 168},
    {CLimb::LeftCalf, 178},
    {CLimb::LeftAboveFoot, 188},
    {CLimb::LeftInstep, 198},
    {CLimb::RightThigh, 163},
    {CLimb::RightCalf, 173},
    {CLimb::RightAboveFoot, 183},
    {CLimb::RightInstep, 193},
    {CLimb::HeelTip, 100},
    {5902, 86},
    {5903, 87},
    {5905, 85},
    {5906, 99},
    {5909, 158},
    {5934, 121},
    {5935, 138},
    {5936, 133},
    {5937, 153},
    {5938, 148},
    {5939, 143},
    {5940, 128},
    {5946, 106},
    {5947, 116},
    {5952, 90},
    {5953, 91},
    {5964, 88},
    {5965, 89},
}};

// A plain limb glyph and its marked variants; 0 where the family has none.
struct SLimbFamily {
    SInt16 plain;
    SInt16 bottom;
    SInt16 top;
    SInt16 fingerRight;
    SInt16 fingerLeft;
    SInt16 thumbRight;
    SInt16 thumbLeft;
    SInt16 tip;
};

std::vector<SLimbFamily> MakeFamilies() {
    std::vector<SLimbFamily> families{
        {85, 86, 87, 88, 89, 90, 91, 99},
        {92, 93, 94, 95, 96, 97, 98, 100},
        {121, 122, 123, 124, 125, 126, 127, 0},
        {158, 159, 160, 0, 0, 161, 162, 0},
    };
    constexpr std::array<SInt16, 4> kTips{247, 248, 251, 252};
    for (SInt16 i = 0; i < 4; ++i) {
        // The first family is 101 to 105 with tip 247. Right and left share one finger glyph, p +
        // 3, and one thumb glyph, p + 4, so the side makes no difference here.
        const SInt16 p = SInt16(101 + 5 * i);
        families.push_back({p, SInt16(p + 1), SInt16(p + 2), SInt16(p + 3), SInt16(p + 3), SInt16(p + 4),
                            SInt16(p + 4), kTips[size_t(i)]});
    }
    for (SInt16 p = 128; p <= 153; p += 5) {
        families.push_back(
            {p, SInt16(p + 1), SInt16(p + 2), SInt16(p + 3), SInt16(p + 3), SInt16(p + 4), SInt16(p + 4), 0});
    }
    // The leg and arm parts have the thumb side before the finger side.
    for (SInt16 p = 163; p <= 238; p += 5) {
        families.push_back(
            {p, SInt16(p + 1), SInt16(p + 2), SInt16(p + 4), SInt16(p + 4), SInt16(p + 3), SInt16(p + 3), 0});
    }
    constexpr std::array<SInt16, 4> kPartTips{249, 250, 253, 254};
    for (SInt16 i = 0; i < 4; ++i) {
        // The plain glyphs 243 to 246 have a tip variant and nothing else, so the other setters
        // leave them as they are.
        families.push_back({SInt16(243 + i), 0, 0, 0, 0, 0, 0, kPartTips[size_t(i)]});
    }
    return families;
}

const std::vector<SLimbFamily>& Families() {
    // Nothing changes the vector after it is built, so the pointers into it that the two lookups
    // return stay valid.
    static const std::vector<SLimbFamily> families = MakeFamilies();
    return families;
}

const SLimbFamily* PlainFamily(SInt16 ch) {
    for (const SLimbFamily& family : Families()) {
        if (family.plain == ch) {
            return &family;
        }
    }
    return nullptr;
}

const SLimbFamily* VariantFamily(SInt16 ch) {
    for (const SLimbFamily& family : Families()) {
        for (const SInt16 v : {family.bottom, family.top, family.fingerRight, family.fingerLeft,
                               family.thumbRight, family.thumbLeft, family.tip}) {
            // 0 stands for a missing variant and must not match, or a sign whose character is 0
            // would be found in the first family with a gap.
            if (v != 0 && v == ch) {
                return &family;
            }
        }
    }
    return nullptr;
}

} // namespace

CLimb::CLimb(SInt32 key) {
    GetFontInfo(key, mFont, mChar);
    if (mFont != 0) {
        mFontName.Assign(UGlyphTables::FamilyName(ETanzoFamily::TanzoLimb));
    }
    // The size follows the magnification: at a factor of 2 a new limb gets size 30.
    mSize = static_cast<SInt16>(15 * gMagFactor);
    SetUserCon(static_cast<SInt32>(kUserCon));
    SetPaneID(gPaneCount++);
    SetFrameToCharWidth(true);
}

CLimb::CLimb(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, SInt16 font, SInt16 size, SInt16 ch)
    : CNonStretchSymbol(paneInfo, viewInfo, font, static_cast<SInt16>(size * gMagFactor), ch) {}

CLimb::CLimb(CHandleStream& stream, SInt16 version) : CNonStretchSymbol(stream, version) {
    SetUserCon(static_cast<SInt32>(kUserCon));
}

CSymbol* CLimb::Copy(bool) {
    return new CLimb(*this);
}

void CLimb::GetFontInfo(SInt32 key, SInt16& font, SInt16& ch) const {
    FindBodyGlyph(kLimbKeys, key, ETanzoFamily::TanzoLimb, font, ch);
}

// ---------------------------------------------------------------- marks

void CLimb::TakeGlyph(SInt16 ch) {
    // A 0 from the family table means that there is no such variant, and the sign keeps its glyph.
    if (ch != 0 && ch != mChar) {
        mChar = ch;
        SetFrameToCharWidth(true);
    }
}

// Takes any variant back in one step: 105, a thumb glyph, is found in the family of 101 and
// becomes 101. A plain glyph is in no variant list and stays.
void CLimb::Unadorn() {
    if (const SLimbFamily* family = VariantFamily(mChar)) {
        TakeGlyph(family->plain);
    }
}

void CLimb::SetBottomTick() {
    if (const SLimbFamily* family = PlainFamily(mChar)) {
        TakeGlyph(family->bottom);
    }
}

void CLimb::SetTopTick() {
    if (const SLimbFamily* family = PlainFamily(mChar)) {
        TakeGlyph(family->top);
    }
}

// The side matters in the families of 85 and 92, where right gives 88 or 95 and left 89 or 96.
void CLimb::SetFingerTick(UInt8 right) {
    if (const SLimbFamily* family = PlainFamily(mChar)) {
        TakeGlyph(right != 0 ? family->fingerRight : family->fingerLeft);
    }
}

void CLimb::SetThumbTick(UInt8 right) {
    if (const SLimbFamily* family = PlainFamily(mChar)) {
        TakeGlyph(right != 0 ? family->thumbRight : family->thumbLeft);
    }
}

void CLimb::SetTipTick() {
    if (const SLimbFamily* family = PlainFamily(mChar)) {
        TakeGlyph(family->tip);
    }
}

// ---------------------------------------------------------------- conversion

bool CLimb::ConvertJointToLimb(CJoint* joint) {
    if (joint == nullptr) {
        return false;
    }
    const SInt16 c = joint->GetChar();
    SInt16 glyph = 0;
    // Eight joint characters in a row map to plain limb glyphs five apart: 35 gives 203, 37 gives
    // 213 and 42 gives 238. The second range runs the same way from 163 to 198.
    if (c >= 35 && c <= 42) {
        glyph = SInt16(203 + 5 * (c - 35));
    } else if (c >= 50 && c <= 57) {
        glyph = SInt16(163 + 5 * (c - 50));
    } else {
        return false;
    }
    // Nothing is written before this point, so a refused joint leaves the sign unchanged.
    mFont = UGlyphTables::FamilyNumber(ETanzoFamily::TanzoLimb);
    mFontName.Assign(UGlyphTables::FamilyName(ETanzoFamily::TanzoLimb));
    mChar = glyph;
    // The sign keeps what the user gave it: staff, colour, size and white box.
    TakeOverGlyphSign(*this, *joint, static_cast<SInt32>(kUserCon));
    return true;
}

void CLimb::WriteInfoToHandle(CHandleStream& stream, Point origin) {
    WriteRecordStart(stream, kRecordType);
    WriteDerivedInfoToHandle(stream, origin);
    WriteRecordEnd(stream);
}

namespace {
// With white space, whose glyph offset differs across and down.
const StSignRegistration sLimbKind("CLimb", kLimbRecord, {&ReadElementOf<CLimb>, nullptr}, []() -> CSymbol* {
    auto* sign = new CLimb(SInt32(CLimb::LeftThigh));
    sign->SetMask(1);
    return sign;
});
} // namespace
