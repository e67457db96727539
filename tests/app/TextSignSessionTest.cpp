// Texts on the score edited as a notator edits them, through the editor's event dispatch and
// menus: a click with the text tool in a text edits that text, the Size menu and the size keys
// change the text already written, a text made by a click widens as it is typed, a resize takes
// any width, and Align Bottoms aligns texts by their first lines.

#include "CKSWASTEEdit.h"
#include "CPrintout.h"
#include "CRotatedText.h"
#include "CScoreArea.h"
#include "CStaff.h"
#include "EditorSession.h"
#include "FakeDrag.h"
#include "FontRegistry.h"
#include "InkCoverage.h"
#include "LMenu.h"
#include "LMenuBar.h"
#include "MagnificationChoice.h"
#include "QDHost.h"
#include "ResourceTypes.h"
#include "UFontMenu.h"
#include "UPrintJob.h"
#include "UScrap.h"
#include "USizeMenu.h"
#include "UTextMenusBase.h"
#include "WASTE.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

namespace {

constexpr UInt8 kEscape = 27;
constexpr UInt8 kLeftArrow = 28;

// The style of each character of a text: font, face and size in points.
struct SLook {
    SInt16 font = 0;
    Style face = 0;
    SInt16 size = 0;
    bool operator==(const SLook&) const = default;
};
std::ostream& operator<<(std::ostream& out, const SLook& look) {
    return out << "{font " << look.font << ", face " << int(look.face) << ", " << look.size << " pt}";
}
std::vector<SLook> LooksOf(CKSWASTEEdit& pane, float magnification) {
    std::vector<SLook> looks;
    for (SInt32 p = 0; p < pane.GetTextLength(); ++p) {
        WERunInfo run;
        pane.GetRunInfo(p, run);
        looks.push_back(
            {run.runStyle.tsFont, run.runStyle.tsFace, SInt16(run.runStyle.tsSize / magnification)});
    }
    return looks;
}
// The rows of an image that hold ink.
int InkHeight(const QImage& image) {
    int top = image.height();
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                top = std::min(top, y);
                bottom = y;
            }
        }
    }
    return bottom >= top ? bottom - top + 1 : 0;
}

class TextSigns : public EditorSession {
protected:
    void SetUp() override {
        EditorSession::SetUp();
        // The Font and Size menus as the application's start sets them up.
        UFontMenu::Initialize(true, LMenuBar::GetCurrentMenuBar());
        USizeMenu::Initialize(5, true, LMenuBar::GetCurrentMenuBar());
    }
    static CKSWASTEEdit* EditedPane() { return dynamic_cast<CKSWASTEEdit*>(LCommander::GetTarget()); }
    std::vector<CText*> AllTexts() const {
        std::vector<CText*> texts;
        CollectTexts(Score(), texts);
        return texts;
    }
    CText& OnlyText() const {
        const std::vector<CText*> texts = AllTexts();
        EXPECT_EQ(texts.size(), 1u);
        return *texts.front();
    }
    // The port point in the middle of the line of offset, at the offset's left edge.
    static Point PortPointOf(CText& text, SInt32 offset) {
        CKSWASTEEdit& pane = text.GetEditPane();
        LongPt at;
        SInt16 lineHeight = 0;
        pane.FocusDraw();
        WEGetPoint(offset, 0, &at, &lineHeight, pane.GetWEHandle());
        Point p{at.v + lineHeight / 2, at.h};
        pane.LocalToPortPoint(p);
        return p;
    }
    // The height of the ink of the letters from offset to end (on one line) in the screen's
    // pixels over a text.
    static int InkHeightOf(CText& text, const QImage& shown, SInt32 offset, SInt32 end) {
        CKSWASTEEdit& pane = text.GetEditPane();
        LongPt at;
        SInt16 lineHeight = 0;
        pane.FocusDraw();
        WEGetPoint(offset, 0, &at, &lineHeight, pane.GetWEHandle());
        Point top{at.v, at.h};
        pane.LocalToPortPoint(top);
        Rect frame;
        text.CalcPortFrameRect(frame);
        const Point last = PortPointOf(text, end);
        EXPECT_GT(last.h, top.h) << "one line";
        return InkHeight(shown.copy(top.h - frame.left, top.v - frame.top, last.h - top.h, lineHeight));
    }
    // The mark of a Size item as the menu shows it.
    static UInt16 SizeMark(SInt16 item) {
        Boolean enabled = false;
        Boolean usesMark = false;
        UInt16 mark = 0;
        Str255 name;
        LCommander::GetTarget()->ProcessCommandStatus(
            LMenu::SyntheticCommand(UTextMenusBase::kSizeMenuID, item), enabled, usesMark, mark, name);
        return usesMark ? mark : 0xFFFF;
    }
    // The screen's pixels over a pane, the window's updates drawn.
    static QImage Shown(LWindow& window, const LPane& pane) {
        window.UpdatePort();
        Rect r;
        pane.CalcPortFrameRect(r);
        return PortImage(*window.GetMacPort())->copy(r.left, r.top, r.right - r.left, r.bottom - r.top);
    }
    // The printed sheet of a one-page score over a pane, the paper's top-left the page's, as many
    // pixels a point as the score's magnification shows on screen.
    static QImage Printed(CScore& score, const LPane& pane) {
        const QImage sheet = PrintedSheet(score);
        SPoint32 at;
        pane.GetFrameLocation(at);
        SPoint32 image;
        score.GetImageLocation(image);
        SDimension16 size;
        pane.GetFrameSize(size);
        return sheet.copy(int(at.h - image.h), int(at.v - image.v), size.width, size.height);
    }
    // The printed sheet of a one-page score, as many pixels a point as the score's magnification
    // shows on screen.
    static QImage PrintedSheet(CScore& score) {
        EXPECT_EQ(score.GetPageCount(), 1);
        LPrintSpec paper;
        paper.paperRect = paper.pageRect = Rect{0, 0, 792, 612};
        CPrintout printout(score, paper);
        const int m = int(score.GetMagnification());
        QImage sheet(612 * m, 792 * m, QImage::Format_RGB32);
        sheet.fill(Qt::white);
        {
            QPainter painter(&sheet);
            const double scale = UPrintJob::SheetScale(72 * m, printout);
            painter.scale(scale, scale);
            UPrintJob::DrawSheet(painter, paper, printout, 1, NewVectorFrames());
        }
        return sheet;
    }
    // The only text of the score, finished with Escape: the screen shows the same pixels over it as
    // the screen of its saved file opened again, and a print the same ink.
    void ExpectScreenFileAndPrintAgree(const std::string& name) {
        Key(kEscape);
        const QImage shown = Shown(Window(), OnlyText());
        const QImage printed = Printed(Score(), OnlyText());
        SaveAs(name);
        ASSERT_NE(app->OpenDocument(File(name)), nullptr);
        doc = Newest();
        const QImage reopened = Shown(Window(), OnlyText());
        EXPECT_EQ(shown, reopened) << "the screen and the file differ";
        const Rect all{0, 0, shown.height(), shown.width()};
        EXPECT_GT(Covered(shown, printed, all), 0.9) << "the screen and a print differ";
        EXPECT_GT(Covered(printed, shown, all), 0.9) << "the screen and a print differ";
    }
    // The style of each character of the only text of a saved score file, as the file holds it.
    std::vector<SLook> StyleInFile(const FSSpec& file) {
        std::vector<SLook> looks;
        // Read as written: a score opened takes the magnification shown.
        const float shown = gMagFactor;
        gMagFactor = 1;
        WithSavedScore(file, [&](CScore& score) {
            std::vector<CText*> texts;
            CollectTexts(score, texts);
            ASSERT_EQ(texts.size(), 1u);
            looks = LooksOf(texts.front()->GetEditPane(), 1);
        });
        gMagFactor = shown;
        return looks;
    }
    // A new score shown at a magnification item of the palette, its new texts in 9 points of font.
    void NewScoreAt(SInt16 magnificationItem, SInt16 font) {
        ASSERT_TRUE(Choose(cmd_New));
        doc = Newest();
        ChooseMagnification(magnificationItem);
        Window().DoSetBounds(Rect{30, 0, 790, 795});
        gTextStyle = TextStyle{};
        gTextStyle.tsFont = font;
        gTextStyle.tsSize = 9;
    }
    // A text box dragged out with the text tool, or made by a click (width 0), typed into.
    void MakeText(Point corner, SInt32 width, const std::string& typed) {
        Key('t');
        if (width == 0) {
            Click(corner);
        } else {
            Drag(corner, Point{corner.v, corner.h + width});
        }
        Type(typed);
    }
};

