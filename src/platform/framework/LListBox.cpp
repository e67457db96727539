#include "LListBox.h"

#include "MacRoman.h"

namespace {

std::vector<Str255> ReadItems(const ResourceReader& reader) {
    std::vector<Str255> items;
    if (const JsonValue* list = reader.Node().Find("items")) {
        if (!list->IsArray()) {
            reader.Fail("field \"items\" should be a list of texts");
        }
        for (const JsonValue& item : list->Items()) {
            if (!item.IsString()) {
                reader.Fail("field \"items\" should be a list of texts");
            }
            items.emplace_back(Utf8ToMacRoman(item.AsString()));
        }
    }
    return items;
}

} // namespace

LListBox::LListBox(const SPaneDescription& d)
    : LNativeControl(d, NativeControl::EKind::ListBox), mItems(ReadItems(d.reader)) {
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
