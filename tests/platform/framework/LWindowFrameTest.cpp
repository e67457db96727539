// A window's frame on the screen: the content is placed where the program asks, moved only as far
// as the frame (the window manager's title bar and borders, a menu bar) needs to stay within the
// available screen area, also when the frame is known only once the window is about to show.

#include "Geometry.h"
#include "LWindow.h"
#include "UDeferredDelete.h"
#include "WindowHost.h"

#include <gtest/gtest.h>

#include <vector>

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

// Window places clear of the menus: the score window's menu bar is in the window (the program's
// places were made for one at the top of the screen), and a palette must not cover its titles.
struct TitlesCase {
    const char* what;
    Rect content;
    Rect titles; // global, with the window at content
    std::vector<Rect> frames;
    Rect expected;
};

constexpr Rect kScoreMargins{43, 0, 0, 0};   // a title bar of 24 and a menu bar of 19
constexpr Rect kToolsFrame{22, 4, 379, 100}; // the Tools palette at (5, 42) with its frame

class MenuTitlesClear : public ::testing::TestWithParam<TitlesCase> {};

TEST_P(MenuTitlesClear, MovesTheWindowRightPastThePalettesOrElseDownBelowThem) {
    const TitlesCase& c = GetParam();
    EXPECT_EQ(LWindow::MenuTitlesClearOf(c.content, c.titles, kScoreMargins, c.frames, kAvailable),
              c.expected)
        << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MenuTitlesClear,
    ::testing::Values(TitlesCase{"no palette over the titles: left alone",
                                 Rect{73, 60, 865, 672},
                                 Rect{54, 60, 73, 480},
                                 {Rect{300, 4, 600, 100}},
                                 Rect{73, 60, 865, 672}},
                      TitlesCase{"the Tools palette over File: right just past its frame",
                                 Rect{73, 60, 865, 672},
                                 Rect{54, 60, 73, 480},
                                 {kToolsFrame},
                                 Rect{73, 100, 865, 712}},
                      TitlesCase{"a frame meeting the titles' edge covers nothing",
                                 Rect{73, 100, 865, 712},
                                 Rect{54, 100, 73, 520},
                                 {kToolsFrame, Rect{30, 520, 200, 700}},
                                 Rect{73, 100, 865, 712}},
                      TitlesCase{"past one palette the next covers them: past both",
                                 Rect{73, 60, 865, 672},
                                 Rect{54, 60, 73, 480},
                                 {kToolsFrame, Rect{36, 99, 190, 352}},
                                 Rect{73, 352, 865, 964}},
                      TitlesCase{"no room on the right: down below the palettes, shorter",
                                 Rect{73, 60, 865, 672},
                                 Rect{54, 60, 73, 480},
                                 {kToolsFrame, Rect{36, 99, 190, 700}},
                                 Rect{398, 60, 1000, 672}},
                      TitlesCase{"no room on the right nor below: left where it was",
                                 Rect{73, 60, 865, 672},
                                 Rect{54, 60, 73, 480},
                                 {Rect{36, 40, 900, 1200}},
                                 Rect{73, 60, 865, 672}},
                      TitlesCase{"no menu bar: left alone",
                                 Rect{73, 60, 865, 672},
                                 Rect{},
                                 {kToolsFrame},
                                 Rect{73, 60, 865, 672}}));

struct PaletteCase {
    const char* what;
    Rect content;
    std::vector<Rect> titles;
    Rect expected;
};

constexpr Rect kPaletteMargins{24, 1, 1, 1};

class PaletteClearOfMenuTitles : public ::testing::TestWithParam<PaletteCase> {};

