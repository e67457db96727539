// The pin clock of the pins palette: showing its pin, queueing a copy, turning the queued pin
// towards the mouse, and what it does with signs that are not pins.

#include "CPinClockEventButton.h"
#include "CRotator.h"
#include "ControlTestWindow.h"
#include "QuickDraw.h"
#include "globals.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace {

constexpr SInt16 kFirstBlackPin = 33; // straight up; each next code is 22.5 degrees clockwise

// A pin of sixteen directions: its character is the first code plus the direction.
class TestPin : public CRotator {
public:
    explicit TestPin(SInt16 size = 24, SInt16 direction = 0)
        : CRotator(Pane(), Image(), direction, 0, size, SInt16(kFirstBlackPin + direction)) {}
    TestPin(const TestPin& source) : CRotator(source) {}
    CSymbol* Copy(bool) override { return new TestPin(*this); }
    void TurnTo(SInt16 angle) {
        SetDirection(SInt16(SInt32((angle + 11.25) / 22.5) % 16));
        SetChar(SInt16(kFirstBlackPin + GetDirection()));
    }

    static SPaneInfo Pane() {
        SPaneInfo info;
        info.width = 10;
        info.height = 16;
        return info;
    }
    static SViewInfo Image() {
        SViewInfo info;
        info.imageSize = {10, 16};
        return info;
    }
};

// A pin of a class derived from the pin class.
class DerivedPin : public TestPin {
public:
    DerivedPin() = default;
    DerivedPin(const DerivedPin& source) : TestPin(source) {}
    CSymbol* Copy(bool) override { return new DerivedPin(*this); }
};

// A glyph sign that is no pin.
class OtherSign : public CNonStretchSymbol {
public:
    OtherSign() : CNonStretchSymbol(TestPin::Pane(), TestPin::Image(), 0, 12, 65) {}
};

// Counts the graphics it draws.
class CountingClock : public CPinClockEventButton {
public:
    using CPinClockEventButton::CPinClockEventButton;
    int drawn = 0;

protected:
    void DrawGraphic(ResIDT id) override {
        ++drawn;
        CPinClockEventButton::DrawGraphic(id);
    }
};

// An 80 x 80 clock at (10, 10) of a shown window; the pin kind installed; the queue empty.
class PinClock : public ::testing::Test {
protected:
    void SetUp() override {
        SPinClockPinKind kind;
        kind.isPin = [](const CSymbol& s) { return dynamic_cast<const TestPin*>(&s) != nullptr; };
        kind.isExactlyPin = [](const CSymbol& s) { return typeid(s) == typeid(TestPin); };
        kind.rotateToAngle = [](CRotator& pin, SInt16 angle) { static_cast<TestPin&>(pin).TurnTo(angle); };
        CPinClockEventButton::InstallPinKind(kind);
        clock = w.Make<CountingClock>(
            R"({ "frame": [10, 10, 80, 80], "graphicsType": "PICT", "normal": 9999, "message": 5650 })");
        clock->AddListener(&log);
    }
    void TearDown() override {
        ClearOwnedSignList(gPlacementList);
        CPinClockEventButton::InstallPinKind(SPinClockPinKind{});
        gMagFactor = savedMag;
        gLastMouseEvent = savedClick;
    }
    // Port points of the clock: centre (50, 50), right edge, bottom, left edge.
    static constexpr SInt32 kCentre = 50;

    float savedMag = gMagFactor;
    SMouseDownEvent savedClick = gLastMouseEvent;
    ControlTestWindow w;
    CountingClock* clock = nullptr;
    MessageLog log;
};

TEST_F(PinClock, ShowsACopyOfItsPinAtSixteenPoints) {
    TestPin pin(24, 3);
    clock->SetPin(&pin);
    ASSERT_NE(clock->GetPin(), nullptr);
    EXPECT_NE(clock->GetPin(), &pin);
    EXPECT_EQ(clock->GetPin()->GetSize(), 16);
    EXPECT_EQ(clock->GetPin()->GetChar(), kFirstBlackPin + 3);
    EXPECT_EQ(pin.GetSize(), 24);
    clock->SetPin(nullptr);
    EXPECT_EQ(clock->GetPin(), nullptr);
}

TEST_F(PinClock, OnlyAPinFirstInTheQueueIsTurned) {
    EXPECT_EQ(clock->UpdateQueuedPin(90), nullptr);

    auto* other = new OtherSign;
    gPlacementList.InsertItemsAt(1, 1, other);
    EXPECT_EQ(clock->UpdateQueuedPin(90), nullptr);
    EXPECT_EQ(other->GetChar(), 65);

    auto* pin = new TestPin;
    gPlacementList.InsertItemsAt(1, 1, pin);
    struct Case {
        SInt16 angle, direction;
    } cases[] = {{90, 4}, {0, 0}, {11, 0}, {12, 1}, {348, 15}, {349, 0}, {180, 8}};
    for (const Case& c : cases) {
        EXPECT_EQ(clock->UpdateQueuedPin(c.angle), pin) << c.angle;
        EXPECT_EQ(pin->GetDirection(), c.direction) << c.angle;
    }
}

