// The dialogs that make and change staves, and what every dialog shares.

#include "CTanzoDialog.h"

#include "CDynamicCaption.h"
#include "CModalDialogs.h"
#include "CTextOptionsDialog.h"
#include "LCheckBox.h"
#include "LEditText.h"
#include "StTanzoDialog.h"
#include "UDialogValues.h"
#include "UFonts.h"
#include "UTextTraits.h"
#include "globals.h"

// These entries are what the dialogs open with the next time. They belong to the program, not to
// one dialog or document, so every score shares them, and they hold zero only until sEntriesSet
// runs at program start.
SInt32 CTanzoDialog::sNumStaves;
SInt32 CTanzoDialog::sNumMeasures;
SInt32 CTanzoDialog::sBeatsPerMeasure;
SInt32 CTanzoDialog::sSquaresPerBeat;
SInt32 CTanzoDialog::sColPerStaff;
UInt8 CTanzoDialog::sStartPos;
float CTanzoDialog::sUpbeat;
UInt8 CTanzoDialog::sDoubleLineTop;
UInt8 CTanzoDialog::sDoubleLineBottom;
UInt8 CTanzoDialog::sOutsideLines;
UInt8 CTanzoDialog::sCenterLine;
UInt8 CTanzoDialog::sMeasureLines;
UInt8 CTanzoDialog::sTickMarks;
UInt8 CTanzoDialog::sTopLine;
UInt8 CTanzoDialog::sBottomLine;
SInt32 CTanzoDialog::sNumFloorplans;
SInt32 CTanzoDialog::sFloorWidth;
SInt32 CTanzoDialog::sFloorDepth;
SInt32 CTanzoDialog::sHorizDivisions;
SInt32 CTanzoDialog::sVertDivisions;
SInt32 CTanzoDialog::sSquaresForCaption;
SInt32 CTanzoDialog::sColumnsForWings;
UInt8 CTanzoDialog::sAtBottom;
UInt8 CTanzoDialog::sShowGrid;
UInt8 CTanzoDialog::sShowCenterMark;
SInt32 CTanzoDialog::sFactor;
CTanzoDialog::TextOptionsRunner CTanzoDialog::sTextOptionsRunner = nullptr;

namespace {

// The entries start out as a fresh start has them.
const bool sEntriesSet = (CTanzoDialog::ResetRememberedEntries(), true);

// Panes of the add-staves dialog.
enum : PaneIDT {
    kAddStaves = 801,
    kAddMeasures = 803,
    kAddDoubleTop = 805,
    kAddDoubleBottom = 806,
    kAddPickup = 807,
    kAddStartPosition = 808,
    kAddBeats = 809,
    kAddSquaresPerBeat = 810,
    kAddColumns = 811,
    kAddOutsideLines = 812,
    kAddCenterLine = 813,
    kAddMeasureLines = 814,
    kAddTickMarks = 815,
    kAddTopLine = 816,
    kAddBottomLine = 817,
};

// Panes of the change-staff dialog.
enum : PaneIDT {
    kChangeStartPosition = 1801,
    kChangePickup = 1802,
    kChangeOutsideLines = 1803,
    kChangeDoubleTop = 1804,
    kChangeDoubleBottom = 1805,
    kChangeCenterLine = 1808,
    kChangeMeasureLines = 1809,
    kChangeTickMarks = 1810,
    kChangeTopLine = 1811,
    kChangeBottomLine = 1812,
    kChangeColumns = 1813,
    kChangeLeftColumns = 1814,
    kChangeRightColumns = 1815,
    kChangePickupBeats = 1816,
    kChangePickupNumerator = 1817,
    kChangePickupDenominator = 1818,
    kChangeTopPad = 1819,
    kChangeBottomPad = 1820,
};

UInt8 Flag(bool on) {
    return on ? 1 : 0;
}

// Bits outside the given ones keep their state: mask 5 with bits 4 becomes 1 when off and stays 5
// when on. The casts are needed because the operators work in int.
void SetMaskBits(UInt8& mask, UInt8 bits, bool on) {
    mask = on ? UInt8(mask | bits) : UInt8(mask & ~bits);
}

} // namespace