// A click with the text tool in a text, while it is being edited or after it was finished, puts
// the caret at the click: what is typed then joins that text, and one text is saved.
TEST_F(TextSigns, ATextToolClickInATextEditsThatText) {
    enum class Before { StillEditing, Finished };
    for (const Before before : {Before::StillEditing, Before::Finished}) {
        SCOPED_TRACE(int(before));
        ASSERT_TRUE(Choose(cmd_New));
        doc = Newest();
        MakeText(InScore(60, 80), 150, "abcdef");
        if (before == Before::Finished) {
            Key(kEscape);
            ASSERT_EQ(EditedPane(), nullptr);
            Key('t');
        }
        Click(PortPointOf(OnlyText(), 3));
        ASSERT_NE(EditedPane(), nullptr);
        EXPECT_EQ(EditedPane(), &OnlyText().GetEditPane());
        Type("Z");
        EXPECT_EQ(Texts(Score()), std::vector<std::string>{"abcZdef"});
        Key(kEscape);
        const FSSpec saved = File("edited" + std::to_string(int(before)) + ".ks");
        SaveAs(saved.Name());
        EXPECT_EQ(TextsInFile(saved), std::vector<std::string>{"abcZdef"});
    }
    EXPECT_TRUE(alerts.alerts.empty());
}

// The Size menu and the size keys on a text selected as a sign (the selection tool) or while it is
// edited with its characters selected change the text already written; the Size menu's check mark
// follows a Size item.
TEST_F(TextSigns, SizeCommandsChangeTheTextAlreadyWritten) {
    enum class Selected { AsASign, WhileEditing };
    struct Case {
        Selected selected;
        CommandT command;
        SInt16 size;
    };
    const CommandT size24 = LMenu::SyntheticCommand(UTextMenusBase::kSizeMenuID, 6);
    const Case cases[] = {
        {Selected::AsASign, size24, 24},
        {Selected::AsASign, CKSWASTEEdit::cmd_SizeUp, 13},
        {Selected::AsASign, CKSWASTEEdit::cmd_SizeDown, 11},
        {Selected::WhileEditing, size24, 24},
        {Selected::WhileEditing, CKSWASTEEdit::cmd_SizeUp, 13},
    };
    gTextStyle.tsSize = 12;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.selected) << " " << c.command);
        ASSERT_TRUE(Choose(cmd_New));
        doc = Newest();
        gTextStyle.tsSize = 12;
        MakeText(InScore(60, 80), 150, "Title one");
        if (c.selected == Selected::AsASign) {
            Key(kEscape); // finished, and the selection tool is back
            Click(PortPointOf(OnlyText(), 2));
            ASSERT_TRUE(OnlyText().IsHot());
            ASSERT_EQ(EditedPane(), nullptr);
        } else {
            ASSERT_TRUE(Choose(cmd_SelectAll));
        }
        ASSERT_TRUE(Choose(c.command));
        CKSWASTEEdit& pane = OnlyText().GetEditPane();
        for (SInt32 p = 0; p < pane.GetTextLength(); ++p) {
            WERunInfo run;
            pane.GetRunInfo(p, run);
            ASSERT_EQ(run.runStyle.tsSize, c.size) << "at " << p;
        }
        if (c.command == size24) {
            EXPECT_EQ(SizeMark(6), checkMark);
            EXPECT_EQ(SizeMark(3), noMark) << "12 Point";
        }
    }
    gTextStyle.tsSize = 12;
}

// A text made by a click widens with its text up to the page's right edge; a text dragged out to a
// width keeps it and wraps.
TEST_F(TextSigns, ATextMadeByAClickIsAsWideAsItsText) {
    struct Case {
        SInt32 h;     // where the text starts
        SInt32 width; // dragged out to this width; 0: a click
        bool oneLine;
    };
    const Case cases[] = {{60, 0, true}, {60, 40, false}, {560, 0, false}};
    const std::string title = "A Dance of Seven Veils";
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.h << " " << c.width);
        ASSERT_TRUE(Choose(cmd_New));
        doc = Newest();
        Key('t');
        if (c.width == 0) {
            Click(InScore(c.h, 80));
        } else {
            Drag(InScore(c.h, 80), InScore(c.h + c.width, 80));
        }
        Type(title);
        CText& text = OnlyText();
        EXPECT_EQ(text.GetTextBytes(), title);
        const SInt32 lines = WECountLines(text.GetEditPane().GetWEHandle());
        EXPECT_EQ(lines == 1, c.oneLine) << lines << " lines";
        SDimension16 frame;
        text.GetFrameSize(frame);
        SPoint32 at;
        text.GetFrameLocation(at);
        SPoint32 image;
        Score().GetImageLocation(image);
        SDimension32 room;
        Score().GetImageSize(room);
        EXPECT_LE(at.h - image.h + frame.width, room.width) << "within the page";
        if (c.width != 0) {
            EXPECT_EQ(frame.width, c.width);
        }
    }
}

