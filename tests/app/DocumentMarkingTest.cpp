// Every change to a score marks its document changed, whichever way it comes: a click, a command
// of each family, a palette, the manipulation window, typing and styles in a text, a drop, a
// paste, undo and redo. Each edit is made on a score just saved, through the editor's event
// dispatch, menus and palettes; then the window shows the mark and Close asks, and once the
// autosave has written it Close asks nothing. What changes nothing (a selection in any mode, a
// click on nothing, a question or dialog cancelled) leaves no mark, and the autosave leaves the
// file alone.

#include "CFloorplan.h"
#include "CMainPalette.h"
#include "CMeasure.h"
#include "CScoreArea.h"
#include "CStaff.h"
#include "CStretchSymbol.h"
#include "DragRecord.h"
#include "EditorSession.h"
#include "FakeDrag.h"
#include "Geometry.h"
#include "LControl.h"
#include "LDialogBox.h"
#include "ScriptedDialogAnswerer.h"
#include "UScrap.h"

#include <sys/stat.h>

#include <functional>
#include <utility>

namespace {

constexpr UInt8 kDelete = 8;
constexpr UInt8 kRightArrow = 29;
constexpr UInt8 kReturn = 13;
constexpr UInt8 kEscape = 27;
constexpr CommandT cmd_AddStaves = 7000;
constexpr CommandT cmd_ChangeStaves = 7010;
constexpr CommandT cmd_NumberMeasures = 7020;
constexpr CommandT cmd_Duplicate = 2000;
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
    using Step = std::function<void(DocumentMarking&)>;
    struct Case {
        const char* what;
        Step prepare;
        Step change;
    };
    using FileStamp = std::pair<ino_t, timespec>;

