// The scrolling credits of the about box: the cadence of their steps on the virtual clock, the
// frames they compose, what their description may hold, and the about box that leads to them.

#include "CKinescriberApp.h"
#include "CScrollingPicture.h"
#include "ControlTestWindow.h"
#include "LPeriodical.h"
#include "MouseTracking.h"
#include "QuickDraw.h"
#include "ScriptedDialogAnswerer.h"
#include "TempResources.h"
#include "VirtualClock.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr QRgb kWhite = 0xFFFFFF;
constexpr QRgb kBlack = 0x000000;

// Credits 100 pixels wide: picture 9800 is black on its left half and white on its right, 90
// pixels tall; picture 9801 the same, as tall as the pane (60).
class Credits : public ::testing::Test {
protected:
    void SetUp() override {
        resources.PutImage("PICT", 9800, StTempResources::Block(100, 90, 0x000000, true));
        resources.PutImage("PICT", 9801, StTempResources::Block(100, 60, 0x000000, true));
    }
    // Credits at (10, 10), 100 x 60, with the given settings (JSON members).
    // Made at tick 1000, so its first step is due at 1500.
    CScrollingPicture* Make(const std::string& settings, ResIDT picture = 9800) {
        clock.Set(1000);
        auto* credits = w.Make<CScrollingPicture>(R"({ "frame": [10, 10, 100, 60], "pictureID": )" +
                                                  std::to_string(picture) + ", " + settings + " }");
        credits->Refresh();
        return credits;
    }
    // One pass of the run loop's repeaters, one tick later.
    void Pass() {
        clock.Advance(1);
        LPeriodical::DevoteTimeToRepeaters(MakeNullEvent());
    }
    QRgb At(SInt32 h, SInt32 v) { return w.Pixel(10 + h, 10 + v); }

    VirtualClock clock{1000};
    StTempResources resources;
    ControlTestWindow w;
};

QRgb Grey(UInt32 level16) {
    const QRgb g = level16 >> 8;
    return g << 16 | g << 8 | g;
}

TEST_F(Credits, FadeInTakesOneStepMoreThanItsCountThenScrollsAPixelAStepUntilTheTopShows) {
    // Five steps of 13107 bring the shade to 0, still in range: a sixth takes it out.
    CScrollingPicture* credits = Make(R"("fading": true, "fadeSteps": 5, "ticksPerStep": 2, "edgeLines": 1)");
    EXPECT_TRUE(credits->IsRepeating());
    EXPECT_EQ(credits->GetNextStep(), 1500u);
    EXPECT_EQ(credits->GetSourceRect(), (Rect{30, 0, 90, 100}));
    EXPECT_EQ(credits->GetShade(), 65535);
    // Record the tick of every step: a step changes the shade or the part on display.
    std::vector<UInt32> fadeTicks;
    std::vector<UInt32> scrollTicks;
    while (credits->IsRepeating() && clock.Ticks() < 3000) {
        const SInt32 shade = credits->GetShade();
        const Rect shown = credits->GetSourceRect();
        const bool fading = credits->IsFading();
        Pass();
        if (credits->GetShade() != shade || credits->IsFading() != fading) {
            fadeTicks.push_back(clock.Ticks());
        } else if (!(credits->GetSourceRect() == shown)) {
            scrollTicks.push_back(clock.Ticks());
        }
    }
    ASSERT_EQ(fadeTicks.size(), 6u);
    for (size_t i = 0; i < fadeTicks.size(); ++i) {
        EXPECT_EQ(fadeTicks[i], 1500 + 2 * i);
    }
    ASSERT_EQ(scrollTicks.size(), 30u);
    EXPECT_EQ(scrollTicks.front(), 1512u);
    EXPECT_EQ(scrollTicks.back(), 1512u + 2 * 29);
    EXPECT_FALSE(credits->IsRepeating());
    EXPECT_EQ(credits->GetSourceRect(), (Rect{0, 0, 60, 100}));
}

TEST_F(Credits, NoTicksBetweenStepsStepsOnEveryPassAndWithoutFadingScrollingStartsAtOnce) {
    CScrollingPicture* credits = Make(R"("fading": false, "ticksPerStep": 0, "edgeLines": 3)");
    clock.Set(1499);
    Pass(); // 1500: the first step is due
    EXPECT_EQ(credits->GetSourceRect().top, 29);
    for (int i = 0; i < 10; ++i) {
        Pass();
    }
    EXPECT_EQ(credits->GetSourceRect().top, 19);
}

TEST_F(Credits, LatePassesCatchUpBecauseEachStepIsDueAfterThePreviousDueTime) {
    CScrollingPicture* credits = Make(R"("fading": false, "ticksPerStep": 4)");
    clock.Set(1509); // ten ticks late at the first pass: steps were due at 1500, 1504, 1508, 1512
    Pass();
    EXPECT_EQ(credits->GetNextStep(), 1504u);
    for (int i = 0; i < 3; ++i) {
        Pass();
    }
    EXPECT_EQ(credits->GetSourceRect().top, 26);
    EXPECT_EQ(credits->GetNextStep(), 1516u);
    Pass(); // 1514: nothing is due
    EXPECT_EQ(credits->GetSourceRect().top, 26);
}