// A drag in the right band of a text being edited resizes it to any width wider than half a
// square; the text flows in the new width and the height follows.
TEST_F(TextSigns, AResizeTakesAnyWidthWiderThanHalfASquare) {
    struct Case {
        SInt32 width; // dragged to
        SInt32 expected;
    };
    const Case cases[] = {{182, 182}, {gSqSize / 2, 100}, {30, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        ASSERT_TRUE(Choose(cmd_New));
        doc = Newest();
        MakeText(InScore(60, 80), 100, "abc def ghi");
        CText& text = OnlyText();
        SDimension16 before;
        text.GetFrameSize(before);
        ASSERT_EQ(before.width, 100);
        Rect frame;
        text.CalcPortFrameRect(frame);
        const Point grab{(frame.top + frame.bottom) / 2, frame.right - 2};
        // Down first, far enough to start the drag without changing the width.
        events->AdvanceTicks(60).Press(Global(grab)).MoveTo(Global(Point{grab.v + 4, grab.h}));
        events->MoveTo(Global(Point{grab.v, grab.h + c.width - 100})).Release();
        Run();
        SDimension16 after;
        text.GetFrameSize(after);
        EXPECT_EQ(after.width, c.expected);
        const SInt32 lines = WECountLines(text.GetEditPane().GetWEHandle());
        EXPECT_EQ(after.height > before.height, lines > 1) << lines << " lines";
        EXPECT_EQ(text.GetTextBytes(), "abc def ghi");
    }
}

// Align Bottoms puts texts of one line and of two on the bottom of their first lines.
TEST_F(TextSigns, AlignBottomsTakesTheFirstLineOfAText) {
    MakeText(InScore(60, 80), 100, "one");
    Key(kEscape);
    MakeText(InScore(200, 160), 100, "two\rlines");
    Key(kEscape);
    std::vector<CText*> texts = AllTexts();
    ASSERT_EQ(texts.size(), 2u);
    Click(PortPointOf(*texts[0], 1));
    Click(PortPointOf(*texts[1], 1), shiftKey);
    ASSERT_TRUE(texts[0]->IsHot() && texts[1]->IsHot());
    ASSERT_TRUE(Choose(12010));
    Rect one, two;
    texts[0]->CalcPortFrameRect(one);
    texts[1]->CalcPortFrameRect(two);
    EXPECT_EQ(one.top, two.top) << "first lines of the same height";
    EXPECT_GT(two.bottom, one.bottom);
}

// A selected word dragged with the text tool moves within its text, or into another text with its
// style, and stays selected there; with Option held when the drag starts or when it is dropped
// (or both) it is copied; dropped on itself it stays.
TEST_F(TextSigns, ASelectedWordDraggedMovesWithinATextOrIntoAnother) {
    enum class Into { SameText, OtherText };
    struct Case {
        Into into;
        SInt32 dropAt;  // offset in the text dropped into
        UInt16 atStart; // keys held when the drag starts
        UInt16 atDrop;  // and when it is dropped
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {Into::SameText, 13, 0, 0, {"one  threetwo", "xyz"}},
        {Into::SameText, 8, 0, 0, {"one  twothree", "xyz"}}, // after the word: the offset moves back
        {Into::SameText, 0, optionKey, optionKey, {"twoone two three", "xyz"}},
        {Into::SameText, 0, optionKey, 0, {"twoone two three", "xyz"}}, // Option let go on the way
        {Into::SameText, 0, 0, optionKey, {"twoone two three", "xyz"}}, // Option pressed on the way
        {Into::SameText, 5, 0, 0, {"one two three", "xyz"}},            // on itself
        {Into::OtherText, 1, 0, 0, {"one  three", "xtwoyz"}},
        {Into::OtherText, 1, optionKey, 0, {"one two three", "xtwoyz"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << int(c.into) << " at " << c.dropAt << " keys " << c.atStart << "/" << c.atDrop);
        ASSERT_TRUE(Choose(cmd_New));
        doc = Newest();
        MakeText(InScore(60, 80), 150, "one two three");
        Key(kEscape);
        MakeText(InScore(60, 200), 150, "xyz");
        Key(kEscape);
        std::vector<CText*> texts = AllTexts();
        ASSERT_EQ(texts.size(), 2u);
        Key('t');
        DoubleClick(PortPointOf(*texts[0], 5));
        SInt32 start = 0;
        SInt32 end = 0;
        texts[0]->GetEditPane().GetTextSelection(start, end);
        ASSERT_EQ(start, 4);
        ASSERT_EQ(end, 7);
        CText& into = *texts[c.into == Into::SameText ? 0 : 1];
        const Point drop = PortPointOf(into, c.dropAt);
        const Point from = PortPointOf(*texts[0], 5);
        events->AdvanceTicks(60)
            .Press(Global(from), c.atStart)
            .MoveTo(Global(Point{from.v + 6, from.h + 6}))
            .SetModifiers(c.atDrop);
        events->MoveTo(Global(drop)).Release();
        Run();
        EXPECT_EQ(Texts(Score()), c.texts);
        ASSERT_EQ(EditedPane(), &into.GetEditPane());
        if (c.into == Into::OtherText) {
            into.GetEditPane().GetTextSelection(start, end);
            EXPECT_EQ(std::make_pair(start, end), std::make_pair(c.dropAt, c.dropAt + 3));
        }
    }
}

// A text made by a click is as wide as its widest paragraph, whichever paragraph that is: as wide
// as a text of that paragraph alone, with each paragraph on a line of its own. Typed, the text
// widens as each paragraph grows; pasted, it widens once for all its paragraphs.
TEST_F(TextSigns, ATextMadeByAClickIsAsWideAsItsWidestParagraph) {
    const std::string wide = "A Dance of Seven Veils";
    struct Case {
        std::string text;
        bool pasted;
    };
    const Case cases[] = {
        {wide, false}, {"Solo\r" + wide, false}, {"Solo\r" + wide, true}, {wide + "\rSolo", true}};
    SInt32 alone = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << (c.pasted ? " pasted" : " typed"));
        ASSERT_TRUE(Choose(cmd_New));
        doc = Newest();
        Key('t');
        Click(InScore(60, 80));
        if (c.pasted) {
            UScrap::SetData(kTypeText, c.text.data(), SInt32(c.text.size()));
            ASSERT_TRUE(Choose(cmd_Paste));
        } else {
            Type(c.text);
        }
        CText& sign = OnlyText();
        ASSERT_EQ(sign.GetTextBytes(), c.text);
        EXPECT_EQ(WECountLines(sign.GetEditPane().GetWEHandle()), c.text == wide ? 1 : 2);
        SDimension16 frame;
        sign.GetFrameSize(frame);
        if (c.text == wide) {
            alone = frame.width;
        }
        EXPECT_EQ(frame.width, alone);
    }
    EXPECT_GT(alone, 2 * gSqSize + gSqSize / 2) << "wider than a text a click makes";
}

