// Bold and italic text of a family that has no bold or italic face of its own, which the program
// makes from the plain glyphs, as a notator meets it: texts written on a score and given a family, a
// size and Bold or Italic from the Font, Size and Style menus are drawn thicker than the same texts
// in plain, in the score's window and on the printed page alike, or slanted. Small text reaches the
// window's pixels one of two ways: a family with a hinting program of its own, as most installed
// ones have, from the font system's hinted one-bit glyphs; one without, from its filled outlines.
// Bold and italic are made on both.

#include "CKSWASTEEdit.h"
#include "EditorSession.h"
#include "FontRegistry.h"
#include "LMenu.h"
#include "LMenuBar.h"
#include "QDHost.h"
#include "QDTextFont.h"
#include "ScriptedPrintDialogs.h"
#include "UFontMenu.h"
#include "USizeMenu.h"
#include "UTextMenusBase.h"
#include "WASTE.h"

#include <QDir>
#include <QImage>
#include <QProcess>

#include <algorithm>
#include <array>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr UInt8 kEscape = 27;
constexpr const char* kWords = "Hill Elm Hunt Tin";
constexpr CommandT kItalic = 403; // Style > Italic

// tests/data/fonts/plain: text families with a regular face and no bold or italic one, the same
// glyphs with and without TrueType hinting instructions.
struct SFamily {
    const char* name;
    bool hinted; // small text drawn from the font system's hinted glyphs
};
constexpr SFamily kFamilies[] = {{"KSTestPlainSans", false}, {"KSTestHintedSans", true}};

// A failing case names its family.
void PrintTo(const SFamily& family, std::ostream* out) {
    *out << family.name;
}

class MadeUpFaces : public EditorSession, public testing::WithParamInterface<SFamily> {
protected:
    void SetUp() override {
        FontRegistry::ActivateFolder(KS_TEST_DATA_DIR "/fonts/plain");
        EditorSession::SetUp();
        // The Font and Size menus as the application's start sets them up.
        UFontMenu::Initialize(true, LMenuBar::GetCurrentMenuBar());
        USizeMenu::Initialize(5, true, LMenuBar::GetCurrentMenuBar());
    }
    // A text box dragged out with the text tool and words typed; all of it selected, then given the
    // family and the Size item from their menus, and Bold or Italic from the Style menu when the
    // face asks for it; finished with Escape.
    CText& WrittenText(Point corner, SInt16 sizeItem, Style face, const char* words = kWords) {
        Key('t');
        Drag(corner, Point{corner.v, corner.h + 240});
        Type(words);
        EXPECT_TRUE(Choose(cmd_SelectAll));
        const SInt16 fontItem = UFontMenu::GetFontItemNumber(FamilyNumber());
        EXPECT_GT(fontItem, 0) << "the Font menu lists " << GetParam().name;
        EXPECT_TRUE(Choose(LMenu::SyntheticCommand(UTextMenusBase::kFontMenuID, fontItem)));
        EXPECT_TRUE(Choose(LMenu::SyntheticCommand(UTextMenusBase::kSizeMenuID, sizeItem)));
        // Plain first: the Style menu's Bold turns bold off where the selection is bold already.
        EXPECT_TRUE(Choose(CKSWASTEEdit::cmd_Plain));
        if ((face & bold) != 0) {
            EXPECT_TRUE(Choose(CKSWASTEEdit::cmd_Bold));
        }
        if ((face & italic) != 0) {
            EXPECT_TRUE(Choose(kItalic));
        }
        auto* pane = dynamic_cast<CKSWASTEEdit*>(LCommander::GetTarget());
        EXPECT_NE(pane, nullptr);
        CText* text = nullptr;
        if (pane != nullptr) {
            WERunInfo run;
            pane->GetRunInfo(0, run);
            EXPECT_EQ(run.runStyle.tsFont, FamilyNumber());
            EXPECT_EQ(int(run.runStyle.tsFace), int(face));
            std::vector<CText*> texts;
            CollectTexts(Score(), texts);
            for (CText* t : texts) {
                text = &t->GetEditPane() == pane ? t : text;
            }
        }
        Key(kEscape);
        EXPECT_NE(text, nullptr);
        return *text;
    }
    static SInt16 FamilyNumber() { return FontRegistry::Shared().GetFNum(GetParam().name); }

