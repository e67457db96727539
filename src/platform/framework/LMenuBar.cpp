/*
 * Owns the menus and submenus of the bar in one ordered list, where a flag tells the two kinds
 * apart. The constructor loads the menus of the bar first and then the submenus their items name.
 * Lookups by ID, key or command walk the whole list, submenus included, and the first match wins.
 * Updating goes the other way round: it starts from the menus of the bar and reaches a submenu
 * through the item that names it.
 */
#include "LMenuBar.h"

#include "Events.h"
#include "LCommander.h"
#include "LException.h"
#include "MacRoman.h"
#include "ResourceStore.h"

#include <algorithm>
#include <cctype>
#include <string>

LMenuBar* LMenuBar::sMenuBar = nullptr;

LMenuBar::LMenuBar() {
    sMenuBar = this;
}

LMenuBar::LMenuBar(ResIDT mbarID) : LMenuBar() {
    const std::optional<std::vector<ResIDT>> menus = ResourceStore::GetMenuBar(mbarID);
    if (!menus) {
        sMenuBar = nullptr;
        throw LException(resNotFound, ResourceStore::Describe(FourCC("MBAR"), mbarID) + ": no such menu bar");
    }
    try {
        for (ResIDT id : *menus) {
            InstallMenu(new LMenu(id));
        }
        // Submenus named by items come along as submenus.
        for (size_t i = 0; i < mMenus.size(); ++i) {
            // InstallMenu appends to mMenus during this loop, so it runs by index and reads the
            // size anew each time; submenus of submenus are thereby found as well. The reference
            // stays good when the vector grows, because the entries hold the menus by pointer.
            const LMenu& menu = *mMenus[i].menu;
            for (SInt16 item = 1; item <= menu.CountItems(); ++item) {
                const ResIDT sub = menu.GetItem(item).submenu;
                // The lookup keeps a submenu named by two items, or one naming a menu already
                // loaded, from being loaded again.
                if (sub != 0 && FetchMenu(sub) == nullptr) {
                    InstallMenu(new LMenu(sub), hierMenu);
                }
            }
        }
    } catch (...) {
        // The delegated constructor has already made this bar the current one, so the pointer is
        // cleared before the exception goes on.
        sMenuBar = nullptr;
        throw;
    }
}

LMenuBar::~LMenuBar() {
    if (sMenuBar == this) {
        sMenuBar = nullptr;
    }
}

void LMenuBar::InstallMenu(LMenu* menu, ResIDT beforeID) {
    Entry entry;
    entry.menu.reset(menu);
    entry.submenu = beforeID == hierMenu;
    // Only a positive beforeID can match. For 0, for hierMenu and for an ID that is not in the bar
    // the search ends at end(), and the menu goes last.
    auto at = std::find_if(mMenus.begin(), mMenus.end(),
                           [&](const Entry& e) { return beforeID > 0 && e.menu->GetMenuID() == beforeID; });
    mMenus.insert(at, std::move(entry));
    LMenu::NoteChange();
}

void LMenuBar::RemoveMenu(LMenu* menu) {
    auto it =
        std::find_if(mMenus.begin(), mMenus.end(), [&](const Entry& e) { return e.menu.get() == menu; });
    if (it != mMenus.end()) {
        // Erasing the entry would destroy the menu, so ownership is let go first.
        it->menu.release();
        mMenus.erase(it);
        LMenu::NoteChange();
    }
}

LMenu* LMenuBar::FetchMenu(ResIDT menuID) const {
    for (const Entry& e : mMenus) {
        if (e.menu->GetMenuID() == menuID) {
            return e.menu.get();
        }
    }
    return nullptr;
}

std::vector<LMenu*> LMenuBar::GetMenus() const {
    std::vector<LMenu*> menus;
    for (const Entry& e : mMenus) {
        if (!e.submenu) {
            menus.push_back(e.menu.get());
        }
    }
    return menus;
}

bool LMenuBar::IsSubmenu(const LMenu* menu) const {
    return std::any_of(mMenus.begin(), mMenus.end(),
                       [&](const Entry& e) { return e.menu.get() == menu && e.submenu; });
}

