// The styled text view: keys sorted by the key filter, the Edit commands and their menu items,
// clicks, the caret, scrolling inside a scroller, redrawing over what lies under the text,
// printing, the mouse cursor, and copies.

#include "WTextView.h"

#include "Cursors.h"
#include "FontRegistry.h"
#include "Geometry.h"
#include "ImagePort.h"
#include "LListener.h"
#include "LScrollBar.h"
#include "LScrollerView.h"
#include "LWindow.h"
#include "PaneInfos.h"
#include "QDHost.h"
#include "QuickDraw.h"
#include "ScriptedEventSource.h"
#include "StFeatureFlag.h"
#include "TestResources.h"
#include "UReanimator.h"
#include "URegistrar.h"
#include "VirtualClock.h"
#include "WEInstance.h"
#include "WEScrap.h"

#include <QImage>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Stands for the document above the text: records the keys and commands that come up to it.
class SpyCommander : public LCommander {
public:
    SpyCommander() : LCommander(nullptr) {}
    Boolean HandleKeyPress(const EventRecord& event) override {
        keys.push_back(int(event.message & 0xFF));
        return onKey ? onKey(event) : true;
    }
    Boolean ObeyCommand(CommandT command, void*) override {
        commands.push_back(command);
        return true;
    }
    std::vector<int> keys;
    std::vector<CommandT> commands;
    std::function<Boolean(const EventRecord&)> onKey;
};

class ChangeCounter : public LListener {
public:
    void ListenToMessage(MessageT message, void* param) override {
        if (message == WTextView::msg_TextViewChanged) {
            ++count;
            last = param;
        }
    }
    int count = 0;
    void* last = nullptr;
};

// What lies under a text: black rows, every fourth one (as staff lines under a text sign).
class Stripes : public LView {
public:
    using LView::LView;
    void DrawSelf() override {
        Rect frame;
        CalcLocalFrameRect(frame);
        EraseRect(&frame);
        for (SInt32 v = frame.top; v < frame.bottom; v += 4) {
            MoveTo(frame.left, v);
            LineTo(frame.right - 1, v);
        }
    }
};

// A text drawn over what lies under it, as an unmasked text sign is.
class SeeThroughTextView : public WTextView {
public:
    using WTextView::WTextView;
    void EraseUpdateArea(const Region&) override {}
};

constexpr UInt16 kAttributes = 0xF000;
constexpr UInt32 kUndoOnly = UInt32(1) << weFUndo;

std::string TextOf(WTextView& view) {
    const ByteBlock* text = view.GetText();
    return std::string(text->begin(), text->end());
}

EventRecord KeyEvent(UInt8 c, UInt16 modifiers = 0, UInt8 keyCode = 0) {
    EventRecord event;
    event.what = keyDown;
    event.message = UInt32(c) | (UInt32(keyCode) << 8);
    event.modifiers = modifiers;
    return event;
}

struct SStatus {
    Boolean enabled = false;
    std::string name;
};

SStatus StatusOf(CommandT command) {
    SStatus status;
    Boolean usesMark = false;
    UInt16 mark = 0;
    Str255 name;
    LCommander::GetCommandStatus(command, status.enabled, usesMark, mark, name);
    status.name = std::string(name.View());
    return status;
}

Point GlobalOf(LPane& pane, Point port) {
    LWindow::FetchWindowObject(pane.GetMacPort())->PortToGlobalPoint(port);
    return port;
}

// A window over the spy, with the stripes and a 200 x 100 text view at (20, 20) in them.
class TextViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        WEScrap::Install(&mScrap);
        SWindowInfo info;
        info.bounds = MakeRect(50, 50, 350, 250);
        mWindow = std::make_unique<LWindow>(info, &mSpy);
        mStripes = new Stripes(PaneAt(0, 0, 300, 200, mWindow.get()), ImageOf(300, 200));
        LCommander::SetDefaultCommander(mWindow.get());
        mView = MakeView<WTextView>();
        mWindow->Show();
        mView->AddListener(&mChanges);
    }
    void TearDown() override {
        mWindow.reset();
        WEScrap::Install(nullptr);
    }

    template <class T> T* MakeView(UInt32 options = kUndoOnly) {
        return new T(PaneAt(20, 20, 200, 100, mStripes), ImageOf(200, 100), kAttributes, 0, 0, options);
    }
    void SetText(const std::string& text, SInt32 selStart, SInt32 selEnd) {
        mView->InsertText(text.data(), SInt32(text.size()), nullptr, nullptr, nullptr, nullptr,
                          WTextView::insertText_ReplaceAll);
        mView->SetTextSelection(selStart, selEnd);
        mChanges.count = 0;
    }
    std::pair<SInt32, SInt32> Selection() {
        SInt32 start, end;
        mView->GetTextSelection(start, end);
        return {start, end};
    }
    Boolean Press(UInt8 c, UInt16 modifiers = 0, UInt8 keyCode = 0) {
        return LCommander::GetTarget()->ProcessKeyPress(KeyEvent(c, modifiers, keyCode));
    }
    // The port point of a text offset (the middle of its line).
    Point PortPointOf(SInt32 offset) {
        LongPt pt;
        SInt16 height = 0;
        mView->GetPoint(offset, 0, pt, height);
        Point port{pt.v + height / 2, pt.h};
        mView->LocalToPortPoint(port);
        return port;
    }
    void ClickAt(Point port, UInt16 modifiers = 0) {
        ScriptedEventSource events(&mClock);
        events.Press(GlobalOf(*mView, port), modifiers).Release();
        SMouseDownEvent click;
        click.wherePort = port;
        click.macEvent.what = mouseDown;
        click.macEvent.when = mClock.Ticks();
        click.macEvent.modifiers = modifiers;
        mClock.Advance(100); // no double click
        mView->Click(click);
    }

    VirtualClock mClock;
    WEMemoryScrap mScrap;
    SpyCommander mSpy;
    std::unique_ptr<LWindow> mWindow;
    Stripes* mStripes = nullptr;
    WTextView* mView = nullptr;
    ChangeCounter mChanges;
};

} // namespace

