/*
 * Makes, turns, mirrors, masks and places pins. A pin's glyphs stand in groups, one glyph for each
 * direction clockwise from pointing up, and the code keeps the character equal to the group's
 * first glyph plus mDirection, so the two must change together. A turn runs in a fixed order:
 * BeginTurn records the old state and takes the mask off, the character and direction change, the
 * frame is fitted to the new glyph, a correction moves the pin, and EndTurn puts the mask and the
 * selection back. The correction is either a nudge from a table for the direction reached or a
 * general one worked out from the sizes.
 */
#include "CPin.h"

#include "CDirection.h"
#include "CPath.h"
#include "CStaff.h"
#include "CTurn.h"
#include "Geometry.h"
#include "ScoreTypes.h"
#include "SignRegistry.h"
#include "SymbolRecord.h"
#include "SysBeep.h"
#include "UGlyphTables.h"
#include "globals.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

using F = ETanzoFamily;

bool Is(SInt16 font, F family) {
    return UGlyphTables::IsFamily(font, family);
}

bool In(SInt16 ch, SInt16 lo, SInt16 hi) {
    return ch >= lo && ch <= hi;
}

// A group covers the characters from first to first + steps - 1, so {33, 16} ends at 48. The
// family is part of the key, because fonts reuse numbers: 205 starts an eight-step group in
// TanzoPins and a sixteen-step one in TanzoMisc.
struct SGroup {
    F family;
    SInt16 first;
    SInt16 steps;
};

// Every pin glyph group, each step clockwise from pointing up.
constexpr std::array<SGroup, 29> kGroups{{
    {F::TanzoPins, 33, 16},  {F::TanzoPins, 49, 2},   {F::TanzoPins, 51, 16},   {F::TanzoPins, 67, 2},
    {F::TanzoPins, 69, 16},  {F::TanzoPins, 85, 2},   {F::TanzoPins, 87, 16},   {F::TanzoPins, 103, 16},
    {F::TanzoPins, 119, 16}, {F::TanzoPins, 135, 14}, {F::TanzoPins, 149, 8},   {F::TanzoPins, 157, 8},
    {F::TanzoPins, 165, 8},  {F::TanzoPins, 173, 8},  {F::TanzoPins, 181, 8},   {F::TanzoPins, 189, 8},
    {F::TanzoPins, 197, 8},  {F::TanzoPins, 205, 8},  {F::TanzoPins, 213, 8},   {F::TanzoPins, 221, 16},
    {F::TanzoPins, 237, 16}, {F::TanzoMisc, 185, 16}, {F::TanzoMisc, 201, 2},   {F::TanzoMisc, 203, 2},
    {F::TanzoMisc, 205, 16}, {F::TanzoMisc, 232, 16}, {F::TanzoMisc2, 151, 16}, {F::TanzoMisc2, 167, 16},
    {F::TanzoLimb, 33, 16},
}};

struct SIdentifier {
    SInt16 id;
    F family;
    SInt16 ch;
};

// Each entry names the first glyph of a group, which is why MakePin can start every known pin at
// direction 0. A new entry has to do the same.
constexpr std::array<SIdentifier, 21> kIdentifiers{{
    {CPin::BlackFloorPin, F::TanzoPins, 221},
    {CPin::WhiteFloorPin, F::TanzoPins, 237},
    {CPin::BoxedBlackPin, F::TanzoPins, 103},
    {CPin::BoxedWhitePin, F::TanzoPins, 119},
    {CPin::TackFloorPin, F::TanzoMisc, 205},
    {CPin::BlackPinId, F::TanzoPins, 33},
    {CPin::WhitePinId, F::TanzoPins, 51},
    {CPin::TackPinId, F::TanzoPins, 69},
    {CPin::BoxedFacingPinId, F::TanzoPins, 87},
    {CPin::TwoPositionTackPinId, F::TanzoPins, 85},
    {CPin::TwoPositionWhitePinId, F::TanzoPins, 67},
    {CPin::TwoPositionBlackPinId, F::TanzoPins, 49},
    {CPin::EightStepPinId, F::TanzoPins, 157},
    {CPin::FourteenStepPinId, F::TanzoPins, 135},
    {CPin::StagePositionId, F::TanzoPins, 149},
    {CPin::Misc2ArrowheadId, F::TanzoMisc2, 167},
    {CPin::Misc2DartId, F::TanzoMisc2, 151},
    {CPin::MiscArrowheadId, F::TanzoMisc, 185},
    {CPin::MiscFloorArrowheadId, F::TanzoMisc, 232},
    {CPin::LimbArrowheadId, F::TanzoLimb, 33},
    {CPin::StageFacingPinId, F::TanzoPins, 165},
}};

// An unknown identifier's glyph.
constexpr SInt16 kUnknownChar = 100;

// Both results are set in either case; an unknown identifier gives font 0 and kUnknownChar.
void LookUpIdentifier(SInt16 identifier, SInt16& font, SInt16& ch) {
    for (const SIdentifier& entry : kIdentifiers) {
        if (entry.id == identifier) {
            font = UGlyphTables::FamilyNumber(entry.family);
            ch = entry.ch;
            return;
        }
    }
    font = 0;
    ch = kUnknownChar;
}

// 0 is a valid count and means a glyph that does not turn; Step leaves such a pin alone.
bool ValidSteps(SInt16 steps) {
    return steps == 0 || steps == 2 || steps == 8 || steps == 14 || steps == 16;
}