// Text dragged from another program over a text shows a drop caret where it would land (none once
// the mouse is off the text) and the text's highlight, and the drop puts it there, its lines
// ending in returns: the text is then the one edited, the dropped text selected, the score changed.
TEST_F(TextSigns, TextFromAnotherProgramLandsWhereItsDropCaretShowed) {
    MakeText(InScore(60, 80), 150, "one two");
    Key(kEscape);
    CText& text = OnlyText();
    CKSWASTEEdit& pane = text.GetEditPane();
    Key('a');
    SaveAs("drop.ks");
    DragRecord drag =
        FakeDrag::FromAnotherProgram(kTypeText, ByteBlock{'n', 'e', 'w', '\n', 'l', 'i', 'n', 'e', ' '});
    FakeDrag fake;
    struct Seen {
        SInt32 caret;
        bool hilited;
    };
    std::vector<Seen> seen;
    const auto look = [&] { seen.push_back(Seen{WEGetDropCaret(pane.GetWEHandle()), pane.IsDropHilited()}); };
    fake.MoveTo(&Window(), PortPointOf(text, 2));
    fake.Then(look);
    fake.MoveTo(&Window(), InScore(60, 300)); // off the text, over the score
    fake.Then(look);
    fake.MoveTo(&Window(), PortPointOf(text, 4));
    fake.Then(look);
    fake.DropWith(0);
    EXPECT_EQ(fake.Play(drag), noErr);
    Run();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].caret, 2);
    EXPECT_TRUE(seen[0].hilited);
    EXPECT_EQ(seen[1].caret, -1);
    EXPECT_FALSE(seen[1].hilited);
    EXPECT_EQ(seen[2].caret, 4);
    EXPECT_EQ(text.GetTextBytes(), "one new\rline two");
    EXPECT_EQ(WEGetDropCaret(pane.GetWEHandle()), -1);
    EXPECT_FALSE(pane.IsDropHilited());
    ASSERT_EQ(EditedPane(), &pane);
    SInt32 start = 0;
    SInt32 end = 0;
    pane.GetTextSelection(start, end);
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(4, 13));
    EXPECT_TRUE(CloseAsks());
}

// Over a text, a drag the text has no use for (score records, signs) goes to the score behind it:
// records from another program dropped on a text land in the score as a sign of their own.
TEST_F(TextSigns, ADragATextRefusesGoesToTheScoreBehindIt) {
    MakeText(InScore(60, 80), 150, "abc");
    Key(kEscape);
    Key('a');
    Click(PortPointOf(OnlyText(), 1));
    ASSERT_TRUE(OnlyText().IsHot());
    ASSERT_TRUE(Choose(cmd_Copy));
    ByteBlock records;
    ASSERT_GT(UScrap::GetData(CScoreArea::kScoreRecordsFlavor, &records), 0);
    DragRecord drag = FakeDrag::FromAnotherProgram(CScoreArea::kScoreRecordsFlavor, records);
    FakeDrag fake;
    fake.MoveTo(&Window(), PortPointOf(OnlyText(), 1));
    fake.DropWith(0);
    EXPECT_EQ(fake.Play(drag), noErr);
    Run();
    EXPECT_EQ(Texts(Score()), (std::vector<std::string>{"abc", "abc"}));
}

// A selected word dragged out of the program's windows is offered to other programs as plain
// text, without the formatting block only this program reads; the text keeps its word.
TEST_F(TextSigns, AWordDraggedOutIsOfferedAsTextAndStays) {
    MakeText(InScore(60, 80), 150, "one two three");
    Key(kEscape);
    CText& text = OnlyText();
    Key('t');
    DoubleClick(PortPointOf(text, 5));
    FakeDrag fake;
    fake.MoveTo(nullptr, Point{-300, -300});
    fake.DropWith(0);
    const Point from = PortPointOf(text, 5);
    events->AdvanceTicks(60).Press(Global(from)).MoveTo(Global(Point{from.v + 6, from.h + 6})).Release();
    Run();
    EXPECT_EQ(text.GetTextBytes(), "one two three");
    DragRecord offered = fake.lastDrag;
    offered.SetFromThisProcess(false);
    SInt32 size = 16;
    char bytes[16] = {};
    ASSERT_EQ(GetFlavorData(&offered, 1, kTypeText, bytes, &size), noErr);
    EXPECT_EQ(std::string(bytes, size_t(size)), "two");
    FlavorFlags flags = 0;
    EXPECT_EQ(GetFlavorFlags(&offered, 1, WTextView::kTransferFlavor, &flags), badDragFlavorErr);
}

// A size given to some of a text's characters while it is edited shows at once, however they were
// selected (dragged over from inside the first letter, over the last ones, or all of them) and
// whether the text widens with its text (made by a click) or keeps its width (dragged out), and is
// what the file holds and a print shows.
TEST_F(TextSigns, ASizeGivenToPartOfATextShowsAtOnce) {
    enum class Selecting { FromInsideTheFirstLetter, TheLastLetters, All };
    struct Case {
        Selecting selecting;
        SInt32 width; // dragged out to; 0: made by a click
    };
    const Case cases[] = {{Selecting::FromInsideTheFirstLetter, 200},
                          {Selecting::TheLastLetters, 200},
                          {Selecting::All, 200},
                          {Selecting::FromInsideTheFirstLetter, 0}};
    const CommandT size24 = LMenu::SyntheticCommand(UTextMenusBase::kSizeMenuID, 6);
    int made = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.selecting) << " " << c.width);
        ASSERT_TRUE(Choose(cmd_New));
        doc = Newest();
        gTextStyle.tsSize = 18;
        MakeText(InScore(60, 300), c.width, "Vanish");
        CText& text = OnlyText();
        SDimension16 before;
        text.GetFrameSize(before);
        const Point end = PortPointOf(text, 6);
        if (c.selecting == Selecting::All) {
            ASSERT_TRUE(Choose(cmd_SelectAll));
        } else {
            const Point from = PortPointOf(text, c.selecting == Selecting::TheLastLetters ? 3 : 0);
            Drag(Point{from.v, from.h + 3}, end);
        }
        SInt32 start = 0;
        SInt32 stop = 0;
        text.GetEditPane().GetTextSelection(start, stop);
        ASSERT_LT(start, stop);
        ASSERT_TRUE(Choose(size24));
        SDimension16 after;
        text.GetFrameSize(after);
        EXPECT_GT(after.height, before.height) << "the lines were laid out again";
        ExpectScreenFileAndPrintAgree("size" + std::to_string(++made) + ".ks");
    }
    gTextStyle.tsSize = 12;
}