TEST_F(TextViewTest, KeysGoToTheTextOrUpTheChainAsTheFilterSorts) {
    struct Case {
        UInt8 c;
        UInt16 modifiers;
        UInt8 keyCode;
        const char* text; // after the key, from "abc" with the caret after "a"
        bool passedUp;
    };
    const Case cases[] = {
        {'x', 0, 0, "axbc", false},        {8, 0, 0x33, "bc", false},     {127, 0, 0x75, "ac", false},
        {28, 0, 0x7B, "abc", false},       {13, 0, 0x24, "a\rbc", false}, {13, cmdKey, 0x24, "a\rbc", false},
        {9, cmdKey, 0x30, "a\tbc", false}, {'x', cmdKey, 0, "abc", true}, {8, cmdKey, 0x33, "abc", true},
        {1, 0, 0x73, "abc", true},         {4, 0, 0x77, "abc", true},     {11, 0, 0x74, "abc", true},
        {12, 0, 0x79, "abc", true},        {27, 0, 0x47, "abc", true},    {27, 0, 0x35, "abc", true},
        {3, 0, 0x4C, "abc", true},         {17, 0, 0, "abc", true},
    };
    LCommander::SwitchTarget(mView);
    for (const Case& c : cases) {
        SetText("abc", 1, 1);
        mSpy.keys.clear();
        EXPECT_TRUE(Press(c.c, c.modifiers, c.keyCode));
        EXPECT_EQ(TextOf(*mView), c.text) << "key " << int(c.c);
        EXPECT_EQ(mSpy.keys, c.passedUp ? std::vector<int>{c.c} : std::vector<int>{}) << "key " << int(c.c);
        // Only a change of the text is reported.
        EXPECT_EQ(mChanges.count > 0, std::string(c.text) != "abc") << "key " << int(c.c);
    }
    SetText("abc", 1, 1);
    Press(28);
    EXPECT_EQ(Selection(), std::make_pair(0, 0));
    EXPECT_EQ(mChanges.count, 0);
}

TEST_F(TextViewTest, AReadOnlyTextMovesItsCaretAndPassesEveryOtherKeyUp) {
    LCommander::SwitchTarget(mView);
    SetText("abc", 1, 1);
    StFeatureFlag readOnly(weFReadOnly, weBitSet, mView);
    Press('x');
    Press(8);
    Press(29);
    EXPECT_EQ(TextOf(*mView), "abc");
    EXPECT_EQ(Selection(), std::make_pair(2, 2));
    EXPECT_EQ(mSpy.keys, (std::vector<int>{'x', 8}));
    // The program's own insertions still go in.
    mView->InsertText("z", 1, nullptr, nullptr, nullptr, nullptr, 0);
    EXPECT_EQ(TextOf(*mView), "abzc");
}

TEST_F(TextViewTest, ARunOfDeletesMarksTheMenusOnceAndACursorKeyEndsTheRun) {
    LCommander::SwitchTarget(mView);
    SetText("abcdef", 6, 6);
    std::vector<bool> marked;
    for (UInt8 key : std::vector<UInt8>{8, 8, 28, 8, 28, 'x', 'y'}) {
        LCommander::SetUpdateCommandStatus(false);
        Press(key);
        marked.push_back(LCommander::GetUpdateCommandStatus());
    }
    // The left arrow stays within the run and the paragraph: no mark. Typing marks only at its
    // start.
    EXPECT_EQ(marked, (std::vector<bool>{true, false, false, true, false, true, false}));
    EXPECT_EQ(TextOf(*mView), "axybd");
}

TEST_F(TextViewTest, AKeyThatEndsTheViewOnItsWayUpIsHandledSafely) {
    LCommander::SwitchTarget(mView);
    SetText("abc", 1, 1);
    mSpy.onKey = [&](const EventRecord&) {
        delete mView; // the text sign goes, taking its pane with it
        mView = nullptr;
        return true;
    };
    EXPECT_TRUE(Press(27, 0, 0x35));
    EXPECT_EQ(mView, nullptr);
    EXPECT_EQ(mSpy.keys, std::vector<int>{27});
}