// The characters whose pins are centred in their square: the staff pins, boxed pins and floor
// pins (by character alone, whatever the font).
bool HasSquareOffset(SInt16 ch) {
    // The gaps are the two-position pairs 49 and 50, 67 and 68, 85 and 86, which get no offset, as
    // do the characters from 135 to 220.
    return In(ch, 33, 48) || In(ch, 51, 66) || In(ch, 69, 84) || In(ch, 87, 134) || In(ch, 221, 252);
}

// The characters that centre themselves on the point they attach to.
bool HasStretchableOffset(SInt16 ch) {
    return In(ch, 33, 48) || In(ch, 51, 66) || In(ch, 69, 84);
}

// The lift that takes an attached pin off its sign's line.
constexpr SInt32 kAttachLift = 4;

Rect PortFrame(const LPane& pane) {
    Rect r;
    pane.CalcPortFrameRect(r);
    return r;
}

// The mirror step of d in a group of n steps.
SInt16 MirrorStep(SInt16 d, SInt16 n, bool horizontal) {
    // Guards the remainders below against a division by zero.
    if (n <= 0) {
        return d;
    }
    if (horizontal) {
        // Left and right change places: of 16 steps, 3 becomes 13. The outer remainder brings 0,
        // which would give 16, back to 0.
        return SInt16((n - d % n) % n);
    }
    // Up and down change places: of 16 steps, 3 becomes 5. Step 12 gives -4 at first, and adding n
    // before the last remainder makes that 12 again, so pointing left stays pointing left.
    return SInt16(((n / 2 - d) % n + n) % n);
}

// What a mirror does to a glyph: the new character, or a beep, or nothing at all.
SGlyphChange MirrorGlyph(SInt16 font, SInt16 ch, bool horizontal) {
    const SGlyphChange beep{ch, true};
    const SGlyphChange stay{ch, false};
    SInt16 first = 0;
    SInt16 steps = 0;
    const bool grouped = CPin::FindGroup(font, ch, first, steps);
    // Only the place within the group is mirrored, so the result cannot leave the group: 36 is
    // step 3 of the group at 33 and becomes 46 when flipped horizontally.
    const SInt16 mirrored = grouped ? SInt16(first + MirrorStep(SInt16(ch - first), steps, horizontal)) : ch;
    if (Is(font, F::TanzoPins)) {
        // A pin that a flip would leave as it is beeps. Pointing up, 33 beeps on a horizontal
        // flip, while a vertical one makes it 41.
        if (!grouped || steps == 2 || ch < (horizontal ? 34 : 33) || mirrored == ch) {
            return beep;
        }
        return {mirrored, false};
    }
    if (Is(font, F::TanzoMisc)) {
        // These arrowheads take the mirrored glyph without a beep even when it equals the old one,
        // unlike the tack floor pins at 205 below.
        if (grouped && (first == 185 || first == 232)) {
            return {mirrored, false};
        }
        if (grouped && first == 205) {
            return mirrored == ch ? beep : SGlyphChange{mirrored, false};
        }
        // The two-step groups at 201 and 203 end here, as does any character of this font outside
        // the groups.
        return beep;
    }
    if (Is(font, F::TanzoLimb)) {
        return grouped ? SGlyphChange{mirrored, false} : beep;
    }
    return stay;
}

} // namespace

// ---------------------------------------------------------------- construction

CPin* CPin::MakePin(SInt16 identifier) {
    // An unknown identifier still gives a pin, with font 0, character 100 and no font name from
    // the table, so the result is never null.
    SInt16 font = 0;
    SInt16 ch = kUnknownChar;
    LookUpIdentifier(identifier, font, ch);
    SPaneInfo pane{};
    // The one-pixel frame is a placeholder until SetFrameToCharWidth below fits it, once font,
    // name, size and character are in place.
    pane.width = 1;
    pane.height = 1;
    auto* pin = new CPin(pane, SViewInfo{}, 0, font, SInt16(kPinSize * gMagFactor), ch);
    for (const SIdentifier& entry : kIdentifiers) {
        if (entry.id == identifier) {
            pin->mFontName.Assign(UGlyphTables::FamilyName(entry.family));
        }
    }
    pin->SetFrameToCharWidth(true);
    return pin;
}

CPin::CPin(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, SInt16 direction, SInt16 font, SInt16 size,
           SInt16 ch)
    : CRotator(paneInfo, viewInfo) {
    // The caller has to pass a direction that agrees with ch, since ch is the glyph as already
    // turned: 36 with direction 3 has its base at 33. The size is taken as given; MakePin has
    // multiplied it by the magnification beforehand.
    mDirection = direction;
    mFont = font;
    mSize = size;
    mChar = ch;
    // The steps belong to the group, whose base glyph is the character at direction 0.
    mDegreesOfRotation = FindDegreesOfRotation(font, SInt16(ch - direction));
}

