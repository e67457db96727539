/*
 * Routes the main tool window's buttons to three kinds of work: opening other palettes, switching
 * the program's editing mode and sending a magnification. kPalettes ties each window to its
 * opening message, stored position and open flag, and mPalettes holds the created windows under
 * the same indexes. The class functions work through sMainPalette, which FinishCreateSelf sets
 * once the windows are made, together with the two callbacks CKSDoc uses. Turning the place button
 * on leads back into ListenToMessage, which returns the drawing mode to normal.
 */
#include "CMainPalette.h"

#include "CKSDoc.h"
#include "Geometry.h"
#include "LBevelButton.h"
#include "LException.h"
#include "LMenuBar.h"
#include "ResourceStore.h"
#include "UPaletteFaces.h"
#include "UReanimator.h"
#include "globals.h"

#include <iterator>
#include <utility>

CMainPalette* CMainPalette::sMainPalette = nullptr;

namespace {

constexpr MessageT kNoOpener = 0;

// The windows the main palette creates, in the order it creates them, with the message of the
// button that opens each (the music, misc and LMA palettes open from the popup's items).
struct SPaletteInfo {
    ResIDT windowID;
    MessageT opener;
    // Both pointers lead to globals. The address in open also serves as the key that
    // OpenPalettesOnStartup matches against the saved settings.
    Point* position;
    Boolean* open;
};

const SPaletteInfo kPalettes[] = {
    {CMainPalette::kDirectionsPaletteID, 601, &gDirectionPalettePosition, &gDirectionPaletteOpen},
    {5700, 603, &gRevolutionsPalettePosition, &gRevolutionsPaletteOpen},
    {5500, 602, &gPathsPalettePosition, &gPathsPaletteOpen},
    {5600, 605, &gPinsPalettePosition, &gPinsPaletteOpen},
    {5800, 604, &gBowsPalettePosition, &gBowsPaletteOpen},
    {5900, 606, &gSurfacesPalettePosition, &gSurfacesPaletteOpen},
    {6000, 607, &gExtendContractPalettePosition, &gExtendContractPaletteOpen},
    {6200, 608, &gHoldAndKeyPalettePosition, &gHoldAndKeyPaletteOpen},
    {6100, 610, &gToeHookPalettePosition, &gToeHookPaletteOpen},
    {6400, 609, &gStaplePalettePosition, &gStaplePaletteOpen},
    {6300, 611, &gRepeatPalettePosition, &gRepeatPaletteOpen},
    {6700, 612, &gHandFootPalettePosition, &gHandFootPaletteOpen},
    {7200, 613, &gEffortPalettePosition, &gEffortPaletteOpen},
    {6500, 614, &gAccentPalettePosition, &gAccentPaletteOpen},
    {6600, 615, &gAdLibPalettePosition, &gAdLibPaletteOpen},
    {CMainPalette::kManipulationWindowID, CMainPalette::kOpenManipulation, &gManipulatePalettePosition,
     &gManipulatePaletteOpen},
    {7300, kNoOpener, &gMusicPalettePosition, &gMusicPaletteOpen},
    {7400, kNoOpener, &gMiscPalettePosition, &gMiscPaletteOpen},
    {7500, kNoOpener, &gLMAPalettePosition, &gLMAPaletteOpen},
    {7600, CMainPalette::kOpenSpiral, &gSpiralPalettePosition, &gSpiralPaletteOpen},
    {CMainPalette::kAlignmentPaletteID, kNoOpener, &gAlignmentPalettePosition, &gAlignmentPaletteOpen},
};
// A palette added here needs a setting as well. The loops over mPalettes index this table up to
// kPaletteCount, so that constant must be the same number too.
static_assert(std::size(kPalettes) == kPaletteSettingCount);

// The popup's items 1 to 3.
constexpr ResIDT kMorePaletteIDs[] = {7300, 7400, 7500};

const SPaletteInfo* InfoOpenedBy(MessageT message) {
    for (const SPaletteInfo& info : kPalettes) {
        // Entries without an opener hold 0, so the first test keeps a message of 0 from finding
        // one of them.
        if (info.opener != kNoOpener && info.opener == message) {
            return &info;
        }
    }
    return nullptr;
}

Point TopLeft(const LWindow& window) {
    const Rect bounds = window.GetGlobalBounds();
    // Point takes the vertical coordinate first, then the horizontal one.
    return Point{bounds.top, bounds.left};
}

// Moves the window's content to the top-left corner; the window keeps its size and stays
// within the screen's available area.
void MoveWindowTo(LWindow& window, Point topLeft) {
    // Only the size is taken from the old bounds. A window 200 wide and 300 high moved to h 100, v
    // 50 is given the bounds 100, 50, 300, 350 (left, top, right, bottom).
    const Rect bounds = window.GetGlobalBounds();
    window.DoSetBounds(
        MakeRect(topLeft.h, topLeft.v, topLeft.h + bounds.Width(), topLeft.v + bounds.Height()));
}

const PaletteFaceTable& MainPaletteFaces() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid.
    static const PaletteFaceTable faces = {
        {CMainPalette::kSelectTool, EPaletteFace::Select},
        {CMainPalette::kPlaceSigns, EPaletteFace::Place},
        {CMainPalette::kTextTool, EPaletteFace::Text},
        {CMainPalette::kLineTool, EPaletteFace::Line},
        {CMainPalette::kCurveTool, EPaletteFace::Curve},
        {CMainPalette::kRectangleTool, EPaletteFace::Rectangle},
        {CMainPalette::kOvalTool, EPaletteFace::Oval},
        {CMainPalette::kStaffMode, EPaletteFace::Staff},
        {CMainPalette::kMeasureMode, EPaletteFace::Measure},
        {CMainPalette::kFloorplanMode, EPaletteFace::Floorplan},
        {601, EPaletteFace::Directions},
        {602, EPaletteFace::Paths},
        {603, EPaletteFace::Revolutions},
        {604, EPaletteFace::Bows},
        {605, EPaletteFace::Pins},
        {606, EPaletteFace::Surfaces},
        {607, EPaletteFace::ExtendContract},
        {608, EPaletteFace::HoldAndKey},
        {609, EPaletteFace::Staple},
        {610, EPaletteFace::ToeHook},
        {611, EPaletteFace::Repeat},
        {612, EPaletteFace::HandFoot},
        {613, EPaletteFace::Effort},
        {614, EPaletteFace::Accent},
        {615, EPaletteFace::AdLib},
        {CMainPalette::kOpenManipulation, EPaletteFace::Manipulate},
        {CMainPalette::kOpenSpiral, EPaletteFace::Spiral},
    };
    return faces;
}

} // namespace

