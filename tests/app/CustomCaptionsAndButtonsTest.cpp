// The caption whose style changes while shown, the picture view, the text button and the three
// graphic buttons, in a shown window without a window system.

#include "CDiagonalToggleButton.h"
#include "CDynamicCaption.h"
#include "CEraseToggleButton.h"
#include "CInvertButton.h"
#include "CPictureView.h"
#include "CTextButton.h"
#include "ControlTestWindow.h"
#include "QDText.h"
#include "QuickDraw.h"
#include "TempResources.h"
#include "TestFonts.h"
#include "TestResources.h"
#include "UButtonGraphics.h"
#include "UFonts.h"

#include <gtest/gtest.h>

namespace {

constexpr QRgb kWhite = 0xFFFFFF;
constexpr QRgb kBlack = 0x000000;

OSType FourCCOf(const std::string& code) {
    return OSType(UInt32(UInt8(code[0])) << 24 | UInt32(UInt8(code[1])) << 16 | UInt32(UInt8(code[2])) << 8 |
                  UInt32(UInt8(code[3])));
}

// The 8 x 8 pixels from (left, top) of the port show the pattern, aligned to the port.
void ExpectPattern(ControlTestWindow& w, const Pattern& pattern, SInt32 left, SInt32 top) {
    for (SInt32 v = top; v < top + 8; ++v) {
        for (SInt32 h = left; h < left + 8; ++h) {
            const bool bit = (pattern.pat[v % 8] >> (7 - h % 8)) & 1;
            EXPECT_EQ(w.Pixel(h, v), bit ? kBlack : kWhite) << h << "," << v;
        }
    }
}

// Whether any pixel of r (port coordinates) has the colour.
bool Shows(ControlTestWindow& w, const Rect& r, QRgb colour) {
    for (const QRgb p : w.Pixels(r)) {
        if (p == colour) {
            return true;
        }
    }
    return false;
}

TEST(CDynamicCaption, TakesItsStyleFromItsTraitsAndRedrawsInTheStyleItIsGiven) {
    StTestResources resources; // 'Txtr' 130: Times 9, bold italic, centred, red
    ControlTestWindow w;
    auto* caption = w.Make<CDynamicCaption>(
        R"({ "id": 1, "frame": [10, 10, 120, 40], "traits": 130, "title": "Glissade to the left" })");
    TextTraitsRecord traits;
    caption->GetTextTraits(traits);
    EXPECT_EQ(traits.size, 9);
    EXPECT_EQ(caption->GetStyle(), bold | italic);
    EXPECT_EQ(caption->GetJustification(), teCenter);
    EXPECT_EQ(traits.color, RGBRed);
    EXPECT_EQ(caption->GetFont(), UFonts::GetFontNumberFromName(Str255("Times").data));
    w.Update();
    EXPECT_TRUE(Shows(w, Rect{10, 10, 50, 130}, 0xFF0000));

    // A new record: blue, drawn at the next update only.
    traits.color = RGBColor{0, 0, 0xFFFF};
    traits.size = 14;
    caption->SetTextTraits(traits);
    EXPECT_TRUE(w.Window().HasUpdate());
    w.Update();
    EXPECT_TRUE(Shows(w, Rect{10, 10, 50, 130}, 0x0000FF));
    EXPECT_FALSE(Shows(w, Rect{10, 10, 50, 130}, 0xFF0000));
    // Nothing outside the frame, though the text is longer than a line.
    EXPECT_EQ(w.CountNonWhite(Rect{50, 0, 200, 300}), 0);
}

TEST(CDynamicCaption, StyleAttributesAreAddedRemovedAndToggledAsAGroup) {
    ControlTestWindow w;
    auto* caption = w.Make<CDynamicCaption>(R"({ "frame": [0, 0, 50, 20], "title": "x" })");
    struct Case {
        Style start;
        void (CDynamicCaption::*change)(Style);
        Style attributes;
        Style expected;
    } cases[] = {
        {bold, &CDynamicCaption::ToggleStyleAttribute, bold | italic, normal},
        {italic, &CDynamicCaption::ToggleStyleAttribute, bold | italic, normal},
        {normal, &CDynamicCaption::ToggleStyleAttribute, bold | italic, bold | italic},
        {underline, &CDynamicCaption::ToggleStyleAttribute, bold, underline | bold},
        {bold, &CDynamicCaption::AddStyleAttribute, italic | underline, bold | italic | underline},
        {bold | italic, &CDynamicCaption::RemoveStyleAttribute, italic | outline, bold},
    };
    for (const Case& c : cases) {
        caption->SetStyle(c.start);
        (caption->*c.change)(c.attributes);
        EXPECT_EQ(caption->GetStyle(), c.expected) << int(c.start) << " with " << int(c.attributes);
    }
}

TEST(CDynamicCaption, SettingTheFontByNumberKeepsTheStoredName) {
    ControlTestWindow w;
    auto* caption = w.Make<CDynamicCaption>(R"({ "frame": [0, 0, 50, 20], "title": "x" })");
    const SInt16 testFont = TestGlyphsFont();
    ASSERT_NE(testFont, 0);
    caption->SetFont(Str255("KSTestGlyphs").data);
    EXPECT_EQ(caption->GetFont(), testFont);
    caption->SetFont(SInt16(testFont + 1));
    EXPECT_EQ(caption->GetFont(), testFont + 1);
    unsigned char name[256] = {};
    caption->GetFont(name);
    EXPECT_EQ(Str255(std::string_view(reinterpret_cast<const char*>(name + 1), name[0])).ToString(),
              "KSTestGlyphs");
    caption->ChangeFontSizeBy(3);
    EXPECT_EQ(caption->GetSize(), 15);
}

TEST(CDynamicCaption, LongTextBreaksIntoLinesAlignedAsJustified) {
    ControlTestWindow w;
    auto* caption = w.Make<CDynamicCaption>(
        R"({ "frame": [0, 0, 200, 80], "title": "Hold\rTurn right then step forward and hold" })");
    caption->SetSize(12);
    caption->SetJustification(teFlushRight);
    w.Update();
    FontInfo info;
    ASSERT_TRUE(caption->FocusDraw());
    TextSize(12);
    GetFontInfo(&info);
    const SInt32 line = info.ascent + info.descent + info.leading;
    // The short first paragraph sits at the right; the long one breaks into two more lines.
    EXPECT_EQ(w.CountNonWhite(Rect{0, 0, line, 150}), 0);
    EXPECT_GT(w.CountNonWhite(Rect{0, 150, line, 200}), 0);
    EXPECT_GT(w.CountNonWhite(Rect{line, 0, 2 * line, 200}), 0);
    EXPECT_GT(w.CountNonWhite(Rect{2 * line, 0, 3 * line, 200}), 0);
    EXPECT_EQ(w.CountNonWhite(Rect{3 * line, 0, 80, 200}), 0);
}

// A 612 x 792 picture with a black 300 x 300 square at its top-left corner.
PicHandle PageLikePicture() {
    const Rect frame{0, 0, 792, 612};
    PicHandle picture = OpenPicture(&frame);
    const Rect square{0, 0, 300, 300};
    PaintRect(&square);
    ClosePicture();
    return picture;
}

TEST(CPictureView, SizesItselfToItsPictureAndDrawsItScaledIntoItsImage) {
    ControlTestWindow w(300, 300);
    PicHandle picture = nullptr;
    {
        // Recording needs a current port.
        GrafPtr saved = GetPort();
        SetPort(w.Window().GetMacPort());
        picture = PageLikePicture();
        SetPort(saved);
    }
    ASSERT_NE(picture, nullptr);
    auto* view = new CPictureView(picture);
    SDimension32 size;
    view->GetFrameSize(size);
    EXPECT_EQ(size, (SDimension32{612, 792}));
    view->GetImageSize(size);
    EXPECT_EQ(size, (SDimension32{612, 792}));

    view->PutInside(&w.Window());
    view->PlaceInSuperFrameAt(10, 10, false);
    view->ResizeFrameTo(204, 264, false);
    view->ResizeImageTo(204, 264, false);
    w.Update();
    // One third: the square covers 100 x 100 from the frame's corner; the frame is outlined.
    EXPECT_EQ(w.Pixel(10 + 50, 10 + 50), kBlack);
    EXPECT_EQ(w.Pixel(10 + 98, 10 + 98), kBlack);
    EXPECT_EQ(w.Pixel(10 + 102, 10 + 102), kWhite);
    EXPECT_EQ(w.Pixel(10 + 150, 10 + 263), kBlack);
    EXPECT_EQ(w.Pixel(10 + 150, 10 + 262), kWhite);
}

TEST(CPictureView, WithoutAPictureShowsAFramedLightGreySquare) {
    ControlTestWindow w;
    auto* view = new CPictureView(nullptr);
    view->PutInside(&w.Window());
    view->ResizeFrameTo(40, 40, false);
    view->ResizeImageTo(40, 40, false);
    w.Update();
    Pattern lightGrey;
    GetQDGlobalsLightGray(&lightGrey);
    // The pattern's bits inside, a black outline around.
    ExpectPattern(w, lightGrey, 1, 1);
    EXPECT_EQ(w.Pixel(0, 20), kBlack);
    EXPECT_EQ(w.Pixel(39, 20), kBlack);
}

TEST(CTextButton, AClickReleasedInsideBroadcastsOnceKeepsItsValueAndEndsUninverted) {
    ControlTestWindow w;
    auto* button = w.Make<CTextButton>(
        R"({ "id": 5, "frame": [20, 20, 100, 20], "title": "Retrograde", "message": 2500 })");
    MessageLog log;
    button->AddListener(&log);
    w.Update();
    const Rect frame{20, 20, 40, 120};
    const std::vector<QRgb> before = w.Pixels(frame);
    w.Drag(30, 30, {{31, 35}});
    ASSERT_EQ(log.heard.size(), 1u);
    EXPECT_EQ(log.heard[0].first, 2500);
    EXPECT_EQ(button->GetValue(), 0);
    EXPECT_EQ(w.Pixels(frame), before);

    // Out and back in, released outside: nothing is broadcast, the frame is as it was.
    w.Drag(30, 30, {{30, 5}, {31, 30}, {30, 150}});
    EXPECT_EQ(log.heard.size(), 1u);
    EXPECT_EQ(w.Pixels(frame), before);
}

TEST(CTextButton, IsDrawnInTheSelectedStyleWhileOn) {
    ControlTestWindow w;
    auto* button = w.Make<CTextButton>(
        R"({ "frame": [0, 0, 150, 20], "title": "Retrograde", "selectedStyle": ["bold"] })");
    w.Update();
    const SInt32 plain = w.CountNonWhite(Rect{0, 0, 20, 150});
    button->SetValue(1);
    w.Update();
    EXPECT_GT(w.CountNonWhite(Rect{0, 0, 20, 150}), plain);
}

// Each graphic button's drawing of graphic id, through the shared routine.
class GraphicButtons : public ::testing::Test {
protected:
    void SetUp() override {
        resources.PutImage("ICN#", 9500, StTempResources::Block(16, 16, 0x000000, true));
        resources.PutImage("ICON", 9501, StTempResources::Block(16, 16, 0x0000FF));
        resources.PutImage("PICT", 9502, StTempResources::Block(8, 8, 0x00FF00));
    }
    StTempResources resources;
};

TEST_F(GraphicButtons, EachKindDrawsItsGraphicAndAMissingOneLeavesTheFrame) {
    struct Case {
        const char* type;
        ResIDT id;
        bool enabled;
        QRgb left;  // a pixel in the frame's left half
        QRgb right; // and in its right half
    } cases[] = {
        {"ICN#", 9500, true, kBlack, 0xFF0000},    // the masked half keeps what was there
        {"ICN#", 9500, false, 0x808080, 0xFF0000}, // dimmed half way to the white background
        {"ICON", 9501, true, 0x0000FF, 0x0000FF},
        {"PICT", 9502, true, 0x00FF00, 0x00FF00},
        {"PICT", 9999, true, 0xFF0000, 0xFF0000}, // missing: nothing drawn
        {"ICON", 9999, true, 0xFF0000, 0xFF0000},
        {"cicn", 9500, true, 0xFF0000, 0xFF0000}, // a kind these buttons do not draw
    };
    for (const Case& c : cases) {
        ControlTestWindow w;
        auto* button =
            w.Make<CInvertButton>(std::string(R"({ "frame": [10, 10, 32, 32], "graphicsType": ")") + c.type +
                                  R"(", "normal": 1 })");
        if (!c.enabled) {
            button->Disable();
        }
        ASSERT_TRUE(button->FocusDraw());
        const Rect frame{10, 10, 42, 42};
        RGBForeColor(&RGBRed);
        PaintRect(&frame);
        ForeColor(blackColor);
        UButtonGraphics::Draw(*button, FourCCOf(c.type), c.id, UButtonGraphics::ENoGraphic::Invert);
        EXPECT_EQ(w.Pixel(14, 20), c.left) << c.type << " " << c.id << " enabled " << c.enabled;
        EXPECT_EQ(w.Pixel(38, 20), c.right) << c.type << " " << c.id;
    }
}

