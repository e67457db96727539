/*
 * Keeps the rows of a list and the value range that follows from them, and hands both to the
 * widget.
 */
#include "LListBox.h"

LListBox::LListBox(const SPaneDescription& d)
    : LNativeControl(d, NativeControl::EKind::ListBox), mItems(d.reader.GetStringList("items")) {
    // Without rows the maximum is -1 too, so the clamp gives -1.
    mMinValue = -1;
    mMaxValue = SInt32(mItems.size()) - 1;
    mValue = std::clamp(d.reader.GetLong("value", -1), mMinValue, mMaxValue);
}

void LListBox::SetItems(std::vector<Str255> items) {
    mItems = std::move(items);
    if (GetNative() != nullptr) {
        GetNative()->SetItems(mItems);
    }
    SetMaxValue(SInt32(mItems.size()) - 1);
}

void LListBox::FillNative(NativeControl& native) {
    native.SetItems(mItems);
    LNativeControl::FillNative(native);
}
