// Body-area signs: identifiers, tick pads and growth, ticks added and removed at every place with
// the glyph kept on the page, moveable-part glyph choices, boxes, size changes, joints becoming
// areas, drawing and the record.

#include "CBodyArea.h"
#include "CJoint.h"

#include "BodySignRecords.h"
#include "CHandleStream.h"
#include "CScore.h"
#include "ImagePort.h"
#include "PaneInfos.h"
#include "SignRegistry.h"
#include "SymbolRecord.h"
#include "UNotationFonts.h"
#include "globals.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

namespace {

using F = ETanzoFamily;

// Gives each test the notation fonts, a magnification of 1 and a 400 by 400 score to stand signs
// in. Signs made by Placed are raw pointers that the test itself deletes; the saved verbose flag
// is taken before the test body can change it.
class BodyArea : public ::testing::Test {
protected:
    BodyArea() {
        UNotationFonts::Activate();
        gMagFactor = 1.0f;
    }
    // Both globals outlive the fixture, so a test may set them freely without affecting the next
    // one.
    ~BodyArea() override {
        gMagFactor = 1.0f;
        gVerboseSave = savedVerbose;
    }
    static SInt16 Font(F family) { return UGlyphTables::FamilyNumber(family); }
    static Rect PortFrame(const LPane& pane) {
        Rect r;
        pane.CalcPortFrameRect(r);
        return r;
    }
    // Where the glyph's origin stands on the page.
    static Point GlyphOrigin(const CBodyArea& sign) {
        // The offset counts from the frame's bottom left corner. If the frame grows 6 downwards
        // and the vertical offset becomes -6, the sum is unchanged: the glyph has stayed put
        // although its frame has not.
        const Rect frame = PortFrame(sign);
        const Point offset = sign.GetSymbolOffset();
        return Point{frame.bottom + offset.v, frame.left + offset.h};
    }
    static SDimension32 Size(const LPane& pane) {
        SDimension32 size;
        pane.GetFrameSize(size);
        return size;
    }
    // A sign in the score, at a place with room on every side.
    CBodyArea* Placed(SInt32 id) {
        auto* sign = new CBodyArea(id);
        sign->PutInside(score.get(), false);
        sign->PlaceInSuperImageAt(100, 100, false);
        return sign;
    }
    std::string Record(CSymbol& sign) { return bodysigns::RecordOf(sign, score.get()); }
    static std::unique_ptr<CBodyArea> ReadBack(const std::string& record, SInt16 version) {
        return bodysigns::ReadRecord<CBodyArea>(record, CBodyArea::kRecordType, version);
    }
    std::unique_ptr<CScore> score =
        std::make_unique<CScore>(nullptr, PaneAt(0, 0, 400, 400), ImageOf(400, 400));
    Boolean savedVerbose = gVerboseSave;
};

} // namespace

TEST_F(BodyArea, IdentifiersMakeTheirGlyphs) {
    // The sizes expected below, 30 and 64, are those at magnification 2; the tests that follow run
    // at 1.
    gMagFactor = 2.0f;
    const std::pair<SInt32, SInt16> cases[] = {{5907, 106}, {5908, 104}, {5916, 107}, {5928, 117},
                                               {5948, 105}, {5951, 165}, {5966, 197}, {5969, 222}};
    for (const auto& [id, ch] : cases) {
        SCOPED_TRACE(id);
        const CBodyArea sign(id);
        EXPECT_EQ(sign.GetFont(), Font(F::TanzoBody));
        EXPECT_EQ(sign.GetChar(), ch);
        EXPECT_EQ(sign.GetSize(), 30);
        EXPECT_EQ(sign.GetUserCon(), SInt32(CBodyArea::kUserCon));
        const SDimension16 glyph = sign.CalcSymbolSize(ch);
        EXPECT_EQ(Size(sign).width, glyph.width);
        EXPECT_EQ(Size(sign).height, glyph.height);
    }
    // An identifier that is not a body area's, used for a joint further down: it gives font 0 and
    // character 100 instead of failing. The casts here and below choose between the constructors.
    const CBodyArea unknown(SInt32(5910));
    EXPECT_EQ(unknown.GetFont(), 0);
    EXPECT_EQ(unknown.GetChar(), 100);

    const CBodyArea compound(SInt16(45), UInt8(1));
    EXPECT_EQ(compound.GetFont(), Font(F::TanzoCBody));
    EXPECT_EQ(compound.GetChar(), 45);
    EXPECT_EQ(compound.GetSize(), 64);
}