TEST_P(PaletteClearOfMenuTitles, MovesThePaletteDownBelowTheTitlesInItsWay) {
    const PaletteCase& c = GetParam();
    EXPECT_EQ(LWindow::FrameClearOfMenuTitles(c.content, kPaletteMargins, c.titles), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PaletteClearOfMenuTitles,
    ::testing::Values(
        PaletteCase{"its title bar on a menu bar: down until its frame starts below it",
                    Rect{60, 100, 184, 224},
                    {Rect{54, 104, 73, 524}},
                    Rect{97, 100, 221, 224}},
        PaletteCase{"its frame starting where the titles end: left alone",
                    Rect{97, 100, 221, 224},
                    {Rect{54, 104, 73, 524}},
                    Rect{97, 100, 221, 224}},
        PaletteCase{"beside the titles: left alone",
                    Rect{60, 530, 184, 654},
                    {Rect{54, 104, 73, 524}},
                    Rect{60, 530, 184, 654}},
        PaletteCase{"below one menu bar it meets the next one's: below both",
                    Rect{60, 100, 184, 224},
                    {Rect{54, 104, 73, 524}, Rect{84, 114, 103, 534}},
                    Rect{127, 100, 251, 224}},
        PaletteCase{"no score window: left alone", Rect{60, 100, 184, 224}, {}, Rect{60, 100, 184, 224}}));

// A host that reports a frame, as a window manager gives one; the frame can be learnt late. A
// document window's menu titles lie above its content, as its menu bar does.
class FramedHost final : public WindowHost {
public:
    FramedHost(LWindow& window, Rect& margins) : mWindow(window), mMargins(margins) {}
    void SetTitle(const Str255&) override {}
    void SetModifiedMark(Boolean) override {}
    void Show() override {}
    void Hide() override {}
    void Select() override {}
    Rect GetContentBounds() const override { return mBounds; }
    void SetContentBounds(const Rect& bounds) override { mBounds = bounds; }
    Rect GetFrameMargins() const override { return mMargins; }
    Rect GetMenuTitlesBounds() const override {
        if (mWindow.GetKind() != EWindowKind::Document) {
            return Rect{};
        }
        return Rect{mBounds.top - kMenuBar, mBounds.left, mBounds.top, mBounds.left + 420};
    }
    void UpdatePending() override {}
    void PortChanged(const Rect&) override {}

    static constexpr SInt16 kMenuBar = 19;

private:
    LWindow& mWindow;
    Rect& mMargins;
    Rect mBounds;
};

class FramedWindows : public ::testing::Test {
protected:
    FramedWindows() {
        WindowHost::InstallFactory(
            [this](LWindow& window) { return std::make_unique<FramedHost>(window, mMargins); });
    }
    ~FramedWindows() override {
        WindowHost::InstallFactory(nullptr);
        UDeferredDelete::Flush();
    }
    static SWindowInfo Info(const Rect& bounds, EWindowKind kind = EWindowKind::Document) {
        SWindowInfo info;
        info.bounds = bounds;
        info.kind = kind;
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

// A palette shown at the place its description gives goes below a score window's menu titles it
// would cover there; shown at a place the user gave (anywhere else), it stays, over the menu or not.
TEST_F(FramedWindows, APaletteOpenedAtItsDescribedPlaceLeavesTheMenuTitlesFree) {
    const Rect screen = LWindow::GetAvailableScreenBounds();
    mMargins = Rect{24, 1, 1, 1};
    LWindow score(Info(MakeRect(screen.left + 60, screen.top + 43, screen.left + 672, screen.top + 443)));
    score.Show();
    const Rect described = MakeRect(screen.left + 100, screen.top + 60, screen.left + 224, screen.top + 184);
    LWindow palette(Info(described, EWindowKind::Floating));
    palette.Show();
    EXPECT_EQ(palette.GetGlobalBounds(),
              MakeRect(screen.left + 100, screen.top + 67, screen.left + 224, screen.top + 191))
        << "its frame starts where the score's menu bar ends";

    LWindow moved(Info(described, EWindowKind::Floating));
    const Rect usersPlace = MakeRect(screen.left + 101, screen.top + 60, screen.left + 225, screen.top + 184);
    moved.DoSetBounds(usersPlace);
    moved.Show();
    EXPECT_EQ(moved.GetGlobalBounds(), usersPlace);
}

// A score window placed while the Tools palette is shown goes right past its frame; placed where
// no palette covers its titles, it stays.
TEST_F(FramedWindows, AScoreWindowPlacedByTheProgramHasItsMenuTitlesFree) {
    const Rect screen = LWindow::GetAvailableScreenBounds();
    mMargins = Rect{24, 1, 1, 1};
    LWindow tools(Info(MakeRect(screen.left + 5, screen.top + 42, screen.left + 99, screen.top + 378),
                       EWindowKind::Floating));
    tools.Show();
    LWindow score(Info(MakeRect(screen.left + 300, screen.top + 400, screen.left + 912, screen.top + 600)));
    const Rect formula = MakeRect(screen.left + 60, screen.top + 43, screen.left + 672, screen.top + 400);
    EXPECT_EQ(score.PlaceMenuTitlesClear(formula),
              MakeRect(screen.left + 100, screen.top + 43, screen.left + 712, screen.top + 400));
    const Rect clear = MakeRect(screen.left + 60, screen.top + 400, screen.left + 672, screen.top + 600);
    EXPECT_EQ(score.PlaceMenuTitlesClear(clear), clear);
    tools.Hide();
    EXPECT_EQ(score.PlaceMenuTitlesClear(formula), formula) << "a hidden palette is in nobody's way";
}

// A window manager may tell the frame only after it framed the window, which is shown by then:
// the window is moved so that its frame lies on the screen.
TEST_F(FramedWindows, AFrameLearntAfterShowingMovesTheWindowOnTheScreen) {
    const Rect screen = LWindow::GetAvailableScreenBounds();
    LWindow window(Info(MakeRect(screen.left + 59, screen.top + 3, screen.left + 671, screen.top + 303)));
    window.Show();
    mMargins = Rect{19 + 16, 1, 1, 1};
    window.KeepOnScreen();
    EXPECT_EQ(window.GetGlobalBounds(),
              MakeRect(screen.left + 59, screen.top + 35, screen.left + 671, screen.top + 335));
    window.KeepOnScreen();
    EXPECT_EQ(window.GetGlobalBounds().top, screen.top + 35) << "once on the screen, it stays";
}

} // namespace
