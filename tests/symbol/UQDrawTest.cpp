// Recorded drawing of the dashed lines and arcs.

#include "UQDraw.h"
#include "ImagePort.h"
#include "RecordingPort.h"
#include "TempResources.h"
#include "TestFonts.h"
#include "globals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Segments = std::vector<std::pair<SInt32, SInt32>>;

// The (from, to) vertical coordinates of recorded lines.
Segments VerticalSpans(const std::vector<QDOp>& ops) {
    // The spans keep the order of drawing, and a port that recorded nothing gives an empty list,
    // which the zero-length case below relies on.
    Segments out;
    for (const QDOp& op : ops) {
        // EXPECT is needed here because ASSERT returns without a value and does not compile in a
        // function that returns one. A wrong shape is reported, but its span is still added.
        EXPECT_EQ(op.shape.kind, ShapeKind::line);
        out.emplace_back(op.shape.a.v, op.shape.b.v);
    }
    return out;
}

// Pen 1 gives dashes of 6 that start every 10, pen 2 dashes of 7 that start every 12. From 0 to 30
// with pen 2 the third dash would run from 24 to 31 and is cut at 30. Swapping the end points
// changes nothing, as the dashes run from the smaller coordinate.
TEST(UQDraw, VerticalDashesDependOnPenWidth) {
    struct Case {
        SInt16 pen;
        // A Point lists the vertical coordinate first, so {10, 5} and {10, 9} lie at the same
        // height and leave no vertical distance to dash.
        Point a, b;
        Segments dashes;
    } cases[] = {
        {1, {0, 5}, {30, 5}, {{0, 6}, {10, 16}, {20, 26}}},
        {1, {30, 5}, {0, 5}, {{0, 6}, {10, 16}, {20, 26}}},
        {2, {0, 5}, {30, 5}, {{0, 7}, {12, 19}, {24, 30}}},
        {1, {10, 5}, {10, 9}, {}},
    };
    for (const Case& c : cases) {
        RecordingPort rec;
        // The pen belongs to the current port, which the RecordingPort has just become, so the
        // size must be set after creating it.
        UQDraw::SetPenSize(c.pen);
        UQDraw::DrawVerticalDashedLine(c.a, c.b);
        EXPECT_EQ(VerticalSpans(rec.Ops()), c.dashes) << c.pen;
        for (const QDOp& op : rec.Ops()) {
            EXPECT_EQ(op.shape.a.h, c.a.h);
            EXPECT_EQ(op.shape.b.h, c.a.h);
            EXPECT_EQ(op.paint.penSize, (Point{c.pen, c.pen}));
        }
    }
}

TEST(UQDraw, HorizontalDashesRunFromTheLeftPoint) {
    RecordingPort rec;
    // The second point is the left one, so it supplies both the start, 0, and the height, 99. The
    // dashes begin at 0, 10 and 20, and the last is cut from 26 to 25.
    UQDraw::DrawHorizontalDashedLine(Point{7, 25}, Point{99, 0});
    // Stops the test here if a dash is missing, since the next lines index into the list.
    ASSERT_EQ(rec.Ops().size(), 3u);
    EXPECT_EQ(rec.Ops()[0].shape.a, (Point{99, 0}));
    EXPECT_EQ(rec.Ops()[0].shape.b, (Point{99, 6}));
    EXPECT_EQ(rec.Ops()[2].shape.b, (Point{99, 25}));
}

TEST(UQDraw, DashedLinePicksPatternAndRestoresPen) {
    struct Case {
        Point a, b;
        // The longer direction picks the pattern: 10 down and 20 across gives 130, 20 down and 10
        // across gives 131, and a tie of 10 and 10 goes to 130.
        SInt16 pat;
    } cases[] = {{{10, 10}, {20, 30}, 130}, {{10, 10}, {30, 20}, 131}, {{10, 10}, {20, 20}, 130}};
    for (const Case& c : cases) {
        RecordingPort rec;
        // A size and pattern unlike a new port's make the check at the end meaningful; with the
        // defaults, a pen that was merely reset would look restored.
        UQDraw::SetPenSize(2);
        PenPat(&qd.gray);
        PenState before;
        GetPenState(&before);
        UQDraw::DrawDashedLine(c.a, c.b);
        // A slanted line is drawn once from end to end with a dash pattern, not as separate dashes
        // like the upright and level ones.
        ASSERT_EQ(rec.Ops().size(), 1u);
        EXPECT_EQ(rec.Ops()[0].paint.pat, UQDraw::GetDashPattern(c.pat));
        EXPECT_EQ(rec.Ops()[0].shape.a, c.a);
        EXPECT_EQ(rec.Ops()[0].shape.b, c.b);
        PenState after;
        GetPenState(&after);
        EXPECT_EQ(after, before);
    }
}