TEST_F(BodyArea, TickPadsFollowTypeSizeAndFont) {
    // Line pads in TanzoBody follow size / 10 + 2 in whole numbers: 15 gives 3, 9 gives 2 and 40
    // gives 6. The TanzoCBody rows fit size / 10 alone: 32 gives 3 and 64 gives 6. Picture pads
    // are 6 in both fonts, and moveable ticks need none. A size of -300 would come to -28, and the
    // pad is held at 0.
    struct {
        F family;
        SInt16 size;
        UInt8 type;
        UInt8 pad;
    } const cases[] = {
        {F::TanzoBody, 15, CBodyArea::LineTicks, 3},
        {F::TanzoBody, 9, CBodyArea::LineTicks, 2},
        {F::TanzoBody, 40, CBodyArea::LineTicks, 6},
        {F::TanzoCBody, 32, CBodyArea::LineTicks, 3},
        {F::TanzoCBody, 64, CBodyArea::LineTicks, 6},
        {F::TanzoBody, 15, CBodyArea::PictureTicks, 6},
        {F::TanzoCBody, 64, CBodyArea::OpenPictureTicks, 6},
        {F::TanzoBody, 15, CBodyArea::MoveableDotTicks, 0},
        {F::TanzoBody, 15, CBodyArea::NoTicks, 0},
        {F::TanzoBody, -300, CBodyArea::LineTicks, 0},
    };
    CBodyArea sign(SInt32(5916));
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.family) << " " << c.size << " " << int(c.type));
        sign.SetFont(Font(c.family));
        sign.SetSize(c.size);
        EXPECT_EQ(sign.CalcPadSize(c.type), c.pad);
    }
}

// The glyph never moves on the page while ticks come and go, and the frame grows by the pad on
// each side a tick uses; the same tick again restores frame and place exactly. With a white box
// the margins stay around the glyph throughout.
TEST_F(BodyArea, TicksAtEveryPlaceKeepTheGlyphOnThePage) {
    // Growth to the right or downwards leaves the left and top edges where they were, so only left
    // and top places have a move. With picture ticks, whose pad is 6, TopLeftTick makes the frame
    // 6 wider and 6 taller and shifts its left and top edges by -6, while right and bottom stay.
    struct {
        UInt8 bit;
        SInt32 dw; // in pads
        SInt32 dh;
        SInt32 moveH; // the frame's left edge, in pads
        SInt32 moveV; // its top edge
    } const places[] = {
        {CBodyArea::TopTick, 0, 1, 0, -1},
        {CBodyArea::TopRightTick, 1, 1, 0, -1},
        {CBodyArea::RightTick, 1, 0, 0, 0},
        {CBodyArea::BottomRightTick, 1, 1, 0, 0},
        {CBodyArea::BottomTick, 0, 1, 0, 0},
        {CBodyArea::BottomLeftTick, 1, 1, -1, 0},
        {CBodyArea::LeftTick, 1, 0, -1, 0},
        {CBodyArea::TopLeftTick, 1, 1, -1, -1},
        {CBodyArea::TopTick | CBodyArea::BottomTick, 0, 2, 0, -1},
    };
    for (const UInt8 type : {CBodyArea::LineTicks, CBodyArea::PictureTicks, CBodyArea::OpenPictureTicks}) {
        for (const SInt16 mask : {0, 1}) {
            for (const auto& p : places) {
                SCOPED_TRACE(testing::Message()
                             << "type " << int(type) << " mask " << mask << " bits " << int(p.bit));
                CBodyArea* sign = Placed(5917);
                // Set before the frame is measured, so the white box's margins are part of the
                // baseline that the tick has to grow from and return to.
                sign->SetMask(mask);
                const SInt32 pad = sign->CalcPadSize(type);
                const Rect before = PortFrame(*sign);
                const Point origin = GlyphOrigin(*sign);

                sign->AddTick(type, p.bit);
                EXPECT_EQ(sign->GetTickType(), type);
                EXPECT_EQ(sign->GetTickDirection(), p.bit);
                const Rect with = PortFrame(*sign);
                EXPECT_EQ(GlyphOrigin(*sign), origin);
                EXPECT_EQ(with.right - with.left, before.right - before.left + p.dw * pad);
                EXPECT_EQ(with.bottom - with.top, before.bottom - before.top + p.dh * pad);
                EXPECT_EQ(with.left, before.left + p.moveH * pad);
                EXPECT_EQ(with.top, before.top + p.moveV * pad);

                // Adding the same type and bits a second time takes the tick off.
                sign->AddTick(type, p.bit);
                EXPECT_EQ(sign->GetTickDirection(), 0);
                EXPECT_EQ(PortFrame(*sign), before);
                EXPECT_EQ(GlyphOrigin(*sign), origin);

                // The margins were kept: taking the box off gives back the bare glyph.
                sign->SetMask(0);
                const SDimension16 glyph = sign->CalcSymbolSize(sign->GetChar());
                EXPECT_EQ(Size(*sign).width, glyph.width);
                EXPECT_EQ(Size(*sign).height, glyph.height);
                EXPECT_EQ(sign->GetSymbolOffset(), (Point{0, 0}));
                delete sign;
            }
        }
    }
}

