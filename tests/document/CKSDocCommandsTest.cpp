// The score document's commands: which are available in which state, the keys, the arrangement
// commands and the Window menu.

#include "CKSDoc.h"
#include "CKSSymbolAlignAction.h"
#include "CKSWASTEEdit.h"
#include "CNonStretchSymbol.h"
#include "CRotatedText.h"
#include "CScore.h"
#include "CStaff.h"
#include "CSuccession.h"
#include "CText.h"
#include "LMenu.h"
#include "LMenuBar.h"
#include "LWindow.h"
#include "MenuPath.h"
#include "OpenApp.h"
#include "ScoreBuilder.h"
#include "UDeferredDelete.h"
#include "UDesktop.h"
#include "UNotationFonts.h"
#include "USizeMenu.h"
#include "UTextMenusBase.h"
#include "WASTE.h"
#include "globals.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using TestApp = OpenApp;

// Empties the list before deleting the signs, working from a copy, so the list never holds a
// pointer to a deleted sign while destructors run. An empty list is fine.
void DeleteAll(TArray<CSymbol*>& list) {
    const std::vector<CSymbol*> signs = list.Items();
    list.RemoveAllItemsAfter(0);
    for (CSymbol* sign : signs) {
        delete sign;
    }
}

// Gives each test its own application, menu bar and one new score document, with helpers that
// place signs, select them and ask for a command's status. The selection, the modes, the queue,
// the clipboard and the grid size are globals that outlive a test, so TearDown has to put back
// what a test may have changed.
class DocCommands : public ::testing::Test {
protected:
    void SetUp() override {
        // A static, so the fonts are activated once, at the first SetUp, and stay active for the
        // tests that follow.
        static const auto fonts = UNotationFonts::Activate();
        (void)fonts;
        app = std::make_unique<TestApp>();
        menuBar = std::make_unique<LMenuBar>(ResIDT(128));
        LCommander::SwitchTarget(app.get());
        gDrawingMode = 0;
        gInStaffMode = gInMeasureMode = gInFloorplanMode = false;
        doc = NewDoc();
        ASSERT_NE(doc, nullptr);
        score = doc->GetScore();
    }
    void TearDown() override {
        // The selection is cleared before signs are deleted, so that it does not keep pointers to
        // them.
        CSymbol::MakeAllCold();
        DeleteAll(gPlacementList);
        DeleteAll(gClipboard);
        gDrawingMode = 0;
        gInStaffMode = gInMeasureMode = gInFloorplanMode = false;
        gTextAlignment = 0;
        gSqSize = mSavedSqSize;
        // Flushed on both sides of the application's end: first what the test left to be deleted,
        // then what closing the application adds. The menu bar goes last, so it is still there
        // while the application shuts down.
        UDeferredDelete::Flush();
        app.reset();
        UDeferredDelete::Flush();
        menuBar.reset();
    }
    CKSDoc* NewDoc() {
        app->ProcessCommand(cmd_New);
        const auto& docs = LDocument::GetDocumentList();
        // The document list counts from 1, so the index equal to the count is the newest document.
        // The result is null when the list is empty or the newest document is of another class.
        return docs.GetCount() > 0 ? dynamic_cast<CKSDoc*>(docs[docs.GetCount()]) : nullptr;
    }
    CNonStretchSymbol* Glyph(SInt32 h, SInt32 v) {
        auto* sign = new CNonStretchSymbol(SInt16(6101), SInt16(15));
        // The sign goes inside the score before it is placed, because its place is measured in the
        // image of the view that holds it.
        sign->PutInside(score, true);
        sign->PlaceInSuperImageAt(h, v, false);
        sign->Show();
        return sign;
    }
    CSuccession* Succession(SInt32 h, SInt32 v) {
        auto* sign = CSuccession::MakeSuccession(CSuccession::OutwardSuccession);
        sign->PutInside(score, true);
        sign->PlaceInSuperImageAt(h, v, false);
        sign->Show();
        return sign;
    }
    static void Select(std::initializer_list<CSymbol*> signs) {
        // Heat is toggled, not set, so everything has to be cold first; a sign that was already
        // selected would otherwise be dropped. For the same reason a sign must not be listed
        // twice.
        CSymbol::MakeAllCold();
        for (CSymbol* sign : signs) {
            sign->ToggleHeat();
        }
    }
    Boolean Enabled(CommandT command) {
        Boolean enabled = false, usesMark = false;
        UInt16 mark = 0;
        Str255 name;
        doc->ProcessCommandStatus(command, enabled, usesMark, mark, name);
        return enabled;
    }
    UInt16 Mark(CommandT command) {
        Boolean enabled = false, usesMark = false;
        UInt16 mark = 0;
        Str255 name;
        doc->ProcessCommandStatus(command, enabled, usesMark, mark, name);
        // 0xFFFF stands for a command that uses no mark at all, which keeps it apart from 0, a
        // command that uses marks but carries none now.
        return usesMark ? mark : 0xFFFF;
    }
    // This is the frame's location, which shifts when the score is scrolled; InImage gives places
    // that do not.
    static SPoint32 Location(const LPane& pane) {
        SPoint32 at;
        pane.GetFrameLocation(at);
        return at;
    }
    // A sign of the given size at (h, v) of the score's image.
    CSuccession* Box(SInt32 h, SInt32 v, SInt32 width, SInt32 height) {
        CSuccession* sign = Succession(h, v);
        // Frame and image get the same size, replacing the one the sign was made with, so the
        // alignment tests can work with known edges.
        sign->ResizeFrameTo(width, height, false);
        sign->ResizeImageTo(width, height, false);
        return sign;
    }
    // Where the signs stand in the score's image.
    std::vector<SPoint32> InImage(std::initializer_list<const CSymbol*> signs) const {
        SPoint32 image;
        score->GetImageLocation(image);
        std::vector<SPoint32> at;
        for (const CSymbol* sign : signs) {
            const SPoint32 frame = Location(*sign);
            // Taking away the image's own location leaves a place within the score: a frame at 110
            // in an image that starts at 10 stands at 100.
            at.push_back(SPoint32{frame.h - image.h, frame.v - image.v});
        }
        return at;
    }
    static EventRecord Key(UInt8 character, UInt16 modifiers = 0) {
        EventRecord event;
        event.what = keyDown;
        event.message = character;
        event.modifiers = modifiers;
        return event;
    }