TEST(UQDraw, DashedOvalsDrawPatternedQuarters) {
    using Quarters = std::vector<std::pair<SInt32, Pattern>>;
    // The patterns alternate from quarter to quarter. Angles count clockwise from the top, so the
    // quarters from -90 and 0 make the upper half and those from 90 and 180 the lower half; the
    // full oval draws the upper half first.
    const Pattern p128 = UQDraw::GetDashPattern(128), p129 = UQDraw::GetDashPattern(129);
    struct Case {
        void (*draw)(Rect);
        Quarters quarters;
    } cases[] = {{UQDraw::DrawTopDashedArc, {{-90, p128}, {0, p129}}},
                 {UQDraw::DrawBottomDashedArc, {{90, p128}, {180, p129}}},
                 {UQDraw::DrawDashedOval, {{-90, p128}, {0, p129}, {90, p128}, {180, p129}}}};
    const Rect r{0, 0, 40, 60};
    for (const Case& c : cases) {
        RecordingPort rec;
        c.draw(r);
        Quarters got;
        for (const QDOp& op : rec.Ops()) {
            EXPECT_EQ(op.shape.kind, ShapeKind::arc);
            EXPECT_EQ(op.shape.r, r);
            EXPECT_EQ(op.shape.arcAngle, 90);
            got.emplace_back(op.shape.startAngle, op.paint.pat);
        }
        EXPECT_EQ(got, c.quarters);
        // The dash pattern must not stay in the port, or whatever is drawn next would be dashed as
        // well.
        EXPECT_EQ(rec.Port().pnPat, qd.black);
    }
}

TEST(UQDraw, FrameDashedArcDashLengthsFollowTheOvalSize) {
    // The expected angles hold for this square size, so with another one the test stops before
    // comparing them.
    ASSERT_EQ(gSqSize, 7);
    struct Case {
        SInt32 size;
        SInt16 start, extent;
        std::vector<std::pair<SInt32, SInt32>> arcs; // (start, extent)
    } cases[] = {
        {40, 0, 60, {{0, 15}, {20, 15}, {40, 15}}},
        {40, 0, -60, {{0, -15}, {-20, -15}, {-40, -15}}},
        {40, 10, 0, {}},
        {60, 0, 25, {{0, 7}, {10, 7}, {20, 7}}},
        {120, 90, 12, {{90, 3}, {95, 3}, {100, 3}}},
    };
    for (const Case& c : cases) {
        RecordingPort rec;
        UQDraw::FrameDashedArc(Rect{0, 0, c.size, c.size}, c.start, c.extent);
        std::vector<std::pair<SInt32, SInt32>> got;
        for (const QDOp& op : rec.Ops()) {
            got.emplace_back(op.shape.startAngle, op.shape.arcAngle);
        }
        EXPECT_EQ(got, c.arcs) << c.size << " " << c.extent;
    }
}

TEST(UQDraw, PortWrappers) {
    RecordingPort rec(Rect{0, 0, 50, 80});
    GrafPort other(std::make_unique<RecordingDevice>(Rect{0, 0, 10, 10}));
    // Changes a port that is not the current one, and the next line checks that the current port
    // stays the same.
    UQDraw::SetPortOrigin(Point{-5, 20}, &other);
    EXPECT_EQ(UQDraw::GetCurrentPort(), &rec.Port());
    EXPECT_EQ(UQDraw::GetPortOrigin(&other), (Point{-5, 20}));
    // The frame moves with the origin and keeps its size: 10 by 10 from (-5, 20) ends at (5, 30).
    EXPECT_EQ(UQDraw::GetPortFrame(&other), (Rect{-5, 20, 5, 30}));
    // This form works on the current port and takes the horizontal value first, so 3 and 4 become
    // Point{4, 3}.
    UQDraw::SetPortOrigin(3, 4);
    EXPECT_EQ(UQDraw::GetPortOrigin(&rec.Port()), (Point{4, 3}));
    // Without a port the getters answer with zero values, so callers may ask before one is set.
    EXPECT_EQ(UQDraw::GetPortOrigin(nullptr), (Point{}));
    EXPECT_EQ(UQDraw::GetPortFrame(nullptr), (Rect{}));
    EXPECT_EQ(UQDraw::GetPortPixelDepth(nullptr), 0);
    EXPECT_FALSE(UQDraw::GetPortIsColor(nullptr));
    EXPECT_TRUE(UQDraw::GetPortIsColor(&rec.Port()));
    UQDraw::SetPen(&qd.gray, patXor);
    EXPECT_EQ(rec.Port().pnPat, qd.gray);
    EXPECT_EQ(rec.Port().pnMode, patXor);
    UQDraw::SetText(3, bold, 12, srcCopy);
    EXPECT_EQ(rec.Port().txFont, 3);
    EXPECT_EQ(rec.Port().txFace, bold);
    EXPECT_EQ(rec.Port().txSize, 12);
    EXPECT_EQ(rec.Port().txMode, srcCopy);
}

} // namespace