TEST_F(TextViewTest, TheUndoItemNamesWhatItUndoesAndRedoesWhatWasUndone) {
    LCommander::SwitchTarget(mView);
    EXPECT_FALSE(StatusOf(cmd_Undo).enabled);
    EXPECT_EQ(StatusOf(cmd_Undo).name, "Can't Undo");
    Press('a');
    Press('b');
    EXPECT_TRUE(StatusOf(cmd_Undo).enabled);
    EXPECT_EQ(StatusOf(cmd_Undo).name, "Undo Typing");
    EXPECT_TRUE(LCommander::ProcessUserCommand(cmd_Undo));
    EXPECT_EQ(TextOf(*mView), "");
    EXPECT_TRUE(StatusOf(cmd_Undo).enabled);
    EXPECT_EQ(StatusOf(cmd_Undo).name, "Redo Typing");
    EXPECT_TRUE(LCommander::ProcessUserCommand(cmd_Undo));
    EXPECT_EQ(TextOf(*mView), "ab");
    Press(8);
    EXPECT_EQ(StatusOf(cmd_Undo).name, "Undo Delete");
    // An insertion is an action of no particular kind; once undone it can still be redone.
    mView->InsertText("xyz", 3, nullptr, nullptr, nullptr, nullptr, 0);
    EXPECT_EQ(StatusOf(cmd_Undo).name, "Undo");
    mView->ProcessCommand(cmd_Undo);
    EXPECT_EQ(TextOf(*mView), "a");
    EXPECT_TRUE(StatusOf(cmd_Undo).enabled);
    EXPECT_EQ(StatusOf(cmd_Undo).name, "Redo");
    mView->ProcessCommand(WTextView::cmd_Redo);
    EXPECT_EQ(TextOf(*mView), "axyz");
    {
        StFeatureFlag readOnly(weFReadOnly, weBitSet, mView);
        EXPECT_FALSE(StatusOf(cmd_Undo).enabled);
        EXPECT_TRUE(mView->ProcessCommand(cmd_Undo)); // handled, nothing done
        EXPECT_EQ(TextOf(*mView), "axyz");
    }
    EXPECT_TRUE(mSpy.commands.empty());
}

TEST_F(TextViewTest, EditItemsAreEnabledForWhatTheTextHas) {
    LCommander::SwitchTarget(mView);
    struct Case {
        const char* text;
        SInt32 start, end;
        bool readOnly;
        bool cut, copy, clear, selectAll;
    };
    const Case cases[] = {
        {"", 0, 0, false, false, false, false, false},
        {"abc", 1, 1, false, false, false, false, true},
        {"abc", 1, 2, false, true, true, true, true},
        {"abc", 1, 2, true, false, true, false, true},
    };
    for (const Case& c : cases) {
        SetText(c.text, c.start, c.end);
        StFeatureFlag readOnly(weFReadOnly, c.readOnly ? weBitSet : weBitClear, mView);
        EXPECT_EQ(StatusOf(cmd_Cut).enabled, c.cut) << c.text << c.start << c.end << c.readOnly;
        EXPECT_EQ(StatusOf(cmd_Copy).enabled, c.copy) << c.text << c.start << c.end << c.readOnly;
        EXPECT_EQ(StatusOf(cmd_Clear).enabled, c.clear) << c.text << c.start << c.end << c.readOnly;
        EXPECT_EQ(StatusOf(cmd_SelectAll).enabled, c.selectAll) << c.text << c.start << c.end << c.readOnly;
    }
    EXPECT_FALSE(StatusOf(cmd_Paste).enabled); // nothing copied yet
    mView->ProcessCommand(cmd_Copy);
    EXPECT_TRUE(StatusOf(cmd_Paste).enabled);
    StFeatureFlag readOnly(weFReadOnly, weBitSet, mView);
    EXPECT_FALSE(StatusOf(cmd_Paste).enabled);
}

TEST_F(TextViewTest, EditCommandsChangeTheTextAndReportIt) {
    LCommander::SwitchTarget(mView);
    SetText("one two", 0, 4);
    mView->ProcessCommand(cmd_Cut);
    EXPECT_EQ(TextOf(*mView), "two");
    mView->SetTextSelection(3, 3);
    mView->ProcessCommand(cmd_Paste);
    EXPECT_EQ(TextOf(*mView), "twoone ");
    mView->ProcessCommand(cmd_SelectAll);
    EXPECT_EQ(Selection(), std::make_pair(0, 7));
    mView->SetTextSelection(0, 3);
    mView->ProcessCommand(cmd_Clear);
    EXPECT_EQ(TextOf(*mView), "one ");
    EXPECT_EQ(mChanges.count, 3); // cut, paste, clear; selecting changes nothing
    EXPECT_EQ(mChanges.last, mView);
    // Other commands go up the chain.
    EXPECT_TRUE(mView->ProcessCommand(402));
    EXPECT_EQ(mSpy.commands, std::vector<CommandT>{402});
    // Tab-select selects all text in an enabled view and is not the view's when it is disabled.
    mView->SetTextSelection(1, 1);
    EXPECT_TRUE(mView->ProcessCommand(WTextView::msg_TabSelect));
    EXPECT_EQ(Selection(), std::make_pair(0, 4));
    mView->Disable();
    EXPECT_FALSE(mView->ObeyCommand(WTextView::msg_TabSelect, nullptr));
}