    std::unique_ptr<TestApp> app;
    std::unique_ptr<LMenuBar> menuBar;
    // Not owned by the fixture: the document comes from the application's document list, and score
    // belongs to the document. Neither may be used after app is reset.
    CKSDoc* doc = nullptr;
    CScore* score = nullptr;
    // Saved when the fixture is constructed, before SetUp and the test body, so it holds the value
    // from before any change the test makes.
    SInt32 mSavedSqSize = gSqSize;
};

// The states the enabling rules tell apart.
enum class EState {
    Nothing,
    OneGlyph,
    TwoGlyphs,
    Succession,
    QueueOnly,
    MeasureModeGlyph,
    OneStaff,
    StaffModeTwoStaves,
    StaffModeNothing,
    FloorplanMode,
    ClipboardOnly
};

// One state with commands that must be available in it and commands that must not. A command in
// neither list is not checked for that state, apart from the alignment and move commands, which
// are checked in every state.
struct SStatusCase {
    EState state;
    std::vector<CommandT> enabled;
    std::vector<CommandT> disabled;
};

TEST_F(DocCommands, EnablingFollowsSelectionModesAndLists) {
    // These ten share one rule, at least two selected signs, and are checked against it in each
    // state below.
    const std::vector<CommandT> aligns = {12000, 12010, 12020, 12030, 12040,
                                          12050, 12060, 12070, 12080, 12090};
    // These need something to move, which may be a selected sign or one still waiting in the
    // placement queue.
    const std::vector<CommandT> moves = {10000, 10010, 10020, 10030, 11000,
                                         11010, 11020, 11030, 30000, 30010};
    const std::vector<SStatusCase> cases = {
        {EState::Nothing,
         {6, 6000, 6040, 24000, 30030, 30150},
         {12, 13, 14, 15, 2000, 3030, 3090, 7000, 7010, 9000, 10000, 11030, 12000, 15000, 23000, 25000,
          25090}},
        {EState::OneGlyph,
         {12, 13, 15, 2000, 3010, 3030, 3040, 3050, 3060, 3080, 3090, 3095, 10000, 23000, 25090, 30060,
          30140},
         {14, 3000, 3020, 7010, 8000, 9010, 12000, 12090, 14010, 17000}},
        {EState::TwoGlyphs, {3020, 12000, 12050, 12090}, {3000}},
        {EState::Succession, {3000, 3060}, {30060, 30140, 12000}},
        {EState::QueueOnly, {10000, 10030, 11000, 3030, 3010, 30000}, {12, 13, 15, 3090, 3060, 23000}},
        {EState::MeasureModeGlyph, {15, 3060, 10000}, {12, 13, 2000, 3030, 3090, 3000}},
        {EState::OneStaff, {7010, 7020}, {7000, 7030, 7040, 8000}},
        {EState::StaffModeTwoStaves, {7000, 7010, 7030, 7040, 3090, 12000}, {3030, 3020}},
        {EState::StaffModeNothing, {7000}, {7010, 7030}},
        {EState::FloorplanMode, {9000}, {9010, 7000}},
        {EState::ClipboardOnly, {14}, {12, 15}},
    };
    for (const SStatusCase& c : cases) {
        // The trace prints the state's position in EState, counted from 0, so 4 means QueueOnly.
        SCOPED_TRACE(int(c.state));
        // Selection, modes and both lists start afresh for each case, but signs placed by earlier
        // cases stay on the page. The expected results must therefore not depend on what the page
        // holds.
        CSymbol::MakeAllCold();
        gInStaffMode = gInMeasureMode = gInFloorplanMode = false;
        DeleteAll(gPlacementList);
        DeleteAll(gClipboard);
        switch (c.state) {
        case EState::Nothing:
            break;
        case EState::OneGlyph:
            Select({Glyph(100, 100)});
            break;
        case EState::TwoGlyphs:
            Select({Glyph(100, 100), Glyph(150, 120)});
            break;
        case EState::Succession:
            Select({Succession(200, 200)});
            break;
        case EState::QueueOnly:
            // Queued but neither on the page nor selected, which separates commands that accept
            // waiting signs from those that need a selection.
            gPlacementList.AddItem(new CNonStretchSymbol(SInt16(6101), SInt16(15)));
            break;
        case EState::MeasureModeGlyph:
            gInMeasureMode = true;
            Select({Glyph(100, 100)});
            break;
        case EState::OneStaff:
            Select({ScoreBuilder::AddStaff(*score, 40, 300, 2)});
            break;
        case EState::StaffModeTwoStaves:
            gInStaffMode = true;
            Select({ScoreBuilder::AddStaff(*score, 40, 300, 2), ScoreBuilder::AddStaff(*score, 200, 300, 2)});
            break;
        case EState::StaffModeNothing:
            gInStaffMode = true;
            break;
        case EState::FloorplanMode:
            gInFloorplanMode = true;
            break;
        case EState::ClipboardOnly:
            gClipboard.AddItem(new CNonStretchSymbol(SInt16(6101), SInt16(15)));
            break;
        }
        for (CommandT command : c.enabled) {
            EXPECT_TRUE(Enabled(command)) << command;
        }
        for (CommandT command : c.disabled) {
            EXPECT_FALSE(Enabled(command)) << command;
        }
        // Worked out from the real list, not from the table: TwoGlyphs has 2 selected, so all ten
        // alignments are expected, while OneGlyph has 1 and expects none.
        const bool s2 = gSelectionList.GetCount() >= 2;
        for (CommandT command : aligns) {
            EXPECT_EQ(Enabled(command), s2) << command;
        }
        // In QueueOnly nothing is selected but one sign waits, so the moves are expected although
        // the alignments are not.
        const bool anything = gSelectionList.GetCount() > 0 || gPlacementList.GetCount() > 0;
        for (CommandT command : moves) {
            EXPECT_EQ(Enabled(command), anything) << command;
        }
    }
}

