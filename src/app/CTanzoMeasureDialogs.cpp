// The dialogs of the measure commands: beat counts, attributes, bar lines and inserting measures.

#include "CTanzoDialog.h"

#include "LBevelButton.h"
#include "LCheckBox.h"
#include "LEditText.h"
#include "LRadioButton.h"
#include "StTanzoDialog.h"

#include <array>

namespace {

// The bar-line buttons 905 to 909 and the types they stand for.
struct SBarlineButton {
    // The pane number doubles as a message: the bar-line dialog compares incoming messages with
    // it, so each button has to send its own number.
    PaneIDT button;
    UInt8 type;
};
constexpr std::array<SBarlineButton, 5> kBarlineButtons{{
    {905, NoBarline},
    {906, SingleBarline},
    {907, DoubleBarline},
    {908, ThickBarline},
    {909, DottedBarline},
}};

// The scope buttons in the order they are read, with the scope each stands for.
constexpr std::array<PaneIDT, 3> kScopeButtons{902, 903, 904};

} // namespace

Boolean CTanzoDialog::HandleMeasureCounts(LCommander* super, ResIDT dialogID, SInt16& outFirst,
                                          TextTraitsRecord& outTraits) {
    // The 0 stands for no text options button, so the user cannot change the default style from
    // here.
    return RunFirstNumberDialog(super, dialogID, 9305, 0, outFirst, outTraits);
}

// The fields are filled from the record and read back only after OK, so Cancel leaves ioInfo and
// outRangeEnd as they were.
Boolean CTanzoDialog::HandleMeasureChangeAttributes(LCommander* super, ResIDT dialogID, SMeasureInfo& ioInfo,
                                                    SInt32& outRangeEnd) {
    StTanzoDialog dialog(dialogID, super);
    auto& beats = dialog.Require<LEditText>(1901);
    auto& squaresPerBeat = dialog.Require<LEditText>(1902);
    auto& tickMarks = dialog.Require<LCheckBox>(1904);
    auto& selectedOnly = dialog.Require<LRadioButton>(1912);
    beats.SetValue(ioInfo.beats);
    squaresPerBeat.SetValue(ioInfo.squaresPerBeat);
    tickMarks.SetValue(ioInfo.tickMarks != 0 ? 1 : 0);
    dialog.Focus(beats);
    // Returning false for msg_OK keeps the dialog open with the typed numbers; other messages,
    // Cancel among them, pass unchecked.
    const bool ok = dialog.Run([&](MessageT message) {
        // Later drawing divides by the squares per beat.
        if (message == msg_OK && (beats.GetValue() < 1 || squaresPerBeat.GetValue() < 1)) {
            InvalidNumbersAlert("Measure Error", "Measure Attributes");
            return false;
        }
        return true;
    });
    if (!ok) {
        return false;
    }
    ioInfo.beats = beats.GetValue();
    ioInfo.squaresPerBeat = squaresPerBeat.GetValue();
    ioInfo.tickMarks = tickMarks.GetValue() != 0 ? 1 : 0;
    // Only this button is asked: whenever it is off, the change runs to the end of the staff.
    outRangeEnd = selectedOnly.GetValue() != 0 ? 0 : kToEndOfStaff;
    return true;
}

Boolean CTanzoDialog::HandleMeasureChangeBarline(LCommander* super, ResIDT dialogID, UInt8& ioType,
                                                 UInt8& ioScope) {
    StTanzoDialog dialog(dialogID, super);
    // A type missing from the table turns no button on here, and ioType then keeps its value until
    // a button speaks.
    for (const SBarlineButton& b : kBarlineButtons) {
        if (b.type == ioType) {
            dialog.Require<LBevelButton>(b.button).SetValue(1);
        }
    }
    const bool ok = dialog.Run([&](MessageT message) {
        // The button turned on and the one its group turned off both speak in the same pass:
        // the type is the one of the button that is on now.
        for (const SBarlineButton& b : kBarlineButtons) {
            if (message == b.button) {
                // The message only says that the group changed. Going from 906 to 908 may bring
                // both numbers, but either one finds 908 on and sets ThickBarline, so their order
                // does not matter.
                for (const SBarlineButton& on : kBarlineButtons) {
                    if (dialog.IsOn(on.button)) {
                        ioType = on.type;
                    }
                }
            }
        }
        return true;
    });
    // The index is the scope: 903 on gives 1. This runs after Cancel as well, and a window without
    // these buttons leaves ioScope alone because Find, unlike Require, may come back with nothing.
    for (size_t scope = 0; scope < kScopeButtons.size(); ++scope) {
        if (const auto* radio = dialog.Find<LRadioButton>(kScopeButtons[scope]);
            radio && radio->GetValue() != 0) {
            ioScope = UInt8(scope);
        }
    }
    return ok;
}

// The fixed attributes are set before the dialog opens and so stay in outInfo even on Cancel;
// beats, squares per beat and outCount are written only after OK.
Boolean CTanzoDialog::HandleMeasureInsert(LCommander* super, ResIDT dialogID, SMeasureInfo& outInfo,
                                          SInt16& outCount) {
    outInfo.topBarline = SingleBarline;
    outInfo.bottomBarline = NoBarline;
    outInfo.visibleLRC = CenterLine | OutsideLines;
    outInfo.upbeat = 0.0f;
    outInfo.startingPosition = 0;
    outInfo.tickMarks = 1;
    outInfo.counts = 0;
    outInfo.hidden = 0;
    StTanzoDialog dialog(dialogID, super);
    auto& beats = dialog.Require<LEditText>(1501);
    auto& squaresPerBeat = dialog.Require<LEditText>(1502);
    auto& count = dialog.Require<LEditText>(1505);
    dialog.Focus(count);
    const bool ok = dialog.Run([&](MessageT message) {
        // All three must be at least 1, so an accepted dialog asks for at least one measure, with
        // no zero divisor for later drawing.
        if (message == msg_OK &&
            (beats.GetValue() < 1 || squaresPerBeat.GetValue() < 1 || count.GetValue() < 1)) {
            InvalidNumbersAlert("Measure Error", "Insert Measures");
            return false;
        }
        return true;
    });
    if (!ok) {
        return false;
    }
    outInfo.beats = beats.GetValue();
    outInfo.squaresPerBeat = squaresPerBeat.GetValue();
    outCount = SInt16(count.GetValue());
    return true;
}