// A selected sign leaves the selection while its frame changes and comes back at its end.
TEST_F(BodyArea, ASelectedSignStaysSelectedThroughATick) {
    // Selected in the order ticked, other. Leaving and rejoining puts ticked at the end of the
    // list.
    CBodyArea* ticked = Placed(5916);
    CBodyArea* other = Placed(5917);
    ticked->ToggleHeat();
    other->ToggleHeat();
    ticked->AddTick(CBodyArea::LineTicks, CBodyArea::TopTick);
    EXPECT_TRUE(ticked->IsHot());
    EXPECT_TRUE(other->IsHot());
    // The list counts from 1, so index 2 is the last of two. An ASSERT, because the next line
    // would otherwise index past the end.
    ASSERT_EQ(gSelectionList.GetCount(), 2);
    EXPECT_EQ(gSelectionList[2], ticked);
    CBodyArea* cold = Placed(5918);
    cold->AddTick(CBodyArea::LineTicks, CBodyArea::TopTick);
    EXPECT_FALSE(cold->IsHot());
    EXPECT_EQ(gSelectionList.GetCount(), 2);
    // The selection list is global: the signs are made cold before they are deleted, so the next
    // test starts with nothing selected.
    CSymbol::MakeAllCold();
    delete ticked;
    delete other;
    delete cold;
}

TEST_F(BodyArea, ChangingTheTickTypeKeepsTheGlyphWherePadsDiffer) {
    CBodyArea* sign = Placed(5918);
    const Point origin = GlyphOrigin(*sign);
    const SDimension32 glyph = Size(*sign);
    // These two corners between them use all four sides, so each side gets a pad, first of 3 for
    // line ticks.
    sign->AddTick(CBodyArea::LineTicks, CBodyArea::TopLeftTick | CBodyArea::BottomRightTick);
    // No bits: the type changes and the directions stay. The pads go from 3 to 6, so the old ones
    // have to come off before the new ones are added, or the glyph would drift.
    sign->AddTick(CBodyArea::PictureTicks, 0);
    EXPECT_EQ(sign->GetTickDirection(), CBodyArea::TopLeftTick | CBodyArea::BottomRightTick);
    EXPECT_EQ(GlyphOrigin(*sign), origin);
    // A pad of 6 on both sides makes 12. The glyph's origin is then 6 above the frame's bottom and
    // 6 in from its left, hence the offset of -6 and 6.
    EXPECT_EQ(Size(*sign).width, glyph.width + 12);
    EXPECT_EQ(Size(*sign).height, glyph.height + 12);
    EXPECT_EQ(sign->GetSymbolOffset(), (Point{-6, 6}));
    delete sign;
}

TEST_F(BodyArea, TickDirectionsToggleOrAreReplaced) {
    // Drawn ticks add the given bits unless one of them is already set, in which case the given
    // bits are cleared. So 0x11 with 0x04 gives 0x15, but 0x01 with 0x03 gives 0x00, where a plain
    // exclusive or would leave 0x02. Moveable ticks take the new bits in place of the old ones,
    // even when there are none: 0x11 with 0x00 gives 0x00.
    struct {
        UInt8 type;
        UInt8 before;
        UInt8 bits;
        UInt8 after;
    } const cases[] = {
        {CBodyArea::LineTicks, 0x00, 0x01, 0x01},         {CBodyArea::LineTicks, 0x01, 0x01, 0x00},
        {CBodyArea::LineTicks, 0x11, 0x04, 0x15},         {CBodyArea::PictureTicks, 0x15, 0x10, 0x05},
        {CBodyArea::LineTicks, 0x01, 0x03, 0x00},         {CBodyArea::LineTicks, 0x80, 0x00, 0x80},
        {CBodyArea::MoveableLineTicks, 0x11, 0x06, 0x06}, {CBodyArea::MoveableRingTicks, 0x11, 0x00, 0x00},
    };
    CBodyArea sign(SInt32(5916));
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.type) << " " << int(c.before) << " " << int(c.bits));
        // The type goes first because ToggleTickDirection is given only the bits and chooses its
        // rule by the type the sign holds.
        sign.SetTickType(c.type);
        sign.SetTickDirection(c.before);
        sign.ToggleTickDirection(c.bits);
        EXPECT_EQ(sign.GetTickDirection(), c.after);
    }
}