TEST_F(Credits, CreditsNoTallerThanThePaneStopAfterTheFadeWithoutMoving) {
    CScrollingPicture* credits = Make(R"("fading": true, "fadeSteps": 1, "ticksPerStep": 1)", 9801);
    clock.Set(1499);
    Pass();
    Pass();
    EXPECT_FALSE(credits->IsFading());
    EXPECT_TRUE(credits->IsRepeating());
    Pass();
    EXPECT_FALSE(credits->IsRepeating());
    EXPECT_EQ(credits->GetSourceRect(), (Rect{0, 0, 60, 100}));
}

TEST_F(Credits, TheFadeLetsTheLighterPixelThroughForLightCreditsAndTheDarkerForDark) {
    struct Case {
        const char* settings;
        QRgb left, right; // a pixel of the picture's left (black) half and right (white) half
    } cases[] = {
        // Shade 65535 - 21845 after one step of three: black shows as that grey.
        {R"("fading": true, "fadeSteps": 3, "inverted": false)", Grey(65535 - 21845), kWhite},
        // Dark credits are the picture inverted; the shade rises from black: white shows grey.
        {R"("fading": true, "fadeSteps": 3, "inverted": true)", Grey(21845), kBlack},
    };
    for (const Case& c : cases) {
        CScrollingPicture* credits = Make(c.settings);
        clock.Set(1499);
        Pass();
        w.Update();
        EXPECT_EQ(At(20, 30), c.left) << c.settings;
        EXPECT_EQ(At(80, 30), c.right) << c.settings;
        delete credits;
    }
}

TEST_F(Credits, GradedEdgesFadeFromTheBorderIntoThePicture) {
    struct Case {
        bool inverted;
        QRgb rows[5]; // rows 0 to 4 from the top, and from the bottom, over the picture's left half
    };
    // Four lines, steps of 16383. Light credits: black under greys of 65535 and the 16-bit wraps
    // of -16384, -32767 and -49150. Dark ones: white (the inverted black) under 0, 16383, 32766
    // and 49149.
    const Case cases[] = {
        {false, {kWhite, Grey(49152), Grey(32769), Grey(16386), kBlack}},
        {true, {kBlack, Grey(16383), Grey(32766), Grey(49149), kWhite}},
    };
    for (const Case& c : cases) {
        CScrollingPicture* credits =
            Make(std::string(R"("fading": false, "edgeGradient": true, "edgeLines": 4, )") +
                 R"("inverted": )" + (c.inverted ? "true" : "false"));
        w.Update();
        for (SInt32 i = 0; i < 5; ++i) {
            EXPECT_EQ(At(20, i), c.rows[i]) << "inverted " << c.inverted << " row " << i;
            EXPECT_EQ(At(20, 59 - i), c.rows[i]) << "inverted " << c.inverted << " row from the bottom " << i;
        }
        delete credits;
    }
}

TEST_F(Credits, TheBackgroundIsCapturedOnceAtTheFirstDraw) {
    const Rect under{10, 10, 70, 110};
    ASSERT_TRUE(w.Window().FocusDraw());
    RGBForeColor(&RGBRed);
    PaintRect(&under);
    CScrollingPicture* credits = Make(R"("fading": false, "edgeGradient": false, "overBackground": true)");
    ASSERT_TRUE(credits->FocusDraw());
    credits->DrawSelf();
    EXPECT_EQ(At(20, 30), 0xFF0000u); // black credits over red: red
    EXPECT_EQ(At(80, 30), kWhite);
    // Blue behind it now: the credits still blend with the red they found.
    ASSERT_TRUE(w.Window().FocusDraw());
    const RGBColor blue{0, 0, 0xFFFF};
    RGBForeColor(&blue);
    PaintRect(&under);
    ASSERT_TRUE(credits->FocusDraw());
    credits->DrawSelf();
    EXPECT_EQ(At(20, 30), 0xFF0000u);
}

TEST_F(Credits, ADescriptionGivesAtLeastOneStepAndOneLineAndNothingBeyondSixteenBits) {
    CScrollingPicture* credits =
        Make(R"("fading": true, "fadeSteps": 0, "edgeLines": 0, "ticksPerStep": -5)");
    EXPECT_EQ(credits->GetShadeStep(), -65535);
    clock.Set(1499);
    Pass();
    Pass(); // the whole fade in two steps, then edges of one line
    EXPECT_FALSE(credits->IsFading());
    EXPECT_EQ(credits->GetShadeStep(), -65535);
    w.Update();

    EXPECT_THROW(Make(R"("fadeSteps": 70000)"), LException);
    EXPECT_THROW(Make(R"("edgeLines": -40000)"), LException);
    try {
        Make(R"("fadeSteps": 3)", 9999);
        ADD_FAILURE() << "a missing picture was taken";
    } catch (const LException& e) {
        EXPECT_EQ(e.GetErrorCode(), ExceptionCode(FourCC("nilP")));
    }
}

TEST(AboutBox, ItsCreditsButtonLeadsToTheCreditsAndOptionOpensThemAtOnce) {
    CKinescriberApp::RegisterClasses();
    struct TestApp : CKinescriberApp {
        using CKinescriberApp::ShowAboutBox;
    } app;
    {
        ScriptedDialogAnswerer answerer;
        answerer.Press(2249).Press(900);
        app.ShowAboutBox();
        EXPECT_TRUE(answerer.Done());
    }
    {
        ScriptedEventSource source;
        source.SetModifiers(optionKey);
        EventRecord step;
        source.NextEvent(step);
        ScriptedDialogAnswerer answerer;
        answerer.Press(900);
        app.ShowAboutBox();
        EXPECT_TRUE(answerer.Done());
    }
}

} // namespace
