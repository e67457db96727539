#pragma once
// A view showing one of its subviews (the panels) at a time. It listens to the control named
// "switcher" (a tabs control, say): that control's value is the panel shown.

#include "LListener.h"
#include "LView.h"
#include "PaneDescription.h"

class LMultiPanelView : public LView, public LListener {
public:
    static constexpr ClassIDT class_ID = FourCC("mpvw");

    explicit LMultiPanelView(const SPaneDescription& description);
    ClassIDT GetClassID() const override { return class_ID; }

    SInt32 GetCurrentIndex() const { return mCurrent; }
    // Shows panel index (from 1) and hides the others.
    void SwitchToPanel(SInt32 index);

    void FinishCreate() override;
    void ListenToMessage(MessageT message, void* ioParam) override;

private:
    PaneIDT mSwitcherID;
    MessageT mSwitchMessage = 0;
    SInt32 mCurrent;
};
