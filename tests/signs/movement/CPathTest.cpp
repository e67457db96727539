/*
 * Checks the CPath sign: the marks and centre line each kind draws, its flips, the drag that sizes
 * it, and its record. Make builds a path of a given kind, size and line type, and Drawn turns what
 * it draws into text that is compared in drawing order. The sizing test scripts a mouse gesture
 * before it calls SizeSelf, and the record test compares written bytes before and after reading.
 * Rectangles list top, left, bottom, right, while the line texts put the horizontal value first.
 */
#include "CPath.h"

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

using Sign = std::unique_ptr<CPath>;

Sign Make(UInt8 kind, SInt32 width, SInt32 height, UInt8 lineType = CPath::SolidLine) {
    Sign sign(CPath::MakePath(kind, static_cast<SInt16>(width)));
    // MakePath takes a width and makes the path one square high, so the height has to be set
    // afterwards.
    SizeTo(*sign, width, height);
    sign->SetLineType(lineType);
    return sign;
}

// What the path draws into r.
std::vector<std::string> Drawn(CPath& sign, Rect r) {
    RecordingPort port;
    sign.DoQDInstructions(r);
    return Describe(port.Ops());
}

class Path : public ScoreWindow {};

} // namespace

// The palettes pass widths in the current squares: a path is made that wide, not wider.
TEST_F(Path, MakePathTakesTheWidthAsGiven) {
    // At 200 percent a square is 14 pixels and the width passed is 28; scaling it by the
    // magnification again would give 56.
    for (const auto& [mag, sq] : {std::pair{1.0f, 7}, std::pair{2.0f, 14}}) {
        gMagFactor = mag;
        gSqSize = sq;
        Sign sign(CPath::MakePath(CPath::Straight, static_cast<SInt16>(2 * sq)));
        EXPECT_EQ(PortFrame(*sign), MakeRect(0, 0, 2 * sq, sq)) << mag;
        EXPECT_EQ(sign->GetLineThickness(), static_cast<SInt32>(mag));
        EXPECT_EQ(sign->GetUserCon(), static_cast<SInt32>(FourCC("Path")));
        EXPECT_EQ(sign->GetLineType(), CPath::SolidLine);
    }
}

TEST_F(Path, KindsDrawTheirMarksAndCentreLine) {
    struct Case {
        UInt8 kind;
        SInt32 width, height;
        std::vector<std::string> ops;
    };
    // Rows run to the height less one, so a path 70 high ends at row 69. The narrower cartwheel's
    // line stays 15 rows (1.5 x 10) off the ends, from 16 to 54. For width 22 the distance is
    // 16.5, so the lower end is 52.5, cut to 52; cutting the 16.5 to 16 first would give 53. The
    // gather's line stops at 70 - 21 = 49, where the left end of its quarter arc lies. Kind 29 is
    // no path and draws nothing.
    const Case cases[] = {
        {CPath::Straight, 21, 70, {"line (0,0)-(21,0)", "line (0,69)-(21,69)", "line (10,0)-(10,69)"}},
        // An even width draws as the odd width below it.
        {CPath::Meander,
         22,
         70,
         {"frame arc {0,0,20,21} -90/180", "frame arc {60,0,80,21} -90/180", "line (10,0)-(10,59)"}},
        {CPath::Meander,
         21,
         70,
         {"frame arc {0,0,20,21} -90/180", "frame arc {60,0,80,21} -90/180", "line (10,0)-(10,59)"}},
        {CPath::CartwheelRight,
         21,
         70,
         {"line (0,0)-(21,10)", "line (21,10)-(0,20)", "line (21,49)-(0,59)", "line (0,59)-(21,69)",
          "line (10,16)-(10,54)"}},
        // The centre line's rows are computed in double precision: 1.5 x 11 is 16.5.
        {CPath::CartwheelRight,
         22,
         70,
         {"line (0,0)-(22,11)", "line (22,11)-(0,22)", "line (22,47)-(0,58)", "line (0,58)-(22,69)",
          "line (11,17)-(11,52)"}},
        {CPath::GatherRight, 21, 70, {"frame arc {28,0,70,63} -180/90", "line (0,0)-(0,49)"}},
        {CPath::DoubleAction, 21, 70, {"line (5,0)-(5,69)", "line (15,0)-(15,69)"}},
        {CPath::CircleRight, 14, 70, {"line (0,14)-(14,0)", "line (0,69)-(14,55)", "line (7,8)-(7,62)"}},
        {CPath::Floorpattern1Front,
         14,
         70,
         {"line (0,6)-(6,0)", "line (6,0)-(12,6)", "line (12,6)-(0,6)", "line (6,6)-(6,69)"}},
        {29, 21, 70, {}},
    };
    for (const Case& c : cases) {
        Sign sign = Make(c.kind, c.width, c.height);
        EXPECT_EQ(Drawn(*sign), c.ops) << int(c.kind) << " " << c.width;
    }
}

