/*
 * Draws a body sign as one font glyph with up to eight ticks around it and an optional white box
 * behind it. mSymbolOffset holds the glyph's origin measured from the frame's bottom-left corner,
 * as the sum of the white box's margin and the room taken by ticks; TickOffset and MaskMargin
 * separate the two, and Relayout joins them again and sizes the frame. A change of tick type, tick
 * direction or size therefore needs the margin taken first and the layout done afterwards. Ticks
 * of the moveable types are part of the glyph itself: they take no room and are chosen by swapping
 * mChar.
 */
#include "CBodyArea.h"

#include "BodyGlyphIds.h"
#include "BodySignConversion.h"
#include "QDText.h"
#include "QuickDraw.h"
#include "ScoreTypes.h"
#include "SignRegistry.h"
#include "StColorPenState.h"
#include "StTextState.h"
#include "SymbolRecord.h"
#include "globals.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

namespace {

constexpr std::array<SBodyGlyphId, 18> kBodyIds{{
    {5907, 106},
    {5908, 104},
    {5915, 112},
    {5916, 107},
    {5917, 108},
    {5918, 109},
    {5919, 111},
    {5925, 110},
    {5926, 114},
    {5927, 116},
    {5928, 117},
    {5948, 105},
    {5949, 120},
    {5950, 115},
    {5951, 165},
    {5966, 197},
    {5967, 113},
    {5969, 222},
}};

// The plain moveable-part box, and the glyphs that carry its ticks: for each moveable tick type
// the glyph of each place, top first and clockwise.
constexpr SInt16 kPlainMoveablePart = 165;
// The index is the number of the tick's bit in mTickDirection, so bit 2 with line ticks gives
// glyph 90.
constexpr std::array<SInt16, 8> kMoveableLines{88, 89, 90, 91, 92, 93, 94, 95};
constexpr std::array<SInt16, 8> kMoveableDots{96, 97, 98, 99, 100, 101, 102, 103};
constexpr std::array<SInt16, 8> kMoveableRings{158, 159, 160, 161, 162, 163, 164, 157};

bool IsMoveableType(UInt8 type) {
    return type == CBodyArea::MoveableLineTicks || type == CBodyArea::MoveableDotTicks ||
           type == CBodyArea::MoveableRingTicks;
}

bool IsKnownTickType(UInt8 type) {
    return type == CBodyArea::NoTicks || type == CBodyArea::LineTicks || type == CBodyArea::PictureTicks ||
           type == CBodyArea::OpenPictureTicks || IsMoveableType(type);
}

Rect PortFrame(const LPane& pane) {
    Rect r;
    pane.CalcPortFrameRect(r);
    return r;
}

// The picture ticks, as pictures drawn into their fixed rectangles: a short stem from the glyph
// side out to a dot, solid for the first set and open for the second.
constexpr SInt32 kTickDot = 5;

// The dot sits at the outer end of r and the stem ends beside the glyph. For place 0 in a box 5
// wide and 8 high, the dot fills the top 5 rows and the stem runs from 2 right, 2 down to 2 right,
// 7 down.
void DrawTickPicture(UInt8 type, int place, const Rect& r) {
    // Outwards from the glyph, for the places top, top-right, ... top-left.
    constexpr std::array<std::pair<int, int>, 8> kOut{
        {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}}};
    const auto [dx, dy] = kOut[size_t(place)];
    const SInt32 w = r.right - r.left;
    const SInt32 h = r.bottom - r.top;
    auto outer = [](int d, SInt32 lo, SInt32 extent) {
        return d < 0 ? lo : d > 0 ? lo + extent - kTickDot : lo + (extent - kTickDot) / 2;
    };
    auto inner = [](int d, SInt32 lo, SInt32 extent) {
        return d < 0 ? lo + extent - 1 : d > 0 ? lo : lo + extent / 2;
    };
    const SInt32 dotLeft = outer(dx, r.left, w);
    const SInt32 dotTop = outer(dy, r.top, h);
    const Rect dot{dotTop, dotLeft, dotTop + kTickDot, dotLeft + kTickDot};
    PenSize(1, 1);
    MoveTo(dotLeft + kTickDot / 2, dotTop + kTickDot / 2);
    LineTo(inner(dx, r.left, w), inner(dy, r.top, h));
    if (type == CBodyArea::PictureTicks) {
        PaintOval(&dot);
    } else {
        // The stem starts at the dot's centre, so the open dot is wiped clear of it before its
        // outline is drawn.
        EraseOval(&dot);
        FrameOval(&dot);
    }
}

} // namespace

