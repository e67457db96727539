/*
 * Keeps a native widget in step with its pane. The pane's values are the master copy: setters
 * change them first and then pass them on, while changes of place or state go through SyncNative,
 * which also makes the widget when it is still missing.
 */
#include "LNativeControl.h"

LNativeControl::LNativeControl(const SPaneDescription& description, NativeControl::EKind kind)
    : LControl(description), mKind(kind) {}

LNativeControl::LNativeControl(const SPaneInfo& info, MessageT valueMessage, NativeControl::EKind kind)
    : LControl(info, valueMessage, 0, 0, 0), mKind(kind) {}

LNativeControl::~LNativeControl() = default;

void LNativeControl::SyncNative() {
    // Making, filling or placing the widget may lead back here; the flag ends such a nested call
    // at once.
    if (mSyncing) {
        return;
    }
    mSyncing = true;
    // Without a port no widget can be made, so each later sync tries again.
    if (!mNative && GetMacPort() != nullptr) {
        mNative = NativeControl::Make(*this, mKind, *this);
        if (mNative) {
            FillNative(*mNative);
        }
    }
    if (mNative) {
        Rect frame;
        CalcPortFrameRect(frame);
        mNative->Place(frame, IsVisible(), IsEnabled());
    }
    mSyncing = false;
}

void LNativeControl::FillNative(NativeControl& native) {
    native.SetValue(mValue, mMinValue, mMaxValue);
}

void LNativeControl::SetValue(SInt32 value) {
    const SInt32 old = mValue;
    LControl::SetValue(value);
    // Compared after the base class has set the value, which may differ from the one asked for.
    if (mNative && mValue != old) {
        mNative->SetValue(mValue, mMinValue, mMaxValue);
    }
}

void LNativeControl::SetMinValue(SInt32 min) {
    LControl::SetMinValue(min);
    if (mNative) {
        // Sent without comparing, since the range can change while the value stays.
        mNative->SetValue(mValue, mMinValue, mMaxValue);
    }
}

void LNativeControl::SetMaxValue(SInt32 max) {
    LControl::SetMaxValue(max);
    if (mNative) {
        mNative->SetValue(mValue, mMinValue, mMaxValue);
    }
}

// The widget draws itself; the port under it stays blank.
void LNativeControl::DrawSelf() {
    SyncNative();
}

void LNativeControl::FinishCreate() {
    LControl::FinishCreate();
    SyncNative();
}

void LNativeControl::ResizeFrameBy(SInt32 dw, SInt32 dh, Boolean refresh) {
    LControl::ResizeFrameBy(dw, dh, refresh);
    SyncNative();
}

void LNativeControl::MoveBy(SInt32 dh, SInt32 dv, Boolean refresh) {
    LControl::MoveBy(dh, dv, refresh);
    SyncNative();
}

void LNativeControl::SuperShowChanged(Boolean shown) {
    LControl::SuperShowChanged(shown);
    SyncNative();
}

void LNativeControl::ShiftInPort(SInt32 dh, SInt32 dv) {
    LControl::ShiftInPort(dh, dv);
    SyncNative();
}
