/*
 * Checks measures and staffs from the outside: by the pixels they draw into an in-memory image, by
 * their getters and hit tests, and by the bytes they write to a stream. The measure tests build a
 * lone measure, make an ImagePort of its size, draw, then read pixels back; the port comes first
 * because the drawing calls take only a rectangle and no target. The staff tests mostly add a
 * staff to a real score and look at its measures through the staff's list. Square size,
 * magnification, grid and edit modes are globals, so a test sets them before the call that depends
 * on them.
 */
#include "CMeasure.h"
#include "CStaff.h"

#include "ImagePort.h"
#include "ScoreBuilder.h"
#include "SymbolTestSupport.h"
#include "globals.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Sets the globals that drawing and hit testing read, so that the pixel positions in the tests
// hold. The destructor turns the grid back on and the modes off; square size, magnification and
// drawing mode keep the values set here.
class StaffAndMeasure : public ::testing::Test {
protected:
    StaffAndMeasure() {
        gSqSize = 7;
        gMagFactor = 1.0f;
        // With the grid on, window drawing adds ticks beside the staff, so tests that don't study
        // them start with it off.
        gGridOn = false;
        gInStaffMode = gInMeasureMode = false;
        gDrawingMode = 0;
    }
    ~StaffAndMeasure() override {
        gGridOn = true;
        gInStaffMode = gInMeasureMode = false;
    }

    // A measure of 4 beats of 2 squares, 6 interior and 3 + 3 exterior columns (82 wide): its
    // centre line is at x 40, its outside lines at x 20 and 60.
    static std::unique_ptr<CMeasure> Measure(SMeasureInfo info) {
        // A beat count of 0 stands for "not given" and becomes 4. The info is passed by value, so
        // the caller's copy keeps its own numbers.
        info.beats = info.beats ? info.beats : 4;
        info.squaresPerBeat = 2;
        info.interiorColumns = 6;
        info.lExteriorColumns = info.rExteriorColumns = 3;
        // The height is worked out only after the fields above are filled in, since the shape is
        // taken from them. Four beats of 2 squares of 7 pixels give 56, and some bottom bar lines
        // need a few rows more.
        const SInt32 h = MeasureHeight(MeasureShapeOf(info), gSqSize);
        return std::make_unique<CMeasure>(PaneAt(0, 0, 82, h), ImageOf(82, h), info);
    }

    // Draws the measure into a white image of its size; the rows that are painted from xL to xR.
    static std::set<int> FullRows(CMeasure& m, ImagePort& port) {
        // The port isn't handed to the drawing call, so it must exist before this helper runs.
        // Several tests call the helper just to draw and ignore the rows it returns.
        Rect r;
        m.CalcLocalFrameRect(r);
        m.DoQDInstructions(r);
        std::set<int> rows;
        for (int y = 0; y < port.Image().height(); ++y) {
            bool full = true;
            // Both outside lines are included, 41 pixels in all. One white pixel disqualifies the
            // row, so dotted lines and repeat signs give no full row.
            for (int x = 20; x <= 60; ++x) {
                full = full && port.At(x, y) != 0xFFFFFF;
            }
            if (full)
                rows.insert(y);
        }
        return rows;
    }
};

} // namespace

TEST_F(StaffAndMeasure, BarLinesByType) {
    struct Case {
        SInt32 top, bottom;
        std::set<int> rows; // of a 56 + extra pixel high measure
    };
    // Rows count from the top of the image. The two first-measure types draw below the 56 pixels
    // of squares, at row 56 and at row 58, where the plain types end at row 55.
    const Case cases[] = {
        {SingleBarline, NoBarline, {0}},
        {DoubleBarline, NoBarline, {0, 2}},
        {LastMeasureDoubleLine, NoBarline, {0, 2}},
        {ThickBarline, NoBarline, {0, 1}}, // a 2 x 2 pen
        {RightRepeatBarline, LeftRepeatBarline, {}},
        {DottedBarline, NoBarline, {}},
        {NoBarline, SingleBarline, {55}},
        {NoBarline, FirstMeasureSingleLine, {56}},
        {NoBarline, DoubleBarline, {52, 55}},
        {NoBarline, FirstMeasureDoubleLine, {55, 58}},
    };
    for (const Case& c : cases) {
        SMeasureInfo info;
        info.topBarline = static_cast<UInt8>(c.top);
        info.bottomBarline = static_cast<UInt8>(c.bottom);
        auto m = Measure(info);
        SDimension32 size;
        // The image takes its height from the measure, because a first-measure bar line makes it
        // taller than 56 and its lowest row would otherwise fall outside.
        m->GetFrameSize(size);
        ImagePort port(82, size.height);
        EXPECT_EQ(FullRows(*m, port), c.rows) << c.top << "/" << c.bottom;
        // An empty set of full rows would also fit a line that was never drawn, so the dotted line
        // is counted too: more than 10 of the 41 pixels must be painted, but not all of them.
        if (c.top == DottedBarline) {
            int painted = 0;
            for (int x = 20; x <= 60; ++x)
                painted += port.At(x, 0) != 0xFFFFFF;
            EXPECT_GT(painted, 10);
            EXPECT_LT(painted, 41);
        }
    }
}

