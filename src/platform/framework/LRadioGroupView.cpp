/*
 * Finds the member that is on, and turns the others off when one turns on. The group stores no
 * choice of its own: both functions read the values of the direct subpanes each time.
 */
#include "LRadioGroupView.h"

#include "LControl.h"

LRadioGroupView::LRadioGroupView(const SPaneDescription& d) : LView(ReadPaneInfo(d), ReadViewInfo(d)) {}

PaneIDT LRadioGroupView::GetCurrentRadioID() const {
    const TArray<LPane*>& subs = GetSubPanes();
    for (ArrayIndexT i = 1; i <= subs.GetCount(); ++i) {
        if (auto* control = dynamic_cast<LControl*>(subs[i]);
            control != nullptr && control->GetValue() != 0) {
            return control->GetPaneID();
        }
    }
    return PaneIDT_Unspecified;
}

void LRadioGroupView::ControlTurnedOn(LControl* control) {
    auto* group = dynamic_cast<LRadioGroupView*>(control->GetSuperView());
    if (group == nullptr) {
        return;
    }
    // Walk a copy: a listener may change the view while the old member broadcasts.
    const TArray<LPane*> subs = group->GetSubPanes();
    for (ArrayIndexT i = 1; i <= subs.GetCount(); ++i) {
        auto* other = dynamic_cast<LControl*>(subs[i]);
        // Leaving out control keeps the new choice on, and members already at 0 need no further
        // SetValue.
        if (other != nullptr && other != control && other->GetValue() != 0) {
            other->SetValue(0);
        }
    }
}
