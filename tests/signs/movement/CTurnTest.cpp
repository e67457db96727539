/*
 * Checks turn signs through their public calls: size, flips, bands, drawing, margin and the saved
 * record. Drawing tests build a sign with Make, let Drawn run it into a recording port and compare
 * the calls as text, so the order and direction of strokes count as well as their places. Sizes
 * follow the globals gMagFactor and gSqSize, which some tests set before they make a sign. Signs
 * from Make stand alone and are owned by the test, while the margin, record and width tests place
 * theirs in score.
 */
#include "CTurn.h"

#include "BeepCounter.h"
#include "CDirection.h"
#include "JsonValue.h"
#include "PaneDescription.h"
#include "RecordingPort.h"
#include "ResourceReader.h"
#include "SignOps.h"
#include "SignRegistry.h"
#include "StreamBytes.h"
#include "SymbolTestSupport.h"
#include "URegistrar.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

using Sign = std::unique_ptr<CTurn>;
using Level = CDirection;

// Frame and image are resized together because they are used apart: Drawn takes its rectangle from
// the frame, while slant and hatch spacing follow the image. The returned pointer owns the sign.
Sign Make(UInt8 type, SInt32 width, SInt32 height) {
    Sign sign(CTurn::MakeTurn(type));
    SizeTo(*sign, width, height);
    return sign;
}

class Turn : public ScoreWindow {};

} // namespace

TEST_F(Turn, MakeTurnIsOneSquare) {
    for (const auto& [mag, sq] : {std::pair{1.0f, 7}, std::pair{2.0f, 14}}) {
        // Both globals must be set before the sign is made, since its size and line thickness are
        // taken from them: 14 and 2 for the second pair.
        gMagFactor = mag;
        gSqSize = sq;
        Sign sign(CTurn::MakeTurn(CTurn::ClockwiseTurn));
        EXPECT_EQ(PortFrame(*sign), MakeRect(0, 0, sq, sq)) << mag;
        EXPECT_EQ(sign->GetLineThickness(), static_cast<SInt32>(mag));
        EXPECT_EQ(sign->GetUserCon(), static_cast<SInt32>(FourCC("Turn")));
        EXPECT_EQ(sign->GetStripeSpace(), 0);
        EXPECT_EQ(sign->GetTopLevel(), Level::NoLevel);
        EXPECT_EQ(sign->GetBottomLevel(), Level::NoLevel);
        EXPECT_EQ(sign->GetLineType(), CTurn::SolidLine);
        EXPECT_EQ(sign->GetMask(), 0);
    }
}

TEST_F(Turn, FlipsFollowTheTableAndBeepWithoutACounterpart) {
    // -1: the flip beeps and leaves the type.
    const int horizontal[] = {1, 0, -1, -1, 5, 4, -1, 10, -1, -1, 7, -1};
    // Only types 2 and 3 swap vertically. Horizontally the pairs are 0 and 1, 4 and 5, 7 and 10,
    // and each pair leads back to itself.
    const int vertical[] = {-1, -1, 3, 2, -1, -1, -1, -1, -1, -1, -1, -1};
    Sign sign = Make(CTurn::ClockwiseTurn, 14, 41);
    for (UInt8 type = 0; type <= 11; ++type) {
        for (const bool across : {true, false}) {
            const int expected = across ? horizontal[type] : vertical[type];
            // A new counter for each flip keeps the expected count at 0 or 1.
            BeepCounter beeps;
            // The type is set again for each direction because the flip before may have changed
            // it: type 0 is 1 after the horizontal flip.
            sign->SetType(type);
            across ? sign->FlipHorizontal(0) : sign->FlipVertical(0);
            EXPECT_EQ(sign->GetType(), expected < 0 ? type : expected) << int(type) << (across ? " H" : " V");
            EXPECT_EQ(beeps.Count(), expected < 0 ? 1 : 0) << int(type) << (across ? " H" : " V");
        }
    }
}