// ---------------------------------------------------------------- construction

CBodyArea::CBodyArea(SInt32 id) {
    GetFontInfo(id, mFont, mChar);
    if (mFont != 0) {
        mFontName.Assign(UGlyphTables::FamilyName(ETanzoFamily::TanzoBody));
    }
    mSize = static_cast<SInt16>(15 * gMagFactor);
    SetUserCon(static_cast<SInt32>(kUserCon));
    SetPaneID(gPaneCount++);
    SetFrameToCharWidth(true);
}

CBodyArea::CBodyArea(SInt16 ch, UInt8) {
    mFont = UGlyphTables::FamilyNumber(ETanzoFamily::TanzoCBody);
    mFontName.Assign(UGlyphTables::FamilyName(ETanzoFamily::TanzoCBody));
    mSize = static_cast<SInt16>(32 * gMagFactor);
    mChar = ch;
    SetUserCon(static_cast<SInt32>(kUserCon));
    SetPaneID(gPaneCount++);
    SetFrameToCharWidth(true);
}

CBodyArea::CBodyArea(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, SInt16 font, SInt16 size,
                     SInt16 ch, SInt16 bottomChar, SInt16 middleChar, UInt8 tickType, UInt8 tickDirection)
    : CNonStretchSymbol(paneInfo, viewInfo, font, size, ch), mBottomChar(bottomChar), mMiddleChar(middleChar),
      mTickType(tickType), mTickDirection(tickDirection) {
    // With a bottom character the frame fits three glyphs stacked: the widest width and the summed
    // heights, each plus one pixel. Glyphs of 10 by 8, 12 by 6 and 9 by 8 give 13 by 23.
    SInt32 width = 0;
    SInt32 height = 0;
    if (mBottomChar != 0) {
        for (const SInt16 c : {mChar, mMiddleChar, mBottomChar}) {
            const SDimension16 glyph = CalcSymbolSize(c);
            width = std::max<SInt32>(width, glyph.width);
            height += glyph.height;
        }
        width += 1;
        height += 1;
    } else {
        const SDimension16 glyph = CalcSymbolSize(mChar);
        width = glyph.width;
        height = glyph.height;
    }
    ResizeFrameTo(width, height, false);
    ResizeImageTo(width, height, false);
}

CBodyArea::CBodyArea(CHandleStream& stream, SInt16 version) : CNonStretchSymbol(stream, version) {
    SetUserCon(static_cast<SInt32>(kUserCon));
    static constexpr const char* kFields[] = {"tick type", "tick direction"};
    stream.NameFields(kFields);
    stream >> mTickType >> mTickDirection;
    // An unknown type from the data becomes NoTicks, for which CalcPadSize gives 0, so direction
    // bits left over take no room and DoQDInstructions skips the ticks.
    if (!IsKnownTickType(mTickType)) {
        StScoreReadLog::Note("body-area tick type " + std::to_string(mTickType) + " read as none");
        mTickType = NoTicks;
    }
    // Files of this age stored these two glyphs' frames a pixel too narrow.
    if (version <= kLastNarrowGlyphFrameVersion && (mChar == 109 || mChar == 107)) {
        ResizeFrameBy(1, 0, true);
    }
}

CBodyArea::CBodyArea(const CBodyArea& source)
    : CNonStretchSymbol(source), mBottomChar(source.mBottomChar), mMiddleChar(source.mMiddleChar),
      mTickType(source.mTickType), mTickDirection(source.mTickDirection) {}