TEST_F(BodyArea, MoveablePartTicksPickTheirGlyph) {
    // A moveable part shows one tick, built into its glyph, so just the lowest bit given is kept:
    // 0x06 becomes 0x02. Line glyphs count from 88 and dot glyphs from 96 by bit number, so dot
    // bit 7 is 96 + 7 = 103. Rings count from 158, so bit 6 is 164, except bit 7, which is 157.
    // Without bits the glyph stays, though the type is still taken over.
    struct {
        SInt16 ch;
        UInt8 type;
        UInt8 bits;
        SInt16 expectedCh;
        UInt8 expectedBits;
    } const cases[] = {
        {165, CBodyArea::MoveableLineTicks, 0x06, 89, 0x02},
        {165, CBodyArea::MoveableLineTicks, 0x01, 88, 0x01},
        {88, CBodyArea::MoveableDotTicks, 0x80, 103, 0x80},
        {103, CBodyArea::MoveableDotTicks, 0x10, 100, 0x10},
        {165, CBodyArea::MoveableRingTicks, 0x80, 157, 0x80},
        {157, CBodyArea::MoveableRingTicks, 0x01, 158, 0x01},
        {160, CBodyArea::MoveableRingTicks, 0x40, 164, 0x40},
        {96, CBodyArea::MoveableLineTicks, 0x00, 96, 0x00},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ch << " " << int(c.type) << " " << int(c.bits));
        CBodyArea* sign = Placed(5951);
        sign->SetChar(c.ch);
        sign->AddTick(c.type, c.bits);
        EXPECT_EQ(sign->GetChar(), c.expectedCh);
        EXPECT_EQ(sign->GetTickType(), c.type);
        EXPECT_EQ(sign->GetTickDirection(), c.expectedBits);
        // The frame is the new glyph's exact size: the tick is part of the glyph and there is no
        // pad to add.
        const SDimension16 glyph = sign->CalcSymbolSize(c.expectedCh);
        EXPECT_EQ(Size(*sign).width, glyph.width);
        EXPECT_EQ(Size(*sign).height, glyph.height);
        delete sign;
    }
    // A drawn tick on a moveable part gives back the plain box and leaves the ticks alone.
    CBodyArea* sign = Placed(5951);
    sign->AddTick(CBodyArea::MoveableDotTicks, 0x04);
    // Bit 2 of the dot glyphs, 96 + 2. Asserted because the rest only means something if the sign
    // really has left its plain box, 165.
    ASSERT_EQ(sign->GetChar(), 98);
    sign->AddTick(CBodyArea::LineTicks, 0x01);
    EXPECT_EQ(sign->GetChar(), 165);
    EXPECT_EQ(sign->GetTickType(), CBodyArea::MoveableDotTicks);
    EXPECT_EQ(sign->GetTickDirection(), 0x04);
    delete sign;
}

TEST_F(BodyArea, OvalsTakeTheirBoxesFirst) {
    for (const auto& [id, plain, boxed] : {std::tuple{5908, 104, 227}, std::tuple{5948, 105, 196}}) {
        SCOPED_TRACE(plain);
        CBodyArea* sign = Placed(id);
        ASSERT_EQ(sign->GetChar(), plain);
        sign->AddBox();
        EXPECT_EQ(sign->GetChar(), boxed);
        // Boxing twice has to be harmless: the boxed oval is not itself turned into something
        // else.
        sign->AddBox();
        EXPECT_EQ(sign->GetChar(), boxed);
        delete sign;

        CBodyArea* ticked = Placed(id);
        // A drawn tick on an open oval puts the box round it first, so both the width and the pad
        // are measured from the boxed glyph. The left tick's pad of 3 shows up in the width and in
        // the horizontal offset.
        ticked->AddTick(CBodyArea::LineTicks, CBodyArea::LeftTick);
        EXPECT_EQ(ticked->GetChar(), boxed);
        const SDimension16 glyph = ticked->CalcSymbolSize(boxed);
        EXPECT_EQ(Size(*ticked).width, glyph.width + 3);
        EXPECT_EQ(ticked->GetSymbolOffset(), (Point{0, 3}));
        delete ticked;
    }
    // A glyph without a boxed form is left as it is.
    CBodyArea other(SInt32(5916));
    other.AddBox();
    EXPECT_EQ(other.GetChar(), 107);
}