namespace {

// The length has to fit in one byte, so the text may have at most 255 bytes.
std::string Counted(const std::string& s) {
    return std::string(1, char(s.size())) + s;
}
// The pointer refers to the string's own buffer and is valid only while that string exists
// unchanged; a temporary may be passed only within the call that uses the result.
const unsigned char* Bytes(const std::string& counted) {
    return reinterpret_cast<const unsigned char*>(counted.data());
}

} // namespace

TEST(UQDraw, StringsStartCentreOrEndAtH) {
    RecordingPort port;
    // The positions below depend on this font's widths, so without it the test ends at once.
    ASSERT_NE(TestGlyphsFont(), 0);
    UQDraw::SetText(TestGlyphsFont(), normal, 11, srcOr); // 'A' is 8 pixels wide
    const std::string five = Counted("AAAAA");            // 40 pixels
    struct Case {
        void (*draw)(SInt32, SInt32, const unsigned char*);
        SInt32 h;
        std::string text;
        SInt32 start;
    };
    // All forms are given 100 and differ in what they subtract: nothing, the full width of 40 for
    // 60, or half of it for 80. A single letter moves by 4, to 96.
    const Case cases[] = {
        {UQDraw::DrawStr, 100, five, 100},
        {UQDraw::DrawStrRight, 100, five, 60},
        {UQDraw::DrawStrCentered, 100, five, 80},
        {UQDraw::DrawStrCentered, 100, Counted("A"), 96},
        {UQDraw::DrawStrCentered, -10, Counted("A"), -14}, // -14 is -10 - 4, truncated towards 0
    };
    for (const Case& c : cases) {
        // One port serves all the cases, so the previous string must be cleared for the count of
        // one to hold.
        port.Recorder().Clear();
        c.draw(c.h, 50, Bytes(c.text));
        ASSERT_EQ(port.Ops().size(), 1u);
        EXPECT_EQ(port.Ops()[0].text.pen, (Point{50, c.start})) << c.h << " " << c.text.size();
        // The length byte is not part of the drawn text.
        EXPECT_EQ(port.Ops()[0].text.bytes, c.text.substr(1));
    }
}

TEST(UQDraw, FormattedStringsAreCutAt255Bytes) {
    RecordingPort port;
    UQDraw::SetText(TestGlyphsFont(), normal, 11, srcOr);
    UQDraw::DrawStr(5, 7, "%d-%s", 12, "ab");
    UQDraw::DrawStrRight(100, 7, "%s", "AAAAA");
    // The text comes to 400 bytes, but a counted string holds 255, so all 200 of the first part
    // and 55 of the second remain.
    UQDraw::DrawStrCentered(100, 7, "%s%s", std::string(200, 'x').c_str(), std::string(200, 'y').c_str());
    ASSERT_EQ(port.Ops().size(), 3u);
    EXPECT_EQ(port.Ops()[0].text.bytes, "12-ab");
    EXPECT_EQ(port.Ops()[0].text.pen, (Point{7, 5}));
    EXPECT_EQ(port.Ops()[1].text.pen, (Point{7, 60}));
    EXPECT_EQ(port.Ops()[2].text.bytes, std::string(200, 'x') + std::string(55, 'y'));
}