CSymbol* CBodyArea::Copy(bool) {
    return new CBodyArea(*this);
}

void CBodyArea::GetFontInfo(SInt32 id, SInt16& font, SInt16& ch) const {
    FindBodyGlyph(kBodyIds, id, ETanzoFamily::TanzoBody, font, ch);
}

// Covers the line glyphs 88 to 95, the dots 96 to 103 and the rings 157 to 164. The plain box,
// 165, is left out, so AddTick tests for it separately.
bool CBodyArea::IsMoveablePartBodyArea() const {
    return (mChar >= 88 && mChar <= 103) || (mChar >= 157 && mChar <= 164);
}

// ---------------------------------------------------------------- tick geometry

UInt8 CBodyArea::CalcPadSize(UInt8 tickType) const {
    // Line ticks at size 15 get 15 / 10 + 2 = 3 pixels, and a compound sign at size 32 gets (32 -
    // 20) / 10 + 2 = 3 as well. Picture ticks keep 6 at every size, and the remaining types get 0.
    SInt32 pad = 0;
    if (tickType == PictureTicks || tickType == OpenPictureTicks) {
        pad = 6;
    } else if (tickType == LineTicks) {
        // The compound signs are drawn twice as large; their ticks stay as long as the others'.
        pad =
            UGlyphTables::IsFamily(mFont, ETanzoFamily::TanzoCBody) ? (mSize - 20) / 10 + 2 : mSize / 10 + 2;
    }
    return static_cast<UInt8>(std::clamp<SInt32>(pad, 0, 255));
}

// The result is a distance from rect.left, not a coordinate: the middle of what remains once the
// ticks' pads are taken off. In a rect 23 wide with a pad of 3 on the left only, it is 3 + 20 / 2
// = 13.
SInt32 CBodyArea::CalcHorizCenterForTick(Rect& rect) const {
    const SInt32 p = CalcPadSize(mTickType);
    const SInt32 left = (mTickDirection & kLeftSide) != 0 ? p : 0;
    const SInt32 right = (mTickDirection & kRightSide) != 0 ? p : 0;
    return left + ((rect.right - right) - (rect.left + left)) / 2;
}

SInt32 CBodyArea::CalcVertCenterForTick(Rect& rect) const {
    const SInt32 p = CalcPadSize(mTickType);
    const SInt32 top = (mTickDirection & kTopSide) != 0 ? p : 0;
    const SInt32 bottom = (mTickDirection & kBottomSide) != 0 ? p : 0;
    return top + ((rect.bottom - bottom) - (rect.top + top)) / 2;
}

// The glyph's origin is measured from the bottom-left corner with v growing downwards, so only
// room on the left or at the bottom shifts it; top and right just enlarge the frame. The shift is
// added to what offset already holds: Relayout passes the margin in, while TickOffset passes zero
// to get the ticks' share alone.
SDimension16 CBodyArea::CalcResizeForTicks(UInt8 pad, Point& offset) const {
    SDimension16 growth{0, 0};
    if ((mTickDirection & kTopSide) != 0) {
        growth.height += pad;
    }
    if ((mTickDirection & kRightSide) != 0) {
        growth.width += pad;
    }
    if ((mTickDirection & kBottomSide) != 0) {
        growth.height += pad;
        offset.v -= pad;
    }
    if ((mTickDirection & kLeftSide) != 0) {
        growth.width += pad;
        offset.h += pad;
    }
    return growth;
}

Point CBodyArea::TickOffset() const {
    Point offset{0, 0};
    CalcResizeForTicks(CalcPadSize(mTickType), offset);
    return offset;
}

Point CBodyArea::MaskMargin() const {
    if (mMask == 0) {
        return Point{0, 0};
    }
    // A stored offset of v -7, h 7 with ticks taking -3 and 3 leaves a margin of -4 and 4. The
    // vertical margin is zero or negative, as it lifts the glyph.
    const Point ticks = TickOffset();
    // A margin is never negative, whatever offset a file brought.
    return Point{std::min<SInt32>(mSymbolOffset.v - ticks.v, 0),
                 std::max<SInt32>(mSymbolOffset.h - ticks.h, 0)};
}

