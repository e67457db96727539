// Menus from resources: command numbers, synthetic commands, key equivalents and the status the
// target chain gives before a menu shows or a key equivalent is obeyed.

#include "LMenuBar.h"
#include "Events.h"
#include "LApplication.h"
#include "ScriptedEventSource.h"
#include "TestResources.h"

#include <gtest/gtest.h>

namespace {

// A target that enables Cut only when it has a selection, marks Show Rulers while rulers show,
// renames Undo and counts what it obeys.
class Target : public LCommander {
public:
    explicit Target(LCommander* super) : LCommander(super) {}
    bool hasSelection = false;
    bool rulers = false;
    // Commands this target took, oldest first, so a test can check both that nothing arrived and
    // which command came last.
    std::vector<CommandT> obeyed;

    // Takes Cut without looking at hasSelection. If a disabled Cut reached this method it would
    // still be recorded, so an empty list shows that the command was stopped earlier, by its
    // status. Negative numbers are taken too, because synthetic commands are negative; other
    // commands go to LCommander.
    Boolean ObeyCommand(CommandT command, void* ioParam) override {
        if (command == cmd_Cut || command == 6040 || command == 6020 || command == cmd_Undo || command < 0) {
            obeyed.push_back(command);
            return true;
        }
        return LCommander::ObeyCommand(command, ioParam);
    }
    // Answers for the commands this target knows and passes the rest to LCommander, so an item
    // such as Copy stays disabled unless something further along enables it.
    void FindCommandStatus(CommandT command, Boolean& enabled, Boolean& usesMark, UInt16& mark,
                           Str255& name) override {
        switch (command) {
        case cmd_Cut:
            enabled = hasSelection;
            break;
        case 6040:
            enabled = true;
            // Set whether or not rulers show, so the answer carries noMark explicitly when they
            // are hidden instead of giving no answer about the mark.
            usesMark = true;
            mark = rulers ? checkMark : noMark;
            break;
        case 6020:
            enabled = true;
            break;
        case cmd_Undo:
            enabled = true;
            name = Str255("Undo Typing");
            break;
        default:
            LCommander::FindCommandStatus(command, enabled, usesMark, mark, name);
        }
    }
};

// Builds a key-down event with Command held. The cast to UInt8 keeps a char with its high bit set
// from sign-extending into the upper bits of message; only the character is filled in, no key
// code.
EventRecord CommandKey(char c, UInt16 extra = 0) {
    EventRecord event;
    event.what = keyDown;
    event.message = UInt8(c);
    event.modifiers = cmdKey | extra;
    return event;
}

} // namespace

// Menu items are numbered from 1. The target's fields reach the menu only through UpdateMenu, so
// each change to them needs another call before the items are checked.
TEST(MenuBar, StatusComesFromTheCurrentTarget) {
    StTestResources resources;
    LApplication app;
    LMenuBar bar(128);
    Target target(&app);
    LCommander::SwitchTarget(&target);
    LMenu& edit = *bar.FetchMenu(129);

    bar.UpdateMenu(edit);
    EXPECT_FALSE(edit.GetItem(3).enabled); // Cut, nothing selected
    EXPECT_EQ(edit.GetItem(6).mark, noMark);
    EXPECT_EQ(edit.GetItem(1).text, "Undo Typing");
    EXPECT_FALSE(edit.GetItem(4).enabled); // Copy: nobody enables it

    target.hasSelection = true;
    target.rulers = true;
    bar.UpdateMenu(edit);
    EXPECT_TRUE(edit.GetItem(3).enabled);
    EXPECT_EQ(edit.GetItem(6).mark, checkMark);
    // The target is a local declared after app and is destroyed before it, so the current target
    // is moved back to app while both still exist.
    LCommander::SwitchTarget(&app);
}

// A submenu item with a command of its own is enabled by that command's status; one without
// stays enabled, whatever its items say.
TEST(MenuBar, ASubmenuItemWithACommandFollowsItsStatus) {
    StTestResources resources;
    LApplication app;
    LMenuBar bar(128);
    Target target(&app);
    LCommander::SwitchTarget(&target);
    SMenuResource sub;
    sub.menuID = 300;
    SMenuItemResource cut;
    cut.text = "Cut";
    cut.command = cmd_Cut;
    sub.items.push_back(cut);
    // The items below refer to this menu only by its ID, 300.
    bar.InstallMenu(new LMenu(sub), LMenuBar::hierMenu);
    SMenuResource top;
    top.menuID = 301;
    SMenuItemResource withCommand;
    withCommand.text = "Cutting";
    withCommand.command = cmd_Cut;
    withCommand.submenu = 300;
    // Copied so that the two items share text and submenu and differ in nothing but the command;
    // the different results below can then come only from that.
    SMenuItemResource without = withCommand;
    without.command = 0;
    top.items = {withCommand, without};
    auto* menu = new LMenu(top);
    bar.InstallMenu(menu);

    bar.UpdateMenu(*menu);
    EXPECT_FALSE(menu->GetItem(1).enabled);
    EXPECT_TRUE(menu->GetItem(2).enabled);
    EXPECT_FALSE(bar.FetchMenu(300)->GetItem(1).enabled);
    target.hasSelection = true;
    bar.UpdateMenu(*menu);
    EXPECT_TRUE(menu->GetItem(1).enabled);
    // Only the outer menu was passed to UpdateMenu, so this holds only if the update also reaches
    // the items of the submenu.
    EXPECT_TRUE(bar.FetchMenu(300)->GetItem(1).enabled);
    LCommander::SwitchTarget(&app);
}

