#include "CDirectionsPalette.h"

#include "CDirection.h"
#include "CPath.h"
#include "CTurn.h"
#include "UReanimator.h"
#include "globals.h"

namespace {

// The direction of each button's last two digits.
struct SDirectionButton {
    MessageT digits;
    UInt8 direction;
};

constexpr SDirectionButton kDirectionButtons[] = {
    {1, CDirection::ForwardRightDirection}, {3, CDirection::ForwardRightDiagDirection},
    {4, CDirection::RightDirection},        {5, CDirection::BackRightDiagDirection},
    {7, CDirection::BackRightDirection},    {9, CDirection::BackLeftDiagDirection},
    {10, CDirection::LeftDirection},        {11, CDirection::ForwardLeftDiagDirection},
    {13, CDirection::PlaceDirection},
};

// The level of the panel digit 1 to 4.
constexpr UInt8 kPanelLevels[] = {CDirection::LowLevel, CDirection::MiddleLevel, CDirection::HighLevel,
                                  CDirection::NoLevel};

} // namespace

CDirectionsPalette::CDirectionsPalette(const SPaneDescription& description)
    : CSignPalette(description, kWindowID, true) {}

void CDirectionsPalette::FinishCreateSelf() {
    CSignPalette::FinishCreateSelf();
    for (size_t i = 0; i < kPanelIDs.size(); ++i) {
        LView* panel = UReanimator::ReadPanel(kPanelIDs[i], this, this);
        panel->PlaceInSuperImageAt(0, 0, true);
        if (kPanelIDs[i] == kNoLevelPanel) {
            panel->Show();
            mShownPanel = panel;
        } else {
            panel->Hide();
        }
        ListenToButtonsOf(*panel, kPanelIDs[i]);
        mPanels[i] = panel;
    }
}

LView* CDirectionsPalette::GetPanel(ResIDT panelID) const {
    for (size_t i = 0; i < kPanelIDs.size(); ++i) {
        if (kPanelIDs[i] == panelID) {
            return mPanels[i];
        }
    }
    return nullptr;
}

CSymbol* CDirectionsPalette::MakeSign(MessageT message) const {
    switch (message) {
    case 5002:
        return CTurn::MakeTurn(CTurn::ClockwiseTurn);
    case 5012:
        return CTurn::MakeTurn(CTurn::CounterClockwiseTurn);
    case 5006:
        return CPath::MakePath(CPath::CircleRight, SInt16(gSqSize));
    case 5008:
        return CPath::MakePath(CPath::CircleLeft, SInt16(gSqSize));
    default:
        break;
    }
    const MessageT panel = message / 100 - 50;
    if (panel < 1 || panel > 4) {
        return nullptr;
    }
    for (const SDirectionButton& button : kDirectionButtons) {
        if (button.digits == message % 100) {
            return CDirection::MakeDirection(kPanelLevels[panel - 1], button.direction);
        }
    }
    return nullptr;
}

void CDirectionsPalette::ChangeLevel(CommandT command) {
    ResIDT panelID = 0;
    UInt8 level = CDirection::NoLevel;
    switch (command) {
    case cmd_HighLevel:
        panelID = kHighPanel;
        level = CDirection::HighLevel;
        break;
    case cmd_MiddleLevel:
        panelID = kMiddlePanel;
        level = CDirection::MiddleLevel;
        break;
    case cmd_LowLevel:
        panelID = kLowPanel;
        level = CDirection::LowLevel;
        break;
    case cmd_NoLevel:
        panelID = kNoLevelPanel;
        level = CDirection::NoLevel;
        break;
    default:
        return;
    }
    UpdatePlacementList(level);
    LView* panel = GetPanel(panelID);
    if (panel == nullptr || panel == mShownPanel) {
        return;
    }
    if (mShownPanel != nullptr) {
        mShownPanel->Hide();
    }
    mShownPanel = panel;
    panel->Show();
    if (IsVisible()) {
        panel->Refresh();
    }
}

void CDirectionsPalette::UpdatePlacementList(UInt8 level) {
    for (ArrayIndexT i = 1; i <= gPlacementList.GetCount(); ++i) {
        CSymbol* sign = gPlacementList[i];
        if (sign->GetUserCon() != SInt32(CDirection::kUserCon)) {
            continue;
        }
        if (auto* direction = dynamic_cast<CDirection*>(sign)) {
            direction->SetMiddleLevel(level);
            direction->SetMiddleSize(100);
        }
    }
}
