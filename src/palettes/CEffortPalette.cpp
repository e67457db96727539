/*
 * Keeps a set of effort element bits in step with the check boxes and makes an effort graph from
 * it on request. Box changes arrive in ListenToMessage, which may set a partner box and so be
 * entered again before the first call ends.
 */
#include "CEffortPalette.h"

#include "CEffort.h"
#include "CMainPalette.h"
#include "LControl.h"
#include "UReanimator.h"
#include "globals.h"

namespace {

// The full elements sit on the even bits, each followed by its half; the effort and shape marks
// (bits 8 and 9) have no partner.
bool IsFullElement(MessageT box) {
    // Box 7203 is bit 2, a full element, and its half is 7204, bit 3.
    const MessageT bit = box - CEffortPalette::kFirstBox;
    return bit % 2 == 0 && bit != 8;
}

bool IsHalfElement(MessageT box) {
    const MessageT bit = box - CEffortPalette::kFirstBox;
    return bit % 2 == 1 && bit != 9;
}

SInt32 BitOf(MessageT box) {
    return SInt32(1) << (box - CEffortPalette::kFirstBox);
}

} // namespace

CEffortPalette::CEffortPalette(const SPaneDescription& description)
    : CTanzoPalette(description), mEffortType(CEffort::Effort) {}

void CEffortPalette::FinishCreateSelf() {
    CTanzoPalette::FinishCreateSelf();
    UReanimator::LinkListenerToControls(this, this, kWindowID);
}

SInt32 CEffortPalette::BoxValue(MessageT box) {
    auto* control = dynamic_cast<LControl*>(FindPaneByID(box));
    // A box that can't be found reads as unchecked.
    return control != nullptr ? control->GetValue() : 0;
}

void CEffortPalette::SetBox(MessageT box, SInt32 value) {
    // The box broadcasts its change, which comes back here before SetValue returns.
    if (auto* control = dynamic_cast<LControl*>(FindPaneByID(box))) {
        control->SetValue(value);
    }
}

void CEffortPalette::AddHalfEffort(MessageT message) {
    if (BoxValue(message + 1) == 0) {
        SetBox(message + 1, 1);
    }
}

void CEffortPalette::RemoveHalfEffort(MessageT message) {
    if (BoxValue(message - 1) != 0) {
        SetBox(message - 1, 0);
    }
}

void CEffortPalette::ListenToMessage(MessageT message, void*) {
    CMainPalette::SetCurrentMode(CMainPalette::kPlaceSigns);
    if (message >= kFirstBox && message <= kLastBox) {
        const SInt32 value = BoxValue(message);
        if (value == 1) {
            if (IsFullElement(message)) {
                // The partner's message is handled inside this call. Checking 7201 checks 7202,
                // whose nested call adds bit value 2; then this call adds 1. A half starts no
                // further change when checked, so the nesting stops there.
                AddHalfEffort(message);
            }
            mEffortType |= BitOf(message);
        } else if (value == 0) {
            if (IsHalfElement(message)) {
                // Likewise, unchecking 7202 first clears 7201 and its bit, then its own.
                RemoveHalfEffort(message);
            }
            mEffortType &= ~BitOf(message);
        }
        return;
    }
    switch (message) {
    case kReset:
        for (MessageT box = kFirstBox; box <= kLastBox; ++box) {
            SetBox(box, 0);
        }
        SetBox(kEffortBox, 1);
        // Set outright, so the result doesn't depend on the messages the boxes sent above.
        mEffortType = CEffort::Effort;
        break;
    case kMake:
        ClearPlacementList();
        // The boxes and the element set stay as they are, so pressing the button again makes the
        // same graph.
        gPlacementList.InsertItemsAt(1, 1, CEffort::MakeEffort(mEffortType));
        if (gClosePalettes) {
            Hide();
        }
        break;
    case kAll:
        for (MessageT box = kFirstBox; box <= kLastBox; ++box) {
            // Halves already checked through their full element are skipped; mEffortType fills up
            // through the boxes' own messages.
            if (BoxValue(box) == 0) {
                SetBox(box, 1);
            }
        }
        break;
    default:
        break;
    }
}
