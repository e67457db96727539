// The palette buttons that report how they were clicked: the event button, the modifier button
// and the character button.

#include "CCharButton.h"
#include "CEventButton.h"
#include "CModifierButton.h"
#include "ControlTestWindow.h"
#include "Events.h"
#include "QuickDraw.h"
#include "TempResources.h"
#include "TestFonts.h"
#include "globals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

// gLastMouseEvent as it was before the test.
class LastMouseEvent : public ::testing::Test {
protected:
    // Each test starts from an empty record, so whatever it finds there afterwards was put there
    // by its own clicks.
    void SetUp() override { gLastMouseEvent = SMouseDownEvent{}; }
    void TearDown() override { gLastMouseEvent = mSaved; }

private:
    // Initialized while the fixture is constructed, which gtest does before SetUp, so it holds the
    // value from before the clearing; TearDown puts that back for later tests.
    SMouseDownEvent mSaved = gLastMouseEvent;
};

using EventButtons = LastMouseEvent;
using CharButtons = LastMouseEvent;

TEST_F(EventButtons, EveryClickIsCopiedIntoTheLastMouseEventAlsoWhenReleasedOutside) {
    ControlTestWindow w;
    auto* button = w.Make<CEventButton>(
        R"({ "frame": [10, 10, 20, 20], "graphicsType": "PICT", "normal": 9999, "message": 5601 })");
    MessageLog log;
    button->AddListener(&log);

    // Drag takes h before v, while Point holds v first, so the press at (15, 12) is expected below
    // as Point{12, 15}. The press lies in the button's frame, 10 to 30 both ways, and the release
    // at (60, 60) outside it: no message is heard, yet the click is recorded.
    w.Drag(15, 12, {{60, 60}}, shiftKey);
    EXPECT_TRUE(log.heard.empty());
    EXPECT_EQ(gLastMouseEvent.wherePort, (Point{12, 15}));
    EXPECT_EQ(gLastMouseEvent.macEvent.where, ControlTestWindow::Global(15, 12));
    EXPECT_EQ(gLastMouseEvent.macEvent.modifiers & shiftKey, shiftKey);
    EXPECT_EQ(gLastMouseEvent.macEvent.what, mouseDown);

    // Released inside this time, so the message is heard. Masking with both keys shows that the
    // record was replaced, not added to: Shift from the first drag must be gone.
    w.Drag(20, 25, {{21, 26}}, optionKey);
    ASSERT_EQ(log.heard.size(), 1u);
    EXPECT_EQ(log.heard[0].first, 5601);
    EXPECT_EQ(gLastMouseEvent.wherePort, (Point{25, 20}));
    EXPECT_EQ(gLastMouseEvent.macEvent.modifiers & (shiftKey | optionKey), optionKey);
}

TEST_F(EventButtons, TheModifierButtonBroadcastsItsOwnCopyOfTheClick) {
    ControlTestWindow w;
    auto* button =
        w.Make<CModifierButton>(R"({ "frame": [10, 10, 20, 20], "normal": 32767, "message": 8300 })");
    auto* silent = w.Make<CModifierButton>(R"({ "frame": [40, 10, 20, 20], "normal": 32767 })");
    // What the listener finds behind the parameter while the message is heard.
    struct Reader : LListener {
        std::vector<SMouseDownEvent> clicks;
        void ListenToMessage(MessageT, void* param) override {
            // Copied during the broadcast, because the button clears the modifiers of its own
            // record afterwards; a kept pointer could show the cleared ones.
            clicks.push_back(*static_cast<SMouseDownEvent*>(param));
        }
    } reader;
    button->AddListener(&reader);
    silent->AddListener(&reader);

    w.Drag(12, 14, {}, shiftKey | cmdKey);
    ASSERT_EQ(reader.clicks.size(), 1u);
    EXPECT_EQ(reader.clicks[0].wherePort, (Point{14, 12}));
    EXPECT_EQ(reader.clicks[0].macEvent.modifiers & (shiftKey | cmdKey), shiftKey | cmdKey);
    // Afterwards its record no longer looks like a modified click.
    EXPECT_EQ(button->GetClickEvent().macEvent.modifiers, 0);
    EXPECT_EQ(button->GetClickEvent().wherePort, (Point{14, 12}));
    // The clearing touches the button's own record alone; the global one still has Shift.
    EXPECT_EQ(gLastMouseEvent.macEvent.modifiers & shiftKey, shiftKey);

    w.Drag(45, 15, {}, shiftKey);
    EXPECT_EQ(reader.clicks.size(), 1u); // message 0: nothing
    EXPECT_EQ(gLastMouseEvent.wherePort, (Point{15, 45}));
}

TEST(CCharButtonArithmetic, TheGlyphsInkIsCentredWithTheOddPixelBelow) {
    // The baseline is half the spare height plus the glyph's height, the half rounded toward zero.
    // For 10 and 7, the spare 3 leaves 1 above and 2 below, so 1 + 7 = 8. A glyph of 13 in 10 has
    // a spare of -3, which gives -1 + 13 = 12: it sticks out 1 above and 2 below.
    struct Case {
        SInt32 frameHeight, glyphHeight, baseline;
    } cases[] = {{10, 7, 8}, {10, 13, 12}, {10, 10, 10}, {11, 7, 9}, {10, 8, 9}, {10, 12, 11}, {20, 1, 10}};
    for (const Case& c : cases) {
        EXPECT_EQ(CCharButton::BaselineOffset(c.frameHeight, c.glyphHeight), c.baseline)
            << c.frameHeight << " " << c.glyphHeight;
    }
}

