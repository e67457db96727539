/*
 * Shows one subpane and hides the rest, counting them by their order among the subpanes.
 * FinishCreate looks for the switcher from the topmost view down, listens to it and starts with
 * its value; later its value message leads to SwitchToPanel.
 */
#include "LMultiPanelView.h"

#include "LControl.h"

LMultiPanelView::LMultiPanelView(const SPaneDescription& d)
    : LView(ReadPaneInfo(d), ReadViewInfo(d)), mSwitcherID(d.reader.GetLong("switcher", PaneIDT_Unspecified)),
      mCurrent(d.reader.GetLong("panel", 1)) {}

void LMultiPanelView::FinishCreate() {
    LView::FinishCreate();
    if (mSwitcherID != PaneIDT_Unspecified) {
        LView* root = this;
        while (root->GetSuperView() != nullptr) {
            root = root->GetSuperView();
        }
        if (auto* switcher = dynamic_cast<LControl*>(root->FindPaneByID(mSwitcherID))) {
            mSwitchMessage = switcher->GetValueMessage();
            switcher->AddListener(this);
            mCurrent = switcher->GetValue();
        }
    }
    SwitchToPanel(mCurrent);
}

void LMultiPanelView::SwitchToPanel(SInt32 index) {
    const TArray<LPane*>& panels = GetSubPanes();
    // An index outside the panels is ignored, and mCurrent keeps the panel shown.
    if (index < 1 || index > panels.GetCount()) {
        return;
    }
    mCurrent = index;
    for (ArrayIndexT i = 1; i <= panels.GetCount(); ++i) {
        if (i != index) {
            panels[i]->Hide();
        }
    }
    panels[index]->Show();
    Refresh();
}

void LMultiPanelView::ListenToMessage(MessageT message, void* ioParam) {
    // For this message ioParam must point to an SInt32 holding the panel's index.
    if (message == mSwitchMessage && ioParam != nullptr) {
        SwitchToPanel(*static_cast<SInt32*>(ioParam));
    }
}