TEST_F(DocCommands, FaceAndAlignmentCommandsToggleAndCarryTheirMarks) {
    // The starting face is set here because the style is a global that an earlier test may have
    // changed.
    gTextStyle.tsFace = normal;
    EXPECT_EQ(Mark(401), 18);
    ASSERT_TRUE(doc->ProcessCommand(402)); // bold
    EXPECT_EQ(gTextStyle.tsFace, bold);
    EXPECT_EQ(Mark(402), 18);
    EXPECT_EQ(Mark(401), 0);
    // The same command a second time takes bold away again, which leaves the plain face.
    ASSERT_TRUE(doc->ProcessCommand(402));
    EXPECT_EQ(gTextStyle.tsFace, normal);
    ASSERT_TRUE(doc->ProcessCommand(414));
    EXPECT_EQ(gTextAlignment, -1);
    // The three alignment items exclude each other: choosing one marks it and leaves the other two
    // without a mark.
    EXPECT_EQ(Mark(414), 18);
    EXPECT_EQ(Mark(412), 0);
    EXPECT_EQ(Mark(413), 0);
}

TEST_F(DocCommands, ArrowKeysMoveTheSelectionByAPixelOrAGridSquare) {
    // A square of 7 keeps the Shift step distinct from the single pixel of the plain arrows.
    gSqSize = 7;
    CNonStretchSymbol* sign = Glyph(100, 100);
    Select({sign});
    const SPoint32 start = Location(*sign);
    struct SCase {
        UInt8 key;
        UInt16 modifiers;
        SInt32 dh, dv;
    };
    const SCase cases[] = {{28, 0, -1, 0},     {29, 0, 1, 0},        {30, 0, 0, -1},
                           {31, 0, 0, 1},      {29, shiftKey, 7, 0}, {31, shiftKey, 0, 7},
                           {28, cmdKey, 0, 0}, {30, cmdKey, 0, -1}};
    // The expected place is carried from key to key, as the sign is not put back in between. After
    // all eight keys it stands 7 to the right of and 6 below its start.
    SInt32 h = start.h, v = start.v;
    for (const SCase& c : cases) {
        // The key must be reported as handled even where nothing moves, as with Command and key
        // 28; Command with key 30 still moves the sign up by a pixel.
        EXPECT_TRUE(doc->HandleKeyPress(Key(c.key, c.modifiers)));
        h += c.dh;
        v += c.dv;
        EXPECT_EQ(Location(*sign).h, h) << int(c.key);
        EXPECT_EQ(Location(*sign).v, v) << int(c.key);
    }
    gInMeasureMode = true;
    // In measure mode the arrow is still taken as handled, but the selected sign stays where it
    // was.
    EXPECT_TRUE(doc->HandleKeyPress(Key(31)));
    EXPECT_EQ(Location(*sign).v, v);
}