CPin::CPin(CHandleStream& stream, SInt16 version) : CRotator(stream, version) {
    SInt16 first = 0;
    SInt16 steps = 0;
    if (FindGroup(mFont, mChar, first, steps)) {
        // The glyph is what the notator saw: a direction or step count other than its place in
        // its group would turn the pin out of the group.
        mDegreesOfRotation = SInt16(TakeGlyphsRead(mDegreesOfRotation, steps, "pin rotation steps"));
        // The direction follows from the glyph: character 54 lies in the group that starts at 51,
        // so its direction is 3.
        mDirection = SInt16(TakeGlyphsRead(mDirection, mChar - first, "pin direction"));
    } else {
        // Outside the groups the glyph gives no direction, so a plausible step count is kept as
        // read.
        if (!ValidSteps(mDegreesOfRotation)) {
            StScoreReadLog::Note("pin rotation steps out of range: taken from the glyph");
            mDegreesOfRotation = FindDegreesOfRotation(mFont, mChar);
        }
        // The upper bound is the last step, 15 for a count of 16. With a count of 0 the inner
        // maximum keeps the bound at 0 instead of -1.
        mDirection =
            SInt16(ClampRead(mDirection, 0, std::max<SInt32>(mDegreesOfRotation - 1, 0), "pin direction"));
    }
    if (version <= kLastNarrowGlyphFrameVersion && Is(mFont, F::TanzoPins)) {
        // In records up to this version the pins 93 to 97 grow by one pixel in height, the image
        // along with the frame, while the floor pins are fitted to their glyph again. Later
        // records keep the frame they were read with.
        if (In(mChar, 93, 97)) {
            ResizeFrameBy(0, 1, false);
            ResizeImageBy(0, 1, false);
        } else if (In(mChar, 221, 252)) {
            SetFrameToCharWidth(false);
        }
    }
}

CPin::CPin(const CPin& source) : CRotator(source) {}

CSymbol* CPin::Copy(bool) {
    return new CPin(*this);
}

// ---------------------------------------------------------------- tables and kinds

void CPin::GetFontInfo(SInt16 identifier, SInt16& font, SInt16& ch) const {
    LookUpIdentifier(identifier, font, ch);
}

// Expects the first glyph of a group. The second glyph of a two-position pair, such as 50, misses
// the test for 49 and would count as 16 steps.
SInt16 CPin::FindDegreesOfRotation(SInt16 font, SInt16 ch) const {
    // The tests bound to a font come first, because the ranges further down go by character alone:
    // 205 in TanzoMisc has 16 steps but would get 8 from the range 149 to 220.
    if (Is(font, F::TanzoMisc) && (ch == 185 || In(ch, 205, 220))) {
        return 16;
    }
    if (Is(font, F::TanzoMisc) && In(ch, 201, 204)) {
        return 2;
    }
    if (Is(font, F::TanzoMisc2) && In(ch, 151, 182)) {
        return 16;
    }
    // These three lie inside the range 33 to 134 tested next and have to be picked out before it.
    if (ch == 49 || ch == 67 || ch == 85) {
        return 2;
    }
    if (In(ch, 33, 134) || In(ch, 221, 252)) {
        return 16;
    }
    if (In(ch, 135, 148)) {
        return 14;
    }
    if (In(ch, 149, 220)) {
        return 8;
    }
    return 0;
}

// Returns false and leaves first and steps untouched for a glyph in no group, so callers set them
// beforehand or use them only on true.
bool CPin::FindGroup(SInt16 font, SInt16 ch, SInt16& first, SInt16& steps) {
    for (const SGroup& g : kGroups) {
        if (ch >= g.first && ch < g.first + g.steps && Is(font, g.family)) {
            first = g.first;
            steps = g.steps;
            return true;
        }
    }
    return false;
}

bool CPin::IsBoxedPin() const {
    return In(mChar, 87, 134);
}
bool CPin::IsBlackPin() const {
    return Is(mFont, F::TanzoPins) && In(mChar, 33, 48);
}
bool CPin::IsWhitePin() const {
    return Is(mFont, F::TanzoPins) && In(mChar, 51, 66);
}
bool CPin::IsTackPin() const {
    return Is(mFont, F::TanzoPins) && In(mChar, 69, 84);
}
bool CPin::IsBoxedFacingPin() const {
    return Is(mFont, F::TanzoPins) && In(mChar, 87, 102);
}
bool CPin::IsStagePosition() const {
    return Is(mFont, F::TanzoPins) && In(mChar, 149, 156);
}
bool CPin::IsFloorplanPin() const {
    return In(mChar, 221, 252) || IsFloorplanTackPin();
}
bool CPin::IsFloorplanTackPin() const {
    return Is(mFont, F::TanzoMisc) && In(mChar, 205, 220);
}
// Goes by the font alone, so the tack floor pins, which are in TanzoMisc, count too and have their
// mask decreased and measured by the base class.
bool CPin::IsArrowhead() const {
    return !Is(mFont, F::TanzoPins);
}

// Turn uses this for pins without a nudge table of their own. Directions 9 to 15 are the ones that
// count as left.
bool CPin::StandsASquareLeftWhenPointingLeft() const {
    return mDegreesOfRotation == 16 && !IsBoxedPin() && !IsFloorplanPin();
}

// ---------------------------------------------------------------- mask

void CPin::IncreaseMask() {
    // The mask numbers do not rise with the size of the box. GetMaskSize makes 2 the smallest,
    // then 1, then 3, so a growing mask goes from 2 to 1 to 3; from any other number the base
    // class takes the step.
    SGlyphMask m = CurrentMask();
    if (m.mask == 2 || m.mask == 1) {
        m.mask = m.mask == 2 ? 1 : 3;
        // Only the mask number differs in m; its margins are still the current ones.
        ApplyMask(m, {});
        return;
    }
    CNonStretchSymbol::IncreaseMask();
}