// A traced curve is thousands of short thick lines, and a small sign's curve comes back to the
// same point many times in a row. Painted into an image in one go, it must leave exactly the
// pixels that lining step by step leaves, in every mode; pictures and printers still get the
// lines one by one, steps that go nowhere included.
TEST(UQDraw, AStrokedPolylinePaintsWhatLiningStepByStepPaints) {
    std::vector<Point> wave;
    // Gives 70 points, one for each height from 70 down to 1. With the pen of 40 the stroke
    // reaches past the image's 90 pixels, so cutting at the edge is compared too.
    for (SInt32 y = 70; y > 0; --y) {
        wave.push_back(Point{y, SInt32(30 + 25 * std::sin(y / 7.0))});
    }
    std::vector<Point> ending = wave;
    ending.push_back(wave.back()); // a step that goes nowhere
    std::vector<Point> repeated;   // every point three times, as a small traced curve has them
    for (const Point& p : wave) {
        repeated.insert(repeated.end(), 3, p);
    }
    // Four copies and the wave's own first point make four steps that go nowhere, followed by four
    // real ones.
    std::vector<Point> starting(4, wave.front()); // going nowhere first, then on
    starting.insert(starting.end(), wave.begin(), wave.begin() + 5);
    const std::vector<Point> still(5, Point{40, 40}); // only the pen's square
    // Straight steps along each axis after a step, and back again.
    const std::vector<Point> back{{20, 10}, {40, 10}, {40, 50}, {40, 50}, {60, 50}, {60, 50}, {20, 10}};
    // The list type is written out because the vectors differ in constness and their addresses
    // would not deduce to one type. Pointers also avoid copying them.
    for (const std::vector<Point>* line :
         std::initializer_list<const std::vector<Point>*>{&ending, &repeated, &starting, &still, &back}) {
        // patXor is the strictest mode: a pixel crossed twice returns to its old colour, so
        // painting the joined outline once is not enough. The number of passes over each pixel has
        // to match, repeated points included.
        for (const SInt16 mode : {patCopy, patOr, patXor, patBic}) {
            for (const SInt16 pen : {1, 6, 40}) {
                ImagePort stepped(90, 90);
                PenSize(pen, pen);
                PenMode(mode);
                MoveTo(line->front().h, line->front().v);
                // Starts at the second point, since MoveTo has already used the first.
                for (size_t i = 1; i < line->size(); ++i) {
                    LineTo((*line)[i].h, (*line)[i].v);
                }
                const Point end = stepped.Port().pnLoc;
                // The new port becomes the current one and has its own pen, so size and mode are
                // set again.
                ImagePort once(90, 90);
                PenSize(pen, pen);
                PenMode(mode);
                UQDraw::StrokePolyline(*line);
                EXPECT_EQ(once.Image(), stepped.Image())
                    << "line " << line->size() << " mode " << mode << " pen " << pen;
                // The pen must end where the last LineTo would leave it, so that drawing can go on
                // from there.
                EXPECT_EQ(once.Port().pnLoc, end);
            }
        }
        RecordingPort picture;
        UQDraw::StrokePolyline(*line);
        // A port that records must get one line for each step: the five equal points give four
        // lines.
        EXPECT_EQ(picture.Ops().size(), line->size() - 1);
    }
}

// A damaged sign's thickness gave a negative pen: the dashes then ran backwards, past the end of
// the coordinate range. Dashes always go forwards and stop at the line's end, even at the range's edges.
TEST(UQDraw, DashesGoForwardsWhateverThePen) {
    // The third line starts 3799 above the smallest SInt32, closer than the pen's 5454, so a step
    // backwards by that much would leave the range. The last ends at the largest value: with pen
    // 2's step of 12 the fourth dash starts 36 in, and the next start, 48 in, would already
    // overflow.
    const struct {
        SInt16 pen;
        Point a, b;
    } cases[] = {{-5454, Point{0, 10}, Point{60, 10}},
                 {0, Point{10, 0}, Point{10, 60}},
                 {-5454, Point{-2147479849, 3}, Point{-2147479800, 3}},
                 {2, Point{2147483600, 3}, Point{2147483647, 3}}};
    for (const auto& c : cases) {
        RecordingPort rec;
        PenSize(c.pen, c.pen);
        UQDraw::DrawDashedLine(c.a, c.b);
        ASSERT_FALSE(rec.Ops().empty()) << c.pen;
        // The lines are 47 to 60 long, so a handful of dashes covers them; a higher count means
        // that the stepping did not advance properly.
        EXPECT_LE(rec.Ops().size(), 20u) << c.pen;
    }
}

