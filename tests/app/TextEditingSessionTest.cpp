// Texts made, typed, finished, thrown away, deleted and saved as a user does it, through the
// editor's event dispatch and menus: the edit panes belong to their texts alone, the keyboard
// never stays with a text that has stopped being edited, and the saved file holds exactly the
// texts that are left. Under the address sanitizer a pane used after it died fails the run.

#include "CKSWASTEEdit.h"
#include "CMainPalette.h"
#include "EditorSession.h"
#include "LControl.h"

#include <QClipboard>
#include <QGuiApplication>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr UInt8 kEscape = 27;
constexpr UInt8 kDelete = 8;
constexpr CommandT kDuplicate = 2000;
constexpr UInt8 kLeftArrow = 28;
constexpr UInt8 kRightArrow = 29;

class TextEditing : public EditorSession {
protected:
    static CKSWASTEEdit* EditedPane() { return dynamic_cast<CKSWASTEEdit*>(LCommander::GetTarget()); }
    static std::vector<std::string> Sorted(std::vector<std::string> texts) {
        std::sort(texts.begin(), texts.end());
        return texts;
    }
    // Inside the first characters of a text whose top left is at corner.
    static Point FirstWordOf(Point corner) { return Point{corner.v + 8, corner.h + 9}; }
    static std::string Joined(const std::vector<std::string>& texts) {
        std::string all;
        for (const std::string& text : texts) {
            all += text + "|";
        }
        return all;
    }
    // The selection tool from the main palette, then a click on an empty place of the page: the
    // text being edited is finished (and thrown away when empty).
    void FinishWithTheSelectionTool() {
        auto* button =
            dynamic_cast<LControl*>(CMainPalette::GetMainPalette()->FindPaneByID(CMainPalette::kSelectTool));
        ASSERT_NE(button, nullptr);
        button->SimulateHotSpotClick();
        ASSERT_EQ(gDrawingMode, NormalTool);
        Click(InScore(500, 20));
    }
    // A text box dragged out with the text tool from corner, width pixels wide.
    void DragOutText(Point corner, SInt32 width) {
        Key('t');
        Drag(corner, Point{corner.v, corner.h + width});
    }
};

// Two texts started with the text tool and left empty: the first goes when the second is made, and
// must take nothing of the second with it, however the second is then left.
TEST_F(TextEditing, ATextThrownAwayTakesNothingOfTheNextOneWithIt) {
    enum class End { Escape, ThirdClick, TypedLetter };
    struct Case {
        End end;
        std::vector<std::string> left;
    };
    const Case cases[] = {
        {End::Escape, {" "}},     // Escape leaves a blank rather than an empty text
        {End::ThirdClick, {" "}}, // the second goes too; the third is left by Escape
        {End::TypedLetter, {"x"}},
    };
    int file = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.end));
        ASSERT_TRUE(Choose(cmd_New));
        doc = Newest();
        Key('t');
        Click(InScore(60, 60));
        Click(InScore(60, 200));
        switch (c.end) {
        case End::Escape:
            break;
        case End::ThirdClick:
            Click(InScore(60, 340));
            break;
        case End::TypedLetter:
            Type("x");
            break;
        }
        Key(kEscape);
        EXPECT_EQ(EditedPane(), nullptr) << "Escape ends the editing";
        EXPECT_EQ(Texts(Score()), c.left);
        const FSSpec saved = File("left" + std::to_string(++file) + ".ks");
        SaveAs(saved.Name());
        EXPECT_EQ(TextsInFile(saved), c.left);
    }
    EXPECT_TRUE(alerts.alerts.empty());
}

// An empty text being made, duplicated: the text is thrown away as the selection tool comes back,
// and its copy with it, once; nothing waits to be placed.
TEST_F(TextEditing, AnEmptyTextDuplicatedIsThrownAwayOnce) {
    Key('t');
    Click(InScore(60, 60));
    ASSERT_TRUE(Choose(kDuplicate));
    Key('a');
    EXPECT_TRUE(Texts(Score()).empty());
    EXPECT_TRUE(gPlacementList.IsEmpty());
}