void CPin::DecreaseMask() {
    if (IsArrowhead()) {
        CNonStretchSymbol::DecreaseMask();
        return;
    }
    SGlyphMask m = CurrentMask();
    // The way down mirrors IncreaseMask: 3 to 1, 1 to 2, 2 to 0.
    switch (m.mask) {
    case 0:
        return;
    case 1:
        m.mask = 2;
        ApplyMask(m, {});
        Refresh();
        return;
    case 2:
        SetMask(0);
        return;
    case 3:
        // A border grown past the standard one shrinks back first, so that decreasing undoes
        // what increasing did.
        if (m.HPad() > 1) {
            CNonStretchSymbol::DecreaseMask();
        } else {
            m.mask = 1;
            ApplyMask(m, {});
            Refresh();
        }
        return;
    default:
        CNonStretchSymbol::DecreaseMask();
        return;
    }
}

// Mask 2 covers just the ink. Mask 1 keeps the margins above and below but not at the sides, and
// the remaining masks take the base class's box. With a horizontal margin of 1, a box 12 wide
// becomes 10 wide for masks 1 and 2.
void CPin::GetMaskSize(Rect& box) const {
    const SGlyphMask m = CurrentMask();
    if (IsArrowhead() || m.mask == 0 || m.mask >= 3) {
        CNonStretchSymbol::GetMaskSize(box);
        return;
    }
    // The frame is the ink grown by the margins: taking a margin off brings that side to the ink.
    box.left += m.HPad();
    box.right -= m.HPad();
    if (m.mask == 2) {
        box.top += m.VPad();
        box.bottom -= m.VPad();
    }
}

// ---------------------------------------------------------------- placement

SInt16 CPin::Offset(bool, bool horizontal) const {
    // Other glyphs stand where they are put, without an offset.
    if (!HasSquareOffset(mChar)) {
        return 0;
    }
    const SInt32 sq = gSqSize;
    // Anchored on left + width / 2 and top + height / 2, so that a pin turned through its group
    // by the change of its square offset moves by the differences of these halves and comes back
    // exactly.
    if (horizontal) {
        // Adding this to the left side puts the pin's middle at sq / 2 whatever its width. In a
        // square of 10, a pin 7 wide moves 2 and has its middle at 2 + 3 = 5.
        return SInt16(sq / 2 - mFrameSize.width / 2);
    }
    // The vertical offset counts from the bottom. A pin standing on a line has its middle height -
    // height / 2 above it, and this move leaves it sq - sq / 2 above the line for any height: with
    // a square of 10 and a height of 7 the offset is 4 - 5 = -1, one pixel up.
    return SInt16((mFrameSize.height - mFrameSize.height / 2) - (sq - sq / 2));
}

// For a glyph without a square offset neither argument is written, so a caller has to set both to
// 0 first, as GeneralCorrection does.
void CPin::CalcSquareOffset(SInt16& dh, SInt16& dv) const {
    // Offset ignores its first argument, so both routes come to the same formula.
    if (gMagFactor == 2.0f) {
        CalcSquareOffset200(dh, dv);
        return;
    }
    if (HasSquareOffset(mChar)) {
        dh = Offset(false, true);
        dv = Offset(false, false);
    }
}

void CPin::CalcSquareOffset200(SInt16& dh, SInt16& dv) const {
    if (HasSquareOffset(mChar)) {
        dh = Offset(true, true);
        dv = Offset(true, false);
    }
}

void CPin::AlignToSquare() {
    LView* container = GetSuperView();
    // A pin on a staff looks for its sign among the panes of the view around the staff.
    if (container != nullptr && IsExactly<CStaff>(container)) {
        container = container->GetSuperView();
    }
    if (container == nullptr) {
        CSymbol::AlignToSquare();
        return;
    }
    const Rect pinFrame = PortFrame(*this);
    const SInt32 height = pinFrame.Height();
    // A quarter of the height, rounded to the nearest pixel: 17 gives 4 and 18 gives 5.
    const SInt32 quarter = height / 4 + (height % 4 >= 2 ? 1 : 0);
    // Attaching moves this pin between views: walk a copy.
    const std::vector<LPane*> panes(container->GetSubPanes().begin(), container->GetSubPanes().end());
    for (LPane* pane : panes) {
        // Exact classes only: a pane of a derived class is passed over. The cast below relies on
        // this test.
        if (!IsExactly<CDirection>(pane) && !IsExactly<CPath>(pane) && !IsExactly<CTurn>(pane)) {
            continue;
        }
        const auto* sign = static_cast<const CSymbol*>(pane);
        const Rect r = PortFrame(*sign);
        const SInt32 h = r.left + r.Width() / 2;
        SInt32 v = r.top + sign->FindPinPlacementPosition();
        // A pin pointing up attaches a quarter of its height lower and one pointing down a quarter
        // higher; the other directions use the placement position itself.
        if (mDirection == 0) {
            v += quarter;
        } else if (mDirection == 8) {
            v -= quarter;
        }
        Rect common;
        // The first sign in pane order that overlaps the pin wins. The test uses the pin's frame
        // from before the loop, which still holds because the first hit ends the search.
        if (SectRect(r, pinFrame, common)) {
            PutInside(container, true);
            // The frame is read again after PutInside, which can change where the pin stands. The
            // move then brings the top-left corner to the attach point, from where
            // CenterInStretchable shifts the pin by half its size.
            const Rect now = PortFrame(*this);
            MoveBy(h - now.left, v - now.top, false);
            CenterInStretchable();
            return;
        }
    }
    // No sign lies under the pin, so it is placed like any other symbol.
    CSymbol::AlignToSquare();
}

