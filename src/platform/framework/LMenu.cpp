/*
 * Holds one menu as a list of item records, read from a resource or built at run time. Callers
 * count items from 1 while the vector counts from 0, and GetItem does the range check and the
 * conversion. Changes to items raise one counter shared by all menus, which views compare to learn
 * that they must rebuild.
 */
#include "LMenu.h"

#include "LException.h"
#include "MacRoman.h"
#include "ResourceStore.h"

namespace {

SMenuResource LoadMenu(ResIDT menuID) {
    std::optional<SMenuResource> resource = ResourceStore::GetMenu(menuID);
    if (!resource) {
        throw LException(resNotFound, ResourceStore::Describe(FourCC("MENU"), menuID) + ": no such menu");
    }
    return *resource;
}

} // namespace

UInt32 LMenu::sChanges = 0;

bool LMenu::IsSyntheticCommand(CommandT command, ResIDT& outMenuID, SInt16& outItem) {
    if (command >= 0) {
        return false;
    }
    // Undoes SyntheticCommand: item 3 of menu 128 is -8388611; negated, its upper half gives 128
    // and its low 16 bits give 3.
    const SInt32 positive = -command;
    outMenuID = ResIDT(positive >> 16);
    outItem = SInt16(positive & 0xFFFF);
    // Small negative numbers are refused here: -5 decodes to menu 0. The out values are written
    // even then, so use them only after true.
    return outMenuID > 0 && outItem > 0;
}

LMenu::LMenu(ResIDT menuID) : LMenu(LoadMenu(menuID)) {}

LMenu::LMenu(ResIDT menuID, const Str255& title) : mMenuID(menuID), mTitle(title) {}

LMenu::LMenu(const SMenuResource& resource)
    : mMenuID(resource.menuID), mTitle(resource.title), mEnabled(resource.enabled), mItems(resource.items) {}

const SMenuItemResource& LMenu::GetItem(SInt16 item) const {
    if (item < 1 || item > CountItems()) {
        throw LException(paramErr,
                         "menu " + std::to_string(mMenuID) + " has no item " + std::to_string(item));
    }
    return mItems[size_t(item) - 1];
}

// The setters reach an item through here, so that none of them forgets to count the change.
SMenuItemResource& LMenu::Item(SInt16 item) {
    NoteChange();
    return const_cast<SMenuItemResource&>(GetItem(item));
}

CommandT LMenu::CommandFromIndex(SInt16 item) const {
    const SMenuItemResource& entry = GetItem(item);
    return entry.command != 0 ? entry.command : SyntheticCommand(mMenuID, item);
}

SInt16 LMenu::IndexFromCommand(CommandT command) const {
    for (SInt16 item = 1; item <= CountItems(); ++item) {
        // Separators are passed over, even one that was given a command number.
        if (!mItems[size_t(item) - 1].separator && CommandFromIndex(item) == command) {
            return item;
        }
    }
    return 0;
}

void LMenu::InsertCommand(const Str255& text, CommandT command, SInt16 afterItem) {
    InsertCommand(std::string_view(MacRomanToUtf8(text.View())), command, afterItem);
}

void LMenu::InsertCommand(std::string_view utf8Text, CommandT command, SInt16 afterItem) {
    SMenuItemResource entry;
    entry.text = std::string(utf8Text);
    entry.command = command;
    if (utf8Text == "-") {
        entry.separator = true;
        entry.enabled = false;
    }
    // With three items, afterItem 2 makes the new item number 3, and 9 puts it at the end. Items
    // behind it move down by one, which also changes the synthetic command of those without a
    // number of their own.
    const size_t at = afterItem < 0 ? 0 : std::min(size_t(afterItem), mItems.size());
    mItems.insert(mItems.begin() + static_cast<std::ptrdiff_t>(at), entry);
    NoteChange();
}

void LMenu::RemoveItem(SInt16 item) {
    // Called only for its range check: it throws before erase could get a bad position.
    GetItem(item);
    mItems.erase(mItems.begin() + (item - 1));
    NoteChange();
}

void LMenu::RemoveAllItemsAfter(SInt16 item) {
    // 0 empties the menu; a negative number, or one not below the item count, changes nothing and
    // is not counted as a change.
    if (item >= 0 && size_t(item) < mItems.size()) {
        mItems.resize(size_t(item));
        NoteChange();
    }
}

void LMenu::SetItemText(SInt16 item, const Str255& text) {
    SetItemText(item, std::string_view(MacRomanToUtf8(text.View())));
}
void LMenu::SetItemText(SInt16 item, std::string_view utf8Text) {
    Item(item).text = std::string(utf8Text);
}
void LMenu::SetItemMark(SInt16 item, UInt16 mark) {
    Item(item).mark = mark;
}
void LMenu::SetItemEnabled(SInt16 item, bool enabled) {
    Item(item).enabled = enabled;
}
void LMenu::SetItemStyle(SInt16 item, Style style) {
    Item(item).style = style;
}
void LMenu::SetItemCommand(SInt16 item, CommandT command) {
    Item(item).command = command;
}
void LMenu::SetItemKeyModifiers(SInt16 item, UInt16 modifiers) {
    Item(item).keyModifiers = modifiers;
}

bool LMenu::ReadPopupItems(const ResourceReader& pane, std::vector<Str255>& outItems) {
    outItems.clear();
    // "menu" wins when the pane names both. Separators are copied too, so row n of the result
    // stays item n of the menu.
    if (pane.Has("menu")) {
        const LMenu menu(ResIDT(pane.GetLong("menu")));
        for (SInt16 item = 1; item <= menu.CountItems(); ++item) {
            outItems.push_back(Str255(Utf8ToMacRoman(menu.GetItem(item).text)));
        }
        return true;
    }
    if (pane.Has("items")) {
        outItems = pane.GetStringList("items");
        return true;
    }
    return false;
}
