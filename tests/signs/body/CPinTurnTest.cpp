// Pins turning step by step and to an angle, mirrored, and changed between floor-pin kinds.

#include "CPin.h"

#include "BeepCounter.h"
#include "CHandleStream.h"
#include "PaneInfos.h"
#include "PinTestSupport.h"
#include "SignRegistry.h"
#include "SymbolTestSupport.h"
#include "UNotationFonts.h"
#include "globals.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace pinturntest {

using F = ETanzoFamily;
using Pin = std::unique_ptr<CPin>;

using bodytest::Font;
using bodytest::Frame;

class PinTurns : public ::testing::Test {
protected:
    PinTurns() {
        UNotationFonts::Activate();
        gMagFactor = 1.0f;
        gSqSize = 7;
    }
    ~PinTurns() override {
        gMagFactor = 1.0f;
        gSqSize = 7;
        gSelectionList.RemoveAllItemsAfter(0);
    }
    // A pin of (family, ch) at direction d, standing in the score at (100, 100).
    Pin Glyph(F family, SInt16 ch, SInt16 d = 0, SInt16 size = 16) {
        Pin pin(new CPin(PaneAt(0, 0, 1, 1), ImageOf(1, 1), d, Font(family), size, ch));
        pin->PutInside(doc.score, false);
        pin->PlaceInSuperImageAt(100, 100, false);
        pin->SetFrameToCharWidth(false);
        return pin;
    }
    Pin Make(SInt16 id) {
        Pin pin(CPin::MakePin(id));
        pin->PutInside(doc.score, false);
        pin->PlaceInSuperImageAt(100, 100, false);
        return pin;
    }
    OnePageScore doc;
};

// One step clockwise is the next glyph, wrapping at the end of the group; a two-position pin
// toggles either way; a pin that does not turn keeps its glyph.
TEST_F(PinTurns, StepsWalkTheGroupAndWrap) {
    struct SCase {
        F family;
        SInt16 ch;
        SInt16 d;
        bool clockwise;
        SInt16 toCh;
        SInt16 toD;
    };
    const SCase cases[] = {
        {F::TanzoPins, 48, 15, true, 33, 0},    {F::TanzoPins, 33, 0, false, 48, 15},
        {F::TanzoPins, 40, 7, true, 41, 8},     {F::TanzoPins, 148, 13, true, 135, 0},
        {F::TanzoPins, 135, 0, false, 148, 13}, {F::TanzoPins, 156, 7, true, 149, 0},
        {F::TanzoPins, 49, 0, true, 50, 1},     {F::TanzoPins, 50, 1, true, 49, 0},
        {F::TanzoPins, 67, 0, false, 68, 1},    {F::TanzoMisc, 220, 15, true, 205, 0},
        {F::TanzoPins, 30, 0, true, 30, 0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ch << (c.clockwise ? " cw" : " ccw"));
        const Pin pin = Glyph(c.family, c.ch, c.d);
        c.clockwise ? pin->RotateClockwise(false, false) : pin->RotateCounterClockwise(false, false);
        EXPECT_EQ(pin->GetChar(), c.toCh);
        EXPECT_EQ(pin->GetDirection(), c.toD);
        SDimension16 frame;
        pin->GetFrameSize(frame);
        const SDimension16 glyph = pin->CalcSymbolSize(c.toCh);
        EXPECT_EQ(frame.width, glyph.width);
        EXPECT_EQ(frame.height, glyph.height);
    }
}

TEST_F(PinTurns, AnglesToSteps) {
    struct SCase {
        SInt16 angle, of16, of8, of4, of14;
    };
    const SCase cases[] = {
        {0, 0, 0, 0, 0},   {11, 0, 0, 0, 0},  {12, 1, 0, 0, 1},     {100, 4, 2, 1, 3},
        {112, 5, 2, 1, 4}, {180, 8, 4, 2, 7}, {247, 11, 5, 3, 10},  {270, 12, 6, 3, 11},
        {350, 0, 0, 0, 0}, {359, 0, 0, 0, 0}, {-100, 12, 6, 3, 11}, {720, 0, 0, 0, 0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.angle);
        EXPECT_EQ(CPin::AngleToOffset16(c.angle), c.of16);
        EXPECT_EQ(CPin::AngleToOffset8(c.angle), c.of8);
        EXPECT_EQ(CPin::AngleToOffset4(c.angle), c.of4);
        EXPECT_EQ(CPin::FourteenStepForAngle(c.angle), c.of14);
    }
    // Every step of the fourteen-step group is reachable by some angle.
    std::set<SInt16> reached;
    for (SInt16 a = 0; a < 360; ++a) {
        reached.insert(CPin::FourteenStepForAngle(a));
    }
    EXPECT_EQ(reached.size(), 14u);
}