TEST_F(TextViewTest, TheFirstClickPutsTheCaretAtTheStartAndLaterClicksWhereTheyFall) {
    SetText("hello world", 11, 11);
    LCommander::SwitchTarget(&mSpy);
    const Point world = PortPointOf(7);
    ClickAt(world);
    EXPECT_TRUE(mView->IsTarget());
    EXPECT_EQ(Selection(), std::make_pair(0, 0));
    ClickAt(world);
    EXPECT_EQ(Selection(), std::make_pair(7, 7));
    ClickAt(PortPointOf(2), shiftKey);
    EXPECT_EQ(Selection(), std::make_pair(2, 7));
}

TEST_F(TextViewTest, TheCaretBlinksInTheTargetOnly) {
    SetText("abc", 1, 1);
    WEInstance* engine = mView->GetWEHandle();
    EXPECT_FALSE(mView->IsIdling());
    LCommander::SwitchTarget(mView);
    EXPECT_TRUE(mView->IsIdling());
    EXPECT_TRUE(engine->IsActive());
    std::vector<bool> shown;
    for (int i = 0; i < 3; ++i) {
        mClock.Advance(60);
        mView->SpendTime(EventRecord{});
        shown.push_back(engine->CaretShown());
    }
    EXPECT_EQ(shown, (std::vector<bool>{false, true, false}));
    LCommander::SwitchTarget(&mSpy);
    EXPECT_FALSE(mView->IsIdling());
    EXPECT_FALSE(engine->IsActive());
    EXPECT_FALSE(engine->CaretShown());
}

TEST_F(TextViewTest, ChangesAreDrawnOverWhatLiesUnderTheTextAtTheNextUpdate) {
    delete mView;
    mView = MakeView<SeeThroughTextView>();
    LCommander::SwitchTarget(mView);
    mWindow->UpdatePort();
    auto stripeAt = [&](int h, int v) {
        return (PortImage(*mWindow->GetMacPort())->pixel(h, v) & 0xFFFFFF) == 0;
    };
    // A row of the stripes inside the view, right of where the text will be.
    ASSERT_TRUE(stripeAt(150, 60));
    Press('m');
    Press(13);
    Press('m');
    // Nothing is erased at once: the view is only to be drawn again.
    EXPECT_TRUE(stripeAt(150, 60));
    EXPECT_TRUE(mWindow->GetUpdateRegion().Contains(Point{60, 150}));
    mWindow->UpdatePort();
    EXPECT_TRUE(stripeAt(150, 60));
    EXPECT_EQ(TextOf(*mView), "m\rm");
}

TEST_F(TextViewTest, InsertingReplacesOrAddsAndDrawsAtOnceOnlyWhenAsked) {
    SetText("abc", 1, 1);
    mWindow->UpdatePort();
    mView->InsertText("XY", 2, nullptr, nullptr, nullptr, nullptr, 0);
    EXPECT_EQ(TextOf(*mView), "aXYbc");
    EXPECT_FALSE(mWindow->HasUpdate());
    mView->InsertText("new", 3, nullptr, nullptr, nullptr, nullptr,
                      WTextView::insertText_ReplaceAll | WTextView::insertText_DrawNow);
    EXPECT_EQ(TextOf(*mView), "new");
    EXPECT_TRUE(mWindow->GetUpdateRegion().Contains(Point{30, 30}));
    EXPECT_EQ(mChanges.count, 2);
    const ByteBlock block{'o', 'k'};
    mView->InsertText(&block, nullptr, nullptr, nullptr, nullptr, WTextView::insertText_ReplaceAll);
    EXPECT_EQ(TextOf(*mView), "ok");
    try {
        mView->InsertText(nullptr, 3, nullptr, nullptr, nullptr, nullptr, 0);
        ADD_FAILURE() << "no exception";
    } catch (const LException& e) {
        EXPECT_EQ(e.GetErrorCode(), err_Assertion);
    }
}

TEST_F(TextViewTest, TheImageFitsTheTextAndWrapsAtTheFrame) {
    SetText("one two three four five six seven", 0, 0);
    SDimension32 image;
    mView->GetImageSize(image);
    EXPECT_EQ(image.width, 200);
    const SInt32 oneLine = image.height;
    EXPECT_EQ(mView->CountLines(), 1);
    mView->ResizeFrameBy(-140, 0, true);
    mView->GetImageSize(image);
    EXPECT_EQ(image.width, 60);
    EXPECT_GT(mView->CountLines(), 2);
    EXPECT_EQ(image.height, mView->GetHeight(0, mView->CountLines()));
    EXPECT_GT(image.height, oneLine);
}

// A script model that counts its ends.
class CountedModel : public WTextModel {
public:
    explicit CountedModel(int& ended) : mEnded(ended) {}
    ~CountedModel() override { ++mEnded; }

private:
    int& mEnded;
};

