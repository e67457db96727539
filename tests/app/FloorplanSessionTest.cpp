// Floor plans and the signs on them, as a user adds and moves them: plans and staves added at
// each magnification, a plan dragged into another score, a sign dragged onto a plan of a score
// just opened, and a plan cut, copied and pasted by the Edit menu's keys. Each ends in the file
// saved, read back.

#include "CFloorplan.h"
#include "CMainPalette.h"
#include "CPin.h"
#include "CStaff.h"
#include "EditorSession.h"
#include "FakeDrag.h"
#include "Geometry.h"
#include "LBevelButton.h"
#include "LControl.h"
#include "LDialogBox.h"
#include "MagnificationChoice.h"
#include "PopupMenuService.h"
#include "ScriptedDialogAnswerer.h"

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr CommandT cmd_AddFloorplan = 9000;
constexpr CommandT cmd_FlipFloorplan = 9040;
constexpr PaneIDT kAddCount = 1111;
constexpr PaneIDT kAddWidth = 1101;
constexpr PaneIDT kAddDepth = 1102;
constexpr PaneIDT kAddAtBottom = 1103;
constexpr PaneIDT kAddAtRight = 1104;
constexpr PaneIDT kAutoStaffPlacement = 8206;
constexpr CommandT cmd_AddStaves = 7000;
constexpr PaneIDT kAddStaves = 801;
constexpr PaneIDT kAddColumns = 811;
constexpr ResIDT kPinsPaletteID = 5600;
constexpr PaneIDT kFirstPinButton = 5601;
constexpr UInt8 kRightArrow = 29;
constexpr UInt8 kDownArrow = 31;

class FloorplanSession : public EditorSession {
public:
    static CFloorplan* OnlyPlan(const CScore& score) {
        CFloorplan* found = nullptr;
        for (LPane* sub : score.GetSubPanes()) {
            if (auto* plan = dynamic_cast<CFloorplan*>(sub)) {
                EXPECT_EQ(found, nullptr) << "more than one floor plan";
                found = plan;
            }
        }
        return found;
    }
    static std::vector<CFloorplan*> Plans(const CScore& score) {
        std::vector<CFloorplan*> plans;
        for (LPane* sub : score.GetSubPanes()) {
            if (auto* plan = dynamic_cast<CFloorplan*>(sub)) {
                plans.push_back(plan);
            }
        }
        return plans;
    }
    static int PinsIn(const LView& view) {
        int pins = 0;
        for (LPane* sub : view.GetSubPanes()) {
            pins += dynamic_cast<CPin*>(sub) != nullptr ? 1 : 0;
        }
        return pins;
    }
    static Point Middle(const Rect& r) { return Point{(r.top + r.bottom) / 2, (r.left + r.right) / 2}; }
    static Rect PortFrame(const LPane& pane) {
        Rect frame;
        pane.CalcPortFrameRect(frame);
        return frame;
    }

    // Floor-plan mode, Floor Plan > Add Floor Plans answered OK: one plan of the dialog's
    // defaults on the page the window shows.
    CFloorplan* AddPlan() {
        InModeChooseAnsweringOK('f', cmd_AddFloorplan);
        return OnlyPlan(Score());
    }
    // The first pin of the Pins palette, placed by a click at a port point of the score window.
    void PlacePin(Point at) {
        LWindow* palette = CMainPalette::GetMainPalette()->GetPalette(kPinsPaletteID);
        ASSERT_NE(palette, nullptr);
        auto* button = dynamic_cast<LControl*>(palette->FindPaneByID(kFirstPinButton));
        ASSERT_NE(button, nullptr);
        button->SimulateHotSpotClick();
        ASSERT_EQ(gPlacementList.GetCount(), 1);
        ASSERT_NE(dynamic_cast<CPin*>(gPlacementList[1]), nullptr);
        Click(at);
        ASSERT_TRUE(gPlacementList.IsEmpty());
    }
    // Two pins on the plan's stage, from the palette.
    void PinsOnto(CFloorplan& plan, int count) {
        const Rect frame = PortFrame(plan);
        for (int i = 0; i < count; ++i) {
            PlacePin(Point{frame.top + 40, frame.left + 30 + 30 * i});
        }
        ASSERT_EQ(PinsIn(plan), count);
    }
    // A press on the selected signs at from in window, moved to to and released: the drag runs
    // through fake, which says where it goes and how it ends.
    void DragSelection(LWindow& window, Point from, Point to) {
        LWindow::StEventWindow pressIn(&window);
        events->AdvanceTicks(60).Press(GlobalIn(window, from));
        events->MoveTo(GlobalIn(window, Point{(from.v + to.v) / 2, (from.h + to.h) / 2}));
        events->MoveTo(GlobalIn(window, to)).Release();
        while (events->StepsLeft() > 0) {
            app->ProcessNextEvent();
        }
        app->ProcessNextEvent();
    }
    static Point GlobalIn(const LWindow& window, Point port) {
        window.PortToGlobalPoint(port);
        return port;
    }
    // In floor-plan mode, a click on the plan's stage away from its signs selects it.
    void SelectPlan(CFloorplan& plan) {
        Key('f');
        ASSERT_TRUE(gInFloorplanMode);
        const Rect frame = PortFrame(plan);
        Click(Point{frame.bottom - 12, frame.right - 12});
        ASSERT_EQ(gSelectionList.GetCount(), 1);
        ASSERT_EQ(gSelectionList[1], &plan);
    }