TEST_F(PinTurns, TurningToAnAngleSetsTheNearestStep) {
    struct SCase {
        SInt16 id;
        SInt16 start; // steps turned before
        SInt16 angle;
        SInt16 direction;
    };
    const SCase cases[] = {
        {CPin::BlackPinId, 0, 100, 4},           {CPin::BlackPinId, 9, 100, 4},
        {CPin::BlackPinId, 3, 350, 0},           {CPin::StagePositionId, 5, 100, 2},
        {CPin::FourteenStepPinId, 0, 100, 3},    {CPin::FourteenStepPinId, 0, 247, 10},
        {CPin::TwoPositionTackPinId, 0, 100, 1}, {CPin::TwoPositionTackPinId, 1, 10, 0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " from " << c.start << " to " << c.angle);
        const Pin pin = Make(c.id);
        const SInt16 base = pin->GetChar();
        for (SInt16 i = 0; i < c.start; ++i) {
            pin->RotateClockwise(false, false);
        }
        pin->RotateToAngle(c.angle, true);
        EXPECT_EQ(pin->GetDirection(), c.direction);
        EXPECT_EQ(pin->GetChar(), base + c.direction);
    }
}

// A round either way brings every kind of pin back to its frame, at every mask level, with its
// level and margins; without compensation a step keeps the top-left corner. (Where each step puts
// the pin: the rotate commands' tests.)
TEST_F(PinTurns, AFullTurnBringsThePinBackWithItsMask) {
    for (const SInt16 id :
         {CPin::BlackPinId, CPin::WhitePinId, CPin::TackPinId, CPin::BoxedFacingPinId, CPin::BlackFloorPin,
          CPin::WhiteFloorPin, CPin::TackFloorPin, CPin::MiscArrowheadId, CPin::MiscFloorArrowheadId,
          CPin::FourteenStepPinId, CPin::StagePositionId}) {
        for (const SInt16 level : {0, 1, 2, 3}) {
            SCOPED_TRACE(testing::Message() << "id " << id << " level " << level);
            const Pin pin = Make(id);
            if (level != 0) {
                pin->SetMask(1);
                if (level == 2) {
                    pin->SetMask(2);
                } else if (level == 3) {
                    pin->IncreaseMask();
                    pin->IncreaseMask(); // and a pixel more
                }
            }
            pin->MakeHot();
            const Rect start = Frame(*pin);
            const Point offset = pin->GetSymbolOffset();
            const SInt16 steps = pin->GetDegreesOfRotation();
            for (SInt16 i = 0; i < steps; ++i) {
                pin->RotateClockwise(true, true);
                EXPECT_EQ(pin->GetMask(), level);
                EXPECT_EQ(pin->GetSymbolOffset(), offset);
            }
            EXPECT_EQ(Frame(*pin), start);
            for (SInt16 i = 0; i < steps; ++i) {
                pin->RotateCounterClockwise(true, true);
            }
            EXPECT_EQ(Frame(*pin), start);
            // Half round one way and back the other.
            for (SInt16 i = 0; i < steps / 2 + 1; ++i) {
                pin->RotateClockwise(true, true);
            }
            for (SInt16 i = 0; i < steps / 2 + 1; ++i) {
                pin->RotateCounterClockwise(true, true);
            }
            if (id == CPin::BlackPinId || id == CPin::BoxedFacingPinId || id == CPin::MiscArrowheadId ||
                id == CPin::StagePositionId) {
                EXPECT_EQ(Frame(*pin), start);
            }
            EXPECT_TRUE(pin->IsHot());
            // Without compensation the top-left corner stays.
            const Rect before = Frame(*pin);
            pin->RotateClockwise(false, false);
            EXPECT_EQ(Frame(*pin).left, before.left);
            EXPECT_EQ(Frame(*pin).top, before.top);
            const SDimension16 glyph = pin->CalcSymbolSize(pin->GetChar());
            EXPECT_EQ(Frame(*pin).Width(), glyph.width + 2 * (level != 0 ? offset.h : 0));
            EXPECT_EQ(Frame(*pin).Height(), glyph.height - 2 * (level != 0 ? offset.v : 0));
        }
    }
}

