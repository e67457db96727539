// Every change to a score marks its document changed, whichever way it comes: a click, a command
// of each family, a palette, the manipulation window, typing and styles in a text, a drop, a
// paste, undo and redo. Each edit is made on a score just saved, through the editor's event
// dispatch, menus and palettes; then the window shows the mark and Close asks, and once saved
// again Close asks nothing.

#include "CMainPalette.h"
#include "CMeasure.h"
#include "CScoreArea.h"
#include "DragRecord.h"
#include "EditorSession.h"
#include "FakeDrag.h"
#include "Geometry.h"
#include "LControl.h"
#include "LDialogBox.h"
#include "ScriptedDialogAnswerer.h"
#include "UScrap.h"

#include <functional>

namespace {

constexpr UInt8 kDelete = 8;
constexpr UInt8 kRightArrow = 29;
constexpr CommandT cmd_AddStaves = 7000;
constexpr CommandT cmd_HideMeasure = 8040;
constexpr CommandT cmd_AddPage = 6020;
constexpr CommandT cmd_Headers = 6010;
constexpr CommandT cmd_AddFloorplan = 9000;
constexpr CommandT cmd_ColorRed = 25010;
constexpr CommandT cmd_Bold = 402;
constexpr MessageT kWhiteSpacePanel = 1208;
constexpr PaneIDT kAddWhiteSpace = 3502;

class DocumentMarking : public EditorSession {
public:
    // A rectangle drawn with its tool, then selected with a marquee around it.
    void SelectedRectangle() {
        Key('r');
        Drag(InScore(100, 100), InScore(160, 140));
        Key('a');
        Drag(InScore(80, 80), InScore(200, 200));
        ASSERT_EQ(gSelectionList.GetCount(), 1);
    }
    void TextBeingTyped() {
        Key('t');
        Drag(InScore(60, 300), InScore(180, 300));
        Type("abc");
    }
    // A mode by its key (staff, measure or floor plan), and a command of its menu whose dialog
    // is answered OK.
    void InModeChoose(UInt8 mode, CommandT command) {
        Key(mode);
        ASSERT_TRUE(gInStaffMode || gInMeasureMode || gInFloorplanMode);
        ChooseAnsweringOK(command);
    }
    void AddStaves() { InModeChoose('s', cmd_AddStaves); }
    // A staff added, measure mode, and a click on the staff's first measure.
    void SelectedMeasure() {
        AddStaves();
        Key('m');
        ASSERT_TRUE(gInMeasureMode);
        CMeasure* measure = FirstMeasure(Score());
        ASSERT_NE(measure, nullptr);
        Rect frame;
        measure->CalcPortFrameRect(frame);
        Click(Point{(frame.top + frame.bottom) / 2, (frame.left + frame.right) / 2});
        ASSERT_TRUE(gSelectionList.ContainsItem(measure));
    }
    static CMeasure* FirstMeasure(const LView& view) {
        for (LPane* sub : view.GetSubPanes()) {
            if (auto* measure = dynamic_cast<CMeasure*>(sub)) {
                return measure;
            }
            if (auto* inner = dynamic_cast<LView*>(sub)) {
                if (CMeasure* found = FirstMeasure(*inner)) {
                    return found;
                }
            }
        }
        return nullptr;
    }
    // A command whose dialog is answered OK.
    static void ChooseAnsweringOK(CommandT command) {
        ScriptedDialogAnswerer answerer;
        answerer.Press(msg_OK);
        ASSERT_TRUE(Choose(command));
        EXPECT_TRUE(answerer.Done());
        EXPECT_FALSE(answerer.RanDry());
    }
    static void Press(LView& window, PaneIDT id) {
        auto* control = dynamic_cast<LControl*>(window.FindPaneByID(id));
        ASSERT_NE(control, nullptr) << id;
        control->SimulateHotSpotClick();
    }
    // The white-space panel of the manipulation window, and its Add button.
    static void AddWhiteSpaceByTheManipulationWindow() {
        CMainPalette* main = CMainPalette::GetMainPalette();
        Press(*main, CMainPalette::kOpenManipulation);
        LWindow* window = main->GetPalette(CMainPalette::kManipulationWindowID);
        ASSERT_NE(window, nullptr);
        Press(*window, kWhiteSpacePanel);
        Press(*window, kAddWhiteSpace);
    }
    // The first button of the directions palette that queues a sign, then a click in the score
    // that places it.
    void PlaceFromPalette() {
        LWindow* palette = CMainPalette::GetMainPalette()->GetPalette(CMainPalette::kDirectionsPaletteID);
        ASSERT_NE(palette, nullptr);
        std::vector<LControl*> controls;
        CollectControls(*palette, controls);
        for (LControl* control : controls) {
            control->SimulateHotSpotClick();
            if (!gPlacementList.IsEmpty()) {
                break;
            }
        }
        ASSERT_FALSE(gPlacementList.IsEmpty());
        Click(InScore(300, 400));
        EXPECT_TRUE(gPlacementList.IsEmpty());
    }
    static void CollectControls(LView& view, std::vector<LControl*>& out) {
        for (LPane* sub : view.GetSubPanes()) {
            if (auto* control = dynamic_cast<LControl*>(sub)) {
                out.push_back(control);
            } else if (auto* inner = dynamic_cast<LView*>(sub)) {
                CollectControls(*inner, out);
            }
        }
    }
    // Another program drops the score records that the last copy left on the clipboard.
    void DropClipboardRecords() {
        ByteBlock records;
        ASSERT_GT(UScrap::GetData(CScoreArea::kScoreRecordsFlavor, &records), 0);
        DragRecord drag = FakeDrag::FromAnotherProgram(CScoreArea::kScoreRecordsFlavor, records);
        FakeDrag fake;
        fake.MoveTo(&Window(), InScore(400, 300));
        fake.DropWith(0);
        EXPECT_EQ(fake.Play(drag), noErr);
        Run();
    }
};

TEST_F(DocumentMarking, EveryEditMarksTheScoreAndCloseAsksUntilItIsSavedAgain) {
    using Step = std::function<void(DocumentMarking&)>;
    struct Case {
        const char* edit;
        Step prepare;
        Step change;
    };
    const Step nothing = [](DocumentMarking&) {};
    const Step rectangle = [](DocumentMarking& s) { s.SelectedRectangle(); };
    const Step copied = [](DocumentMarking& s) {
        s.SelectedRectangle();
        ASSERT_TRUE(Choose(cmd_Copy));
    };
    const Step deleted = [](DocumentMarking& s) {
        s.SelectedRectangle();
        s.Key(kDelete);
        ASSERT_EQ(gSelectionList.GetCount(), 0);
    };
    const Step undone = [deleted](DocumentMarking& s) {
        deleted(s);
        ASSERT_TRUE(Choose(cmd_Undo));
    };
    const Step typed = [](DocumentMarking& s) { s.TextBeingTyped(); };
    const Step typedAndSelected = [](DocumentMarking& s) {
        s.TextBeingTyped();
        ASSERT_TRUE(Choose(cmd_SelectAll));
    };
    const Step undo = [](DocumentMarking&) { ASSERT_TRUE(Choose(cmd_Undo)); };
    const Case cases[] = {
        {"a click on the empty score", nothing, [](DocumentMarking& s) { s.Click(s.InScore(300, 300)); }},
        {"a sign placed from a palette", nothing, [](DocumentMarking& s) { s.PlaceFromPalette(); }},
        {"Staff > Add Staves", nothing, [](DocumentMarking& s) { s.AddStaves(); }},
        {"Measure > Hide", [](DocumentMarking& s) { s.SelectedMeasure(); },
         [](DocumentMarking&) { ASSERT_TRUE(Choose(cmd_HideMeasure)); }},
        {"Score > Add Page", nothing, [](DocumentMarking&) { ASSERT_TRUE(Choose(cmd_AddPage)); }},
        {"Score > Headers", nothing, [](DocumentMarking&) { ChooseAnsweringOK(cmd_Headers); }},
        {"Floor Plan > Add", nothing, [](DocumentMarking& s) { s.InModeChoose('f', cmd_AddFloorplan); }},
        {"a colour for the selection", rectangle,
         [](DocumentMarking&) { ASSERT_TRUE(Choose(cmd_ColorRed)); }},
        {"an arrow key", rectangle, [](DocumentMarking& s) { s.Key(kRightArrow); }},
        {"the manipulation window", rectangle,
         [](DocumentMarking&) { AddWhiteSpaceByTheManipulationWindow(); }},
        {"typing into a text", typed, [](DocumentMarking& s) { s.Type("Z"); }},
        {"bold in a text", typedAndSelected, [](DocumentMarking&) { ASSERT_TRUE(Choose(cmd_Bold)); }},
        {"a drop from another program", copied, [](DocumentMarking& s) { s.DropClipboardRecords(); }},
        {"Edit > Paste", copied, [](DocumentMarking&) { ASSERT_TRUE(Choose(cmd_Paste)); }},
        {"Edit > Undo", deleted, undo},
        {"Edit > Redo", undone, undo},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit);
        ASSERT_TRUE(Choose(cmd_New));
        doc = Newest();
        Key('a'); // no mode of the case before
        c.prepare(*this);
        SaveAs("edit" + std::to_string(++n) + ".ks");
        ASSERT_FALSE(doc->IsModified());

        c.change(*this);
        EXPECT_TRUE(Window().GetModifiedMark());
        if (!CloseAsks(SaveChangesAnswer::Cancel)) {
            ADD_FAILURE() << "Close lost the change";
            continue; // the window is gone
        }

        EXPECT_TRUE(Choose(cmd_Save));
        EXPECT_FALSE(Window().GetModifiedMark());
        EXPECT_FALSE(CloseAsks());
    }
    EXPECT_TRUE(alerts.alerts.empty());
}