TEST_F(Turn, BandsGrowWhileTogetherBelowAHundred) {
    struct Case {
        SInt16 band, other, delta, after;
    };
    // The two bands together must stay under 100. 50 + 40 + 10 reaches 100, so the band stays at
    // 50, but 50 + 39 + 10 is 99 and it grows to 60. 10 - 20 is held at 0, and an empty sign takes
    // 99.
    for (const Case c :
         {Case{50, 40, 10, 50}, Case{50, 39, 10, 60}, Case{10, 0, -20, 0}, Case{0, 0, 99, 99}}) {
        for (const bool top : {true, false}) {
            Sign sign = Make(CTurn::ClockwiseTurn, 14, 41);
            if (top) {
                sign->SetTopSize(c.band);
                sign->SetBottomSize(c.other);
                sign->IncrementTopSize(c.delta);
            } else {
                sign->SetBottomSize(c.band);
                sign->SetTopSize(c.other);
                sign->IncrementBottomSize(c.delta);
            }
            EXPECT_EQ(top ? sign->GetTopSize() : sign->GetBottomSize(), c.after) << c.band << "+" << c.delta;
            // Growing one band leaves the other as it was, even when the growth is refused.
            EXPECT_EQ(top ? sign->GetBottomSize() : sign->GetTopSize(), c.other);
        }
    }
}

TEST_F(Turn, SlantAndHatchSpacingFollowTheImage) {
    struct Case {
        SInt32 width, height;
        SInt32 slant;
    };
    // With a square of 7, a sign two squares high (14) slants by half a square, 3; above that and
    // up to twelve squares (84) by one square, and at 85 by two. At width 29 the slant is a
    // quarter of the height, rounded down: 85 gives 21 and 200 gives 50.
    for (const Case c : {Case{7, 14, 3}, Case{7, 15, 7}, Case{7, 84, 7}, Case{7, 85, 14}, Case{29, 85, 21},
                         Case{29, 200, 50}}) {
        EXPECT_EQ(Make(CTurn::ClockwiseTurn, c.width, c.height)->CalcSlantHeight(), c.slant)
            << c.width << " x " << c.height;
    }
    struct Spacing {
        SInt32 width, height;
        SInt16 stripe;
        SInt32 spacing;
    };
    // 35 by 35 has base 7 plus 1 for its width, so 8. One pixel less in height makes it four whole
    // squares, so the base falls to 3, and 3 + 1 + the stored 2 is 6. The stored value may be
    // negative, but the result is held at 1 or more: 7 - 20 gives 1.
    for (const Spacing c : {Spacing{35, 35, 0, 8}, Spacing{35, 34, 2, 6}, Spacing{7, 84, 0, 7},
                            Spacing{14, 41, 0, 7}, Spacing{14, 41, -20, 1}}) {
        Sign sign = Make(CTurn::ClockwiseTurn, c.width, c.height);
        sign->SetStripeSpace(c.stripe);
        EXPECT_EQ(sign->CalcStripeSpace(), c.spacing) << c.width << " x " << c.height << " " << c.stripe;
    }
    // At magnification 1.5 the square is 10: an image 70 by 40 is 4 squares high (base 3) and 7
    // wide (plus 1), 4 x 1.5.
    gMagFactor = 1.5f;
    gSqSize = 10;
    EXPECT_EQ(Make(CTurn::ClockwiseTurn, 70, 40)->CalcStripeSpace(), 6);
}

