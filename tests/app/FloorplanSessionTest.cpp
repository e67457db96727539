// Floor plans and the signs on them, as a user moves them about: a plan dragged into another
// score, a sign dragged onto a plan of a score just opened, and a plan cut, copied and pasted by
// the Edit menu's keys. Each ends in the file saved, read back.

#include "CFloorplan.h"
#include "CMainPalette.h"
#include "CPin.h"
#include "EditorSession.h"
#include "FakeDrag.h"
#include "LControl.h"
#include "LDialogBox.h"
#include "ScriptedDialogAnswerer.h"

#include <vector>

namespace {

constexpr CommandT cmd_AddFloorplan = 9000;
constexpr CommandT cmd_FlipFloorplan = 9040;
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
        Key('f');
        EXPECT_TRUE(gInFloorplanMode);
        ScriptedDialogAnswerer answerer;
        answerer.Press(msg_OK);
        EXPECT_TRUE(Choose(cmd_AddFloorplan));
        EXPECT_TRUE(answerer.Done());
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
};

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