// This runs during static initialisation through sEntriesSet, before main, so it should only
// assign plain values and not lean on objects that other source files construct.
void CTanzoDialog::ResetRememberedEntries() {
    sNumStaves = 1;
    sNumMeasures = 1;
    sBeatsPerMeasure = 4;
    sSquaresPerBeat = 6;
    sColPerStaff = 6;
    sStartPos = 0;
    // The pick-up is kept in squares counted at sSquaresPerBeat, so the two must change together.
    sUpbeat = 0.0f;
    sDoubleLineTop = 0;
    sDoubleLineBottom = 0;
    sOutsideLines = 1;
    sCenterLine = 1;
    sMeasureLines = 1;
    sTickMarks = 1;
    sTopLine = 1;
    sBottomLine = 1;
    sNumFloorplans = 1;
    sFloorWidth = 24;
    sFloorDepth = 16;
    sHorizDivisions = 0;
    sVertDivisions = 0;
    sSquaresForCaption = 0;
    sColumnsForWings = 0;
    sAtBottom = 1;
    sShowGrid = 0;
    sShowCenterMark = 0;
    sFactor = 100;
}

// Null brings back the built-in dialog. The runner is static, so it holds for the whole program.
void CTanzoDialog::SetTextOptionsRunner(TextOptionsRunner runner) {
    sTextOptionsRunner = runner;
}

Boolean CTanzoDialog::HandleTextOptions(LCommander* super, TextTraitsRecord& ioTraits) {
    if (sTextOptionsRunner == nullptr) {
        return CTextOptionsDialog::HandleTextOptions(super, ioTraits);
    }
    return sTextOptionsRunner(super, ioTraits);
}

namespace {
// The samples of the text options dialog are captions of ours that change their text style.
const bool sSampleStylerInstalled = [] {
    CTextOptionsDialog::SetSampleStyler([](LPane* caption, const TextTraitsRecord& traits) {
        if (auto* sample = dynamic_cast<CDynamicCaption*>(caption)) {
            sample->SetTextTraits(traits);
        }
    });
    return true;
}();
} // namespace

// Both the font number and the font name are filled from gDefaultTextStyle, the name by looking up
// the number, so the two agree.
TextTraitsRecord CTanzoDialog::DefaultTextTraits() {
    TextTraitsRecord traits;
    traits.size = gDefaultTextStyle.tsSize;
    traits.style = gDefaultTextStyle.tsFace;
    traits.justification = 0;
    traits.mode = 0;
    traits.color = gDefaultTextStyle.tsColor;
    traits.fontNumber = gDefaultTextStyle.tsFont;
    // A Pascal string needs a length byte and up to 255 characters; the length in name[0] bounds
    // the text copied out.
    unsigned char name[256];
    UFonts::GetFontNameFromNumber(gDefaultTextStyle.tsFont, name);
    traits.fontName = Str255(std::string_view(reinterpret_cast<const char*>(name + 1), name[0]));
    return traits;
}

void CTanzoDialog::InvalidNumbersAlert(const std::string& title, const std::string& dialog) {
    DialogStopAlert(title, "Data in the edit fields of the " + dialog +
                               " dialog are invalid. Please check your numbers");
}

// Euclid's method: 12 and 18 go to 18 and 12, to 12 and 6, then to 6 and 0, which gives 6. With
// one number zero the other is the answer, and with both zero it is 0, so a caller must not divide
// by it unchecked.
SInt32 CTanzoDialog::gcd(SInt32 a, SInt32 b) {
    while (b != 0) {
        const SInt32 r = a % b;
        a = b;
        b = r;
    }
    return a;
}

// True means the staff is too tall and the user has been told; false means it fits and nothing was
// shown.
Boolean CTanzoDialog::CheckStaffHeight(SInt32 measures, SInt32 beats, SInt32 squaresPerBeat) {
    if (!UDialogValues::StaffTooTall(measures, beats, squaresPerBeat)) {
        return false;
    }
    CModalDialogs::CautionAlert(Str255("Staff Height Error").data, Str255("Staff too tall for page").data);
    return true;
}

// ---------------------------------------------------------------- add staves