TEST_F(GraphicButtons, TheMissingGraphicInvertsOrFillsGreyByButton) {
    ControlTestWindow w;
    auto* invert =
        w.Make<CInvertButton>(R"({ "frame": [0, 0, 16, 16], "graphicsType": "PICT", "normal": 9502 })");
    w.Make<CEraseToggleButton>(R"({ "frame": [20, 0, 16, 16], "graphicsType": "PICT" })");
    w.Update();
    EXPECT_EQ(w.Pixel(8, 8), 0x00FF00);
    // The pushed graphic 32767 over the normal one: the normal graphic inverted.
    ASSERT_TRUE(invert->FocusDraw());
    UButtonGraphics::Draw(*invert, FourCC("PICT"), UButtonGraphics::kNoGraphic,
                          UButtonGraphics::ENoGraphic::Invert);
    EXPECT_EQ(w.Pixel(8, 8), 0xFF00FF);
    // The erase toggle button without graphics: grey inside, outlined.
    Pattern grey;
    GetQDGlobalsGray(&grey);
    ExpectPattern(w, grey, 21, 1);
    EXPECT_EQ(w.Pixel(20, 10), kBlack);
    EXPECT_EQ(w.Pixel(35, 10), kBlack);
}

TEST_F(GraphicButtons, AnInvertButtonPressedShowsItsGraphicInvertedAndIsWholeAgainAfterwards) {
    ControlTestWindow w;
    auto* button = w.Make<CInvertButton>(
        R"({ "frame": [10, 10, 32, 32], "graphicsType": "ICN#", "normal": 9500, "message": 7 })");
    MessageLog log;
    button->AddListener(&log);
    w.Update();
    const std::vector<QRgb> before = w.Pixels(Rect{10, 10, 42, 42});
    w.Drag(20, 20);
    EXPECT_EQ(log.heard.size(), 1u);
    w.Update();
    EXPECT_EQ(w.Pixels(Rect{10, 10, 42, 42}), before);
}

// Counts the graphics it draws.
class CountingEraseToggle : public CEraseToggleButton {
public:
    using CEraseToggleButton::CEraseToggleButton;
    int drawn = 0;

protected:
    void DrawGraphic(ResIDT id) override {
        ++drawn;
        CEraseToggleButton::DrawGraphic(id);
    }
};

TEST_F(GraphicButtons, AnEraseToggleButtonDrawsAtOnceOnlyWhenItsValueChanges) {
    ControlTestWindow w;
    auto* button = w.Make<CountingEraseToggle>(
        R"({ "frame": [0, 0, 16, 16], "graphicsType": "PICT", "off": 9502, "message": 3 })");
    MessageLog log;
    button->AddListener(&log);
    w.Update();
    button->drawn = 0;
    button->SetValue(0);
    EXPECT_EQ(button->drawn, 0);
    EXPECT_TRUE(log.heard.empty());
    EXPECT_FALSE(w.Window().HasUpdate());

    button->SetValue(1);
    EXPECT_EQ(button->drawn, 1); // before any update
    ASSERT_EQ(log.heard.size(), 1u);
    EXPECT_EQ(log.heard[0].first, 3);
    // On with no "on" graphic: the grey frame shows at once.
    EXPECT_EQ(w.Pixel(0, 8), kBlack);
    EXPECT_NE(w.Pixel(4, 4), 0x00FF00);
}

TEST(CDiagonalToggleButton, IsHitOnlyNearItsRisingDiagonal) {
    ControlTestWindow w;
    auto* button = w.Make<CDiagonalToggleButton>(R"({ "frame": [50, 30, 40, 40], "graphicsType": "PICT" })");
    struct Case {
        SInt32 h, v; // from the frame's top-left corner
        bool hit;
    } cases[] = {
        {20, 20, true},  {20, 26, false}, {20, 25, true}, {20, 15, true},  {20, 14, false},
        {0, 0, false},   {39, 39, false}, {0, 39, true},  {39, 0, true},   {-1, 40, false},
        {40, -1, false}, {10, 29, true},  {29, 10, true}, {35, 35, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(button->IsHitBy(50 + c.h, 30 + c.v), c.hit) << c.h << "," << c.v;
    }
    button->Disable();
    EXPECT_FALSE(button->IsHitBy(70, 50));
    EXPECT_TRUE(button->PointIsInFrame(70, 50));
}

TEST_F(GraphicButtons, ADiagonalIconButtonIsHitOnlyOnTheMaskOfTheIconItShows) {
    resources.PutImage("ICN#", 9510, StTempResources::Block(16, 16, 0x000000)); // all mask
    ControlTestWindow w;
    auto* button = w.Make<CDiagonalToggleButton>(
        R"({ "frame": [0, 0, 32, 32], "graphicsType": "ICN#", "off": 9500, "on": 9510 })");
    // The off icon's mask is its left half: the diagonal's lower-left end only.
    EXPECT_TRUE(button->IsHitBy(5, 27));
    EXPECT_FALSE(button->IsHitBy(26, 6));
    button->SetValue(1);
    EXPECT_TRUE(button->IsHitBy(26, 6));
}

} // namespace
