#pragma once
// The main tool palette: the one palette always present. It creates every other tool window
// (hidden) and opens them on request, switches the editing mode of the whole program (placing
// and selecting, the text, line, curve, rectangle and oval tools, and the staff, measure and
// floor-plan modes, each with its extra menu), sends the magnification popup's choice to the
// current target, and keeps where the palettes stand and which are open. It is the only writer
// of gDrawingMode, gInStaffMode, gInMeasureMode and gInFloorplanMode.
//
// Other code reaches it through class functions, which do nothing while there is no main palette.

#include "CTanzoPalette.h"
#include "TPaneRef.h"

#include <array>
#include <vector>

class LBevelButton;

class CMainPalette : public CTanzoPalette {
public:
    static constexpr ClassIDT class_ID = FourCC("Mtpl");
    static constexpr ResIDT kWindowID = 600;

    // The buttons' messages.
    static constexpr MessageT kOpenManipulation = 616;
    static constexpr MessageT kSelectTool = 617;
    static constexpr MessageT kTextTool = 618;
    static constexpr MessageT kLineTool = 619;
    static constexpr MessageT kCurveTool = 620;
    static constexpr MessageT kOpenSpiral = 621;
    static constexpr MessageT kRectangleTool = 622;
    static constexpr MessageT kOvalTool = 623;
    static constexpr MessageT kStaffMode = 624;
    static constexpr MessageT kMeasureMode = 625;
    static constexpr MessageT kFloorplanMode = 627;
    static constexpr MessageT kMorePalettes = 628;  // popup: music, misc, LMA
    static constexpr MessageT kMagnification = 629; // popup: the three magnifications
    static constexpr MessageT kPlaceSigns = 650;    // placing signs: ends every other mode
    // What a radio-behaving button broadcasts when it turns on.
    static constexpr MessageT kRadioTurnedOn = 203;

    // The extra menus of the staff, measure and floor-plan modes.
    static constexpr ResIDT kStaffMenuID = 135;
    static constexpr ResIDT kMeasureMenuID = 136;
    static constexpr ResIDT kFloorplanMenuID = 137;
    static constexpr CommandT kMagnificationCommand = 24000;

    // The windows it creates, by their descriptions.
    static constexpr ResIDT kManipulationWindowID = 1200;
    static constexpr ResIDT kDirectionsPaletteID = 5000;
    static constexpr ResIDT kAlignmentPaletteID = 9200;

    explicit CMainPalette(const SPaneDescription& description);
    ~CMainPalette() override;

    // The main palette of description 600 with super as its super commander, listening to the
    // controls of control list 600.
    static CMainPalette* Create(LCommander* super);
    static CMainPalette* GetMainPalette() { return sMainPalette; }

    void ListenToMessage(MessageT message, void* ioParam) override;

    // Turns the button of the identifier on as a click would (its message and that of the mode
    // button it releases reach ListenToMessage); 0 first turns every button 600 to 649 off.
    static void SetCurrentMode(PaneIDT buttonID);
    // The alignment palette; nullptr without a main palette.
    static LWindow* GetAlignmentPalette();
    // true hides the main palette and every other palette that shows, except the alignment
    // palette; false shows again those the matching hide hid. Hides and shows nest.
    static void ShowHidePalettes(Boolean hide);

    // The window of a description among those it created; nullptr when it has none.
    LWindow* GetPalette(ResIDT windowID) const;

    // Copies every palette's top-left corner and visibility, and the main palette's corner, into
    // the position and open-flag globals.
    void UpdatePalettePositions();
    // Moves the palettes to their stored positions (the main palette only when gSavePalettePosition
    // is on); a position off the screen's available area is brought back into it.
    void SetPalettePositions();
    // With gSavePaletteOpenStatus on, shows the palettes whose open flag is set.
    void OpenPalettesOnStartup();

protected:
    void FinishCreateSelf() override;

private:
    struct SPaletteWindow {
        ResIDT windowID;
        TPaneRef<LWindow> window;
    };

    LBevelButton& PlaceButton();
    // Shows the window when hidden and brings it to the front.
    void ShowPalette(ResIDT windowID);
    // Turns a mode with an extra menu on (installing the menu) or off (removing it).
    void SwitchModeMenu(ResIDT menuID, Boolean& modeFlag, bool on);
    void SendMagnification(SInt32 value);

    static constexpr size_t kPaletteCount = 21;
    std::array<SPaletteWindow, kPaletteCount> mPalettes;
    // One entry per hide not yet shown again: the windows that hide hid.
    std::vector<std::vector<TPaneRef<LWindow>>> mHiddenForAlert;

    static CMainPalette* sMainPalette;
};
