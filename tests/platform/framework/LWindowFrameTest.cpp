// A window's frame on the screen: the content is placed where the program asks, moved only as far
// as the frame (the window manager's title bar and borders, a menu bar) needs to stay within the
// available screen area, also when the frame is known only once the window is about to show.

#include "FramedHost.h"
#include "Geometry.h"
#include "LWindow.h"
#include "UDeferredDelete.h"
#include "WindowHost.h"

#include <gtest/gtest.h>

#include <optional>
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
    std::vector<Rect> frames; // of the other palettes
    Rect expected;
};

constexpr Rect kPaletteMargins{24, 1, 1, 1};

class PaletteClearOf : public ::testing::TestWithParam<PaletteCase> {};

TEST_P(PaletteClearOf, MovesThePaletteBelowTheMenuTitlesAndPalettesInItsWayOrBesideThePalettes) {
    const PaletteCase& c = GetParam();
    EXPECT_EQ(LWindow::FrameClearOf(c.content, kPaletteMargins, c.titles, c.frames, kAvailable), c.expected)
        << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PaletteClearOf,
    ::testing::Values(
        PaletteCase{"its title bar on a menu bar: down until its frame starts below it",
                    Rect{60, 100, 184, 224},
                    {Rect{54, 104, 73, 524}},
                    {},
                    Rect{97, 100, 221, 224}},
        PaletteCase{"its frame starting where the titles end: left alone",
                    Rect{97, 100, 221, 224},
                    {Rect{54, 104, 73, 524}},
                    {},
                    Rect{97, 100, 221, 224}},
        PaletteCase{"beside the titles: left alone",
                    Rect{60, 530, 184, 654},
                    {Rect{54, 104, 73, 524}},
                    {},
                    Rect{60, 530, 184, 654}},
        PaletteCase{"below one menu bar it meets the next one's: below both",
                    Rect{60, 100, 184, 224},
                    {Rect{54, 104, 73, 524}, Rect{84, 114, 103, 534}},
                    {},
                    Rect{127, 100, 251, 224}},
        PaletteCase{"no score window: left alone", Rect{60, 100, 184, 224}, {}, {}, Rect{60, 100, 184, 224}},
        PaletteCase{"another palette at its place: just right of its frame, nearer than below it",
                    Rect{60, 100, 184, 224},
                    {},
                    {Rect{36, 99, 185, 225}},
                    Rect{60, 226, 184, 350}},
        PaletteCase{"a wide palette at its place: just below its frame, nearer than beside it",
                    Rect{60, 100, 184, 224},
                    {},
                    {Rect{36, 99, 100, 700}},
                    Rect{124, 100, 248, 224}},
        PaletteCase{"a palette's frame ending where its own starts: left alone",
                    Rect{209, 100, 333, 224},
                    {},
                    {Rect{36, 99, 185, 225}},
                    Rect{209, 100, 333, 224}},
        PaletteCase{"the border of the Tools palette beside it over its own: right by the border",
                    Rect{60, 100, 184, 224},
                    {},
                    {kToolsFrame},
                    Rect{60, 101, 184, 225}},
        PaletteCase{"a palette below the menu bar: below the menu bar, beside the palette",
                    Rect{60, 100, 184, 224},
                    {Rect{54, 104, 73, 524}},
                    {Rect{73, 99, 222, 225}},
                    Rect{97, 226, 221, 350}},
        PaletteCase{"no room below the palettes: in a column just right of them, from the top",
                    Rect{60, 100, 184, 224},
                    {},
                    {Rect{36, 99, 600, 225}, Rect{600, 99, 990, 300}},
                    Rect{60, 301, 184, 425}},
        PaletteCase{"no room in any column: below the menu titles, over the palettes",
                    Rect{60, 100, 184, 224},
                    {Rect{54, 104, 73, 524}},
                    {Rect{36, 0, 1000, 1280}},
                    Rect{97, 100, 221, 224}}));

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