    // A new score in front, in no mode, made ready by prepare and saved under name: the stamp of
    // its file.
    FileStamp NewSavedScore(const Step& prepare, const std::string& name) {
        EXPECT_TRUE(Choose(cmd_New));
        doc = Newest();
        Key('a'); // no mode of the case before
        prepare(*this);
        SaveAs(name);
        EXPECT_FALSE(doc->IsModified());
        return Stamp(File(name));
    }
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
        ClickFirstMeasure();
    }
    void ClickFirstMeasure() {
        Key('m');
        ASSERT_TRUE(gInMeasureMode);
        CMeasure* measure = FirstMeasure(Score());
        ASSERT_NE(measure, nullptr);
        Click(Middle(*measure));
        ASSERT_TRUE(gSelectionList.ContainsItem(measure));
    }
    static Point Middle(const LPane& pane) {
        Rect frame;
        pane.CalcPortFrameRect(frame);
        return Point{(frame.top + frame.bottom) / 2, (frame.left + frame.right) / 2};
    }
    CStaff& OnlyStaff() const {
        EXPECT_EQ(Score().GetStaffList().GetCount(), 1);
        return *Score().GetStaffList()[1];
    }
    // The one staff, chosen by a click in staff mode.
    void SelectedStaff() {
        Key('s');
        ASSERT_TRUE(gInStaffMode);
        Click(Middle(OnlyStaff()));
        ASSERT_EQ(gSelectionList.GetCount(), 1);
        ASSERT_TRUE(OnlyStaff().IsHot());
    }
    // A staff with a rectangle drawn on it, neither selected.
    void StaffWithASign() {
        AddStaves();
        Key('r');
        const Point middle = Middle(OnlyStaff());
        Drag(middle, Point{middle.v + 20, middle.h + 10});
        ASSERT_FALSE(OnlyStaff().IsEmpty());
        Key('a');
        Key(kReturn);
    }
    // A floor plan with a rectangle drawn on its stage, neither selected.
    void FloorplanWithASign() {
        InModeChoose('f', cmd_AddFloorplan);
        Key('r');
        ASSERT_EQ(Score().GetFloorplanList().GetCount(), 1);
        CFloorplan& plan = *Score().GetFloorplanList()[1];
        const Point middle = Middle(plan);
        Drag(middle, Point{middle.v + 10, middle.h + 10});
        ASSERT_FALSE(plan.IsEmpty());
        Key('a');
        Key(kReturn);
    }
    void DragWith(Point from, Point to, UInt16 modifiers) {
        events->AdvanceTicks(60);
        events->Press(Global(from), modifiers)
            .MoveTo(Global(Point{(from.v + to.v) / 2, (from.h + to.h) / 2}));
        events->MoveTo(Global(to)).Release();
        Run();
    }
    // The autosave's turn comes.
    void Autosave() {
        clock.Advance(UInt32(gSaveInterval) + 1);
        doc->SpendTime(EventRecord{});
    }
    // The file as the file system holds it: every write (a new file renamed over the old one)
    // gives another.
    static FileStamp Stamp(const FSSpec& file) {
        struct stat st {};
        EXPECT_EQ(::stat(file.path.c_str(), &st), 0) << file.path;
        return {st.st_ino, st.st_mtim};
    }
    static bool SameStamp(const FileStamp& a, const FileStamp& b) {
        return a.first == b.first && a.second.tv_sec == b.second.tv_sec &&
               a.second.tv_nsec == b.second.tv_nsec;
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
    const Step staff = [](DocumentMarking& s) {
        s.AddStaves();
        s.Key(kReturn);
        s.SelectedStaff();
    };
    const Step staffWithASign = [](DocumentMarking& s) {
        s.StaffWithASign();
        s.SelectedStaff();
    };
    const Case cases[] = {
        {"a sign placed from a palette", nothing, [](DocumentMarking& s) { s.PlaceFromPalette(); }},
        {"a rectangle drawn", nothing,
         [](DocumentMarking& s) {
             s.Key('r');
             s.Drag(s.InScore(100, 100), s.InScore(160, 140));
         }},
        {"a sign moved by a drag", rectangle,
         [](DocumentMarking& s) { s.Drag(s.InScore(130, 120), s.InScore(230, 220)); }},
        {"a sign sized by a drag", rectangle,
         [](DocumentMarking& s) {
             s.DragWith(s.InScore(130, 120), s.InScore(180, 160), CStretchSymbol::kResizeDragKeys);
         }},
        {"a staff widened by its edge in staff mode", staff,
         [](DocumentMarking& s) {
             Rect frame;
             s.OnlyStaff().CalcPortFrameRect(frame);
             // A width is taken only in whole columns: three more on the right.
             const Point edge{(frame.top + frame.bottom) / 2, frame.right - 2};
             s.Drag(edge, Point{edge.v, frame.right + 3 * gSqSize});
             Rect after;
             s.OnlyStaff().CalcPortFrameRect(after);
             EXPECT_GT(after.right, frame.right);
         }},
        {"Staff > Add Staves", nothing, [](DocumentMarking& s) { s.AddStaves(); }},
        {"Staff > Change Staves", staff,
         [](DocumentMarking&) {
             ScriptedDialogAnswerer answerer;
             answerer.Type(1815, "1").Press(msg_OK);
             ASSERT_TRUE(Choose(cmd_ChangeStaves));
             EXPECT_TRUE(answerer.Done());
         }},
        {"Staff > Number Measures", staff, [](DocumentMarking&) { ChooseAnsweringOK(cmd_NumberMeasures); }},
        {"Delete on a staff with its sign, answered Delete", staffWithASign,
         [](DocumentMarking& s) {
             s.alerts.answer = kAlertStdAlertOKButton;
             s.Key(kDelete);
             s.alerts.answer = 0;
             ASSERT_EQ(s.alerts.alerts.size(), 1u);
             s.alerts.alerts.clear();
             EXPECT_EQ(s.Score().GetStaffList().GetCount(), 0);
         }},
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
        SCOPED_TRACE(c.what);
        const FSSpec file = File("edit" + std::to_string(++n) + ".ks");
        const FileStamp saved = NewSavedScore(c.prepare, file.Name());
        if (HasFatalFailure()) {
            return;
        }
        c.change(*this);
        EXPECT_TRUE(doc->IsModified());
        EXPECT_TRUE(Window().GetModifiedMark());
        if (!CloseAsks(SaveChangesAnswer::Cancel)) {
            ADD_FAILURE() << "Close lost the change";
            continue; // the window is gone
        }

        Autosave();
        EXPECT_FALSE(SameStamp(Stamp(file), saved)) << "the autosave left the change unwritten";
        EXPECT_FALSE(Window().GetModifiedMark());
        EXPECT_FALSE(CloseAsks());
    }
    EXPECT_TRUE(alerts.alerts.empty());
}