TEST(MenuBar, KeyEquivalentDoesNothingWhileItsCommandIsDisabled) {
    StTestResources resources;
    ScriptedEventSource source;
    LApplication app;
    LMenuBar bar(128);
    Target target(&app);
    LCommander::SwitchTarget(&target);

    // Target would obey Cut if it were sent, so the list stays empty only because the disabled
    // status is looked up before the command goes out.
    app.DispatchEvent(CommandKey('x'));
    EXPECT_TRUE(target.obeyed.empty());
    target.hasSelection = true;
    app.DispatchEvent(CommandKey('x'));
    EXPECT_EQ(target.obeyed, (std::vector<CommandT>{cmd_Cut}));

    // Add Page needs Shift as well as Command.
    app.DispatchEvent(CommandKey('p'));
    // Target enables 6020 at all times, so it is the missing Shift, not the status, that keeps
    // this key from adding a second entry.
    EXPECT_EQ(target.obeyed.size(), 1u);
    app.DispatchEvent(CommandKey('P', shiftKey));
    EXPECT_EQ(target.obeyed.back(), 6020);
    LCommander::SwitchTarget(&app);
}

// An item without a command of its own gets a negative number made from its menu ID and position.
// For menu 129, item 7: 129 * 65536 + 7 = 8454151, so the command is -8454151, and
// IsSyntheticCommand splits it back into 129 and 7.
TEST(MenuBar, SyntheticCommandsAndRunTimeChanges) {
    StTestResources resources;
    LMenuBar bar(128);
    LMenu& edit = *bar.FetchMenu(129);
    const CommandT plain = edit.CommandFromIndex(7);
    EXPECT_EQ(plain, -((129 << 16) + 7));
    ResIDT menu = 0;
    SInt16 item = 0;
    ASSERT_TRUE(LMenu::IsSyntheticCommand(plain, menu, item));
    EXPECT_EQ(menu, 129);
    EXPECT_EQ(item, 7);
    EXPECT_FALSE(LMenu::IsSyntheticCommand(cmd_Cut, menu, item));

    // Mode menus come and go; the Font menu gets items at run time.
    auto* size = new LMenu(251);
    // With 129 as the second argument the new menu lands between the two already in the bar, at
    // index 1 of three.
    bar.InstallMenu(size, 129);
    auto menus = bar.GetMenus();
    ASSERT_EQ(menus.size(), 3u);
    EXPECT_EQ(menus[1]->GetMenuID(), 251);
    size->AppendItem(Str255("14"));
    EXPECT_EQ(size->CountItems(), 4);
    // The appended item was given only a text, so its number follows from its place: the fourth
    // item of menu 251.
    EXPECT_EQ(size->CommandFromIndex(4), LMenu::SyntheticCommand(251, 4));
    ResIDT foundMenu = 0;
    SInt16 foundItem = 0;
    EXPECT_TRUE(bar.FindMenuItem(LMenu::SyntheticCommand(251, 4), foundMenu, foundItem));
    // Removal comes before the delete so that the bar holds no pointer to a destroyed menu; once
    // removed, the menu is the test's to delete.
    bar.RemoveMenu(size);
    delete size;
    EXPECT_EQ(bar.GetMenus().size(), 2u);
    EXPECT_EQ(bar.FetchMenu(251), nullptr);
}

// The error must carry the code and also name the resource type and ID, so that a missing resource
// can be found from the message alone.
TEST(MenuBar, MissingMenuBarThrowsResNotFound) {
    StTestResources resources;
    try {
        LMenuBar bar(4242);
        FAIL() << "no exception";
    } catch (const LException& e) {
        EXPECT_EQ(e.GetErrorCode(), resNotFound);
        EXPECT_NE(std::string(e.what()).find("'MBAR' 4242"), std::string::npos);
    }
    // No destructor runs for an object whose constructor threw, so a failed bar must not stay
    // behind as the current one.
    EXPECT_EQ(LMenuBar::GetCurrentMenuBar(), nullptr);
}