// Resizing refits the glyph, re-adds the ticks at the new size's pad and keeps the white box.
TEST_F(BodyArea, SizeChangesKeepTicksAndMargins) {
    CBodyArea* sign = Placed(5916);
    sign->SetMask(1);
    sign->AddTick(CBodyArea::LineTicks, CBodyArea::BottomLeftTick | CBodyArea::TopTick);
    const Rect before = PortFrame(*sign);
    sign->ChangeSize(40);
    EXPECT_EQ(sign->GetSize(), 40);
    const SDimension16 glyph = sign->CalcSymbolSize(107);
    // At size 40 the pad is 6. The white box adds 1 on the left and right and 2 above and below.
    // The two ticks use the left, top and bottom, so the width gains 2 + 6, the height 4 + 12, and
    // the offset becomes -8 and 7.
    const SInt32 pad = 40 / 10 + 2;
    EXPECT_EQ(Size(*sign).width, glyph.width + 2 + pad);
    EXPECT_EQ(Size(*sign).height, glyph.height + 4 + 2 * pad);
    EXPECT_EQ(sign->GetSymbolOffset(), (Point{-2 - pad, 1 + pad}));
    // A resize holds the frame's top left corner, unlike a tick, which holds the glyph and moves
    // the frame.
    EXPECT_EQ(PortFrame(*sign).left, before.left);
    EXPECT_EQ(PortFrame(*sign).top, before.top);

    // The factor applies to the current size, 40 * 0.5 = 20, and the pad shrinks with it to 20 /
    // 10 + 2 = 4.
    sign->Enlarge(0.5f);
    EXPECT_EQ(sign->GetSize(), 20);
    const SDimension16 small = sign->CalcSymbolSize(107);
    EXPECT_EQ(Size(*sign).width, small.width + 2 + 4);
    EXPECT_EQ(sign->GetSymbolOffset(), (Point{-2 - 4, 1 + 4}));

    // Takes both ticks off at the new size. If the pads had been kept at their old size, the
    // subtraction would not come out at the bare glyph.
    sign->AddTick(CBodyArea::LineTicks, CBodyArea::BottomLeftTick | CBodyArea::TopTick);
    sign->SetMask(0);
    EXPECT_EQ(Size(*sign).width, small.width);
    EXPECT_EQ(Size(*sign).height, small.height);
    EXPECT_EQ(sign->GetSymbolOffset(), (Point{0, 0}));
    delete sign;
}

// Every joint glyph has its boxed form; the open oval too. The sign stays what the user made it:
// place, staff, colour, size and white box.
TEST_F(BodyArea, JointsBecomeAreasInPlace) {
    // Joint character, then the area character it turns into; 0 marks a character with no area
    // form, for which the conversion must refuse.
    const std::pair<SInt16, SInt16> cases[] = {{33, 166},  {43, 176}, {62, 195},
                                               {105, 196}, {63, 0},   {121, 0}};
    for (const auto& [from, to] : cases) {
        SCOPED_TRACE(from);
        auto* joint = new CJoint(SInt32(5910));
        joint->SetChar(from);
        // Refits the frame to the character just set, as the joint was built for another one.
        joint->SetFrameToCharWidth(false);
        joint->PutInside(score.get(), false);
        joint->PlaceInSuperImageAt(60, 80, false);
        joint->AttachToStaff(3);
        joint->SetColor(RGBColor{0, 0xFFFF, 0});
        joint->SetMask(1);
        joint->ChangeSize(20);
        // Measured after the size change, so that it is the joint's final place that the area has
        // to take over.
        const Rect jointFrame = PortFrame(*joint);

        auto area = std::make_unique<CBodyArea>();
        ASSERT_EQ(area->ConvertSymbolToArea(joint), to != 0);
        // A refused conversion must leave the area untouched: in no container and without a
        // character.
        if (to == 0) {
            EXPECT_EQ(area->GetSuperView(), nullptr);
            EXPECT_EQ(area->GetChar(), 0);
            delete joint;
            continue;
        }
        EXPECT_EQ(area->GetFont(), Font(F::TanzoBody));
        EXPECT_EQ(area->GetChar(), to);
        EXPECT_EQ(area->GetStaffNumber(), 3);
        EXPECT_EQ(area->GetColor().green, 0xFFFF);
        EXPECT_EQ(area->GetColor().red, 0);
        EXPECT_EQ(area->GetMask(), 1);
        EXPECT_EQ(area->GetSize(), 20);
        EXPECT_EQ(area->GetPaneID(), joint->GetPaneID());
        EXPECT_EQ(area->GetUserCon(), SInt32(CBodyArea::kUserCon));
        EXPECT_EQ(area->GetSuperView(), score.get());
        EXPECT_EQ(PortFrame(*area).left, jointFrame.left);
        EXPECT_EQ(PortFrame(*area).top, jointFrame.top);
        const SDimension16 glyph = area->CalcSymbolSize(to);
        // The white box came across with its margins, 2 in width and 4 in height, round the new
        // glyph.
        EXPECT_EQ(Size(*area).width, glyph.width + 2);
        EXPECT_EQ(Size(*area).height, glyph.height + 4);
        // The area belongs to the unique_ptr, so it leaves the score before it is destroyed. The
        // conversion does not delete the joint; that remains the caller's job.
        area->PutInside(nullptr);
        delete joint;
    }
}