CMainPalette::CMainPalette(const SPaneDescription& description) : CTanzoPalette(description) {
    // Gives both arrays the same order, which lets the position and startup functions use one
    // index for a window and its globals.
    for (size_t i = 0; i < kPaletteCount; ++i) {
        mPalettes[i].windowID = kPalettes[i].windowID;
    }
}

CMainPalette::~CMainPalette() {
    // Only the registered palette takes the callbacks down; destroying another instance leaves
    // them in place.
    if (sMainPalette == this) {
        sMainPalette = nullptr;
        CKSDoc::SetPaletteHider(nullptr);
        CKSDoc::SetPaletteModeSetter(nullptr);
    }
}

CMainPalette* CMainPalette::Create(LCommander* super) {
    auto* palette = UReanimator::CreateWindow<CMainPalette>(kWindowID, super);
    UReanimator::LinkListenerToControls(palette, palette, kWindowID);
    return palette;
}

void CMainPalette::FinishCreateSelf() {
    CTanzoPalette::FinishCreateSelf();
    // A palette whose window description is not there yet is left out; its button opens nothing.
    for (SPaletteWindow& palette : mPalettes) {
        if (ResourceStore::Exists(FourCC("PPob"), palette.windowID)) {
            LWindow* window = UReanimator::ReadWindow(palette.windowID, this);
            window->Hide();
            palette.window = window;
        }
    }
    UPaletteFaces::Install(*this, MainPaletteFaces());
    // Set after the windows are created, so a class function called while they are being made
    // finds no main palette and does nothing.
    sMainPalette = this;
    CKSDoc::SetPaletteHider(&ShowHidePalettes);
    CKSDoc::SetPaletteModeSetter(&SetCurrentMode);
}

LWindow* CMainPalette::GetPalette(ResIDT windowID) const {
    for (const SPaletteWindow& palette : mPalettes) {
        if (palette.windowID == windowID) {
            return palette.window;
        }
    }
    return nullptr;
}

// Looks the button up on each call and throws when it is absent, so callers can use the reference
// without a test. ListenToMessage calls this first, which makes the button a requirement for every
// message.
LBevelButton& CMainPalette::PlaceButton() {
    auto* button = dynamic_cast<LBevelButton*>(FindPaneByID(kPlaceSigns));
    if (button == nullptr) {
        throw LException(FourCC("nilP"), "the main palette has no button 650");
    }
    return *button;
}

