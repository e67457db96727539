// The page stack of the score: page numerals, header layout, inserting and deleting pages with
// staves and their signs, drawing of pages and headers, drawing order of staves.

#include "CScore.h"

#include "BeepCounter.h"
#include "CMeasure.h"
#include "CStaff.h"
#include "ImagePort.h"
#include "ScoreFileFormat.h"
#include "ScorePages.h"
#include "SymbolTestSupport.h"
#include "globals.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>

TEST(PageNumerals, RomanTablesAndTheirLimits) {
    const std::map<SInt64, std::string> cases{{0, ""},
                                              {1, "i"},
                                              {4, "iv"},
                                              {9, "ix"},
                                              {14, "xiv"},
                                              {40, "xl"},
                                              {90, "xc"},
                                              {400, "cd"},
                                              {900, "cm"},
                                              {1994, "mcmxciv"},
                                              {8000, "mmmmmmmm"},
                                              {9001, "i"},
                                              {8888, "mmmmmmmmdccclxxxviii"},
                                              // Outside the tables: arabic digits, never a read past a table.
                                              {-1, "-1"},
                                              {-4000, "-4000"},
                                              {10000, "10000"},
                                              {2147483647, "2147483647"}};
    for (const auto& [k, text] : cases) {
        EXPECT_EQ(CalcRomanNumeral(k).ToString(), text) << k;
    }
}

TEST(PageRule, DeletionAndInsertionTreatEdgesAlike) {
    // Page top 792, height 792: rows 792..1583 belong to the page.
    EXPECT_EQ(PageDeletionOf(791, 792, 792), EPageDeletion::keep);
    EXPECT_EQ(PageDeletionOf(792, 792, 792), EPageDeletion::destroy);
    EXPECT_EQ(PageDeletionOf(1583, 792, 792), EPageDeletion::destroy);
    EXPECT_EQ(PageDeletionOf(1584, 792, 792), EPageDeletion::moveUp);
    EXPECT_TRUE(MovesOnInsert(792, 792));
    EXPECT_FALSE(MovesOnInsert(791, 792));
    EXPECT_EQ(PageTopRow(1, 3, 792), 1584);
    EXPECT_EQ(PageTopRow(3, 3, 792), 0);
}

namespace {

// Texts are 6 pixels a byte wide; page 612 x 792, margin 36, line height 15.
std::vector<SHeaderText> Layout(const SHeaderInfo& h, SInt32 page) {
    SHeaderPage p{page, 612, 792, 36, 15};
    return LayoutHeader(h, p, [](const LStr255& s) { return SInt32(s.Length()) * 6; });
}

SHeaderInfo Header(SInt32 first, UInt8 alignment = alignPageNumberOutside, UInt8 arabic = 1) {
    SHeaderInfo h;
    h.insideText.Assign("In");
    h.outsideText.Assign("Out");
    h.centerText.Assign("Centre");
    h.firstPageNumber = first;
    h.pageNumberAlignment = alignment;
    h.arabicNumerals = arabic;
    return h;
}

} // namespace

TEST(HeaderLayout, OutsideNumbersAlternateCornersAndPushTheOutsideText) {
    const SHeaderInfo h = Header(1);
    // Page 1 is odd: number top right, inside text on the left, outside text left of the number
    // by the gap (1 + 1) / 100 + 20 = 20 and the number's width.
    EXPECT_EQ(Layout(h, 1), (std::vector<SHeaderText>{{LStr255("1"), 612 - 36 - 6 - 1, 36 + 15},
                                                      {LStr255("In"), 36, 51},
                                                      {LStr255("Out"), 612 - 36 - 18 - 20 - 6, 51},
                                                      {LStr255("Centre"), 306 - 18, 51}}));
    // Page 2 is even: everything mirrored.
    EXPECT_EQ(Layout(h, 2), (std::vector<SHeaderText>{{LStr255("2"), 37, 51},
                                                      {LStr255("In"), 612 - 36 - 12, 51},
                                                      {LStr255("Out"), 36 + 20 + 6, 51},
                                                      {LStr255("Centre"), 288, 51}}));
}

