#include "CSpaceMeasure.h"

#include "CModalDialogs.h"
#include "ResourceStore.h"
#include "ScoreTypes.h"
#include "SignRegistry.h"
#include "SymbolRecord.h"
#include "SysBeep.h"
#include "globals.h"

#include <array>
#include <cmath>

namespace {

struct STypeGlyph {
    ETanzoFamily family;
    SInt16 ch; // degree 1, direction 0
};

// Types 1 to 14.
constexpr std::array<STypeGlyph, 14> kTypeGlyphs{{
    {ETanzoFamily::TanzoSpace2, 33},
    {ETanzoFamily::TanzoSpace2, 39},
    {ETanzoFamily::TanzoSpace2, 45},
    {ETanzoFamily::TanzoSpace2, 53},
    {ETanzoFamily::TanzoSpace2, 59},
    {ETanzoFamily::TanzoSpace2, 65},
    {ETanzoFamily::TanzoSpace, 33},
    {ETanzoFamily::TanzoSpace, 81},
    {ETanzoFamily::TanzoSpace, 129},
    {ETanzoFamily::TanzoSpace, 177},
    {ETanzoFamily::TanzoSpace2, 71},
    {ETanzoFamily::TanzoSpace2, 72},
    {ETanzoFamily::TanzoSpace2, 73},
    {ETanzoFamily::TanzoSpace2, 74},
}};

// The degree-bearing families of the second space font: six glyphs from each base, eight from the
// extension's.
constexpr std::array<SInt16, 6> kSpace2Bases{33, 39, 45, 53, 59, 65};
constexpr SInt16 kExtendBase = 45;
// The over-front families: eight directions for each of six degrees from each base.
constexpr SInt16 kFirstOverFront = 33;
constexpr SInt16 kOverFrontSpan = 48;
constexpr SInt16 kLastOverFront = kFirstOverFront + 4 * kOverFrontSpan - 1;
constexpr SInt16 kDirections = 8;

// The close and spread glyphs of degrees 1 and 4 that have turned forms, and those forms.
constexpr std::array<SInt16, 4> kTurnable{59, 62, 65, 68};
constexpr SInt16 kFirstTurnedCounter = 75;
constexpr SInt16 kFirstTurnedClockwise = 79;
// The glyphs of the second space font that signs show: the degree families, the signs without
// degrees and the turned forms.
constexpr SInt16 kFirstSpace2Glyph = 33;
constexpr SInt16 kLastSpace2Glyph = kFirstTurnedClockwise + 3;

bool IsSpace(SInt16 font) {
    return UGlyphTables::IsFamily(font, ETanzoFamily::TanzoSpace);
}

bool IsSpace2(SInt16 font) {
    return UGlyphTables::IsFamily(font, ETanzoFamily::TanzoSpace2);
}

UInt8 Space2Degrees(SInt16 base) {
    return base == kExtendBase ? CSpaceMeasure::kMaxExtendDegree : CSpaceMeasure::kMaxDegree;
}

// The base glyph of a degree-bearing glyph of the second space font; 0 for any other glyph.
SInt16 Space2Base(SInt16 ch) {
    for (const SInt16 base : kSpace2Bases) {
        if (ch >= base && ch < base + SInt16(Space2Degrees(base))) {
            return base;
        }
    }
    return 0;
}

// The base glyph of an over-front glyph; 0 for any other glyph.
SInt16 OverFrontBase(SInt16 ch) {
    if (ch < kFirstOverFront || ch > kLastOverFront) {
        return 0;
    }
    return SInt16(kFirstOverFront + (ch - kFirstOverFront) / kOverFrontSpan * kOverFrontSpan);
}

// Turned close and spread glyphs: which upright glyph and which way (-1 counter-clockwise,
// +1 clockwise); 0 when ch is not turned.
SInt16 TurnedSense(SInt16 ch, SInt16& upright) {
    if (ch >= kFirstTurnedCounter && ch < kFirstTurnedCounter + 4) {
        upright = kTurnable[size_t(ch - kFirstTurnedCounter)];
        return -1;
    }
    if (ch >= kFirstTurnedClockwise && ch < kFirstTurnedClockwise + 4) {
        upright = kTurnable[size_t(ch - kFirstTurnedClockwise)];
        return 1;
    }
    return 0;
}

// The glyph of upright turned one way (sense -1 or +1); 0 when it has no turned form.
SInt16 TurnedGlyph(SInt16 upright, SInt16 sense) {
    for (size_t i = 0; i < kTurnable.size(); ++i) {
        if (kTurnable[i] == upright) {
            return SInt16((sense < 0 ? kFirstTurnedCounter : kFirstTurnedClockwise) + SInt16(i));
        }
    }
    return 0;
}

// What a glyph of the space fonts says of its sign: its direction, its steps and, where the glyph
// shows one, its degree (0 where it does not).
struct SGlyphState {
    SInt16 direction = 0;
    SInt16 steps = 0;
    UInt8 degree = 0;
};

// False for a glyph the program does not make, whose sign keeps what its record says.
bool StateOfGlyph(SInt16 font, SInt16 ch, SGlyphState& state) {
    if (IsSpace(font)) {
        const SInt16 base = OverFrontBase(ch);
        if (base == 0) {
            return false;
        }
        state.direction = SInt16((ch - base) % kDirections);
        state.steps = kDirections;
        state.degree = UInt8((ch - base) / kDirections + 1);
        return true;
    }
    if (!IsSpace2(font) || ch < kFirstSpace2Glyph || ch > kLastSpace2Glyph) {
        return false;
    }
    // No glyph of the second space font turns in steps; the turned close and spread glyphs are
    // those of degrees 1 and 4.
    state.direction = 0;
    state.steps = 0;
    SInt16 upright = ch;
    TurnedSense(ch, upright);
    if (const SInt16 base = Space2Base(upright); base != 0) {
        state.degree = UInt8(upright - base + 1);
    }
    return true;
}

} // namespace