TEST_F(StaffAndMeasure, VisibleLinesHiddenAndTickMarks) {
    struct Case {
        UInt8 lrc;
        bool left, centre, right;
    };
    // Values 1 and 4 each show both outside lines, so left and right go together; 2 shows the
    // centre line alone and 7 shows all three.
    for (const Case& c : {Case{1, true, false, true}, Case{4, true, false, true}, Case{2, false, true, false},
                          Case{7, true, true, true}}) {
        SMeasureInfo info;
        info.visibleLRC = c.lrc;
        auto m = Measure(info);
        ImagePort port(82, 56);
        FullRows(*m, port);
        // Row 30 is well away from the top and bottom edges, so ink there comes from the vertical
        // lines and not from a bar line.
        EXPECT_EQ(port.At(20, 30) != 0xFFFFFF, c.left) << int(c.lrc);
        EXPECT_EQ(port.At(40, 30) != 0xFFFFFF, c.centre) << int(c.lrc);
        EXPECT_EQ(port.At(60, 30) != 0xFFFFFF, c.right) << int(c.lrc);
    }
    SMeasureInfo hidden;
    hidden.visibleLRC = 7;
    hidden.topBarline = SingleBarline;
    // Hidden wins over the visible lines and the bar line set above: not one pixel may be painted.
    hidden.hidden = 1;
    auto h = Measure(hidden);
    ImagePort none(82, 56);
    FullRows(*h, none);
    EXPECT_EQ(none.CountNonWhite(), 0);

    // n beats: n - 1 inner ticks (every 14 pixels up from the start line) and one at the top.
    for (SInt32 beats : {1, 3}) {
        SMeasureInfo ticks;
        ticks.beats = beats;
        ticks.tickMarks = 1;
        auto m = Measure(ticks);
        SDimension32 size;
        m->GetFrameSize(size);
        ImagePort port(82, size.height);
        FullRows(*m, port);
        // Column 38 is just left of the centre line at x 40, so a tick crosses it while the line
        // itself isn't counted. With 3 beats there are 2 inner ticks and the top one, 3 rows in
        // all.
        int count = 0;
        for (int y = 0; y < size.height; ++y)
            count += port.At(38, y) != 0xFFFFFF;
        EXPECT_EQ(count, beats) << beats;
    }
}

// The grid ticks mark the square columns beside the staff at its top and bottom edges in the
// window while "Show the grid" is on; pictures and printouts never carry them, and leave the
// preference as it was.
TEST_F(StaffAndMeasure, GridTicksShowInTheWindowOnlyWhileTheGridIsOn) {
    const struct {
        const char* path;
        bool gridOn;
        bool ticks;
    } cases[] = {
        {"window", true, true},    {"window", false, false}, {"picture", true, false},
        {"picture", false, false}, {"print", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + (c.gridOn ? ", grid on" : ", grid off"));
        gGridOn = c.gridOn;
        auto m = Measure(SMeasureInfo{});
        SDimension32 size;
        m->GetFrameSize(size);
        ImagePort port(82, size.height);
        Rect r;
        m->CalcLocalFrameRect(r);
        // Each path has its own entry point into the measure's drawing, and all of them paint into
        // the port made above.
        if (std::string(c.path) == "window") {
            m->DoQDInstructions(r);
        } else if (std::string(c.path) == "picture") {
            m->DrawForPICT(r);
        } else {
            m->PrintPanelSelf(PanelSpec{});
        }
        int beside = 0; // ink left and right of the outside lines
        // Columns 0 to 19 and 61 to 81 are searched over the full height; the staff lines and bar
        // lines lie between them.
        for (int y = 0; y < port.Image().height(); ++y) {
            for (int x = 0; x < 82; ++x) {
                beside += (x < 20 || x > 60) && port.At(x, y) != 0xFFFFFF ? 1 : 0;
            }
        }
        EXPECT_EQ(beside > 0, c.ticks) << beside;
        EXPECT_EQ(gGridOn, c.gridOn);
    }
}