TEST(CCharButtonArithmetic, JustificationMovesTheStartOnlyWhenTheTextIsNarrower) {
    // The frame starts at 5 in every case. Text of 11 centred in 30 leaves 19, half of it 9, so it
    // starts at 14. Text of 40 is wider than the frame and stays at 5, and so does text with the
    // unknown justification 7.
    struct Case {
        SInt32 width, textWidth;
        SInt16 just;
        SInt32 start;
    } cases[] = {
        {30, 10, teFlushLeft, 5},  {30, 10, teFlushRight, 25}, {30, 10, teCenter, 15}, {30, 11, teCenter, 14},
        {30, 30, teFlushRight, 5}, {30, 40, teCenter, 5},      {30, 10, 7, 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CCharButton::JustifiedStart(5, c.width, c.textWidth, c.just), c.start)
            << c.width << " " << c.textWidth << " " << c.just;
    }
}

// Counts the inversions of its frame.
class CountingCharButton : public CCharButton {
public:
    using CCharButton::CCharButton;
    int inversions = 0;

protected:
    void HotSpotAction(SInt16 hotSpot, Boolean currInside, Boolean prevInside) override {
        // Adds 1 only when the pointer's side of the frame's edge changes; the base class is still
        // called, so the button behaves as usual.
        inversions += currInside != prevInside;
        CCharButton::HotSpotAction(hotSpot, currInside, prevInside);
    }
};

TEST_F(CharButtons, ShowsTheLowByteOfItsCodeAndBroadcastsOnEveryClick) {
    ControlTestWindow w;
    auto* button = w.Make<CountingCharButton>(
        R"({ "frame": [10, 10, 24, 24], "title": "ignored", "charCode": 321, "message": 5605 })");
    // 321 is 0x141, whose low byte 0x41 is 'A'. The descriptor shows that and not the title, while
    // GetCharCode still returns the whole number.
    Str255 title;
    button->GetDescriptor(title);
    EXPECT_EQ(title.ToString(), "A");
    EXPECT_EQ(button->GetCharCode(), 321);
    MessageLog log;
    button->AddListener(&log);

    w.Drag(20, 20, {}, shiftKey);
    EXPECT_EQ(log.heard.size(), 1u);
    EXPECT_EQ(button->inversions, 2); // the press and once more after the broadcast
    EXPECT_EQ(gLastMouseEvent.macEvent.modifiers & shiftKey, shiftKey);

    // Released outside after leaving and coming back and leaving again: still broadcast.
    button->inversions = 0;
    // Five inversions: the press, out, in and out again make four, and the one after the broadcast
    // is the fifth.
    w.Drag(20, 20, {{80, 80}, {21, 21}, {90, 90}});
    EXPECT_EQ(log.heard.size(), 2u);
    EXPECT_EQ(button->inversions, 5);
    EXPECT_EQ(button->GetValue(), 0);
    EXPECT_TRUE(w.Window().HasUpdate()); // every inversion asks for a clean redraw
}

// The bounding box of the pixels that are not white inside r.
Rect InkBox(ControlTestWindow& w, const Rect& r) {
    // Starts inside out, so the first inked pixel sets all four sides. Bottom and right lie one
    // past the last inked pixel; without ink the box comes back still inside out.
    Rect box{r.bottom, r.right, r.top, r.left};
    for (SInt32 v = r.top; v < r.bottom; ++v) {
        for (SInt32 h = r.left; h < r.right; ++h) {
            if (w.Pixel(h, v) != 0xFFFFFF) {
                box = Rect{std::min(box.top, v), std::min(box.left, h), std::max(box.bottom, v + 1),
                           std::max(box.right, h + 1)};
            }
        }
    }
    return box;
}

TEST_F(CharButtons, TheGlyphsInkIsCentredInTheFrame) {
    TestGlyphsFont();
    StTempResources resources;
    resources.PutFile("Txtr", 9600, "json",
                      R"({ "font": "KSTestGlyphs", "size": 40, "justification": "center" })");
    ControlTestWindow w;
    // 'A' of the test font is a square of half an em standing on the baseline: 20 pixels at size 40,
    // 4 pixels right of the pen, in an advance of 28.
    w.Make<CCharButton>(R"({ "frame": [10, 10, 60, 40], "charCode": 65, "traits": 9600 })");
    w.Update();
    // The JSON frame is left, top, width, height, but Rect is top, left, bottom, right: 60 wide
    // and 40 high from (10, 10) ends at 50 and 70.
    const Rect ink = InkBox(w, Rect{10, 10, 50, 70});
    EXPECT_EQ(ink.Height(), 20);
    EXPECT_EQ(ink.Width(), 20);
    // The advance is centred across the frame, not the ink: 10 + 16 + 4 = 30.
    EXPECT_EQ(ink.left, 10 + (60 - 28) / 2 + 4);
    const SInt32 above = ink.top - 10;
    const SInt32 below = 50 - ink.bottom;
    EXPECT_LE(std::abs(above - below), 1) << above << " above, " << below << " below";
    EXPECT_GE(below, above);
}

TEST_F(CharButtons, IsDrawnInTheSelectedStyleWhileOn) {
    StTempResources resources;
    resources.PutFile("Txtr", 9601, "json", R"({ "font": "Times", "size": 24 })");
    ControlTestWindow w;
    auto* button = w.Make<CCharButton>(R"({ "frame": [0, 0, 40, 40], "charCode": 72, "traits": 9601 })");
    w.Update();
    const SInt32 plain = w.CountNonWhite(Rect{0, 0, 40, 40});
    // Without this check a glyph that was never drawn would let the comparison below pass on the
    // selected style's pixels alone.
    EXPECT_GT(plain, 0);
    button->SetValue(1);
    w.Update();
    EXPECT_GT(w.CountNonWhite(Rect{0, 0, 40, 40}), plain);
}

} // namespace
