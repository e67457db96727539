// Paste and its undo: where the clipboard's signs land, what receives them, and that undo takes
// out exactly what the last redo put in.

#include "CKSSymbolPasteAction.h"

#include "ActionTestSupport.h"

#include <functional>

namespace {

// Drives the paste action through the document and compares the score before and after. Each test
// loads gClipboard through Clip, posts the action through Paste, then finds the copies in the
// score by the pane IDs that GetPasted returns. Expected places come from VisibleCentre and actual
// ones from ImageLocation; both are in image coordinates, so they compare directly however far the
// score is scrolled. The clipboard, the selection list and gInStaffMode are globals, so a test
// that pastes more than once has to reset them between rounds.
class PasteAction : public ActionScore {
protected:
    // A clipboard sign at (h, v) relative to the top left of what was copied.
    template <class T> T* Clip(T* sign, SInt32 h, SInt32 v) {
        const SPoint32 at = Location(*sign);
        // Moves by the difference from where the sign already stands, so it ends exactly at (h, v)
        // wherever its constructor put it.
        sign->MoveBy(h - at.h, v - at.v, false);
        gClipboard.AddItem(sign);
        return sign;
    }
    // The centre of what the window shows, in the score's image.
    SPoint32 VisibleCentre() const {
        Rect revealed;
        score->GetRevealedRect(revealed);
        SPoint32 scroll;
        score->GetScrollPosition(scroll);
        // Half of right and bottom is the middle only for a rect that starts at (0, 0); adding the
        // scroll turns that point into an image position.
        return {scroll.h + revealed.right / 2, scroll.v + revealed.bottom / 2};
    }
    SPoint32 ImageLocation(const LPane& pane) const {
        SPoint32 image;
        score->GetImageLocation(image);
        const SPoint32 at = Location(pane);
        return {at.h - image.h, at.v - image.v};
    }
    CKSSymbolPasteAction* Paste() {
        // The returned pointer is read after posting, so callers rely on the document still
        // holding the action.
        auto* action = new CKSSymbolPasteAction(score);
        doc.PostAction(action);
        return action;
    }
};

TEST_F(PasteAction, BlockStartsAtTheVisibleCentreCentredVerticallyAndIsAllThatIsSelected) {
    CNonStretchSymbol* elsewhere = Glyph(20, 20);
    // Selected beforehand, so the test can see paste deselect what it did not bring in.
    elsewhere->MakeHot();
    CNonStretchSymbol* first = Clip(new CNonStretchSymbol(SInt16(6101), SInt16(15)), 0, 0);
    CSuccession* second = Clip(CSuccession::MakeSuccession(CSuccession::OutwardSuccession), 30, 41);
    (void)first;
    (void)second;
    const SPoint32 centre = VisibleCentre();
    CKSSymbolPasteAction* action = Paste();

    ASSERT_EQ(action->GetPasted().size(), 2u);
    auto* one = static_cast<CSymbol*>(score->FindPaneByID(action->GetPasted()[0]));
    auto* two = static_cast<CSymbol*>(score->FindPaneByID(action->GetPasted()[1]));
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    // Only the vertical offset is halved: with tops 41 apart, 41 / 2 is 20, so the first sign sits
    // 20 above the centre and the second 21 below it. Across, the block's left edge is on the
    // centre.
    EXPECT_EQ(ImageLocation(*one), (SPoint32{centre.h, centre.v - 41 / 2}));
    EXPECT_EQ(ImageLocation(*two), (SPoint32{centre.h + 30, centre.v - 41 / 2 + 41}));
    EXPECT_EQ(gSelectionList.GetCount(), 2);
    EXPECT_TRUE(one->IsHot() && two->IsHot());
    EXPECT_FALSE(elsewhere->IsHot());
    EXPECT_EQ(gClipboard.GetCount(), 2); // the clipboard keeps its own signs
}

TEST_F(PasteAction, UndoTakesOutWhatTheLastRedoPastedAndRedoPastesAgain) {
    Staff(40, 300);
    Glyph(300, 380);
    Clip(new CNonStretchSymbol(SInt16(6101), SInt16(15)), 0, 0);
    Clip(CSuccession::MakeSuccession(CSuccession::OutwardSuccession), 10, 20);
    const std::string before = State(true);
    Paste();
    const std::string pasted = State();
    for (int i = 0; i < 3; ++i) {
        // The same command toggles: the first call takes the paste out, the second puts it back.
        // Further rounds check that undo also finds the signs a redo made.
        doc.ProcessCommand(cmd_Undo);
        EXPECT_EQ(State(true), before);
        doc.ProcessCommand(cmd_Undo);
        EXPECT_EQ(State(), pasted);
    }
}

TEST_F(PasteAction, CopyGoesIntoTheScoreWhateverItsPointFallsOn) {
    struct Case {
        const char* name;
        std::function<CSymbol*(PasteAction&, SInt32 h, SInt32 v)> under;
    };
    const Case cases[] = {
        {"nothing", [](PasteAction&, SInt32, SInt32) -> CSymbol* { return nullptr; }},
        {"a staff",
         [](PasteAction& t, SInt32 h, SInt32 v) -> CSymbol* {
             gInStaffMode = true; // where a staff takes clicks
             return t.Staff(h - 20, v - 30);
         }},
        {"a floor plan",
         [](PasteAction& t, SInt32 h, SInt32 v) -> CSymbol* { return t.Floorplan(h - 20, v - 30); }},
        {"a glyph sign",
         [](PasteAction& t, SInt32 h, SInt32 v) -> CSymbol* { return t.Glyph(h - 1, v - 1); }},
        {"a succession",
         [](PasteAction& t, SInt32 h, SInt32 v) -> CSymbol* { return t.Succession(h - 2, v - 2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clip(new CNonStretchSymbol(SInt16(6101), SInt16(15)), 0, 0);
        const SPoint32 centre = VisibleCentre();
        CSymbol* under = c.under(*this, centre.h, centre.v);
        if (under != nullptr) {
            SPoint32 image;
            score->GetImageLocation(image);
            // Proves the case is set up as named: the hit test takes the image location added back
            // in, and must find the sign under the centre before the paste means anything.
            ASSERT_EQ(score->FindSubPaneHitBy(centre.h + image.h, centre.v + image.v), under);
        }
        CKSSymbolPasteAction* action = Paste();
        ASSERT_EQ(action->GetPasted().size(), 1u);
        auto* copy = static_cast<CSymbol*>(score->FindPaneByID(action->GetPasted()[0]));
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->GetSuperView(), score);
        // A single sign has no offset to halve, so it lands on the centre itself.
        EXPECT_EQ(ImageLocation(*copy), centre);
        EXPECT_TRUE(copy->IsHot());
        gInStaffMode = false;
        doc.PostAction(nullptr);
        CSymbol::MakeAllCold();
        score->DeleteAllSubPanes();
        // Without this the next round would paste two signs and fail the size check.
        ClearOwnedSignList(gClipboard);
    }
}

TEST_F(PasteAction, PastedStaffJoinsTheStaffListAndLeavesItOnUndo) {
    CStaff* model = Staff(40, 300, 2);
    auto* clip = static_cast<CStaff*>(model->Copy(false));
    // The original has to go, or the staff list would count it beside the pasted copy.
    delete model;
    Clip(clip, 0, 0);
    Paste();
    ASSERT_EQ(score->GetStaffList().GetCount(), 1);
    doc.ProcessCommand(cmd_Undo);
    EXPECT_TRUE(score->GetStaffList().IsEmpty());
    EXPECT_TRUE(score->GetSubPanes().IsEmpty());
}

TEST_F(PasteAction, LandsAtTheVisibleCentreOfAScoreTallerThanSixteenBits) {
    while (score->GetPageCount() < 50) {
        score->AddPage();
    }
    SDimension32 image;
    score->GetImageSize(image);
    ASSERT_GT(image.height, 32767);
    // At 792 a page, 50 pages make 39600, so the view starts near 38808, a value that would turn
    // negative in a signed 16-bit coordinate.
    score->ScrollImageTo(0, image.height - 792, false);
    Clip(new CNonStretchSymbol(SInt16(6101), SInt16(15)), 0, 0);
    const SPoint32 centre = VisibleCentre();
    ASSERT_GT(centre.v, 32767);
    CKSSymbolPasteAction* action = Paste();
    auto* copy = static_cast<CSymbol*>(score->FindPaneByID(action->GetPasted().at(0)));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(ImageLocation(*copy), centre);
}

} // namespace
