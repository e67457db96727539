/*
 * Keeps the menu's bar and number, from which the enabling calls look it up again.
 */
#include "UStyleMenu.h"

void UStyleMenu::Initialize(Boolean enable, LMenuBar* menuBar) {
    sStyleMenu = Fetch(menuBar, kStyleMenuID);
    XAble(sStyleMenu.Get(), enable);
}

void UStyleMenu::EnableMenu() {
    XAble(GetMenu(), true);
}

void UStyleMenu::DisableMenu() {
    XAble(GetMenu(), false);
}
