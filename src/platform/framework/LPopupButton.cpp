#include "LPopupButton.h"

#include "LMenu.h"

#include <algorithm>

LPopupButton::LPopupButton(const SPaneDescription& d) : LNativeControl(d, NativeControl::EKind::PopupMenu) {
    if (!LMenu::ReadPopupItems(d.reader, mItems)) {
        d.reader.Fail("a popup needs \"menu\" or a list of \"items\"");
    }
    mMinValue = 1;
    mMaxValue = std::max<SInt32>(1, SInt32(mItems.size()));
    mValue = std::clamp(d.reader.GetLong("value", 1), mMinValue, mMaxValue);
}

void LPopupButton::AppendItem(const Str255& text) {
    mItems.push_back(text);
    if (GetNative() != nullptr) {
        GetNative()->SetItems(mItems);
    }
    SetMaxValue(SInt32(mItems.size()));
}

void LPopupButton::FillNative(NativeControl& native) {
    native.SetItems(mItems);
    LNativeControl::FillNative(native);
}