void CMainPalette::ListenToMessage(MessageT message, void* ioParam) {
    LBevelButton& place = PlaceButton();
    // Sign palettes turn the place button on while signs may be waiting in the queue, so its
    // message must not empty it. Opening the manipulation palette likewise leaves the queue and
    // the selection for that palette to work on.
    if (message != kPlaceSigns && message != kOpenManipulation && message != kRadioTurnedOn) {
        MakeAllCold();
        ClearPlacementList();
    }
    const SInt32 value = ioParam != nullptr ? *static_cast<const SInt32*>(ioParam) : 0;
    // The value is not looked at here: an opener's message shows its palette whatever the button
    // reports. All openers but the manipulation one then turn the place button on, ready for the
    // signs the palette makes.
    if (const SPaletteInfo* info = InfoOpenedBy(message)) {
        ShowPalette(info->windowID);
        if (message != kOpenManipulation) {
            place.SetValue(1);
        }
        return;
    }
    switch (message) {
    case kSelectTool:
    case kTextTool:
    case kLineTool:
    case kCurveTool:
    case kRectangleTool:
    case kOvalTool:
        // A tool button that turns off sends another value and changes nothing; the mode stays
        // until another tool or the place button sets it.
        if (value == 1) {
            static constexpr std::pair<MessageT, EDrawingMode> kTools[] = {
                {kSelectTool, NormalTool}, {kTextTool, TextTool},           {kLineTool, LineTool},
                {kCurveTool, CurveTool},   {kRectangleTool, RectangleTool}, {kOvalTool, OvalTool}};
            for (const auto& [tool, mode] : kTools) {
                if (tool == message) {
                    gDrawingMode = mode;
                }
            }
        }
        break;
    case kStaffMode:
        SwitchModeMenu(kStaffMenuID, gInStaffMode, value == 1);
        break;
    case kMeasureMode:
        SwitchModeMenu(kMeasureMenuID, gInMeasureMode, value == 1);
        break;
    case kFloorplanMode:
        SwitchModeMenu(kFloorplanMenuID, gInFloorplanMode, value == 1);
        break;
    case kMorePalettes:
        // The popup counts from 1 and the array from 0, so item 2 shows window 7400. A value
        // outside 1 to 3 opens nothing and leaves the place button alone.
        if (value >= 1 && value <= SInt32(std::size(kMorePaletteIDs))) {
            ShowPalette(kMorePaletteIDs[value - 1]);
            place.SetValue(1);
        }
        break;
    case kMagnification:
        SendMagnification(value);
        break;
    case kPlaceSigns:
        if (value == 1) {
            place.SetValue(1);
            gDrawingMode = NormalTool;
            // The measure and floor-plan flags are not touched here; they change in
            // SwitchModeMenu, when their own buttons report a new value.
            gInStaffMode = false;
        }
        break;
    default:
        break;
    }
}

void CMainPalette::ShowPalette(ResIDT windowID) {
    if (LWindow* window = GetPalette(windowID)) {
        if (!window->IsVisible()) {
            window->Show();
        }
        window->Select();
    }
}

void CMainPalette::SwitchModeMenu(ResIDT menuID, Boolean& modeFlag, bool on) {
    LMenuBar* bar = LMenuBar::GetCurrentMenuBar();
    if (on) {
        gDrawingMode = NormalTool;
        // The menu is looked up first, so turning on a mode that is already on does not install a
        // second copy.
        if (bar != nullptr && bar->FetchMenu(menuID) == nullptr) {
            bar->InstallMenu(new LMenu(menuID));
        }
        modeFlag = true;
    } else {
        if (LMenu* menu = bar != nullptr ? bar->FetchMenu(menuID) : nullptr) {
            // The menu must leave the bar before it is deleted, or the bar would keep a pointer to
            // freed memory. The mode flag is cleared even when there is no bar or no menu.
            bar->RemoveMenu(menu);
            delete menu;
        }
        modeFlag = false;
    }
}

void CMainPalette::SendMagnification(SInt32 value) {
    SInt32 item = value;
    if (auto* popup = dynamic_cast<LBevelButton*>(FindPaneByID(kMagnification))) {
        // The popup's own current item takes precedence over the value from the message, which is
        // used only if the popup cannot be found.
        item = popup->GetCurrentMenuItem();
    }
    if (LCommander* target = LCommander::GetTarget(); target != nullptr && item >= 1 && item <= 3) {
        // The command receives the address of a local variable, which is valid only during this
        // call.
        target->ObeyCommand(kMagnificationCommand, &item);
    }
}

