// Delete Pages through its command: the question that names what goes with the pages (and what
// stands on one page and reaches up into the next, by the page it stands on), Cancel that leaves
// everything, and Undo that gives back the pages and every element where it stood, so that the
// score saves to the same bytes.

#include "UScoreCommands.h"

#include "ActionTestSupport.h"
#include "CText.h"

#include <functional>
#include <string>
#include <vector>

namespace {

class PageDeletion : public ActionScore {
public:
    PageDeletion() {
        // Three pages of 792 rows: page 3 holds rows 0 to 791, page 2 792 to 1583, page 1 the rest.
        score->AddPage();
        score->AddPage();
        dialogs.pageDelete = [this](LCommander*, SInt32& first, SInt32& last, SInt32) {
            first = mFirst;
            last = mLast;
            return true;
        };
    }
    ~PageDeletion() override { UScoreCommands::SetDialogs({}); }

    Boolean DeletePages(SInt32 first, SInt32 last) {
        mFirst = first;
        mLast = last;
        UScoreCommands::SetDialogs(dialogs);
        Boolean done = false;
        EXPECT_TRUE(UScoreCommands::Obey(6030, doc, *score, done));
        return done;
    }
    // The questions asked, in order.
    std::vector<std::string> Questions() const {
        std::vector<std::string> out;
        for (const SAlertRequest& alert : alerts.alerts) {
            out.push_back(alert.title);
        }
        return out;
    }
    bool Exists(PaneIDT id) const {
        for (LPane* sub : score->GetSubPanes()) {
            if (sub->GetPaneID() == id) {
                return true;
            }
        }
        return false;
    }
    CText* Text(SInt32 h, SInt32 v) {
        CText* text = CText::MakeText(nullptr, score);
        text->SetText("Trio", 4, TextStyle{0, normal, 12, RGBColor{}}, CText::kLeftAligned);
        return Put(text, h, v);
    }
    // Scrolled as a user scrolls between a command and its undo.
    void ScrollTo(SInt32 v) { score->ScrollImageTo(0, v, false); }