TEST(HeaderLayout, NumberingSwitchesAndOffsets) {
    for (SInt32 none : {SInt32(0), kNoPageNumbers}) {
        const std::vector<SHeaderText> t = Layout(Header(none), 1);
        ASSERT_EQ(t.size(), 3u) << none;                                           // no number
        EXPECT_EQ(t[1], (SHeaderText{LStr255("Out"), 612 - 36 - 18, 51})) << none; // not shifted; page 1 odd
    }
    // First number 5, bottom alignment: page 1 shows 5, counts as odd, the number is centred at
    // the bottom margin and takes no room from the outside text.
    const std::vector<SHeaderText> bottom = Layout(Header(5, alignPageNumberBottom), 1);
    EXPECT_EQ(bottom[0], (SHeaderText{LStr255("5"), 306 - 3, 792 - 36 - 1}));
    EXPECT_EQ(bottom[2].x, 612 - 36 - 18);
    // Offsets are tenths of a point, truncated; an outside h of 0 after that still pushes.
    SHeaderInfo h = Header(1);
    h.insideOffset = Point{-25, 39}; // v -2, h 3
    h.outsideOffset = Point{100, 9}; // v 10, h 0
    h.centerOffset = Point{0, -51};  // h -5
    const std::vector<SHeaderText> t = Layout(h, 1);
    EXPECT_EQ(t[0], (SHeaderText{LStr255("1"), 569, 36 + 15 + 10}));
    EXPECT_EQ(t[1], (SHeaderText{LStr255("In"), 36 + 3, 36 - 2 + 15}));
    EXPECT_EQ(t[2], (SHeaderText{LStr255("Out"), 612 - 36 - 18 - 26, 36 + 10 + 15}));
    EXPECT_EQ(t[3].x, 288 - 5);
    // Roman numbers, and numbers whose sum would overflow a long.
    EXPECT_EQ(Layout(Header(4, alignPageNumberOutside, 0), 1)[0].text.ToString(), "iv");
    EXPECT_EQ(Layout(Header(2147483647), 2)[0].text.ToString(), "2147483648");
}

// On paper a magnified page is scaled down to its sheet: laid out at a scale, a header's offsets
// and the gap beside an outside number grow with the page, its margin and its text, so that each
// text lands where it lands at scale 1, times the scale.
TEST(HeaderLayout, AtAScaleOffsetsAndGapsGrowWithThePage) {
    SHeaderInfo h = Header(1);
    h.insideOffset = Point{-25, 39}; // v -2, h 3
    h.outsideOffset = Point{100, 9}; // v 10, h 0
    h.centerOffset = Point{0, -51};  // h -5
    const std::vector<SHeaderText> one = Layout(h, 1);
    // Twice the page, margin and line height; texts 12 pixels a byte wide.
    SHeaderPage twice{1, 1224, 1584, 72, 30};
    twice.scale = 2.0f;
    const std::vector<SHeaderText> two =
        LayoutHeader(h, twice, [](const LStr255& s) { return SInt32(s.Length()) * 12; });
    ASSERT_EQ(two.size(), one.size());
    for (std::size_t i = 1; i < one.size(); ++i) { // the number keeps its one-pixel inset
        EXPECT_EQ(two[i].x, 2 * one[i].x) << two[i].text.ToString();
        EXPECT_EQ(two[i].y, 2 * one[i].y) << two[i].text.ToString();
    }
    EXPECT_EQ(two[0].y, 2 * one[0].y);
}

// ---------------------------------------------------------------- the page stack of a score

namespace {

class ScorePages : public ::testing::Test {
protected:
    ScorePages() : window(Info()) {
        gSqSize = 7;
        gMagFactor = 1.0f;
        gVerboseSave = false;
        gDefaultPageWidth = 612;
        gDefaultPageHeight = 792;
        gInStaffMode = gInMeasureMode = gInFloorplanMode = false;
        gAllOverlapingSymbolsAreOnStaff = false;
        score = new CScore(&window, PaneAt(0, 0, 612, 792, &window), ImageOf(612, 792));
        score->FinishCreate();
    }
    ~ScorePages() override {
        gVerboseSave = false;
        gSelectionList.RemoveAllItemsAfter(0);
    }
    static SWindowInfo Info() {
        SWindowInfo info;
        info.bounds = MakeRect(0, 0, 612, 792);
        return info;
    }
    // Image row of an element's top edge.
    SInt32 Top(const LPane* pane) const {
        SPoint32 at, image;
        pane->GetFrameLocation(at);
        score->GetImageLocation(image);
        return at.v - image.v;
    }
    CStaff* Staff(SInt32 number, SInt32 left, SInt32 top, SInt32 height) {
        auto* staff = new CStaff(PaneAt(left, top, 56, height, score), ImageOf(56, height));
        staff->SetStaffNumber(number);
        score->AddToStaffList(staff);
        return staff;
    }
    BoxSign* Sign(SInt32 staffNumber, SInt32 left, SInt32 top) {
        auto* sign = new BoxSign(7, 7, score, left, top);
        sign->AttachToStaff(staffNumber);
        return sign;
    }
    std::string Write() {
        CHandleStream s;
        score->WriteInfoToHandle(s, Point{0, 0});
        const ByteBlock& b = s.GetDataHandle();
        return std::string(b.begin(), b.end());
    }

    LWindow window;
    CScore* score = nullptr;
};

} // namespace

