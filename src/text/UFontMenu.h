#pragma once
// The Font menu (menu 250): the names of the installed font families, one item each, after the
// items the menu resource brings.

#include "UTextMenusBase.h"

class UFontMenu : public UTextMenusBase {
public:
    // Takes menu 250 of menuBar, appends the installed families and enables or disables the menu;
    // the exception "nilP" when the bar has no such menu.
    static void Initialize(Boolean enable, LMenuBar* menuBar);
    static void EnableMenu();
    static void DisableMenu();
    // Enables every item and puts the check mark on item alone (none for an item not in the
    // menu).
    static void AdjustMenu(SInt16 item);
    // The family number of the font the item names.
    static SInt16 GetFontNumber(SInt16 item);
    // The first item naming the family fontNumber; -1 when none does, 0 when the menu is not set
    // up.
    static SInt16 GetFontItemNumber(SInt16 fontNumber);
    // The menu, or nullptr when it is not set up.
    static LMenu* GetMenu() { return sFontMenu.Get(); }
};