void CMainPalette::SetCurrentMode(PaneIDT buttonID) {
    if (sMainPalette == nullptr) {
        return;
    }
    if (buttonID == 0) {
        // The place button is 650, just past this range, so it keeps its value.
        for (PaneIDT id = 600; id <= 649; ++id) {
            if (auto* button = dynamic_cast<LBevelButton*>(sMainPalette->FindPaneByID(id))) {
                button->SetValue(0);
            }
        }
    }
    auto* button = dynamic_cast<LBevelButton*>(sMainPalette->FindPaneByID(buttonID));
    if (button == nullptr) {
        return;
    }
    // A push button (one that opens a palette) never stays on: it acts as clicked, every time.
    if (button->GetBehavior() == LBevelButton::EBehavior::Push && !button->HasPopupMenu()) {
        button->SimulateHotSpotClick();
    } else {
        // Buttons with a popup menu come here too, even those that behave as push buttons.
        button->SetValue(1);
    }
}

LWindow* CMainPalette::GetAlignmentPalette() {
    return sMainPalette != nullptr ? sMainPalette->GetPalette(kAlignmentPaletteID) : nullptr;
}

void CMainPalette::ShowHidePalettes(Boolean hide) {
    if (sMainPalette == nullptr) {
        return;
    }
    auto& hiddenForAlert = sMainPalette->mHiddenForAlert;
    if (hide) {
        std::vector<TPaneRef<LWindow>> hidden;
        auto hideWindow = [&hidden](LWindow* window) {
            // Only windows visible now are recorded, so the matching show does not open palettes
            // that were already closed.
            if (window != nullptr && window->IsVisible()) {
                window->Hide();
                hidden.emplace_back(window);
            }
        };
        hideWindow(sMainPalette);
        for (const SPaletteWindow& palette : sMainPalette->mPalettes) {
            if (palette.windowID != kAlignmentPaletteID) {
                hideWindow(palette.window);
            }
        }
        // An empty list is pushed as well, to keep hides and shows paired. After two hides in a
        // row the first show takes the second, empty list and shows nothing; the next one brings
        // the windows back.
        hiddenForAlert.push_back(std::move(hidden));
    } else if (!hiddenForAlert.empty()) {
        const std::vector<TPaneRef<LWindow>> hidden = std::move(hiddenForAlert.back());
        // The entry leaves the stack before any window is shown, so a nested call made meanwhile
        // would meet the stack already up to date.
        hiddenForAlert.pop_back();
        for (LWindow* window : hidden) {
            if (window != nullptr) {
                window->Show();
            }
        }
    }
}

void CMainPalette::UpdatePalettePositions() {
    for (size_t i = 0; i < kPaletteCount; ++i) {
        // A palette that was never created is skipped, so its stored position and open flag keep
        // their earlier values.
        if (const LWindow* window = mPalettes[i].window) {
            *kPalettes[i].position = TopLeft(*window);
            *kPalettes[i].open = window->IsVisible();
        }
    }
    gMainToolPalettePosition = TopLeft(*this);
}

void CMainPalette::SetPalettePositions() {
    for (size_t i = 0; i < kPaletteCount; ++i) {
        if (LWindow* window = mPalettes[i].window) {
            MoveWindowTo(*window, *kPalettes[i].position);
        }
    }
    if (gSavePalettePosition) {
        MoveWindowTo(*this, gMainToolPalettePosition);
    } else {
        const Point at = TopLeft(*this);
        const Rect available = GetAvailableScreenBounds();
        // Without a saved position the main palette moves only if its left edge lies outside the
        // available area. With available.left at 0, a palette at h -40 goes to h 0 and keeps its
        // height on the screen.
        if (at.h < available.left) {
            MoveWindowTo(*this, Point{at.v, available.left});
        }
    }
}

void CMainPalette::OpenPalettesOnStartup() {
    if (!gSavePaletteOpenStatus) {
        return;
    }
    // In the order the preferences keep the palettes.
    for (const SPaletteSetting& setting : gPaletteSettings) {
        for (size_t i = 0; i < kPaletteCount; ++i) {
            // Settings and palettes are matched by the address of the open flag, not by index,
            // because the two tables may be ordered differently. Windows are shown without being
            // selected.
            if (kPalettes[i].open == setting.open && *setting.open && mPalettes[i].window != nullptr) {
                mPalettes[i].window->Show();
            }
        }
    }
}