TEST_F(PinClock, AClickWithAnEmptyQueueQueuesTheClocksPinAtTheMagnificationTurnedToTheClick) {
    struct Case {
        float mag;
        SDimension32 frame;
        SInt16 size;
    } cases[] = {{1.0f, {10, 16}, 16}, {2.0f, {20, 32}, 32}, {1.5f, {10, 16}, 24}, {3.0f, {30, 48}, 48}};
    for (const Case& c : cases) {
        gMagFactor = 1;
        TestPin pin;
        clock->SetPin(&pin);
        gMagFactor = c.mag;
        log.heard.clear();
        // The clock's right edge, level with its centre: about 90 degrees.
        w.Drag(89, kCentre, {}, shiftKey);
        ASSERT_EQ(gPlacementList.GetCount(), 1) << c.mag;
        auto* queued = dynamic_cast<TestPin*>(gPlacementList[1]);
        ASSERT_NE(queued, nullptr);
        SDimension32 frame;
        queued->GetFrameSize(frame);
        EXPECT_EQ(frame, c.frame) << c.mag;
        SDimension32 image;
        queued->GetImageSize(image);
        EXPECT_EQ(image, c.frame) << c.mag;
        EXPECT_EQ(queued->GetSize(), c.size) << c.mag;
        EXPECT_EQ(queued->GetDirection(), 4) << c.mag;
        EXPECT_EQ(clock->GetPin()->GetChar(), kFirstBlackPin + 4);
        EXPECT_EQ(log.heard.size(), 1u);
        EXPECT_EQ(gLastMouseEvent.macEvent.modifiers & shiftKey, shiftKey);
        ClearOwnedSignList(gPlacementList);
    }
}

TEST_F(PinClock, HoldingTheClockTurnsTheWaitingPinAndRepaintsOnlyWhenTheGlyphChanges) {
    auto* pin = new TestPin;
    gPlacementList.InsertItemsAt(1, 1, pin);
    w.Update();
    clock->drawn = 0;
    // Right, a little lower (same sector), below, then left, released inside.
    w.Drag(89, kCentre, {{89, kCentre + 2}, {kCentre, 89}, {11, kCentre}});
    EXPECT_EQ(pin->GetDirection(), 12);
    EXPECT_EQ(clock->GetPin()->GetChar(), kFirstBlackPin + 12);
    // Once as the press turns it, then at each new glyph: below and left.
    EXPECT_EQ(clock->drawn, 3);
    EXPECT_EQ(log.heard.size(), 1u);
    EXPECT_EQ(gPlacementList.GetCount(), 1);
}

TEST_F(PinClock, OutsideTheFrameNothingTurnsAndReleasingThereBroadcastsNothing) {
    auto* pin = new TestPin;
    gPlacementList.InsertItemsAt(1, 1, pin);
    w.Drag(89, kCentre, {{200, 50}, {kCentre, 89}, {250, 250}});
    // Below the centre is 180 degrees, though the mouse went on far to the right and down.
    EXPECT_EQ(pin->GetDirection(), 8);
    EXPECT_TRUE(log.heard.empty());
    // The mouse-up is what the palette finds.
    EXPECT_EQ(gLastMouseEvent.macEvent.what, mouseUp);
    EXPECT_EQ(gLastMouseEvent.macEvent.where, ControlTestWindow::Global(250, 250));
}

TEST_F(PinClock, ASignThatIsNotExactlyAPinBlanksTheCentreAndIsNotTurned) {
    TestPin shown(24, 2);
    clock->SetPin(&shown);
    w.Update();
    const Rect centre{kCentre - 10, kCentre - 10, kCentre + 10, kCentre + 10};
    ASSERT_TRUE(clock->FocusDraw());
    PaintRect(&centre);

    auto* derived = new DerivedPin;
    gPlacementList.InsertItemsAt(1, 1, derived);
    w.Drag(89, kCentre, {{kCentre, 89}});
    EXPECT_EQ(derived->GetDirection(), 0);
    EXPECT_EQ(w.CountNonWhite(centre), 0);
    EXPECT_EQ(clock->GetPin()->GetChar(), kFirstBlackPin + 2);

    ClearOwnedSignList(gPlacementList);
    gPlacementList.InsertItemsAt(1, 1, new OtherSign);
    ASSERT_TRUE(clock->FocusDraw());
    PaintRect(&centre);
    w.Drag(11, kCentre);
    EXPECT_EQ(w.CountNonWhite(centre), 0);
}

TEST_F(PinClock, AWaitingPinIsShownThoughTheClockShowedNone) {
    ASSERT_EQ(clock->GetPin(), nullptr);
    auto* pin = new TestPin;
    gPlacementList.InsertItemsAt(1, 1, pin);
    clock->drawn = 0;
    w.Drag(kCentre, 89);
    ASSERT_NE(clock->GetPin(), nullptr);
    EXPECT_EQ(clock->GetPin()->GetChar(), kFirstBlackPin + 8);
    EXPECT_GE(clock->drawn, 1);
}

TEST(PinClockGeometry, TheGlyphIsCentredByItsWidthAndTheFontsLineHeight) {
    struct Case {
        SInt16 width, lineHeight;
        Point pen;
    } cases[] = {{8, 20, {60, 46}}, {7, 19, {59, 47}}, {0, 0, {50, 50}}, {1, 1, {50, 50}}};
    for (const Case& c : cases) {
        EXPECT_EQ(CPinClockEventButton::GlyphPen(50, 50, c.width, c.lineHeight), c.pen) << c.width;
    }
    EXPECT_EQ(CPinClockEventButton::CentreSquare(Rect{10, 10, 90, 91}), (Rect{40, 40, 60, 60}));
}

} // namespace