// Each shape's lines, then its two sides; the sides dashed for line type 2, solid for any type
// other than dashed.
TEST_F(Turn, OutlinesAndSides) {
    struct Case {
        UInt8 type;
        std::vector<std::string> lines;
    };
    // 14 x 41: slant 7, cartwheel depth 7; R' 13, B' 40, B1 40, M 7.
    const Case cases[] = {
        {CTurn::ClockwiseTurn,
         {"line (13,33)-(0,40)", "line (0,7)-(13,0)", "line (13,0)-(13,33)", "line (0,40)-(0,7)"}},
        {CTurn::CounterClockwiseTurn,
         {"line (0,33)-(13,40)", "line (13,7)-(0,0)", "line (0,0)-(0,33)", "line (13,40)-(13,7)"}},
        {CTurn::ForwardSumersault,
         {"line (0,7)-(7,0)", "line (7,0)-(13,7)", "line (13,41)-(7,34)", "line (7,34)-(0,41)",
          "line (13,7)-(13,41)", "line (0,41)-(0,7)"}},
        {CTurn::LeftCartwheel,
         {"line (13,0)-(0,7)", "line (0,7)-(13,14)", "line (13,33)-(0,40)", "line (13,33)-(0,26)",
          "line (13,14)-(13,33)", "line (0,26)-(0,7)"}},
        {CTurn::RightOrLeftCartwheel,
         {"line (0,0)-(13,14)", "line (13,14)-(0,28)", "line (0,14)-(7,21)", "line (13,40)-(0,26)",
          "line (0,26)-(13,12)", "line (13,26)-(7,19)", "line (0,14)-(0,26)", "line (13,26)-(13,14)"}},
        {CTurn::AltRightOrLeftTurn,
         {"line (13,0)-(7,3)", "line (13,7)-(0,0)", "line (13,40)-(0,33)", "line (0,40)-(7,37)",
          "line (0,0)-(0,40)", "line (13,0)-(13,40)"}},
    };
    for (const Case& c : cases) {
        Sign sign = Make(c.type, 14, 41);
        EXPECT_EQ(Drawn(*sign), c.lines) << int(c.type);
    }
    // Taller than 12 squares the slant is 14, but a cartwheel's notch stays a square deep.
    Sign tall = Make(CTurn::LeftCartwheel, 14, 90);
    EXPECT_EQ(Drawn(*tall),
              (std::vector<std::string>{"line (13,0)-(0,7)", "line (0,7)-(13,14)", "line (13,82)-(0,89)",
                                        "line (13,82)-(0,75)", "line (13,14)-(13,82)", "line (0,75)-(0,7)"}));
    // Dashed sides: more, shorter strokes on the same columns; a stored type 1 draws them solid.
    Sign dashed = Make(CTurn::AnyTurn, 14, 41);
    dashed->SetLineType(CTurn::DashedLine);
    const std::vector<std::string> ops = Drawn(*dashed);
    // With solid sides this shape takes six lines, so more than six means the sides were broken
    // into dashes.
    EXPECT_GT(ops.size(), 6u);
    EXPECT_EQ(std::count(ops.begin(), ops.end(), "line (13,0)-(13,40)"), 0);
    dashed->SetLineType(1); // not a turn's: ignored
    dashed->SetLineType(4);
    EXPECT_EQ(dashed->GetLineType(), CTurn::DashedLine);

    // The setter refuses line type 1, so it can only come in through a record. This one leaves out
    // the type code, as the constructor starts after it, and ends with type 6, line type 1 and
    // margin 0. The s suffix keeps the NULs that would otherwise cut the string short.
    CHandleStream in = Reader("0\0 0\0 41\0 14\0 0\0 0\0 0\0 0\0 1\0 0\0 0\0 0\0 0\0 0\0 6\0 1\0 0\0 ;\r\0"s);
    CTurn read(in, 4700);
    EXPECT_EQ(read.GetLineType(), 1);
    const std::vector<std::string> solid = Drawn(read);
    EXPECT_EQ(Last(solid, 2), (std::vector<std::string>{"line (13,0)-(13,40)", "line (0,40)-(0,0)"}));

    Sign none = Make(11, 14, 41);
    EXPECT_TRUE(Drawn(*none).empty());
}

// The bands of a clockwise turn 14 x 41 (slant 7, spacing 7): hatch lines parallel to the slant
// inside the band, then the band's edge toward the unpainted middle.
TEST_F(Turn, HatchedBandsStayInsideAndShowTheirEdge) {
    Sign sign = Make(CTurn::ClockwiseTurn, 14, 41);
    sign->SetTopLevel(Level::HighLevel);
    sign->SetTopSize(25);
    sign->SetBottomLevel(Level::HighLevel);
    sign->SetBottomSize(25);
    // The top slant starts at 7 on the left and 25 percent of the height is 10 rows, so the edge
    // is at 17; one hatch line fits at 14, as the next would be at 21. The bottom band runs from
    // 30 to 40 with its hatch line at 37.
    EXPECT_EQ(Last(Drawn(*sign), 4),
              (std::vector<std::string>{"line (0,14)-(13,7)", "line (0,17)-(13,10)", "line (0,30)-(13,23)",
                                        "line (0,37)-(13,30)"}));
    // Counter-clockwise: mirrored.
    sign->SetType(CTurn::CounterClockwiseTurn);
    EXPECT_EQ(Last(Drawn(*sign), 4),
              (std::vector<std::string>{"line (13,14)-(0,7)", "line (13,17)-(0,10)", "line (13,30)-(0,23)",
                                        "line (13,37)-(0,30)"}));
    // Other shapes carry no bands.
    sign->SetType(CTurn::AnyTurn);
    // The levels and sizes are still set, yet only the six outline lines are drawn.
    EXPECT_EQ(Drawn(*sign).size(), 6u);
}