// A text pressed on its left edge and dragged over its words to their end keeps the width of its
// widest character (and a pixel for the caret) between its bands: the drag stops there, the right
// edge stays, and the text shows, on the screen, in its file and in a print.
TEST_F(TextSigns, ATextDraggedNarrowerThanItsWidestCharacterStopsThere) {
    MakeText(InScore(60, 300), 0, "Drag me");
    CText& text = OnlyText();
    Rect frame;
    text.CalcPortFrameRect(frame);
    const Point grab{(frame.top + frame.bottom) / 2, frame.left + 1};
    const Point end = PortPointOf(text, 7);
    events->AdvanceTicks(60).Press(Global(grab)).MoveTo(Global(Point{grab.v + 4, grab.h}));
    events->MoveTo(Global(end)).Release();
    Run();
    Rect after;
    text.CalcPortFrameRect(after);
    const SInt32 widest = WEGetWidestCharWidth(text.GetEditPane().GetWEHandle());
    EXPECT_GT(widest, 6);
    EXPECT_EQ(after.right - after.left, widest + 1 + 8);
    EXPECT_EQ(after.right, frame.right);
    EXPECT_EQ(text.GetTextBytes(), "Drag me");
    ExpectScreenFileAndPrintAgree("narrow.ks");
    SDimension16 reopened;
    OnlyText().GetFrameSize(reopened);
    EXPECT_EQ(reopened.width, after.right - after.left);
}

// A size, font or face given to some letters of a text lands on exactly those letters, however
// they were selected and whatever the magnification: the screen shows the chosen letters at the
// chosen size at once (and their neighbours as they were), the saved file holds the same letters
// at the chosen size in points, and the file opened again and a print show what the screen showed.
TEST_F(TextSigns, AStyleGivenToSelectedLettersIsWhatTheScreenTheFileAndAPrintHold) {
    // Shift+arrows at 100 %, the style given, then the magnification chosen with the letters
    // still selected.
    enum class Selecting { DragFromInsideALetter, ShiftArrows, DoubleClick, All, ShiftArrowsThenMagnified };
    enum class Giving { Size, Font, Bold };
    const SInt16 serif = FontRegistry::Shared().GetFNum("DejaVu Serif");
    ASSERT_NE(serif, 0);
    ASSERT_NE(serif, gTextStyle.tsFont);
    const SInt16 serifItem = UFontMenu::GetFontItemNumber(serif);
    ASSERT_GT(serifItem, 0);
    // A family the file names as it is named here.
    const SInt16 sans = FontRegistry::Shared().GetFNum("DejaVu Sans");
    ASSERT_NE(sans, 0);
    int made = 0;
    for (const SInt16 magnificationItem : {1, 2, 3}) {
        for (const Selecting selecting :
             {Selecting::DragFromInsideALetter, Selecting::ShiftArrows, Selecting::DoubleClick,
              Selecting::All, Selecting::ShiftArrowsThenMagnified}) {
            for (const Giving giving : {Giving::Size, Giving::Font, Giving::Bold}) {
                SCOPED_TRACE(testing::Message()
                             << "magnification item " << magnificationItem << ", selecting " << int(selecting)
                             << ", giving " << int(giving));
                ASSERT_TRUE(Choose(cmd_New));
                doc = Newest();
                const bool magnifiedLast = selecting == Selecting::ShiftArrowsThenMagnified;
                ChooseMagnification(magnifiedLast ? 1 : magnificationItem);
                // Room for the text at 400 %.
                Window().DoSetBounds(Rect{30, 0, 790, 795});
                gTextStyle = TextStyle{};
                gTextStyle.tsFont = sans;
                gTextStyle.tsSize = 9;
                // Inside the page's margins, whose lines an unmasked text shows through it.
                // At the same place on screen as the others once magnified.
                const SInt32 at =
                    magnifiedLast ? 160 / (magnificationItem == 3 ? 4 : magnificationItem) : 150;
                MakeText(InScore(at, at), 0, "sun moon star");
                CText& text = OnlyText();
                CKSWASTEEdit& pane = text.GetEditPane();
                SInt32 from = 4;
                SInt32 to = 8;
                switch (selecting) {
                case Selecting::DragFromInsideALetter: {
                    const Point m0 = PortPointOf(text, 4);
                    const Point m1 = PortPointOf(text, 5);
                    const Point end = PortPointOf(text, 8);
                    // Pressed left of the middle of the m, released just before the blank.
                    Drag(Point{m0.v, SInt16((3 * m0.h + m1.h) / 4)}, Point{end.v, SInt16(end.h - 1)});
                    break;
                }
                case Selecting::ShiftArrows:
                case Selecting::ShiftArrowsThenMagnified:
                    for (int i = 0; i < 5; ++i) {
                        Key(kLeftArrow);
                    }
                    for (int i = 0; i < 4; ++i) {
                        Key(kLeftArrow, shiftKey);
                    }
                    break;
                case Selecting::DoubleClick:
                    DoubleClick(PortPointOf(text, 6));
                    break;
                case Selecting::All:
                    ASSERT_TRUE(Choose(cmd_SelectAll));
                    from = 0;
                    to = 13;
                    break;
                }
                SInt32 start = 0;
                SInt32 stop = 0;
                pane.GetTextSelection(start, stop);
                ASSERT_EQ(start, from);
                ASSERT_EQ(stop, to);
                const SLook plain{gTextStyle.tsFont, 0, 9};
                SLook chosen = plain;
                switch (giving) {
                case Giving::Size:
                    ASSERT_TRUE(Choose(LMenu::SyntheticCommand(UTextMenusBase::kSizeMenuID, 5)));
                    chosen.size = 18;
                    break;
                case Giving::Font:
                    ASSERT_TRUE(Choose(LMenu::SyntheticCommand(UTextMenusBase::kFontMenuID, serifItem)));
                    chosen.font = serif;
                    break;
                case Giving::Bold:
                    ASSERT_TRUE(Choose(CKSWASTEEdit::cmd_Bold));
                    chosen.face = bold;
                    break;
                }
                if (magnifiedLast) {
                    ChooseMagnification(magnificationItem);
                }
                const float m = Score().GetMagnification();
                ASSERT_EQ(m, magnificationItem == 3 ? 4.0f : float(magnificationItem));
                std::vector<SLook> expected(13, plain);
                std::fill(expected.begin() + from, expected.begin() + to, chosen);
                EXPECT_EQ(LooksOf(pane, m), expected) << "on screen";
                // The letters shown, the text finished: a chosen size makes them twice as tall as
                // letters of the same height left as they were.
                Key(kEscape);
                const QImage shown = Shown(Window(), text);
                const int sun = InkHeightOf(text, shown, 0, 3);
                const int moon = InkHeightOf(text, shown, 4, 8);
                EXPECT_GE(sun, int(4 * m)) << "9 points at the magnification";
                if (giving == Giving::Size && selecting != Selecting::All) {
                    EXPECT_NEAR(double(moon) / sun, 2.0, 0.3) << moon << " pixels against " << sun;
                }
                ExpectScreenFileAndPrintAgree("chosen" + std::to_string(++made) + ".ks");
                const FSSpec saved = File("chosen" + std::to_string(made) + ".ks");
                EXPECT_EQ(StyleInFile(saved), expected);
            }
        }
    }
    ChooseMagnification(1);
    gTextStyle = TextStyle{};
    gTextStyle.tsSize = 12;
}