// Edit > Duplicate while a text is being written: the selection tool comes back, the copy waits
// for the next click on the score and is placed there, and both texts are saved.
TEST_F(TextEditing, ATextDuplicatedWhileBeingWrittenIsPlacedByTheNextClick) {
    const Point corner = InScore(60, 60);
    DragOutText(corner, 120);
    Type("Editing");
    ASSERT_NE(EditedPane(), nullptr);
    ASSERT_TRUE(Choose(kDuplicate));
    EXPECT_EQ(gDrawingMode, NormalTool);
    EXPECT_EQ(EditedPane(), nullptr);
    ASSERT_EQ(gPlacementList.GetCount(), 1) << "the copy waits for a click";

    const Point click = InScore(300, 400);
    Click(click);
    EXPECT_TRUE(gPlacementList.IsEmpty());
    std::vector<CText*> texts;
    CollectTexts(Score(), texts);
    ASSERT_EQ(texts.size(), 2u);
    Rect original, copy;
    texts[0]->CalcPortFrameRect(original);
    texts[1]->CalcPortFrameRect(copy);
    EXPECT_EQ(original.left, corner.h);
    // Placed where the click was (within a square of the grid), the original left where it was.
    EXPECT_LE(std::abs(copy.left - click.h), gSqSize);
    EXPECT_LE(std::abs(copy.bottom - click.v), gSqSize);
    EXPECT_EQ(texts[1]->GetTextBytes(), "Editing");

    SaveAs("duplicated.ks");
    EXPECT_EQ(TextsInFile(File("duplicated.ks")), (std::vector<std::string>{"Editing", "Editing"}));
    EXPECT_TRUE(alerts.alerts.empty());
}

// A text typed after an empty one was thrown away, then a double-click on it with the text tool,
// then Save As: the text is written, and the editor goes on taking what is typed.
TEST_F(TextEditing, SaveAsAfterADoubleClickWithTheTextToolWritesTheText) {
    Key('t');
    Click(InScore(40, 40)); // an empty text, thrown away by the next click
    const Point corner = InScore(60, 120);
    Drag(corner, Point{corner.v, corner.h + 120});
    Type("abc def");
    DoubleClick(FirstWordOf(corner));
    ASSERT_NE(EditedPane(), nullptr);

    SaveAs("words.ks");
    EXPECT_EQ(TextsInFile(File("words.ks")), std::vector<std::string>{"abc def"});
    Type("Z");
    const std::string all = Joined(Texts(Score()));
    EXPECT_NE(all.find('Z'), std::string::npos) << all;
    EXPECT_NE(all.find("def"), std::string::npos) << all;
    EXPECT_TRUE(alerts.alerts.empty());
}

// A finished text is not where the keyboard goes back to when the window is activated again after
// a dialog: tool letters choose tools.
TEST_F(TextEditing, KeysAfterADialogGoToTheToolsNotToAFinishedText) {
    DragOutText(InScore(60, 60), 80);
    Type("abc");
    Key(kEscape); // finishes the text, and the selection tool is back
    ASSERT_EQ(EditedPane(), nullptr);
    SaveAs("finished.ks");
    // The save dialog took the window system's focus and gives it back.
    Window().HostActivated(false);
    Window().HostActivated(true);
    Type("r");
    EXPECT_EQ(gDrawingMode, RectangleTool);
    Type("a");
    EXPECT_EQ(gDrawingMode, NormalTool);
    EXPECT_EQ(Texts(Score()), std::vector<std::string>{"abc"});
    EXPECT_EQ(EditedPane(), nullptr);
}

// The whole life of texts: made, typed, double-clicked with the text tool, finished, another
// made, one thrown away, one deleted and the deletion undone, then saved.
TEST_F(TextEditing, MadeFinishedThrownAwayDeletedUndoneAndSaved) {
    const Point first = InScore(40, 60);
    DragOutText(first, 140);
    Type("First words");
    DoubleClick(FirstWordOf(first));
    FinishWithTheSelectionTool();
    EXPECT_EQ(Texts(Score()), std::vector<std::string>{"First words"});

    const Point second = InScore(40, 200);
    DragOutText(second, 100);
    Type("Second");
    Click(InScore(40, 340)); // finishes the second and starts a third
    ASSERT_NE(EditedPane(), nullptr);
    FinishWithTheSelectionTool(); // the third, empty, is thrown away
    EXPECT_EQ(Texts(Score()), (std::vector<std::string>{"First words", "Second"}));
    EXPECT_EQ(EditedPane(), nullptr);

    Click(FirstWordOf(second)); // the selection tool selects the second
    Key(kDelete);
    EXPECT_EQ(Texts(Score()), std::vector<std::string>{"First words"});
    ASSERT_TRUE(Choose(cmd_Undo));
    EXPECT_EQ(Sorted(Texts(Score())), (std::vector<std::string>{"First words", "Second"}));

    SaveAs("life.ks");
    EXPECT_EQ(Sorted(TextsInFile(File("life.ks"))), (std::vector<std::string>{"First words", "Second"}));
    EXPECT_FALSE(CloseAsks());
    EXPECT_TRUE(alerts.alerts.empty());
}

