/*
 * Makes, draws, alters and stores repeat signs: one or two slashes rising to the right, with a dot
 * at the upper left, the lower right, both or neither. A single kind number from 1 to 8 holds
 * slash count and dots together. DoQDInstructions looks the kind up in kLooks, while
 * ChangeRepeatDot steps from kind to kind through four tables, so the tables and kLooks must
 * agree.
 */
#include "CRepeat.h"

#include "MovementSigns.h"
#include "QuickDraw.h"
#include "ScoreTypes.h"
#include "SignRegistry.h"
#include "StColorPenState.h"
#include "SymbolRecord.h"
#include "USignDraw.h"
#include "globals.h"

#include <algorithm>

using namespace USignDraw;

namespace {

void Line(SInt32 h1, SInt32 v1, SInt32 h2, SInt32 v2) {
    MoveTo(h1, v1);
    LineTo(h2, v2);
}

// The slashes and dots of each kind, by kind - 1.
struct SRepeatLook {
    bool doubleSlash;
    bool topDot;
    bool bottomDot;
};
// Kind 4, for example, is the fourth entry: two slashes and the bottom dot only.
constexpr SRepeatLook kLooks[] = {
    {false, true, true},  {true, true, true},   {true, true, false},  {true, false, true},
    {true, false, false}, {false, true, false}, {false, false, true}, {false, false, false},
};

// The kinds a dot change leads to: {from, to} for add top, remove top, add bottom, remove bottom.
struct SDotChange {
    UInt8 from;
    UInt8 to;
};
// Kinds that already have the dot are left out, and the slash count never changes: 4 (double,
// bottom dot) leads to 2 (double, both dots). Each remove table is the matching add table
// reversed.
constexpr SDotChange kAddTop[] = {{4, 2}, {5, 3}, {7, 1}, {8, 6}};
constexpr SDotChange kRemoveTop[] = {{1, 7}, {2, 4}, {3, 5}, {6, 8}};
constexpr SDotChange kAddBottom[] = {{3, 2}, {5, 4}, {6, 1}, {8, 7}};
constexpr SDotChange kRemoveBottom[] = {{1, 6}, {2, 3}, {4, 5}, {7, 8}};

} // namespace

// ---------------------------------------------------------------- making and copying

CRepeat* CRepeat::MakeRepeat(UInt8 kind, SInt32 n) {
    SPaneInfo pane;
    SViewInfo view;
    NewSignInfo(n * gSqSize, n * gSqSize, kUserCon, pane, view);
    auto* sign = new CRepeat(pane, view, kind);
    sign->SetLineThickness(static_cast<SInt32>(gMagFactor));
    return sign;
}

CRepeat::CRepeat(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, UInt8 kind)
    : CStretchSymbol(paneInfo, viewInfo), mType(kind) {}

// The kind is kept as read; one outside 1 to 8 is neither drawn nor changed by ChangeRepeatDot.
CRepeat::CRepeat(CHandleStream& stream, SInt16) : CStretchSymbol(stream) {
    SetUserCon(static_cast<SInt32>(kUserCon));
    static constexpr const char* kFields[] = {"kind"};
    stream.NameFields(kFields);
    stream >> mType;
}

CRepeat::CRepeat(const CRepeat& source) : CStretchSymbol(source), mType(source.mType) {}

CSymbol* CRepeat::Copy(bool) {
    return new CRepeat(*this);
}

void CRepeat::ChangeRepeatDot(Boolean add, Boolean top) {
    // Binding a reference to the chosen array works only while all four tables have the same
    // length. A kind missing from the table stays as it is.
    const auto& table = top ? (add ? kAddTop : kRemoveTop) : (add ? kAddBottom : kRemoveBottom);
    for (const SDotChange& change : table) {
        if (change.from == mType) {
            mType = change.to;
            return;
        }
    }
}