// The arrowheads of a staff stand a square further left while they point to the left side
// (steps 9 to 15): turned across down or up, either way and to an angle, they move by that square.
// Otherwise they keep their bottom-left corner, or their middle where their characters have
// square offsets (the limb font's, by their characters alone). Turned without compensation they
// keep their top-left corner.
TEST_F(PinTurns, StaffArrowheadsPointingLeftStandASquareFurtherLeft) {
    struct SCase {
        SInt16 id;
        bool keepsMiddle;
    };
    for (const SCase c : {SCase{CPin::MiscArrowheadId, false}, SCase{CPin::Misc2ArrowheadId, false},
                          SCase{CPin::LimbArrowheadId, true}}) {
        SCOPED_TRACE(testing::Message() << "id " << c.id);
        const Pin pin = Make(c.id);
        const Rect start = Frame(*pin);
        const auto leftBy = [&] {
            const Rect r = Frame(*pin);
            return c.keepsMiddle ? start.left + start.Width() / 2 - (r.left + r.Width() / 2)
                                 : start.left - r.left;
        };
        const auto stays = [&] {
            const Rect r = Frame(*pin);
            return c.keepsMiddle ? r.top + r.Height() / 2 == start.top + start.Height() / 2
                                 : r.bottom == start.bottom;
        };
        for (SInt16 d = 1; d <= 16; ++d) {
            pin->RotateClockwise(true, true);
            EXPECT_EQ(leftBy(), d % 16 > 8 ? gSqSize : 0) << "clockwise to " << d % 16;
            EXPECT_TRUE(stays()) << "clockwise to " << d % 16;
        }
        for (SInt16 d = 15; d >= 0; --d) {
            pin->RotateCounterClockwise(true, true);
            EXPECT_EQ(leftBy(), d > 8 ? gSqSize : 0) << "counter-clockwise to " << d;
            EXPECT_TRUE(stays()) << "counter-clockwise to " << d;
        }
        pin->RotateToAngle(270, true); // step 12, pointing left
        EXPECT_EQ(leftBy(), gSqSize);
        pin->RotateToAngle(90, true); // step 4, pointing right
        EXPECT_EQ(leftBy(), 0);
        const Rect before = Frame(*pin);
        for (SInt16 i = 0; i < 6; ++i) {
            pin->RotateClockwise(false, false);
        }
        EXPECT_EQ(Frame(*pin).left, before.left);
    }
}

// A turned pin goes back to the front of the selection.
TEST_F(PinTurns, ATurnedPinLeadsTheSelection) {
    const Pin a = Make(CPin::BlackPinId);
    const Pin b = Make(CPin::WhitePinId);
    a->MakeHot();
    b->MakeHot();
    ASSERT_EQ(gSelectionList[1], b.get());
    a->RotateClockwise(true, true);
    EXPECT_EQ(gSelectionList[1], a.get());
    EXPECT_EQ(gSelectionList.GetCount(), 2);
}

struct SMirrorCase {
    F family;
    SInt16 ch;
    bool horizontal;
    SInt16 to; // the same character when the glyph has no mirror form
    bool beep;
};

constexpr SMirrorCase kMirrors[] = {
    {F::TanzoPins, 34, true, 48, false},    {F::TanzoPins, 33, true, 33, true},
    {F::TanzoPins, 41, true, 41, true},     {F::TanzoPins, 34, false, 40, false},
    {F::TanzoPins, 37, false, 37, true},    {F::TanzoPins, 33, false, 41, false},
    {F::TanzoPins, 150, true, 156, false},  {F::TanzoPins, 151, false, 151, true},
    {F::TanzoPins, 137, true, 147, false},  {F::TanzoPins, 135, false, 142, false},
    {F::TanzoPins, 138, false, 139, false}, {F::TanzoPins, 49, true, 49, true},
    {F::TanzoPins, 68, false, 68, true},    {F::TanzoPins, 253, true, 253, true},
    {F::TanzoPins, 225, true, 233, false},  {F::TanzoMisc, 236, true, 244, false},
    {F::TanzoMisc, 232, true, 232, false},  {F::TanzoMisc, 236, false, 236, false},
    {F::TanzoMisc, 205, true, 205, true},   {F::TanzoMisc, 209, false, 209, true},
    {F::TanzoMisc, 206, true, 220, false},  {F::TanzoMisc, 202, true, 202, true},
    {F::TanzoMisc, 225, true, 225, true},   {F::TanzoLimb, 37, true, 45, false},
    {F::TanzoLimb, 33, true, 33, false},    {F::TanzoLimb, 60, true, 60, true},
    {F::TanzoMisc2, 155, true, 155, false}, {F::TanzoMisc2, 155, false, 155, false},
};

