/*
 * Stores what a drag carries and answers the receiver's questions about it. The sender's calls
 * build up items by reference number, and the tracking calls update the mouse and the window under
 * it. The free functions turn the opaque drag pointer back into a record, check the drag, then the
 * item, then the flavour, and report the first that fails as an error code. On such an error the
 * value outputs are left as they were.
 */
#include "DragRecord.h"

#include "MacErrors.h"

#include <algorithm>
#include <cstring>

// Finds the item or appends an empty one, so the sender may add flavours, bounds and a file in any
// order. The returned reference holds only until another item is added, since mItems may then move
// its contents. Items stay in the order they were first named, which is the order
// GetDragItemReferenceNumber counts in.
DragRecord::Item& DragRecord::ItemFor(ItemReference item) {
    for (Item& existing : mItems) {
        if (existing.ref == item) {
            return existing;
        }
    }
    mItems.push_back(Item{item, {}, {}, {}});
    return mItems.back();
}

void DragRecord::AddFlavor(ItemReference item, OSType type, ByteBlock data, FlavorFlags flags) {
    Item& it = ItemFor(item);
    for (Flavor& flavor : it.flavors) {
        if (flavor.type == type) {
            // Replaced in place, so an item holds at most one flavour of a type, and FindFlavor
            // can stop at the first match.
            flavor = Flavor{type, std::move(data), flags};
            return;
        }
    }
    it.flavors.push_back(Flavor{type, std::move(data), flags});
}

void DragRecord::SetItemBounds(ItemReference item, const Rect& globalBounds) {
    ItemFor(item).bounds = globalBounds;
}

void DragRecord::AddFile(ItemReference item, const FSSpec& file) {
    ItemFor(item).file = file;
}

void DragRecord::SetCurrentWindow(const void* window) {
    mCurrentWindow = window;
    // The mark is never cleared here. A null window counts as outside too when there is a sender
    // window. Set the sender window first: while it is still null, any real window sets the mark.
    if (window != mSenderWindow) {
        mHasLeftSenderWindow = true;
    }
}

const DragRecord::Item* DragRecord::FindItem(ItemReference item) const {
    for (const Item& it : mItems) {
        if (it.ref == item) {
            return &it;
        }
    }
    return nullptr;
}

const DragRecord::Flavor* DragRecord::FindFlavor(ItemReference item, OSType type) const {
    const Item* it = FindItem(item);
    if (it == nullptr) {
        return nullptr;
    }
    for (const Flavor& flavor : it->flavors) {
        if (flavor.type == type) {
            // A hidden flavour looks just like a missing one, so callers get badDragFlavorErr for
            // both.
            return (flavor.flags & flavorSenderOnly) != 0 && !mFromThisProcess ? nullptr : &flavor;
        }
    }
    return nullptr;
}

Rect DragRecord::CurrentItemBounds(const Item& item) const {
    // The bounds are shifted by the mouse's travel since the start. From h 100, v 50 to h 130, v
    // 40 gives dh 30 and dv -10, so an item at top 20, left 10 is now at top 10, left 40.
    const SInt32 dh = mMouse.h - mStartMouse.h, dv = mMouse.v - mStartMouse.v;
    return Rect{item.bounds.top + dv, item.bounds.left + dh, item.bounds.bottom + dv, item.bounds.right + dh};
}

DragAttributes DragRecord::Attributes() const {
    DragAttributes attributes = 0;
    if (mHasLeftSenderWindow) {
        attributes |= kDragHasLeftSenderWindow;
    }
    if (mFromThisProcess) {
        attributes |= kDragInsideSenderApplication;
        // Without the null check, a drag with no sender window over no window would compare equal
        // and count as inside it.
        if (mSenderWindow != nullptr && mCurrentWindow == mSenderWindow) {
            attributes |= kDragInsideSenderWindow;
        }
    }
    return attributes;
}

namespace {

const DragRecord* Record(DragReference drag) {
    return static_cast<const DragRecord*>(drag);
}

// The flavour, or the error that says why there is none.
OSErr Lookup(DragReference drag, ItemReference item, OSType type, const DragRecord::Flavor*& outFlavor) {
    // Cleared first, so the pointer is null whenever an error is returned.
    outFlavor = nullptr;
    if (drag == nullptr) {
        return OSErr(badDragRefErr);
    }
    if (Record(drag)->FindItem(item) == nullptr) {
        return OSErr(badDragItemErr);
    }
    outFlavor = Record(drag)->FindFlavor(item, type);
    return outFlavor == nullptr ? OSErr(badDragFlavorErr) : OSErr(noErr);
}

} // namespace

