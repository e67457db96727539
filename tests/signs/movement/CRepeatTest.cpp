#include "CRepeat.h"

#include "../bows/RecordRoundTrip.h"
#include "BeepCounter.h"
#include "RecordingPort.h"
#include "ScriptedEventSource.h"
#include "SignOps.h"
#include "SignRegistry.h"
#include "StreamBytes.h"
#include "SymbolTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

using R = CRepeat;

std::unique_ptr<CRepeat> Sized(UInt8 kind, SInt32 side) {
    std::unique_ptr<CRepeat> sign(CRepeat::MakeRepeat(kind, 1));
    SizeTo(*sign, side, side);
    return sign;
}

class Repeat : public ScoreWindow {};

} // namespace

TEST_F(Repeat, MakeRepeatIsNSquares) {
    for (const auto& [mag, sq, n] :
         {std::tuple{1.0f, 7, 3}, std::tuple{1.0f, 7, 1}, std::tuple{2.0f, 14, 3}}) {
        gMagFactor = mag;
        gSqSize = sq;
        std::unique_ptr<CRepeat> sign(CRepeat::MakeRepeat(R::BarRepeatOppSide, n));
        EXPECT_EQ(PortFrame(*sign), MakeRect(0, 0, n * sq, n * sq)) << mag << " " << n;
        EXPECT_EQ(sign->GetLineThickness(), static_cast<SInt32>(mag));
        EXPECT_EQ(sign->GetUserCon(), static_cast<SInt32>(FourCC("Rept")));
        EXPECT_EQ(sign->GetType(), R::BarRepeatOppSide);
    }
}

TEST_F(Repeat, SlashesAndDotsOfEachKind) {
    const std::string single = "line (0,27)-(27,0)";
    const std::vector<std::string> doubled{"line (0,25)-(25,0)", "line (2,27)-(27,2)"};
    const std::string top = "black oval {7,7,9,9}", bottom = "black oval {19,19,21,21}";
    const std::vector<std::vector<std::string>> expected{
        {},
        {single, top, bottom},
        {doubled[0], doubled[1], top, bottom},
        {doubled[0], doubled[1], top},
        {doubled[0], doubled[1], bottom},
        {doubled[0], doubled[1]},
        {single, top},
        {single, bottom},
        {single},
        {},
    };
    for (UInt8 kind = 0; kind < expected.size(); ++kind) {
        auto sign = Sized(kind, 28);
        EXPECT_EQ(Drawn(*sign), expected[kind]) << int(kind);
    }
}

// The insets vanish in small frames; the dots grow with the frame's squares and the
// magnification, the double slash's gap with the magnification.
TEST_F(Repeat, InsetsGapAndDotSizeFollowTheFrame) {
    struct Case {
        float mag;
        SInt32 sq, side;
        std::vector<std::string> ops;
    };
    const Case cases[] = {
        {1.0f,
         7,
         14,
         {"line (0,11)-(11,0)", "line (2,13)-(13,2)", "black oval {3,3,5,5}", "black oval {9,9,11,11}"}},
        {1.0f,
         7,
         11,
         {"line (0,9)-(9,0)", "line (1,10)-(10,1)", "black oval {0,0,2,2}", "black oval {9,9,11,11}"}},
        {1.0f,
         7,
         56,
         {"line (0,53)-(53,0)", "line (2,55)-(55,2)", "black oval {14,14,18,18}",
          "black oval {38,38,42,42}"}},
        {2.0f,
         14,
         56,
         {"line (0,51)-(51,0)", "line (4,55)-(55,4)", "black oval {14,14,18,18}",
          "black oval {38,38,42,42}"}},
    };
    for (const Case& c : cases) {
        gMagFactor = c.mag;
        gSqSize = c.sq;
        auto sign = Sized(R::BarRepeatOppSide, c.side);
        sign->SetLineThickness(1);
        EXPECT_EQ(Drawn(*sign), c.ops) << c.mag << " " << c.side;
    }
    // The dots follow the sign's own frame, also when it is drawn into a larger rectangle.
    gMagFactor = 1.0f;
    gSqSize = 7;
    auto small = Sized(R::BarRepeatTopDot, 14);
    RecordingPort port;
    Rect r{0, 0, 56, 56};
    small->DoQDInstructions(r);
    ASSERT_EQ(port.Ops().size(), 2u);
    EXPECT_EQ(Describe(port.Ops()[1]), "black oval {14,14,16,16}");
}

