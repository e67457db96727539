// The export options, enlarge/reduce, the old-score translation choice and the message dialogs.

#include "CTanzoDialog.h"

#include "CKinescriberApp.h"
#include "LCaption.h"
#include "LEditText.h"
#include "LListBox.h"
#include "LWindow.h"
#include "StTanzoDialog.h"
#include "UDialogValues.h"
#include "UFonts.h"

// The out parameters are written only after a confirmed dialog; on Cancel they keep what the
// caller put in. pageCount is the highest page number a range may name.
Boolean CTanzoDialog::HandleExport(LCommander* super, ResIDT dialogID, bool& outHeaders, bool& outSeparate,
                                   SInt16& outFirst, SInt16& outLast, OSType& outFileType, SInt32 pageCount) {
    enum : PaneIDT {
        kHeaders = 9103,
        kPageRange = 9105,
        kFirst = 9106,
        kLast = 9107,
        kFormat = 9108,
        kSeparate = 9109,
    };
    StTanzoDialog dialog(dialogID, super);
    // The fields are read afresh at each call, so the check at OK and the values handed back go
    // through the same conversion.
    const auto range = [&] {
        return UDialogValues::ExportRange(dialog.IsOn(kPageRange), dialog.GetValue(kFirst),
                                          dialog.GetValue(kLast));
    };
    const bool ok = dialog.Run([&](MessageT message) {
        if (message == kFirst || message == kLast) {
            // A message from either page number field switches the page range on, so that the
            // numbers given there count.
            dialog.SetValue(kPageRange, 1);
        }
        // The numbers matter only with the range on, so bad ones do not hold up an export without
        // it. False keeps the dialog open for a correction.
        if (message == msg_OK && dialog.IsOn(kPageRange) &&
            !UDialogValues::PageRangeIsValid(range().first, range().last, pageCount)) {
            DialogStopAlert("Export Error",
                            "Please give page numbers from 1 to " + std::to_string(pageCount) + ".");
            return false;
        }
        return true;
    });
    if (!ok) {
        return false;
    }
    outHeaders = dialog.IsOn(kHeaders);
    outSeparate = dialog.IsOn(kSeparate);
    outFirst = SInt16(range().first);
    outLast = SInt16(range().last);
    outFileType = UDialogValues::ExportFileType(dialog.GetValue(kFormat));
    return true;
}

// The field opens with the last percentage accepted, 100 after a reset. Cancel changes neither
// sFactor nor outFactor.
Boolean CTanzoDialog::HandleEnlargeReduce(LCommander* super, ResIDT dialogID, float& outFactor) {
    StTanzoDialog dialog(dialogID, super);
    auto& percent = dialog.Require<LEditText>(8303);
    percent.SetValue(sFactor);
    dialog.Focus(percent);
    const bool ok = dialog.Run([&](MessageT message) {
        // Enlarging cannot be undone: a factor near 0 would crush the signs for good.
        if (message == msg_OK && percent.GetValue() < UDialogValues::kSmallestPercent) {
            DialogStopAlert("Enlarge/Reduce Error", "Please give a percentage of at least " +
                                                        std::to_string(UDialogValues::kSmallestPercent) +
                                                        ".");
            return false;
        }
        return true;
    });
    if (ok) {
        sFactor = percent.GetValue();
        outFactor = UDialogValues::EnlargeFactor(sFactor);
    }
    return ok;
}

Boolean CTanzoDialog::HandleTranslation(LCommander* super, ResIDT dialogID, UInt8& outChoice) {
    constexpr SInt32 kDetailsHeight = 150;
    StTanzoDialog dialog(dialogID, super);
    // The list is optional: without it the dialog still runs and the choice is 0.
    auto* list = dialog.Find<LListBox>(8404);
    if (list != nullptr) {
        list->SetValue(0);
    }
    Rect bounds = dialog.Window().GetGlobalBounds();
    const bool ok = dialog.Run([&](MessageT message) {
        if (message == 8401) {
            // Turning the box on adds 150 to the bottom and turning it off takes the same away: a
            // bottom of 400 becomes 550 and then 400 again.
            bounds.bottom += dialog.IsOn(8401) ? kDetailsHeight : -kDetailsHeight;
            dialog.Window().DoSetBounds(bounds);
        }
        return true;
    });
    // outChoice stays as it was on Cancel. Every row after the first gives 1, whatever its number.
    if (ok) {
        // No row chosen is the first row, the one the dialog opens with.
        outChoice = list == nullptr || list->GetValue() <= 0 ? 0 : 1;
    }
    return ok;
}

