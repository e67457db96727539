#include "CDirection.h"

#include "BeepCounter.h"
#include "DragService.h"
#include "FakeDrag.h"
#include "ImagePort.h"
#include "JsonValue.h"
#include "PaneDescription.h"
#include "RecordingPort.h"
#include "ResourceReader.h"
#include "ScriptedEventSource.h"
#include "SignOps.h"
#include "SignRegistry.h"
#include "StreamBytes.h"
#include "SymbolRecord.h"
#include "SymbolTestSupport.h"
#include "URegistrar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

using Sign = std::unique_ptr<CDirection>;
using D = CDirection;

// A direction sign of the type, width x height, outside any view.
Sign Make(UInt8 type, SInt32 width, SInt32 height) {
    Sign sign(D::MakeDirection(D::NoLevel, type));
    SizeTo(*sign, width, height);
    return sign;
}

// Sets the fields as given. Each level setter first merges the parts of the middle level, so
// the middle level comes last.
void SetParts(CDirection& sign, UInt8 top, UInt8 middle, UInt8 bottom, SInt16 topSize, SInt16 bottomSize) {
    sign.SetBottomLevel(bottom);
    sign.SetTopLevel(top);
    sign.SetMiddleLevel(middle);
    sign.SetTopSize(topSize);
    sign.SetMiddleSize(static_cast<SInt16>(100 - topSize - bottomSize));
    sign.SetBottomSize(bottomSize);
}

std::string Image(CDirection& sign) {
    SDimension32 size;
    sign.GetFrameSize(size);
    ImagePort port(size.width, size.height);
    Rect r{0, 0, size.height, size.width};
    sign.DoQDInstructions(r);
    return port.Art();
}

class Direction : public ScoreWindow {};

} // namespace

// ---------------------------------------------------------------- making, levels, flips

TEST_F(Direction, MakeDirectionIsOneSquareWideAndAPixelLessHigh) {
    struct Case {
        float mag;
        SInt32 sq, thickness;
    };
    // Below magnification 1 the whole part of the factor is 0, which leaves the thickness at 1.
    for (const Case c : {Case{1.0f, 7, 1}, Case{2.0f, 14, 2}, Case{0.5f, 3, 1}}) {
        gMagFactor = c.mag;
        gSqSize = c.sq;
        Sign sign(D::MakeDirection(D::MiddleLevel, D::ForwardLeftDirection));
        EXPECT_EQ(PortFrame(*sign), MakeRect(0, 0, c.sq, c.sq - 1)) << c.mag;
        SDimension32 image;
        sign->GetImageSize(image);
        EXPECT_EQ(image.width, c.sq);
        EXPECT_EQ(image.height, c.sq - 1);
        EXPECT_EQ(sign->GetLineThickness(), c.thickness) << c.mag;
        EXPECT_EQ(sign->GetUserCon(), static_cast<SInt32>(FourCC("Drct")));
        EXPECT_EQ(sign->GetType(), D::ForwardLeftDirection);
        EXPECT_EQ(sign->GetMiddleLevel(), D::MiddleLevel);
        EXPECT_EQ(sign->GetTopSize(), 0);
        EXPECT_EQ(sign->GetMiddleSize(), 100);
        EXPECT_EQ(sign->GetBottomSize(), 0);
    }
}

TEST_F(Direction, FlipsFollowTheTablesAndUnknownTypesBeep) {
    const UInt8 horizontal[] = {0, 2, 1, 10, 9, 8, 7, 6, 5, 4, 3};
    const UInt8 vertical[] = {0, 7, 6, 5, 4, 3, 2, 1, 10, 9, 8};
    Sign sign(D::MakeDirection(D::HighLevel, D::PlaceDirection));
    SetParts(*sign, D::LowLevel, D::HighLevel, D::MiddleLevel, 20, 30);
    for (UInt8 type = 0; type <= 12; ++type) {
        const bool known = type <= 10;
        BeepCounter beeps;
        sign->SetType(type);
        sign->FlipHorizontal(0);
        EXPECT_EQ(sign->GetType(), known ? horizontal[type] : type) << int(type);
        sign->SetType(type);
        sign->FlipVertical(0);
        EXPECT_EQ(sign->GetType(), known ? vertical[type] : type) << int(type);
        EXPECT_EQ(beeps.Count(), known ? 0 : 2) << int(type);
    }
    // Flips leave the parts alone.
    EXPECT_EQ(sign->GetTopLevel(), D::LowLevel);
    EXPECT_EQ(sign->GetTopSize(), 20);
    EXPECT_EQ(sign->GetBottomSize(), 30);
}

