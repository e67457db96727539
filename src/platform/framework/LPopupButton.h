#pragma once
// A popup menu of items ("items", or the items of 'MENU' "menu"); the value is the chosen item,
// counted from 1.

#include "LNativeControl.h"

#include <vector>

class LPopupButton : public LNativeControl {
public:
    static constexpr ClassIDT class_ID = FourCC("popb");

    explicit LPopupButton(const SPaneDescription& description);
    ClassIDT GetClassID() const override { return class_ID; }

    const std::vector<Str255>& GetItems() const { return mItems; }
    void AppendItem(const Str255& text);
    // The face an item (from 1) is shown in; items outside the popup have none.
    void SetItemStyle(SInt32 item, Style face);
    Style GetItemStyle(SInt32 item) const;

protected:
    void FillNative(NativeControl& native) override;

private:
    std::vector<Str255> mItems;
    std::vector<Style> mItemStyles; // as many as items
};