TEST_F(Path, CentreLinesByLineType) {
    // Dashed: dashes of 6 with gaps of 4 from the start row.
    Sign straight = Make(CPath::Straight, 21, 30, CPath::DashedLine);
    EXPECT_EQ(Drawn(*straight),
              (std::vector<std::string>{"line (0,0)-(21,0)", "line (0,29)-(21,29)", "line (10,0)-(10,6)",
                                        "line (10,10)-(10,16)", "line (10,20)-(10,26)"}));
    // The centre of the body is solid either way.
    Sign centre = Make(CPath::CenterOfBody, 21, 70, CPath::DashedLine);
    // The last operation is the centre line because the marks are drawn before it.
    EXPECT_EQ(Drawn(*centre).back(), "line (10,0)-(10,69)");
    // A gather ends a dashed line a pixel higher: at 40 here, where a dash would begin at 40.
    Sign gather = Make(CPath::GatherRight, 21, 62);
    // The arc takes as many rows as the path is wide, so the solid line ends at 62 - 21 = 41.
    // Dashed it ends at 40, and the dash from 30 to 36 is the last.
    EXPECT_EQ(Drawn(*gather).back(), "line (0,0)-(0,41)");
    gather->SetLineType(CPath::DashedLine);
    EXPECT_EQ(Drawn(*gather).back(), "line (0,30)-(0,36)");
    // Only solid and dashed are line types of a path.
    gather->SetLineType(1);
    gather->SetLineType(4);
    EXPECT_EQ(gather->GetLineType(), CPath::DashedLine);
    // A record's other line type draws the marks without a centre line.
    CHandleStream in = Reader("0\0 0\0 70\0 21\0 0\0 0\0 0\0 0\0 1\0 0\0 1\0 ;\r\0"s);
    CPath read(in, 4700);
    // Reading keeps a line type that SetLineType would have ignored, so the stored value isn't
    // lost.
    EXPECT_EQ(read.GetLineType(), 1);
    EXPECT_EQ(Drawn(read), (std::vector<std::string>{"line (0,0)-(21,0)", "line (0,69)-(21,69)"}));
}

// Every coordinate is taken from the frame's edges: a path drawn elsewhere is the same, moved.
TEST_F(Path, DrawingAtAnyPlaceIsTheSameMoved) {
    Sign actions = Make(CPath::DoubleAction, 21, 70);
    EXPECT_EQ(Drawn(*actions, Rect{0, 100, 70, 121}),
              (std::vector<std::string>{"line (105,0)-(105,69)", "line (115,0)-(115,69)"}));
    Sign curved = Make(CPath::Curved, 21, 70);
    const std::vector<std::string> ops = Drawn(*curved, Rect{100, 0, 170, 21});
    ASSERT_GE(ops.size(), 3u);
    EXPECT_EQ(ops[1], "line (20,107)-(20,100)");
    EXPECT_EQ(ops[2], "line (13,107)-(20,107)");
    // Just the number of operations is compared here. Dashes make that number telling: a centre
    // line whose length were measured from row 0 instead of the frame's top would have many more
    // of them at row 1000.
    for (UInt8 kind = 0; kind <= CPath::kLastPath; ++kind) {
        Sign sign = Make(kind, 21, 70, CPath::DashedLine);
        std::vector<std::string> here = Drawn(*sign, Rect{0, 0, 70, 21});
        std::vector<std::string> there = Drawn(*sign, Rect{1000, 300, 1070, 321});
        EXPECT_EQ(here.size(), there.size()) << int(kind);
        EXPECT_FALSE(here.empty()) << int(kind);
    }
}

TEST_F(Path, FlipsFollowTheTablesAndBeepOtherwise) {
    // Indexed by kind, with -1 for a kind that has no partner. Each pair is entered in both
    // directions, so flipping twice leads back to the first kind.
    std::vector<int> horizontal(30, -1), vertical(30, -1);
    for (const auto& [a, b] : {std::pair{1, 2}, std::pair{3, 24}, std::pair{4, 26}, std::pair{5, 25},
                               std::pair{10, 11}, std::pair{18, 19}, std::pair{21, 22}}) {
        horizontal[a] = b;
        horizontal[b] = a;
    }
    for (const auto& [a, b] : {std::pair{8, 9}, std::pair{10, 11}, std::pair{13, 14}, std::pair{17, 20},
                               std::pair{18, 21}, std::pair{19, 22}}) {
        vertical[a] = b;
        vertical[b] = a;
    }
    Sign sign = Make(CPath::Straight, 14, 70, CPath::DashedLine);
    for (UInt8 kind = 0; kind < 30; ++kind) {
        for (const bool across : {true, false}) {
            const int expected = across ? horizontal[kind] : vertical[kind];
            BeepCounter beeps;
            // The one sign is reused throughout, so the kind is set again before each flip;
            // otherwise the vertical flip would start from the result of the horizontal one.
            sign->SetType(kind);
            across ? sign->FlipHorizontal(0) : sign->FlipVertical(0);
            EXPECT_EQ(sign->GetType(), expected < 0 ? kind : expected) << int(kind) << (across ? " H" : " V");
            EXPECT_EQ(beeps.Count(), expected < 0 ? 1 : 0) << int(kind) << (across ? " H" : " V");
        }
    }
    // After all those kind changes and flips the line type and the frame are still the ones given
    // at the start.
    EXPECT_EQ(sign->GetLineType(), CPath::DashedLine);
    EXPECT_EQ(PortFrame(*sign), MakeRect(0, 0, 14, 70));
}