// Expects the pin's top-left corner on the attach point; AlignToSquare puts it there first.
void CPin::CenterInStretchable() {
    SInt32 dh = 0;
    SInt32 dv = 0;
    if (HasStretchableOffset(mChar)) {
        // The square offset that placement adds afterwards is taken back here, so the ink's
        // centre ends on the attach point.
        SInt16 sh = 0;
        SInt16 sv = 0;
        CalcSquareOffset(sh, sv);
        dh = -mFrameSize.width / 2 - sh;
        dv = kAttachLift - mFrameSize.height / 2 - sv;
    }
    // For the staff pins the lift cancels out, leaving a move up by half the height plus the
    // square offset. The other pins just go up by kAttachLift, 4 pixels.
    MoveBy(dh, dv - kAttachLift, true);
}

// Gives how far the glyph reaches beyond its box on each side, so that the four CalcSideOfFrame
// methods below can report the box instead of the whole glyph. Pins without a box get zeros.
Rect CPin::BoxInset() const {
    Rect inset{0, 0, 0, 0};
    if (!IsBoxedPin()) {
        return inset;
    }
    // The box is the glyph of the group's quarter steps: the pin lies inside it there. At any
    // other step the pin's point reaches out of the box on the sides it points to.
    const SInt16 first = SInt16(87 + (mChar - 87) / 16 * 16);
    // Step within the boxed group. Character 110 belongs to the group at 103, so d is 7.
    const SInt16 d = SInt16(mChar - first);
    const SDimension16 upright = CalcSymbolSize(first);
    const SDimension16 across = CalcSymbolSize(SInt16(first + 4));
    const SDimension16 now = CalcSymbolSize(mChar);
    // The upright glyph is as wide as the box and the one pointing right is as high, so anything
    // beyond those two sizes is the pin's point sticking out.
    const SInt32 outH = std::max<SInt32>(now.width - upright.width, 0);
    const SInt32 outV = std::max<SInt32>(now.height - across.height, 0);
    // One step is an eighth of pi, or 22.5 degrees. Step 6 is 135 degrees, where the cosine is
    // negative and the sine positive, so the point reaches out at the bottom and on the right.
    const double angle = d * M_PI / 8.0;
    const double up = std::cos(angle);
    const double right = std::sin(angle);
    // The cosine of a quarter turn does not come out as exactly 0 in floating point. The margin
    // keeps step 4 from counting as up or down, and step 8 from counting as left or right.
    constexpr double kEps = 1e-6;
    if (up > kEps) {
        inset.top = outV;
    } else if (up < -kEps) {
        inset.bottom = outV;
    }
    if (right > kEps) {
        inset.right = outH;
    } else if (right < -kEps) {
        inset.left = outH;
    }
    return inset;
}

// Each side moves inwards by its inset, so top and left add it while bottom and right subtract it.
SInt32 CPin::CalcTopSideOfFrame() const {
    return CRotator::CalcTopSideOfFrame() + BoxInset().top;
}
SInt32 CPin::CalcBottomSideOfFrame() const {
    return CRotator::CalcBottomSideOfFrame() - BoxInset().bottom;
}
SInt32 CPin::CalcLeftSideOfFrame() const {
    return CRotator::CalcLeftSideOfFrame() + BoxInset().left;
}
SInt32 CPin::CalcRightSideOfFrame() const {
    return CRotator::CalcRightSideOfFrame() - BoxInset().right;
}

// ---------------------------------------------------------------- turning

namespace {
// Angles below 0 or from 360 on are the same directions turned whole circles; truncating a
// negative quotient would pick the step after the nearest.
SInt32 WithinCircle(SInt16 angle) {
    // The remainder of a negative number is negative or 0 in C++, hence the added circle: -30
    // becomes 330, and 370 becomes 10.
    return (SInt32(angle) % 360 + 360) % 360;
}
} // namespace

SInt16 CPin::AngleToOffset16(SInt16 angle) {
    // Adding half a step before truncating picks the nearest step. At 350 degrees this is 361.25 /
    // 22.5, truncated to 16, and the remainder turns that into step 0, pointing up again.
    return SInt16(SInt32(std::trunc((WithinCircle(angle) + 11.25) / 22.5)) % 16);
}

SInt16 CPin::AngleToOffset8(SInt16 angle) {
    // The same with steps of 45 degrees: 340 gives 8 and wraps to 0.
    return SInt16(SInt32(std::trunc((WithinCircle(angle) + 22.5) / 45.0)) % 8);
}

SInt16 CPin::AngleToOffset4(SInt16 angle) {
    // Quarter turns, with an angle halfway between two going clockwise: 45 gives 1, and 315 gives
    // 4, which wraps to 0.
    return SInt16(SInt32(std::trunc((float(WithinCircle(angle)) + 45.0f) / 90.0f)) % 4);
}

SInt16 CPin::FourteenStepForAngle(SInt16 angle) {
    // The group skips the compass steps 4 and 12 (exact right and left); each of them goes to
    // the step before, and every other compass step to its own glyph.
    constexpr std::array<SInt16, 16> kStep{0, 1, 2, 3, 3, 4, 5, 6, 7, 8, 9, 10, 11, 11, 12, 13};
    // AngleToOffset16 returns 0 to 15, so the index stays inside the table. An angle of 112 is
    // compass step 5 and takes glyph 4.
    return kStep[size_t(AngleToOffset16(angle))];
}