Boolean CTanzoDialog::HandleStaffAdd(LCommander* super, ResIDT dialogID, SStaffData& outStaff,
                                     SMeasureInfo& outMeasure, SInt32& outStaves) {
    // outStaff and outMeasure are written from here on, before the user has answered, so after a
    // false result their contents must not be used.
    outStaff.textTraits = UTextTraits::LoadTextTraits(kStaffTextStyle);
    outStaff.textTraits.fontNumber = UTextTraits::FontNumber(outStaff.textTraits);

    StTanzoDialog dialog(dialogID, super);
    auto& staves = dialog.Require<LEditText>(kAddStaves);
    auto& measures = dialog.Require<LEditText>(kAddMeasures);
    auto& beats = dialog.Require<LEditText>(kAddBeats);
    auto& squaresPerBeat = dialog.Require<LEditText>(kAddSquaresPerBeat);
    auto& columns = dialog.Require<LEditText>(kAddColumns);
    auto& pickup = dialog.Require<LCheckBox>(kAddPickup);
    const auto box = [&](PaneIDT id) -> LCheckBox& { return dialog.Require<LCheckBox>(id); };

    staves.SetValue(sNumStaves);
    measures.SetValue(sNumMeasures);
    beats.SetValue(sBeatsPerMeasure);
    squaresPerBeat.SetValue(sSquaresPerBeat);
    columns.SetValue(sColPerStaff);
    box(kAddStartPosition).SetValue(sStartPos);
    // The box itself is not remembered: any pick-up other than 0 squares ticks it.
    pickup.SetValue(Flag(sUpbeat != 0.0f));
    box(kAddDoubleTop).SetValue(sDoubleLineTop);
    box(kAddDoubleBottom).SetValue(sDoubleLineBottom);
    box(kAddOutsideLines).SetValue(sOutsideLines);
    box(kAddCenterLine).SetValue(sCenterLine);
    box(kAddMeasureLines).SetValue(sMeasureLines);
    box(kAddTickMarks).SetValue(sTickMarks);
    box(kAddTopLine).SetValue(sTopLine);
    box(kAddBottomLine).SetValue(sBottomLine);
    dialog.Focus(staves);

    // Start values for what the dialog may only add to: after OK the line bits are or-ed into
    // visibleLRC and the barlines are set only when their box is on, so old contents would
    // otherwise show through.
    outStaff.lineFlags = 0;
    outStaff.measureCountBase = 0;
    outMeasure.visibleLRC = 0;
    outMeasure.counts = 0;
    outMeasure.hidden = 0;
    outMeasure.topBarline = NoBarline;
    outMeasure.bottomBarline = NoBarline;

    bool firstOK = true;
    const bool ok = dialog.Run([&](MessageT message) {
        if (message == kAddPickup) {
            // The pick-up is entered at the remembered squares per beat; OK rescales it to the
            // number in the field.
            if (pickup.GetValue() != 0 &&
                !HandlePickupMeasure(dialog.Commander(), sUpbeat, sSquaresPerBeat, kPickupDialog)) {
                // A cancelled pick-up dialog has already set sUpbeat to 0, and the box is cleared
                // to match. A confirmed one leaves its squares in sUpbeat straight away, before
                // this dialog is answered.
                pickup.SetValue(0);
            }
            return false;
        }
        if (message != msg_OK) {
            return false;
        }
        const bool valid = staves.GetValue() >= 1 && measures.GetValue() >= 1 && beats.GetValue() >= 1 &&
                           squaresPerBeat.GetValue() >= 1 && columns.GetValue() >= 1;
        if (!valid) {
            InvalidNumbersAlert("New Staff Error", "Add Staff");
        }
        // The height is told once; a second OK takes a staff taller than the page.
        const bool wasFirst = firstOK;
        firstOK = false;
        if (wasFirst && CheckStaffHeight(measures.GetValue(), beats.GetValue(), squaresPerBeat.GetValue())) {
            return false;
        }
        // Bad numbers are refused at every OK, unlike the height, which the user may overrule.
        return valid;
    });
    if (!ok) {
        return false;
    }

    outStaves = staves.GetValue();
    outStaff.measureCount = measures.GetValue();
    // Staff and measure each carry the column counts, and both must get the same numbers.
    outStaff.interiorColumns = outMeasure.interiorColumns = columns.GetValue();
    outStaff.lExteriorColumns = outMeasure.lExteriorColumns = gDefaultExteriorColumns;
    outStaff.rExteriorColumns = outMeasure.rExteriorColumns = gDefaultExteriorColumns;
    outStaff.lineFlags = UDialogValues::StaffLineFlags(
        box(kAddDoubleTop).GetValue() != 0, box(kAddTopLine).GetValue() != 0,
        box(kAddDoubleBottom).GetValue() != 0, box(kAddBottomLine).GetValue() != 0, false);
    outStaff.reserved = 0;
    outMeasure.beats = beats.GetValue();
    outMeasure.upbeat = pickup.GetValue() != 0 ? sUpbeat : 0.0f;
    outMeasure.squaresPerBeat = squaresPerBeat.GetValue();
    // A pick-up keeps its length in beats when the squares per beat change: 6 squares at 6 to the
    // beat are one beat, and become 8 squares at 8. This must come before sSquaresPerBeat is
    // overwritten below, and the test for 0 avoids a division by zero.
    if (outMeasure.squaresPerBeat != sSquaresPerBeat && sSquaresPerBeat != 0) {
        outMeasure.upbeat = outMeasure.upbeat * float(outMeasure.squaresPerBeat) / float(sSquaresPerBeat);
    }
    outMeasure.startingPosition = Flag(box(kAddStartPosition).GetValue() != 0);
    if (box(kAddMeasureLines).GetValue() != 0) {
        outMeasure.topBarline = outMeasure.bottomBarline = SingleBarline;
    }
    outMeasure.tickMarks = Flag(box(kAddTickMarks).GetValue() != 0);
    if (box(kAddCenterLine).GetValue() != 0) {
        outMeasure.visibleLRC |= CenterLine;
    }
    if (box(kAddOutsideLines).GetValue() != 0) {
        outMeasure.visibleLRC |= OutsideLines;
    }

    // The entries are taken from the finished records and not from the panes, so what is
    // remembered is what the new staff got.
    sNumStaves = outStaves;
    sNumMeasures = outStaff.measureCount;
    sBeatsPerMeasure = outMeasure.beats;
    sSquaresPerBeat = outMeasure.squaresPerBeat;
    sColPerStaff = outStaff.interiorColumns;
    sStartPos = outMeasure.startingPosition;
    // Already rescaled, so it fits the new sSquaresPerBeat; with the box off it is 0 and the next
    // dialog opens without a pick-up.
    sUpbeat = outMeasure.upbeat;
    sDoubleLineTop = Flag((outStaff.lineFlags & kDoubleTopLine) != 0);
    sDoubleLineBottom = Flag((outStaff.lineFlags & kDoubleBottomLine) != 0);
    sOutsideLines = Flag((outMeasure.visibleLRC & OutsideLines) != 0);
    sCenterLine = Flag((outMeasure.visibleLRC & CenterLine) != 0);
    sMeasureLines = Flag(outMeasure.topBarline != NoBarline);
    sTickMarks = outMeasure.tickMarks;
    sTopLine = Flag((outStaff.lineFlags & kSingleTopLine) != 0);
    sBottomLine = Flag((outStaff.lineFlags & kSingleBottomLine) != 0);
    return true;
}