TEST_F(Direction, IncrementsMoveShareFromTheMiddleWithinItsLimits) {
    struct Case {
        SInt16 part, middle, delta;
        SInt16 partAfter, middleAfter;
    };
    const Case cases[] = {
        {0, 100, 14, 14, 86},  {0, 15, 20, 15, 0}, // no more than the middle holds
        {5, 15, -10, 5, 15},                       // the part would become negative: nothing
        {10, 90, -10, 0, 100}, {30, 0, 14, 30, 0},
    };
    for (const bool top : {true, false}) {
        for (const Case& c : cases) {
            Sign sign(D::MakeDirection(D::NoLevel, D::PlaceDirection));
            sign->SetMiddleSize(c.middle);
            if (top) {
                sign->SetTopSize(c.part);
                sign->IncrementTopSize(c.delta);
            } else {
                sign->SetBottomSize(c.part);
                sign->IncrementBottomSize(c.delta);
            }
            EXPECT_EQ(top ? sign->GetTopSize() : sign->GetBottomSize(), c.partAfter) << top << " " << c.delta;
            EXPECT_EQ(sign->GetMiddleSize(), c.middleAfter) << top << " " << c.delta;
            EXPECT_EQ(top ? sign->GetBottomSize() : sign->GetTopSize(), 0);
        }
    }
}

// A part of the middle part's level belongs to the middle part: drawn and written so, while the
// sign itself is left as it was set.
TEST_F(Direction, PartsOfTheMiddleLevelMergeInDrawingAndWritingWithoutChangingTheSign) {
    Sign sign = Make(D::PlaceDirection, 14, 41);
    SetParts(*sign, D::HighLevel, D::HighLevel, D::LowLevel, 30, 20);
    Sign merged = Make(D::PlaceDirection, 14, 41);
    SetParts(*merged, D::NoLevel, D::HighLevel, D::LowLevel, 0, 20);
    merged->SetMiddleSize(80);
    EXPECT_EQ(Image(*sign), Image(*merged));
    EXPECT_EQ(sign->GetTopLevel(), D::HighLevel);
    EXPECT_EQ(sign->GetTopSize(), 30);
    EXPECT_EQ(sign->GetMiddleSize(), 50);

    const D::SParts parts = sign->MergedParts();
    EXPECT_EQ(parts.top, D::NoLevel);
    EXPECT_EQ(parts.topSize, 0);
    EXPECT_EQ(parts.middleSize, 80);
    EXPECT_EQ(parts.bottom, D::LowLevel);
    EXPECT_EQ(parts.bottomSize, 20);

    // Written the same whether drawn or not: the merged parts.
    sign->PutInside(score, true);
    merged->PutInside(score, true);
    auto record = [](CDirection& s) {
        CHandleStream out;
        s.WriteInfoToHandle(out, Point{0, 0});
        return Bytes(out);
    };
    EXPECT_EQ(record(*sign), record(*merged));
    sign.release();
    merged.release();
}

// A level command after a fill from the top of the same level acts on the parts as seen: the
// whole sign takes the new level, as if it had been drawn between the commands.
TEST_F(Direction, LevelSettersActOnThePartsAsTheyAreSeen) {
    Sign sign = Make(D::ForwardRightDirection, 14, 41);
    sign->SetMiddleLevel(D::LowLevel);
    sign->SetTopLevel(D::LowLevel);
    sign->IncrementTopSize(sign->SquareToPercent(1));
    EXPECT_EQ(sign->GetTopSize(), 16);
    sign->SetMiddleLevel(D::HighLevel);
    sign->SetMiddleSize(100);
    EXPECT_EQ(sign->GetTopLevel(), D::NoLevel);
    EXPECT_EQ(sign->GetTopSize(), 0);

    Sign hatched = Make(D::ForwardRightDirection, 14, 41);
    hatched->SetMiddleLevel(D::HighLevel);
    EXPECT_EQ(Image(*sign), Image(*hatched));
}

// ---------------------------------------------------------------- records