// Line ticks stand at the frame's edges, from the table of tick lines: each place's ink is where
// its line runs and nowhere else outside the glyph.
TEST_F(BodyArea, LineTicksAreDrawnAtTheirPlaces) {
    CBodyArea sign(SInt32(5916));
    // All eight places at once, so there is a pad on every side.
    sign.AddTick(CBodyArea::LineTicks, 0xFF);
    const SDimension32 size = Size(sign);
    ASSERT_EQ(sign.CalcPadSize(CBodyArea::LineTicks), 3);
    // The image is 4 larger than the frame and the frame starts at 2, 2. This leaves a border of 2
    // pixels in which a line drawn outside the frame would be seen.
    ImagePort port(int(size.width) + 4, int(size.height) + 4);
    Rect rect{2, 2, SInt32(2 + size.height), SInt32(2 + size.width)};
    sign.DoQDInstructions(rect);
    const SInt32 T = rect.top, L = rect.left, B = rect.bottom, R = rect.right;
    // Both centres are distances from the frame's left and top edges, so L or T has to be added to
    // get a pixel. Right and bottom are exclusive: the last pixels inside are R - 1 and B - 1.
    const SInt32 hc = sign.CalcHorizCenterForTick(rect), vc = sign.CalcVertCenterForTick(rect);
    auto ink = [&](SInt32 h, SInt32 v) { return port.At(int(h), int(v)) != 0xFFFFFF; };
    // One point along each line, away from the glyph.
    EXPECT_TRUE(ink(L + hc, T)) << port.Art();
    EXPECT_TRUE(ink(R - 1, T + 1)) << port.Art();
    EXPECT_TRUE(ink(R - 1, T + vc)) << port.Art();
    EXPECT_TRUE(ink(R - 1, B - 1)) << port.Art();
    EXPECT_TRUE(ink(L + hc, B - 1)) << port.Art();
    EXPECT_TRUE(ink(L, B - 1)) << port.Art();
    EXPECT_TRUE(ink(L, T + vc)) << port.Art();
    EXPECT_TRUE(ink(L, T)) << port.Art();
    // Nothing beside them in the pads.
    EXPECT_FALSE(ink(L + hc - 2, T)) << port.Art();
    EXPECT_FALSE(ink(L, T + vc - 2)) << port.Art();
    EXPECT_FALSE(ink(R - 1, T + vc + 2)) << port.Art();
    // Nothing outside the frame.
    EXPECT_FALSE(ink(L - 1, T + vc)) << port.Art();
    EXPECT_FALSE(ink(L + hc, T - 1)) << port.Art();
}

TEST_F(BodyArea, PictureTicksDrawTheirPicturesAndMovingPartTicksDrawNothing) {
    // Draws the sign into an image of exactly its frame's size. The pads change that size but not
    // the glyph's ink, so the counts of ticked and plain signs can be compared.
    auto inkOf = [](CBodyArea& sign) {
        const SDimension32 size = Size(sign);
        ImagePort port(int(size.width), int(size.height));
        Rect rect{0, 0, SInt32(size.height), SInt32(size.width)};
        sign.DoQDInstructions(rect);
        return port.CountNonWhite();
    };
    CBodyArea plain(SInt32(5916));
    const int glyphInk = inkOf(plain);
    ASSERT_GT(glyphInk, 0);
    for (const UInt8 type : {CBodyArea::PictureTicks, CBodyArea::OpenPictureTicks}) {
        for (int place = 0; place < 8; ++place) {
            SCOPED_TRACE(testing::Message() << int(type) << " place " << place);
            CBodyArea sign(SInt32(5916));
            sign.AddTick(type, UInt8(1 << place));
            EXPECT_GT(inkOf(sign), glyphInk);
        }
    }
    CBodyArea moveable(SInt32(5951));
    const int boxInk = inkOf(moveable);
    // Set through the setters, since AddTick would swap the glyph for one with the tick built in.
    // This way the box stays the same and extra ink could come only from a drawn tick.
    moveable.SetTickType(CBodyArea::MoveableDotTicks);
    moveable.SetTickDirection(0xFF);
    EXPECT_EQ(inkOf(moveable), boxInk);
}

