// What the palettes say in words: every button, selector and other control of every palette is
// named in its tool tip, the name shows where the pointer rests, and every caption fits its box.

#include "SignPaletteTestSupport.h"

#include "CHandFootPalette.h"
#include "CManipulateWindow.h"
#include "CRevolutionsPalette.h"
#include "CTanzoPalette.h"
#include "CaptionFit.h"
#include "Geometry.h"
#include "LBevelButton.h"
#include "LCaption.h"
#include "LControl.h"

#include <cctype>
#include <functional>
#include <map>
#include <set>
#include <string>

namespace palettenames {
namespace {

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
        {5600, 5603, "Tack pin"},
        {5600, 5605, "Tack pin, two positions"},
        {5800, 5801, "Touch bow"},
        {5800, 5815, "Exclusion bow"},
        {7400, 7410, "Jump"},
        {6300, 6317, "Bar repeat, three squares"},
        {5900, 5921, "Right knee (joint)"},
        {7300, 7311, "Sharp"},
        {6500, 6505, "Strong accent"},
        {7500, 7519, "Far reach"},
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

// The panes a user can see in a window when it is shown: panes of hidden panels (another tab,
// another hand) are left out.
void ForEachShownPane(LView& view, const std::function<void(LPane&)>& visit) {
    const auto& subs = view.GetSubPanes();
    for (ArrayIndexT i = 1; i <= subs.GetCount(); ++i) {
        LPane& pane = *subs[i];
        if (!pane.IsShown()) {
            continue;
        }
        visit(pane);
        if (auto* inner = dynamic_cast<LView*>(&pane)) {
            ForEachShownPane(*inner, visit);
        }
    }
}

// Every sign button names its own sign: no palette's buttons fall back on the name of their kind
// ("Pin", "Bow", "Sign"), and two buttons seen together that do different things never share a
// name.
TEST_F(PaletteNames, EverySignButtonNamesItsOwnSign) {
    const std::set<std::string> kinds = {
        "Sign",        "Pin",    "Bow",    "Body sign",   "Toe or hook sign", "Hold or key",
        "Repeat sign", "Staple", "Accent", "Ad lib sign", "Music sign",       "LMA sign"};
    int palettes = 0;
    for (LWindow* window : Palettes()) {
        if (dynamic_cast<CTanzoPalette*>(window) == nullptr) {
            continue;
        }
        Str255 title;
        window->GetDescriptor(title);
        int buttons = 0;
        ForEachPane(*window, [&](LPane& pane) {
            if (auto* button = dynamic_cast<LBevelButton*>(&pane)) {
                ++buttons;
                const std::string& name = button->GetToolTip();
                EXPECT_FALSE(name.empty()) << title.ToString() << " button " << pane.GetPaneID();
                EXPECT_EQ(kinds.count(name), 0u)
                    << title.ToString() << " button " << pane.GetPaneID() << ": \"" << name << "\"";
            }
        });
        std::map<std::string, MessageT> messageOfName;
        ForEachShownPane(*window, [&](LPane& pane) {
            if (auto* button = dynamic_cast<LBevelButton*>(&pane)) {
                const MessageT message = button->GetValueMessage();
                const auto [it, added] = messageOfName.emplace(button->GetToolTip(), message);
                EXPECT_TRUE(added || it->second == message)
                    << title.ToString() << ": buttons " << it->second << " and " << message << " are both \""
                    << it->first << "\"";
            }
        });
        palettes += buttons > 0 ? 1 : 0;
    }
    // The main palette, the sign palettes, the alignment palette and the manipulation window.
    EXPECT_GE(palettes, 20);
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
            EXPECT_TRUE(CaptionFitsItsBox(*caption)) << title.ToString();
        });
    }
    EXPECT_GT(captions, 50);
}

} // namespace
} // namespace palettenames
