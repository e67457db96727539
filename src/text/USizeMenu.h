#pragma once
// The Size menu (menu 251): each size item's text begins with its size in points; items without
// a command number stand for sizes, the others (larger, smaller) are ordinary commands.

#include "UTextMenusBase.h"

class USizeMenu : public UTextMenusBase {
public:
    // Takes menu 251 of menuBar and enables or disables it; reservedItems is the number of items
    // that are not sizes. The exception "nilP" without a bar or without the menu.
    static void Initialize(SInt16 reservedItems, Boolean enable, LMenuBar* menuBar);
    static void EnableMenu();
    static void DisableMenu();
    // The status of a size item for the current size and font: enabled, checked when the item's
    // size is size, and in the outline face when the font has that size (plain otherwise).
    // Nothing changes for an item of 0 or less.
    static void AdjustMenu(SInt16 item, SInt16 size, SInt16 fontNumber, Boolean& outEnabled,
                           Boolean& outUsesMark, UInt16& outMark);
    // The size the item names (the number its text begins with; 0 for none).
    static SInt16 GetFontSize(SInt16 item);
    static LMenu* GetMenu() { return sSizeMenu.Get(); }

private:
    static SInt16 mReservedItems;
};