// A view holds no script model until it is given one, owns the one it holds, and a copy of it
// starts without one.
TEST_F(TextViewTest, TheScriptModelIsOwnedByItsViewAndNotCopied) {
    EXPECT_EQ(mView->GetTextModel(), nullptr);
    int ended = 0;
    auto* first = new CountedModel(ended);
    mView->SetTextModel(first);
    EXPECT_EQ(mView->GetTextModel(), first);
    mView->SetTextModel(first);
    EXPECT_EQ(ended, 0);
    auto* second = new CountedModel(ended);
    mView->SetTextModel(second);
    EXPECT_EQ(mView->GetTextModel(), second);
    EXPECT_EQ(ended, 1);
    {
        WTextView copy(*mView);
        EXPECT_EQ(copy.GetTextModel(), nullptr);
    }
    EXPECT_EQ(ended, 1);
    mWindow.reset();
    EXPECT_EQ(ended, 2);
}

TEST_F(TextViewTest, TheMouseShowsTheIBeamAllOverTheFrame) {
    SetText("abc", 0, 0);
    const EventRecord event;
    SetCursor(nullptr);
    mView->AdjustMouse(PortPointOf(1), event, nullptr);
    EXPECT_EQ(GetCursorKind(), ECursorKind::IBeam);
    // Where the engine's view rectangle does not reach (it is narrower than the frame here),
    // the view shows the I-beam itself.
    mView->SetViewRect(LongRect{0, 0, 100, 100});
    SetCursor(nullptr);
    mView->AdjustMouse(Point{60, 180}, event, nullptr);
    EXPECT_EQ(GetCursorKind(), ECursorKind::IBeam);
}

TEST_F(TextViewTest, StylesFromATraitsResourceAndTextFromATextResource) {
    StTestResources resources;
    auto* view =
        new WTextView(PaneAt(20, 130, 200, 50, mStripes), ImageOf(200, 50), kAttributes, 130, 128, kUndoOnly);
    EXPECT_EQ(TextOf(*view), std::string("Help text with \x9F\n", 17));
    WERunInfo run;
    view->GetRunInfo(0, run);
    EXPECT_EQ(run.runStyle.tsSize, 9);
    EXPECT_EQ(run.runStyle.tsFace, bold | italic);
    EXPECT_EQ(run.runStyle.tsColor, RGBRed);
    EXPECT_EQ(view->GetAlignment(), weCenter);
    EXPECT_EQ(view->GetIndUndoInfo(1), 0); // the initial text is not an action
    // Without a traits resource: font 1, plain, 12 points, black.
    mView->GetRunInfo(0, run);
    EXPECT_EQ(run.runStyle, (TextStyle{applFont, normal, 12, RGBBlack}));
    try {
        WTextView missing(PaneAt(0, 0, 10, 10, nullptr), ImageOf(10, 10), kAttributes, 0, 4242, kUndoOnly);
        ADD_FAILURE() << "no exception";
    } catch (const LException& e) {
        EXPECT_EQ(e.GetErrorCode(), resNotFound);
    }
}

namespace {

// A text view in a scroller's view (as a text sign in the score) and the scroller.
class ScrolledTextViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFrameworkClasses();
        mWindow.reset(UReanimator::ReadWindow(9120, nullptr));
        mScroller = dynamic_cast<LScrollerView*>(mWindow->FindPaneByID(10));
        mScore = dynamic_cast<LView*>(mWindow->FindPaneByID(11));
        ASSERT_NE(mScroller, nullptr);
        ASSERT_NE(mScore, nullptr);
        mView =
            new WTextView(PaneAt(20, 20, 200, 60, mScore), ImageOf(200, 60), kAttributes, 0, 0, kUndoOnly);
        mView->InsertText("some text", 9, nullptr, nullptr, nullptr, nullptr, 0);
        mWindow->Show();
    }
    void TearDown() override { mWindow.reset(); }

    SPoint32 ScorePosition() {
        SPoint32 position;
        mScore->GetScrollPosition(position);
        return position;
    }
    // The mouse at a port point, the engine tracking in the view.
    void MouseAt(ScriptedEventSource& events, Point port) {
        events.MoveTo(GlobalOf(*mView, port));
        events.PumpTracking();
        mView->FocusDraw();
    }
    Rect Frame() {
        Rect frame;
        mView->CalcPortFrameRect(frame);
        return frame;
    }

    StTestResources mResources;
    VirtualClock mClock;
    std::unique_ptr<LWindow> mWindow;
    LScrollerView* mScroller = nullptr;
    LView* mScore = nullptr;
    WTextView* mView = nullptr;
};

} // namespace

TEST_F(ScrolledTextViewTest, DraggingPastTheFrameScrollsTheScrollersViewAtMost32PixelsAStep) {
    ASSERT_EQ(mView->GetScroller(), mScroller);
    ScriptedEventSource events(&mClock);
    MouseAt(events, Point{Frame().bottom + 100, 50});
    std::vector<SInt32> positions;
    for (int step = 0; step < 3; ++step) {
        EXPECT_TRUE(WTextView::MyClickLoop(mView->GetWEHandle()));
        positions.push_back(ScorePosition().v);
    }
    EXPECT_EQ(positions, (std::vector<SInt32>{32, 64, 96}));
    MouseAt(events, Point{Frame().bottom + 10, 50});
    WTextView::MyClickLoop(mView->GetWEHandle());
    EXPECT_EQ(ScorePosition().v, 106);
    MouseAt(events, Point{Frame().top - 5, 50});
    WTextView::MyClickLoop(mView->GetWEHandle());
    EXPECT_EQ(ScorePosition().v, 101);
    MouseAt(events, Point{Frame().top + 5, 50}); // inside: nothing
    WTextView::MyClickLoop(mView->GetWEHandle());
    EXPECT_EQ(ScorePosition(), (SPoint32{0, 101}));
}

