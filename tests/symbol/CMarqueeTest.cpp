#include "CSymbolMarquee.h"

#include "MouseTracking.h"
#include "ScriptedEventSource.h"
#include "SymbolTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class MarqueeFixture : public ScoreWindow {
protected:
    // The window's port pixels.
    std::vector<UInt32> Pixels() {
        QDPixels pixels;
        EXPECT_TRUE(window.GetMacPort()->Device().Pixels(pixels));
        std::vector<UInt32> out;
        for (SInt32 y = 0; y < pixels.height; ++y) {
            out.insert(out.end(), pixels.data + y * pixels.stride,
                       pixels.data + y * pixels.stride + pixels.width);
        }
        return out;
    }
};

SRect32 R32(SInt32 left, SInt32 top, SInt32 right, SInt32 bottom) {
    return SRect32{left, top, right, bottom};
}

} // namespace

TEST_F(MarqueeFixture, RectangleIncludesBothPoints) {
    struct Case {
        const char* name;
        std::vector<Point> moves; // port points
        SRect32 expected;
    };
    const Case cases[] = {
        {"no movement", {}, R32(50, 60, 51, 61)},
        {"down right", {Point{80, 90}}, R32(50, 60, 91, 81)},
        {"up left", {Point{20, 30}, Point{40, 10}}, R32(10, 40, 51, 61)},
    };
    for (const Case& c : cases) {
        ScriptedEventSource events;
        events.Press(Global(50, 60));
        for (const Point& p : c.moves) {
            events.MoveTo(Global(p.h, p.v));
        }
        events.Release();
        CSymbolMarquee marquee;
        marquee.Initialize(score, Point{60, 50}, true);
        Rect r = marquee.Rect32ToRect(marquee.GetRect());
        while (StillDown()) {
            r = marquee.Continue();
        }
        EXPECT_EQ(marquee.GetRect(), c.expected) << c.name;
        EXPECT_EQ(r, (Rect{c.expected.top, c.expected.left, c.expected.bottom, c.expected.right})) << c.name;
    }
}

// The outline is drawn in XOR: while tracking it shows, and once the marquee is gone the port
// holds exactly what it held before, signs under the outline included.
TEST_F(MarqueeFixture, XorOutlineLeavesThePortAsItWas) {
    new BoxSign(30, 30, score, 40, 40);
    window.UpdatePort();
    const std::vector<UInt32> before = Pixels();
    {
        ScriptedEventSource events;
        events.Press(Global(20, 20)).MoveTo(Global(60, 70)).MoveTo(Global(55, 90)).MoveTo(Global(100, 50));
        events.MoveTo(Global(30, 30));
        CSymbolMarquee marquee;
        marquee.Initialize(score, Point{20, 20}, true);
        EXPECT_NE(Pixels(), before);
        Rect shown{};
        for (int i = 0; i < 5; ++i) { // the press, then the four moves
            ASSERT_TRUE(StillDown());
            shown = marquee.Continue();
            EXPECT_NE(Pixels(), before) << i;
        }
        EXPECT_EQ(shown, (Rect{20, 20, 31, 31}));
        // Only the outline of the last rectangle differs from the port before: its 40 pixels,
        // those over the black box inverted, the others gray-patterned.
        const std::vector<UInt32> during = Pixels();
        int differing = 0;
        for (size_t i = 0; i < before.size(); ++i) {
            differing += during[i] != before[i];
        }
        EXPECT_GT(differing, 0);
        EXPECT_LE(differing, 40);
    }
    EXPECT_EQ(Pixels(), before);
}

TEST_F(MarqueeFixture, AutoScrollOnlyWhileTheImageCanMove) {
    score->ResizeImageTo(400, 1000, false);
    score->SetScrollUnit(SPoint32{5, 20});
    EXPECT_FALSE(ImageWillAutoScroll(score, Point{200, 200})); // inside the frame
    EXPECT_FALSE(ImageWillAutoScroll(score, Point{-10, 200})); // above: already at the top
    EXPECT_TRUE(ImageWillAutoScroll(score, Point{410, 200}));  // below
    EXPECT_FALSE(ImageWillAutoScroll(score, Point{200, 410})); // right: the image is no wider
    EXPECT_TRUE(PinnedImageWillScrollBy(score, 0, 20));
    EXPECT_FALSE(PinnedImageWillScrollBy(score, 0, -20));

    ScriptedEventSource events;
    events.Press(Global(50, 50))
        .MoveTo(Global(50, 420))
        .MoveTo(Global(50, 421))
        .MoveTo(Global(50, 422))
        .Release();
    CSymbolMarquee marquee;
    marquee.Initialize(score, Point{50, 50}, true);
    while (StillDown()) {
        marquee.Continue();
    }
    SPoint32 scroll;
    score->GetScrollPosition(scroll);
    EXPECT_EQ(scroll.v, 60); // one unit per step outside the frame
    EXPECT_EQ(marquee.GetRect(), R32(50, 50, 51, 422 + 60 + 1));
}