// Picture ticks stand in the rectangles of the table of the eight places, each pointing away from
// the glyph: all of a tick's ink lies inside its place's rectangle, and its dot at the
// rectangle's outer side or corner, where the tick's place is.
TEST_F(BodyArea, PictureTicksStandInTheirPlacesPointingOutwards) {
    struct SFrame {
        SInt32 T, L, B, R, hc, vc;
    };
    // Place by place, clockwise from the top: the tick's rectangle in the frame (T, L, B, R) with
    // the tick centres hc and vc, and the way out of the glyph (-1 left or up, 1 right or down).
    const auto boxOf = [](const SFrame& f, int place) {
        // Side ticks fill 5 by 8 pixels about the centre line; corner ticks fill 8 by 8, one pixel
        // in from the frame's edges. With L = 2 and hc = 10 the top rectangle runs from 10 up to
        // but not including 15, with its middle column at 12. The rectangles are deeper than the
        // pad of 6, so they reach over the glyph's own box.
        const std::array<Rect, 8> boxes{{
            {f.T, f.L + f.hc - 2, f.T + 8, f.L + f.hc + 3},
            {f.T + 1, f.R - 9, f.T + 9, f.R - 1},
            {f.T + f.vc - 2, f.R - 8, f.T + f.vc + 3, f.R},
            {f.B - 9, f.R - 9, f.B - 1, f.R - 1},
            {f.B - 8, f.L + f.hc - 2, f.B, f.L + f.hc + 3},
            {f.B - 9, f.L + 1, f.B - 1, f.L + 9},
            {f.T + f.vc - 2, f.L, f.T + f.vc + 3, f.L + 8},
            {f.T + 1, f.L + 1, f.T + 9, f.L + 9},
        }};
        return boxes[size_t(place)];
    };
    const int out[8][2] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};
    for (const UInt8 type : {CBodyArea::PictureTicks, CBodyArea::OpenPictureTicks}) {
        for (int place = 0; place < 8; ++place) {
            SCOPED_TRACE(testing::Message() << "type " << int(type) << " place " << place);
            CBodyArea sign(SInt32(5916));
            // Bit numbers follow the same clockwise order as the table, with bit 0 at the top.
            sign.AddTick(type, UInt8(1 << place));
            const SDimension32 size = Size(sign);
            Rect rect{2, 2, SInt32(2 + size.height), SInt32(2 + size.width)};
            const SFrame f{rect.top,
                           rect.left,
                           rect.bottom,
                           rect.right,
                           sign.CalcHorizCenterForTick(rect),
                           sign.CalcVertCenterForTick(rect)};
            const Rect box = boxOf(f, place);
            ImagePort ticked(int(size.width) + 4, int(size.height) + 4);
            sign.DoQDInstructions(rect);
            // The same sign drawn without its tick: the glyph where it stood.
            ImagePort glyph(int(size.width) + 4, int(size.height) + 4);
            // Sets the type alone: frame and offset keep the pad, so the glyph lands on the same
            // pixels as before. After AddTick it would be shifted, and the comparison would count
            // glyph pixels as tick ink.
            sign.SetTickType(CBodyArea::NoTicks);
            sign.DoQDInstructions(rect);

            int tickInk = 0;
            int outside = 0;
            for (int y = 0; y < ticked.Image().height(); ++y) {
                for (int x = 0; x < ticked.Image().width(); ++x) {
                    // A pixel that differs between the two images belongs to the tick, even where
                    // its rectangle overlaps the glyph's box.
                    if (ticked.At(x, y) != glyph.At(x, y)) {
                        ++tickInk;
                        outside += x < box.left || x >= box.right || y < box.top || y >= box.bottom;
                    }
                }
            }
            EXPECT_GT(tickInk, 0) << ticked.Art();
            EXPECT_EQ(outside, 0) << ticked.Art();
            // The rectangle's outermost pixel in the tick's direction, and ink beside it.
            const auto outermost = [](int way, SInt32 lo, SInt32 hi) {
                // The high edge is exclusive, hence hi - 1. With no direction along an axis it
                // takes the middle: 10 to 15 gives (10 + 15 - 1) / 2 = 12.
                return way < 0 ? lo : way > 0 ? hi - 1 : (lo + hi - 1) / 2;
            };
            const SInt32 outX = outermost(out[place][0], box.left, box.right);
            const SInt32 outY = outermost(out[place][1], box.top, box.bottom);
            int dotInk = 0;
            // A 3 by 3 search, as the dot need not cover the outermost pixel itself. The border of
            // 2 keeps it inside the image even for a rectangle at the frame's edge.
            for (SInt32 y = outY - 1; y <= outY + 1; ++y) {
                for (SInt32 x = outX - 1; x <= outX + 1; ++x) {
                    dotInk += ticked.At(int(x), int(y)) != glyph.At(int(x), int(y));
                }
            }
            EXPECT_GT(dotInk, 0) << ticked.Art();
        }
    }
}

TEST_F(BodyArea, AStackedCompoundDrawsNoGlyph) {
    // Of the three characters, the second is the bottom one and the third the middle one, as the
    // getters confirm.
    CBodyArea sign(PaneAt(0, 0, 20, 20), ImageOf(20, 20), Font(F::TanzoBody), 15, 107, 108, 109, 0, 0);
    EXPECT_EQ(sign.GetBottomChar(), 108);
    EXPECT_EQ(sign.GetMiddleChar(), 109);
    // Starts at 1 because the frame is one pixel larger than the stack: the heights are added up,
    // whereas the width is that of the widest glyph, plus 1.
    SInt32 height = 1;
    SInt32 width = 0;
    for (const SInt16 c : {107, 108, 109}) {
        height += sign.CalcSymbolSize(c).height;
        width = std::max<SInt32>(width, sign.CalcSymbolSize(c).width);
    }
    EXPECT_EQ(Size(sign).width, width + 1);
    EXPECT_EQ(Size(sign).height, height);
    ImagePort port(int(Size(sign).width), int(Size(sign).height));
    Rect rect{0, 0, SInt32(Size(sign).height), SInt32(Size(sign).width)};
    sign.DoQDInstructions(rect);
    EXPECT_EQ(port.CountNonWhite(), 0);
}

