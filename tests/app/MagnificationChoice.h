#pragma once
// The main palette's magnification popup chosen as a user chooses it.

#include "CMainPalette.h"
#include "LBevelButton.h"
#include "PopupMenuService.h"

#include <gtest/gtest.h>

// Chooses the popup's item (1, 2, 3: 100, 200, 400 %).
inline void ChooseMagnification(SInt16 item) {
    struct Choice final : PopupMenuService {
        SInt16 item;
        explicit Choice(SInt16 i) : item(i) { Install(this); }
        ~Choice() override { Install(nullptr); }
        SInt16 PopUpMenuSelect(const std::vector<Str255>&, Point, SInt16) override { return item; }
    } choice(item);
    auto* popup = dynamic_cast<LBevelButton*>(
        CMainPalette::GetMainPalette()->FindPaneByID(CMainPalette::kMagnification));
    ASSERT_NE(popup, nullptr);
    popup->SimulateHotSpotClick();
}
