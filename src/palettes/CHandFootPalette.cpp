/*
 * Turns the joint buttons of four pictures into a bit mask and queues a hand or foot sign made
 * from it. All four pictures are created at the start and kept in mViews in the order of kViewIDs,
 * so a picture's index plus one is its kind of sign, and mCurrentView points to the one shown. The
 * joint states live in the buttons themselves and are read when the make message arrives. Clearing
 * and reading both start from CurrentViewID, which gives the number the picture's buttons count
 * from.
 */
#include "CHandFootPalette.h"

#include "CHandFoot.h"
#include "CMainPalette.h"
#include "LControl.h"
#include "UReanimator.h"
#include "globals.h"

#include <iterator>
#include <string>

namespace {

constexpr ResIDT kViewIDs[] = {CHandFootPalette::kLeftHandView, CHandFootPalette::kRightHandView,
                               CHandFootPalette::kLeftFootView, CHandFootPalette::kRightFootView};

constexpr const char* kFingers[] = {"Thumb", "Index finger", "Middle finger", "Ring finger", "Little finger"};
constexpr const char* kToes[] = {"Big toe", "Second toe", "Third toe", "Fourth toe", "Little toe"};
constexpr const char* kJoints[] = {"tip", "last knuckle", "middle knuckle", "base knuckle"};

// Each knuckle button is named by its finger or toe and joint, which its place in the picture
// shows only to someone who knows the layout.
void NameKnuckles(LView& view, ResIDT base, bool foot) {
    const char* const* digits = foot ? kToes : kFingers;
    for (PaneIDT index = 0; index < CHandFootPalette::kJointCount; ++index) {
        if (auto* button = dynamic_cast<LControl*>(view.FindPaneByID(base + 1 + index))) {
            // Four buttons belong to each finger or toe: on a hand, index 6 gives 6 / 4 = 1 and 6
            // % 4 = 2, so "Index finger, middle knuckle".
            button->SetToolTip(std::string(digits[index / 4]) + ", " + kJoints[index % 4]);
        }
    }
}

} // namespace

CHandFootPalette::CHandFootPalette(const SPaneDescription& description) : CTanzoPalette(description) {}

void CHandFootPalette::FinishCreateSelf() {
    CTanzoPalette::FinishCreateSelf();
    for (size_t i = 0; i < std::size(kViewIDs); ++i) {
        LView* view = UReanimator::ReadPanel(kViewIDs[i], this, this);
        view->Hide();
        view->PlaceInSuperImageAt(kViewPlace.h, kViewPlace.v, false);
        NameKnuckles(*view, kViewIDs[i], kViewIDs[i] == kLeftFootView || kViewIDs[i] == kRightFootView);
        mViews[i] = view;
    }
    mCurrentView = mViews[0];
    mCurrentView->Show();
    mCurrentView->Refresh();
    UReanimator::LinkListenerToControls(this, this, kWindowID);
}

LView* CHandFootPalette::GetView(UInt8 type) const {
    return type >= 1 && type <= mViews.size() ? mViews[type - 1] : nullptr;
}

ResIDT CHandFootPalette::CurrentViewID() const {
    const UInt8 type = GetType();
    return type != 0 ? kViewIDs[type - 1] : 0;
}

UInt8 CHandFootPalette::GetType() const {
    for (size_t i = 0; i < mViews.size(); ++i) {
        // Without the null test an unfilled slot would match a null mCurrentView and report a kind
        // while no picture shows.
        if (mViews[i] != nullptr && mViews[i] == mCurrentView) {
            return UInt8(i + 1);
        }
    }
    return 0;
}

SInt32 CHandFootPalette::KnuckleBitOf(PaneIDT button, ResIDT base) {
    const PaneIDT index = button - base - 1; // 4 x finger + k - 1
    if (index < 0 || index >= kJointCount) {
        return 0;
    }
    const PaneIDT finger = index / 4;
    const PaneIDT k = index % 4 + 1;
    // The tip takes the highest of a finger's four bits. With base 6800, button 6806 has index 5,
    // hence finger 1 and k 2, and gives 1 << 6, which is 64.
    return SInt32(1) << (4 * finger + 4 - k);
}

void CHandFootPalette::SetDynamicView(LView* view) {
    if (view == nullptr) {
        return;
    }
    // Hiding comes before showing, so asking for the picture already shown leaves it visible.
    if (mCurrentView != nullptr) {
        mCurrentView->Hide();
    }
    mCurrentView = view;
    view->Show();
    view->PlaceInSuperImageAt(kViewPlace.h, kViewPlace.v, true);
    Refresh();
}

void CHandFootPalette::ClearButtons() {
    const ResIDT base = CurrentViewID();
    if (base == 0) {
        return;
    }
    for (PaneIDT id = base + 1; id <= base + kJointCount; ++id) {
        if (auto* button = dynamic_cast<LControl*>(mCurrentView->FindPaneByID(id))) {
            button->SetValue(0);
        }
    }
}

void CHandFootPalette::GetKnuckleInfo(SInt32& mask) {
    const ResIDT base = CurrentViewID();
    if (base == 0) {
        return;
    }
    for (PaneIDT id = base + 1; id <= base + kJointCount; ++id) {
        auto* button = dynamic_cast<LControl*>(mCurrentView->FindPaneByID(id));
        if (button != nullptr && button->GetValue() != 0) {
            // Bits are only added, so a caller who wants just this picture's joints must pass a
            // mask that starts at 0.
            mask |= KnuckleBitOf(id, base);
        }
    }
}

void CHandFootPalette::ListenToMessage(MessageT message, void* ioParam) {
    CMainPalette::SetCurrentMode(CMainPalette::kPlaceSigns);
    const SInt32 value = ioParam != nullptr ? *static_cast<const SInt32*>(ioParam) : 0;
    // A control that switches off sends 0 and stops here, so a released picture button does not
    // bring its picture back. Clear and make act whatever their value.
    if (value == 0 && message != kClear && message != kMake) {
        return;
    }
    if (message >= kShowLeftHand && message <= kShowRightFoot) {
        SetDynamicView(mViews[message - kShowLeftHand]);
    } else if (message == kClear) {
        ClearButtons();
    } else if (message == kMake) {
        SInt32 mask = 0;
        GetKnuckleInfo(mask);
        if (CHandFoot* sign = CHandFoot::MakeHandFoot(GetType(), mask)) {
            gPlacementList.InsertItemsAt(1, 1, sign);
        }
        if (gClosePalettes) {
            Hide();
        }
    }
}
