// A window's frame on the screen: the content is placed where the program asks, moved only as far
// as the frame (the window manager's title bar and borders, a menu bar) needs to stay within the
// available screen area, also when the frame is known only once the window is about to show.

#include "Geometry.h"
#include "LWindow.h"
#include "UDeferredDelete.h"
#include "WindowHost.h"

#include <gtest/gtest.h>

namespace {

struct FrameCase {
    const char* what;
    Rect content;
    Rect margins; // top, left, bottom, right thicknesses
    Rect expected;
};

constexpr Rect kAvailable{30, 0, 1000, 1280}; // a panel strip of 30 at the top

class KeepFrameOnScreen : public ::testing::TestWithParam<FrameCase> {};

TEST_P(KeepFrameOnScreen, MovesTheContentOnlyAsFarAsTheFrameNeeds) {
    const FrameCase& c = GetParam();
    EXPECT_EQ(LWindow::KeepFrameOnScreen(c.content, c.margins, kAvailable), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeepFrameOnScreen,
    ::testing::Values(FrameCase{"inside with its frame: left alone", Rect{100, 50, 300, 250},
                                Rect{20, 1, 4, 1}, Rect{100, 50, 300, 250}},
                      FrameCase{"title bar above the available area: down by the overlap only",
                                Rect{23, 50, 815, 662}, Rect{39, 1, 4, 1}, Rect{69, 50, 861, 662}},
                      FrameCase{"title bar exactly at the available top: left alone", Rect{69, 50, 861, 662},
                                Rect{39, 1, 4, 1}, Rect{69, 50, 861, 662}},
                      FrameCase{"left border off the screen", Rect{100, 0, 300, 200}, Rect{20, 3, 3, 3},
                                Rect{100, 3, 300, 203}},
                      FrameCase{"right and bottom borders off the screen", Rect{900, 1200, 1000, 1280},
                                Rect{20, 2, 5, 2}, Rect{895, 1198, 995, 1278}},
                      FrameCase{"stored far off on another monitor: brought onto the screen",
                                Rect{-900, -2000, -700, -1800}, Rect{20, 1, 4, 1}, Rect{50, 1, 250, 201}},
                      FrameCase{"taller than the screen with its frame: shrunk to fit",
                                Rect{40, 10, 1200, 300}, Rect{20, 1, 4, 1}, Rect{50, 10, 996, 300}},
                      FrameCase{"no frame: the content itself stays inside", Rect{10, -5, 110, 95},
                                Rect{0, 0, 0, 0}, Rect{30, 0, 130, 100}}));

// A host that reports a frame, as a window manager gives one; the frame can be learnt late.
class FramedHost final : public WindowHost {
public:
    explicit FramedHost(Rect& margins) : mMargins(margins) {}
    void SetTitle(const Str255&) override {}
    void SetModifiedMark(Boolean) override {}
    void Show() override {}
    void Hide() override {}
    void Select() override {}
    Rect GetContentBounds() const override { return mBounds; }
    void SetContentBounds(const Rect& bounds) override { mBounds = bounds; }
    Rect GetFrameMargins() const override { return mMargins; }
    void UpdatePending() override {}
    void PortChanged(const Rect&) override {}

private:
    Rect& mMargins;
    Rect mBounds;
};

class FramedWindows : public ::testing::Test {
protected:
    FramedWindows() {
        WindowHost::InstallFactory([this](LWindow&) { return std::make_unique<FramedHost>(mMargins); });
    }
    ~FramedWindows() override {
        WindowHost::InstallFactory(nullptr);
        UDeferredDelete::Flush();
    }
    static SWindowInfo Info(const Rect& bounds) {
        SWindowInfo info;
        info.bounds = bounds;
        return info;
    }
    Rect mMargins{};
};

TEST_F(FramedWindows, PlacingKeepsTheFrameOnTheScreen) {
    const Rect screen = LWindow::GetAvailableScreenBounds();
    mMargins = Rect{39, 1, 4, 1};
    LWindow window(Info(MakeRect(screen.left + 50, screen.top + 23, screen.left + 662, screen.top + 323)));
    EXPECT_EQ(window.GetGlobalBounds(),
              MakeRect(screen.left + 50, screen.top + 39, screen.left + 662, screen.top + 339));
    window.DoSetBounds(MakeRect(screen.left + 60, screen.top + 100, screen.left + 672, screen.top + 400));
    EXPECT_EQ(window.GetGlobalBounds(),
              MakeRect(screen.left + 60, screen.top + 100, screen.left + 672, screen.top + 400))
        << "a place whose frame fits is kept as it is";
}

// The window system may tell a window's frame only when it is about to show: the window placed
// before that is moved then, as little as the frame needs, and its port follows.
TEST_F(FramedWindows, AFrameLearntAtShowingMovesTheWindowOnTheScreen) {
    const Rect screen = LWindow::GetAvailableScreenBounds();
    LWindow window(Info(MakeRect(screen.left, screen.top, screen.left + 200, screen.top + 100)));
    ASSERT_EQ(window.GetGlobalBounds().top, screen.top);
    mMargins = Rect{24, 2, 2, 2};
    window.Show();
    EXPECT_EQ(window.GetGlobalBounds(),
              MakeRect(screen.left + 2, screen.top + 24, screen.left + 202, screen.top + 124));
    SDimension32 frame;
    window.GetFrameSize(frame);
    EXPECT_EQ(frame, (SDimension32{200, 100}));

    // Shown already, it is not moved again: the user may have put it there.
    window.GetHost().SetContentBounds(MakeRect(screen.left, screen.top, screen.left + 200, screen.top + 100));
    window.Show();
    EXPECT_EQ(window.GetGlobalBounds().top, screen.top);
}

} // namespace