// ---------------------------------------------------------------- pick-up measure

Boolean CTanzoDialog::HandlePickupMeasure(LCommander* super, float& outSquares, SInt32 squaresPerBeat,
                                          ResIDT dialogID) {
    // Zero before the dialog runs, so that Cancel leaves no pick-up; the add-staves dialog counts
    // on that when it clears its box.
    outSquares = 0.0f;
    StTanzoDialog dialog(dialogID, super);
    auto& beats = dialog.Require<LEditText>(1401);
    auto& numerator = dialog.Require<LEditText>(1402);
    auto& denominator = dialog.Require<LEditText>(1403);
    dialog.Focus(beats);
    // Declared outside the handler because the numbers checked at OK are the ones converted after
    // the dialog.
    UDialogValues::SPickup pickup;
    const bool ok = dialog.Run([&](MessageT message) {
        if (message != msg_OK) {
            return false;
        }
        pickup = {beats.GetValue(), numerator.GetValue(), denominator.GetValue()};
        if (!UDialogValues::PickupIsValid(pickup)) {
            InvalidNumbersAlert("Pick-up Measure Error", "Pick-up Measure");
            return false;
        }
        return true;
    });
    if (ok) {
        // The squares come out at the caller's squares per beat and mean nothing without that
        // number.
        outSquares = UDialogValues::PickupSquares(pickup, squaresPerBeat);
    }
    return ok;
}

// ---------------------------------------------------------------- change staff

