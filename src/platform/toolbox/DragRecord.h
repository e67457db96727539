#pragma once
// A drag: its items with their flavours, the drag image, the mouse and the modifier keys, and
// where it came from. A DragReference points to one. The sender fills it before the drag is
// tracked; drop areas read it through the calls below while the drag is over them.
//
// Sender-only flavours are seen only when the drop happens in this process. Dropped files are
// file references on their item (the 'hfs ' flavour of other systems).

#include "FSSpec.h"
#include "MacTypes.h"

#include <optional>
#include <vector>

using DragReference = void*;
using ItemReference = UInt32;
using DragAttributes = UInt32;
using FlavorFlags = UInt32;

enum : FlavorFlags {
    flavorSenderOnly = 0x0001,
};

enum : DragAttributes {
    kDragHasLeftSenderWindow = 0x0001,
    kDragInsideSenderApplication = 0x0002,
    kDragInsideSenderWindow = 0x0004,
};

enum : SInt32 {
    badDragRefErr = -1850,
    badDragItemErr = -1851,
    badDragFlavorErr = -1852,
    dragNotAcceptedErr = -1857,
};

inline constexpr OSType kFileFlavor = FourCC("hfs ");

class DragRecord {
public:
    struct Flavor {
        OSType type = 0;
        ByteBlock data;
        FlavorFlags flags = 0;
    };
    struct Item {
        ItemReference ref = 0;
        std::vector<Flavor> flavors;
        Rect bounds; // global coordinates at the start of the drag
        std::optional<FSSpec> file;
    };
    // The drag image: 32-bit ARGB pixels, one row after the other, placed with its top-left at
    // offset from the mouse.
    struct Image {
        SInt32 width = 0;
        SInt32 height = 0;
        std::vector<UInt32> pixels;
        Point offset;
    };

    // Sender: adds (or replaces) a flavour of the item, creating the item when new.
    void AddFlavor(ItemReference item, OSType type, ByteBlock data, FlavorFlags flags = 0);
    void SetItemBounds(ItemReference item, const Rect& globalBounds);
    void AddFile(ItemReference item, const FSSpec& file);
    void SetImage(Image image) { mImage = std::move(image); }
    const Image& GetImage() const { return mImage; }

    // Where the drag came from: this process (and which window, opaque), or another program.
    void SetFromThisProcess(bool fromThisProcess) { mFromThisProcess = fromThisProcess; }
    bool IsFromThisProcess() const { return mFromThisProcess; }
    void SetSenderWindow(const void* window) { mSenderWindow = window; }
    const void* GetSenderWindow() const { return mSenderWindow; }

    // Tracking: the window the mouse is over (opaque), the mouse and its pinned position (global),
    // the modifiers at mouse-down and at the drop.
    void SetCurrentWindow(const void* window);
    // The drag has been outside its sender window, and stays marked so when it comes back.
    void MarkHasLeftSenderWindow() { mHasLeftSenderWindow = true; }
    // Where the drag started (global); item bounds move with the mouse from there.
    void SetStartMouse(Point mouse) { mStartMouse = mMouse = mPinnedMouse = mouse; }
    void SetMouse(Point mouse, Point pinned) {
        mMouse = mouse;
        mPinnedMouse = pinned;
    }
    void SetModifiers(UInt16 current, UInt16 atMouseDown, UInt16 atMouseUp) {
        mModifiers = current;
        mMouseDownModifiers = atMouseDown;
        mMouseUpModifiers = atMouseUp;
    }

    const std::vector<Item>& Items() const { return mItems; }
    const Item* FindItem(ItemReference item) const;
    // The flavour as the receiver sees it (sender-only flavours hidden outside this process).
    const Flavor* FindFlavor(ItemReference item, OSType type) const;
    // The item's bounds where the drag has moved them (global).
    Rect CurrentItemBounds(const Item& item) const;
    Point StartMouse() const { return mStartMouse; }
    Point Mouse() const { return mMouse; }
    Point PinnedMouse() const { return mPinnedMouse; }
    UInt16 Modifiers() const { return mModifiers; }
    UInt16 MouseDownModifiers() const { return mMouseDownModifiers; }
    UInt16 MouseUpModifiers() const { return mMouseUpModifiers; }
    DragAttributes Attributes() const;

private:
    Item& ItemFor(ItemReference item);

    std::vector<Item> mItems;
    Image mImage;
    bool mFromThisProcess = true;
    const void* mSenderWindow = nullptr;
    const void* mCurrentWindow = nullptr;
    bool mHasLeftSenderWindow = false;
    Point mStartMouse;
    Point mMouse;
    Point mPinnedMouse;
    UInt16 mModifiers = 0;
    UInt16 mMouseDownModifiers = 0;
    UInt16 mMouseUpModifiers = 0;
};

// The drag calls, by their old names. Errors: badDragRefErr for a null drag, badDragItemErr for
// an unknown item, badDragFlavorErr for a flavour the item lacks (or may not show).
OSErr CountDragItems(DragReference drag, UInt16* outCount);
OSErr GetDragItemReferenceNumber(DragReference drag, UInt16 index, ItemReference* outItem);
OSErr GetFlavorFlags(DragReference drag, ItemReference item, OSType type, FlavorFlags* outFlags);
OSErr GetFlavorDataSize(DragReference drag, ItemReference item, OSType type, SInt32* outSize);
// Copies at most *ioSize bytes from offset into data; *ioSize becomes the count copied.
OSErr GetFlavorData(DragReference drag, ItemReference item, OSType type, void* data, SInt32* ioSize,
                    UInt32 offset = 0);
// The item's bounds where the drag has moved them, global.
OSErr GetDragItemBounds(DragReference drag, ItemReference item, Rect* outBounds);
// The dropped file of an item, when it carries one.
OSErr GetDragItemFile(DragReference drag, ItemReference item, FSSpec* outFile);
OSErr GetDragMouse(DragReference drag, Point* outMouse, Point* outPinnedMouse);
OSErr GetDragModifiers(DragReference drag, SInt16* outModifiers, SInt16* outMouseDownModifiers,
                       SInt16* outMouseUpModifiers);
OSErr GetDragAttributes(DragReference drag, DragAttributes* outAttributes);