TEST_F(Direction, RecordRoundTripsWithTheStripeSpaceFromVersion4400) {
    auto* sign = new CDirection(PaneAt(30, 40, 14, 41, score), ImageOf(14, 41), D::MiddleLevel,
                                D::ForwardLeftDirection);
    sign->SetTopLevel(D::HighLevel);
    sign->SetBottomLevel(D::LowLevel);
    sign->SetTopSize(30);
    sign->SetMiddleSize(50);
    sign->SetBottomSize(20);
    sign->SetStripeSpace(3);
    sign->SetLineThickness(2);
    sign->SetColor(RGBColor{0x1111, 0x2222, 0x3333});
    sign->AttachToStaff(4);
    sign->SetResizeMode(1);
    const std::string head =
        "6\0 30\0 40\0 41\0 14\0 4369\0 8738\0 13107\0 4\0 2\0 1\0 2\0 4\0 30\0 50\0 20\0 "s;
    const std::string tail = "1\0 0\0 ;\r\0"s;
    for (const bool verbose : {false, true}) {
        gVerboseSave = verbose;
        CHandleStream out;
        sign->WriteInfoToHandle(out, Point{0, 0});
        const std::string tag = verbose ? "#Direction\r\0"s : ""s;
        EXPECT_EQ(Bytes(out), tag + head + "3\0 "s + tail);
    }
    gVerboseSave = false;

    struct Case {
        SInt16 version;
        bool stripeToken;
        SInt16 stripe;
    };
    for (const Case c : {Case{4700, true, 3}, Case{4400, true, 3}, Case{4399, false, 0}}) {
        CHandleStream in = Reader(head + (c.stripeToken ? "3\0 "s : ""s) + tail);
        UInt8 code = 0;
        in >> code;
        ASSERT_EQ(code, kDirectionRecord);
        std::unique_ptr<CSymbol> read(FindElementReader(code).read(in, c.version, score));
        auto* back = dynamic_cast<CDirection*>(read.get());
        ASSERT_NE(back, nullptr) << c.version;
        EXPECT_EQ(back->GetStripeSpace(), c.stripe) << c.version;
        EXPECT_EQ(back->GetType(), D::ForwardLeftDirection);
        EXPECT_EQ(back->GetMask(), 0);
        EXPECT_EQ(back->GetLineThickness(), 2);
        EXPECT_EQ(back->GetStaffNumber(), 4);
        EXPECT_EQ(back->GetUserCon(), static_cast<SInt32>(FourCC("Drct")));
        EXPECT_EQ(back->IsResizeable(), 0);
        char rest[8] = {};
        in >> rest;
        EXPECT_STREQ(rest, ";") << c.version; // the record's fields, no more and no fewer

        back->PutInside(score, true);
        back->PlaceInSuperImageAt(30, 40, false);
        CHandleStream again;
        back->WriteInfoToHandle(again, Point{0, 0});
        EXPECT_EQ(Bytes(again), head + (c.stripeToken ? "3\0 "s : "0\0 "s) + tail) << c.version;
    }
}

// The margin lies inside the frame, above and below the body: a stored margin of more than half
// the frame, or below 0, is damaged data.
TEST_F(Direction, ReadMarginStaysWithinHalfTheFrame) {
    for (const auto& [stored, kept] : {std::pair{"3", 3}, std::pair{"20", 20}, std::pair{"21", 20},
                                       std::pair{"32767", 20}, std::pair{"-5", 0}}) {
        StScoreReadLog log;
        CHandleStream in =
            Reader("30\0 40\0 41\0 14\0 0\0 0\0 0\0 0\0 1\0 0\0 4\0 0\0 0\0 100\0 0\0 0\0 1\0 "s + stored +
                   "\0 ;\r\0"s);
        CDirection sign(in, 4700);
        EXPECT_EQ(sign.GetMask(), kept) << stored;
        EXPECT_EQ(log.Notes().size(), kept == std::stoi(stored) ? 0u : 1u) << stored;
    }
}

// ---------------------------------------------------------------- white margin, pins

// Turning the margin on grows the frame by a pixel above and below for a margin of 2; widening
// and narrowing it move both ends by a pixel and give the frame back exactly; turning it off
// takes the whole margin off both ends.
TEST_F(Direction, WhiteMarginGrowsTheFrameAroundTheBody) {
    auto* sign =
        new CDirection(PaneAt(50, 100, 14, 41, score), ImageOf(14, 41), D::NoLevel, D::PlaceDirection);
    const Rect body = MakeRect(50, 100, 64, 141);
    sign->DecreaseMask();
    EXPECT_EQ(PortFrame(*sign), body);
    sign->SetMask(1);
    EXPECT_EQ(sign->GetMask(), 2);
    EXPECT_EQ(PortFrame(*sign), MakeRect(50, 99, 64, 142));
    SDimension32 image;
    sign->GetImageSize(image);
    EXPECT_EQ(image.height, 43);
    sign->SetMask(1); // already on
    EXPECT_EQ(PortFrame(*sign), MakeRect(50, 99, 64, 142));
    sign->IncreaseMask();
    EXPECT_EQ(sign->GetMask(), 3);
    EXPECT_EQ(PortFrame(*sign), MakeRect(50, 98, 64, 143));
    sign->DecreaseMask();
    EXPECT_EQ(PortFrame(*sign), MakeRect(50, 99, 64, 142));
    sign->SetMask(0);
    EXPECT_EQ(sign->GetMask(), 0);
    EXPECT_EQ(PortFrame(*sign), MakeRect(50, 101, 64, 140));
    sign->GetImageSize(image);
    EXPECT_EQ(image.height, 39);
    sign->SetMask(0); // already off
    EXPECT_EQ(PortFrame(*sign), MakeRect(50, 101, 64, 140));

    // The body is drawn inside the margin, which is painted white, and the caller sees that.
    sign->SetMask(1);
    RecordingPort port;
    Rect r{0, 0, 41, 14};
    sign->DoQDInstructions(r);
    EXPECT_EQ(r, (Rect{2, 0, 39, 14}));
    const std::vector<std::string> ops = Describe(port.Ops());
    ASSERT_EQ(ops.size(), 2u);
    EXPECT_EQ(ops[0], "white rect {0,0,41,14}");
    EXPECT_EQ(ops[1], "frame rect {2,0,39,14}");
}