// Colour icons, by handle and by number: what each form returns and draws. The icon is 4 x 2
// pixels, red, with its right half outside the mask; the port is blue before each drawing.
TEST(UQDraw, ColourIconsAreMeasuredAndDrawnByHandleAndByNumber) {
    StTempResources resources;
    // The resource must be stored before an icon is asked for by its number; 999 is left out on
    // purpose to stand for a missing one.
    resources.PutImage("cicn", 300, StTempResources::Block(4, 2, qRgb(255, 0, 0), true));
    ASSERT_EQ(GetCIcon(999), nullptr);
    CIconHandle icon = GetCIcon(300);
    ASSERT_NE(icon, nullptr);
    // The frame starts at 0, 0 and lists the height before the width.
    EXPECT_EQ(UQDraw::GetCicnFrame(icon), (Rect{0, 0, 2, 4}));
    EXPECT_EQ(UQDraw::GetCicnWidth(icon), 4);
    EXPECT_EQ(UQDraw::GetCicnHeight(icon), 2);
    EXPECT_EQ(UQDraw::GetCicnFrame(nullptr), Rect{});
    EXPECT_EQ(UQDraw::GetCicnWidth(nullptr), 0);
    EXPECT_EQ(UQDraw::GetCicnHeight(nullptr), 0);

    const std::string untouched = "BBBBBBBBBB\n"
                                  "BBBBBBBBBB\n"
                                  "BBBBBBBBBB\n"
                                  "BBBBBBBBBB\n"
                                  "BBBBBBBBBB\n";
    // Without erasing, the two columns outside the mask keep the blue of the port.
    const std::string kept = "BBBBBBBBBB\n"
                             "BBBBBBBBBB\n"
                             "BBBRRBBBBB\n"
                             "BBBRRBBBBB\n"
                             "BBBBBBBBBB\n";
    // With erasing, the same columns turn white.
    const std::string erased = "BBBBBBBBBB\n"
                               "BBBBBBBBBB\n"
                               "BBBRRWWBBB\n"
                               "BBBRRWWBBB\n"
                               "BBBBBBBBBB\n";
    // The 4 x 2 icon fills 8 x 4 pixels, so each icon pixel becomes a 2 x 2 block, the masked half
    // included.
    const std::string scaled = "RRRRWWWWBB\n"
                               "RRRRWWWWBB\n"
                               "RRRRWWWWBB\n"
                               "RRRRWWWWBB\n"
                               "BBBBBBBBBB\n";
    // As large as the icon, so nothing is scaled. Its top 2 and left 3 match the point forms
    // below, which take 3, 2 with the horizontal value first, so both can share the same pictures.
    const Rect at{2, 3, 4, 7};
    const struct {
        const char* form;
        // The casts to CIconHandle and ResIDT in the calls choose the overload. The lambdas hold
        // references to the icon and the rectangle, which therefore have to outlive the table.
        std::function<SInt16()> draw;
        // 0 means drawn. -1 means that there was no icon, and then the port stays untouched even
        // if erasing was asked for.
        SInt16 result;
        const std::string& art;
    } cases[] = {
        {"rect, handle", [&] { return UQDraw::DrawCicn(at, icon, false); }, 0, kept},
        {"rect, handle, erase", [&] { return UQDraw::DrawCicn(at, icon, true); }, 0, erased},
        {"rect, handle, scaled",
         [&] {
             return UQDraw::DrawCicn(Rect{0, 0, 4, 8}, icon, true);
         },
         0, scaled},
        {"rect, null handle", [&] { return UQDraw::DrawCicn(at, CIconHandle(nullptr), true); }, -1,
         untouched},
        {"rect, id", [&] { return UQDraw::DrawCicn(at, ResIDT(300), false); }, 0, kept},
        {"rect, id, erase", [&] { return UQDraw::DrawCicn(at, ResIDT(300), true); }, 0, erased},
        {"rect, missing id", [&] { return UQDraw::DrawCicn(at, ResIDT(999), true); }, -1, untouched},
        {"point, handle", [&] { return UQDraw::DrawCicn(3, 2, icon, false); }, 0, kept},
        {"point, handle, erase", [&] { return UQDraw::DrawCicn(3, 2, icon, true); }, 0, erased},
        {"point, null handle", [&] { return UQDraw::DrawCicn(3, 2, CIconHandle(nullptr), true); }, -1,
         untouched},
        {"point, id, erase", [&] { return UQDraw::DrawCicn(3, 2, ResIDT(300), true); }, 0, erased},
        {"point, missing id", [&] { return UQDraw::DrawCicn(3, 2, ResIDT(999), true); }, -1, untouched},
    };
    for (const auto& c : cases) {
        // A fresh port for each case keeps one drawing from showing through in the next, and
        // creating it makes it the current port.
        ImagePort port(10, 5);
        port.Image().fill(qRgb(0, 0, 255));
        EXPECT_EQ(c.draw(), c.result) << c.form;
        std::string art;
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 10; ++x) {
                const QRgb p = port.At(x, y);
                // The colours are compared exactly, so a blended pixel at a scaled edge shows up
                // as a question mark and fails.
                art += p == 0xFF0000 ? 'R' : p == 0xFFFFFF ? 'W' : p == 0x0000FF ? 'B' : '?';
            }
            art += '\n';
        }
        EXPECT_EQ(art, c.art) << c.form;
    }
    // The test owns the icon from GetCIcon and may release it only after the loop, because the
    // drawing calls still use it.
    DisposeCIcon(icon);
}