// What changes nothing the score holds leaves it unmarked: the window shows no mark, Close asks
// nothing, and the autosave does not write the file again. A selection by a click in each mode,
// a press on a staff's edge released in place, a click on nothing, an arrow key with nothing to
// move, the text tool's click with nothing typed, copies waiting for a click, and every question
// or dialog answered Cancel.
TEST_F(DocumentMarking, WhatChangesNothingLeavesTheScoreUnmarkedAndItsFileAlone) {
    const Step nothing = [](DocumentMarking&) {};
    const Step rectangle = [](DocumentMarking& s) {
        s.SelectedRectangle();
        s.Key(kReturn);
    };
    const Step staff = [](DocumentMarking& s) {
        s.AddStaves();
        s.Key(kReturn);
    };
    const Step selectedStaff = [staff](DocumentMarking& s) {
        staff(s);
        s.SelectedStaff();
    };
    const Step staffWithASign = [](DocumentMarking& s) {
        s.StaffWithASign();
        s.SelectedStaff();
    };
    const Step floorplan = [](DocumentMarking& s) {
        s.InModeChoose('f', cmd_AddFloorplan);
        s.Key(kReturn);
    };
    const Step floorplanWithASign = [](DocumentMarking& s) {
        s.FloorplanWithASign();
        s.Key('f');
        ASSERT_TRUE(gInFloorplanMode);
        s.Click(Middle(*s.Score().GetFloorplanList()[1]));
        ASSERT_EQ(gSelectionList.GetCount(), 1);
    };
    // Cancel on the question a Delete asks: the staff or floor plan stays, with its sign.
    const auto deleteCancelled = [](const char* question) {
        return [question](DocumentMarking& s) {
            const SInt32 before = s.Score().GetSubPanes().GetCount();
            s.alerts.answer = kAlertStdAlertCancelButton;
            s.Key(kDelete);
            s.alerts.answer = 0;
            ASSERT_EQ(s.alerts.alerts.size(), 1u);
            EXPECT_EQ(s.alerts.alerts[0].title, question);
            EXPECT_EQ(s.alerts.alerts[0].message, "The signs on it are deleted with it.");
            s.alerts.alerts.clear();
            EXPECT_EQ(s.Score().GetSubPanes().GetCount(), before);
        };
    };
    const auto dialogCancelled = [](CommandT command) {
        return [command](DocumentMarking&) {
            ScriptedDialogAnswerer answerer;
            answerer.Press(msg_Cancel);
            Choose(command);
            EXPECT_TRUE(answerer.Done());
            EXPECT_FALSE(answerer.RanDry());
        };
    };
    const Case cases[] = {
        {"a click on the empty score", nothing, [](DocumentMarking& s) { s.Click(s.InScore(300, 300)); }},
        {"a click on the empty score in staff mode", staff,
         [](DocumentMarking& s) {
             s.Key('s');
             s.Click(s.InScore(20, 20));
         }},
        {"a sign selected by a click", rectangle,
         [](DocumentMarking& s) {
             s.Click(s.InScore(130, 120));
             EXPECT_EQ(gSelectionList.GetCount(), 1);
         }},
        {"a text selected by a click",
         [](DocumentMarking& s) {
             s.TextBeingTyped();
             s.Key(kEscape); // finished, and the selection tool is back
             s.Key(kReturn);
         },
         [](DocumentMarking& s) {
             std::vector<CText*> texts;
             CollectTexts(s.Score(), texts);
             ASSERT_EQ(texts.size(), 1u);
             s.Click(Middle(*texts[0]));
             EXPECT_TRUE(texts[0]->IsHot());
         }},
        {"a sign selected by a marquee", rectangle,
         [](DocumentMarking& s) {
             s.Drag(s.InScore(80, 80), s.InScore(200, 200));
             EXPECT_EQ(gSelectionList.GetCount(), 1);
         }},
        {"a staff selected by a click in staff mode", staff, [](DocumentMarking& s) { s.SelectedStaff(); }},
        {"a staff's edge pressed and released in place", selectedStaff,
         [](DocumentMarking& s) {
             Rect frame;
             s.OnlyStaff().CalcPortFrameRect(frame);
             s.Click(Point{(frame.top + frame.bottom) / 2, frame.right - 2});
             Rect after;
             s.OnlyStaff().CalcPortFrameRect(after);
             EXPECT_EQ(after, frame);
         }},
        {"a measure selected by a click in measure mode", staff,
         [](DocumentMarking& s) { s.ClickFirstMeasure(); }},
        {"a floor plan selected by a click in floor-plan mode", floorplan,
         [](DocumentMarking& s) {
             s.Key('f');
             ASSERT_TRUE(gInFloorplanMode);
             s.Click(Middle(*s.Score().GetFloorplanList()[1]));
             EXPECT_EQ(gSelectionList.GetCount(), 1);
         }},
        {"an arrow key with nothing selected", rectangle, [](DocumentMarking& s) { s.Key(kRightArrow); }},
        {"the text tool's click, nothing typed", nothing,
         [](DocumentMarking& s) {
             s.Key('t');
             s.Click(s.InScore(60, 300));
         }},
        {"Edit > Duplicate, the copy waiting for a click", rectangle,
         [](DocumentMarking& s) {
             s.Click(s.InScore(130, 120));
             ASSERT_TRUE(Choose(cmd_Duplicate));
             EXPECT_EQ(gPlacementList.GetCount(), 1);
         }},
        {"Delete the staff..., Cancel", staffWithASign,
         deleteCancelled("Delete the staff and the signs written on it?")},
        {"Delete the floor plan..., Cancel", floorplanWithASign,
         deleteCancelled("Delete the floor plan and the signs on it?")},
        {"Staff > Change Staves, Cancel", selectedStaff, dialogCancelled(cmd_ChangeStaves)},
        {"Staff > Add Staves, Cancel", staff,
         [dialogCancelled](DocumentMarking& s) {
             s.Key('s');
             dialogCancelled(cmd_AddStaves)(s);
         }},
        {"Score > Headers, Cancel", nothing, dialogCancelled(cmd_Headers)},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FSSpec file = File("same" + std::to_string(++n) + ".ks");
        const FileStamp saved = NewSavedScore(c.prepare, file.Name());
        if (HasFatalFailure()) {
            return;
        }
        c.change(*this);
        EXPECT_FALSE(doc->IsModified());
        EXPECT_FALSE(Window().GetModifiedMark());
        Autosave();
        EXPECT_TRUE(SameStamp(Stamp(file), saved)) << "the autosave wrote a score nothing changed";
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