TEST_F(Direction, PinsSitBelowTheMiddleOfForwardSignsAndAboveItOfBackwardOnes) {
    const SInt32 expected[] = {20, 25, 25, 25, 20, 15, 15, 15, 15, 20, 25};
    for (UInt8 type = 0; type <= 10; ++type) {
        Sign sign = Make(type, 14, 40);
        EXPECT_EQ(sign->FindPinPlacementPosition(), expected[type]) << int(type);
    }
}

// ---------------------------------------------------------------- placing and sizing

// A forward or backward left/right sign turns to the side of the staff's centre line it lies on,
// and is left in the view it was in.
TEST_F(Direction, PlaceFlipTurnsToTheSideOfTheStaffCentreLine) {
    CStaff* staff = AddStaff(100, 50, 200, 1);
    const SInt32 centre = staff->CalcCenter() + 100;
    struct Case {
        UInt8 type;
        SInt32 left, top;
        UInt8 turned;
    };
    const Case cases[] = {
        {D::ForwardRightDirection, centre - 2, 100, D::ForwardLeftDirection},
        {D::ForwardRightDirection, centre - 1, 100, D::ForwardRightDirection},
        {D::ForwardLeftDirection, centre - 1, 100, D::ForwardRightDirection},
        {D::BackRightDirection, centre - 9, 100, D::BackLeftDirection},
        {D::BackLeftDirection, centre + 3, 100, D::BackRightDirection},
        {D::PlaceDirection, centre + 3, 100, D::PlaceDirection},
        {D::ForwardLeftDiagDirection, centre + 3, 100, D::ForwardLeftDiagDirection},
        {D::ForwardLeftDirection, centre + 3, 300, D::ForwardLeftDirection}, // below the staff
    };
    for (const Case& c : cases) {
        auto* sign = new CDirection(PaneAt(c.left, c.top, 14, 41, score), ImageOf(14, 41), 0, c.type);
        sign->PlaceFlip();
        EXPECT_EQ(sign->GetType(), c.turned) << int(c.type) << " at " << c.left - centre;
        EXPECT_EQ(sign->GetSuperView(), score);
        EXPECT_EQ(PortFrame(*sign), MakeRect(c.left, c.top, c.left + 14, c.top + 41));
        delete sign;
    }
}

// Placing puts the sign on its side of the staff, lets the size drag run and ends resize mode.
TEST_F(Direction, PlacingTurnsThenSizes) {
    CStaff* staff = AddStaff(100, 50, 200, 1);
    const SInt32 centre = staff->CalcCenter() + 100;
    auto* sign =
        new CDirection(PaneAt(centre - 10, 100, 7, 6, score), ImageOf(7, 6), 0, D::BackRightDirection);
    sign->SetResizeMode(1);
    ScriptedEventSource events;
    events.Press(Global(centre - 10, 105)).MoveTo(Global(centre + 5, 80)).Release();
    sign->PlaceSelf(MouseDown(centre - 10, 105));
    EXPECT_EQ(sign->GetType(), D::BackLeftDirection);
    EXPECT_EQ(sign->GetSuperView(), score);
    // Up to the mouse from the bottom edge (26 pixels: three squares less a pixel), two squares
    // wide at most.
    EXPECT_EQ(PortFrame(*sign), MakeRect(centre - 10, 86, centre + 4, 106));
    EXPECT_EQ(sign->IsResizeable(), 0);
}

// The size drag of a sign as the palette makes it, 7 x 6 at (70, 77) (middle column 73), the mouse
// down on its bottom-left pixel: the corner opposite the mouse stays and the other goes to the
// mouse. Plain drags cut the height to whole squares less one pixel (a dragged height of 8 to 13
// pixels gives 6, 14 to 20 gives 13, 21 gives 20) and keep the width between one and two squares;
// with Option the frame follows the mouse, never narrower than half a square.
TEST_F(Direction, SizeDragSnapsToSquaresLessAPixel) {
    struct Case {
        std::vector<Point> moves; // (v, h)
        bool option;
        Rect expected;
    };
    const Case cases[] = {
        {{{75, 70}}, false, MakeRect(70, 77, 77, 83)},  // dragged height 8
        {{{70, 70}}, false, MakeRect(70, 77, 77, 83)},  // 13
        {{{69, 70}}, false, MakeRect(70, 70, 77, 83)},  // 14
        {{{63, 70}}, false, MakeRect(70, 70, 77, 83)},  // 20
        {{{62, 70}}, false, MakeRect(70, 63, 77, 83)},  // 21
        {{{55, 70}}, false, MakeRect(70, 56, 77, 83)},  // 28
        {{{55, 93}}, false, MakeRect(70, 56, 84, 83)},  // up and right: two squares wide at most
        {{{55, 79}}, false, MakeRect(70, 56, 77, 83)},  // 9 wide: one square
        {{{100, 93}}, false, MakeRect(70, 77, 84, 97)}, // down: the top edge stays, 23 high
        {{{55, 93}}, true, MakeRect(70, 55, 93, 83)},
        {{{55, 68}}, true, MakeRect(68, 55, 77, 83)},
        // Back down to within a square of the bottom edge: one square less the pixel, never
        // nothing.
        {{{55, 70}, {79, 70}}, false, MakeRect(70, 77, 77, 83)},
        // A hand that shakes by less than the drag distance changes nothing.
        {{{80, 72}, {81, 69}}, false, MakeRect(70, 77, 77, 83)},
    };
    for (const Case& c : cases) {
        auto* sign = new CDirection(PaneAt(70, 77, 7, 6, score), ImageOf(7, 6), 0, D::PlaceDirection);
        ScriptedEventSource events;
        events.Press(Global(70, 82));
        if (c.option) {
            events.SetModifiers(optionKey);
        }
        for (const Point& m : c.moves) {
            events.MoveTo(Global(m.h, m.v));
        }
        events.Release();
        sign->SizeSelf(MouseDown(70, 82));
        EXPECT_EQ(PortFrame(*sign), c.expected)
            << c.moves.back().h << "," << c.moves.back().v << (c.option ? " Option" : "");
        delete sign;
    }
}