TEST_F(DocCommands, MovingAStaffCarriesItsContents) {
    CStaff* staff = ScoreBuilder::AddStaff(*score, 40, 300, 2);
    // Guards the next line, which takes the first pane inside the staff; that pane is not selected
    // itself, so it can only move along with the staff.
    ASSERT_GT(staff->GetSubPanes().GetCount(), 0);
    LPane* inside = staff->GetSubPanes()[1];
    SPoint32 before;
    inside->GetFrameLocation(before);
    Select({staff});
    ASSERT_TRUE(doc->ProcessCommand(10030)); // right by a pixel
    SPoint32 after;
    inside->GetFrameLocation(after);
    EXPECT_EQ(after.h, before.h + 1);
}

TEST_F(DocCommands, DeleteWithNothingSelectedKeepsTheLastUndo) {
    CNonStretchSymbol* a = Glyph(100, 100);
    Glyph(200, 100);
    const SInt32 before = score->GetSubPanes().GetCount();
    Select({a});
    ASSERT_TRUE(doc->ProcessCommand(15));
    ASSERT_EQ(score->GetSubPanes().GetCount(), before - 1);
    // With the selection gone, the delete key is handled but must not post an action of its own,
    // as that would take the place of the Clear that the next line undoes.
    EXPECT_TRUE(doc->HandleKeyPress(Key(8)));
    ASSERT_TRUE(doc->ProcessCommand(cmd_Undo)); // still the undo of the Clear
    EXPECT_EQ(score->GetSubPanes().GetCount(), before);
}