void CBodyArea::Relayout(Point margin, bool refresh) {
    const SDimension16 glyph = CalcSymbolSize(mChar);
    Point offset = margin;
    const SDimension16 growth = CalcResizeForTicks(CalcPadSize(mTickType), offset);
    mSymbolOffset = offset;
    // margin.v is zero or negative, hence the minus in the height. A glyph 10 by 12 with margins
    // of 4 and a pad of 3 at the left and bottom gets a frame 10 + 8 + 3 = 21 wide and 12 + 8 + 3
    // = 23 high.
    const SInt32 width = glyph.width + 2 * margin.h + growth.width;
    const SInt32 height = glyph.height - 2 * margin.v + growth.height;
    ResizeFrameTo(width, height, refresh);
    ResizeImageTo(width, height, refresh);
}

// ---------------------------------------------------------------- ticks

void CBodyArea::ToggleTickDirection(UInt8 bits) {
    // A moveable part shows one tick, so a new direction replaces the old one. Other types switch:
    // bits not yet set are added, but if one of them is set already, all of bits are cleared.
    if (IsMoveableType(mTickType)) {
        mTickDirection = bits;
    } else if ((mTickDirection & bits) == 0) {
        mTickDirection = static_cast<UInt8>(mTickDirection | bits);
    } else {
        mTickDirection = static_cast<UInt8>(mTickDirection & ~bits);
    }
}

void CBodyArea::AddBox() {
    if (mChar == 104) {
        mChar = 227;
    } else if (mChar == 105) {
        mChar = 196;
    } else {
        return;
    }
    SetFrameToCharWidth(true);
}

void CBodyArea::AddTick(UInt8 tickType, UInt8 bits) {
    if (mChar == 104 || mChar == 105) {
        AddBox();
    }
    const bool moveable = IsMoveablePartBodyArea();
    if ((moveable || mChar == kPlainMoveablePart) && IsMoveableType(tickType)) {
        mTickType = tickType;
        mTickDirection = bits;
        AddMoveableAreaTick();
        return;
    }
    if (moveable) {
        // A drawn tick has no place on a moveable part: the box goes back to its plain form.
        mChar = kPlainMoveablePart;
        SetFrameToCharWidth(true);
        return;
    }
    const Point margin = MaskMargin();
    const Rect before = PortFrame(*this);
    // Where the glyph's origin stands in the port. The new frame is moved so that this point stays
    // put: a first left tick with a pad of 3 raises mSymbolOffset.h from 0 to 3, so the frame
    // moves 3 to the left.
    const SInt32 glyphH = before.left + mSymbolOffset.h;
    const SInt32 glyphV = before.bottom + mSymbolOffset.v;
    // A selected sign leaves the selection while its frame changes, so its highlight goes with it.
    const bool wasHot = IsHot();
    if (wasHot) {
        ToggleHeat();
    }
    mTickType = tickType;
    ToggleTickDirection(bits);
    Relayout(margin, false);
    const Rect after = PortFrame(*this);
    MoveBy(glyphH - (after.left + mSymbolOffset.h), glyphV - (after.bottom + mSymbolOffset.v), false);
    InvalPortRect(&before);
    Refresh();
    if (wasHot) {
        ToggleHeat();
    }
}

void CBodyArea::AddMoveableAreaTick() {
    const std::array<SInt16, 8>* glyphs = mTickType == MoveableLineTicks   ? &kMoveableLines
                                          : mTickType == MoveableDotTicks  ? &kMoveableDots
                                          : mTickType == MoveableRingTicks ? &kMoveableRings
                                                                           : nullptr;
    if (glyphs == nullptr) {
        return;
    }
    // Keeps just the lowest set bit, as one glyph can show one tick: 12 becomes 4, which is place
    // 2 and, with dots, glyph 98.
    mTickDirection = static_cast<UInt8>(mTickDirection & -mTickDirection);
    // With no bit set the loop below would find no place to stop at, so the glyph stays as it is.
    if (mTickDirection != 0) {
        int place = 0;
        while ((mTickDirection >> place) != 1) {
            ++place;
        }
        mChar = (*glyphs)[size_t(place)];
    }
    SetFrameToCharWidth(true);
}