void CRepeat::PlaceSelf(const SMouseDownEvent& event) {
    if ((mType == BarRepeat || mType == BarRepeatOppSide) && mFrameSize.width > gSqSize) {
        CenterInStaff();
    }
    CStretchSymbol::PlaceSelf(event);
}

// ---------------------------------------------------------------- drawing

void CRepeat::DrawSelf() {
    Rect frame;
    CalcLocalFrameRect(frame);
    DoQDInstructions(frame);
    SDimension32 image;
    GetImageSize(image);
    // Handles need two whole squares: with gSqSize 12, a height of 23 gets none and 24 does. The
    // test for zero must come before the division.
    if (IsResizeable() && gSqSize > 0 && image.height / gSqSize > 1) {
        DrawResizeHandles();
    }
}

void CRepeat::DoQDInstructions(Rect& r) {
    // kLooks has no entry for other kinds, so this must come before the lookup.
    if (mType < BarRepeat || mType > BarRepeatNoDot) {
        return;
    }
    const SRepeatLook& look = kLooks[mType - 1];
    // Saved and put back: pictures of a score draw many signs into one port.
    StColorPenState saved;
    SetSignPen(mLineThickness, mColor);
    const SInt32 T = r.top, L = r.left, B = r.bottom, R = r.right;
    // The dots' insets from the frame's edges. A side of 11 pixels gives 2, which becomes 0 and
    // puts the dots against the edge; 12 gives 3.
    SInt32 a = (R - L) / 4, b = (B - T) / 4;
    if (a <= 2) {
        a = 0;
    }
    if (b <= 2) {
        b = 0;
    }
    if (look.doubleSlash) {
        const SInt32 g = a != 0 ? static_cast<SInt32>(gMagFactor * 2) : static_cast<SInt32>(gMagFactor);
        // The slashes are shifted apart by g and still end on the frame's edges. In a 36-pixel
        // square with g 2 they run from (0,33) to (33,0) and from (2,35) to (35,2).
        Line(L, B - g - 1, R - g - 1, T);
        Line(L + g, B - 1, R - 1, T + g);
    } else {
        Line(L, B - 1, R - 1, T);
    }
    // The dots grow with the frame's squares, whatever rectangle the sign is drawn into.
    const SInt32 sq = std::max<SInt32>(1, gSqSize);
    const SInt32 squares = std::min(mFrameSize.width / sq, mFrameSize.height / sq);
    // Three squares at magnification 2 give 3 pixels; at magnification 1 they give 1, raised to 2
    // below so that the dot stays visible.
    SInt32 diameter = static_cast<SInt32>(static_cast<float>(squares) * gMagFactor / 2.0f);
    if (diameter <= 1) {
        diameter = 2;
    }
    const Pattern black = Black();
    if (look.topDot) {
        const Rect dot{T + b, L + a, T + b + diameter, L + a + diameter};
        FillOval(&dot, &black);
    }
    if (look.bottomDot) {
        // Measured from the opposite corner, so the two dots lie on either side of the slashes: in
        // a 36-pixel square with diameter 3 the top dot covers 9 to 12 and this one 24 to 27 both
        // ways.
        const Rect dot{B - b - diameter, R - a - diameter, B - b, R - a};
        FillOval(&dot, &black);
    }
}

// ---------------------------------------------------------------- record

void CRepeat::WriteInfoToHandle(CHandleStream& stream, Point offset) {
    // The kind follows the base class's fields, as the stream constructor expects.
    WriteRecordStart(stream, kRepeatRecord);
    CStretchSymbol::WriteInfoToHandle(stream, offset);
    stream << mType;
    WriteRecordEnd(stream);
}

namespace {

// A double-slash repeat with its top dot only, three squares wide and high.
CSymbol* SampleRepeat() {
    return CRepeat::MakeRepeat(CRepeat::BarRepeatOppSideTopDot, 3);
}

const StSignRegistration sRepeatKind("CRepeat", kRepeatRecord, {&ReadElementOf<CRepeat>, nullptr},
                                     &SampleRepeat);

} // namespace