CommandT LMenuBar::FindKeyCommand(UInt8 character, UInt16 modifiers) const {
    if ((modifiers & cmdKey) == 0 || character == 0) {
        return cmd_Nothing;
    }
    // The exact form goes first, so an item with an Option form of its own is preferred. With only
    // a plain K item, Command-Option-K fails here and is found by the second search, which drops
    // Option but keeps Shift.
    const CommandT exact = FindKeyItem(character, modifiers);
    if (exact != cmd_Nothing || (modifiers & optionKey) == 0) {
        return exact;
    }
    return FindKeyItem(character, UInt16(modifiers & ~optionKey));
}

CommandT LMenuBar::FindKeyItem(UInt8 character, UInt16 modifiers) const {
    // The typed letter is raised to upper case but keyChar is compared as stored, so an item's
    // letter key must be stored in upper case.
    const UInt8 key = UInt8(std::toupper(character));
    const bool letter = std::isalpha(key) != 0;
    for (const Entry& e : mMenus) {
        const LMenu& menu = *e.menu;
        for (SInt16 item = 1; item <= menu.CountItems(); ++item) {
            const SMenuItemResource& entry = menu.GetItem(item);
            if (entry.separator || entry.keyChar != key) {
                continue;
            }
            // Shift changes what a non-letter key types, so it only counts for letters and
            // for items that ask for it.
            const UInt16 wanted = entry.keyModifiers & (shiftKey | optionKey);
            // Command-Shift-S does not match a plain S item, because Shift counts for letters. A
            // plus sign typed with Shift does match an item that has plus as its key and asks for
            // no Shift.
            UInt16 have = modifiers & (shiftKey | optionKey);
            if (!letter && (wanted & shiftKey) == 0) {
                have &= ~shiftKey;
            }
            if (have == wanted) {
                return menu.CommandFromIndex(item);
            }
        }
    }
    return cmd_Nothing;
}

bool LMenuBar::FindMenuItem(CommandT command, ResIDT& outMenuID, SInt16& outItem) const {
    for (const Entry& e : mMenus) {
        if (const SInt16 item = e.menu->IndexFromCommand(command); item != 0) {
            outMenuID = e.menu->GetMenuID();
            outItem = item;
            return true;
        }
    }
    return false;
}

void LMenuBar::UpdateMenu(LMenu& menu) {
    for (SInt16 item = 1; item <= menu.CountItems(); ++item) {
        const SMenuItemResource& entry = menu.GetItem(item);
        if (entry.separator) {
            continue;
        }
        if (entry.submenu != 0) {
            if (LMenu* sub = FetchMenu(entry.submenu)) {
                UpdateMenu(*sub);
            }
            // A submenu item with a command number of its own is enabled by it as a whole;
            // without one it stays open to its items.
            if (entry.command != 0) {
                Boolean enabled = false;
                Boolean usesMark = false;
                UInt16 mark = 0;
                Str255 name;
                LCommander::GetCommandStatus(entry.command, enabled, usesMark, mark, name);
                if (entry.enabled != enabled) {
                    menu.SetItemEnabled(item, enabled);
                }
            }
            continue;
        }
        Boolean enabled = false;
        Boolean usesMark = false;
        UInt16 mark = 0;
        Str255 name;
        LCommander::GetCommandStatus(menu.CommandFromIndex(item), enabled, usesMark, mark, name);
        // Setting a value counts as a menu change even when it is the same value, so each one is
        // compared first; otherwise every update would make the views rebuild.
        if (entry.enabled != enabled) {
            menu.SetItemEnabled(item, enabled);
        }
        // An item whose command does not use marks keeps the mark it has.
        if (usesMark && entry.mark != mark) {
            menu.SetItemMark(item, mark);
        }
        if (name.Length() > 0) {
            // Item texts are kept in UTF-8, so the name is converted before comparing. An empty
            // name leaves the text alone.
            if (const std::string shown = MacRomanToUtf8(name.View()); shown != entry.text) {
                menu.SetItemText(item, std::string_view(shown));
            }
        }
    }
}

void LMenuBar::UpdateAllMenus() {
    for (LMenu* menu : GetMenus()) {
        UpdateMenu(*menu);
    }
}
