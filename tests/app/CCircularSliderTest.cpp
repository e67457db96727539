// The circular dial: the point-to-value mapping, the thumb's geometry, dragging and drawing.

#include "CCircularSlider.h"
#include "ControlTestWindow.h"
#include "globals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace {

TEST(CCircularSlider, APointsAngleBecomesTheDialsValue) {
    // A 200 x 200 track centred on (100, 100). The system's whole degrees are rounded; the dial
    // counts counter-clockwise from straight down.
    const Rect track{0, 0, 200, 200};
    struct Case {
        SInt32 h, v;
        SInt32 value;
    } cases[] = {
        {100, 200, 0},   // straight below: 180 degrees
        {100, 0, 180},   // straight above: 0
        {200, 100, 90},  // right: 90
        {0, 100, 270},   // left: 270
        {200, 1, 135},   // 44.71 rounds to 45
        {200, 3, 134},   // 45.87 rounds to 46
        {200, 2, 134},   // 45.58 rounds to 46
        {200, -1, 135},  // 45.29 rounds to 45
        {102, 0, 179},   // 1.15 rounds to 1
        {98, 0, 181},    // 358.85 rounds to 359
        {101, 0, 179},   // 0.57 rounds to 1
        {199, 200, 45},  // 135.28 rounds to 135
        {1, 200, 315},   // 224.72 rounds to 225
        {100, 100, 180}, // the centre itself: 0
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CCircularSlider::ValueForPoint(track, Point{c.v, c.h}), c.value) << c.h << "," << c.v;
    }
    // Around the whole dial every value from 0 to 359 comes out, and nothing else.
    const Rect big{-2000, -2000, 2000, 2000};
    std::vector<int> seen(360, 0);
    for (int tenth = 0; tenth < 3600; ++tenth) {
        const double radians = tenth / 10.0 * std::numbers::pi / 180;
        const Point p{SInt32(std::lround(-1900 * std::cos(radians))),
                      SInt32(std::lround(1900 * std::sin(radians)))};
        const SInt32 value = CCircularSlider::ValueForPoint(big, p);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 360);
        ++seen[size_t(value)];
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 0), 0);
}

TEST(CCircularSlider, TheThumbRunsOnTheInsetOvalWithTruncatedCoordinates) {
    const Rect track{4, 4, 96, 96}; // a 100 x 100 frame inset by 4
    struct Case {
        float angle;
        Point centre;
    } cases[] = {
        {180, {4, 50}}, {0, {96, 50}}, {90, {50, 96}}, {270, {49, 4}}, {45, {82, 82}}, {135, {17, 82}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CCircularSlider::ThumbCentre(track, c.angle), c.centre) << c.angle;
    }
    // A wide track: the oval's proportions.
    EXPECT_EQ(CCircularSlider::ThumbCentre(Rect{0, 0, 50, 200}, 90), (Point{25, 200}));
}

TEST(CCircularSlider, MakeSliderTakesTheNextPaneIDAndStartsAboveWithValueZero) {
    const SInt32 saved = gPaneCount;
    gPaneCount = 4000;
    std::unique_ptr<CCircularSlider> slider(CCircularSlider::MakeSlider(10, 20, 100, 80));
    EXPECT_EQ(gPaneCount, 4001);
    gPaneCount = saved;
    EXPECT_EQ(slider->GetPaneID(), 4000);
    EXPECT_EQ(slider->GetUserCon(), FourCC("CSld"));
    EXPECT_EQ(slider->GetValueMessage(), 100);
    EXPECT_EQ(slider->GetValue(), 0);
    EXPECT_EQ(slider->GetMinValue(), 0);
    EXPECT_EQ(slider->GetMaxValue(), 360);
    EXPECT_EQ(slider->GetAngle(), 180);
    SDimension32 size;
    slider->GetFrameSize(size);
    EXPECT_EQ(size, (SDimension32{100, 80}));
    EXPECT_EQ(slider->GetSuperView(), nullptr);
}