// ---------------------------------------------------------------- construction

CSpaceMeasure* CSpaceMeasure::MakeSpaceMeasure(SInt16 type, UInt8 degree) {
    SInt16 font = 0;
    SInt16 ch = 0;
    CSpaceMeasure probe;
    probe.GetFontInfo(type, font, ch);
    if (const SInt16 error = probe.GetDegreeInfo(font, ch, degree); error != 0) {
        DoBadDegreeAlert(error);
        return nullptr;
    }
    auto* sign = new CSpaceMeasure();
    sign->mDegree = degree;
    sign->mDirection = 0;
    sign->mFont = font;
    sign->mChar = ch;
    if (type >= 1 && type <= SInt16(kTypeGlyphs.size())) {
        sign->mFontName.Assign(UGlyphTables::FamilyName(kTypeGlyphs[size_t(type - 1)].family));
    }
    sign->mSize = static_cast<SInt16>(12 * gMagFactor);
    sign->mDegreesOfRotation = sign->FindDegreesOfRotation(font, ch);
    sign->SetPaneID(gPaneCount++);
    sign->SetFrameToCharWidth(true);
    return sign;
}

UInt8 CSpaceMeasure::MostDegrees(SInt16 type) {
    if (type < 1 || type > SInt16(kTypeGlyphs.size())) {
        return kMaxDegree;
    }
    const STypeGlyph& glyph = kTypeGlyphs[size_t(type - 1)];
    return glyph.family == ETanzoFamily::TanzoSpace2 ? Space2Degrees(glyph.ch) : kMaxDegree;
}

CSpaceMeasure::CSpaceMeasure(CHandleStream& stream, SInt16 version) : CRotator(stream, version) {
    static constexpr const char* kFields[] = {"degree"};
    stream.NameFields(kFields);
    stream >> mDegree;
    // The glyph is what the notator saw: a direction, step count or degree other than the
    // glyph's would turn or change the sign into glyphs of other degrees or families.
    if (SGlyphState glyph; StateOfGlyph(mFont, mChar, glyph)) {
        mDirection = SInt16(TakeGlyphsRead(mDirection, glyph.direction, "space-measurement sign direction"));
        mDegreesOfRotation =
            SInt16(TakeGlyphsRead(mDegreesOfRotation, glyph.steps, "space-measurement sign rotation steps"));
        mDegree = glyph.degree != 0
                      ? UInt8(TakeGlyphsRead(mDegree, glyph.degree, "space-measurement sign degree"))
                      : UInt8(ClampRead(mDegree, 1, kMaxExtendDegree, "space-measurement sign degree"));
        return;
    }
    if (mDegreesOfRotation != 0 && mDegreesOfRotation != kDirections) {
        StScoreReadLog::Note("space-measurement sign rotation steps out of range: taken from the glyph");
        mDegreesOfRotation = FindDegreesOfRotation(mFont, mChar);
    }
    mDirection = SInt16(ClampRead(mDirection, 0, kDirections - 1, "space-measurement sign direction"));
    mDegree = UInt8(ClampRead(mDegree, 1, kMaxExtendDegree, "space-measurement sign degree"));
}