// ---------------------------------------------------------------- size and white box

void CBodyArea::SetFrameToCharWidth(bool refresh) {
    const Rect before = PortFrame(*this);
    Relayout(MaskMargin(), refresh);
    if (refresh) {
        InvalPortRect(&before);
        Refresh();
    }
}

void CBodyArea::ChangeSize(SInt16 newSize) {
    // The pad of line ticks follows the size: the margin is taken before it changes.
    const Point margin = MaskMargin();
    const Rect before = PortFrame(*this);
    SetSize(newSize);
    Relayout(margin, false);
    InvalPortRect(&before);
    Refresh();
}

void CBodyArea::Enlarge(float factor) {
    ChangeSize(static_cast<SInt16>(GetSize() * factor));
}

// Lets op see mSymbolOffset as the white box's margin alone, then adds the ticks' room back. That
// room is worked out once, so op must leave tick type, tick direction and size as they are.
template <class Op> void CBodyArea::OnMargins(Op op) {
    const Point ticks = TickOffset();
    mSymbolOffset = Point{mSymbolOffset.v - ticks.v, mSymbolOffset.h - ticks.h};
    op();
    mSymbolOffset = Point{mSymbolOffset.v + ticks.v, mSymbolOffset.h + ticks.h};
}

void CBodyArea::SetMask(SInt16 mask) {
    OnMargins([&] { CNonStretchSymbol::SetMask(mask); });
}

void CBodyArea::SetMask(SInt16 mask, SInt16 vPad, SInt16 hPad) {
    OnMargins([&] { CNonStretchSymbol::SetMask(mask, vPad, hPad); });
}

void CBodyArea::IncreaseMask() {
    OnMargins([&] { CNonStretchSymbol::IncreaseMask(); });
}

void CBodyArea::DecreaseMask() {
    OnMargins([&] { CNonStretchSymbol::DecreaseMask(); });
}

// ---------------------------------------------------------------- conversion

bool CBodyArea::ConvertSymbolToArea(CNonStretchSymbol* sign) {
    if (sign == nullptr) {
        return false;
    }
    const SInt16 c = sign->GetChar();
    SInt16 glyph = 0;
    // Maps 33 to 62 onto 166 to 195, just below the 196 that 105 gives. Other characters return
    // false before anything in this sign is changed.
    if (c >= 33 && c <= 62) {
        glyph = SInt16(c + 133);
    } else if (c == 105) {
        glyph = 196;
    } else {
        return false;
    }
    mFont = UGlyphTables::FamilyNumber(ETanzoFamily::TanzoBody);
    mFontName.Assign(UGlyphTables::FamilyName(ETanzoFamily::TanzoBody));
    mChar = glyph;
    // Ticks are cleared, and font and character set, before TakeOverGlyphSign, because that call
    // lays out the frame from them.
    mTickType = NoTicks;
    mTickDirection = 0;
    TakeOverGlyphSign(*this, *sign, static_cast<SInt32>(kUserCon));
    return true;
}

// ---------------------------------------------------------------- drawing

void CBodyArea::SpendTime(const EventRecord& event) {
    // Marching ants, as every sign of the symbol base, instead of the glyph signs' blinking.
    CSymbol::SpendTime(event);
}

void CBodyArea::PrintPanelSelf(const PanelSpec&) {
    Rect frame;
    CalcLocalFrameRect(frame);
    CSymbol::DrawForPICT(frame); // the half pen width of printouts
}