// Styled letters copied, or dragged, from a text of a score shown at one magnification into a text
// of a score shown at another keep their sizes in points: the screen shows them at once at their
// points times the magnification, the saved file holds their points, and the file opened again and
// a print show what the screen showed.
TEST_F(TextSigns, StyledLettersCopiedAtOneMagnificationKeepTheirPointsPastedAtAnother) {
    struct Case {
        SInt16 copiedAt; // magnification items: 1, 2, 3 are 100, 200, 400 %
        SInt16 pastedAt;
        bool dragged; // else copied and pasted
    };
    const Case cases[] = {{2, 1, false}, {1, 3, false}, {2, 2, false},
                          {3, 2, false}, {2, 1, true},  {1, 3, true}};
    const SInt16 sans = FontRegistry::Shared().GetFNum("DejaVu Sans");
    ASSERT_NE(sans, 0);
    const auto factor = [](SInt16 item) { return item == 3 ? 4.0f : float(item); };
    int made = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "copied at item " << c.copiedAt << ", pasted at item "
                                        << c.pastedAt << (c.dragged ? ", dragged" : ""));
        const auto newScore = [&](SInt16 magnificationItem) { NewScoreAt(magnificationItem, sans); };
        // "sun moon" with "moon" at 18 points, selected.
        const auto makeSource = [&] {
            newScore(c.copiedAt);
            MakeText(InScore(150, 150), 0, "sun moon");
            for (int i = 0; i < 4; ++i) {
                Key(kLeftArrow, shiftKey);
            }
            ASSERT_TRUE(Choose(LMenu::SyntheticCommand(UTextMenusBase::kSizeMenuID, 5)));
        };
        if (!c.dragged) {
            makeSource();
            ASSERT_TRUE(Choose(cmd_Copy));
            Key(kEscape);
            newScore(c.pastedAt);
            MakeText(InScore(150, 150), 0, "sun ");
            ASSERT_TRUE(Choose(cmd_Paste));
        } else {
            newScore(c.pastedAt);
            MakeText(InScore(150, 150), 0, "sun ");
            Key(kEscape);
            CKSDoc* const into = doc;
            CText& target = OnlyText();
            makeSource();
            CText& source = OnlyText();
            FakeDrag fake;
            fake.MoveTo(into->GetWindow(), PortPointOf(target, 4));
            fake.DropWith(optionKey);
            const Point from = PortPointOf(source, 6);
            events->AdvanceTicks(60)
                .Press(Global(from))
                .MoveTo(Global(Point{from.v + 6, from.h + 6}))
                .Release();
            Run();
            // The source's score closed, the other one is in front.
            Key(kEscape);
            questions.AnswerNext(SaveChangesAnswer::DontSave);
            ASSERT_TRUE(Choose(cmd_Close));
            doc = into;
            Window().Select();
        }
        const float m = Score().GetMagnification();
        ASSERT_EQ(m, factor(c.pastedAt));
        CText& text = OnlyText();
        ASSERT_EQ(text.GetTextBytes(), "sun moon");
        std::vector<SLook> expected(8, SLook{sans, 0, 9});
        std::fill(expected.begin() + 4, expected.end(), SLook{sans, 0, 18});
        EXPECT_EQ(LooksOf(text.GetEditPane(), m), expected) << "on screen";
        Key(kEscape);
        const QImage shown = Shown(Window(), text);
        const int sun = InkHeightOf(text, shown, 0, 3);
        const int moon = InkHeightOf(text, shown, 4, 8);
        EXPECT_GE(sun, int(4 * m)) << "9 points at the magnification";
        EXPECT_NEAR(double(moon) / sun, 2.0, 0.3) << moon << " pixels against " << sun;
        ExpectScreenFileAndPrintAgree("pasted" + std::to_string(++made) + ".ks");
        EXPECT_EQ(StyleInFile(File("pasted" + std::to_string(made) + ".ks")), expected);
    }
    ChooseMagnification(1);
    gTextStyle = TextStyle{};
    gTextStyle.tsSize = 12;
}