OSErr CountDragItems(DragReference drag, UInt16* outCount) {
    if (drag == nullptr) {
        return OSErr(badDragRefErr);
    }
    *outCount = UInt16(Record(drag)->Items().size());
    return noErr;
}

OSErr GetDragItemReferenceNumber(DragReference drag, UInt16 index, ItemReference* outItem) {
    if (drag == nullptr) {
        return OSErr(badDragRefErr);
    }
    const auto& items = Record(drag)->Items();
    // The index starts at 1: with two items, 1 and 2 are accepted, 0 and 3 refused.
    if (index < 1 || index > items.size()) {
        return OSErr(badDragItemErr);
    }
    *outItem = items[index - 1].ref;
    return noErr;
}

OSErr GetFlavorFlags(DragReference drag, ItemReference item, OSType type, FlavorFlags* outFlags) {
    const DragRecord::Flavor* flavor;
    const OSErr err = Lookup(drag, item, type, flavor);
    if (err == noErr) {
        *outFlags = flavor->flags;
    }
    return err;
}

OSErr GetFlavorDataSize(DragReference drag, ItemReference item, OSType type, SInt32* outSize) {
    const DragRecord::Flavor* flavor;
    const OSErr err = Lookup(drag, item, type, flavor);
    if (err == noErr) {
        *outSize = SInt32(flavor->data.size());
    }
    return err;
}

OSErr GetFlavorData(DragReference drag, ItemReference item, OSType type, void* data, SInt32* ioSize,
                    UInt32 offset) {
    const DragRecord::Flavor* flavor;
    const OSErr err = Lookup(drag, item, type, flavor);
    if (err != noErr) {
        return err;
    }
    // An offset at or past the end leaves nothing to copy; a plain subtraction would wrap to a
    // huge unsigned size.
    const std::size_t available = offset < flavor->data.size() ? flavor->data.size() - offset : 0;
    // A negative *ioSize counts as 0 before it becomes unsigned. With 10 bytes of data, offset 8
    // and *ioSize 5, available is 2, so 2 bytes are copied and *ioSize becomes 2.
    const std::size_t n = std::min<std::size_t>(available, std::size_t(std::max<SInt32>(0, *ioSize)));
    if (n > 0) {
        std::memcpy(data, flavor->data.data() + offset, n);
    }
    *ioSize = SInt32(n);
    return noErr;
}

OSErr GetDragItemBounds(DragReference drag, ItemReference item, Rect* outBounds) {
    if (drag == nullptr) {
        return OSErr(badDragRefErr);
    }
    const DragRecord::Item* it = Record(drag)->FindItem(item);
    if (it == nullptr) {
        return OSErr(badDragItemErr);
    }
    *outBounds = Record(drag)->CurrentItemBounds(*it);
    return noErr;
}

OSErr GetDragItemFile(DragReference drag, ItemReference item, FSSpec* outFile) {
    if (drag == nullptr) {
        return OSErr(badDragRefErr);
    }
    const DragRecord::Item* it = Record(drag)->FindItem(item);
    if (it == nullptr) {
        return OSErr(badDragItemErr);
    }
    // The item exists but carries no file, so this is reported as a lacking flavour, not as a bad
    // item.
    if (!it->file) {
        return OSErr(badDragFlavorErr);
    }
    *outFile = *it->file;
    return noErr;
}

OSErr GetDragMouse(DragReference drag, Point* outMouse, Point* outPinnedMouse) {
    if (drag == nullptr) {
        return OSErr(badDragRefErr);
    }
    // Either output may be null when the caller does not want it.
    if (outMouse != nullptr) {
        *outMouse = Record(drag)->Mouse();
    }
    if (outPinnedMouse != nullptr) {
        *outPinnedMouse = Record(drag)->PinnedMouse();
    }
    return noErr;
}

OSErr GetDragModifiers(DragReference drag, SInt16* outModifiers, SInt16* outMouseDownModifiers,
                       SInt16* outMouseUpModifiers) {
    if (drag == nullptr) {
        return OSErr(badDragRefErr);
    }
    if (outModifiers != nullptr) {
        *outModifiers = SInt16(Record(drag)->Modifiers());
    }
    if (outMouseDownModifiers != nullptr) {
        *outMouseDownModifiers = SInt16(Record(drag)->MouseDownModifiers());
    }
    if (outMouseUpModifiers != nullptr) {
        *outMouseUpModifiers = SInt16(Record(drag)->MouseUpModifiers());
    }
    return noErr;
}

OSErr GetDragAttributes(DragReference drag, DragAttributes* outAttributes) {
    if (drag == nullptr) {
        return OSErr(badDragRefErr);
    }
    *outAttributes = Record(drag)->Attributes();
    return noErr;
}