CSpaceMeasure::CSpaceMeasure(const CSpaceMeasure& source) : CRotator(source), mDegree(source.mDegree) {
    SetPaneID(gPaneCount++);
}

CSymbol* CSpaceMeasure::Copy(bool) {
    return new CSpaceMeasure(*this);
}

// ---------------------------------------------------------------- tables

void CSpaceMeasure::GetFontInfo(SInt16 type, SInt16& font, SInt16& ch) const {
    if (type < 1 || type > SInt16(kTypeGlyphs.size())) {
        font = 0;
        ch = 100;
        return;
    }
    const STypeGlyph& glyph = kTypeGlyphs[size_t(type - 1)];
    font = UGlyphTables::FamilyNumber(glyph.family);
    ch = glyph.ch;
}

SInt16 CSpaceMeasure::FindDegreesOfRotation(SInt16 font, SInt16) const {
    return IsSpace(font) ? kDirections : 0;
}

bool CSpaceMeasure::IsContract() const {
    return (IsSpace2(mFont) && mChar >= 33 && mChar <= 44) || (IsSpace(mFont) && mChar >= 33 && mChar <= 80);
}

bool CSpaceMeasure::IsExtend() const {
    return (IsSpace2(mFont) && mChar >= 45 && mChar <= 58) || (IsSpace(mFont) && mChar >= 81 && mChar <= 128);
}

SInt16 CSpaceMeasure::AngleToOffset8(SInt16 angle) {
    return SInt16(SInt32(std::trunc((angle + 22.5) / 45.0)) % kDirections);
}

// ---------------------------------------------------------------- degrees

SInt16 CSpaceMeasure::GetDegreeInfo(SInt16 font, SInt16& ch, UInt8 degree) const {
    if (degree == 1) {
        return 0;
    }
    if (degree == 0) {
        return kDegreeTooLow;
    }
    if (IsSpace(font)) {
        if (ch == 33 || ch == 81 || ch == 129 || ch == 177) {
            if (degree > kMaxDegree) {
                return kDegreeTooHigh;
            }
            ch = SInt16(ch + kDirections * (degree - 1) + mDirection);
        }
        return 0;
    }
    if (IsSpace2(font) && Space2Base(ch) == ch) {
        if (degree > Space2Degrees(ch)) {
            return kDegreeTooHigh;
        }
        ch = SInt16(ch + degree - 1);
    }
    return 0;
}

void CSpaceMeasure::DoBadDegreeAlert(SInt16 error) {
    Str255 message;
    GetIndString(message, kDegreeAlertStrings, error == kDegreeTooHigh ? 3 : 1);
    // The title names what went wrong in the user's words, as the other alerts do.
    CModalDialogs::NoteAlert(Str255("Degree Error").data, message.data);
}

void CSpaceMeasure::ChangeDegree(UInt8 degree) {
    // The base glyph comes from the character itself, so a degree that does not match it (a
    // damaged file) cannot lead the sign out of its family.
    SInt16 ch = mChar;
    SInt16 sense = 0;
    if (IsSpace(mFont)) {
        if (const SInt16 base = OverFrontBase(mChar); base != 0) {
            ch = base;
        }
    } else if (IsSpace2(mFont)) {
        SInt16 upright = 0;
        if (const SInt16 base = Space2Base(mChar); base != 0) {
            ch = base;
        } else if ((sense = TurnedSense(mChar, upright)) != 0) {
            ch = Space2Base(upright);
        }
    }
    if (const SInt16 error = GetDegreeInfo(mFont, ch, degree); error != 0) {
        DoBadDegreeAlert(error);
        return;
    }
    if (sense != 0) {
        // Only degrees 1 and 4 have turned forms.
        const SInt16 turned = TurnedGlyph(ch, sense);
        if (turned == 0) {
            SysBeep(1);
            return;
        }
        ch = turned;
    } else if (IsSpace(mFont) && degree == 1 && OverFrontBase(mChar) != 0) {
        ch = SInt16(ch + mDirection);
    }
    // The signs without degrees were left as they are by GetDegreeInfo: they keep their glyph.
    mChar = ch;
    mDegree = degree;
    Refresh();
    SetFrameToCharWidth(true);
}

// ---------------------------------------------------------------- turning