// A repeat stretched to unequal sides: each inset is a quarter of its own side (vanishing when
// that side is small), the double slash's gap follows the horizontal inset, and the dots grow
// with the squares of the shorter side only.
TEST_F(Repeat, UnequalSidesTakeEachSidesInsetAndTheShorterSidesDots) {
    struct Case {
        float mag;
        SInt32 sq, width, height;
        std::vector<std::string> ops;
    };
    const Case cases[] = {
        // 4 x 8 squares: insets 7 and 14, dots of the 4 squares across.
        {1.0f,
         7,
         28,
         56,
         {"line (0,53)-(25,0)", "line (2,55)-(27,2)", "black oval {14,7,16,9}", "black oval {40,19,42,21}"}},
        // 8 x 4 squares: the same turned.
        {1.0f,
         7,
         56,
         28,
         {"line (0,25)-(53,0)", "line (2,27)-(55,2)", "black oval {7,14,9,16}", "black oval {19,40,21,42}"}},
        // Too narrow for a horizontal inset: the gap narrows, the vertical inset stays.
        {1.0f,
         7,
         11,
         56,
         {"line (0,54)-(9,0)", "line (1,55)-(10,1)", "black oval {14,0,16,2}", "black oval {40,9,42,11}"}},
        // Too low for a vertical inset: the gap stays, the dots touch the top and bottom.
        {1.0f,
         7,
         56,
         11,
         {"line (0,8)-(53,0)", "line (2,10)-(55,2)", "black oval {0,14,2,16}", "black oval {9,40,11,42}"}},
        // 8 x 6 squares at 200 %: dots of 6 squares, not 8.
        {2.0f,
         14,
         112,
         84,
         {"line (0,79)-(107,0)", "line (4,83)-(111,4)", "black oval {21,28,27,34}",
          "black oval {57,78,63,84}"}},
        // 6 x 8 squares at 200 %.
        {2.0f,
         14,
         84,
         112,
         {"line (0,107)-(79,0)", "line (4,111)-(83,4)", "black oval {28,21,34,27}",
          "black oval {78,57,84,63}"}},
    };
    for (const Case& c : cases) {
        gMagFactor = c.mag;
        gSqSize = c.sq;
        std::unique_ptr<CRepeat> sign(CRepeat::MakeRepeat(R::BarRepeatOppSide, 1));
        SizeTo(*sign, c.width, c.height);
        sign->SetLineThickness(1);
        EXPECT_EQ(Drawn(*sign), c.ops) << c.mag << " " << c.width << " x " << c.height;
    }
}

// Pictures of a score draw many signs into one port: a repeat leaves its pen behind it.
TEST_F(Repeat, DrawingLeavesThePenAndColoursAsFound) {
    auto sign = Sized(R::BarRepeat, 28);
    sign->SetLineThickness(3);
    sign->SetColor(RGBColor{0xFFFF, 0, 0});
    RecordingPort port;
    const RGBColor blue{0, 0, 0xFFFF}, green{0, 0xFFFF, 0};
    RGBForeColor(&blue);
    RGBBackColor(&green);
    PenSize(2, 2);
    PenState before;
    GetPenState(&before);
    Rect r{0, 0, 28, 28};
    sign->DoQDInstructions(r);
    ASSERT_FALSE(port.Ops().empty());
    EXPECT_EQ(port.Ops().front().paint.penSize, (Point{3, 3}));
    PenState after;
    GetPenState(&after);
    EXPECT_EQ(after.pnSize, before.pnSize);
    EXPECT_EQ(after.pnMode, before.pnMode);
    RGBColor fore, back;
    GetForeColor(&fore);
    GetBackColor(&back);
    EXPECT_EQ(fore, blue);
    EXPECT_EQ(back, green);
}