    // Edit > Preferences with automatic staff placement on or off, OK.
    static void AutoStaffPlacement(bool on) {
        ScriptedDialogAnswerer answerer;
        answerer.SetValue(kAutoStaffPlacement, on ? 1 : 0).Press(msg_OK);
        ASSERT_TRUE(Choose(CKinescriberApp::cmd_Preferences));
        ASSERT_TRUE(answerer.Done());
        ASSERT_EQ(gAutoStaffPlacement, on);
    }
    // Frames as {top, left, bottom, right}, as a failure shows them.
    static std::string Text(const std::vector<Rect>& frames) {
        std::string text;
        for (const Rect& r : frames) {
            text += "{" + std::to_string(r.top) + ", " + std::to_string(r.left) + ", " +
                    std::to_string(r.bottom) + ", " + std::to_string(r.right) + "} ";
        }
        return text;
    }
    // The frames of a saved score's floor plans or staves, in file order, as the file holds them:
    // a score read back is shown at the magnification in use, here 1.
    template <class T> std::vector<Rect> FramesInFile(const FSSpec& file) {
        std::vector<Rect> frames;
        const float magnification = gMagFactor;
        gMagFactor = 1.0f;
        WithSavedScore(file, [&frames](CScore& score) { frames = ImageFrames<T>(score); });
        gMagFactor = magnification;
        return frames;
    }
    // The frames of a score's floor plans or staves in its image, in subview order.
    template <class T> static std::vector<Rect> ImageFrames(const CScore& score) {
        std::vector<Rect> frames;
        SPoint32 image;
        score.GetImageLocation(image);
        for (LPane* sub : score.GetSubPanes()) {
            if (dynamic_cast<T*>(sub) != nullptr) {
                Rect frame = PortFrame(*sub);
                OffsetRect(frame, -image.h, -image.v);
                frames.push_back(frame);
            }
        }
        return frames;
    }