TEST_F(StaffAndMeasure, UpbeatSuppressesOpeningLines) {
    for (float upbeat : {0.0f, 1.0f}) {
        const SInt32 bottom = SingleBarline;
        SMeasureInfo info;
        info.bottomBarline = static_cast<UInt8>(bottom);
        info.upbeat = upbeat;
        auto m = Measure(info);
        SDimension32 size;
        m->GetFrameSize(size);
        ImagePort port(82, size.height);
        FullRows(*m, port);
        // The opening line reaches the right staff line (x 60); the upbeat's own line on the
        // same row stops a pixel short of it, so x 60 shows whether the opening line was drawn.
        EXPECT_EQ(port.At(60, size.height - 1) != 0xFFFFFF, upbeat == 0.0f) << upbeat;
        // Column 50 is inked in both cases, by the opening line without an upbeat and by the
        // upbeat's own line with one. This shows that the bottom row really was drawn.
        EXPECT_NE(port.At(50, size.height - 1), 0xFFFFFFu) << upbeat;
    }
}

TEST_F(StaffAndMeasure, MeasureAnswersOnlyInMeasureMode) {
    auto m = Measure(SMeasureInfo{});
    // The point lies within the 82 pixel wide frame, yet it is refused while measure mode is off.
    // With the mode on, x 10 counts although it is left of the outside line at 20, and x 90 is
    // past the frame.
    EXPECT_FALSE(m->PointIsInFrame(10, 10));
    gInMeasureMode = true;
    EXPECT_TRUE(m->PointIsInFrame(10, 10));
    EXPECT_FALSE(m->PointIsInFrame(90, 10));
}

TEST_F(StaffAndMeasure, AttributeChangesKeepTheirRules) {
    SMeasureInfo info;
    info.topBarline = LastMeasureDoubleLine;
    auto m = Measure(info);
    SMeasureInfo change = info;
    change.topBarline = SingleBarline;
    change.tickMarks = 1;
    // A change made for the whole staff must not remove the closing double line of the last
    // measure; the tick marks of the same change are taken over.
    m->ChangeStaffAttributes(change);
    EXPECT_EQ(m->GetTopBarlineType(), LastMeasureDoubleLine);
    EXPECT_EQ(m->GetTickMarksVisible(), 1);

    // The first measure turns a plain single or double bottom line into its first-measure form and
    // leaves no line as it is.
    for (auto [given, kept] :
         {std::pair{SingleBarline, FirstMeasureSingleLine}, std::pair{DoubleBarline, FirstMeasureDoubleLine},
          std::pair{NoBarline, NoBarline}}) {
        SMeasureInfo first = info;
        first.bottomBarline = static_cast<UInt8>(given);
        m->ChangeFirstMeasureAttributes(first);
        EXPECT_EQ(m->GetBottomBarlineType(), kept);
        SDimension32 size;
        m->GetFrameSize(size);
        // The new bottom line can change the height needed, so the frame has to be resized along
        // with the attribute.
        EXPECT_EQ(size.height, m->CalcHeight());
    }
    // Here the top line is taken as given, unlike in the staff-wide change above.
    m->ChangeLastMeasureAttributes(change);
    EXPECT_EQ(m->GetTopBarlineType(), SingleBarline);
}

TEST_F(StaffAndMeasure, NewStaffFromRecordAndItsDataRecord) {
    SStaffData d;
    // The values differ from what a new staff ends up with, so the checks below show which are
    // taken over (staff number, low byte of the line flags) and which are replaced (group number,
    // pads, colour).
    d.groupNumber = 5;
    d.staffNumber = 9;
    d.interiorColumns = 5;
    d.lineFlags = 0x130; // a staff keeps the low byte
    d.topPad = 2;
    d.bottomPad = 6;
    d.color = RGBColor{65535, 0, 0};
    d.reserved = 77;
    LView super;
    CStaff staff(&super, PaneAt(0, 0, 34, 100), ImageOf(34, 100), d);
    EXPECT_EQ(staff.GetSuperView(), &super);
    EXPECT_EQ(staff.GetGroupNumber(), 0);
    EXPECT_EQ(staff.GetStaffNumber(), 9);
    EXPECT_EQ(staff.GetTopBottomLines(), 0x30);
    EXPECT_EQ(staff.GetTopPad(), gDefaultStaffTopPad);
    EXPECT_EQ(staff.GetBottomPad(), gDefaultStaffBottomPad);
    EXPECT_EQ(staff.GetColor(), RGBBlack);
    EXPECT_EQ(staff.CalcStaffWidth(), 34);
    EXPECT_EQ(staff.CalcCenter(), 13);
    SStaffData out;
    // Filled in beforehand to show what gets overwritten: the measure count goes from 12 to 0, as
    // this staff has no measures, while the reserved field stays 3 and doesn't pick up the 77 of
    // the first record.
    out.reserved = 3;
    out.measureCount = 12;
    staff.FillDataStruct(out);
    EXPECT_EQ(out.measureCount, 0);
    EXPECT_EQ(out.measureCountBase, 0);
    EXPECT_EQ(out.lineFlags, 0x30);
    EXPECT_EQ(out.reserved, 3);
    // Takes the staff out of its superview while both local objects still exist; the staff,
    // declared later, is destroyed first.
    staff.PutInside(nullptr);
}