TEST_F(TextViewTest, WithoutAScrollerDraggingPastTheFrameScrollsNothing) {
    ScriptedEventSource events(&mClock);
    events.MoveTo(GlobalOf(*mView, Point{190, 60}));
    events.PumpTracking();
    mView->FocusDraw();
    EXPECT_EQ(mView->GetScroller(), nullptr);
    EXPECT_TRUE(WTextView::MyClickLoop(mView->GetWEHandle()));
    SPoint32 position;
    mStripes->GetScrollPosition(position);
    EXPECT_EQ(position, (SPoint32{0, 0}));
}

TEST_F(ScrolledTextViewTest, TheCaretBlinksOnlyWhileItIsInTheScrollersSight) {
    LCommander::SwitchTarget(mView);
    mView->SetTextSelection(4, 4);
    WEInstance* engine = mView->GetWEHandle();
    const bool before = engine->CaretShown();
    mScore->ScrollImageTo(0, 500, false); // the text is above the scroller's frame now
    EXPECT_FALSE(mView->CursorInView(4));
    mClock.Advance(60);
    mView->SpendTime(EventRecord{});
    EXPECT_EQ(engine->CaretShown(), before);
    mScore->ScrollImageTo(0, 0, false);
    EXPECT_TRUE(mView->CursorInView(4));
    mClock.Advance(60);
    mView->SpendTime(EventRecord{});
    EXPECT_NE(engine->CaretShown(), before);
}

TEST_F(ScrolledTextViewTest, ACopyCarriesTheTextAndItsStylesAndFindsTheScrollerItIsPutIn) {
    mView->SetTextSelection(5, 9);
    mView->SetStyle(weDoFace | weDoSize, TextStyle{applFont, bold, 18, RGBBlack});
    mView->SetAlignment(weFlushRight);
    LCommander* const defaultBefore = LCommander::GetDefaultCommander();

    auto copy = std::make_unique<WTextView>(*mView);
    EXPECT_EQ(LCommander::GetDefaultCommander(), defaultBefore);
    EXPECT_EQ(copy->GetSuperCommander(), nullptr);
    EXPECT_EQ(TextOf(*copy), "some text");
    ASSERT_EQ(copy->CountRuns(), mView->CountRuns());
    for (SInt32 run = 0; run < copy->CountRuns(); ++run) {
        WERunInfo mine, theirs;
        copy->GetRunInfoByIndex(run, mine);
        mView->GetRunInfoByIndex(run, theirs);
        EXPECT_EQ(mine.runStart, theirs.runStart);
        EXPECT_EQ(mine.runStyle, theirs.runStyle);
    }
    EXPECT_EQ(copy->GetAlignment(), weFlushRight);
    // Undoing in a new copy must not take its text away.
    EXPECT_EQ(copy->GetIndUndoInfo(1), 0);
    EXPECT_EQ(copy->GetScroller(), nullptr);

    copy->PutInside(mScore);
    WTextView* placed = copy.release();
    EXPECT_EQ(placed->GetScroller(), mScroller);
    mScore->ScrollImageTo(0, 500, false);
    EXPECT_FALSE(placed->CursorInView(0));
    // Taken out of the scroller's view, it has no scroller any more.
    placed->PutInside(nullptr);
    EXPECT_EQ(placed->GetScroller(), nullptr);
    delete placed;
}

// A view with scroller margins measures, at its making, how far its frame lies inside the
// scroller's along the edges bound to it; a view without them has none, and still finds the
// scroller it lies in.
TEST_F(ScrolledTextViewTest, OnlyAViewWithScrollerMarginsMeasuresThem) {
    Rect scroller;
    mScroller->CalcPortFrameRect(scroller);
    struct Case {
        UInt16 attributes;
        bool bound;
        bool measured;
    };
    for (const Case& c : {Case{kAttributes | WTextView::textAttr_ScrollerMargins, true, true},
                          Case{kAttributes | WTextView::textAttr_ScrollerMargins, false, false},
                          Case{kAttributes, true, false}}) {
        SPaneInfo pane = PaneAt(30, 40, 100, 50, mScore);
        pane.bindings = {c.bound, c.bound, c.bound, c.bound};
        auto* view = new WTextView(pane, ImageOf(100, 50), c.attributes, 0, 0, kUndoOnly);
        Rect frame;
        view->CalcPortFrameRect(frame);
        EXPECT_EQ(view->GetScrollerMarginH(), c.measured ? frame.left - scroller.left : 0) << c.attributes;
        EXPECT_EQ(view->GetScrollerMarginV(), c.measured ? frame.top - scroller.top : 0) << c.attributes;
        EXPECT_EQ(view->GetScroller(), mScroller) << c.attributes;
        delete view;
    }
}

