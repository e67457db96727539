/*
 * Runs the dialog's message loop on a working copy of the traits and writes the result back once,
 * after the loop has ended. A control's message goes to one of the Update methods, which changes
 * the copy and, once the sample has been asked for, hands it to the sample captions. The sizes a
 * font has depend on the font, so a change of font also restyles the size popup. The sample styler
 * is static, so one installation serves later runs of the dialog too.
 */
#include "CTextOptionsDialog.h"

#include "FontRegistry.h"
#include "LControl.h"
#include "LDialogBox.h"
#include "LPopupButton.h"
#include "LWindow.h"
#include "QDText.h"
#include "StDialogHandler.h"

#include <charconv>
#include <optional>
#include <string>

CTextOptionsDialog::SampleStyler CTextOptionsDialog::sSampleStyler = nullptr;

namespace {

// The cast gives nullptr for a pane of another class as well as for a missing one, so callers need
// a single test for a control they can use.
template <class T> T* Find(LWindow* window, PaneIDT id) {
    return window == nullptr ? nullptr : dynamic_cast<T*>(window->FindPaneByID(id));
}

std::optional<SInt16> SizeOfItem(const Str255& item) {
    const std::string_view digits = item.View();
    SInt16 size = 0;
    const auto [end, err] = std::from_chars(digits.data(), digits.data() + digits.size(), size);
    // The whole text has to be one positive number that fits SInt16: "12" gives 12, while "12 pt"
    // stops early, "40000" is out of range and "0" is refused.
    if (err != std::errc() || end != digits.data() + digits.size() || size <= 0) {
        return std::nullopt;
    }
    return size;
}

// The popup's current item text; empty when there is none.
Str255 CurrentItem(const LPopupButton& popup) {
    const SInt32 item = popup.GetValue();
    // Popup values count from 1, so 0 means no choice; the range is checked before 1 is taken off
    // to index the items.
    if (item < 1 || static_cast<size_t>(item) > popup.GetItems().size()) {
        return Str255();
    }
    return popup.GetItems()[static_cast<size_t>(item - 1)];
}

void SetValue(LWindow* window, PaneIDT id, SInt32 value) {
    if (auto* control = Find<LControl>(window, id)) {
        control->SetValue(value);
    }
}

// Font names compare as the user reads them: letter case is not a difference.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        // Only A to Z are folded; accented letters have to match byte for byte.
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

} // namespace

void CTextOptionsDialog::SetSampleStyler(SampleStyler styler) {
    sSampleStyler = styler;
}

Boolean CTextOptionsDialog::HandleTextOptions(LCommander* super, TextTraitsRecord& ioTraits) {
    StDialogHandler handler(kDialogID, super);
    LWindow* window = handler.GetDialog();
    // The font popup lists the families installed here.
    if (auto* fonts = Find<LPopupButton>(window, kFontPopup); fonts != nullptr && fonts->GetItems().empty()) {
        for (const std::string& family : FontRegistry::Shared().Families()) {
            fonts->AppendItem(Str255(family));
        }
    }
    const TextTraitsRecord saved = ioTraits;
    TextTraitsRecord working = ioTraits;
    // Goes from 0 to 1 at the first click of the sample button and stays there until the dialog
    // ends.
    unsigned char sample = 0;
    SetupDialog(window, working);
    window->Show();
    Boolean ok = false;
    // Messages that no branch takes just go round again; only Cancel and OK leave the loop.
    for (;;) {
        const MessageT message = handler.DoDialog();
        if (message == kFontPopup) {
            UpdateFont(window, working, sample);
        } else if (message == kSizePopup) {
            UpdateSize(window, working, sample);
        } else if (message >= kPlainBox && message <= kLastFaceBox) {
            UpdateFace(window, static_cast<long>(message), working, sample);
        } else if (message == kSampleButton) {
            sample = 1;
            UpdateSampleText(window, working);
        } else if (message == msg_Cancel) {
            working = saved;
            break;
        } else if (message == msg_OK) {
            ok = true;
            break;
        }
    }
    ioTraits = working;
    return ok;
}