TEST(CCircularSlider, QuadrantsAndTrackQueries) {
    std::unique_ptr<CCircularSlider> slider(CCircularSlider::MakeSlider(0, 0, 100, 100));
    const std::pair<int, SInt16> quadrants[] = {{0, 4},   {89, 4},  {90, 1},  {179, 1},
                                                {180, 2}, {269, 2}, {270, 3}, {359, 3}};
    for (const auto& [angle, quadrant] : quadrants) {
        EXPECT_EQ(slider->AngleIsinQuadrant(angle), quadrant) << angle;
    }
    EXPECT_TRUE(slider->PointIsInTrack(Point{96, 50}));
    EXPECT_TRUE(slider->PointIsInTrack(Point{52, 98}));
    EXPECT_FALSE(slider->PointIsInTrack(Point{50, 50}));
    EXPECT_FALSE(slider->PointIsInTrack(Point{0, 0}));
}

// A 100 x 100 slider at (20, 20) in a shown window; its thumb starts at local (50, 4).
class SliderDrag : public ::testing::Test {
protected:
    SliderDrag() {
        slider = CCircularSlider::MakeSlider(20, 20, 100, 100);
        slider->PutInside(&w.Window());
        slider->AddListener(&log);
        w.Update();
    }
    // From (h, v) through the (h, v) pairs of the path, relative to the slider's frame.
    void Drag(SInt32 h, SInt32 v, const std::vector<std::pair<SInt32, SInt32>>& framePath) {
        std::vector<std::pair<SInt32, SInt32>> path;
        for (const auto& [ph, pv] : framePath) {
            path.emplace_back(20 + ph, 20 + pv);
        }
        w.Drag(20 + h, 20 + v, path);
    }
    ControlTestWindow w;
    CCircularSlider* slider = nullptr;
    MessageLog log;
};

TEST_F(SliderDrag, ThumbFollowsTheMouseAndTheValueIsBroadcastWhenItChanges) {
    Drag(50, 4, {{50, 96}});
    EXPECT_EQ(slider->GetValue(), 0); // straight below
    EXPECT_EQ(slider->GetAngle(), 0);
    EXPECT_TRUE(log.heard.empty()); // the value did not change from 0

    Drag(50, 96, {{96, 50}, {97, 50}, {98, 50}, {10, 50}});
    EXPECT_EQ(slider->GetValue(), 270);
    // 90 once, then nothing while the mouse stays within one degree, then 270.
    ASSERT_EQ(log.heard.size(), 2u);
    EXPECT_FALSE(slider->IsTracking());
    EXPECT_TRUE(w.Window().HasUpdate());

    // Drawn where it now is: the red circle's outline left of the centre, none above.
    w.Update();
    const Point thumb = CCircularSlider::ThumbCentre(Rect{4, 4, 96, 96}, 270);
    EXPECT_EQ(w.Pixel(20 + thumb.h, 20 + thumb.v - 4), 0xFF0000u);
    EXPECT_NE(w.Pixel(20 + thumb.h, 20 + thumb.v), 0xFF0000u); // idle: outlined, not filled
    EXPECT_NE(w.Pixel(20 + 50, 20 + 4 - 4), 0xFF0000u);
}

TEST_F(SliderDrag, AClickAwayFromTheThumbDoesNothing) {
    Drag(50, 11, {{96, 50}}); // 7 pixels below the thumb's centre
    Drag(57, 4, {{96, 50}});  // 7 to its right
    EXPECT_EQ(slider->GetValue(), 0);
    EXPECT_EQ(slider->GetAngle(), 180);
    EXPECT_TRUE(log.heard.empty());
    Drag(56, 10, {{96, 50}}); // within 6 both ways
    EXPECT_EQ(slider->GetValue(), 90);
}

TEST_F(SliderDrag, TheRingIsDrawnInItsGreysOutermostFirst) {
    // Along the horizontal line through the centre, from the frame's left edge inwards.
    const UInt32 greys[] = {28944, 41112, 44184, 47536, 28944, 59824};
    for (SInt32 i = 0; i < 6; ++i) {
        const QRgb g = greys[i] >> 8;
        EXPECT_EQ(w.Pixel(20 + i, 20 + 50), g << 16 | g << 8 | g) << i;
    }
    // The thumb, idle, above the centre: a red outline around a white middle.
    EXPECT_EQ(w.Pixel(20 + 50, 20 + 0), 0xFF0000u);
    EXPECT_EQ(w.Pixel(20 + 50, 20 + 4), 0xFFFFFFu);
}

} // namespace