TEST_F(Direction, ResizeRuleTakesWholeSquaresAndTheMagnifiedPixel) {
    struct Case {
        float mag;
        SInt32 sq, width, height;
        bool good;
    };
    const Case cases[] = {
        {1, 7, 14, 14, true},  {1, 7, 14, 13, true},   {1, 7, 7, 6, true},   {1, 7, 14, 12, false},
        {1, 7, 10, 14, false}, {1, 7, 14, 8, false},   {1, 7, 0, 14, false}, {2, 14, 28, 28, true},
        {2, 14, 28, 26, true}, {2, 14, 28, 27, false},
    };
    for (const Case& c : cases) {
        gMagFactor = c.mag;
        gSqSize = c.sq;
        Sign sign = Make(D::PlaceDirection, 14, 41);
        EXPECT_EQ(sign->IsGoodSizeForStdResize(MakeRect(10, 10, 10 + c.width, 10 + c.height)), c.good)
            << c.mag << ": " << c.width << " x " << c.height;
    }
}

// ---------------------------------------------------------------- drag within the window

// A direction dragged within its window turns to its side of the staff where it lands, unless
// the staves are being edited.
TEST_F(Direction, DraggedDirectionTurnsToItsSideWithinTheWindow) {
    CStaff* staff = AddStaff(100, 50, 200, 1);
    const SInt32 centre = staff->CalcCenter() + 100;
    for (const bool staffMode : {false, true}) {
        gInStaffMode = staffMode;
        auto* sign = new CDirection(PaneAt(centre + 7, 100, 14, 41, score), ImageOf(14, 41), 0,
                                    D::ForwardRightDirection);
        auto* other = new BoxSign(7, 7, score, 20, 20);
        sign->MakeHot();
        DragRecord drag;
        drag.AddFlavor(1, CScoreArea::kSignBoundsFlavor,
                       CScoreArea::PackSignBounds(Rect{100, centre + 7, 141, centre + 21}), flavorSenderOnly);
        Point corner{100, static_cast<SInt16>(centre + 7)};
        window.PortToGlobalPoint(corner);
        drag.SetItemBounds(1, MakeRect(corner.h, corner.v, corner.h + 14, corner.v + 41));
        drag.SetStartMouse(corner);
        drag.SetFromThisProcess(true);
        drag.SetSenderWindow(&window);
        FakeDrag fake;
        fake.MoveTo(&window, Point{110, static_cast<SInt16>(centre - 30)});
        fake.DropWith(0);
        ASSERT_EQ(fake.Play(drag), noErr);
        EXPECT_EQ(PortFrame(*sign).left, centre - 30) << staffMode;
        EXPECT_EQ(sign->GetType(), staffMode ? D::ForwardRightDirection : D::ForwardLeftDirection);
        EXPECT_EQ(sign->GetSuperView(), score);
        if (!staffMode) {
            EXPECT_EQ(score->GetSubPanes()[score->GetSubPanes().GetCount()], sign); // in front
        }
        gSelectionList.RemoveAllItemsAfter(0);
        delete sign;
        delete other;
    }
}

// ---------------------------------------------------------------- drawing

TEST_F(Direction, ForwardLeftOutline) {
    Sign sign = Make(D::ForwardLeftDirection, 14, 41);
    EXPECT_EQ(Drawn(*sign),
              Outline({XY(7, 0), XY(13, 0), XY(13, 40), XY(0, 40), XY(0, 13), XY(7, 13), XY(7, 0)}));
}