TEST_F(PinTurns, MirrorsWithinTheGroupAndTheFontsSayWhenToBeep) {
    for (const SMirrorCase& c : kMirrors) {
        SCOPED_TRACE(testing::Message()
                     << UGlyphTables::FamilyName(c.family) << " " << c.ch << (c.horizontal ? " H" : " V"));
        SInt16 first = c.ch;
        SInt16 steps = 0;
        CPin::FindGroup(Font(c.family), c.ch, first, steps);
        const Pin pin = Glyph(c.family, c.ch, SInt16(c.ch - first));
        BeepCounter beeps;
        c.horizontal ? pin->FlipHorizontal(true) : pin->FlipVertical(true);
        EXPECT_EQ(pin->GetChar(), c.to);
        EXPECT_EQ(pin->GetDirection(), c.to - first);
        EXPECT_EQ(beeps.Count(), c.beep ? 1 : 0);
    }
}

// Two mirrors keep a masked pin's level, margins and middle; the director's view of a floor plan
// (vertical, then horizontal) turns every sixteen-step floor pin half round.
TEST_F(PinTurns, MirrorsKeepTheMaskAndThePlace) {
    const Pin pin = Make(CPin::BlackPinId);
    pin->RotateClockwise(false, false);
    pin->SetMask(1);
    pin->IncreaseMask();
    const Rect start = Frame(*pin);
    const Point offset = pin->GetSymbolOffset();
    pin->FlipHorizontal(true);
    EXPECT_EQ(pin->GetChar(), 48);
    pin->FlipHorizontal(true);
    EXPECT_EQ(pin->GetChar(), 34);
    EXPECT_EQ(Frame(*pin), start);
    EXPECT_EQ(pin->GetMask(), 3);
    EXPECT_EQ(pin->GetSymbolOffset(), offset);

    for (SInt16 d = 0; d < 16; ++d) {
        const Pin floor = Glyph(F::TanzoPins, SInt16(221 + d), d);
        BeepCounter beeps;
        floor->FlipVertical(false);
        floor->FlipHorizontal(false);
        const bool axis = d % 4 == 0;
        EXPECT_EQ(floor->GetDirection(), (d + 8) % 16) << d;
        EXPECT_EQ(beeps.Count(), axis ? 1 : 0) << d;
    }
}

// A floor pin changes kind keeping its direction, at the size of the magnification; other pins
// and the kind it already is change nothing. The change survives the record.
TEST_F(PinTurns, FloorPinsChangeKind) {
    struct SCase {
        SInt16 id;
        SInt16 kind;
        F family;
        SInt16 ch; // at step 5
        SInt16 size;
    };
    const SCase cases[] = {
        {CPin::BlackFloorPin, 3, F::TanzoMisc, 210, 14}, {CPin::BlackFloorPin, 1, F::TanzoPins, 242, 16},
        {CPin::BlackFloorPin, 2, F::TanzoPins, 226, 16}, {CPin::WhiteFloorPin, 2, F::TanzoPins, 226, 16},
        {CPin::TackFloorPin, 2, F::TanzoPins, 226, 16},  {CPin::TackFloorPin, 1, F::TanzoPins, 242, 16},
        {CPin::BlackFloorPin, 4, F::TanzoPins, 226, 16}, {CPin::BlackPinId, 1, F::TanzoPins, 38, 16},
    };
    for (const float mag : {1.0f, 2.0f}) {
        gMagFactor = mag;
        for (const SCase& c : cases) {
            SCOPED_TRACE(testing::Message() << c.id << " to " << c.kind << " mag " << mag);
            const Pin pin = Make(c.id);
            for (int i = 0; i < 5; ++i) {
                pin->RotateClockwise(false, false);
            }
            const SInt16 sizeBefore = pin->GetSize();
            const bool unchanged = pin->GetChar() == c.ch && pin->GetFont() == Font(c.family);
            pin->ChangeSex(c.kind);
            EXPECT_EQ(pin->GetFont(), Font(c.family));
            EXPECT_EQ(pin->GetChar(), c.ch);
            EXPECT_EQ(pin->GetDirection(), 5);
            EXPECT_EQ(pin->GetSize(), unchanged ? sizeBefore : SInt16(c.size * mag));
            SDimension16 frame;
            pin->GetFrameSize(frame);
            EXPECT_EQ(frame.width, pin->CalcSymbolSize(c.ch).width);

            CHandleStream out;
            pin->WriteInfoToHandle(out, Point{0, 0});
            CHandleStream in(out.GetDataHandle());
            UInt8 code = 0;
            in >> code;
            std::unique_ptr<CSymbol> read(FindElementReader(code).read(in, 4700, nullptr));
            auto* back = dynamic_cast<CPin*>(read.get());
            ASSERT_NE(back, nullptr);
            EXPECT_EQ(back->GetFont(), Font(c.family));
            EXPECT_EQ(back->GetChar(), c.ch);
            EXPECT_EQ(back->GetDirection(), 5);
            EXPECT_EQ(back->GetDegreesOfRotation(), 16);
        }
    }
}

} // namespace pinturntest