TEST_F(Turn, BlackAndDottedBands) {
    Sign sign = Make(CTurn::ClockwiseTurn, 14, 41);
    sign->SetTopLevel(Level::LowLevel);
    sign->SetTopSize(25);
    sign->SetBottomLevel(Level::MiddleLevel);
    sign->SetBottomSize(25);
    // The low band is one filled polygon from 7 down to 17, its first point repeated to close it.
    // The middle band has its edge and then a dot, which in a sign 14 wide is a two pixel stroke.
    EXPECT_EQ(Last(Drawn(*sign), 3),
              (std::vector<std::string>{"black poly (0,17) (0,7) (13,0) (13,10) (0,17)",
                                        "line (0,30)-(13,23)", "line (6,30)-(6,31)"}));
    // A band three squares wide and two squares high: an oval of radius 1.
    Sign wide = Make(CTurn::ClockwiseTurn, 28, 70);
    wide->SetBottomLevel(Level::MiddleLevel);
    wide->SetBottomSize(10);
    EXPECT_EQ(Drawn(*wide).back(), "black oval {61,12,63,14}");
    // A band less than two squares high keeps a dot of radius 1.
    Sign low = Make(CTurn::ClockwiseTurn, 28, 20);
    low->SetBottomLevel(Level::MiddleLevel);
    low->SetBottomSize(25);
    EXPECT_EQ(Drawn(*low).back(), "black oval {12,12,14,14}");
    // No level and a band without height draw nothing.
    wide->SetBottomLevel(Level::NoLevel);
    wide->SetTopLevel(Level::LowLevel);
    wide->SetTopSize(1);
    // One percent of 70 rows rounds down to none, which leaves the four lines of the outline.
    EXPECT_EQ(Drawn(*wide).size(), 4u);
}

TEST_F(Turn, MarginIsTakenFromInsideTheFrame) {
    auto* sign = new CTurn(PaneAt(30, 30, 14, 41, score), ImageOf(14, 41), CTurn::AnyTurn);
    sign->DecreaseMask();
    // The margin stops at 0 instead of wrapping round to 255.
    EXPECT_EQ(sign->GetMask(), 0);
    sign->SetMask(1);
    EXPECT_EQ(sign->GetMask(), 1);
    // The margin leaves the pane's own frame unchanged; it is applied only when drawing.
    EXPECT_EQ(PortFrame(*sign), MakeRect(30, 30, 44, 71));
    sign->SetMask(255);
    sign->IncreaseMask(); // the widest margin stays the widest
    EXPECT_EQ(sign->GetMask(), 255);
    // A margin of more than half the frame leaves no room: only the white.
    RecordingPort port;
    Rect r{0, 0, 41, 14};
    sign->DoQDInstructions(r);
    EXPECT_EQ(Describe(port.Ops()), (std::vector<std::string>{"white rect {0,0,41,14}"}));
    sign->SetMask(2);
    RecordingPort again;
    Rect narrowed{0, 0, 41, 14};
    sign->DoQDInstructions(narrowed);
    // Drawing changes the caller's rectangle, so this call gets one of its own. The margin of 2
    // comes off top and bottom only, 0 to 2 and 41 to 39, and the width stays.
    EXPECT_EQ(narrowed, (Rect{2, 0, 39, 14}));
    // The white rectangle and the six outline lines.
    EXPECT_EQ(Describe(again.Ops()).size(), 7u);
}

