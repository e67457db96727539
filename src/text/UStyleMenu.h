#pragma once
// A Style menu (menu 252) kept as the Font and Size menus are. The program's style and alignment
// items are plain commands that the text and the document answer, so it never sets this up.

#include "UTextMenusBase.h"

class UStyleMenu : public UTextMenusBase {
public:
    // Takes menu 252 of menuBar and enables or disables it; the exception "nilP" without a bar
    // or without the menu.
    static void Initialize(Boolean enable, LMenuBar* menuBar);
    static void EnableMenu();
    static void DisableMenu();
    // The menu, or nullptr when it is not set up.
    static LMenu* GetMenu() { return sStyleMenu.Get(); }
};
