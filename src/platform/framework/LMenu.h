#pragma once
// One menu of the menu bar: a title and items, each with a command number (or none), a mark, a
// key equivalent and an enabled state. Items are counted from 1. An item without a command number
// stands for the synthetic command -((menuID << 16) + item), which commanders decode with
// IsSyntheticCommand.

#include "MacTypes.h"
#include "ResourceTypes.h"

#include <string_view>
#include <vector>

class LMenu {
public:
    // Reads 'MENU' id; throws LException(resNotFound) when it is missing, badFormatErr when broken.
    explicit LMenu(ResIDT menuID);
    LMenu(ResIDT menuID, const Str255& title);
    explicit LMenu(const SMenuResource& resource);

    ResIDT GetMenuID() const { return mMenuID; }
    const Str255& GetTitle() const { return mTitle; }
    SInt16 CountItems() const { return SInt16(mItems.size()); }
    const SMenuItemResource& GetItem(SInt16 item) const;

    // The command an item stands for: its own number, or the synthetic one.
    CommandT CommandFromIndex(SInt16 item) const;
    // The item of a command; 0 when none has it.
    SInt16 IndexFromCommand(CommandT command) const;
    static CommandT SyntheticCommand(ResIDT menuID, SInt16 item) { return -((SInt32(menuID) << 16) + item); }
    // Decodes a synthetic command; false for ordinary command numbers.
    static bool IsSyntheticCommand(CommandT command, ResIDT& outMenuID, SInt16& outItem);
    // The item texts of a pane's popup menu: its list "items", or the items of 'MENU' "menu".
    // False (and no items) when the pane names neither.
    static bool ReadPopupItems(const class ResourceReader& pane, std::vector<Str255>& outItems);

    // Run-time changes. An item goes after afterItem (0: at the top; past the end: at the end).
    // Texts are the program's own (Mac Roman), or UTF-8 as shown (the name of a file).
    void InsertCommand(const Str255& text, CommandT command, SInt16 afterItem);
    void InsertCommand(std::string_view utf8Text, CommandT command, SInt16 afterItem);
    void AppendItem(const Str255& text, CommandT command = 0) { InsertCommand(text, command, CountItems()); }
    void AppendItem(std::string_view utf8Text, CommandT command = 0) {
        InsertCommand(utf8Text, command, CountItems());
    }
    void RemoveItem(SInt16 item);
    void RemoveAllItemsAfter(SInt16 item);
    void SetItemText(SInt16 item, const Str255& text);
    void SetItemText(SInt16 item, std::string_view utf8Text);
    void SetItemMark(SInt16 item, UInt16 mark);
    void SetItemEnabled(SInt16 item, bool enabled);
    void SetItemStyle(SInt16 item, Style style);
    void SetItemCommand(SInt16 item, CommandT command);
    // Extra modifiers (shiftKey, optionKey) the key equivalent needs besides Command.
    void SetItemKeyModifiers(SInt16 item, UInt16 modifiers);
    void SetEnabled(bool enabled) { mEnabled = enabled; }
    bool IsEnabled() const { return mEnabled; }

    // Grows with every change of any menu or menu bar, so that views of the menus rebuild.
    static UInt32 GetChangeCount() { return sChanges; }
    static void NoteChange() { ++sChanges; }

private:
    SMenuItemResource& Item(SInt16 item);

    ResIDT mMenuID;
    Str255 mTitle;
    bool mEnabled = true;
    std::vector<SMenuItemResource> mItems;

    static UInt32 sChanges;
};