// Hatching in the top part, black in the bottom part grown by a pixel, the separators, the dot
// moved away from the notch, and the notch painted white and drawn again.
TEST_F(Direction, ForwardLeftWithEveryKindOfPart) {
    Sign sign = Make(D::ForwardLeftDirection, 14, 41);
    SetParts(*sign, D::HighLevel, D::MiddleLevel, D::LowLevel, 30, 20);
    std::vector<std::string> expected =
        Outline({XY(7, 0), XY(13, 0), XY(13, 40), XY(0, 40), XY(0, 13), XY(7, 13), XY(7, 0)});
    for (const char* hatch : {"line (0,5)-(4,1)", "line (0,9)-(8,1)", "line (0,13)-(12,1)",
                              "line (4,13)-(13,4)", "line (8,13)-(13,8)", "line (12,13)-(13,12)"}) {
        expected.push_back(hatch);
    }
    for (const char* rest :
         {"black rect {32,0,41,14}", "line (0,12)-(13,12)", "line (0,32)-(13,32)", "white rect {13,1,32,13}",
          "black oval {22,5,26,9}", "white rect {0,0,13,7}", "line (0,13)-(7,13)", "line (7,13)-(7,0)"}) {
        expected.push_back(rest);
    }
    EXPECT_EQ(Drawn(*sign), expected);
}

// The nine framed shapes paint nothing inside when every part is white; the pointed ones fill
// their part white and draw the outline last.
TEST_F(Direction, WhiteSignsOfEveryShape) {
    for (UInt8 type = 0; type <= 10; ++type) {
        Sign sign = Make(type, 14, 41);
        const std::vector<std::string> ops = Drawn(*sign);
        const bool pointed = type == D::RightDirection || type == D::LeftDirection;
        ASSERT_FALSE(ops.empty());
        for (size_t i = 0; i < ops.size(); ++i) {
            const bool fill = ops[i].rfind("white", 0) == 0 || ops[i].rfind("black", 0) == 0;
            EXPECT_EQ(fill, pointed && i == 0) << int(type) << ": " << ops[i];
        }
        if (pointed) {
            EXPECT_EQ(ops[0], "white rect {1,1,40,13}") << int(type);
        }
    }
    Sign none = Make(11, 14, 41);
    EXPECT_TRUE(Drawn(*none).empty());
}

// Right and left signs are triangles, or pentagons with a point two squares deep when long and
// narrow.
TEST_F(Direction, PointedShapesAreTrianglesOrPentagons) {
    struct Case {
        UInt8 type;
        SInt32 width, height;
        std::vector<std::string> outline;
    };
    const Case cases[] = {
        {D::RightDirection, 14, 41, Outline({XY(0, 0), XY(13, 19), XY(0, 40), XY(0, 0)})},
        {D::LeftDirection, 14, 41, Outline({XY(13, 0), XY(0, 20), XY(13, 40), XY(13, 0)})},
        {D::RightDirection, 21, 70, Outline({XY(0, 0), XY(20, 14), XY(20, 55), XY(0, 69), XY(0, 0)})},
        {D::LeftDirection, 21, 70, Outline({XY(20, 0), XY(0, 14), XY(0, 56), XY(20, 69), XY(20, 0)})},
        {D::RightDirection, 28, 70, Outline({XY(0, 0), XY(27, 34), XY(0, 69), XY(0, 0)})},
        {D::LeftDirection, 28, 70, Outline({XY(27, 0), XY(0, 14), XY(0, 56), XY(27, 69), XY(27, 0)})},
        {D::LeftDirection, 35, 70, Outline({XY(34, 0), XY(0, 35), XY(34, 69), XY(34, 0)})},
    };
    for (const Case& c : cases) {
        Sign sign = Make(c.type, c.width, c.height);
        EXPECT_EQ(Last(Drawn(*sign), c.outline.size()), c.outline) << int(c.type) << " " << c.width;
    }
}

TEST_F(Direction, SlantOfTheDiagonalShapes) {
    for (const auto& [height, slant] :
         {std::pair{14, 7}, std::pair{20, 10}, std::pair{28, 10}, std::pair{41, 10}, std::pair{70, 17}}) {
        Sign sign = Make(D::ForwardRightDiagDirection, 14, height);
        const SInt32 b = height - 1;
        EXPECT_EQ(Drawn(*sign), Outline({XY(13, 0), XY(13, b), XY(0, b), XY(0, slant), XY(13, 0)})) << height;
    }
}

// The slant height follows the frame's width alone, whatever the height, type or margin.
TEST_F(Direction, SlantHeightIsTheFrameWidthLessOne) {
    const struct {
        UInt8 type;
        SInt32 width, height;
        SInt16 mask;
        SInt32 slant;
    } cases[] = {
        {D::PlaceDirection, 7, 6, 0, 6},
        {D::ForwardRightDiagDirection, 14, 41, 0, 13},
        {D::BackLeftDirection, 10, 200, 1, 9},
        {D::RightDirection, 21, 13, 0, 20},
    };
    for (const auto& c : cases) {
        Sign sign = Make(c.type, c.width, c.height);
        sign->SetMask(c.mask);
        EXPECT_EQ(sign->CalcSlantHeight(), c.slant) << c.width << " x " << c.height;
    }
}

