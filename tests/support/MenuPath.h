#pragma once
// A menu item found the way a user finds it: by the menu's title in the current menu bar, then by
// the texts of the items, each but the last opening a submenu ("Arrange", "Move by One Square",
// "Up"). Choosing it sends its command through the target chain as the menu bar does.

#include "LCommander.h"
#include "LMenu.h"
#include "LMenuBar.h"
#include "MacRoman.h"

#include <initializer_list>
#include <string_view>

// The command of the item; 0 when the current menu bar has no such item.
inline CommandT MenuPathCommand(std::initializer_list<std::string_view> path) {
    const LMenuBar* bar = LMenuBar::GetCurrentMenuBar();
    if (bar == nullptr || path.size() < 2) {
        return 0;
    }
    const LMenu* menu = nullptr;
    for (LMenu* candidate : bar->GetMenus()) {
        if (candidate->GetTitle().View() == *path.begin()) {
            menu = candidate;
        }
    }
    for (auto name = path.begin() + 1; menu != nullptr && name != path.end(); ++name) {
        const LMenu* next = nullptr;
        for (SInt16 i = 1; i <= menu->CountItems(); ++i) {
            const SMenuItemResource& item = menu->GetItem(i);
            if (item.separator || item.text != MacRomanToUtf8(*name)) {
                continue;
            }
            if (name + 1 == path.end()) {
                return item.submenu == 0 ? menu->CommandFromIndex(i) : 0;
            }
            next = item.submenu != 0 ? bar->FetchMenu(item.submenu) : nullptr;
            break;
        }
        menu = next;
    }
    return 0;
}

// Chooses the item as the menu bar does: only when the target chain enables it.
inline bool ChooseMenuPath(std::initializer_list<std::string_view> path) {
    const CommandT command = MenuPathCommand(path);
    return command != 0 && LCommander::ProcessUserCommand(command);
}