    SScoreCommandDialogs dialogs;
    SInt32 mFirst = 2;
    SInt32 mLast = 2;
};

// Page 2 of three holds, case by case, one kind of content; page 3 and page 1 hold a sign each,
// which stay (the one on page 1 moves up a page). Deleting page 2 asks the case's question unless
// the page holds nothing; Cancel changes nothing; Delete takes exactly what the case says; Undo
// gives back the page and every element in its place (the score scrolled in between), and Redo
// deletes again without asking.
TEST_F(PageDeletion, QuestionNamesWhatGoesAndUndoGivesEverythingBack) {
    struct Case {
        const char* name;
        // Builds page 2's content; returns the elements that go with the page.
        std::function<std::vector<CSymbol*>(PageDeletion&)> build;
        const char* question; // nullptr: none is asked
    };
    const Case cases[] = {
        {"nothing", [](PageDeletion&) { return std::vector<CSymbol*>{}; }, nullptr},
        {"a text", [](PageDeletion& t) { return std::vector<CSymbol*>{t.Text(100, 1000)}; },
         "Page 2 holds 1 text. Delete the page with it?"},
        {"a staff wholly inside",
         [](PageDeletion& t) {
             CStaff* staff = t.Staff(30, 900, 3);
             CSymbol* sign =
                 t.Glyph(PortFrame(*staff).left + 10, PortFrame(*staff).top + 40, staff->GetStaffNumber());
             return std::vector<CSymbol*>{staff, sign};
         },
         "Page 2 holds 1 staff (1 sign). Delete the page with it?"},
        {"staves of the page below reaching up into it",
         [](PageDeletion& t) {
             std::vector<CSymbol*> going;
             for (SInt32 h : {30, 250}) {
                 CStaff* staff = t.Staff(h, 1450, 4);
                 EXPECT_GT(PortFrame(*staff).bottom, 1584);
                 going.push_back(staff);
                 // One sign low on the staff, in page 1: it goes with its staff.
                 going.push_back(t.Glyph(PortFrame(*staff).left + 10, PortFrame(*staff).bottom - 40,
                                         staff->GetStaffNumber()));
                 going.push_back(t.Glyph(PortFrame(*staff).left + 30, PortFrame(*staff).top + 30,
                                         staff->GetStaffNumber()));
             }
             return going;
         },
         "2 staves (4 signs) of page 1 reach up into page 2 and go with it. Delete the page with them?"},
        {"a staff of the page reaching up into the page above",
         [](PageDeletion& t) {
             CStaff* staff = t.Staff(30, 700, 3);
             EXPECT_GT(PortFrame(*staff).bottom, 792);
             return std::vector<CSymbol*>{};
         },
         "1 staff of page 2 reaches up into page 3 and stays with it. Delete the page?"},
        {"a floor plan and a text",
         [](PageDeletion& t) {
             CFloorplan* plan = t.Floorplan(300, 1000, 140, 100);
             t.Succession(5, 6, 0, plan);
             t.Glyph(30, 40, 0, plan);
             return std::vector<CSymbol*>{plan, t.Text(100, 1300)};
         },
         "Page 2 holds 1 floor plan (2 signs) and 1 text. Delete the page with them?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh score of three pages for each case.
        CSymbol::MakeAllCold();
        for (const TArray<LPane*> subs = score->GetSubPanes(); LPane * sub : subs) {
            if (dynamic_cast<CSymbol*>(sub) != nullptr) {
                delete sub;
            }
        }
        doc.PostAction(nullptr);
        while (score->GetPageCount() < 3) {
            score->AddPage();
        }
        ScrollTo(0);
        CSymbol* above = Glyph(200, 300);
        CSymbol* below = Glyph(200, 2000);
        const std::vector<CSymbol*> going = c.build(*this);
        std::vector<PaneIDT> goingIDs;
        for (CSymbol* sign : going) {
            goingIDs.push_back(sign->GetPaneID());
        }
        const std::string before = State(true);

        alerts.alerts.clear();
        alerts.answer = kAlertStdAlertCancelButton;
        const bool asks = c.question != nullptr;
        EXPECT_EQ(DeletePages(2, 2), !asks);
        if (asks) {
            ASSERT_EQ(alerts.alerts.size(), 1u);
            EXPECT_EQ(alerts.alerts[0].title, c.question);
            EXPECT_EQ(alerts.alerts[0].defaultText, "Delete");
            EXPECT_EQ(alerts.alerts[0].cancelText, "Cancel");
            EXPECT_EQ(State(true), before) << "Cancel leaves everything";
            EXPECT_EQ(score->GetPageCount(), 3);

            alerts.alerts.clear();
            alerts.answer = 0; // Delete
            EXPECT_TRUE(DeletePages(2, 2));
            EXPECT_EQ(alerts.alerts.size(), 1u);
        } else {
            EXPECT_TRUE(alerts.alerts.empty());
        }
        EXPECT_EQ(score->GetPageCount(), 2);
        for (PaneIDT id : goingIDs) {
            EXPECT_FALSE(Exists(id)) << "#" << id << " stays";
        }
        EXPECT_TRUE(Exists(above->GetPaneID()));
        EXPECT_TRUE(Exists(below->GetPaneID()));
        EXPECT_EQ(PortFrame(*below).top, 2000 - 792) << "page 1 moves up a page";

        ScrollTo(1000);
        doc.ProcessCommand(cmd_Undo);
        ScrollTo(0);
        EXPECT_EQ(State(true), before);
        EXPECT_EQ(score->GetPageCount(), 3);

        const size_t asked = alerts.alerts.size();
        doc.ProcessCommand(cmd_Undo); // Redo
        EXPECT_EQ(score->GetPageCount(), 2);
        EXPECT_EQ(alerts.alerts.size(), asked) << "Redo asks nothing";
        for (PaneIDT id : goingIDs) {
            EXPECT_FALSE(Exists(id)) << "#" << id << " stays";
        }
        doc.ProcessCommand(cmd_Undo);
        EXPECT_EQ(State(true), before);
    }
}

// Pages deleted together are named together; a staff that stands on two pages that both go is
// wholly inside them. Undo gives back both pages with the staves in their places and list order.
TEST_F(PageDeletion, SeveralPagesGoTogetherAndComeBackTogether) {
    score->AddPage(); // four pages: page 3 holds rows 792 to 1583, page 2 1584 to 2375
    CStaff* spanning = Staff(30, 1450, 4);
    ASSERT_GT(PortFrame(*spanning).bottom, 1584);
    CStaff* reaching = Staff(250, 2300, 3);
    ASSERT_GT(PortFrame(*reaching).bottom, 2376);
    Glyph(PortFrame(*reaching).left + 10, PortFrame(*reaching).top + 30, reaching->GetStaffNumber());
    Staff(400, 2600, 2); // on page 1: it stays
    // The staff list in another order than the drawing order, the staff that stays last.
    score->GetStaffList().Remove(spanning);
    score->GetStaffList().InsertItemsAt(1, 2, spanning);
    Text(100, 3000);
    const std::string before = State(true);
    EXPECT_TRUE(DeletePages(2, 3));
    ASSERT_EQ(alerts.alerts.size(), 1u);
    EXPECT_EQ(alerts.alerts[0].title, "Pages 2 and 3 hold 1 staff. 1 staff (1 sign) of page 1 reaches up "
                                      "into page 2 and goes with it. Delete the pages with them?");
    EXPECT_EQ(score->GetPageCount(), 2);
    EXPECT_EQ(score->GetStaffList().GetCount(), 1);
    doc.ProcessCommand(cmd_Undo);
    EXPECT_EQ(State(true), before);
}

// A staff is named by the page it stands on (the page of its bottom) and goes or stays with the
// page its top lies in. Deleting page 2 of three: a staff standing exactly on its bottom edge is
// one of page 2; two staves of page 1 whose tops reach up into page 2 go with it, named together
// with their signs, the one low on a staff in page 1 too; the staff of page 2 whose top reaches up
// into page 3 stays with page 3, and so does the sign written on its part in page 2: it then
// stands on page 1 and reaches up into page 2, the former page 3.
TEST_F(PageDeletion, StavesAcrossAPageEdgeAreNamedByThePageTheyStandOn) {
    std::vector<CStaff*> rising; // stand on page 1, tops in page 2
    for (SInt32 h : {30, 150}) {
        rising.push_back(Staff(h, 1500, 3));
        ASSERT_LT(PortFrame(*rising.back()).top, 1584);
        ASSERT_GT(PortFrame(*rising.back()).bottom, 1584);
    }
    const auto low = [this](CStaff* staff) {
        return Glyph(PortFrame(*staff).left + 10, PortFrame(*staff).bottom - 30, staff->GetStaffNumber());
    };
    std::vector<CSymbol*> going{
        rising[0],
        rising[1],
        low(rising[0]),
        low(rising[1]),
        Glyph(PortFrame(*rising[1]).left + 10, PortFrame(*rising[1]).top + 20, rising[1]->GetStaffNumber()),
        Text(400, 1000)};
    // Standing exactly on page 2's bottom edge: a staff of page 2.
    CStaff* onTheEdge = Staff(520, 1200, 3);
    onTheEdge->MoveBy(0, 1584 - PortFrame(*onTheEdge).bottom, false);
    going.push_back(onTheEdge);
    CStaff* standing = Staff(300, 700, 3); // on page 2, its top in page 3
    ASSERT_GT(PortFrame(*standing).bottom, 792);
    CSymbol* standingSign = low(standing);
    ASSERT_GE(PortFrame(*standingSign).top, 792);
    CStaff* onPage1 = Staff(450, 1900, 2);
    std::vector<PaneIDT> goingIDs;
    for (CSymbol* sign : going) {
        goingIDs.push_back(sign->GetPaneID());
    }
    const Rect standingAt = PortFrame(*standing);
    const Rect standingSignAt = PortFrame(*standingSign);
    const SInt32 onPage1At = PortFrame(*onPage1).top;
    const std::string before = State(true);

    EXPECT_TRUE(DeletePages(2, 2));
    ASSERT_EQ(alerts.alerts.size(), 1u);
    EXPECT_EQ(alerts.alerts[0].title,
              "Page 2 holds 1 text and 1 staff. 2 staves (3 signs) of page 1 reach up into page 2 and "
              "go with it. 1 staff (1 sign) of page 2 reaches up into page 3 and stays "
              "with it. Delete the page with them?");
    EXPECT_EQ(alerts.alerts[0].message, "Edit > Undo puts everything back.");
    for (PaneIDT id : goingIDs) {
        EXPECT_FALSE(Exists(id)) << "#" << id << " stays";
    }
    ASSERT_TRUE(Exists(standing->GetPaneID()) && Exists(standingSign->GetPaneID()));
    EXPECT_EQ(PortFrame(*standing), standingAt);
    EXPECT_EQ(PortFrame(*standingSign), standingSignAt);
    EXPECT_EQ(score->StandingPageOf(*standing), 1);
    EXPECT_EQ(score->PageOf(*standing), 2);
    EXPECT_EQ(PortFrame(*onPage1).top, onPage1At - 792);
    EXPECT_EQ(score->GetStaffList().Items(), (std::vector<CStaff*>{standing, onPage1}));

    doc.ProcessCommand(cmd_Undo);
    EXPECT_EQ(State(true), before);
}

// Over several pages: a staff of page 1 whose top reaches up through page 2 into page 3 goes with
// both; a staff of page 3 whose top reaches up into page 4 stays with page 4.
TEST_F(PageDeletion, AStaffReachingUpThroughThePagesGoesWithAllOfThem) {
    score->AddPage(); // four pages: page 4 rows 0 to 791, page 3 to 1583, page 2 to 2375, page 1 the rest
    CStaff* tall = Staff(30, 1500, 16);
    ASSERT_GT(PortFrame(*tall).bottom, 2376);
    CStaff* up = Staff(250, 700, 3);
    ASSERT_GT(PortFrame(*up).bottom, 792);
    const std::string before = State(true);
    EXPECT_TRUE(DeletePages(2, 3));
    ASSERT_EQ(alerts.alerts.size(), 1u);
    EXPECT_EQ(alerts.alerts[0].title,
              "1 staff of page 1 reaches up into pages 2 and 3 and goes with them. 1 staff "
              "of page 3 reaches up into page 4 and stays with it. Delete the pages "
              "with it?");
    EXPECT_EQ(score->GetPageCount(), 2);
    EXPECT_EQ(score->GetStaffList().Items(), (std::vector<CStaff*>{up}));
    doc.ProcessCommand(cmd_Undo);
    EXPECT_EQ(State(true), before);
}

} // namespace