TEST_F(ScrolledTextViewTest, AViewScrolledByItsScrollerKeepsTheEngineInStep) {
    delete mView;
    mView = new WTextView(PaneAt(0, 0, 100, 50, mScore), ImageOf(100, 50), kAttributes, 0, 0, kUndoOnly);
    const std::string lines = "1\r2\r3\r4\r5\r6\r7\r8\r9\r10";
    mView->InsertText(lines.data(), SInt32(lines.size()), nullptr, nullptr, nullptr, nullptr, 0);
    mScroller->InstallView(mView);
    SDimension32 image;
    mView->GetImageSize(image);
    ASSERT_GT(image.height, 100);
    mScroller->GetVertScrollBar()->SetValue(30);
    SPoint32 position;
    mView->GetScrollPosition(position);
    EXPECT_EQ(position, (SPoint32{0, 30}));
    LongRect dest, view;
    mView->GetDestRect(dest);
    mView->GetViewRect(view);
    EXPECT_EQ(dest.top, 0);
    EXPECT_EQ(dest.left, 0);
    Rect frame;
    mView->CalcLocalFrameRect(frame);
    EXPECT_EQ(view, (LongRect{frame.top, frame.left, frame.bottom, frame.right}));
    EXPECT_EQ(frame.top, 30);
    // The text's start lies 30 pixels above the frame.
    LongPt pt;
    SInt16 height = 0;
    mView->GetPoint(0, 0, pt, height);
    Point port{pt.v, pt.h};
    mView->LocalToPortPoint(port);
    Rect portFrame;
    mView->CalcPortFrameRect(portFrame);
    EXPECT_EQ(port.v, portFrame.top - 30);
    // Moved, the view stays scrolled as it was: the engine's destination follows the image, not
    // the frame.
    mView->MoveBy(5, 7, false);
    mView->GetPoint(0, 0, pt, height);
    port = Point{pt.v, pt.h};
    mView->LocalToPortPoint(port);
    mView->CalcPortFrameRect(portFrame);
    EXPECT_EQ(port.v, portFrame.top - 30);
    EXPECT_EQ(port.h, portFrame.left);
}

namespace {

// A printout's view: its port is the printer's while the page prints.
class Printout : public LView {
public:
    using LView::LView;
    GrafPtr GetMacPort() const override { return port; }
    GrafPtr port = nullptr;
};

int NonWhiteIn(ImagePort& image, const Rect& r) {
    int n = 0;
    for (int v = r.top; v < r.bottom; ++v) {
        for (int h = r.left; h < r.right; ++h) {
            n += image.At(h, v) != 0xFFFFFF;
        }
    }
    return n;
}

} // namespace

TEST(TextViewPrinting, PrintsTheTextWithoutTheSelectionAndGoesBackToTheScreen) {
    ImagePort screen(300, 200);
    ImagePort paper(300, 200);
    SpyCommander other; // the default commander: the view's super
    Printout root(PaneAt(0, 0, 300, 200, nullptr), ImageOf(300, 200));
    root.port = &screen.Port();
    auto* view =
        new WTextView(PaneAt(20, 20, 200, 100, &root), ImageOf(200, 100), kAttributes, 0, 0, kUndoOnly);
    view->InsertText("Printed text", 12, nullptr, nullptr, nullptr, nullptr, 0);
    SetPort(&screen.Port());
    root.Draw(nullptr);
    const Rect line{20, 20, 40, 220};
    const int textOnly = NonWhiteIn(screen, line);
    ASSERT_GT(textOnly, 0);
    view->SetTextSelection(0, 7);
    LCommander::SwitchTarget(view);
    const int selected = NonWhiteIn(screen, line);
    EXPECT_GT(selected, textOnly); // the highlight shows on the screen

    root.port = &paper.Port();
    SetPort(&paper.Port());
    view->SuperPrintPanel(PanelSpec{}, nullptr);
    EXPECT_EQ(NonWhiteIn(paper, line), textOnly);
    GrafPtr enginePort = nullptr;
    view->GetInfo(wePort, &enginePort);
    EXPECT_EQ(enginePort, &screen.Port());

    // Back on the screen the engine knows the highlight is there and takes it away.
    root.port = &screen.Port();
    LCommander::SwitchTarget(&other);
    EXPECT_EQ(NonWhiteIn(screen, line), textOnly);
    SetPort(&screen.Port());
}

