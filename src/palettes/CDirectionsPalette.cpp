/*
 * Builds four level panels in one window and turns their button messages into direction signs,
 * turns and circling paths. A message carries both panel and direction, so MakeSign and ButtonName
 * decode it without asking which panel is on display. ChangeLevel swaps the visible panel and
 * passes the level on to the signs already queued. The panel table, the level names and mPanels
 * share one order, which the lookups by index rely on.
 */
#include "CDirectionsPalette.h"

#include "CDirection.h"
#include "CPath.h"
#include "CTurn.h"
#include "UReanimator.h"
#include "globals.h"

#include <algorithm>
#include <iterator>

namespace {

// The direction of each button's last two digits.
struct SDirectionButton {
    // The message modulo 100, so one row serves the same button on all four panels.
    MessageT digits;
    UInt8 direction;
    const char* name;
};

constexpr SDirectionButton kDirectionButtons[] = {
    {1, CDirection::ForwardRightDirection, "Forward right"},
    {3, CDirection::ForwardRightDiagDirection, "Forward right diagonal"},
    {4, CDirection::RightDirection, "Right side"},
    {5, CDirection::BackRightDiagDirection, "Back right diagonal"},
    {7, CDirection::BackRightDirection, "Back right"},
    {9, CDirection::BackLeftDiagDirection, "Back left diagonal"},
    {10, CDirection::LeftDirection, "Left side"},
    {11, CDirection::ForwardLeftDiagDirection, "Forward left diagonal"},
    {13, CDirection::PlaceDirection, "Place"},
};

// The panels in the order of their digit 1 to 4 (5100 to 5400), with the level they show and
// the level command that shows them.
struct SLevelPanel {
    ResIDT panelID;
    UInt8 level;
    CommandT command;
};

// MakeSign indexes this table with the panel digit minus one, and mPanels is filled in the same
// order. Reordering the rows would give buttons the wrong level.
constexpr SLevelPanel kLevelPanels[] = {
    {CDirectionsPalette::kLowPanel, CDirection::LowLevel, CDirectionsPalette::cmd_LowLevel},
    {CDirectionsPalette::kMiddlePanel, CDirection::MiddleLevel, CDirectionsPalette::cmd_MiddleLevel},
    {CDirectionsPalette::kHighPanel, CDirection::HighLevel, CDirectionsPalette::cmd_HighLevel},
    {CDirectionsPalette::kNoLevelPanel, CDirection::NoLevel, CDirectionsPalette::cmd_NoLevel},
};

// Suffixes for ButtonName, in the row order of kLevelPanels.
constexpr const char* kLevelNames[] = {", low", ", middle", ", high", ", no level"};

} // namespace

CDirectionsPalette::CDirectionsPalette(const SPaneDescription& description)
    : CSignPalette(description, kWindowID, true) {}

// Reads all four panels at once and listens to the buttons of each, hidden ones included, so a
// later level change only has to hide one panel and show another.
void CDirectionsPalette::FinishCreateSelf() {
    CSignPalette::FinishCreateSelf();
    for (size_t i = 0; i < std::size(kLevelPanels); ++i) {
        const ResIDT panelID = kLevelPanels[i].panelID;
        LView* panel = UReanimator::ReadPanel(panelID, this, this);
        panel->PlaceInSuperImageAt(0, 0, true);
        if (panelID == kNoLevelPanel) {
            panel->Show();
            mShownPanel = panel;
        } else {
            panel->Hide();
        }
        ListenToButtonsOf(*panel, panelID);
        mPanels[i] = panel;
    }
}

// Gives null for an identifier that is not in the table.
LView* CDirectionsPalette::GetPanel(ResIDT panelID) const {
    for (size_t i = 0; i < std::size(kLevelPanels); ++i) {
        if (kLevelPanels[i].panelID == panelID) {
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
    // The hundreds give the panel digit: 5207 / 100 - 50 is 2, the middle level, and 5207 % 100 is
    // 7, back right. The turns and circling paths would give 0 here, so the switch above handles
    // them first.
    const MessageT panel = message / 100 - 50;
    if (panel < 1 || panel > 4) {
        return nullptr;
    }
    for (const SDirectionButton& button : kDirectionButtons) {
        if (button.digits == message % 100) {
            return CDirection::MakeDirection(kLevelPanels[panel - 1].level, button.direction);
        }
    }
    // The panel digit was valid but no button has these last digits, as with 5102.
    return nullptr;
}

std::string CDirectionsPalette::ButtonName(MessageT message) const {
    switch (message) {
    case 5002:
        return "Clockwise turn";
    case 5012:
        return "Counter-clockwise turn";
    case 5006:
        return "Circling right";
    case 5008:
        return "Circling left";
    default:
        break;
    }
    const MessageT panel = message / 100 - 50;
    for (const SDirectionButton& button : kDirectionButtons) {
        // The range test guards the index into kLevelNames. For example, 5313 gives panel 3 and
        // digits 13, hence "Place, high".
        if (panel >= 1 && panel <= 4 && button.digits == message % 100) {
            return std::string(button.name) + kLevelNames[panel - 1];
        }
    }
    return CSignPalette::ButtonName(message);
}

void CDirectionsPalette::ChangeLevel(CommandT command) {
    const SLevelPanel* row = std::find_if(std::begin(kLevelPanels), std::end(kLevelPanels),
                                          [command](const SLevelPanel& r) { return r.command == command; });
    if (row == std::end(kLevelPanels)) {
        return;
    }
    // The queue is updated before the test for the panel already shown, so repeating the current
    // level's command still re-levels the waiting signs.
    UpdatePlacementList(row->level);
    LView* panel = GetPanel(row->panelID);
    if (panel == nullptr || panel == mShownPanel) {
        return;
    }
    if (mShownPanel != nullptr) {
        mShownPanel->Hide();
    }
    // Recorded even while the window is hidden, so the right panel is there when the window is
    // next shown.
    mShownPanel = panel;
    panel->Show();
    if (IsVisible()) {
        panel->Refresh();
    }
}

void CDirectionsPalette::UpdatePlacementList(UInt8 level) {
    // PowerPlant arrays count from 1, so the last index is the count itself.
    for (ArrayIndexT i = 1; i <= gPlacementList.GetCount(); ++i) {
        CSymbol* sign = gPlacementList[i];
        // Signs of other kinds in the queue are skipped and keep their state.
        if (sign->GetUserCon() != SInt32(CDirection::kUserCon)) {
            continue;
        }
        if (auto* direction = dynamic_cast<CDirection*>(sign)) {
            direction->SetMiddleLevel(level);
            direction->SetMiddleSize(100);
        }
    }
}