TEST_F(Turn, RecordRoundTripsWithTheStripeSpaceFromVersion4401) {
    auto* sign = new CTurn(PaneAt(30, 40, 14, 41, score), ImageOf(14, 41), CTurn::CounterClockwiseTurn);
    sign->SetTopLevel(Level::HighLevel);
    sign->SetBottomLevel(Level::MiddleLevel);
    sign->SetTopSize(20);
    sign->SetBottomSize(30);
    sign->SetStripeSpace(-2);
    sign->SetLineType(CTurn::DashedLine);
    sign->SetMask(3);
    sign->SetResizeMode(1);
    // After the record code 22 come the position and then height before width, the reverse of
    // PaneAt. The last four values are the top and bottom levels and the two band sizes.
    const std::string head = "22\0 30\0 40\0 41\0 14\0 0\0 0\0 0\0 0\0 1\0 1\0 2\0 20\0 30\0 "s;
    // Type, line type and margin. The stripe space goes between head and tail, so a record can be
    // built with or without it.
    const std::string tail = "1\0 2\0 3\0 ;\r\0"s;
    CHandleStream out;
    sign->WriteInfoToHandle(out, Point{0, 0});
    EXPECT_EQ(Bytes(out), head + "-2\0 "s + tail);

    for (const auto& [version, stripe] :
         {std::pair{4401, true}, std::pair{4700, true}, std::pair{4400, false}}) {
        // Version 4400 has no stripe field. A reader that expected one would take the type for it
        // and shift the values that follow.
        CHandleStream in = Reader(head + (stripe ? "-2\0 "s : ""s) + tail);
        UInt8 code = 0;
        in >> code;
        ASSERT_EQ(code, kTurnRecord);
        std::unique_ptr<CSymbol> read(FindElementReader(code).read(in, static_cast<SInt16>(version), score));
        auto* back = dynamic_cast<CTurn*>(read.get());
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->GetStripeSpace(), stripe ? -2 : 0) << version;
        EXPECT_EQ(back->GetType(), CTurn::CounterClockwiseTurn);
        EXPECT_EQ(back->GetLineType(), CTurn::DashedLine);
        EXPECT_EQ(back->GetMask(), 3);
        EXPECT_EQ(back->GetTopSize(), 20);
        EXPECT_EQ(back->GetBottomLevel(), Level::MiddleLevel);
        EXPECT_EQ(back->GetUserCon(), static_cast<SInt32>(FourCC("Turn")));
        // The resize mode of 1 set on the written sign does not come back with the record.
        EXPECT_EQ(back->IsResizeable(), 0);
        char rest[8] = {};
        in >> rest;
        // The next token must be the end mark, which shows that the reader took exactly the fields
        // of its version.
        EXPECT_STREQ(rest, ";") << version;
    }

    std::unique_ptr<CSymbol> copied(sign->Copy(false));
    auto* copy = dynamic_cast<CTurn*>(copied.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->IsResizeable(), 0);
    copy->PutInside(score, true);
    // The score holds the copy from here on, so the pointer gives it up to avoid deleting it
    // twice.
    copied.release();
    CHandleStream copyOut;
    copy->WriteInfoToHandle(copyOut, Point{0, 0});
    EXPECT_EQ(Bytes(copyOut), head + "-2\0 "s + tail);
}

TEST_F(Turn, WidthIsOneOrTwoSquares) {
    auto* sign = new CTurn(PaneAt(70, 70, 7, 14, score), ImageOf(7, 14), CTurn::AnyTurn);
    for (const auto& [width, held] : {std::pair{3, 7}, std::pair{12, 12}, std::pair{30, 14}}) {
        Rect n = MakeRect(70, 70, 70 + width, 90);
        sign->ConstrainSizeSelfWidth(n, false);
        // The right edge stays and the left one moves. A width of 3 is widened to 7, from 66 to
        // 73; 30 is cut to 14, from 86 to 100; 12 lies between one and two squares and is kept.
        EXPECT_EQ(n, MakeRect(70 + width - held, 70, 70 + width, 90)) << width;
    }
}

TEST_F(Turn, WindowDescriptionsMakeTurnSigns) {
    std::string error;
    const JsonValue node = JsonValue::Parse(R"({"id": 5701, "frame": [0, 0, 14, 41]})", error);
    ASSERT_TRUE(error.empty()) << error;
    const ResourceReader reader(node, "test");
    std::unique_ptr<LPane> pane(URegistrar::CreateObject(FourCC("Turn"), SPaneDescription{reader}));
    auto* sign = dynamic_cast<CTurn*>(pane.get());
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(sign->GetPaneID(), 5701);
    // The description gives only an id and a frame, so the type is the default one.
    EXPECT_EQ(sign->GetType(), CTurn::ClockwiseTurn);
}