// Framed by a window manager, a palette opened at its described place where another stands goes
// beside it, title bars and all; with no frame (no window manager, no title bars) it opens at its
// place over the other, as palettes always did.
TEST_F(FramedWindows, APaletteOpensClearOfTheOtherPalettesWhereTheyHaveTitleBars) {
    const Rect screen = LWindow::GetAvailableScreenBounds();
    const Rect described = MakeRect(screen.left + 100, screen.top + 60, screen.left + 224, screen.top + 184);
    for (const Rect margins : {Rect{24, 1, 1, 1}, Rect{}}) {
        mMargins = margins;
        LWindow first(Info(described, EWindowKind::Floating));
        first.Show();
        LWindow second(Info(described, EWindowKind::Floating));
        second.Show();
        EXPECT_EQ(first.GetGlobalBounds(), described);
        EXPECT_EQ(second.GetGlobalBounds(), margins.top != 0 ? MakeRect(screen.left + 226, screen.top + 60,
                                                                        screen.left + 350, screen.top + 184)
                                                             : described);
    }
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

// A window manager may tell the frame only after it framed the window, which is shown by then,
// and report the window at passing places while it frames it: the window is placed as it would
// have been knowing the frame, from where it was shown, so that its frame lies on the screen.
TEST_F(FramedWindows, AFrameLearntAfterShowingMovesTheWindowOnTheScreen) {
    const Rect screen = LWindow::GetAvailableScreenBounds();
    const Rect shown = MakeRect(screen.left + 59, screen.top + 3, screen.left + 671, screen.top + 303);
    LWindow window(Info(shown));
    window.Show();
    mMargins = Rect{19 + 16, 1, 1, 1};
    window.GetHost().SetContentBounds(MakeRect(screen.left, screen.top, screen.left + 612, screen.top + 300));
    window.FrameLearnt(true);
    EXPECT_EQ(window.GetGlobalBounds(),
              MakeRect(screen.left + 59, screen.top + 35, screen.left + 671, screen.top + 335));

    // Told again, the same frame moves nothing, wherever the window system reports the window.
    const Rect passing = MakeRect(screen.left, screen.top, screen.left + 612, screen.top + 300);
    window.GetHost().SetContentBounds(passing);
    window.FrameLearnt(false);
    EXPECT_EQ(window.GetGlobalBounds(), passing);
    // A frame that changes later keeps the window on the screen where it is (the user may have
    // moved it since it showed).
    mMargins = Rect{19 + 20, 1, 1, 1};
    window.FrameLearnt(false);
    EXPECT_EQ(window.GetGlobalBounds(),
              MakeRect(screen.left + 1, screen.top + 39, screen.left + 613, screen.top + 339));
}

// A palette shown at its described place before the window manager told its frame: once it
// does, the palette moves clear of the menu titles it now covers, not from where the window
// manager reported it meanwhile.
TEST_F(FramedWindows, AFrameLearntAfterShowingMovesAPaletteClearOfTheMenuTitles) {
    const Rect screen = LWindow::GetAvailableScreenBounds();
    LWindow score(Info(MakeRect(screen.left + 60, screen.top + 43, screen.left + 672, screen.top + 443)));
    score.Show();
    const Rect described = MakeRect(screen.left + 100, screen.top + 60, screen.left + 224, screen.top + 184);
    LWindow palette(Info(described, EWindowKind::Floating));
    palette.Show();
    ASSERT_EQ(palette.GetGlobalBounds(), described) << "no frame known: clear of the titles where it is";
    mMargins = Rect{41, 0, 0, 0};
    palette.GetHost().SetContentBounds(
        MakeRect(screen.left, screen.top, screen.left + 124, screen.top + 124));
    palette.FrameLearnt(true);
    EXPECT_EQ(palette.GetGlobalBounds(),
              MakeRect(screen.left + 100, screen.top + 84, screen.left + 224, screen.top + 208))
        << "its title bar starts where the score's menu bar ends";
}

// Two palettes shown at the same described place before their frames were known (with no frame,
// palettes open at their places, one over the other): once the frame is known, the second goes
// where it is nearest clear of the first's frame (beside it), and the first stays. Neither covers
// the other's title bar, whichever the window manager raises.
TEST_F(FramedWindows, APaletteFramedLateMovesThePalettesShownAfterItClearOfIt) {
    const Rect screen = LWindow::GetAvailableScreenBounds();
    const Rect described = MakeRect(screen.left + 100, screen.top + 60, screen.left + 224, screen.top + 184);
    LWindow first(Info(described, EWindowKind::Floating));
    first.Show();
    LWindow second(Info(described, EWindowKind::Floating));
    second.Show();
    ASSERT_EQ(second.GetGlobalBounds(), described);
    mMargins = Rect{24, 1, 1, 1};
    first.FrameLearnt(true);
    EXPECT_EQ(first.GetGlobalBounds(), described);
    EXPECT_EQ(second.GetGlobalBounds(),
              MakeRect(screen.left + 226, screen.top + 60, screen.left + 350, screen.top + 184));
    second.FrameLearnt(true);
    EXPECT_EQ(second.GetGlobalBounds(),
              MakeRect(screen.left + 226, screen.top + 60, screen.left + 350, screen.top + 184))
        << "placed with its frame already";
}

} // namespace

// A dialog opens with its frame centred over the frame of the window it acts on (the front one
// that does not float), wherever that window stands, and stays on the screen; with no window
// shown it stays at the place its description gives.
TEST_F(FramedWindows, ADialogOpensCentredOverTheWindowItActsOnAndOnTheScreen) {
    const Rect screen = LWindow::GetAvailableScreenBounds();
    mMargins = Rect{24, 2, 2, 2};
    const SInt32 midH = (screen.left + screen.right) / 2;
    const Rect described = MakeRect(screen.left + 20, screen.top + 40, screen.left + 320, screen.top + 240);
    struct Case {
        const char* what;
        std::optional<Rect> score;
        Rect expected;
    };
    const Case cases[] = {
        {"a score on the right half: centred over it",
         MakeRect(midH, screen.top + 100, midH + 340, screen.top + 500),
         MakeRect(midH + 20, screen.top + 200, midH + 320, screen.top + 400)},
        {"a small score in the bottom right corner: as near as the screen lets it",
         MakeRect(screen.right - 202, screen.bottom - 102, screen.right - 2, screen.bottom - 2),
         MakeRect(screen.right - 302, screen.bottom - 202, screen.right - 2, screen.bottom - 2)},
        {"no window: at its description's place", std::nullopt, described},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A palette in front of the score: the dialog acts on the score all the same.
        std::optional<LWindow> palette;
        std::optional<LWindow> score;
        if (c.score) {
            palette.emplace(
                Info(MakeRect(screen.left + 10, screen.top + 30, screen.left + 60, screen.top + 300),
                     EWindowKind::Floating));
            palette->Show();
            score.emplace(Info(*c.score));
            score->Show();
        }
        LWindow dialog(Info(described, EWindowKind::Modal));
        dialog.Show();
        EXPECT_EQ(dialog.GetGlobalBounds(), c.expected);
    }
}