// Each item of Arrange's alignments, chosen from the menu, lines the signs up by its own rule, and
// Undo puts them back. The three signs differ in every size and place, so that each rule puts
// them somewhere no other rule does.
TEST_F(DocCommands, EachAlignmentOfTheMenuLinesUpTheSignsByItsOwnRule) {
    struct SCase {
        std::string_view item;
        std::vector<SPoint32> expected; // a, b, c afterwards, in the score's image
    };
    // a (100, 200) 20 x 10, b (50, 150) 30 x 40, c (200, 300) 10 x 10, selected in that order.
    const SCase cases[] = {
        {"Align Tops", {{100, 150}, {50, 150}, {200, 150}}},
        {"Align Bottoms", {{100, 300}, {50, 270}, {200, 300}}},
        {"Align Left Edges", {{50, 200}, {50, 150}, {50, 300}}},
        {"Align Right Edges", {{190, 200}, {180, 150}, {200, 300}}},
        {"Align Vertical Middles", {{55, 200}, {50, 150}, {60, 300}}},
        {"Align Horizontal Middles", {{100, 165}, {50, 150}, {200, 165}}},
        {"Stack, Left Edges Aligned", {{50, 189}, {50, 150}, {50, 198}}},
        {"Stack, Right Edges Aligned", {{190, 149}, {180, 158}, {200, 197}}},
        {"Side by Side, Tops Aligned", {{50, 150}, {70, 150}, {100, 150}}},
        {"Side by Side, Bottoms Aligned", {{50, 300}, {70, 270}, {100, 300}}},
    };
    // Align Bottoms, for example, uses the lowest edge, c's 300 + 10 = 310, which gives tops of
    // 300, 270 and 300. Align Vertical Middles centres on b, at 50 + 15 = 65, so a moves to 55 and
    // c to 60.
    CSuccession* a = Box(100, 200, 20, 10);
    CSuccession* b = Box(50, 150, 30, 40);
    CSuccession* c3 = Box(200, 300, 10, 10);
    const std::vector<SPoint32> before = InImage({a, b, c3});
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.item);
        // Selected anew for each item and in the same order, because the side-by-side items lay
        // the signs out as a, b, c: a at 50, b at 50 + 20 = 70, c at 70 + 30 = 100.
        Select({a, b, c3});
        ASSERT_TRUE(ChooseMenuPath({"Arrange", c.item}));
        // Stacked signs overlap by one pixel: with left edges aligned, b starts at 150, a at 150 +
        // 40 - 1 = 189 and c at 189 + 10 - 1 = 198.
        EXPECT_EQ(InImage({a, b, c3}), c.expected);
        ASSERT_TRUE(LCommander::ProcessUserCommand(cmd_Undo));
        // A fatal check, since the next item's expected places hold only if the signs are back
        // where they began.
        ASSERT_EQ(InImage({a, b, c3}), before);
    }
}

// Arrange's Move by One Square and Move by One Pixel, chosen from the menu, move the selection by
// a grid square or a pixel in the item's direction. The square is not the usual 7 pixels here.
TEST_F(DocCommands, MoveItemsOfTheMenuMoveTheSelectionBySquaresAndPixels) {
    gSqSize = 10;
    CNonStretchSymbol* sign = Glyph(100, 100);
    Select({sign});
    struct SCase {
        std::string_view submenu, item;
        SInt32 dh, dv;
    };
    const SCase cases[] = {
        {"Move by One Square", "Up", 0, -10},   {"Move by One Square", "Down", 0, 10},
        {"Move by One Square", "Left", -10, 0}, {"Move by One Square", "Right", 10, 0},
        {"Move by One Pixel", "Up", 0, -1},     {"Move by One Pixel", "Down", 0, 1},
        {"Move by One Pixel", "Left", -1, 0},   {"Move by One Pixel", "Right", 1, 0},
    };
    // The expected place adds up over the items. Each pair of opposite moves cancels out, so the
    // sign is back at its start after every second item.
    SPoint32 at = Location(*sign);
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.submenu << " > " << c.item);
        ASSERT_TRUE(ChooseMenuPath({"Arrange", c.submenu, c.item}));
        at.h += c.dh;
        at.v += c.dv;
        EXPECT_EQ(Location(*sign), at);
    }
}