// A text sign or a staff copied from a score shown at one magnification and pasted into a score
// shown at another keeps its size in points: the saved file holds the sizes of the text's letters
// and the staff's frame as the file of the score it was copied from holds them.
TEST_F(TextSigns, SignsCopiedAtOneMagnificationKeepTheirPointsPastedAtAnother) {
    constexpr CommandT cmd_AddStaves = 7000;
    const SInt16 sans = FontRegistry::Shared().GetFNum("DejaVu Sans");
    ASSERT_NE(sans, 0);
    // Read as written: a score opened takes the magnification shown.
    const auto staffSizeInFile = [&](const std::string& name) {
        SDimension32 size{};
        const float shown = gMagFactor;
        gMagFactor = 1;
        WithSavedScore(File(name), [&](CScore& score) {
            ASSERT_EQ(score.GetStaffList().GetCount(), 1);
            score.GetStaffList()[1]->GetFrameSize(size);
        });
        gMagFactor = shown;
        return std::pair{size.width, size.height};
    };
    const auto newScore = [&](SInt16 magnificationItem) { NewScoreAt(magnificationItem, sans); };
    // Magnification items: 1, 2, 3 are 100, 200, 400 %.
    const std::pair<SInt16, SInt16> cases[] = {{2, 1}, {1, 3}, {2, 2}};
    int made = 0;
    for (const auto& [copiedAt, pastedAt] : cases) {
        for (const bool staff : {false, true}) {
            SCOPED_TRACE(testing::Message() << (staff ? "a staff" : "a text") << " copied at item "
                                            << copiedAt << ", pasted at item " << pastedAt);
            newScore(copiedAt);
            if (staff) {
                InModeChooseAnsweringOK('s', cmd_AddStaves);
                Rect frame;
                Score().GetStaffList()[1]->CalcPortFrameRect(frame);
                Click(Point{SInt16((frame.top + frame.bottom) / 2), SInt16((frame.left + frame.right) / 2)});
                ASSERT_TRUE(Score().GetStaffList()[1]->IsHot());
            } else {
                // "sun moon" with "moon" at 18 points.
                MakeText(InScore(150, 150), 0, "sun moon");
                for (int i = 0; i < 4; ++i) {
                    Key(kLeftArrow, shiftKey);
                }
                ASSERT_TRUE(Choose(LMenu::SyntheticCommand(UTextMenusBase::kSizeMenuID, 5)));
                Key(kEscape);
                Key('a');
                Click(PortPointOf(OnlyText(), 1));
                ASSERT_TRUE(OnlyText().IsHot());
            }
            ASSERT_TRUE(Choose(cmd_Copy));
            const std::string from = "copied" + std::to_string(++made) + ".ks";
            SaveAs(from);
            newScore(pastedAt);
            ASSERT_TRUE(Choose(cmd_Paste));
            const std::string to = "pasted" + std::to_string(made) + ".ks";
            SaveAs(to);
            if (staff) {
                EXPECT_EQ(staffSizeInFile(to), staffSizeInFile(from));
            } else {
                std::vector<SLook> expected(8, SLook{sans, 0, 9});
                std::fill(expected.begin() + 4, expected.end(), SLook{sans, 0, 18});
                EXPECT_EQ(StyleInFile(File(from)), expected);
                EXPECT_EQ(StyleInFile(File(to)), expected);
            }
        }
    }
    ChooseMagnification(1);
    gTextStyle = TextStyle{};
    gTextStyle.tsSize = 12;
}

// At 200 % the Size menu marks the size in points that the selected letters share, whatever the
// size new texts take, and Larger steps the selection by a point as printed.
TEST_F(TextSigns, TheSizeMenuMarksTheSelectionsPointsAtTwiceTheSize) {
    ChooseMagnification(2);
    gTextStyle.tsSize = 12;
    MakeText(InScore(60, 80), 0, "abc def ghi");
    CKSWASTEEdit& pane = OnlyText().GetEditPane();
    for (int i = 0; i < 3; ++i) {
        Key(kLeftArrow, shiftKey);
    }
    EXPECT_EQ(SizeMark(3), checkMark) << "12 Point";
    EXPECT_EQ(SizeMark(6), noMark) << "24 Point";
    ASSERT_TRUE(Choose(LMenu::SyntheticCommand(UTextMenusBase::kSizeMenuID, 5)));
    EXPECT_EQ(SizeMark(5), checkMark) << "18 Point";
    EXPECT_EQ(pane.SelectionStyle().tsSize, 18);
    ASSERT_TRUE(Choose(cmd_SelectAll));
    EXPECT_EQ(SizeMark(3), noMark) << "12 and 18 points selected";
    EXPECT_EQ(SizeMark(5), noMark) << "12 and 18 points selected";
    Key(kLeftArrow);
    DoubleClick(PortPointOf(OnlyText(), 1));
    SInt32 start = 0;
    SInt32 end = 0;
    pane.GetTextSelection(start, end);
    ASSERT_EQ(end - start, 3);
    EXPECT_EQ(SizeMark(3), checkMark) << "abc, though new texts take 18 points";
    EXPECT_EQ(SizeMark(5), noMark);
    ASSERT_TRUE(Choose(CKSWASTEEdit::cmd_SizeUp));
    EXPECT_EQ(pane.SelectionStyle().tsSize, 13);
    Key(kEscape);
    SaveAs("marked.ks");
    const std::vector<SLook> looks = StyleInFile(File("marked.ks"));
    ASSERT_EQ(looks.size(), 11u);
    EXPECT_EQ(looks[0].size, 13);
    EXPECT_EQ(looks[5].size, 12);
    EXPECT_EQ(looks[8].size, 18);
    ChooseMagnification(1);
    gTextStyle.tsSize = 12;
}