class StaffInScore : public ScoreWindow {};

TEST_F(StaffInScore, HitTestsFollowTheModes) {
    CStaff* staff = ScoreBuilder::AddStaff(*score, 10, 10, 2);
    // 3 exterior columns of 7 on the left: the interior starts at x 10 + 21.
    EXPECT_FALSE(staff->PointIsInFrame(15, 50));
    gInMeasureMode = true;
    EXPECT_TRUE(staff->PointIsInFrame(15, 50));
    gInMeasureMode = false;
    // Outside staff mode the exterior columns count as inside the staff. In staff mode only the
    // interior does, from x 31 to 31 + 42 = 73 with both ends included, so 74 fails.
    EXPECT_TRUE(staff->PointIsInsideStaff(15, 50));
    gInStaffMode = true;
    EXPECT_TRUE(staff->PointIsInFrame(15, 50));
    EXPECT_FALSE(staff->PointIsInsideStaff(15, 50));
    EXPECT_TRUE(staff->PointIsInsideStaff(31, 50));
    EXPECT_TRUE(staff->PointIsInsideStaff(31 + 42, 50));
    EXPECT_FALSE(staff->PointIsInsideStaff(32 + 42, 50));
}

TEST_F(StaffInScore, CopiesNumberAndCopyTheirMeasures) {
    // The new staff takes number 5 and the count goes to 6. Copy(false) takes 6 and leaves 7;
    // Copy(true) keeps number 5 but still raises the count to 8.
    gStaffCount = 5;
    CStaff* staff = ScoreBuilder::AddStaff(*score, 10, 10, 3);
    staff->SetGroupNumber(2);
    std::unique_ptr<CSymbol> copy(staff->Copy(false));
    auto* c = static_cast<CStaff*>(copy.get());
    EXPECT_EQ(c->GetStaffNumber(), 6);
    EXPECT_EQ(gStaffCount, 7);
    EXPECT_EQ(c->GetGroupNumber(), 2);
    ASSERT_EQ(c->GetMeasureCount(), 3);
    // Measures are numbered from 1, so 3 is the last one, and its copy keeps the closing double
    // line.
    EXPECT_EQ(c->GetMeasure(3)->GetTopBarlineType(), LastMeasureDoubleLine);
    EXPECT_EQ(c->GetMeasure(1)->GetSuperView(), c);
    std::unique_ptr<CSymbol> kept(staff->Copy(true));
    EXPECT_EQ(kept->GetStaffNumber(), 5);
    EXPECT_EQ(gStaffCount, 8);
}

TEST_F(StaffInScore, EnlargeMovesMeasuresByTheirDistanceFromTheTop) {
    CStaff* staff = ScoreBuilder::AddStaff(*score, 10, 10, 2);
    TextTraitsRecord t = staff->GetTextTrait();
    t.size = 9;
    staff->SetTextTrait(t);
    Rect staffBefore, measureBefore, measureAfter;
    // Enlarge changes the staff in place, so the frames to compare with are taken first.
    staff->CalcPortFrameRect(staffBefore);
    staff->GetMeasure(1)->CalcPortFrameRect(measureBefore);
    staff->Enlarge(2.0f);
    staff->GetMeasure(1)->CalcPortFrameRect(measureAfter);
    Rect staffAfter;
    staff->CalcPortFrameRect(staffAfter);
    EXPECT_EQ(staffAfter.Height(), 2 * staffBefore.Height());
    EXPECT_EQ(staffAfter.Width(), 2 * staffBefore.Width());
    EXPECT_EQ(staff->GetTextTrait().size, 18);
    // Distances from the staff's top are compared, not port positions, so the check holds wherever
    // the enlarged staff ends up.
    EXPECT_EQ(measureAfter.top - staffAfter.top, 2 * (measureBefore.top - staffBefore.top));
    EXPECT_EQ(measureAfter.Height(), 2 * measureBefore.Height());
}