namespace {

// A message put into a dialog's static text may need more lines than the window description
// gives it: the text grows downwards by what it lacks, the panes below it (the buttons) move down
// as much and the window grows with them, on the screen (DoSetBounds keeps it there).
void GrowToShowText(LWindow& window, LCaption& text) {
    Rect frame;
    text.CalcPortFrameRect(frame);
    // A text that needs 64 in a frame 40 high lacks 24. Zero or less means it fits, and nothing
    // moves.
    const SInt32 lacking = text.CalcTextHeight() - frame.Height();
    if (lacking <= 0) {
        return;
    }
    for (LPane* pane : window.GetSubPanes()) {
        Rect other;
        pane->CalcPortFrameRect(other);
        // frame still holds the place before growing, so only panes that began below the text
        // move; those above or beside it stay.
        if (pane != &text && other.top >= frame.bottom) {
            pane->MoveBy(0, lacking, false);
        }
    }
    text.ResizeFrameBy(0, lacking, false);
    Rect bounds = window.GetGlobalBounds();
    bounds.bottom += lacking;
    window.DoSetBounds(bounds);
}

} // namespace

Boolean CTanzoDialog::HandleGenericError(LCommander* super, ResIDT dialogID, const Str255& message) {
    StTanzoDialog dialog(dialogID, super);
    if (auto* text = dialog.Find<LCaption>(9403)) {
        text->SetDescriptor(message);
        GrowToShowText(dialog.Window(), *text);
    }
    return dialog.Run();
}

Boolean CTanzoDialog::HandleGenericDialog(LCommander* super, ResIDT dialogID) {
    StTanzoDialog dialog(dialogID, super);
    return dialog.Run();
}

// text is a Pascal string: its first byte is the length and the characters start at text + 1, with
// no closing zero to rely on. With no caption to hold it the dialog is not run and the answer is
// false.
Boolean CTanzoDialog::DoDebugAlert(LCommander* super, ResIDT dialogID, const unsigned char* text) {
    StTanzoDialog dialog(dialogID, super);
    auto* caption = dialog.Find<LCaption>(8001);
    if (caption == nullptr) {
        return false;
    }
    caption->SetDescriptor(Str255(std::string_view(reinterpret_cast<const char*>(text + 1), text[0])));
    GrowToShowText(dialog.Window(), *caption);
    return dialog.Run();
}

Boolean CTanzoDialog::DoFontAlert(LCommander* super, ResIDT dialogID) {
    return DoFontAlert(super, dialogID, [](const std::string& family) {
        return UFonts::GetFontNumberFromName(Str255(family).data) != 0;
    });
}

// Pane 8803 + i belongs to family i, so the order of CheckedFontFamilies must match the panes. The
// result is true however the dialog is closed.
Boolean CTanzoDialog::DoFontAlert(LCommander* super, ResIDT dialogID,
                                  const std::function<bool(const std::string&)>& isInstalled) {
    constexpr PaneIDT kFirstFamilyPane = 8803;
    StTanzoDialog dialog(dialogID, super);
    const std::vector<std::string>& families = CKinescriberApp::CheckedFontFamilies();
    // The missing families close up in the places of the list, so the list has no gaps.
    std::vector<Rect> places;
    std::vector<LPane*> missing;
    for (size_t i = 0; i < families.size(); ++i) {
        LPane* pane = dialog.Window().FindPaneByID(kFirstFamilyPane + PaneIDT(i));
        if (pane == nullptr) {
            continue;
        }
        Rect frame;
        pane->CalcPortFrameRect(frame);
        places.push_back(frame);
        if (isInstalled(families[i])) {
            pane->Hide();
        } else {
            missing.push_back(pane);
        }
    }
    // The places were all taken before any pane moved, and there are at least as many as missing
    // panes. With only the first of three families installed, pane 8804 moves to the place of 8803
    // and 8805 to that of 8804.
    for (size_t i = 0; i < missing.size(); ++i) {
        Rect frame;
        missing[i]->CalcPortFrameRect(frame);
        missing[i]->MoveBy(places[i].left - frame.left, places[i].top - frame.top, false);
    }
    dialog.Run();
    return true;
}