// A range carried with its formatting: the transfer block goes into another text at its selection
// with its styles; a damaged block is refused and inserts nothing.
TEST_F(TextViewTest, ATransferBlockCarriesARangeWithItsStyles) {
    SetText("plain BOLD end", 6, 10);
    const TextStyle heavy{1, Style(bold), 18, RGBColor{0x1111, 0x2222, 0x3333}};
    ASSERT_EQ(mView->AESetStyle(weDoAll, heavy, true), noErr);
    EXPECT_GT(mChanges.count, 0);
    mView->SetTextSelection(0, 0);
    WERuler centred;
    centred.alignment = weCenter;
    ASSERT_EQ(mView->AESetRuler(weDoAlignment, centred, true), noErr);
    EXPECT_EQ(mView->GetAlignment(), weCenter);
    const ByteBlock native = mView->CopyIntoNativeH(3, 12);

    WTextView* other = MakeView<WTextView>();
    other->InsertText("[]", 2, nullptr, nullptr, nullptr, nullptr, WTextView::insertText_ReplaceAll);
    other->SetTextSelection(1, 1);
    other->InsertFromNativeH(native, 0);
    EXPECT_EQ(TextOf(*other), "[in BOLD e]");
    WERunInfo run;
    other->GetRunInfo(5, run);
    EXPECT_EQ(run.runStyle, heavy);
    other->GetRunInfo(2, run);
    EXPECT_EQ(run.runStyle.tsSize, 12);

    // Truncated after each block, and a block counted -1 (missing).
    std::vector<ByteBlock> damaged;
    for (size_t cut : {size_t(3), native.size() / 2, native.size() - 1}) {
        damaged.emplace_back(native.begin(), native.begin() + std::ptrdiff_t(cut));
    }
    ByteBlock missing = native;
    std::fill_n(missing.begin(), 4, UInt8(0xFF));
    damaged.push_back(missing);
    for (const ByteBlock& block : damaged) {
        SCOPED_TRACE(block.size());
        EXPECT_THROW(other->InsertFromNativeH(block, 0), LException);
        EXPECT_EQ(TextOf(*other), "[in BOLD e]");
    }
}

// InsertCopyText inserts at the selection even when asked to replace the whole text.
TEST_F(TextViewTest, InsertCopyTextNeverReplacesTheWholeText) {
    SetText("abcd", 2, 2);
    const ByteBlock text{'X', 'Y'};
    mView->InsertCopyText(&text, nullptr, nullptr, nullptr, nullptr, WTextView::insertText_ReplaceAll);
    EXPECT_EQ(TextOf(*mView), "abXYcd");
    EXPECT_EQ(mChanges.count, 1);
}

// A face item is checked when the face running through the whole selection shares a bit with it,
// or when both are plain.
TEST_F(TextViewTest, StyleCheckMarksTheFaceTheSelectionShares) {
    SetText("ab cd", 0, 0);
    mView->SetTextSelection(0, 2);
    mView->SetStyle(weDoFace, TextStyle{0, Style(bold | italic), 0, RGBBlack});
    struct Case {
        SInt32 start, end;
        Style item;
        UInt16 mark;
    };
    const Case cases[] = {
        {0, 2, bold, checkMark}, {0, 2, italic, checkMark}, {0, 2, underline, noMark},
        {0, 2, normal, noMark},  {3, 5, normal, checkMark}, {3, 5, bold, noMark},
        {0, 5, bold, noMark},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << "-" << c.end << " face " << int(c.item));
        mView->SetTextSelection(c.start, c.end);
        Boolean enabled = false;
        Boolean usesMark = false;
        UInt16 mark = 0xFFFF;
        mView->StyleCheck(TextStyle{0, c.item, 0, RGBBlack}, enabled, usesMark, mark);
        EXPECT_TRUE(enabled);
        EXPECT_TRUE(usesMark);
        EXPECT_EQ(mark, c.mark);
    }
}

// The pages of a view printed itself: whole lines a frame high each; a line that reaches the
// frame's bottom starts the next page; each page scrolls into the frame.
TEST_F(TextViewTest, PagesAreWholeLinesAFrameHigh) {
    SetText("1\r2\r3\r4\r5\r6\r7", 0, 0);
    const SInt32 line = mView->GetHeight(0, 1);
    ASSERT_EQ(mView->GetHeight(0, 7), 7 * line);
    struct Case {
        SInt32 frameHeight;
        std::vector<SInt32> breaks;
    };
    const Case cases[] = {
        {8 * line, {0}},
        {3 * line, {0, 2 * line, 4 * line, 6 * line}}, // the third line reaches the bottom
        {3 * line + 1, {0, 3 * line, 6 * line}},
        {line - 1, {0, line, 2 * line, 3 * line, 4 * line, 5 * line, 6 * line}}, // a line a page
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frameHeight);
        SDimension16 frame;
        mView->GetFrameSize(frame);
        mView->ResizeFrameBy(0, c.frameHeight - frame.height, false);
        mView->ResizeImageTo(200, 7 * line, false);
        UInt32 horiz = 0;
        UInt32 vert = 0;
        mView->CountPanels(horiz, vert);
        EXPECT_EQ(horiz, 1u);
        EXPECT_EQ(vert, c.breaks.size());
        EXPECT_EQ(mView->GetPageBreaks(), c.breaks);
        const auto last = UInt32(c.breaks.size());
        ASSERT_TRUE(mView->ScrollToPanel(PanelSpec{1, last, last}));
        mView->GetFrameSize(frame);
        EXPECT_EQ(frame.height, 7 * line - c.breaks.back());
        SPoint32 scroll;
        mView->GetScrollPosition(scroll);
        EXPECT_EQ(scroll.v, c.breaks.back());
        EXPECT_FALSE(mView->ScrollToPanel(PanelSpec{1, last + 1, last + 1}));
        EXPECT_FALSE(mView->ScrollToPanel(PanelSpec{2, 1, 1}));
    }
}