TEST_F(DocCommands, FrontAndBackChangeTheDrawingOrder) {
    CStaff* staff = ScoreBuilder::AddStaff(*score, 40, 300, 2);
    CNonStretchSymbol* a = Glyph(100, 100);
    CNonStretchSymbol* b = Glyph(120, 100);
    // Subpanes are drawn in list order, so a higher index lies further in front; indexes count
    // from 1.
    auto indexOf = [this](LPane* pane) { return score->GetSubPanes().FetchIndexOf(pane); };
    Select({staff});
    ASSERT_TRUE(doc->ProcessCommand(3095));
    EXPECT_EQ(indexOf(staff), 1);
    Select({a});
    ASSERT_TRUE(doc->ProcessCommand(3090));
    EXPECT_GT(indexOf(a), indexOf(b));
    // Sent to the back, a goes behind b but not behind the staff, so the three end in the order
    // staff, a, b.
    ASSERT_TRUE(doc->ProcessCommand(3095));
    EXPECT_LT(indexOf(a), indexOf(b));
    EXPECT_GT(indexOf(a), indexOf(staff)); // stays in front of the staves
}

TEST_F(DocCommands, WindowMenuListsDocumentsAndBringsTheChosenOneForward) {
    LMenuBar* bar = LMenuBar::GetCurrentMenuBar();
    ASSERT_NE(bar, nullptr);
    LMenu* menu = bar->FetchMenu(CWindowMenuDoc::kWindowMenuID);
    ASSERT_NE(menu, nullptr);
    // The number of items that do not stand for documents. One document is already open here,
    // hence the 1 taken off; the documents' items then follow at fixed + 1, fixed + 2 and so on.
    const SInt16 fixed = SInt16(menu->CountItems() - 1);
    CKSDoc* second = NewDoc();
    CKSDoc* third = NewDoc();
    const CommandT first = doc->GetWindowCommand();
    EXPECT_EQ(second->GetWindowCommand(), first + 1);
    EXPECT_EQ(third->GetWindowCommand(), first + 2);
    EXPECT_EQ(menu->IndexFromCommand(third->GetWindowCommand()), fixed + 3);
    EXPECT_EQ(Mark(third->GetWindowCommand()), 18);
    EXPECT_EQ(Mark(first), 0);

    // Choosing the first brings it to the front and checks it.
    ASSERT_TRUE(third->ProcessCommand(first));
    EXPECT_EQ(UDesktop::FetchTopRegular(), doc->GetWindow());
    EXPECT_EQ(CWindowMenuDoc::GetCurrentWindowCommand(), first);

    // Closing the middle one keeps the others' items in order.
    const CommandT thirdCommand = third->GetWindowCommand();
    second->Close();
    // Carries out deletions left pending by the close, so that the menu is checked once the
    // document is really gone.
    UDeferredDelete::Flush();
    EXPECT_EQ(menu->IndexFromCommand(first), fixed + 1);
    EXPECT_EQ(menu->IndexFromCommand(thirdCommand), fixed + 2);
    CKSDoc* fourth = NewDoc();
    // The new document's number follows the highest one in use; the number freed by the second
    // document is not given out again, which keeps the items in the order of their commands.
    EXPECT_EQ(fourth->GetWindowCommand(), thirdCommand + 1);
    EXPECT_EQ(menu->IndexFromCommand(fourth->GetWindowCommand()), fixed + 3);
}

