#pragma once
// Popup menus of controls (bevel buttons with a menu) as Qt menus.

// Makes PopUpMenuSelect show a Qt menu from now on.
void InstallQtPopupMenus();