TEST_F(StaffInScore, MeasuresAreWrittenInListOrder) {
    CStaff* staff = ScoreBuilder::AddStaff(*score, 10, 10, 3);
    // As an insertion leaves it: the middle measure of the list is the last subview.
    staff->GetMeasure(2)->PutInside(staff, false);
    CHandleStream s;
    staff->WriteInfoToHandle(s, Point{0, 0});
    const ByteBlock& b = s.GetDataHandle();
    // Built from the byte range, so the NULs between the fields stay in the string.
    const std::string bytes(b.begin(), b.end());
    size_t at = 0;
    for (SInt32 i = 1; i <= 3; ++i) {
        Rect frame;
        staff->GetMeasure(i)->CalcPortFrameRect(frame);
        // The start of a measure's record: its code, then the left and top of its frame in the
        // port. The NULs are added as characters because a literal converted to a string would end
        // at the first one.
        const std::string record =
            std::string("13") + '\0' + " 10" + '\0' + " " + std::to_string(frame.top) + '\0';
        const size_t found = bytes.find(record, at);
        ASSERT_NE(found, std::string::npos) << i;
        // The next search begins past this record, so one written out of order is not found and
        // the test fails.
        at = found + 1;
    }
}

namespace {
// A measure of a class made from the measure's.
class DerivedMeasure : public CMeasure {
public:
    using CMeasure::CMeasure;
};
} // namespace

// Every measure of the list is written once, first; a measure among the staff's subviews that the
// list does not hold is written with the signs, after them; a sign on the staff is written too.
TEST_F(StaffInScore, EachMeasureIsWrittenOnceThoseOfTheListFirst) {
    CStaff* staff = ScoreBuilder::AddStaff(*score, 10, 10, 2);
    SMeasureInfo info;
    staff->GetMeasure(1)->FillInfoStruct(info);
    Rect first;
    staff->GetMeasure(1)->CalcPortFrameRect(first);
    const SInt32 w = first.Width();
    const SInt32 h = first.Height();
    // Local tops 300 and 400: port tops 310 and 410.
    auto* derived = new DerivedMeasure(PaneAt(0, 300, w, h, staff), ImageOf(w, h), info);
    // Puts the derived measure in the list as well as among the subviews. The plain measure made
    // below is a subview only, so being in the list, not the class, must decide the order.
    staff->AddToMeasureList(derived);
    new BoxSign(5, 5, staff, 2, 2);
    new CMeasure(PaneAt(0, 400, w, h, staff), ImageOf(w, h), info);
    CHandleStream s;
    staff->WriteInfoToHandle(s, Point{0, 0});
    const ByteBlock& b = s.GetDataHandle();
    const std::string bytes(b.begin(), b.end());
    const auto recordAt = [](SInt32 top) {
        return std::string("13") + '\0' + " 10" + '\0' + " " + std::to_string(top) + '\0';
    };
    std::vector<SInt32> tops;
    for (SInt32 i = 1; i <= staff->GetMeasureCount(); ++i) {
        Rect frame;
        staff->GetMeasure(i)->CalcPortFrameRect(frame);
        tops.push_back(frame.top);
    }
    ASSERT_EQ(tops.size(), 3u);
    // The added measure comes third in the list: local top 300 plus the staff's top of 10.
    EXPECT_EQ(tops[2], 310);
    tops.push_back(410);
    size_t at = 0;
    for (const SInt32 top : tops) {
        // Finds the records in the expected order; the second search runs on to the end of the
        // bytes and must find no repeat.
        const size_t found = bytes.find(recordAt(top), at);
        ASSERT_NE(found, std::string::npos) << top;
        EXPECT_EQ(bytes.find(recordAt(top), found + 1), std::string::npos) << top << " written twice";
        at = found + 1;
    }
    // The sign's symbol part (at port 12, 12, 5 x 5) lies between the listed measures and the other.
    const std::string sign = std::string("12") + '\0' + " 12" + '\0' + " 5" + '\0' + " 5" + '\0';
    const size_t signAt = bytes.find(sign);
    // Needed before the comparisons: a sign that was not found would give the largest position and
    // pass the first of them.
    ASSERT_NE(signAt, std::string::npos);
    EXPECT_GT(signAt, bytes.find(recordAt(310)));
    EXPECT_LT(signAt, bytes.find(recordAt(410)));
}