// Hatch lines get further apart on long runs, wide signs and thick lines, and by the user's
// stripe space; however far the user narrows them, they still move on.
TEST_F(Direction, HatchSpacing) {
    struct Case {
        SInt32 width, run, thickness;
        SInt16 stripe;
        SInt32 spacing;
    };
    const Case cases[] = {
        {14, 35, 1, 0, 7},  {14, 14, 1, 0, 4}, {28, 35, 1, 0, 8},  {14, 35, 1, 3, 10},     {14, 84, 1, 0, 10},
        {14, 35, 5, 0, 17}, {14, 0, 1, 0, 4},  {14, 35, 1, -6, 1}, {14, 35, 1, -32768, 1},
    };
    for (const Case& c : cases) {
        Sign sign = Make(D::PlaceDirection, c.width, 41);
        sign->SetLineThickness(c.thickness);
        sign->SetStripeSpace(c.stripe);
        EXPECT_EQ(sign->CalcStripeSpace(c.run), c.spacing) << c.width << " " << c.run << " " << c.stripe;
    }
    gMagFactor = 2.0f;
    gSqSize = 14;
    Sign magnified = Make(D::PlaceDirection, 28, 82);
    EXPECT_EQ(magnified->CalcStripeSpace(70), 14);

    // Spacing 1 across a whole hatched sign: a line for every row, and the drawing ends.
    gMagFactor = 1.0f;
    gSqSize = 7;
    Sign dense = Make(D::PlaceDirection, 14, 41);
    dense->SetMiddleLevel(D::HighLevel);
    dense->SetStripeSpace(-100);
    const std::vector<std::string> ops = Drawn(*dense);
    EXPECT_EQ(ops.size(), 1u + (39 + 14 - 1 - 1));
}

// A high bottom part under a high top part is hatched at the top part's spacing: 4 for its
// one square, where the bottom's five squares alone would give 7.
TEST_F(Direction, HatchRunsTakeTheMiddleThenTheTopPart) {
    Sign sign = Make(D::PlaceDirection, 14, 70);
    SetParts(*sign, D::HighLevel, D::LowLevel, D::HighLevel, 10, 50);
    const std::vector<std::string> ops = Drawn(*sign);
    const auto has = [&ops](const char* line) {
        return std::find(ops.begin(), ops.end(), line) != ops.end();
    };
    EXPECT_TRUE(has("line (0,39)-(4,35)"));
    EXPECT_TRUE(has("line (0,43)-(8,35)"));
    EXPECT_FALSE(has("line (0,42)-(7,35)"));
}

// The middle level's dot: a 2 x 2 mark in a sign one square wide, else an oval whose radius
// follows the sign's squares.
TEST_F(Direction, MiddleLevelDotBySize) {
    struct Case {
        SInt32 width, height;
        std::string dot;
    };
    const Case cases[] = {
        {7, 41, "line (3,19)-(3,20) pen 2x1"},
        {14, 41, "black oval {18,5,22,9}"},
        {21, 7, "black oval {2,9,4,11}"},
    };
    for (const Case& c : cases) {
        Sign sign = Make(D::PlaceDirection, c.width, c.height);
        sign->SetMiddleLevel(D::MiddleLevel);
        const std::vector<std::string> ops = Drawn(*sign);
        EXPECT_EQ(ops.back(), c.dot) << c.width << " x " << c.height;
    }
}

// A sign drawn into a picture of the score far from its origin draws the same, moved there.
TEST_F(Direction, DrawingAtAnyPlaceIsTheSameMoved) {
    for (UInt8 type = 0; type <= 10; ++type) {
        Sign sign = Make(type, 14, 48);
        SetParts(*sign, D::MiddleLevel, D::HighLevel, D::LowLevel, 60, 20);
        RecordingPort atOrigin;
        Rect r{0, 0, 48, 14};
        sign->DoQDInstructions(r);
        const std::vector<QDOp> there = atOrigin.Ops();
        RecordingPort far;
        Rect moved{2000, 300, 2048, 314};
        sign->DoQDInstructions(moved);
        ASSERT_EQ(far.Ops().size(), there.size()) << int(type);
        for (size_t i = 0; i < there.size(); ++i) {
            QDShape a = there[i].Shape(), b = far.Ops()[i].Shape();
            if (a.kind == ShapeKind::poly) {
                EXPECT_EQ(b.poly->points.size(), a.poly->points.size());
                for (size_t k = 0; k < a.poly->points.size(); ++k) {
                    EXPECT_EQ(b.poly->points[k],
                              (Point{a.poly->points[k].v + 2000, a.poly->points[k].h + 300}));
                }
                continue;
            }
            OffsetRect(a.r, 300, 2000);
            a.a = Point{a.a.v + 2000, a.a.h + 300};
            a.b = Point{a.b.v + 2000, a.b.h + 300};
            EXPECT_EQ(Describe(far.Ops()[i]).substr(0, 5), Describe(there[i]).substr(0, 5));
            if (a.kind == ShapeKind::line) {
                EXPECT_EQ(b.a, a.a) << int(type) << " op " << i;
                EXPECT_EQ(b.b, a.b) << int(type) << " op " << i;
            } else {
                EXPECT_EQ(b.r, a.r) << int(type) << " op " << i;
            }
        }
    }
}