    // At 9, 10 and 12 points, the same words written twice side by side, in plain and in face.
    struct SPair {
        SInt16 points;
        SInt16 sizeItem; // of the Size menu
        CText* plain = nullptr;
        CText* inFace = nullptr;
    };
    std::array<SPair, 3> WrittenPairs(Style face, const char* words = kWords) {
        std::array<SPair, 3> pairs{{{9, 1}, {10, 2}, {12, 3}}};
        SInt32 v = 80;
        for (SPair& pair : pairs) {
            pair.plain = &WrittenText(InScore(40, v), pair.sizeItem, normal, words);
            pair.inFace = &WrittenText(InScore(320, v), pair.sizeItem, face, words);
            v += 60;
        }
        return pairs;
    }
    // The window as it shows the score with nothing selected (no frame or handles on the texts).
    QImage Shown() {
        Key('a');
        Click(InScore(20, 400));
        Window().UpdatePort();
        return PortImage(*Window().GetMacPort())->copy();
    }
};

bool Ink(const QImage& image, SInt32 x, SInt32 y) {
    return qGray(image.pixel(x, y)) < 160;
}

// Calls visit(x, y) at each pixel of the image within area.
template <typename Visit> void ForEachPixel(const QImage& image, const Rect& area, Visit&& visit) {
    for (SInt32 y = std::max(area.top, 0); y < std::min<SInt32>(area.bottom, image.height()); ++y) {
        for (SInt32 x = std::max(area.left, 0); x < std::min<SInt32>(area.right, image.width()); ++x) {
            visit(x, y);
        }
    }
}

int InkIn(const QImage& image, const Rect& area) {
    int ink = 0;
    ForEachPixel(image, area, [&](SInt32 x, SInt32 y) { ink += Ink(image, x, y) ? 1 : 0; });
    return ink;
}

// The smallest rectangle holding the ink within area; empty (bottom above top) without ink.
Rect InkBounds(const QImage& image, const Rect& area) {
    Rect bounds{area.bottom, area.right, area.top, area.left};
    ForEachPixel(image, area, [&](SInt32 x, SInt32 y) {
        if (Ink(image, x, y)) {
            bounds = Rect{std::min(bounds.top, y), std::min(bounds.left, x), std::max(bounds.bottom, y + 1),
                          std::max(bounds.right, x + 1)};
        }
    });
    return bounds;
}

// The leftmost ink of row y within area; area.right when the row has none.
SInt32 LeftmostInk(const QImage& image, const Rect& area, SInt32 y) {
    for (SInt32 x = std::max(area.left, 0); x < std::min<SInt32>(area.right, image.width()); ++x) {
        if (Ink(image, x, y)) {
            return x;
        }
    }
    return area.right;
}

// At 9, 10 and 12 points, where a stem of the family is a pixel wide on the screen, the made-up
// bold puts clearly more ink on the screen than plain, as the printed page does at 288 dpi.
TEST_P(MadeUpFaces, BoldOfAFamilyWithoutABoldFaceIsThickerOnTheScreenAndInPrintNoLeakCheck) {
    ASSERT_TRUE(FontRegistry::Shared().HasFamilyExact(GetParam().name));
    const std::array<SPair, 3> rows = WrittenPairs(bold);
    const QImage screen = Shown();

    QTemporaryDir sheets;
    ScriptedPrintDialogs printDialogs;
    LPrintSpec spec;
    spec.paperRect = Rect{-18, -18, 774, 594}; // Letter with margins of 18 points
    spec.pageRect = Rect{0, 0, 756, 576};
    spec.firstPage = spec.lastPage = 1;
    spec.outputFile = sheets.filePath("bold.pdf").toStdString();
    printDialogs.AnswerPrint(spec);
    ASSERT_TRUE(Choose(cmd_Print));
    ASSERT_TRUE(alerts.alerts.empty()) << alerts.alerts[0].message;
    QProcess pdftoppm;
    pdftoppm.start("pdftoppm", {"-r", "288", "-gray", "-aa", "no", "-aaVector", "no", "-f", "1", "-l", "1",
                                QString::fromStdString(spec.outputFile), sheets.filePath("sheet")});
    ASSERT_TRUE(pdftoppm.waitForFinished(30000));
    const QStringList files = QDir(sheets.path()).entryList({"sheet*.pgm"}, QDir::Files);
    ASSERT_EQ(files.size(), 1);
    const QImage sheet(sheets.filePath(files.front()));
    ASSERT_FALSE(sheet.isNull());
    const auto shown = [&](CText& text) {
        Rect r;
        text.CalcPortFrameRect(r);
        return InkIn(screen, r);
    };
    // The texts are all the sheet's ink: the top left of its ink is the top left of theirs on the
    // screen, which places each text's frame on the sheet (within a point, with a point to spare).
    constexpr SInt32 kDotsPerPoint = 4;
    Rect onScreen{SInt32(screen.height()), SInt32(screen.width()), 0, 0};
    for (const SPair& row : rows) {
        for (CText* text : {row.plain, row.inFace}) {
            Rect r;
            text->CalcPortFrameRect(r);
            const Rect ink = InkBounds(screen, r);
            onScreen = Rect{std::min(onScreen.top, ink.top), std::min(onScreen.left, ink.left), 0, 0};
        }
    }
    const Rect onSheet = InkBounds(sheet, Rect{0, 0, SInt32(sheet.height()), SInt32(sheet.width())});
    ASSERT_LT(onSheet.top, onSheet.bottom) << "nothing printed";
    const SInt32 dh = onSheet.left / kDotsPerPoint - onScreen.left,
                 dv = onSheet.top / kDotsPerPoint - onScreen.top;
    const auto printed = [&](CText& text) {
        Rect r;
        text.CalcPortFrameRect(r);
        return InkIn(sheet, Rect{(r.top + dv - 1) * kDotsPerPoint, (r.left + dh - 1) * kDotsPerPoint,
                                 (r.bottom + dv + 1) * kDotsPerPoint, (r.right + dh + 1) * kDotsPerPoint});
    };

    for (const SPair& row : rows) {
        SCOPED_TRACE(testing::Message() << row.points << " points");
        // The way the window draws the family's small text is the one this case is for: a family
        // the font system cannot fit would otherwise pass the hinted case on the other way.
        for (const Style face : {Style(normal), Style(bold)}) {
            EXPECT_EQ(QDTextFont(FamilyNumber(), row.points, face).DrawsHintedPixels(), GetParam().hinted)
                << "face " << int(face);
        }
        const int screenPlain = shown(*row.plain), screenBold = shown(*row.inFace);
        const int printPlain = printed(*row.plain), printBold = printed(*row.inFace);
        // Every stem is a pixel (a point) wider: well over a third more ink for these letters.
        EXPECT_GT(screenPlain, 50);
        EXPECT_GT(printPlain, 50 * kDotsPerPoint * kDotsPerPoint);
        EXPECT_GT(screenBold * 3, screenPlain * 4)
            << screenBold << " pixels bold, " << screenPlain << " plain";
        EXPECT_GT(printBold * 3, printPlain * 4) << printBold << " dots bold, " << printPlain << " plain";
        // The screen gains as the page does.
        const double screenGain = double(screenBold) / screenPlain,
                     printGain = double(printBold) / printPlain;
        EXPECT_NEAR(screenGain, printGain, 0.35) << "screen " << screenGain << ", print " << printGain;
    }
}

