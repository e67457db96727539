// The preferences dialog: the program's settings on four panels.

#include "CTanzoDialog.h"

#include "LBevelButton.h"
#include "LMultiPanelView.h"
#include "LPopupButton.h"
#include "LRadioGroup.h"
#include "StTanzoDialog.h"
#include "UDialogValues.h"
#include "globals.h"

#include <array>
#include <cmath>

namespace {

enum : PaneIDT {
    kExteriorColumns = 8205,
    kSquareSize = 8207,
    kPageHeight = 8208,
    kPageWidth = 8209,
    kHandleWidth = 8210,
    kTextStyle = 8212,
    kAutoSave = 8213,
    kSaveMinutes = 8214,
    kTopPad = 8215,
    kFloorPin = 8216,
    kUnits = 8217,
    kPanels = 8230,
    kBottomPad = 8231,
};
// The order is the rule here: the tab at index i opens panel i + 1, so 8224 at index 2 opens panel
// 3. Reordering the array without the panels would mix them up.
constexpr std::array<PaneIDT, 4> kTabs{8222, 8223, 8224, 8225};
constexpr ResIDT kPanelOneLinks = 8220;
constexpr ResIDT kPanelTwoLinks = 8240;
constexpr SInt32 kPointsPerInch = 72;

struct SBoxSetting {
    PaneIDT pane;
    Boolean* setting;
};
// The same rows fill the boxes before the dialog runs and store them after OK, so a new plain
// on/off setting needs just a row here and its pane.
const std::array<SBoxSetting, 10> kBoxes{{
    {8201, &gGridOn},
    {8202, &gClickToGrid},
    {8203, &gSavePalettePosition},
    {8204, &gClosePalettes},
    {8206, &gAutoStaffPlacement},
    {8211, &gVerboseSave},
    {kAutoSave, &gAutoSave},
    {8218, &gPrintFloorplanMarks},
    {8219, &gSavePaletteOpenStatus},
    {8221, &gAllOverlapingSymbolsAreOnStaff},
}};

struct SNumberSetting {
    PaneIDT pane;
    SInt32* setting;
    // Serves twice in the OK check: as the lower limit and as the fallback for an absent pane,
    // which therefore passes.
    SInt32 least; // the smallest the program can work with
};
const std::array<SNumberSetting, 4> kNumbers{{
    {kExteriorColumns, &gDefaultExteriorColumns, 0},
    {kTopPad, &gDefaultStaffTopPad, 0},
    {kBottomPad, &gDefaultStaffBottomPad, 0},
    {kHandleWidth, &gResizeHandleWidth, 1},
}};

// The grid square as at magnification 1: the magnified square is what the program works with,
// the plain one what the user sets.
SInt32 PlainSquareSize() {
    // A square of 12 at magnification 1.5 shows as 8. Rounding makes up for the truncation when
    // the square is stored: 7 becomes 10 at 1.5, and 10 / 1.5 = 6.67 shows as 7 again.
    return gMagFactor > 0.0f ? SInt32(std::lround(float(gSqSize) / gMagFactor)) : gSqSize;
}

} // namespace