    // What a user adds to a new score: staves by Staff > Add Staves, then floor plans by Floor
    // Plan > Add Floor Plans, at the right or at the bottom, of 23 x 15 squares.
    struct SAdditions {
        int staves = 0;
        int plans = 0;
        bool atRight = false;
        int columns = 0; // a staff's columns, 0 for the dialog's own
    };
    struct SSavedFrames {
        std::vector<Rect> staves, plans;
        std::vector<Rect> stavesShown; // in the score's image, at the magnification they were added at
    };
    // A new score shown at the magnification of the popup's item, given what is added; the frames
    // its file holds.
    SSavedFrames AddedAtMagnification(SInt16 item, const SAdditions& add) {
        if (!Choose(cmd_New)) {
            ADD_FAILURE() << "no new score";
            return {};
        }
        doc = Newest();
        ChooseMagnification(item);
        EXPECT_EQ(Score().GetMagnification(), item == 3 ? 4.0f : float(item));
        const auto addBy = [this](UInt8 mode, CommandT command, ScriptedDialogAnswerer& answerer) {
            Key(mode);
            answerer.Press(msg_OK);
            EXPECT_TRUE(Choose(command));
            EXPECT_TRUE(answerer.Done());
        };
        if (add.staves > 0) {
            ScriptedDialogAnswerer answerer;
            answerer.Type(kAddStaves, std::to_string(add.staves));
            if (add.columns > 0) {
                answerer.Type(kAddColumns, std::to_string(add.columns));
            }
            addBy('s', cmd_AddStaves, answerer);
        }
        const std::vector<Rect> shown = ImageFrames<CStaff>(Score());
        if (add.plans > 0) {
            ScriptedDialogAnswerer answerer;
            answerer.Type(kAddCount, std::to_string(add.plans))
                .Type(kAddWidth, "23")
                .Type(kAddDepth, "15")
                .Press(add.atRight ? kAddAtRight : kAddAtBottom);
            addBy('f', cmd_AddFloorplan, answerer);
        }
        const std::string name = "added-" + std::to_string(++mSaved) + ".ks";
        SaveAs(name);
        CSymbol::MakeAllCold();
        EXPECT_FALSE(CloseAsks());
        return SSavedFrames{FramesInFile<CStaff>(File(name)), FramesInFile<CFloorplan>(File(name)), shown};
    }
    static const char* Percent(SInt16 item) { return item == 1 ? "100 %" : item == 2 ? "200 %" : "400 %"; }

    // What a saved score holds: for each floor plan the number of pins in it, in file order,
    // and the pins outside every plan.
    struct SPlansInFile {
        std::vector<int> pinsInPlans;
        int pinsOutside = 0;
    };
    SPlansInFile PlansInFile(const FSSpec& file) {
        SPlansInFile result;
        WithSavedScore(file, [&result](CScore& score) {
            for (CFloorplan* plan : Plans(score)) {
                result.pinsInPlans.push_back(PinsIn(*plan));
            }
            result.pinsOutside = PinsIn(score);
        });
        return result;
    }

private:
    int mSaved = 0;
};