TEST_F(ScorePages, InsertingBeepsOutsideTheStackAndMovesPagesAtAndBelowTheGivenOne) {
    score->AddPage();
    score->AddPage();                   // three pages: page 3 rows 0.., page 2 rows 792.., page 1 rows 1584..
    CStaff* top = Staff(1, 40, 0, 300); // on page 3, exactly at the image's top edge
    CStaff* middle = Staff(2, 40, 792, 300); // on page 2, exactly on its top edge (auto-placed)
    CStaff* bottom = Staff(3, 40, 1700, 300);
    BeepCounter beeps;
    score->SetDirty(false);
    score->InsertPageAfter(-1);
    score->InsertPageAfter(4);
    EXPECT_EQ(beeps.Count(), 2);
    EXPECT_EQ(score->GetPageCount(), 3);
    EXPECT_FALSE(score->IsDirty());

    score->InsertPageAfter(2); // new page 3 above page 2: pages 1 and 2 move down
    EXPECT_EQ(score->GetPageCount(), 4);
    EXPECT_TRUE(score->IsDirty());
    SDimension32 image;
    score->GetImageSize(image);
    EXPECT_EQ(image.height, 4 * 792);
    EXPECT_EQ(Top(top), 0);
    EXPECT_EQ(Top(middle), 792 + 792); // the staff on the edge stays on its page
    EXPECT_EQ(Top(bottom), 1700 + 792);

    score->InsertPageAfter(0); // at the bottom: nothing moves
    EXPECT_EQ(Top(bottom), 1700 + 792);
    score->InsertPageAfter(5); // at the top: everything moves, the element on row 0 too
    EXPECT_EQ(Top(top), 792);
    EXPECT_EQ(score->GetPageCount(), 6);
}

TEST_F(ScorePages, StavesKeepTheirSignsThroughInsertionAndDeletion) {
    score->AddPage();
    score->AddPage();
    // Staff 1 starts on page 2 and reaches down into page 1; one sign lies on page 1's rows.
    CStaff* across = Staff(1, 40, 1400, 400);
    BoxSign* high = Sign(1, 50, 1410);
    BoxSign* low = Sign(1, 50, 1700);
    BoxSign* edge = Sign(1, 60, 1584); // exactly on page 1's top edge
    // Staff 2 sits exactly on page 2's top edge, its sign just below.
    CStaff* onEdge = Staff(2, 200, 792, 200);
    BoxSign* sign2 = Sign(2, 210, 800);
    // A sign of staff 2's number that does not touch it, and a free sign on page 1.
    BoxSign* apart = Sign(2, 400, 1650);
    BoxSign* free = Sign(0, 300, 1600);
    const std::map<LPane*, SInt32> before{{across, Top(across)}, {high, Top(high)},     {low, Top(low)},
                                          {edge, Top(edge)},     {onEdge, Top(onEdge)}, {sign2, Top(sign2)},
                                          {apart, Top(apart)},   {free, Top(free)}};

    score->InsertPageAfter(1); // new page 2 above page 1: page 1's rows move down
    EXPECT_EQ(Top(across), 1400);
    EXPECT_EQ(Top(low), 1700); // follows its staff, not its own page
    EXPECT_EQ(Top(edge), 1584);
    EXPECT_EQ(Top(free), 1600 + 792);
    EXPECT_EQ(Top(apart), 1650 + 792);
    EXPECT_EQ(Top(onEdge), 792);

    // A new page 4 above page 3: staff 2, exactly on page 3's top edge, moves down with its
    // page and takes its sign along.
    score->InsertPageAfter(3);
    EXPECT_EQ(Top(onEdge), 792 + 792);
    EXPECT_EQ(Top(sign2), 800 + 792);
    score->DeletePage(4); // that page again
    score->DeletePage(2); // the page inserted first
    EXPECT_EQ(score->GetPageCount(), 3);
    for (const auto& [pane, v] : before) {
        EXPECT_EQ(Top(pane), v) << pane->GetPaneID();
    }

    // Deleting page 2 destroys staff 2 and its sign, and staff 1 (its top is on page 2) with all
    // its signs; what lies below moves up, the sign of staff 2's number apart from it too.
    sign2->MakeHot();
    const SInt32 staves = score->GetStaffList().GetCount();
    score->DeletePage(2);
    EXPECT_EQ(score->GetStaffList().GetCount(), staves - 2);
    EXPECT_TRUE(gSelectionList.IsEmpty());
    const TArray<LPane*>& subs = score->GetSubPanes();
    EXPECT_EQ(subs.GetCount(), 2);
    EXPECT_TRUE(subs.ContainsItem(apart) && subs.ContainsItem(free));
    EXPECT_EQ(Top(free), 1600 - 792);
    EXPECT_EQ(Top(apart), 1650 - 792);
}