// Changes the character and the direction together and nothing else; fitting the frame and moving
// the pin are left to the caller.
void CPin::Step(bool clockwise) {
    const SInt16 n = mDegreesOfRotation;
    if (n == 2) {
        const SInt16 to = mDirection == 0 ? SInt16(1) : SInt16(0);
        // Taking off the old direction and adding the new one holds the pair's base: 49 goes to
        // 50, and 50 back to 49.
        mChar = SInt16(mChar + to - mDirection);
        mDirection = to;
        return;
    }
    if (n != 16 && n != 14 && n != 8) {
        return;
    }
    if (clockwise) {
        ++mDirection;
        ++mChar;
        // Past the last step the pin returns to the group's first glyph: in the group at 33,
        // direction 15 is character 48, and one step on gives 33 and not 49, which belongs to the
        // next group.
        if (mDirection >= n) {
            mDirection = 0;
            mChar = SInt16(mChar - n);
        }
    } else {
        --mDirection;
        --mChar;
        if (mDirection < 0) {
            mDirection = SInt16(n - 1);
            mChar = SInt16(mChar + n);
        }
    }
}

namespace {

// How far a turned pin moves, by the direction it now has, so that its glyph stays where the
// eye expects it: the glyph's frame is refitted with its top-left corner kept, and these moves
// make up for the glyph's changing shape. Horizontal then vertical, in pixels.
struct SNudge {
    // Positive values move right and down. In each column the sixteen entries add up to 0 both
    // ways, so a full round brings the pin back to its place; keep the sums when changing an
    // entry.
    SInt8 h;
    SInt8 v;
};
using SNudgeColumn = std::array<SNudge, 16>;

// The index is the direction reached, not the one left: turning from 15 to 0 uses the first entry
// and moves 5 right, which makes up for the 5 left on reaching direction 9.
constexpr SNudgeColumn kClockwiseBlack{{{5, 0},
                                        {0, 0},
                                        {0, 3},
                                        {0, 0},
                                        {0, 5},
                                        {0, 0},
                                        {0, 0},
                                        {0, 0},
                                        {0, 0},
                                        {-5, 0},
                                        {0, 0},
                                        {-3, 0},
                                        {0, 0},
                                        {0, -5},
                                        {3, -1},
                                        {0, -2}}};
constexpr SNudgeColumn kClockwiseWhite{{{5, 0},
                                        {-1, 0},
                                        {1, 2},
                                        {0, 0},
                                        {0, 5},
                                        {0, 0},
                                        {0, 0},
                                        {0, 0},
                                        {0, 0},
                                        {-5, 0},
                                        {0, 0},
                                        {-2, 0},
                                        {0, 0},
                                        {0, -4},
                                        {3, 0},
                                        {-1, -3}}};
// The floor pins move 5 left on their way into pointing left (step 10) and, pointing up again,
// back as the staff pins do; without the way back a pin walked left with every round.
constexpr SNudgeColumn kClockwiseFloor{{{5, -1},
                                        {0, 0},
                                        {0, 3},
                                        {0, 0},
                                        {1, 4},
                                        {0, 0},
                                        {1, 1},
                                        {0, 0},
                                        {-2, -1},
                                        {0, 0},
                                        {-5, 1},
                                        {0, 0},
                                        {-2, -2},
                                        {0, 0},
                                        {2, -5},
                                        {0, 0}}};
constexpr SNudgeColumn kClockwiseTack{{{4, 0},
                                       {0, 1},
                                       {0, 0},
                                       {2, 2},
                                       {0, 3},
                                       {0, 2},
                                       {0, 0},
                                       {-1, 0},
                                       {0, 0},
                                       {-5, 1},
                                       {0, 0},
                                       {-2, -2},
                                       {-1, -1},
                                       {0, -3},
                                       {2, 0},
                                       {1, -3}}};
// Each entry undoes the clockwise move over the same edge: reaching 1 from 2 moves 3 up, where
// going from 1 to 2 moved 3 down. A change to one black column needs its counterpart in the other.
constexpr SNudgeColumn kCounterBlack{{{0, 0},
                                      {0, -3},
                                      {0, 0},
                                      {0, -5},
                                      {0, 0},
                                      {0, 0},
                                      {0, 0},
                                      {0, 0},
                                      {5, 0},
                                      {0, 0},
                                      {3, 0},
                                      {0, 0},
                                      {0, 5},
                                      {-3, 1},
                                      {0, 2},
                                      {-5, 0}}};
// Unlike the black column, this one is not the clockwise column negated entry by entry; it
// balances over a whole round on its own.
constexpr SNudgeColumn kCounterWhite{{{1, 0},
                                      {0, -2},
                                      {0, 0},
                                      {0, -4},
                                      {0, 0},
                                      {0, 0},
                                      {0, 0},
                                      {-1, 0},
                                      {5, 0},
                                      {0, 0},
                                      {2, 0},
                                      {0, -1},
                                      {0, 5},
                                      {-3, 1},
                                      {1, 1},
                                      {-5, 0}}};
constexpr SNudgeColumn kCounterTack{{{0, -1},
                                     {-1, -1},
                                     {-1, -1},
                                     {0, -3},
                                     {0, -2},
                                     {2, 1},
                                     {0, -2},
                                     {0, 0},
                                     {4, 0},
                                     {1, 1},
                                     {1, 1},
                                     {1, 1},
                                     {0, 3},
                                     {-3, 1},
                                     {0, 2},
                                     {-4, 0}}};
constexpr SNudgeColumn kCounterTackFloor{{{1, 0},
                                          {-1, -1},
                                          {-2, -1},
                                          {0, -3},
                                          {0, 1},
                                          {2, -1},
                                          {0, -2},
                                          {0, 0},
                                          {0, 0},
                                          {4, 1},
                                          {0, 0},
                                          {1, 1},
                                          {0, 1},
                                          {-2, 2},
                                          {-4, 2},
                                          {1, 0}}};

} // namespace