// The selection is the front score's: with a sign of one score selected, a new score in front takes
// the keys and commands, and they leave the sign behind where and as it was. (They moved, deleted
// or coloured it without marking its score, so that Close did not ask.)
TEST_F(DocumentMarking, KeysAndCommandsOfTheFrontScoreLeaveASelectionBehindAlone) {
    const struct {
        const char* edit;
        std::function<void(DocumentMarking&)> change;
    } cases[] = {
        {"an arrow key", [](DocumentMarking& s) { s.Key(kRightArrow); }},
        {"Delete", [](DocumentMarking& s) { s.Key(kDelete); }},
        {"a colour", [](DocumentMarking&) { Choose(cmd_ColorRed); }},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edit);
        ASSERT_TRUE(Choose(cmd_New));
        doc = Newest();
        Key('a');
        SelectedRectangle();
        CSymbol* sign = gSelectionList[1];
        Rect before;
        sign->CalcPortFrameRect(before);
        SaveAs("behind" + std::to_string(++n) + ".ks");
        CKSDoc* behind = doc;

        ASSERT_TRUE(Choose(cmd_New));
        doc = Newest();
        ASSERT_NE(doc, behind);
        c.change(*this);
        EXPECT_FALSE(behind->IsModified());
        EXPECT_EQ(sign->GetScore(), behind->GetScore());
        Rect after;
        sign->CalcPortFrameRect(after);
        EXPECT_TRUE(EqualRect(after, before));
        const RGBColor color = sign->GetColor();
        EXPECT_EQ(color.red | color.green | color.blue, 0);
        EXPECT_FALSE(gSelectionList.ContainsItem(sign));
    }
}