void CBodyArea::DoQDInstructions(Rect& rect) {
    StColorPenState savedPen;
    StTextState savedText;
    StColorPenState::Normalize();
    StTextState::Normalize();
    RGBForeColor(&mColor);
    TextFont(mFont);
    TextSize(mSize);
    // The box is filled before the glyph and ticks are drawn, or it would cover them.
    if (mMask != 0) {
        Pattern white;
        GetQDGlobalsWhite(&white);
        FillRect(&rect, &white);
    }
    if (mBottomChar != 0) {
        std::fputs("Error: Compound body symbol with multiple characters\n", stderr);
    } else {
        MoveTo(rect.left + mSymbolOffset.h, rect.bottom + mSymbolOffset.v);
        DrawChar(mChar);
    }
    if (mTickType != NoTicks) {
        DrawTicks(rect);
    }
}

void CBodyArea::DrawTicks(Rect rect) {
    const SInt32 p = CalcPadSize(mTickType);
    const SInt32 hc = CalcHorizCenterForTick(rect);
    const SInt32 vc = CalcVertCenterForTick(rect);
    const SInt32 T = rect.top, L = rect.left, B = rect.bottom, R = rect.right;
    if (mTickType == LineTicks) {
        struct SLine {
            SInt32 h0, v0, h1, v1;
        };
        // The entries follow the bits of mTickDirection, from the top clockwise, so place is both
        // index and bit number.
        const std::array<SLine, 8> lines{{
            {L + hc, T, L + hc, T + p},
            {R - p, T + p, R, T},
            {R, T + vc, R - p - 1, T + vc},
            {R - 1, B - 1, R - p - 1, B - p - 1},
            {L + hc, B, L + hc, B - p},
            {L, B - 1, L + p, B - p - 1},
            {L, T + vc, L + p, T + vc},
            {L, T, L + p, T + p},
        }};
        PenSize(1, 1);
        for (int place = 0; place < 8; ++place) {
            if ((mTickDirection & (1 << place)) != 0) {
                const SLine& l = lines[size_t(place)];
                MoveTo(l.h0, l.v0);
                LineTo(l.h1, l.v1);
            }
        }
    } else if (mTickType == PictureTicks || mTickType == OpenPictureTicks) {
        // Straight ticks get boxes 8 deep and 5 across, centred on hc or vc, and corner ticks 8 by
        // 8. These sizes are fixed; with a pad of 6 the straight ones reach 2 pixels past the room
        // reserved.
        const std::array<Rect, 8> boxes{{
            {T, L + hc - 2, T + 8, L + hc + 3},
            {T + 1, R - 9, T + 9, R - 1},
            {T + vc - 2, R - 8, T + vc + 3, R},
            {B - 9, R - 9, B - 1, R - 1},
            {B - 8, L + hc - 2, B, L + hc + 3},
            {B - 9, L + 1, B - 1, L + 9},
            {T + vc - 2, L, T + vc + 3, L + 8},
            {T + 1, L + 1, T + 9, L + 9},
        }};
        for (int place = 0; place < 8; ++place) {
            if ((mTickDirection & (1 << place)) != 0) {
                DrawTickPicture(mTickType, place, boxes[size_t(place)]);
            }
        }
    }
}

// ---------------------------------------------------------------- record

void CBodyArea::WriteInfoToHandle(CHandleStream& stream, Point origin) {
    // The two tick fields must follow the base fields in this order, since the reading constructor
    // takes them so.
    WriteRecordStart(stream, kRecordType);
    WriteDerivedInfoToHandle(stream, origin);
    stream << mTickType << mTickDirection;
    WriteRecordEnd(stream);
}

namespace {
const StSignRegistration sBodyAreaKind("CBodyArea", kBodyAreaRecord, {&ReadElementOf<CBodyArea>, nullptr},
                                       []() -> CSymbol* {
                                           // Id 5916 gives glyph 107. The tick is added through
                                           // AddTick, so the sample carries a tick type, a
                                           // direction and the frame and offset that go with them.
                                           auto* sign = new CBodyArea(SInt32(5916));
                                           sign->AddTick(CBodyArea::LineTicks, CBodyArea::BottomLeftTick);
                                           return sign;
                                       });
} // namespace