namespace {
// Picks the column for the kind of pin, or nullptr where there is none, which sends the turn to
// GeneralCorrection. Black and white floor pins have a column for clockwise turns only, and the
// tack floor pins share it but have their own for the way back.
const SNudgeColumn* NudgesOf(const CPin& pin, bool clockwise) {
    if (pin.IsBlackPin()) {
        return clockwise ? &kClockwiseBlack : &kCounterBlack;
    }
    if (pin.IsWhitePin()) {
        return clockwise ? &kClockwiseWhite : &kCounterWhite;
    }
    if (clockwise) {
        if (pin.IsFloorplanPin()) {
            return &kClockwiseFloor;
        }
        return pin.IsTackPin() ? &kClockwiseTack : nullptr;
    }
    if (pin.IsTackPin()) {
        return &kCounterTack;
    }
    return pin.IsFloorplanTackPin() ? &kCounterTackFloor : nullptr;
}
} // namespace

// Has to be called after Step, because it looks up the direction the pin now has. On false the two
// moves are left unwritten.
bool CPin::TurnNudge(bool clockwise, SInt16& dh, SInt16& dv) const {
    const SNudgeColumn* nudges = NudgesOf(*this, clockwise);
    if (nudges == nullptr || mDirection < 0 || mDirection >= SInt16(nudges->size())) {
        return false;
    }
    dh = (*nudges)[size_t(mDirection)].h;
    dv = (*nudges)[size_t(mDirection)].v;
    return true;
}

// Must run before the glyph changes: the old port frame, size and offsets it keeps are what the
// correction and the redraw work from.
CPin::STurnStart CPin::BeginTurn() {
    STurnStart start;
    start.before = PortFrame(*this);
    start.wasHot = IsHot();
    if (start.wasHot) {
        ToggleHeat();
    }
    // The moves are those of the bare glyph: the white box comes off for the turn and goes back
    // as it was, so a masked pin turns exactly as an unmasked one.
    start.mask = CurrentMask();
    if (start.mask.mask != 0) {
        ApplyMask(SGlyphMask{}, {SInt16(-start.mask.HPad()), SInt16(-start.mask.VPad())});
    }
    // Size and offset are taken after the mask has come off, so that GeneralCorrection compares
    // bare glyph with bare glyph.
    start.direction = mDirection;
    start.size = mFrameSize;
    CalcSquareOffset(start.offsetH, start.offsetV);
    return start;
}

void CPin::GeneralCorrection(const STurnStart& start) {
    // The bottom stays, and the glyph takes the place in its square that its new form has.
    SInt16 h = 0;
    SInt16 v = 0;
    CalcSquareOffset(h, v);
    // Say the glyph shrinks from 18 to 14 high in a square of 10. Keeping the bottom asks for 4
    // down, the square offset falls from 4 to 2, and the pin moves 2 down. Its middle is then 2 +
    // 7 = 9 below the old top, where it was before.
    MoveBy(h - start.offsetH, start.size.height - mFrameSize.height + v - start.offsetV, false);
}

// Undoes BeginTurn in reverse. The mask returns before the redraw, so that Refresh sees the frame
// at its final size, and the selection comes back last.
void CPin::EndTurn(const STurnStart& start, bool redraw) {
    if (start.mask.mask != 0) {
        ApplyMask(start.mask, {start.mask.HPad(), start.mask.VPad()});
    }
    if (redraw) {
        // The old place is invalidated as well as the new one, since the pin may have moved or
        // shrunk.
        InvalPortRect(&start.before);
        Refresh();
    }
    if (start.wasHot) {
        MakeHot();
    }
}

void CPin::Turn(bool clockwise, bool compensate, bool redraw) {
    const STurnStart start = BeginTurn();
    Step(clockwise);
    FitFrameToGlyph(false);
    if (compensate) {
        SInt16 dh = 0;
        SInt16 dv = 0;
        // The nudges are measured from a frame refitted with its top-left corner kept, so they
        // replace the general correction and are not added to it.
        if (TurnNudge(clockwise, dh, dv)) {
            MoveBy(dh, dv, false);
        } else {
            GeneralCorrection(start);
            if (StandsASquareLeftWhenPointingLeft()) {
                // Pointing to the left side the pin stands a square further left than pointing
                // up, right or down: turning it across down or up moves it by that square.
                const bool wasLeft = start.direction > 8;
                // Step 8, pointing down, is not left. Clockwise from 8 to 9 the pin moves a square
                // left, and from 15 to 0 it moves back; counter-clockwise the same two borders
                // undo this.
                const bool isLeft = mDirection > 8;
                if (wasLeft != isLeft) {
                    MoveBy(isLeft ? -gSqSize : gSqSize, 0, false);
                }
            }
        }
    }
    EndTurn(start, redraw);
}

void CPin::RotateClockwise(bool compensate, bool redraw) {
    Turn(true, compensate, redraw);
}

void CPin::RotateCounterClockwise(bool compensate, bool redraw) {
    Turn(false, compensate, redraw);
}