TEST_F(ScorePages, PageInsertedIntoTheThreePageFileAndDeletedGivesTheFileBack) {
    std::ifstream in(std::string(KS_TEST_DATA_DIR) + "/scores/three-pages.kscore", std::ios::binary);
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(file.empty());
    gVerboseSave = true;
    CHandleStream stream(ByteBlock(file.begin(), file.end()));
    SInt16 version = 0;
    ASSERT_EQ(ReadScoreFileHeader(stream, gVersionNumber, version), EScoreFileCheck::ok);
    ASSERT_TRUE(score->OpenFile(stream, version).Complete());
    const auto save = [&] {
        CHandleStream out;
        WriteScoreFileHeader(out, gVersionNumber);
        score->WriteInfoToHandle(out, Point{0, 0});
        const ByteBlock& b = out.GetDataHandle();
        return std::string(b.begin(), b.end());
    };
    ASSERT_EQ(save(), file);
    score->InsertPageAfter(1);
    std::vector<SInt32> tops;
    for (CStaff* staff : score->GetStaffList()) {
        tops.push_back(Top(staff));
    }
    EXPECT_EQ(tops, (std::vector<SInt32>{150, 150, 942, 942, 1734 + 792, 1734 + 792}));
    for (CStaff* staff : score->GetStaffList()) {
        for (CMeasure* measure : staff->GetMeasureList()) {
            EXPECT_EQ(measure->GetSuperView(), staff);
        }
    }
    EXPECT_NE(save(), file);
    score->DeletePage(2);
    EXPECT_EQ(save(), file);
}

TEST_F(ScorePages, StavesGoToTheFrontAndBackReversingTheirOrder) {
    CStaff* s1 = Staff(1, 0, 0, 50);
    BoxSign* a = Sign(0, 0, 100);
    CStaff* s2 = Staff(2, 0, 200, 50);
    BoxSign* b = Sign(0, 0, 300);
    score->BringStavesToFront();
    EXPECT_EQ(score->GetSubPanes().Items(), (std::vector<LPane*>{a, b, s2, s1}));
    score->SendStavesToBack();
    EXPECT_EQ(score->GetSubPanes().Items(), (std::vector<LPane*>{s1, s2, a, b}));
}

TEST_F(ScorePages, CurrentPageFollowsTheImageBottom) {
    score->AddPage();
    score->AddPage();
    EXPECT_EQ(score->GetCurrentPage(), 3); // image bottom at 2376: the top page is in view
    score->ScrollImageBy(0, 792, false);
    EXPECT_EQ(score->GetCurrentPage(), 2);
    score->ScrollImageBy(0, 792, false);
    EXPECT_EQ(score->GetCurrentPage(), 1);
}

TEST_F(ScorePages, PagesDrawMarginsBreaksAndHeaders) {
    score->AddPage();
    SHeaderInfo h = score->GetHeaderInfo();
    h.centerText.Assign("TITLE");
    h.firstPageNumber = 1;
    h.textTraits.color = RGBColor{0xFFFF, 0, 0}; // drawn black all the same
    score->SetHeaderInfo(h);
    ImagePort port(612, 2 * 792);
    score->DrawSelf();
    // The margin frames of both pages.
    for (SInt32 top : {0, 792}) {
        EXPECT_EQ(port.At(36, top + 400), 0x000000u) << top;
        EXPECT_EQ(port.At(612 - 37, top + 400), 0x000000u) << top;
        EXPECT_EQ(port.At(300, top + 36), 0x000000u) << top;
        EXPECT_EQ(port.At(300, top + 792 - 37), 0x000000u) << top;
        EXPECT_EQ(port.At(300, top + 35), 0xFFFFFFu) << top;
    }
    // The page break of page 1 along its top edge: grey, every other pixel.
    int dark = 0;
    for (int x = 100; x < 140; ++x) {
        dark += port.At(x, 792) == 0x000000u;
    }
    EXPECT_EQ(dark, 20);
    // The title over each page's top margin, the page number in its outer corner, all black.
    const auto inked = [&](int left, int top, int right, int bottom) {
        int n = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                EXPECT_NE(port.At(x, y), 0xFF0000u);
                n += port.At(x, y) != 0xFFFFFFu;
            }
        }
        return n;
    };
    for (SInt32 top : {0, 792}) {
        EXPECT_GT(inked(250, top + 37, 360, top + 60), 20) << top;
    }
    EXPECT_GT(inked(540, 792 + 37, 575, 792 + 60), 5); // page 1 (odd): "1" top right
    EXPECT_EQ(inked(37, 792 + 37, 80, 792 + 60), 0);
    EXPECT_GT(inked(37, 37, 80, 60), 5); // page 2 (even): "2" top left
}