// While sizing, a scatter to both sides is four squares wide, other paths one or two; with Option
// any width of at least half a square. The side on the mouse's side of the middle goes to it.
TEST_F(Path, SizeDragHoldsTheWidthOfTheKind) {
    struct Case {
        UInt8 kind;
        SInt32 dh;
        bool option;
        SInt32 width;
    };
    // The path starts at columns 70 to 77. Without Option the straight path stops at two squares,
    // 14, however far the mouse goes, and the scatter takes 28 even when the mouse is just 14
    // away. With Option, -2 puts the mouse at 68, left of the middle, so the left side goes there
    // and the right stays at 77: a width of 9.
    for (const Case c :
         {Case{CPath::ScatterRightOrLeft, 14, false, 28}, Case{CPath::ScatterRightOrLeft, 40, false, 28},
          Case{CPath::Straight, 35, false, 14}, Case{CPath::Straight, 35, true, 35},
          Case{CPath::Straight, 5, true, 5}, Case{CPath::Straight, -2, true, 9}}) {
        auto* sign = new CPath(PaneAt(70, 70, 7, 7, score), ImageOf(7, 7), c.kind);
        ScriptedEventSource events;
        events.Press(Global(70, 76));
        if (c.option) {
            // Option goes down after the press, so it counts as held during the drag and not just
            // at the click.
            events.SetModifiers(optionKey);
        }
        events.MoveTo(Global(70 + c.dh, 46)).Release();
        sign->SizeSelf(MouseDown(70, 76));
        EXPECT_EQ(PortFrame(*sign).right - PortFrame(*sign).left, c.width) << int(c.kind) << " " << c.dh;
        delete sign;
    }
}

TEST_F(Path, RecordRoundTripsAtEveryVersion) {
    auto* sign = new CPath(PaneAt(30, 40, 21, 70, score), ImageOf(21, 70), CPath::Curved);
    sign->SetLineType(CPath::DashedLine);
    sign->SetLineThickness(2);
    sign->SetResizeMode(1);
    // After the record code come left 30, top 40, height 70 and width 21; the last three numbers
    // are thickness 2, kind 7 (Curved) and line type 2 (dashed).
    const std::string bytes = "14\0 30\0 40\0 70\0 21\0 0\0 0\0 0\0 0\0 2\0 7\0 2\0 ;\r\0"s;
    CHandleStream out;
    sign->WriteInfoToHandle(out, Point{0, 0});
    EXPECT_EQ(Bytes(out), bytes);
    for (const SInt16 version : {4000, 4700}) {
        CHandleStream in = Reader(bytes);
        UInt8 code = 0;
        in >> code;
        ASSERT_EQ(code, kPathRecord);
        // The code has already been taken from the stream, and the reader it selects continues
        // with the fields behind it.
        std::unique_ptr<CSymbol> read(FindElementReader(code).read(in, version, score));
        auto* back = dynamic_cast<CPath*>(read.get());
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->GetType(), CPath::Curved);
        EXPECT_EQ(back->GetLineType(), CPath::DashedLine);
        EXPECT_EQ(back->GetUserCon(), static_cast<SInt32>(FourCC("Path")));
        back->PutInside(score, true);
        // read and back point to the same path, so read gives up ownership here and the delete
        // below frees it once.
        read.release();
        CHandleStream again;
        back->WriteInfoToHandle(again, Point{0, 0});
        EXPECT_EQ(Bytes(again), bytes) << version;
        delete back;
    }
    std::unique_ptr<CSymbol> copy(sign->Copy(false));
    auto* copied = dynamic_cast<CPath*>(copy.get());
    ASSERT_NE(copied, nullptr);
    // The original is still in resize mode from above; the copy doesn't take that over.
    EXPECT_EQ(copied->IsResizeable(), 0);
    EXPECT_EQ(copied->GetLineType(), CPath::DashedLine);
    EXPECT_EQ(copied->GetType(), CPath::Curved);
}
