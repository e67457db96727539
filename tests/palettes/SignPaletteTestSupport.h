#pragma once
// The sign palettes as the program makes them: a main palette built from the program's own
// window descriptions, which makes every sign palette hidden.

#include "CDirectionsPalette.h"
#include "CSignPalette.h"
#include "PaletteTestSupport.h"
#include "ResourceStore.h"
#include "UNotationFonts.h"

namespace signpalettes {

// The sign palettes, by window description.
inline constexpr ResIDT kSignPaletteIDs[] = {5000, 5700, 5500, 5800, 6200, 6100, 6400,
                                             6300, 6500, 6600, 7300, 7400, 7500};

class SignPaletteFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { UNotationFonts::Activate(); }
    void SetUp() override {
        RegisterPaletteClasses();
        ResetPaletteState();
        menuBar = std::make_unique<LMenuBar>(128);
        main.reset(CMainPalette::Create(nullptr));
    }
    void TearDown() override {
        main.reset();
        menuBar.reset();
        UDeferredDelete::Flush();
        ResetPaletteState();
    }

    CSignPalette* Palette(ResIDT id) const { return dynamic_cast<CSignPalette*>(main->GetPalette(id)); }
    CDirectionsPalette* Directions() const {
        return dynamic_cast<CDirectionsPalette*>(main->GetPalette(CDirectionsPalette::kWindowID));
    }
    // The buttons of a palette with the view each lies in: the directions palette's four panels,
    // the window of any other.
    std::vector<std::pair<LView*, LBevelButton*>> Buttons(ResIDT id) const {
        std::vector<std::pair<LView*, LBevelButton*>> buttons;
        std::vector<std::pair<LView*, ResIDT>> lists;
        if (id == CDirectionsPalette::kWindowID) {
            for (ResIDT panel : {5100, 5200, 5300, 5400}) {
                lists.emplace_back(Directions()->GetPanel(panel), panel);
            }
        } else {
            lists.emplace_back(Palette(id), id);
        }
        for (const auto& [view, list] : lists) {
            for (PaneIDT pane : ResourceStore::GetListenerLinks(list).value_or(std::vector<PaneIDT>{})) {
                buttons.emplace_back(view, dynamic_cast<LBevelButton*>(view->FindPaneByID(pane)));
            }
        }
        return buttons;
    }
    // The one sign waiting in the queue; nullptr when it holds none (a failure when more).
    static CSymbol* Queued() {
        EXPECT_LE(gPlacementList.GetCount(), 1);
        return gPlacementList.IsEmpty() ? nullptr : gPlacementList[1];
    }

    std::unique_ptr<LMenuBar> menuBar;
    std::unique_ptr<CMainPalette> main;
};

} // namespace signpalettes