// Floor plans added at the right or at the bottom of a new score's page, and staves, with or
// without automatic placement, land on the page where they land at 100 % whatever magnification
// the score is shown at when they are added: inside the page's margins, as the file they are
// saved in tells. A floor plan's size is a whole number of points at every magnification, and
// it lands exactly; a staff's is not, its line ends being pixels: its left edge lands exactly, but
// its top edge may lie between two points, and a staff made at 200 % may, scaled back to 100 %
// for the file, be a point lower than one made at 100 %.
TEST_F(FloorplanSession, StavesAndPlansAddedAtAnyMagnificationLandWhereTheyLandAt100Percent) {
    struct Case {
        const char* name;
        bool automatic;
        SAdditions add;
        Rect firstPlan; // its frame at 100 %, on a page of 612 x 792 with its margin line 36 in
    };
    // Plans of 161 x 105, which share the page's room out unevenly.
    const Case cases[] = {
        {"a plan at the right, placed automatically", true, {0, 1, true}, {344, 410, 449, 571}},
        {"three plans at the right, placed automatically", true, {0, 3, true}, {550, 410, 655, 571}},
        {"a plan at the right", false, {0, 1, true}, {324, 395, 429, 556}},
        {"three plans at the right", false, {0, 3, true}, {530, 395, 635, 556}},
        {"a plan at the bottom, placed automatically", true, {0, 1, false}, {631, 225, 736, 386}},
        {"three plans at the bottom, placed automatically", true, {0, 3, false}, {631, 50, 736, 211}},
        {"a plan at the bottom", false, {0, 1, false}, {631, 225, 736, 386}},
        {"three plans at the bottom", false, {0, 3, false}, {631, 50, 736, 211}},
        {"a staff, placed automatically", true, {1, 0, false}, {}},
        {"three staves, placed automatically", true, {3, 0, false}, {}},
        {"a staff", false, {1, 0, false}, {}},
        {"three staves", false, {3, 0, false}, {}},
        // The first plan on the page makes room beside or above the staves.
        {"two staves and a plan at the right, placed automatically",
         true,
         {2, 1, true},
         {344, 410, 449, 571}},
        {"two staves and a plan at the bottom, placed automatically",
         true,
         {2, 1, false},
         {631, 225, 736, 386}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AutoStaffPlacement(c.automatic);
        SSavedFrames at100;
        for (const SInt16 item : {SInt16(1), SInt16(2), SInt16(3)}) {
            SCOPED_TRACE(Percent(item));
            const SSavedFrames saved = AddedAtMagnification(item, c.add);
            ASSERT_EQ(saved.plans.size(), size_t(c.add.plans));
            ASSERT_EQ(saved.staves.size(), size_t(c.add.staves));
            if (item == 1) {
                at100 = saved;
                if (c.add.plans > 0) {
                    EXPECT_EQ(Text({saved.plans.front()}), Text({c.firstPlan}));
                }
                if (c.add.staves > 0 && (c.add.plans == 0 || c.add.atRight)) {
                    EXPECT_EQ(saved.staves.front().bottom, 792 - 56);
                }
            }
            EXPECT_EQ(Text(saved.plans), Text(at100.plans));
            for (size_t i = 0; i < saved.staves.size(); ++i) {
                EXPECT_EQ(saved.staves[i].left, at100.staves[i].left) << "staff " << i + 1;
                EXPECT_NEAR(saved.staves[i].bottom, at100.staves[i].bottom, 1) << "staff " << i + 1;
            }
        }
    }
}

// Staves of any number of columns added at 400 % stand where the same staves added at 100 %
// stand, four times as far from the page's left and top edges, to the pixel, and the files saved
// from either put their left edges at the same point. A staff's columns may be odd or even in
// number, and three staves side by side must not gather a staff's pixel-wide line ends into a
// shift of the later ones. (Those line ends leave a staff at 400 % 3 pixels shorter than four
// times its height at 100 %, so its top edge lies between two points; scaled back for the file
// it may be a point lower.)
TEST_F(FloorplanSession, StavesOfAnyWidthAddedAt400PercentLandExactlyWhereTheyLandAt100Percent) {
    struct Case {
        const char* name;
        int staves, columns;
    };
    const Case cases[] = {
        {"a staff of 1 column", 1, 1},
        {"a staff of 3 columns", 1, 3},
        {"a staff of 5 columns", 1, 5},
        {"three staves of 4 columns", 3, 4},
    };
    for (const bool automatic : {false, true}) {
        SCOPED_TRACE(automatic ? "placed automatically" : "placed by the command");
        AutoStaffPlacement(automatic);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            SAdditions add;
            add.staves = c.staves;
            add.columns = c.columns;
            const SSavedFrames at100 = AddedAtMagnification(1, add);
            const SSavedFrames at400 = AddedAtMagnification(3, add);
            ASSERT_EQ(at100.staves.size(), size_t(c.staves));
            ASSERT_EQ(at400.staves.size(), size_t(c.staves));
            ASSERT_EQ(at100.stavesShown.size(), size_t(c.staves));
            ASSERT_EQ(at400.stavesShown.size(), size_t(c.staves));
            for (size_t i = 0; i < at100.staves.size(); ++i) {
                SCOPED_TRACE(testing::Message() << "staff " << i + 1);
                EXPECT_EQ(at400.stavesShown[i].left, 4 * at100.stavesShown[i].left);
                EXPECT_EQ(at400.stavesShown[i].bottom, 4 * at100.stavesShown[i].bottom);
                EXPECT_EQ(at400.staves[i].left, at100.staves[i].left);
            }
            // The staves stand inside the page's margins, side by side.
            EXPECT_GE(at100.staves.front().left, 36);
            EXPECT_LE(at100.staves.back().right, 612 - 36);
            for (size_t i = 1; i < at100.staves.size(); ++i) {
                EXPECT_GT(at100.staves[i].left, at100.staves[i - 1].right);
            }
        }
    }
}