Boolean CTanzoDialog::HandleStaffChange(LCommander* super, ResIDT dialogID, SStaffData& ioStaff,
                                        SMeasureInfo& ioMeasure) {
    // Both records are read to fill the panes and written only after an accepted OK, so Cancel
    // leaves the staff unchanged.
    StTanzoDialog dialog(dialogID, super);
    const auto field = [&](PaneIDT id) -> LEditText& { return dialog.Require<LEditText>(id); };
    const auto box = [&](PaneIDT id) -> LCheckBox& { return dialog.Require<LCheckBox>(id); };
    // Every pane is asked for once before a field is filled, so that one missing from the window
    // comes to light here and not halfway through the dialog or while the records are being
    // written.
    for (PaneIDT id :
         {kChangeColumns, kChangeLeftColumns, kChangeRightColumns, kChangeTopPad, kChangeBottomPad,
          kChangePickupBeats, kChangePickupNumerator, kChangePickupDenominator}) {
        field(id);
    }
    for (PaneIDT id :
         {kChangeStartPosition, kChangePickup, kChangeOutsideLines, kChangeDoubleTop, kChangeDoubleBottom,
          kChangeCenterLine, kChangeMeasureLines, kChangeTickMarks, kChangeTopLine, kChangeBottomLine}) {
        box(id);
    }
    LEditText& columns = field(kChangeColumns);
    const auto enablePickupFields = [&](bool enabled) {
        // With the box off the three fields are disabled, and the check at OK passes over them.
        for (PaneIDT id : {kChangePickupBeats, kChangePickupNumerator, kChangePickupDenominator}) {
            dialog.SetEnabled(id, enabled);
        }
    };

    field(kChangeLeftColumns).SetValue(ioStaff.lExteriorColumns);
    field(kChangeRightColumns).SetValue(ioStaff.rExteriorColumns);
    columns.SetValue(ioStaff.interiorColumns);
    field(kChangeTopPad).SetValue(ioStaff.topPad);
    field(kChangeBottomPad).SetValue(ioStaff.bottomPad);
    box(kChangeStartPosition).SetValue(Flag(ioMeasure.startingPosition != 0));
    if (ioMeasure.upbeat != 0.0f) {
        // The record holds squares while the dialog shows beats and a fraction; PickupSquares
        // turns them back at the end.
        const UDialogValues::SPickup pickup =
            UDialogValues::PickupFromSquares(ioMeasure.upbeat, ioMeasure.squaresPerBeat);
        box(kChangePickup).SetValue(1);
        field(kChangePickupBeats).SetValue(pickup.beats);
        field(kChangePickupNumerator).SetValue(pickup.numerator);
        field(kChangePickupDenominator).SetValue(pickup.denominator);
    } else {
        box(kChangePickup).SetValue(0);
        enablePickupFields(false);
    }
    const SInt32 flags = ioStaff.lineFlags;
    box(kChangeOutsideLines).SetValue(Flag((ioMeasure.visibleLRC & OutsideLines) != 0));
    box(kChangeDoubleTop).SetValue(Flag((flags & kDoubleTopLine) != 0));
    box(kChangeDoubleBottom).SetValue(Flag((flags & kDoubleBottomLine) != 0));
    box(kChangeCenterLine).SetValue(Flag((ioMeasure.visibleLRC & CenterLine) != 0));
    box(kChangeMeasureLines).SetValue(Flag(ioMeasure.topBarline != NoBarline));
    box(kChangeTickMarks).SetValue(Flag(ioMeasure.tickMarks != 0));
    box(kChangeTopLine).SetValue(Flag((flags & (kSingleTopLine | kDoubleTopLine)) != 0));
    box(kChangeBottomLine).SetValue(Flag((flags & kSingleBottomLine) != 0));
    dialog.Focus(columns);

    UDialogValues::SPickup pickup;
    const bool ok = dialog.Run([&](MessageT message) {
        if (message == kChangePickup) {
            enablePickupFields(box(kChangePickup).GetValue() != 0);
            return false;
        }
        // A staff has an even number of interior columns: an odd count is lowered once the
        // user has left the field (lowering it while it is typed into would turn 30 into 20).
        const SInt32 count = columns.GetValue();
        // A count of 7 becomes 6. A count of 1 is left alone and fails the check below. When this
        // happens at OK, false keeps the dialog open, so the user sees the lowered number and
        // presses OK again.
        if (count % 2 != 0 && count > 1 && (message == msg_OK || !columns.IsTarget())) {
            columns.SetValue(count - 1);
            return false;
        }
        if (message != msg_OK) {
            return false;
        }
        pickup = {field(kChangePickupBeats).GetValue(), field(kChangePickupNumerator).GetValue(),
                  field(kChangePickupDenominator).GetValue()};
        // Outer columns and pads may be 0, but at least 2 interior columns are needed. By now the
        // count is even or below 2. Pick-up numbers are checked only with their box on, so
        // leftovers in the disabled fields do not block OK.
        const bool valid = count >= 2 && field(kChangeLeftColumns).GetValue() >= 0 &&
                           field(kChangeRightColumns).GetValue() >= 0 &&
                           field(kChangeTopPad).GetValue() >= 0 && field(kChangeBottomPad).GetValue() >= 0 &&
                           (box(kChangePickup).GetValue() == 0 || UDialogValues::PickupIsValid(pickup));
        if (!valid) {
            InvalidNumbersAlert("Change Staff Error", "Change Staff");
        }
        return valid;
    });
    if (!ok) {
        return false;
    }

    ioStaff.lExteriorColumns = ioMeasure.lExteriorColumns = field(kChangeLeftColumns).GetValue();
    ioStaff.rExteriorColumns = ioMeasure.rExteriorColumns = field(kChangeRightColumns).GetValue();
    ioStaff.interiorColumns = ioMeasure.interiorColumns = columns.GetValue();
    ioStaff.topPad = SInt16(field(kChangeTopPad).GetValue());
    ioStaff.bottomPad = SInt16(field(kChangeBottomPad).GetValue());
    ioMeasure.startingPosition = Flag(box(kChangeStartPosition).GetValue() != 0);
    // Unlike a new staff, the measure keeps its other visibleLRC bits; only the bits named here
    // change.
    SetMaskBits(ioMeasure.visibleLRC, OutsideLines, box(kChangeOutsideLines).GetValue() != 0);
    // One of the two first-measure lines is set in either case, even with the measure lines off;
    // that box decides only the top barline.
    ioMeasure.bottomBarline =
        box(kChangeDoubleBottom).GetValue() != 0 ? FirstMeasureDoubleLine : FirstMeasureSingleLine;
    SetMaskBits(ioMeasure.visibleLRC, CenterLine, box(kChangeCenterLine).GetValue() != 0);
    ioMeasure.topBarline = box(kChangeMeasureLines).GetValue() != 0 ? SingleBarline : NoBarline;
    ioMeasure.tickMarks = Flag(box(kChangeTickMarks).GetValue() != 0);
    ioStaff.lineFlags = UDialogValues::StaffLineFlags(
        box(kChangeDoubleTop).GetValue() != 0, box(kChangeTopLine).GetValue() != 0,
        box(kChangeDoubleBottom).GetValue() != 0, box(kChangeBottomLine).GetValue() != 0, true);
    // This dialog does not change squaresPerBeat, so the conversion back uses the same number as
    // the one that filled the fields. With the box off the pick-up is 0, whatever the fields still
    // show.
    ioMeasure.upbeat = box(kChangePickup).GetValue() != 0
                           ? UDialogValues::PickupSquares(pickup, ioMeasure.squaresPerBeat)
                           : 0.0f;
    return true;
}

