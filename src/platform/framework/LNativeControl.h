#pragma once
// A control whose widget is native (see NativeControl): the pane keeps value, minimum, maximum
// and items, places the widget at its frame and follows the widget's changes.

#include "LControl.h"
#include "NativeControl.h"

class LNativeControl : public LControl, public NativeControl::Client {
public:
    LNativeControl(const SPaneDescription& description, NativeControl::EKind kind);
    LNativeControl(const SPaneInfo& info, MessageT valueMessage, NativeControl::EKind kind);
    ~LNativeControl() override;

    void SetValue(SInt32 value) override;
    void SetMinValue(SInt32 min) override;
    void SetMaxValue(SInt32 max) override;
    void DrawSelf() override;
    void FinishCreate() override;
    void ResizeFrameBy(SInt32 dw, SInt32 dh, Boolean refresh) override;
    void MoveBy(SInt32 dh, SInt32 dv, Boolean refresh) override;

    void NativeValueChanged(SInt32 value) override { SetValue(value); }

    NativeControl* GetNative() const { return mNative.get(); }

protected:
    // Makes the widget when it can and puts it where the pane is now.
    void SyncNative();
    // Hands the widget its contents (after it was made).
    virtual void FillNative(NativeControl& native);

    void ShowSelf() override { SyncNative(); }
    void HideSelf() override { SyncNative(); }
    void EnableSelf() override { SyncNative(); }
    void DisableSelf() override { SyncNative(); }
    void SuperShowChanged(Boolean shown) override;
    void ShiftInPort(SInt32 dh, SInt32 dv) override;

private:
    NativeControl::EKind mKind;
    std::unique_ptr<NativeControl> mNative;
    bool mSyncing = false;
};
