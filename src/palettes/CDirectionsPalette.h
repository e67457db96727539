#pragma once
// The directions palette: the nine direction signs of one level at a time, with the two turn
// signs and the two circling paths used most with them. Four panels, one per level (low, middle,
// high, none), share the window; one shows, the no-level panel until the first level command.
// The level is switched from outside: the application's level commands, when no direction sign
// is selected, switch the panel and re-level the direction signs waiting in the placement queue.
//
// A direction button's message 5L01 to 5L13 carries its panel's digit L: 1 low, 2 middle,
// 3 high, 4 no level.

#include "CSignPalette.h"
#include "TPaneRef.h"

#include <array>

class CDirectionsPalette : public CSignPalette {
public:
    static constexpr ClassIDT class_ID = FourCC("Dipl");
    static constexpr ResIDT kWindowID = 5000;
    // The panels' descriptions, low to no level; each has its control list of the same number.
    static constexpr ResIDT kLowPanel = 5100;
    static constexpr ResIDT kMiddlePanel = 5200;
    static constexpr ResIDT kHighPanel = 5300;
    static constexpr ResIDT kNoLevelPanel = 5400;
    // The level commands.
    static constexpr CommandT cmd_HighLevel = 13000;
    static constexpr CommandT cmd_MiddleLevel = 13010;
    static constexpr CommandT cmd_LowLevel = 13020;
    static constexpr CommandT cmd_NoLevel = 13030;

    explicit CDirectionsPalette(const SPaneDescription& description);

    CSymbol* MakeSign(MessageT message) const override;
    std::string ButtonName(MessageT message) const override;

    // A level command shows its level's panel (the window itself stays shown or hidden) and
    // gives the queued direction signs that level; other commands change nothing.
    void ChangeLevel(CommandT command);
    // Every queued direction sign gets the middle level, its middle part the whole sign again.
    static void UpdatePlacementList(UInt8 level);

    // The panel on display.
    LView* GetShownPanel() const { return mShownPanel; }
    LView* GetPanel(ResIDT panelID) const;

protected:
    void FinishCreateSelf() override;

private:
    // Low, middle, high and no level.
    std::array<TPaneRef<LView>, 4> mPanels;
    TPaneRef<LView> mShownPanel;
};