// The keys that move the caret by a line or a word (Ctrl for the program's Command key, Alt for
// its Option key, with Left and Right; Shift extends), in a text of two paragraphs: a move to the
// end of a line or of a word stops before the return that ends it, a move to the start of a line
// stops after the return before it, and what is typed next lands there (replacing the selection
// Shift made), the return kept.
TEST_F(TextEditing, LineAndWordKeysStopAtTheReturnAndTypingLandsThere) {
    // Offsets: "Hill" 0-4, "Elm" 5-8, the return at 8, "Hunt" 9-13, "Tin" 14-17.
    const std::string written = "Hill Elm\rHunt Tin";
    struct Row {
        const char* keys;
        UInt8 arrow;
        UInt16 modifiers;
        SInt32 caret;      // where the caret stands before the key
        SInt32 start, end; // the selection after it
        const char* typed; // the text after an X is typed
    };
    const Row rows[] = {
        {"Ctrl+Right", kRightArrow, cmdKey, 2, 8, 8, "Hill ElmX\rHunt Tin"},
        {"Ctrl+Right at the line's end", kRightArrow, cmdKey, 8, 8, 8, "Hill ElmX\rHunt Tin"},
        {"Ctrl+Right on the last line", kRightArrow, cmdKey, 9, 17, 17, "Hill Elm\rHunt TinX"},
        {"Shift+Ctrl+Right", kRightArrow, UInt16(cmdKey | shiftKey), 2, 2, 8, "HiX\rHunt Tin"},
        {"Ctrl+Left", kLeftArrow, cmdKey, 11, 9, 9, "Hill Elm\rXHunt Tin"},
        {"Ctrl+Left before the return", kLeftArrow, cmdKey, 8, 0, 0, "XHill Elm\rHunt Tin"},
        {"Shift+Ctrl+Left", kLeftArrow, UInt16(cmdKey | shiftKey), 11, 9, 11, "Hill Elm\rXnt Tin"},
        {"Alt+Right", kRightArrow, optionKey, 6, 8, 8, "Hill ElmX\rHunt Tin"},
        {"Alt+Right at the line's end", kRightArrow, optionKey, 8, 13, 13, "Hill Elm\rHuntX Tin"},
        {"Shift+Alt+Right", kRightArrow, UInt16(optionKey | shiftKey), 6, 6, 8, "Hill EX\rHunt Tin"},
        {"Alt+Left", kLeftArrow, optionKey, 11, 9, 9, "Hill Elm\rXHunt Tin"},
        {"Alt+Left at the line's start", kLeftArrow, optionKey, 9, 5, 5, "Hill XElm\rHunt Tin"},
        {"Shift+Alt+Left", kLeftArrow, UInt16(optionKey | shiftKey), 11, 9, 11, "Hill Elm\rXnt Tin"},
    };
    DragOutText(InScore(60, 60), 200);
    Type(written);
    CKSWASTEEdit* pane = EditedPane();
    ASSERT_NE(pane, nullptr);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.keys);
        ASSERT_TRUE(Choose(cmd_SelectAll));
        Type(written);
        ASSERT_EQ(EditedPane(), pane);
        ASSERT_EQ(Texts(Score()), std::vector<std::string>{written});
        pane->SetTextSelection(row.caret, row.caret);
        Key(row.arrow, row.modifiers);
        SInt32 start = -1, end = -1;
        pane->GetTextSelection(start, end);
        EXPECT_EQ(start, row.start);
        EXPECT_EQ(end, row.end);
        Type("X");
        EXPECT_EQ(Texts(Score()), std::vector<std::string>{row.typed});
    }
}

// Text copied in another program, whose lines end in a carriage return and a line feed (or a line
// feed alone), pasted into a text from the system clipboard: one return for every line end, blank
// lines kept, in the text and in the saved file.
TEST_F(TextEditing, TextFromAnotherProgramKeepsOneReturnForEachLineEnd) {
    struct Row {
        const char* copied; // as the other program put it on the clipboard
        const char* pasted; // the text after the paste
    };
    const Row rows[] = {
        {"Hill\r\nElm\r\nTin", "Hill\rElm\rTin"},
        {"Hill\r\n\r\nElm\r\n", "Hill\r\rElm\r"},
        {"Hill\nElm\n\nTin", "Hill\rElm\r\rTin"},
        {"Hill\r\nElm\nTin\rHunt", "Hill\rElm\rTin\rHunt"},
    };
    DragOutText(InScore(60, 60), 200);
    Type("x");
    ASSERT_NE(EditedPane(), nullptr);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pasted);
        QGuiApplication::clipboard()->setText(QString::fromLatin1(row.copied));
        ASSERT_TRUE(Choose(cmd_SelectAll));
        ASSERT_TRUE(Choose(cmd_Paste));
        EXPECT_EQ(Texts(Score()), std::vector<std::string>{row.pasted});
    }
    SaveAs("pasted.ks");
    EXPECT_EQ(TextsInFile(File("pasted.ks")), std::vector<std::string>{"Hill\rElm\rTin\rHunt"});
    EXPECT_TRUE(alerts.alerts.empty());
}

} // namespace