TEST_F(Repeat, DotChangesFollowTheTableAndLeaveOtherKinds) {
    struct Change {
        bool add, top;
        std::vector<std::pair<UInt8, UInt8>> moves;
    };
    const Change changes[] = {
        {true, true, {{4, 2}, {5, 3}, {7, 1}, {8, 6}}},
        {false, true, {{1, 7}, {2, 4}, {3, 5}, {6, 8}}},
        {true, false, {{3, 2}, {5, 4}, {6, 1}, {8, 7}}},
        {false, false, {{1, 6}, {2, 3}, {4, 5}, {7, 8}}},
    };
    for (const Change& c : changes) {
        for (UInt8 kind = 0; kind <= 9; ++kind) {
            UInt8 expected = kind;
            for (const auto& [from, to] : c.moves) {
                if (from == kind) {
                    expected = to;
                }
            }
            BeepCounter beeps;
            auto sign = Sized(kind, 14);
            sign->ChangeRepeatDot(c.add, c.top);
            EXPECT_EQ(sign->GetType(), expected)
                << int(kind) << (c.add ? " add" : " remove") << (c.top ? " top" : " bottom");
            EXPECT_EQ(beeps.Count(), 0);
        }
    }
}

TEST_F(Repeat, FlipsAreNotSupported) {
    auto sign = Sized(R::BarRepeatTopDot, 14);
    BeepCounter beeps;
    sign->FlipHorizontal(0);
    sign->FlipVertical(0);
    EXPECT_EQ(beeps.Count(), 2);
    EXPECT_EQ(sign->GetType(), R::BarRepeatTopDot);
}

// A bar repeat over several squares is centred in the staff it is placed on before its size is
// dragged out; a one-square one, or one of the other kinds, stays where it was put.
TEST_F(Repeat, PlacingCentresWideBarRepeatsInTheStaff) {
    AddStaff(100, 50, 140, 1);
    struct Case {
        UInt8 kind;
        SInt32 n;
        SInt32 left;
    };
    for (const Case c : {Case{R::BarRepeat, 3, 117}, Case{R::BarRepeatOppSide, 3, 117},
                         Case{R::BarRepeat, 1, 110}, Case{R::BarRepeatTopDot, 3, 110}}) {
        CRepeat* sign = CRepeat::MakeRepeat(c.kind, c.n);
        sign->PutInside(score, false);
        sign->PlaceInSuperImageAt(110, 100, false);
        ScriptedEventSource events;
        events.Press(Global(110, 100)).Release();
        sign->PlaceSelf(MouseDown(110, 100));
        EXPECT_EQ(PortFrame(*sign).left, c.left) << int(c.kind) << " " << c.n;
        EXPECT_EQ(sign->GetSuperView(), score);
        delete sign;
    }
}

TEST_F(Repeat, ResizeHandlesOnlyFromTwoSquaresUp) {
    for (const auto& [height, handles] : {std::pair{7, false}, std::pair{13, false}, std::pair{14, true}}) {
        auto* sign = new CRepeat(PaneAt(50, 50, 14, height, score), ImageOf(14, height), R::BarRepeat);
        sign->SetResizeMode(1);
        RecordingPort port;
        sign->DrawSelf();
        size_t rects = 0;
        for (const QDOp& op : port.Ops()) {
            rects += op.shape.kind == ShapeKind::rect;
        }
        EXPECT_EQ(rects, handles ? 4u : 0u) << height;
        delete sign;
    }
}

TEST_F(Repeat, RecordRoundTripsAndCopies) {
    auto* sign = new CRepeat(PaneAt(30, 40, 21, 21, score), ImageOf(21, 21), R::BarRepeatOppSideBottomDot);
    sign->SetLineThickness(2);
    const std::string fields = "16\0 30\0 40\0 21\0 21\0 0\0 0\0 0\0 0\0 2\0 4\0 ;\r\0"s;
    for (const SInt16 version : {4000, 4700}) {
        const auto back = ExpectRecordRoundTrip<CRepeat>(*sign, score, "#Repeat\r\0"s, fields, version);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->GetUserCon(), static_cast<SInt32>(FourCC("Rept")));
    }
    std::unique_ptr<CSymbol> copy(sign->Copy(false));
    auto* copied = dynamic_cast<CRepeat*>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->GetType(), R::BarRepeatOppSideBottomDot);
    EXPECT_EQ(copied->GetLineThickness(), 2);
    // A repeat made without a kind draws nothing.
    CRepeat none;
    EXPECT_EQ(none.GetType(), 0);
    RecordingPort port;
    Rect r{0, 0, 21, 21};
    none.DoQDInstructions(r);
    EXPECT_TRUE(port.Ops().empty());
}