void CPin::RotateToAngle(SInt16 angle, bool redraw) {
    const SInt16 n = mDegreesOfRotation;
    if (n == 16) {
        // Sixteen-step pins are turned one step at a time, because the nudges are given for single
        // steps.
        const SInt16 target = AngleToOffset16(angle);
        // Bounded: a direction outside the group was refused on reading.
        for (int guard = 0; mDirection != target && guard < 16; ++guard) {
            // The way is chosen by comparing step numbers and does not cross direction 0: from 14
            // to 1 the pin goes back thirteen steps. The longest way is fifteen, so the guard of
            // 16 does not cut a turn short.
            Turn(mDirection < target, redraw, true);
        }
        return;
    }
    SInt16 to = mDirection;
    if (n == 2) {
        const SInt16 quarter = AngleToOffset4(angle);
        // Quarters 1 and 3, right and left, share the second glyph of a pair; up and down share
        // the first.
        to = (quarter == 1 || quarter == 3) ? SInt16(1) : SInt16(0);
    } else if (n == 14) {
        to = FourteenStepForAngle(angle);
    } else if (n == 8) {
        to = AngleToOffset8(angle);
    }
    // The other groups go to the step in one change, corrected as a whole.
    const STurnStart start = BeginTurn();
    // Subtracting the old direction gives the group's first glyph: 160 at direction 3 has its base
    // at 157, and going to direction 6 makes it 163.
    mChar = SInt16(mChar - mDirection + to);
    mDirection = to;
    FitFrameToGlyph(false);
    GeneralCorrection(start);
    EndTurn(start, redraw);
}

// ---------------------------------------------------------------- mirrors and floor pins

void CPin::FlipHorizontal(UInt8 move) {
    Mirror(true, move != 0);
}

void CPin::FlipVertical(UInt8 move) {
    Mirror(false, move != 0);
}

void CPin::Mirror(bool horizontal, bool move) {
    // The glyph is chosen before anything changes. After a beep the rest still runs, with the old
    // character.
    const SGlyphChange change = MirrorGlyph(mFont, mChar, horizontal);
    if (change.beep) {
        SysBeep(1);
    }
    const SDimension32 oldSize = mFrameSize;
    const Rect before = PortFrame(*this);
    // The direction moves by the same amount as the character, which holds the group's base: from
    // 36 to 46 is 10, so direction 3 becomes 13.
    mDirection = SInt16(mDirection + change.ch - mChar);
    mChar = change.ch;
    FitFrameToGlyph(false);
    if (move) {
        // Fitting keeps the top-left corner, so half the change in width is made up here and the
        // middle stays put. Halving each size separately, a width going from 9 to 6 moves the pin
        // 4 - 3 = 1 right.
        const SInt32 dh = horizontal ? oldSize.width / 2 - mFrameSize.width / 2 : 0;
        const SInt32 dv = horizontal ? 0 : oldSize.height / 2 - mFrameSize.height / 2;
        MoveBy(dh, dv, false);
    }
    InvalPortRect(&before);
    Refresh();
}

// Swaps a floor pin for another kind in the same direction. Pins of other sorts, an unknown kind
// and the kind the pin already has change nothing.
void CPin::ChangeSex(SInt16 kind) {
    if (!IsFloorplanPin()) {
        return;
    }
    const SInt16 current = Is(mFont, F::TanzoMisc)                          ? kTackFloorPinKind
                           : Is(mFont, F::TanzoPins) && In(mChar, 221, 236) ? kBlackFloorPinKind
                                                                            : kWhiteFloorPinKind;
    if (kind == current || kind < kWhiteFloorPinKind || kind > kTackFloorPinKind) {
        return;
    }
    const Rect before = PortFrame(*this);
    const SInt16 direction = mDirection;
    // Black and white floor pins share one font and size, so between them only the character
    // changes; going to or from a tack pin also replaces the font, its name and the size.
    const bool betweenBlackAndWhite = current != kTackFloorPinKind && kind != kTackFloorPinKind;
    if (kind == kTackFloorPinKind) {
        mFont = UGlyphTables::FamilyNumber(F::TanzoMisc);
        mFontName.Assign(UGlyphTables::FamilyName(F::TanzoMisc));
        mSize = SInt16(kTackFloorPinSize * gMagFactor);
        mChar = 205;
    } else {
        if (!betweenBlackAndWhite) {
            mFont = UGlyphTables::FamilyNumber(F::TanzoPins);
            mFontName.Assign(UGlyphTables::FamilyName(F::TanzoPins));
            mSize = SInt16(kPinSize * gMagFactor);
        }
        mChar = kind == kBlackFloorPinKind ? SInt16(221) : SInt16(237);
    }
    // The new character is the first of its group, so the direction starts again at 0 and Step
    // brings both back to the old one. A black pin at direction 3, character 224, becomes 208 as a
    // tack pin.
    mDirection = 0;
    mDegreesOfRotation = 16;
    for (SInt16 i = 0; i < direction && i < mDegreesOfRotation; ++i) {
        Step(true);
    }
    InvalPortRect(&before);
    Refresh();
    SetFrameToCharWidth(true);
}

// ---------------------------------------------------------------- records

void CPin::WriteInfoToHandle(CHandleStream& stream, Point origin) {
    WriteRecordStart(stream, kRecordType);
    CRotator::WriteInfoToHandle(stream, origin);
    WriteRecordEnd(stream);
}

namespace {
// Three uncorrected steps take the white pin from 51 to 54, so the sample record holds a direction
// other than 0, and a mask.
CSymbol* SamplePin() {
    CPin* pin = CPin::MakePin(CPin::WhitePinId);
    for (int i = 0; i < 3; ++i) {
        pin->RotateClockwise(false, false);
    }
    pin->SetMask(1);
    return pin;
}
const StSignRegistration sPinKind("CPin", kPinRecord, {&ReadElementOf<CPin>, nullptr}, &SamplePin);
} // namespace