void CTextOptionsDialog::SetupDialog(LWindow* window, TextTraitsRecord& traits) {
    if (auto* fonts = Find<LPopupButton>(window, kFontPopup)) {
        const std::vector<Str255>& items = fonts->GetItems();
        for (size_t i = 0; i < items.size(); ++i) {
            if (SameName(items[i].View(), traits.fontName.View())) {
                fonts->SetValue(static_cast<SInt32>(i + 1));
                break;
            }
        }
    }
    if (auto* sizes = Find<LPopupButton>(window, kSizePopup)) {
        const std::vector<Str255>& items = sizes->GetItems();
        for (size_t i = 0; i < items.size(); ++i) {
            // An item without a size gives an empty optional, which equals no number and so is
            // passed over.
            if (SizeOfItem(items[i]) == traits.size) {
                sizes->SetValue(static_cast<SInt32>(i + 1));
                break;
            }
        }
    }
    // The outlines are set even when the record's size matches no item, because they depend on the
    // font alone.
    AdjustSizeMenuForFont(window, traits.fontNumber);
    SetValue(window, kPlainBox, traits.style == 0 ? 1 : 0);
    for (PaneIDT box = kFirstFaceBox; box <= kLastFaceBox; ++box) {
        // Style 5, for example, has bits 1 and 4, so boxes 2607 and 2609 are checked and the other
        // face boxes are cleared.
        SetValue(window, box, (traits.style & (1 << (box - kFirstFaceBox))) != 0 ? 1 : 0);
    }
}

void CTextOptionsDialog::UpdateFont(LWindow* window, TextTraitsRecord& traits, unsigned char sample) {
    auto* fonts = Find<LPopupButton>(window, kFontPopup);
    if (fonts == nullptr) {
        return;
    }
    traits.fontName = CurrentItem(*fonts);
    // Name and number are kept in step here, since the size popup is styled by the number while
    // SetupDialog finds the font by its name.
    traits.fontNumber = FontRegistry::Shared().GetFNum(traits.fontName.View());
    AdjustSizeMenuForFont(window, traits.fontNumber);
    if (sample != 0) {
        UpdateSampleText(window, traits);
    }
}

void CTextOptionsDialog::UpdateSize(LWindow* window, TextTraitsRecord& traits, unsigned char sample) {
    auto* sizes = Find<LPopupButton>(window, kSizePopup);
    if (sizes == nullptr) {
        return;
    }
    // An item that is not a size leaves the traits' size as it was.
    if (const std::optional<SInt16> size = SizeOfItem(CurrentItem(*sizes))) {
        traits.size = *size;
    }
    if (sample != 0) {
        UpdateSampleText(window, traits);
    }
}

void CTextOptionsDialog::UpdateFace(LWindow* window, long message, TextTraitsRecord& traits,
                                    unsigned char sample) {
    if (message == kPlainBox) {
        SetValue(window, kPlainBox, 1);
        for (PaneIDT box = kFirstFaceBox; box <= kLastFaceBox; ++box) {
            SetValue(window, box, 0);
        }
        traits.style = normal;
    } else if (message >= kFirstFaceBox && message <= kLastFaceBox) {
        // The exclusive or flips one bit: with style 1, box 2608 gives 1 ^ 2 = 3, and a second
        // click gives 1 again. When the last bit goes, the plain box is checked.
        traits.style = static_cast<SInt16>(traits.style ^ (1 << (message - kFirstFaceBox)));
        SetValue(window, kPlainBox, traits.style == 0 ? 1 : 0);
    } else {
        return;
    }
    if (sample != 0) {
        UpdateSampleText(window, traits);
    }
}

void CTextOptionsDialog::AdjustSizeMenuForFont(LWindow* window, SInt16 fontNumber) {
    auto* sizes = Find<LPopupButton>(window, kSizePopup);
    if (sizes == nullptr) {
        return;
    }
    const std::vector<Str255>& items = sizes->GetItems();
    for (size_t i = 0; i < items.size(); ++i) {
        const std::optional<SInt16> size = SizeOfItem(items[i]);
        // The font is asked only about items that hold a size; the others get the normal face.
        // Sizes the font lacks stay in the popup and can still be chosen.
        const bool real = size.has_value() && RealFont(fontNumber, *size);
        sizes->SetItemStyle(static_cast<SInt32>(i + 1), real ? outline : normal);
    }
}

void CTextOptionsDialog::UpdateSampleText(LWindow* window, const TextTraitsRecord& traits) {
    if (sSampleStyler == nullptr || window == nullptr) {
        return;
    }
    for (const PaneIDT id : {kFirstSample, kSecondSample}) {
        if (LPane* caption = window->FindPaneByID(id)) {
            sSampleStyler(caption, traits);
        }
    }
}