// Fills the panes from the globals, checks the entries on each OK pass, and assigns the globals
// only after Run has returned true. Cancel returns before those assignments.
Boolean CTanzoDialog::ChangePrefrences(LCommander* super, ResIDT dialogID) {
    StTanzoDialog dialog(dialogID, super);
    auto& panels = dialog.Require<LMultiPanelView>(kPanels);
    auto& floorPin = dialog.Require<LPopupButton>(kFloorPin);
    auto& units = dialog.Require<LPopupButton>(kUnits);
    dialog.ListenToControls(kPanelTwoLinks);
    dialog.ListenToControls(kPanelOneLinks);
    auto* tabs = new LRadioGroup;
    for (PaneIDT tab : kTabs) {
        if (auto* button = dialog.Find<LBevelButton>(tab)) {
            tabs->AddControl(button);
        }
    }
    dialog.Window().AddAttachment(tabs);
    panels.SwitchToPanel(1);
    dialog.SetValue(kTabs[0], 1);

    // The text style travels in this local and reaches the global styles only after an accepted
    // OK.
    TextTraitsRecord traits = DefaultTextTraits();
    for (const SBoxSetting& box : kBoxes) {
        dialog.SetValue(box.pane, *box.setting ? 1 : 0);
    }
    for (const SNumberSetting& number : kNumbers) {
        dialog.SetValue(number.pane, *number.setting);
    }
    // Kept until after the run, to tell whether the user changed the square.
    const SInt32 shownSquare = PlainSquareSize();
    dialog.SetValue(kSquareSize, shownSquare);
    // Page sizes are stored in points and shown in inches with one decimal: 612 points appear as
    // 8.5.
    dialog.SetText(kPageHeight, UDialogValues::FormatDecimal(gDefaultPageHeight, kPointsPerInch, 1));
    dialog.SetText(kPageWidth, UDialogValues::FormatDecimal(gDefaultPageWidth, kPointsPerInch, 1));
    dialog.SetValue(kSaveMinutes, gSaveInterval / UDialogValues::kTicksPerMinute);
    dialog.SetEnabled(kSaveMinutes, gAutoSave);
    floorPin.SetValue(gFloorPinSex);
    units.SetValue(gMetricUnits ? 2 : 1);

    // Turns inches back into points, "8.5" into 612. The result is empty when the text is no
    // number.
    const auto inches = [&](PaneIDT pane) {
        return UDialogValues::ParseDecimalTimes(dialog.GetText(pane), kPointsPerInch);
    };
    const bool ok = dialog.Run([&](MessageT message) {
        // Messages are compared with pane IDs, so these controls must broadcast their own pane ID
        // as their message.
        if (message == kAutoSave) {
            dialog.SetEnabled(kSaveMinutes, dialog.IsOn(kAutoSave));
        }
        for (size_t i = 0; i < kTabs.size(); ++i) {
            // The tab turned on and the one its group turned off both speak: the panel is the
            // one of the tab that is on.
            if (message == kTabs[i]) {
                for (size_t on = 0; on < kTabs.size(); ++on) {
                    if (dialog.IsOn(kTabs[on])) {
                        panels.SwitchToPanel(SInt32(on) + 1);
                    }
                }
            }
        }
        if (message == kTextStyle) {
            HandleTextOptions(dialog.Commander(), traits);
        }
        // Run looks at the result on an OK pass alone, so the value returned for other messages
        // has no effect.
        if (message != msg_OK) {
            return true;
        }
        // Later drawing divides by the square and lays pages out by their size.
        bool valid = dialog.GetValue(kSquareSize, 1) >= 1;
        for (PaneIDT page : {kPageHeight, kPageWidth}) {
            // An absent field must be skipped: its text would read as empty, which does not parse
            // and would block OK for good.
            if (dialog.Find<LControl>(page) != nullptr) {
                const std::optional<SInt32> points = inches(page);
                // A page measures at least one inch each way: "0.9" gives 64 points and is
                // refused.
                valid = valid && points && *points >= kPointsPerInch;
            }
        }
        for (const SNumberSetting& number : kNumbers) {
            valid = valid && dialog.GetValue(number.pane, number.least) >= number.least;
        }
        if (!valid) {
            InvalidNumbersAlert("Preferences Error", "Preferences");
        }
        return valid;
    });
    if (!ok) {
        return false;
    }

    gDefaultTextStyle.tsFont = traits.fontNumber;
    gDefaultTextStyle.tsSize = traits.size;
    gDefaultTextStyle.tsFace = Style(traits.style);
    gDefaultTextStyle.tsColor = traits.color;
    gTextStyle = gDefaultTextStyle;
    for (const SBoxSetting& box : kBoxes) {
        // IsOn answers false for an absent pane, so without this test a dialog lacking the box
        // would switch its setting off.
        if (dialog.Find<LControl>(box.pane) != nullptr) {
            *box.setting = dialog.IsOn(box.pane);
        }
    }
    for (const SNumberSetting& number : kNumbers) {
        *number.setting = dialog.GetValue(number.pane, *number.setting);
    }
    const SInt32 square = dialog.GetValue(kSquareSize, shownSquare);
    // Storing an untouched square could shift it: 11 at magnification 1.5 shows as 7, and 7
    // converts to 10. The lower limit of 1 catches small squares at small magnifications, such as
    // 1 at 0.5.
    if (square != shownSquare) {
        gSqSize = std::max<SInt32>(1, SInt32(float(square) * gMagFactor));
    }
    if (dialog.Find<LControl>(kPageHeight) != nullptr) {
        // Dereferencing is sound because the accepted OK pass has parsed this same field.
        gDefaultPageHeight = *inches(kPageHeight);
    }
    if (dialog.Find<LControl>(kPageWidth) != nullptr) {
        gDefaultPageWidth = *inches(kPageWidth);
    }
    if (dialog.Find<LControl>(kSaveMinutes) != nullptr) {
        gSaveInterval = UDialogValues::SaveIntervalTicks(dialog.GetValue(kSaveMinutes));
    }
    // Also lifts a stored interval of less than a minute when the dialog has no minutes field.
    gSaveInterval = std::max(gSaveInterval, UDialogValues::kTicksPerMinute);
    gFloorPinSex = floorPin.GetValue();
    // Menu item 1 means not metric and item 2 metric, the reverse of how the popup was filled.
    gMetricUnits = units.GetValue() - 1 != 0;
    return true;
}
