// The rulers of the score window: where their marks and numbers go at magnifications 1 and 2,
// scrolled or not, with the vertical numbers starting again on every page; what they draw into
// the window, the red mouse mark that is drawn only when the mouse has moved, the rulers command,
// and rulers that stay in place while the score scrolls.

#include "CHorizRuler.h"
#include "CVertRuler.h"
#include "QDHost.h"
#include "QuickDraw.h"
#include "ResourceTypes.h"
#include "ScoreWindowFixture.h"
#include "ScriptedEventSource.h"
#include "URulerMarks.h"

#include <QImage>

#include <algorithm>
#include <ostream>
#include <vector>

namespace URulerMarks {
void PrintTo(const SNumber& n, std::ostream* os) {
    *os << n.number << " at " << n.position;
}
} // namespace URulerMarks

namespace {

using URulerMarks::SMark;
using URulerMarks::SNumber;

std::vector<SInt32> Positions(const std::vector<SMark>& marks, SInt32 length, std::size_t count = 100) {
    std::vector<SInt32> out;
    for (const SMark& m : marks) {
        if (m.length == length && out.size() < count) {
            out.push_back(m.position);
        }
    }
    return out;
}

bool Has(const std::vector<SInt32>& v, SInt32 x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}

TEST(RulerMarks, InchFamiliesAtMagnificationsOneAndTwo) {
    const auto one = URulerMarks::MakeScale(1.0f, 792);
    EXPECT_EQ(one.inch, 72);
    EXPECT_EQ(one.origin, 36);
    EXPECT_EQ(one.page, 792);
    const std::vector<SMark> m1 = URulerMarks::InchMarks(one, 0, 200, one.origin);
    EXPECT_EQ(Positions(m1, 6), (std::vector<SInt32>{36, 108, 180}));
    EXPECT_EQ(Positions(m1, 8), (std::vector<SInt32>{36, 72, 108, 144, 180}));
    EXPECT_EQ(Positions(m1, 10, 4), (std::vector<SInt32>{36, 54, 72, 90}));
    EXPECT_EQ(Positions(m1, 12, 4), (std::vector<SInt32>{36, 45, 54, 63}));
    // Sixteenths of 4 and 5 pixels by turns, starting with 4, meet every inch and eighth.
    const std::vector<SInt32> sixteenths = Positions(m1, 14);
    EXPECT_EQ(std::vector<SInt32>(sixteenths.begin(), sixteenths.begin() + 9),
              (std::vector<SInt32>{36, 40, 45, 49, 54, 58, 63, 67, 72}));
    EXPECT_TRUE(Has(sixteenths, 108) && Has(sixteenths, 180));
    EXPECT_EQ(sixteenths.back(), 198);

    const auto two = URulerMarks::MakeScale(2.0f, 792);
    EXPECT_EQ(two.inch, 144);
    EXPECT_EQ(two.origin, 72);
    EXPECT_EQ(two.page, 1584);
    const std::vector<SMark> m2 = URulerMarks::InchMarks(two, 0, 400, two.origin);
    EXPECT_EQ(Positions(m2, 6), (std::vector<SInt32>{72, 216, 360}));
    EXPECT_EQ(Positions(m2, 14, 4), (std::vector<SInt32>{72, 81, 90, 99}));
    EXPECT_TRUE(Has(Positions(m2, 14), 216));
}

TEST(RulerMarks, TwoMillimetreStepsMakeUpWholeCentimetres) {
    const auto one = URulerMarks::MakeScale(1.0f, 792);
    EXPECT_EQ(one.centimeter, 28);
    const std::vector<SMark> m1 = URulerMarks::CentimeterMarks(one, 0, 93, one.origin);
    EXPECT_EQ(Positions(m1, 6), (std::vector<SInt32>{36, 64, 92}));
    EXPECT_EQ(Positions(m1, 12), (std::vector<SInt32>{36, 42, 48, 54, 59, 64, 70, 76, 82, 87, 92}));
    // At every magnification the program offers, each fifth step lands on a centimetre mark.
    for (float magnification : {1.0f, 2.0f, 4.0f}) {
        const auto scale = URulerMarks::MakeScale(magnification, 792);
        const std::vector<SMark> marks = URulerMarks::CentimeterMarks(scale, 0, 3000, scale.origin);
        const std::vector<SInt32> steps = Positions(marks, 12, 1000);
        for (SInt32 cm : Positions(marks, 6)) {
            EXPECT_TRUE(Has(steps, cm)) << "magnification " << magnification << ", centimetre at " << cm;
        }
    }
}

TEST(RulerMarks, ScrollingHidesWhatLiesBeforeTheZeroMark) {
    const auto scale = URulerMarks::MakeScale(1.0f, 792);
    struct Case {
        SInt32 scroll;
        SInt32 firstInch;
        SNumber firstNumber;
    };
    const Case cases[] = {{0, 36, {38, 0}}, {100, 80, {82, 2}}, {-20, 56, {58, 0}}};
    for (const Case& c : cases) {
        const std::vector<SMark> marks = URulerMarks::InchMarks(scale, c.scroll, 400, scale.origin);
        EXPECT_EQ(Positions(marks, 6).front(), c.firstInch) << c.scroll;
        for (const SMark& m : marks) {
            EXPECT_GE(m.position, 36);
            EXPECT_LT(m.position, 400);
        }
        EXPECT_EQ(URulerMarks::HorizontalNumbers(scale.inch, scale, c.scroll, 400).front(), c.firstNumber)
            << c.scroll;
    }
    // The vertical inch ruler shows its marks from its top edge on.
    EXPECT_EQ(Positions(URulerMarks::InchMarks(scale, 100, 400, 0), 6).front(), 8);
}

TEST(RulerMarks, VerticalNumbersStartAgainOnEveryPage) {
    struct Case {
        float magnification;
        SInt32 scroll;
        SInt32 end;
        std::vector<SNumber> some; // numbers that must be among those shown
        SInt32 count;
    };
    const Case cases[] = {
        // Baselines 47 + 72k; the page border at 792 falls between 767 (10) and 839 (0 again).
        {1.0f, 0, 2400, {{47, 0}, {767, 10}, {839, 0}, {1559, 10}, {1631, 0}, {2351, 10}}, 33},
        // Scrolled to the bottom of three pages: the first number is page 1's 0.
        {1.0f, 1616, 760, {{15, 0}, {735, 10}}, 11},
        // Magnification 2: baselines 83 + 144k, pages of 1584.
        {2.0f, 0, 1800, {{83, 0}, {1523, 10}, {1667, 0}}, 12},
    };
    for (const Case& c : cases) {
        const auto scale = URulerMarks::MakeScale(c.magnification, 792);
        const std::vector<SNumber> numbers =
            URulerMarks::VerticalNumbers(scale.inch, scale, c.scroll, c.end, 0);
        EXPECT_EQ(SInt32(numbers.size()), c.count) << c.magnification << " " << c.scroll;
        for (const SNumber& n : c.some) {
            EXPECT_NE(std::find(numbers.begin(), numbers.end(), n), numbers.end())
                << c.magnification << " " << c.scroll << ": " << n.number << " at " << n.position;
        }
    }
    // Across the page the count never starts again.
    const auto scale = URulerMarks::MakeScale(1.0f, 792);
    EXPECT_EQ(URulerMarks::HorizontalNumbers(scale.inch, scale, 0, 2400).back(), (SNumber{2342, 32}));
}

TEST(RulerMarks, ScalesTooSmallToStepGiveNoEndlessLoop) {
    const auto tiny = URulerMarks::MakeScale(0.01f, 0);
    EXPECT_LE(URulerMarks::InchMarks(tiny, 0, 500, 0).size(), 5u);
    EXPECT_TRUE(URulerMarks::HorizontalNumbers(tiny.inch, tiny, 0, 500).empty());
    EXPECT_TRUE(URulerMarks::VerticalNumbers(tiny.centimeter, tiny, 0, 500, 0).empty());
}

class RulerWindowTest : public ScoreWindowTest {
protected:
    QImage& Port(CKSDoc& doc) { return *PortImage(*doc.GetWindow()->GetMacPort()); }
    static bool Red(const QImage& image, int x, int y) { return (image.pixel(x, y) & 0xFFFFFF) == 0xFF0000; }
    static bool Black(const QImage& image, int x, int y) { return (image.pixel(x, y) & 0xFFFFFF) == 0; }
    static bool White(const QImage& image, int x, int y) {
        return (image.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF;
    }
    static int RedInColumn(const QImage& image, int x, int top, int bottom) {
        int n = 0;
        for (int y = top; y < bottom; ++y) {
            n += Red(image, x, y);
        }
        return n;
    }
};

TEST_F(RulerWindowTest, TheRulersCommandShowsBothRulersAndChecksItsItem) {
    CKSDoc* doc = NewDoc();
    CScore* score = doc->GetScore();
    ASSERT_NE(dynamic_cast<CHorizRuler*>(score->GetHorizRuler()), nullptr);
    ASSERT_NE(dynamic_cast<CVertRuler*>(score->GetVertRuler()), nullptr);
    for (bool shown : {true, false}) {
        doc->ProcessCommand(CKSDoc::cmd_ShowRulers);
        EXPECT_EQ(bool(gShowRulers), shown);
        EXPECT_EQ(bool(score->GetHorizRuler()->IsVisible()), shown);
        EXPECT_EQ(bool(score->GetVertRuler()->IsVisible()), shown);
        Boolean enabled = false, usesMark = false;
        UInt16 mark = 0;
        Str255 name;
        doc->FindCommandStatus(CKSDoc::cmd_ShowRulers, enabled, usesMark, mark, name);
        EXPECT_TRUE(enabled && usesMark);
        EXPECT_EQ(mark, shown ? checkMark : 0);
    }
    gShowRulers = true;
    CKSDoc* next = NewDoc(); // new windows follow the preference
    EXPECT_TRUE(next->GetScore()->GetVertRuler()->IsVisible());
}

TEST_F(RulerWindowTest, RulersDrawTheirScaleAndTheMouseMarkInTheWindow) {
    CKSDoc* doc = NewDoc();
    doc->ProcessCommand(CKSDoc::cmd_ShowRulers);
    doc->GetWindow()->Refresh();
    doc->GetWindow()->UpdatePort();
    const QImage& port = Port(*doc);
    // Horizontal base line along row 19, clear of the 20-pixel corner the rulers share; the
    // vertical one down column 19 below the corner.
    EXPECT_TRUE(Black(port, 20, 19) && Black(port, 400, 19));
    EXPECT_TRUE(White(port, 10, 19));
    EXPECT_TRUE(Black(port, 19, 20) && Black(port, 19, 500));
    EXPECT_TRUE(White(port, 19, 10));
    // The inch mark of the horizontal ruler at 108 reaches up to row 5, the sixteenth at 94 only
    // to row 13.
    EXPECT_TRUE(Black(port, 108, 5) && !Black(port, 108, 4));
    EXPECT_TRUE(Black(port, 94, 13) && !Black(port, 94, 12));
    // The vertical ruler's half inch at 144 starts at column 7.
    EXPECT_TRUE(Black(port, 7, 144) && !Black(port, 6, 144));

    auto* horiz = dynamic_cast<CRuler*>(doc->GetScore()->GetHorizRuler());
    auto* vert = dynamic_cast<CRuler*>(doc->GetScore()->GetVertRuler());
    horiz->FocusDraw();
    horiz->DrawWithMouseMark(Point{300, 150});
    vert->FocusDraw();
    vert->DrawWithMouseMark(Point{300, 150});
    EXPECT_EQ(RedInColumn(port, 150, 0, 20), 18); // rows 0 to 17, from the top to bottom - 3
    for (int x = 0; x < 20; ++x) {
        EXPECT_EQ(Red(port, x, 300), x <= 17) << x;
    }
}

TEST_F(RulerWindowTest, TheMouseMarkIsRedrawnOnlyWhenTheMouseMoves) {
    ScriptedEventSource events(&clock);
    CKSDoc* doc = NewDoc();
    doc->ProcessCommand(CKSDoc::cmd_ShowRulers);
    LWindow* window = doc->GetWindow();
    window->Refresh();
    window->UpdatePort();
    auto* ruler = dynamic_cast<CRuler*>(doc->GetScore()->GetHorizRuler());
    const QImage& port = Port(*doc);
    const auto moveTo = [&](SInt32 h) {
        Point global{300, h};
        window->PortToGlobalPoint(global);
        events.MoveTo(global);
        EventRecord e;
        events.NextEvent(e);
    };
    const auto blankRuler = [&] {
        ruler->FocusDraw();
        Rect frame;
        ruler->CalcLocalFrameRect(frame);
        EraseRect(&frame);
    };

    moveTo(200);
    ruler->SpendTime(EventRecord());
    EXPECT_EQ(RedInColumn(port, 200, 0, 20), 18);
    blankRuler();
    ruler->SpendTime(EventRecord()); // the mouse rests: nothing is drawn
    EXPECT_TRUE(White(port, 108, 10));
    EXPECT_EQ(RedInColumn(port, 200, 0, 20), 0);

    moveTo(250);
    ruler->SpendTime(EventRecord());
    EXPECT_EQ(RedInColumn(port, 250, 0, 20), 18);
    EXPECT_EQ(RedInColumn(port, 200, 0, 20), 0);
    EXPECT_TRUE(Black(port, 108, 10));

    // An update draws the ruler without the mark; the next pass puts the mark back.
    window->Refresh();
    window->UpdatePort();
    EXPECT_EQ(RedInColumn(port, 250, 0, 20), 0);
    ruler->SpendTime(EventRecord());
    EXPECT_EQ(RedInColumn(port, 250, 0, 20), 18);

    // Hidden rulers draw nothing.
    doc->ProcessCommand(CKSDoc::cmd_ShowRulers);
    window->Refresh();
    window->UpdatePort();
    moveTo(300);
    ruler->SpendTime(EventRecord());
    EXPECT_EQ(RedInColumn(port, 300, 0, 20), 0);
}

TEST_F(RulerWindowTest, RulersStayInPlaceWhileTheScoreScrolls) {
    CKSDoc* doc = OpenThreePages();
    ASSERT_NE(doc, nullptr);
    CScore* score = doc->GetScore();
    // Two more rulers bound to no edge: each moves with the image along the axis it measures.
    auto* freeHoriz = new CHorizRuler(SPaneInfo{}, SViewInfo{});
    auto* freeVert = new CVertRuler(SPaneInfo{}, SViewInfo{});
    freeHoriz->PutInside(score);
    freeVert->PutInside(score);
    const auto where = [](const LPane* pane) {
        SPoint32 at;
        pane->GetFrameLocation(at);
        return at;
    };
    const SPoint32 horiz = where(score->GetHorizRuler());
    const SPoint32 vert = where(score->GetVertRuler());
    const SPoint32 freeH = where(freeHoriz);
    const SPoint32 freeV = where(freeVert);
    score->ScrollImageBy(30, -400, false);
    EXPECT_EQ(where(score->GetHorizRuler()), horiz);
    EXPECT_EQ(where(score->GetVertRuler()), vert);
    EXPECT_EQ(where(freeHoriz), (SPoint32{freeH.h - 30, freeH.v}));
    EXPECT_EQ(where(freeVert), (SPoint32{freeV.h, freeV.v + 400}));
}

} // namespace
