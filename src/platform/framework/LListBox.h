#pragma once
// A list of text rows ("items"); the value is the selected row, counted from 0, or -1 when no row
// is selected.

#include "LNativeControl.h"

#include <vector>

class LListBox : public LNativeControl {
public:
    static constexpr ClassIDT class_ID = FourCC("lbox");

    explicit LListBox(const SPaneDescription& description);
    ClassIDT GetClassID() const override { return class_ID; }

    const std::vector<Str255>& GetItems() const { return mItems; }
    void SetItems(std::vector<Str255> items);

protected:
    void FillNative(NativeControl& native) override;

private:
    std::vector<Str255> mItems;
};