// A floor plan dragged into another score's window arrives there with copies of its signs, with
// or without Option; the plan it was dragged from keeps its own.
TEST_F(FloorplanSession, APlanDraggedIntoAnotherScoreArrivesWithItsSigns) {
    for (const UInt16 atDrop : {UInt16(0), UInt16(optionKey)}) {
        SCOPED_TRACE(atDrop == 0 ? "plain drop" : "Option at the drop");
        CFloorplan* plan = AddPlan();
        ASSERT_NE(plan, nullptr);
        PinsOnto(*plan, 1);
        CKSDoc* first = doc;
        ASSERT_TRUE(Choose(cmd_New));
        CKSDoc* second = Newest();
        ASSERT_NE(second, first);

        doc = first;
        Window().Select();
        SelectPlan(*plan);
        FakeDrag fake;
        Rect target;
        second->GetScore()->CalcPortFrameRect(target);
        fake.MoveTo(second->GetWindow(), Point{target.top + 60, target.left + 60});
        fake.DropWith(atDrop);
        const Rect frame = PortFrame(*plan);
        DragSelection(Window(), Point{frame.bottom - 12, frame.right - 12},
                      Point{frame.bottom - 2, frame.right - 2});

        EXPECT_EQ(PinsIn(*plan), 1);
        doc = second;
        CFloorplan* copy = OnlyPlan(Score());
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(PinsIn(*copy), 1);
        Window().Select();
        const std::string name = atDrop == 0 ? "dragged.ks" : "dragged-option.ks";
        SaveAs(name);
        const SPlansInFile saved = PlansInFile(File(name));
        EXPECT_EQ(saved.pinsInPlans, std::vector<int>{1});
        EXPECT_EQ(saved.pinsOutside, 0);

        CSymbol::MakeAllCold();
        ASSERT_FALSE(CloseAsks());
        doc = first;
        Window().Select();
        questions.AnswerNext(SaveChangesAnswer::DontSave);
        Choose(cmd_Close);
        UDeferredDelete::Flush();
        questions.ForgetAnswers();
        ASSERT_TRUE(Choose(cmd_New));
        doc = Newest();
    }
}

// A floor plan read from a file takes the signs dropped on it in the window it lies in: a pin
// dragged onto it joins it, is saved inside it, turns with Flip Floor Plan and goes where the
// plan goes.
TEST_F(FloorplanSession, APlanReadFromAFileTakesASignDroppedOnIt) {
    ASSERT_NE(AddPlan(), nullptr);
    SaveAs("plan.ks");
    ASSERT_FALSE(CloseAsks());
    dialogs.AnswerOpen({File("plan.ks")});
    ASSERT_TRUE(Choose(cmd_Open));
    doc = Newest();
    ASSERT_NE(doc, nullptr);
    CFloorplan* plan = OnlyPlan(Score());
    ASSERT_NE(plan, nullptr);
    ASSERT_EQ(PinsIn(*plan), 0);

    // Beside the plan, then dragged onto its stage.
    const Rect frame = PortFrame(*plan);
    Rect scoreFrame;
    Score().CalcPortFrameRect(scoreFrame);
    const Point beside{frame.top + 40,
                       frame.left > scoreFrame.left + 60 ? frame.left - 40 : frame.right + 20};
    Key('a');
    PlacePin(beside);
    ASSERT_EQ(PinsIn(Score()), 1);
    CSymbol* pin = gSelectionList.GetCount() == 1 ? gSelectionList[1] : nullptr;
    ASSERT_NE(pin, nullptr);
    const Point grab = Middle(PortFrame(*pin));
    const Point onto{frame.top + 40, frame.left + 40};
    FakeDrag fake;
    fake.MoveTo(&Window(), onto);
    fake.DropWith(0);
    DragSelection(Window(), grab, onto);

    ASSERT_EQ(pin->GetSuperView(), plan);
    EXPECT_EQ(pin->GetStaffNumber(), 0);
    SaveAs("plan-with-pin.ks");
    const SPlansInFile saved = PlansInFile(File("plan-with-pin.ks"));
    EXPECT_EQ(saved.pinsInPlans, std::vector<int>{1});
    EXPECT_EQ(saved.pinsOutside, 0);

    // The plan turns its pin over and takes it along.
    const Rect before = PortFrame(*pin);
    SelectPlan(*plan);
    ASSERT_TRUE(Choose(cmd_FlipFloorplan));
    const Rect flipped = PortFrame(*pin);
    EXPECT_NE(flipped, before);
    Key(kRightArrow);
    Key(kDownArrow);
    EXPECT_EQ(PortFrame(*pin),
              (Rect{flipped.top + 1, flipped.left + 1, flipped.bottom + 1, flipped.right + 1}));
}

