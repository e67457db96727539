#pragma once
// The menu bar: the menus in their order (menus installed as submenus are kept apart). There is
// one current menu bar; every document window and the main tool palette show it.
//
// Before a menu opens, UpdateMenu asks the target chain for the status of each item (enabled, mark,
// and a new text when the commander gives one); a key equivalent is looked up by FindKeyCommand,
// and the application obeys it only when the chain says the command is enabled.

#include "LMenu.h"

#include <memory>
#include <vector>

class LMenuBar {
public:
    // Reads 'MBAR' id and its menus; becomes the current menu bar.
    explicit LMenuBar(ResIDT mbarID);
    LMenuBar();
    ~LMenuBar();
    LMenuBar(const LMenuBar&) = delete;
    LMenuBar& operator=(const LMenuBar&) = delete;

    static LMenuBar* GetCurrentMenuBar() { return sMenuBar; }

    // Takes the menu over. Before the menu with beforeID; 0 puts it last; hierMenu makes it a
    // submenu (shown only where an item names it).
    static constexpr ResIDT hierMenu = -1;
    void InstallMenu(LMenu* menu, ResIDT beforeID = 0);
    // Gives the menu back to the caller (it is not destroyed).
    void RemoveMenu(LMenu* menu);
    LMenu* FetchMenu(ResIDT menuID) const;
    // The menus of the bar, left to right (submenus not included).
    std::vector<LMenu*> GetMenus() const;
    bool IsSubmenu(const LMenu* menu) const;

    // The command of a Command-key press: message low byte = character, modifiers of the event.
    // cmd_Nothing when no item has that key. Option held with a key whose item has no Option form
    // of its own chooses the plain item, as it does held with a click on the item: the command
    // then sees Option down and obeys its Option form.
    CommandT FindKeyCommand(UInt8 character, UInt16 modifiers) const;
    // Menu and item of a command; false when no item has it.
    bool FindMenuItem(CommandT command, ResIDT& outMenuID, SInt16& outItem) const;

    // Asks the target chain about every item of the menu (and of its submenus).
    void UpdateMenu(LMenu& menu);
    void UpdateAllMenus();

private:
    // The item whose key and modifiers are exactly these.
    CommandT FindKeyItem(UInt8 character, UInt16 modifiers) const;

    struct Entry {
        std::unique_ptr<LMenu> menu;
        bool submenu = false;
    };
    std::vector<Entry> mMenus;

    static LMenuBar* sMenuBar;
};