// At 9, 10 and 12 points the made-up italic leans on the screen: the left stem of an "H" stands
// further right at its top than at the baseline, a pixel for every four rows (within a pixel),
// where plain stands it straight up. The font answers that it draws italic
// small text from its slanted outlines, not from the upright hinted glyphs, in italic and in bold
// italic.
TEST_P(MadeUpFaces, ItalicOfAFamilyWithoutAnItalicFaceLeansOnTheScreen) {
    ASSERT_TRUE(FontRegistry::Shared().HasFamilyExact(GetParam().name));
    const std::array<SPair, 3> rows = WrittenPairs(italic, "H");
    const QImage screen = Shown();

    // How far right of the bottom row of the text's ink the row below its top begins, and how many
    // rows lie between them. Not the top row itself: the flat top of a slanted stem may cross it
    // between two pixel centres.
    struct SLean {
        SInt32 pixels = 0;
        SInt32 rows = 0;
    };
    const auto lean = [&](CText& text) {
        Rect r;
        text.CalcPortFrameRect(r);
        const Rect ink = InkBounds(screen, r);
        return SLean{LeftmostInk(screen, r, ink.top + 1) - LeftmostInk(screen, r, ink.bottom - 1),
                     ink.bottom - 1 - (ink.top + 1)};
    };
    for (const SPair& row : rows) {
        SCOPED_TRACE(testing::Message() << row.points << " points");
        // The family is drawn the way this case is for, and italic from outlines either way.
        EXPECT_EQ(QDTextFont(FamilyNumber(), row.points, normal).DrawsHintedPixels(), GetParam().hinted);
        for (const Style face : {Style(italic), Style(bold | italic)}) {
            EXPECT_FALSE(QDTextFont(FamilyNumber(), row.points, face).DrawsHintedPixels())
                << "face " << int(face);
        }
        const SLean upright = lean(*row.plain), leaning = lean(*row.inFace);
        EXPECT_GE(upright.rows, row.points / 2) << "the letter is drawn";
        EXPECT_EQ(upright.pixels, 0);
        EXPECT_GE(leaning.rows, row.points / 2) << "the letter is drawn";
        EXPECT_GE(leaning.pixels, 1);
        EXPECT_NEAR(leaning.pixels, leaning.rows / 4.0, 1.0) << leaning.rows << " rows";
    }
}

INSTANTIATE_TEST_SUITE_P(Families, MadeUpFaces, testing::ValuesIn(kFamilies),
                         [](const testing::TestParamInfo<SFamily>& info) {
                             return std::string(info.param.hinted ? "Hinted" : "Unhinted");
                         });

} // namespace
