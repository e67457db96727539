/*
 * Keeps item texts and their faces in two parallel vectors and hands both to the native control,
 * in FillNative and again when an item is added. Items count from 1, so item n sits at index n -
 * 1.
 */
#include "LPopupButton.h"

#include "LMenu.h"

#include <algorithm>

LPopupButton::LPopupButton(const SPaneDescription& d) : LNativeControl(d, NativeControl::EKind::PopupMenu) {
    if (!LMenu::ReadPopupItems(d.reader, mItems)) {
        d.reader.Fail("a popup needs \"menu\" or a list of \"items\"");
    }
    mMinValue = 1;
    // At least 1 even without items, because std::clamp needs a maximum not below the minimum.
    // With 3 items, a described value of 7 becomes 3.
    mMaxValue = std::max<SInt32>(1, SInt32(mItems.size()));
    mValue = std::clamp(d.reader.GetLong("value", 1), mMinValue, mMaxValue);
    mItemStyles.assign(mItems.size(), normal);
}

void LPopupButton::AppendItem(const Str255& text) {
    mItems.push_back(text);
    mItemStyles.push_back(normal);
    if (GetNative() != nullptr) {
        GetNative()->SetItems(mItems);
        GetNative()->SetItemStyles(mItemStyles);
    }
    SetMaxValue(SInt32(mItems.size()));
}

void LPopupButton::SetItemStyle(SInt32 item, Style face) {
    // The range is tested first, so item 0 never reaches the index; an unchanged face leaves the
    // native control alone.
    if (item < 1 || static_cast<size_t>(item) > mItemStyles.size() ||
        mItemStyles[static_cast<size_t>(item - 1)] == face) {
        return;
    }
    mItemStyles[static_cast<size_t>(item - 1)] = face;
    if (GetNative() != nullptr) {
        GetNative()->SetItemStyles(mItemStyles);
    }
}

Style LPopupButton::GetItemStyle(SInt32 item) const {
    if (item < 1 || static_cast<size_t>(item) > mItemStyles.size()) {
        return normal;
    }
    return mItemStyles[static_cast<size_t>(item - 1)];
}

void LPopupButton::FillNative(NativeControl& native) {
    native.SetItems(mItems);
    native.SetItemStyles(mItemStyles);
    LNativeControl::FillNative(native);
}