TEST_F(DocCommands, WindowMenuShowsTitlesAsTheyAre) {
    LMenu* menu = LMenuBar::GetCurrentMenuBar()->FetchMenu(CWindowMenuDoc::kWindowMenuID);
    // The menu shows a doubled "&" as one; other characters stand as they are.
    const std::pair<std::string, std::string> cases[] = {
        {"a;b(c", "a;b(c"}, {"x&y", "x&&y"}, {"<i>/", "<i>/"}};
    for (const auto& [title, itemText] : cases) {
        doc->NameDoc(title);
        const SInt16 item = menu->IndexFromCommand(doc->GetWindowCommand());
        // An index of 0 would mean that the menu has no item for this document, and its text could
        // not be read.
        ASSERT_GT(item, 0);
        EXPECT_EQ(menu->GetItem(item).text, itemText);
    }
}

// A text that is only selected takes a Font or Size item as a whole; the new-text style follows.
TEST_F(DocCommands, FontAndSizeItemsRestyleSelectedTextsWhole) {
    CText* text = CText::MakeText(nullptr, score);
    text->SetText("abcdef", 6, TextStyle{0, normal, 10, RGBColor{}}, CText::kLeftAligned);
    // Characters 3 to 6 become bold at 18 while the rest stays plain at 10, so the text has two
    // runs that a Size item has to change.
    CKSWASTEEdit& pane = text->GetEditPane();
    pane.SetTextSelection(3, 6);
    TextStyle big{0, bold, 18, RGBColor{}};
    WESetStyle(weDoAll, &big, pane.GetWEHandle());
    // The selection shrinks to an empty one at 1. A restyle limited to the selection would then
    // miss both runs, and the checks at the end can tell whether the selection was put back.
    pane.SetTextSelection(1, 1);
    Select({text});
    USizeMenu::Initialize(5, true, menuBar.get());
    doc->ObeySyntheticCommand(0, UTextMenusBase::kSizeMenuID, 6);
    const SInt16 size = gTextStyle.tsSize;
    ASSERT_EQ(size, 24);
    // One offset from each run: 0 lies in the plain part, 5 in the bold one.
    for (SInt32 offset : {0, 5}) {
        WERunInfo run;
        pane.GetRunInfo(offset, run);
        EXPECT_EQ(run.runStyle.tsSize, size) << offset;
    }
    WERunInfo last;
    pane.GetRunInfo(5, last);
    EXPECT_EQ(last.runStyle.tsFace, bold) << "only the size changed";
    SInt32 start = 0, end = 0;
    pane.GetTextSelection(start, end);
    EXPECT_EQ(start, 1);
    EXPECT_EQ(end, 1);
}

// The rotated-text command turns each selected text into a rotated text, selected in its place,
// and each rotated text back; the text survives both ways.
TEST_F(DocCommands, MakeRotatedTextTurnsTextsAndBack) {
    CText* text = CText::MakeText(nullptr, score);
    // The length of 9 counts the line end: 4 + 1 + 4.
    text->SetText("Solo\rDuet", 9, TextStyle{0, normal, 12, RGBColor{}}, CText::kLeftAligned);
    text->PlaceInSuperImageAt(100, 200, false);
    text->Show();
    Select({text});
    const SPoint32 at = Location(*text);
    ASSERT_TRUE(Enabled(30140));
    ASSERT_TRUE(doc->ObeyCommand(30140, nullptr));
    ASSERT_EQ(gSelectionList.GetCount(), 1);
    // The command puts a new sign in the text's place, so the result has to be fetched from the
    // selection; the pointer to the former sign is not used again.
    auto* turned = dynamic_cast<CRotatedText*>(gSelectionList.Items().front());
    ASSERT_NE(turned, nullptr);
    EXPECT_EQ(turned->GetText(), u"Solo\rDuet");
    // Pending deletions are carried out between the two turns, so the way back cannot lean on the
    // sign that was replaced.
    UDeferredDelete::Flush();

    ASSERT_TRUE(doc->ObeyCommand(30140, nullptr));
    ASSERT_EQ(gSelectionList.GetCount(), 1);
    auto* back = dynamic_cast<CText*>(gSelectionList.Items().front());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetTextBytes(), "Solo\rDuet");
    EXPECT_EQ(Location(*back).h, at.h);
    EXPECT_EQ(Location(*back).v, at.v);
    UDeferredDelete::Flush();
}

} // namespace