// A new score nobody has changed shows no mark, and neither Close nor Quit asks about it; once
// changed, it shows the mark and Quit asks.
TEST_F(DocumentMarking, ANewScoreIsMarkedAndAskedAboutOnlyOnceChanged) {
    EXPECT_FALSE(Window().GetModifiedMark());
    EXPECT_FALSE(CloseAsks());

    ASSERT_TRUE(Choose(cmd_New));
    doc = Newest();
    EXPECT_FALSE(Window().GetModifiedMark());
    Choose(cmd_AddPage);
    EXPECT_TRUE(Window().GetModifiedMark());
    questions.AnswerNext(SaveChangesAnswer::Cancel);
    EXPECT_FALSE(app->AttemptQuit(kAEAsk));
    EXPECT_EQ(questions.Questions().size(), 1u);
}

// Opening a score that is open already brings its window to the front: a second window on the
// file would let one save overwrite the other's changes.
TEST_F(DocumentMarking, OpeningAnOpenScoreBringsItsWindowToTheFront) {
    SaveAs("open.ks");
    Choose(cmd_AddPage); // a change the open file does not hold
    ASSERT_TRUE(Choose(cmd_New));
    CKSDoc* other = Newest();
    ASSERT_NE(other, doc);

    dialogs.AnswerOpen({File("open.ks")});
    ASSERT_TRUE(Choose(cmd_Open));
    EXPECT_EQ(LDocument::GetDocumentList().GetCount(), 2);
    EXPECT_EQ(Newest(), other);
    const auto& windows = LWindow::GetWindowList();
    const auto front =
        std::find_if(windows.begin(), windows.end(), [](LWindow* w) { return !w->IsFloating(); });
    ASSERT_NE(front, windows.end());
    EXPECT_EQ(*front, doc->GetWindow());
    EXPECT_TRUE(doc->IsModified()) << "the change is still there";
}

// Save As onto the file another window holds is refused with an alert naming that window: the
// other score, unmarked, must stay what its file holds. Reached from Close's Save too, where the
// window stays open with its change; another name then saves.
TEST_F(DocumentMarking, SavingAsOntoTheFileOfAnotherWindowIsRefused) {
    SaveAs("held.ks");
    CKSDoc* holder = doc;
    const std::string saved = Bytes(File("held.ks"));
    ASSERT_FALSE(saved.empty());
    ASSERT_TRUE(Choose(cmd_New));
    doc = Newest();
    ASSERT_NE(doc, holder);
    Choose(cmd_AddPage);
    ASSERT_TRUE(doc->IsModified());

    SaveAs("held.ks");
    ASSERT_EQ(alerts.alerts.size(), 1u);
    EXPECT_NE(alerts.alerts[0].message.find("held.ks"), std::string::npos) << alerts.alerts[0].message;
    EXPECT_EQ(Bytes(File("held.ks")), saved);
    EXPECT_FALSE(holder->IsModified());
    EXPECT_FALSE(doc->IsSpecified());
    EXPECT_TRUE(Window().GetModifiedMark());

    ScriptedFileDialogs::SaveAnswer onHeld;
    onHeld.folder = mDir.path().toStdString();
    onHeld.typedName = "held.ks";
    dialogs.AnswerSave(onHeld);
    EXPECT_TRUE(CloseAsks(SaveChangesAnswer::Save));
    ASSERT_EQ(Newest(), doc) << "the window closed without its change saved";
    EXPECT_EQ(alerts.alerts.size(), 2u);
    EXPECT_EQ(Bytes(File("held.ks")), saved);

    SaveAs("free.ks");
    EXPECT_EQ(alerts.alerts.size(), 2u);
    EXPECT_TRUE(doc->IsSpecified());
    EXPECT_FALSE(doc->IsModified());
    EXPECT_NE(Bytes(File("free.ks")), saved);
}

} // namespace