// ---------------------------------------------------------------- connect, numbering

Boolean CTanzoDialog::HandleConnectStaves(LCommander* super, ResIDT dialogID, UInt8& outMask) {
    // Cancel leaves 0. The two boxes are bits, 1 for pane 2402 and 2 for pane 2401, so both on
    // give 3. OK with neither gives true and 0, and the caller must allow for that.
    outMask = 0;
    StTanzoDialog dialog(dialogID, super);
    if (!dialog.Run()) {
        return false;
    }
    if (dialog.IsOn(2402)) {
        outMask += 1;
    }
    if (dialog.IsOn(2401)) {
        outMask += 2;
    }
    return true;
}

Boolean CTanzoDialog::HandleStaffNumbering(LCommander* super, ResIDT dialogID, SInt16& outFirst,
                                           TextTraitsRecord& outTraits) {
    // Pane 8605 is the number field and 8606 the message that opens the text options.
    return RunFirstNumberDialog(super, dialogID, 8605, 8606, outFirst, outTraits);
}

Boolean CTanzoDialog::RunFirstNumberDialog(LCommander* super, ResIDT dialogID, PaneIDT fieldID,
                                           MessageT textOptions, SInt16& outFirst,
                                           TextTraitsRecord& outTraits) {
    // The traits start from the defaults at every run, also when the dialog is then cancelled;
    // outFirst is written only on OK.
    outTraits = DefaultTextTraits();
    StTanzoDialog dialog(dialogID, super);
    auto& first = dialog.Require<LEditText>(fieldID);
    dialog.Focus(first);
    const bool ok = dialog.Run([&](MessageT message) {
        // 0 stands for a dialog without text options. The traits are edited in place, so opening
        // the options twice starts the second time from the first result.
        if (textOptions != 0 && message == textOptions) {
            HandleTextOptions(dialog.Commander(), outTraits);
        }
        return true;
    });
    if (ok) {
        outFirst = SInt16(first.GetValue());
    }
    return ok;
}