// Cut never loses a floor plan's signs: the plan pastes back with them, Option or not, at every
// paste. Copy and Paste take the signs along when Option is held for both, by the keys or
// with a click on the menu item.
TEST_F(FloorplanSession, CutAndPasteKeepAPlansSignsCopyAndPasteWithOption) {
    struct Case {
        const char* name;
        UInt8 take;       // the letter of Cut or Copy
        UInt16 takeWith;  // modifiers besides Ctrl
        UInt16 pasteWith; // Option held for the paste: by the key, or by the menu item
        bool pasteByMenu; // Edit > Paste clicked, rather than its key
        int pinsPasted;
    };
    const Case cases[] = {
        {"Cut, Paste", 'x', 0, 0, false, 2},
        {"Cut, Paste by the menu", 'x', 0, 0, true, 2},
        {"Copy, Paste", 'c', 0, 0, false, 0},
        {"Copy with Option, Paste", 'c', optionKey, 0, false, 0},
        {"Copy, Paste with Option", 'c', 0, optionKey, false, 0},
        {"Copy with Option, Paste with Option", 'c', optionKey, optionKey, false, 2},
        {"Copy with Option, Paste with Option by the menu", 'c', optionKey, optionKey, true, 2},
    };
    int file = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFloorplan* plan = AddPlan();
        ASSERT_NE(plan, nullptr);
        PinsOnto(*plan, 2);
        SelectPlan(*plan);
        Key(c.take, UInt16(cmdKey | c.takeWith));
        const bool cut = c.take == 'x';
        EXPECT_EQ(Plans(Score()).size(), cut ? 0u : 1u);
        // Twice: every paste of a cut plan has the signs, not the first alone.
        for (int paste = 0; paste < 2; ++paste) {
            if (c.pasteByMenu) {
                events->SetModifiers(c.pasteWith);
                Run();
                EXPECT_TRUE(Choose(cmd_Paste));
                events->SetModifiers(0);
                Run();
            } else {
                Key('v', UInt16(cmdKey | c.pasteWith));
            }
        }
        // Undo and Redo, without Alt, paste the last one again as it was chosen.
        Key('z', cmdKey);
        ASSERT_EQ(Plans(Score()).size(), cut ? 1u : 2u);
        Key('z', cmdKey);
        const std::vector<CFloorplan*> plans = Plans(Score());
        ASSERT_EQ(plans.size(), cut ? 2u : 3u);
        for (size_t i = cut ? 0 : 1; i < plans.size(); ++i) {
            EXPECT_EQ(PinsIn(*plans[i]), c.pinsPasted) << "paste " << i;
        }
        EXPECT_EQ(PinsIn(Score()), 0);
        const std::string name = "cut-" + std::to_string(++file) + ".ks";
        SaveAs(name);
        const SPlansInFile saved = PlansInFile(File(name));
        std::vector<int> expected(plans.size(), c.pinsPasted);
        if (!cut) {
            expected[0] = 2; // the plan copied keeps its own
        }
        EXPECT_EQ(saved.pinsInPlans, expected);
        EXPECT_EQ(saved.pinsOutside, 0);

        CSymbol::MakeAllCold();
        ASSERT_FALSE(CloseAsks());
        ASSERT_TRUE(Choose(cmd_New));
        doc = Newest();
    }
}

// A plan pasted after a cut is a plan like any other: copied and pasted plainly, it gives an
// empty plan; only the plan on the clipboard hands its signs to every paste.
TEST_F(FloorplanSession, APlanPastedAfterACutIsCopiedLikeAnyOther) {
    CFloorplan* plan = AddPlan();
    ASSERT_NE(plan, nullptr);
    PinsOnto(*plan, 2);
    SelectPlan(*plan);
    Key('x', cmdKey);
    Key('v', cmdKey);
    CFloorplan* pasted = OnlyPlan(Score());
    ASSERT_NE(pasted, nullptr);
    ASSERT_EQ(PinsIn(*pasted), 2);
    SelectPlan(*pasted);
    Key('c', cmdKey);
    Key('v', cmdKey);
    const std::vector<CFloorplan*> plans = Plans(Score());
    ASSERT_EQ(plans.size(), 2u);
    EXPECT_EQ(PinsIn(*plans[0]), 2);
    EXPECT_EQ(PinsIn(*plans[1]), 0);
}

} // namespace