void CSpaceMeasure::Turn(bool clockwise, bool redraw) {
    if (mDegreesOfRotation == kDirections) {
        const SInt16 step = clockwise ? 1 : -1;
        mDirection = SInt16(mDirection + step);
        mChar = SInt16(mChar + step);
        if (mDirection > kDirections - 1) {
            mDirection = 0;
            mChar = SInt16(mChar - kDirections);
        } else if (mDirection < 0) {
            mDirection = kDirections - 1;
            mChar = SInt16(mChar + kDirections);
        }
    } else if (IsSpace2(mFont)) {
        SInt16 upright = 0;
        const SInt16 sense = TurnedSense(mChar, upright);
        const SInt16 wanted = clockwise ? 1 : -1;
        if (sense == -wanted) {
            mChar = upright;
        } else if (sense == 0) {
            if (const SInt16 turned = TurnedGlyph(mChar, wanted); turned != 0) {
                mChar = turned;
            }
        }
    } else {
        SysBeep(1);
        return;
    }
    if (redraw) {
        Refresh();
    }
    SetFrameToCharWidth(true);
}

void CSpaceMeasure::RotateClockwise(bool, bool redraw) {
    Turn(true, redraw);
}

void CSpaceMeasure::RotateCounterClockwise(bool, bool redraw) {
    Turn(false, redraw);
}

void CSpaceMeasure::RotateToAngle(SInt16 angle, bool redraw) {
    if (mDegreesOfRotation != kDirections) {
        SysBeep(1);
        return;
    }
    mChar = SInt16(mChar - mDirection);
    mDirection = AngleToOffset8(angle);
    mChar = SInt16(mChar + mDirection);
    if (redraw) {
        Refresh();
    }
    SetFrameToCharWidth(true);
}

// ---------------------------------------------------------------- placement and selection

void CSpaceMeasure::CalcSquareOffset(SInt16& dh, SInt16& dv) const {
    dv = 0;
    // The body-column tests look at the sign's staff, which they may have to find first.
    auto* self = const_cast<CSpaceMeasure*>(this);
    const bool inLeft = self->IsInLeftBodyColumn();
    const bool inRight = self->IsInRightBodyColumn();
    if (IsSpace2(mFont)) {
        if (mChar >= 33 && mChar <= 35) {
            dh = 1;
        } else if (mChar >= 36 && mChar <= 41) {
            dh = 0;
        } else if (mChar >= 42 && mChar <= 44) {
            dh = 6;
        } else if (mChar >= 45 && mChar <= 50) {
            dh = 1;
        } else if (mChar >= 51 && mChar <= 58) {
            dh = 0;
        }
        return;
    }
    if (!IsSpace(mFont) || OverFrontBase(mChar) == 0) {
        return;
    }
    const SInt16 base = OverFrontBase(mChar);
    const SInt16 degree = SInt16((mChar - base) / kDirections + 1);
    const SInt16 d = SInt16((mChar - base) % kDirections);
    if (base == 33) {
        dh = (d == 1 || d == 2) ? 7 : 0;
    } else if (base == 81 || base == 177) {
        dh = (d == 1 || d == 2) ? 5 : 0;
    } else if (degree == 3) {
        dh = d % 2 == 0 ? 0 : -1;
    } else if (degree != 1) {
        static constexpr std::array<SInt16, 8> kSign{0, -1, 1, -1, 0, -1, 1, -1};
        dh = kSign[size_t(d)];
    } else if (inRight && !inLeft) {
        dh = 1;
    } else {
        static constexpr std::array<SInt16, 8> kFirst{-1, -1, 1, -1, 0, -1, 1, -1};
        dh = kFirst[size_t(d)];
    }
}

void CSpaceMeasure::SpendTime(const EventRecord& event) {
    CSymbol::SpendTime(event);
}

// ---------------------------------------------------------------- record

void CSpaceMeasure::WriteInfoToHandle(CHandleStream& stream, Point origin) {
    WriteRecordStart(stream, kRecordType);
    CRotator::WriteInfoToHandle(stream, origin);
    stream << mDegree;
    WriteRecordEnd(stream);
}

namespace {
// With white space, whose glyph offset differs across and down.
CSymbol* SampleSpaceMeasure() {
    CSpaceMeasure* sign = CSpaceMeasure::MakeSpaceMeasure(CSpaceMeasure::KSignFront1Degree, 3);
    sign->SetMask(1);
    return sign;
}
const StSignRegistration sSpaceMeasureKind("CSpaceMeasure", kSpaceMeasureRecord,
                                           {&ReadElementOf<CSpaceMeasure>, nullptr}, &SampleSpaceMeasure);
} // namespace
