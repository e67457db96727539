// What the palettes say in words: every button, selector and other control of every palette is
// named in its tool tip, the name shows where the pointer rests, and every caption fits its box.

#include "SignPaletteTestSupport.h"

#include "CHandFootPalette.h"
#include "CManipulateWindow.h"
#include "CRevolutionsPalette.h"
#include "Geometry.h"
#include "LCaption.h"
#include "LControl.h"
#include "QDText.h"
#include "UTextTraits.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>

namespace palettenames {
namespace {

void ForEachPane(LPane& pane, const std::function<void(LPane&)>& visit) {
    visit(pane);
    if (auto* view = dynamic_cast<LView*>(&pane)) {
        const auto& subs = view->GetSubPanes();
        for (ArrayIndexT i = 1; i <= subs.GetCount(); ++i) {
            ForEachPane(*subs[i], visit);
        }
    }
}

// A word of three letters or more: "+", "<<" or "Fl" say nothing to a newcomer.
bool HasWord(const std::string& text) {
    int run = 0;
    for (unsigned char c : text) {
        run = std::isalpha(c) ? run + 1 : 0;
        if (run >= 3) {
            return true;
        }
    }
    return false;
}

class PaletteNames : public signpalettes::SignPaletteFixture {
protected:
    // The main palette and every palette it made, with their panels and pictures.
    static std::vector<LWindow*> Palettes() {
        std::vector<LWindow*> windows;
        const auto& list = LWindow::GetWindowList();
        for (ArrayIndexT i = 1; i <= list.GetCount(); ++i) {
            windows.push_back(list[i]);
        }
        return windows;
    }
};

TEST_F(PaletteNames, EveryControlOfEveryPaletteIsNamedInWords) {
    int controls = 0;
    for (LWindow* window : Palettes()) {
        Str255 title;
        window->GetDescriptor(title);
        ForEachPane(*window, [&](LPane& pane) {
            if (auto* control = dynamic_cast<LControl*>(&pane)) {
                ++controls;
                EXPECT_TRUE(HasWord(control->GetToolTip()))
                    << title.ToString() << " pane " << pane.GetPaneID() << " ("
                    << FourCCToString(pane.GetClassID()) << "): \"" << control->GetToolTip() << "\"";
            }
        });
    }
    // The main palette, its palettes and their panels hold several hundred controls.
    EXPECT_GT(controls, 500);
}

// Sign buttons are named after the sign they make; a table of the kinds of names.
TEST_F(PaletteNames, SignButtonsAreNamedAfterTheSignTheyMake) {
    const struct {
        ResIDT window;
        PaneIDT button;
        const char* name;
    } cases[] = {
        {CDirectionsPalette::kWindowID, 5101, "Forward right, low"},
        {CDirectionsPalette::kWindowID, 5211, "Forward left diagonal, middle"},
        {CDirectionsPalette::kWindowID, 5304, "Right side, high"},
        {CDirectionsPalette::kWindowID, 5413, "Place, no level"},
        {CDirectionsPalette::kWindowID, 5012, "Counter-clockwise turn"},
        {CRevolutionsPalette::kWindowID, 5701, "Counter-clockwise turn"},
        {CRevolutionsPalette::kWindowID, 5708, "Cartwheel to the right or left"},
        {5500, 5501, "Circling left"},
        {5500, 5519, "Ad lib meandering path"},
        {6500, 6501, "Accent"},
        {7500, 7501, "LMA sign"},
        {CHandFootPalette::kWindowID, 6801, "Thumb, tip"},
        {CHandFootPalette::kWindowID, 6908, "Index finger, base knuckle"},
        {CHandFootPalette::kWindowID, 7106, "Second toe, last knuckle"},
        {CHandFootPalette::kWindowID, 7020, "Little toe, base knuckle"},
        {CManipulateWindow::kWindowID, 1201, "Flip"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        LWindow* palette = main->GetPalette(c.window);
        ASSERT_NE(palette, nullptr);
        auto* control = dynamic_cast<LControl*>(palette->FindPaneByID(c.button));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->GetToolTip(), c.name);
    }
}

// Where the pointer rests: the name of the control shown there, and the place where it holds;
// nothing over a hidden panel's control, a caption or a hidden window.
TEST_F(PaletteNames, TheNameShowsWhereThePointerRestsOnAShownControl) {
    auto* window = dynamic_cast<CManipulateWindow*>(main->GetPalette(CManipulateWindow::kWindowID));
    ASSERT_NE(window, nullptr);
    auto centre = [&](PaneIDT id, Rect& frame) {
        window->FindPaneByID(id)->CalcPortFrameRect(frame);
        return Point{SInt32((frame.top + frame.bottom) / 2), SInt32((frame.left + frame.right) / 2)};
    };
    Rect flipFrame{};
    Rect degreeFrame{};
    const Point onFlip = centre(3001, flipFrame);
    const Point onDegree = centre(3401, degreeFrame);
    Rect area{};
    EXPECT_EQ(window->ToolTipAt(onFlip, area), ""); // the window is hidden

    window->Show();
    Rect selector{};
    const Point onSelector = centre(1213, selector);
    EXPECT_EQ(window->ToolTipAt(onSelector, area), "Arrowheads");
    EXPECT_EQ(area, selector);
    EXPECT_EQ(window->ToolTipAt(onFlip, area), ""); // no panel shown yet

    dynamic_cast<LControl*>(window->FindPaneByID(1201))->SimulateHotSpotClick();
    EXPECT_EQ(window->ToolTipAt(onFlip, area), "Flip horizontally");
    EXPECT_EQ(area, flipFrame);
    if (!PtInRect(onDegree, flipFrame)) {
        EXPECT_NE(window->ToolTipAt(onDegree, area), "Degree 1");
    }
    // The panel's heading caption.
    EXPECT_EQ(window->ToolTipAt(Point{SInt32(CManipulateWindow::kPanelArea.top + 8), 20}, area), "");
    window->Hide();
}

// Each caption's text, broken into lines as it is drawn, fits the caption's box.
TEST_F(PaletteNames, EveryCaptionOfThePalettesFitsItsBox) {
    int captions = 0;
    for (LWindow* window : Palettes()) {
        Str255 title;
        window->GetDescriptor(title);
        ForEachPane(*window, [&](LPane& pane) {
            auto* caption = dynamic_cast<LCaption*>(&pane);
            if (caption == nullptr) {
                return;
            }
            ++captions;
            Rect frame;
            caption->CalcLocalFrameRect(frame);
            caption->FocusDraw();
            UTextTraits::SetPortTextTraits(UTextTraits::LoadTextTraits(caption->GetTextTraitsID()));
            FontInfo info;
            GetFontInfo(&info);
            Str255 text;
            caption->GetDescriptor(text);
            const std::string s = text.ToString();
            const auto lines = LCaption::BreakIntoLines(s, frame.Width());
            SInt32 widest = 0;
            for (const auto& [start, length] : lines) {
                widest = std::max<SInt32>(widest, TextWidth(s.data(), start, length));
            }
            const SInt32 height =
                SInt32(lines.size()) * (info.ascent + info.descent + info.leading) - info.leading;
            EXPECT_LE(widest, frame.Width()) << title.ToString() << ": \"" << s << "\"";
            EXPECT_LE(height, frame.Height())
                << title.ToString() << ": \"" << s << "\" in " << lines.size() << " lines";
        });
    }
    EXPECT_GT(captions, 50);
}

} // namespace
} // namespace palettenames