TEST_F(BodyArea, RecordsReadBackWithTicksAndNoStackedCharacters) {
    for (const bool verbose : {false, true}) {
        gVerboseSave = verbose;
        CBodyArea* sign = Placed(5918);
        sign->SetMask(1);
        sign->AddTick(CBodyArea::OpenPictureTicks, CBodyArea::BottomLeftTick | CBodyArea::RightTick);
        // Set so that the record has something to leave out: the copy must come back with 0 here.
        sign->SetBottomChar(108);
        const std::string record = Record(*sign);
        EXPECT_EQ(record.rfind("#BodyArea\r", 0) == 0, verbose);
        // The tag line ends in a zero byte after the carriage return, hence one more than the
        // tag's length. ReadBack expects the record to start at its type code.
        const std::string plain = verbose ? record.substr(std::string("#BodyArea\r").size() + 1) : record;
        const auto back = ReadBack(plain, SInt16(gVersionNumber));
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->GetTickType(), CBodyArea::OpenPictureTicks);
        EXPECT_EQ(back->GetTickDirection(), CBodyArea::BottomLeftTick | CBodyArea::RightTick);
        EXPECT_EQ(back->GetBottomChar(), 0);
        EXPECT_EQ(back->GetMiddleChar(), 0);
        EXPECT_EQ(back->GetSymbolOffset(), sign->GetSymbolOffset());
        EXPECT_EQ(back->GetUserCon(), SInt32(CBodyArea::kUserCon));
        EXPECT_EQ(Size(*back).width, Size(*sign).width);
        SPoint32 at;
        // The sign was read without a container. Since a record holds the position within one, the
        // copy has to stand at the original's place in the score before the two records can match.
        sign->GetFrameLocation(at);
        back->PutInside(score.get(), false);
        back->PlaceInSuperImageAt(at.h, at.v, false);
        EXPECT_EQ(Record(*back), record);
        // Read back, the ticks still come off with the glyph in place.
        const Point origin = GlyphOrigin(*back);
        // Removing the ticks works only if type, directions and offset were all restored: the pad
        // to take off is worked out from them.
        back->AddTick(CBodyArea::OpenPictureTicks, CBodyArea::BottomLeftTick | CBodyArea::RightTick);
        EXPECT_EQ(GlyphOrigin(*back), origin);
        back->PutInside(nullptr);
        delete sign;
    }
}

TEST_F(BodyArea, OldFilesWidenTwoNarrowGlyphs) {
    // Versions on both sides of 4400: at 4399 the glyphs of 5916 and 5918 gain one pixel of width,
    // at 4400 nothing changes, and 5917 is not widened even when old.
    struct {
        SInt32 id;
        SInt16 version;
        SInt32 extra;
    } const cases[] = {{5916, 4399, 1}, {5918, 4399, 1}, {5916, 4400, 0}, {5917, 4399, 0}, {5918, 3000, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.version);
        CBodyArea sign(c.id);
        std::string record = Record(sign);
        // Files before counted font names hold the name as one token.
        const std::string counted("9\0 TanzoBody", 12);
        const size_t at = record.find(counted);
        ASSERT_NE(at, std::string::npos);
        record.replace(at, counted.size(), "TanzoBody");
        const auto back = ReadBack(record, c.version);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(Size(*back).width, Size(sign).width + c.extra);
        // Only the frame is widened. The image keeps the width that was written, so in the old
        // versions the two differ by that one pixel.
        SDimension32 image;
        back->GetImageSize(image);
        EXPECT_EQ(image.width, Size(sign).width);
    }
}

TEST_F(BodyArea, AnUnknownTickTypeIsReadAsNone) {
    CBodyArea sign(SInt32(5916));
    // The setter takes a type that the reader does not know, and the writer puts it out as it is,
    // which makes the record this test needs.
    sign.SetTickType(3);
    sign.SetTickDirection(0x05);
    const std::string record = Record(sign);
    StScoreReadLog log;
    const auto back = ReadBack(record, SInt16(gVersionNumber));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetTickType(), CBodyArea::NoTicks);
    // Only the type is replaced; the directions are kept, and the replacement leaves a single note
    // in the log.
    EXPECT_EQ(back->GetTickDirection(), 0x05);
    EXPECT_EQ(log.Notes().size(), 1u);
}