// A text's frame is in points, as its sizes are: a text made by a click (its width follows what is
// typed) or dragged out to a width, typed or edited at any magnification and zoomed there and back,
// is saved as the same text made and typed at 100 % is, byte for byte; no zoom takes its frame past
// its page's right edge; and the page prints as that text's page prints. A text turned into a
// rotated text keeps its frame too. The text is masked and lies left of another text, so that a
// print shows how far its frame reaches. Twenty e's are wider at 400 % than four times their width
// at 100 % (each letter's width is rounded to whole pixels at each size).
TEST_F(TextSigns, ATextsFrameIsInPointsWhateverTheMagnificationItWasMadeOrSeenAt) {
    constexpr CommandT cmd_AddWhiteSpace = 3060;
    constexpr CommandT cmd_RotateCounterClockwise = 30140;
    const SInt16 sans = FontRegistry::Shared().GetFNum("DejaVu Sans");
    ASSERT_NE(sans, 0);
    const auto factor = [](SInt16 item) { return item == 3 ? 4 : SInt32(item); };
    enum class Way { Click, Drag };
    // A text typed in two parts: the second is typed at another magnification where a case says so.
    const std::pair<std::string, std::string> typings[] = {{"Plain", " note"}, {"eeeeeeeeee", "eeeeeeeeee"}};
    std::pair<std::string, std::string> typing;
    struct Case {
        const char* what;
        SInt16 madeAt;             // magnification item (1, 2, 3: 100, 200, 400 %) the text is typed at
        SInt16 restTypedAt;        // 0: typed whole; else its second part typed at this item
        std::vector<SInt16> zooms; // chosen after, in order; saved at the last
    };
    const Case cases[] = {
        {"100 -> 400 -> 100", 1, 0, {3, 1}},           {"100 -> 200 -> 100", 1, 0, {2, 1}},
        {"typed at 200, then 100", 2, 0, {1}},         {"typed and saved at 200", 2, 0, {}},
        {"typed and saved at 400", 3, 0, {}},          {"typed at 400 -> 200 -> 100", 3, 0, {2, 1}},
        {"edited at 400, saved there", 1, 3, {}},      {"edited at 400, then 100", 1, 3, {1}},
        {"100 -> 400 -> 200 -> 400", 1, 0, {3, 2, 3}},
    };
    // Every text and rotated text ends within the page, its right edge at the page's at most.
    const auto expectWithinPage = [&] {
        SPoint32 image;
        Score().GetImageLocation(image);
        for (LPane* sign : Score().GetSubPanes()) {
            if (dynamic_cast<CText*>(sign) == nullptr && dynamic_cast<CRotatedText*>(sign) == nullptr) {
                continue;
            }
            SDimension16 frame;
            sign->GetFrameSize(frame);
            SPoint32 at;
            sign->GetFrameLocation(at);
            EXPECT_LE(at.h - image.h + frame.width, Score().GetPageWidth())
                << "frame " << frame.width << " at " << at.h - image.h << ", magnification "
                << Score().GetMagnification();
        }
    };
    // A new score at 100 % with a text "XXXX" to the right and one by the page's right edge; then
    // the text made by way at item, typed, masked, maybe edited at another magnification, and
    // maybe rotated.
    const auto makeText = [&](Way way, const Case& c, bool rotated) {
        NewScoreAt(1, sans);
        gTextStyle.tsSize = 12;
        MakeText(InScore(110, 40), 0, "XXXX");
        Key(kEscape);
        MakeText(InScore(560, 40), 0, "Edge");
        Key(kEscape);
        ChooseMagnification(c.madeAt);
        const SInt32 m = factor(c.madeAt);
        Key('t');
        if (way == Way::Click) {
            Click(InScore(30 * m, 40 * m));
        } else {
            Drag(InScore(30 * m, 40 * m), InScore(100 * m, 40 * m));
        }
        const auto& [first, rest] = typing;
        Type(c.restTypedAt == 0 ? first + rest : first);
        Key(kEscape);
        ASSERT_EQ(AllTexts().size(), 3u);
        CText& text = *AllTexts().back();
        if (c.restTypedAt != 0) {
            ChooseMagnification(c.restTypedAt);
            Key('t');
            Click(PortPointOf(text, SInt32(first.size())));
            ASSERT_EQ(EditedPane(), &text.GetEditPane());
            Type(rest);
            Key(kEscape);
        }
        ASSERT_EQ(Texts(Score()), (std::vector<std::string>{"XXXX", "Edge", first + rest}));
        Key('a');
        Click(PortPointOf(text, 1));
        ASSERT_TRUE(text.IsHot());
        ASSERT_TRUE(Choose(cmd_AddWhiteSpace));
        if (rotated) {
            ASSERT_TRUE(Choose(cmd_RotateCounterClockwise));
            UDeferredDelete::Flush();
            ASSERT_EQ(AllTexts().size(), 2u);
            const TArray<LPane*> signs = Score().GetSubPanes();
            ASSERT_EQ(std::count_if(signs.begin(), signs.end(),
                                    [](LPane* sub) { return dynamic_cast<CRotatedText*>(sub) != nullptr; }),
                      1);
        }
        expectWithinPage();
    };
    int made = 0;
    for (const auto& typed : typings) {
        for (const Way way : {Way::Click, Way::Drag}) {
            for (const bool rotated : {false, true}) {
                typing = typed;
                const std::string kind =
                    typed.first + "-" + (way == Way::Click ? "click" : "drag") + (rotated ? "-rotated" : "");
                makeText(way, Case{"made at 100", 1, 0, {}}, rotated);
                const std::string reference = kind + ".ks";
                SaveAs(reference);
                const QImage printed = PrintedSheet(Score());
                ASSERT_FALSE(CloseAsks());
                for (const Case& c : cases) {
                    SCOPED_TRACE(testing::Message() << kind << ", " << c.what);
                    makeText(way, c, rotated);
                    for (const SInt16 item : c.zooms) {
                        ChooseMagnification(item);
                        expectWithinPage();
                    }
                    const std::string name = kind + std::to_string(++made) + ".ks";
                    SaveAs(name);
                    EXPECT_EQ(Bytes(File(name)), Bytes(File(reference)));
                    ChooseMagnification(1);
                    expectWithinPage();
                    EXPECT_TRUE(PrintedSheet(Score()) == printed) << "printed otherwise";
                    EXPECT_FALSE(CloseAsks()) << "saved: nothing to ask";
                }
            }
        }
    }
    ChooseMagnification(1);
    gTextStyle = TextStyle{};
    gTextStyle.tsSize = 12;
}

// A score saved with a text's frame wider than its page (as a text made by a click was saved when
// a zoom widened it) reads as it was written: opened and saved, at 100 % or after a zoom there and
// back, or opened at 400 %, it gives the same bytes; nothing changes the user's file behind their
// back.
TEST_F(TextSigns, AFileWithATextWiderThanItsPageReadsAsItIsWritten) {
    const SInt16 sans = FontRegistry::Shared().GetFNum("DejaVu Sans");
    ASSERT_NE(sans, 0);
    NewScoreAt(1, sans);
    gTextStyle.tsSize = 12;
    MakeText(InScore(100, 100), 0, "Plain note");
    Key(kEscape);
    CText& text = OnlyText();
    SDimension16 frame;
    text.GetFrameSize(frame);
    // 845 wide, as the fault left a text edited at 400 %.
    text.ResizeImageBy(845 - frame.width, 0, false);
    text.ResizeFrameBy(845 - frame.width, 0, false);
    text.GetFrameSize(frame);
    ASSERT_EQ(frame.width, 845);
    SaveAs("widened.ks");
    const std::string written = Bytes(File("widened.ks"));
    struct Case {
        const char* what;
        SInt16 openedAt;           // magnification item
        std::vector<SInt16> zooms; // then chosen, in order
    };
    const Case cases[] = {
        {"opened and saved", 1, {}},
        {"opened, 400 % and back", 1, {3, 1}},
        {"opened at 400 %", 3, {}},
        {"opened at 200 %, 100 %", 2, {1}},
    };
    int saved = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChooseMagnification(c.openedAt);
        ASSERT_NE(app->OpenDocument(File("widened.ks")), nullptr);
        doc = Newest();
        ASSERT_EQ(OnlyText().GetTextBytes(), "Plain note");
        for (const SInt16 item : c.zooms) {
            ChooseMagnification(item);
        }
        const std::string name = "resaved" + std::to_string(++saved) + ".ks";
        SaveAs(name);
        EXPECT_EQ(Bytes(File(name)), written);
        EXPECT_FALSE(CloseAsks()) << "saved: nothing to ask";
    }
    ChooseMagnification(1);
    gTextStyle = TextStyle{};
    gTextStyle.tsSize = 12;
}

} // namespace