// A part without height has nothing to fill: no stray marks along an edge.
TEST_F(Direction, PartsWithoutHeightAreNotFilled) {
    for (const UInt8 level : {D::HighLevel, D::MiddleLevel, D::LowLevel}) {
        Sign sign = Make(D::PlaceDirection, 14, 41);
        sign->SetTopLevel(level); // no share of the height
        sign->SetBottomLevel(level);
        const std::vector<std::string> ops = Drawn(*sign);
        // The outline, the middle part's separators at the edges and its white.
        EXPECT_EQ(ops, (std::vector<std::string>{"frame rect {0,0,41,14}", "line (0,0)-(13,0)",
                                                 "line (0,40)-(13,40)", "white rect {1,1,40,13}"}))
            << int(level);
    }
}

// Handles show in resize mode on a sign two squares high or more, white on a black body.
TEST_F(Direction, ResizeHandlesShowOnTallSignsAndTurnWhiteOnBlack) {
    struct Case {
        SInt32 height;
        UInt8 middle;
        SInt16 topSize;
        int handles;
        bool white;
    };
    for (const Case c : {Case{13, D::LowLevel, 0, 0, false}, Case{14, D::LowLevel, 0, 4, true},
                         Case{41, D::HighLevel, 0, 4, false}, Case{41, D::LowLevel, 20, 4, false}}) {
        auto* sign = new CDirection(PaneAt(20, 20, 14, c.height, score), ImageOf(14, c.height), c.middle,
                                    D::PlaceDirection);
        sign->SetTopLevel(D::HighLevel);
        sign->SetTopSize(c.topSize);
        sign->SetMiddleSize(static_cast<SInt16>(100 - c.topSize));
        sign->SetResizeMode(1);
        RecordingPort port;
        sign->DrawSelf();
        int handles = 0;
        bool white = true;
        for (const QDOp& op : port.Ops()) {
            if (op.shape.kind == ShapeKind::rect && op.paint.verb == GrafVerb::paint) {
                ++handles;
                white = white && op.paint.fore == RGBWhite;
            }
        }
        EXPECT_EQ(handles, c.handles) << c.height;
        if (handles > 0) {
            EXPECT_EQ(white, c.white) << c.height << " " << int(c.middle);
        }
        delete sign;
    }
}

TEST_F(Direction, CopyKeepsEveryFieldButNotTheHandles) {
    Sign sign = Make(D::BackLeftDiagDirection, 14, 41);
    SetParts(*sign, D::LowLevel, D::MiddleLevel, D::HighLevel, 10, 30);
    sign->SetStripeSpace(-2);
    sign->SetMask(1);
    sign->SetColor(RGBColor{0x8000, 0, 0});
    sign->SetResizeMode(1);
    std::unique_ptr<CSymbol> copied(sign->Copy(false));
    auto* copy = dynamic_cast<CDirection*>(copied.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->IsResizeable(), 0);
    EXPECT_EQ(copy->GetType(), D::BackLeftDiagDirection);
    EXPECT_EQ(copy->GetStripeSpace(), -2);
    EXPECT_EQ(copy->GetMask(), 2);
    EXPECT_EQ(copy->GetTopLevel(), D::LowLevel);
    EXPECT_EQ(copy->GetBottomSize(), 30);
    sign->SetResizeMode(0);
    EXPECT_EQ(Drawn(*copy), Drawn(*sign));
}

TEST_F(Direction, WindowDescriptionsMakeDirectionSigns) {
    std::string error;
    const JsonValue node =
        JsonValue::Parse(R"({"id": 5101, "frame": [3, 4, 14, 27], "userCon": "Drct"})", error);
    ASSERT_TRUE(error.empty()) << error;
    const ResourceReader reader(node, "test");
    std::unique_ptr<LPane> pane(URegistrar::CreateObject(FourCC("Drct"), SPaneDescription{reader}));
    auto* sign = dynamic_cast<CDirection*>(pane.get());
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(sign->GetPaneID(), 5101);
    EXPECT_EQ(PortFrame(*sign), MakeRect(3, 4, 17, 31));
    EXPECT_EQ(sign->GetType(), D::PlaceDirection);
    EXPECT_EQ(sign->GetMiddleLevel(), D::NoLevel);
    EXPECT_EQ(sign->GetUserCon(), static_cast<SInt32>(FourCC("Drct")));
}
