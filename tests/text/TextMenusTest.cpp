// The key filter of text fields, and the Font and Size menus: setting up, reading items, marks,
// outline sizes and the status of every text-menu command.

#include "CKeyFilters.h"
#include "FontRegistry.h"
#include "LException.h"
#include "LMenu.h"
#include "LMenuBar.h"
#include "MacRoman.h"
#include "TestFonts.h"
#include "UFontMenu.h"
#include "USizeMenu.h"
#include "UStyleMenu.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Builds a key-down event with the character in the low byte of the message and the key code in
// the byte above: character 8 with key code 0x33 gives 0x3308.
EventRecord Key(UInt8 c, UInt8 keyCode = 0) {
    EventRecord event;
    event.what = keyDown;
    event.message = UInt32(c) | (UInt32(keyCode) << 8);
    return event;
}

} // namespace

TEST(CKeyFilters, SortsEveryKeyAsATextFieldTreatsIt) {
    struct Case {
        UInt8 c;
        UInt8 keyCode;
        EKeyStatus status;
    };
    // Character 27 appears twice, with key codes 0x47 and 0x35, and is sorted differently each
    // time, so the character alone does not decide the answer.
    const Case cases[] = {
        {8, 0x33, keyStatus_TEDelete},    {28, 0x7B, keyStatus_TECursor},  {29, 0x7C, keyStatus_TECursor},
        {30, 0x7E, keyStatus_TECursor},   {31, 0x7D, keyStatus_TECursor},  {1, 0x73, keyStatus_ExtraEdit},
        {4, 0x77, keyStatus_ExtraEdit},   {11, 0x74, keyStatus_ExtraEdit}, {12, 0x79, keyStatus_ExtraEdit},
        {127, 0x75, keyStatus_ExtraEdit}, {27, 0x47, keyStatus_ExtraEdit}, {27, 0x35, keyStatus_PassUp},
        {13, 0x24, keyStatus_PassUp},     {3, 0x4C, keyStatus_PassUp},     {9, 0x30, keyStatus_PassUp},
        {0, 0, keyStatus_PassUp},         {17, 0, keyStatus_PassUp},       {20, 0, keyStatus_PassUp},
        {32, 0x31, keyStatus_Input},      {'a', 0, keyStatus_Input},       {126, 0, keyStatus_Input},
        {128, 0, keyStatus_Input},        {0x8E, 0, keyStatus_Input},      {255, 0, keyStatus_Input},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CKeyFilters::PrintingCharField(Key(c.c, c.keyCode)), c.status) << "code " << int(c.c);
    }
    // Runs one past the byte range to show that 256 is refused and not cut down to a byte. Within
    // the range, the control codes below 32 and 127 are the ones that do not print.
    for (UInt16 ch = 0; ch <= 256; ++ch) {
        EXPECT_EQ(CKeyFilters::IsPrintingChar(ch), ch >= 32 && ch <= 255 && ch != 127) << ch;
    }
}

namespace {

// A menu bar holding a Font and a Size menu made in code.
class TextMenusTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Asked for before the Font menu is filled, so the registry has at least this family to
        // list; the size tests use the same font.
        ASSERT_NE(TestGlyphsFont(), 0);
        mBar = std::make_unique<LMenuBar>();
        mBar->InstallMenu(new LMenu(UTextMenusBase::kFontMenuID, Str255("Font")));
        auto* size = new LMenu(UTextMenusBase::kSizeMenuID, Str255("Size"));
        // The texts cover a number with a word after it, a bare number, a number run into letters,
        // no number, an empty text and leading zeros. Tests refer to these items by position,
        // counted from 1, so their order matters.
        for (const char* text : {"9 Point", "12", "24pt", "Larger", "", "007"}) {
            size->AppendItem(Str255(text));
        }
        size->AppendItem(Str255("Smaller"), cmd_FontSmaller);
        mBar->InstallMenu(size);
        // The menus must be in the bar by now: Initialize looks them up there and raises an
        // exception when one is missing.
        UFontMenu::Initialize(true, mBar.get());
        USizeMenu::Initialize(5, true, mBar.get());
    }

    // Looks the menu up at each call and dereferences the result, so neither accessor may be used
    // once a test has reset mBar.
    LMenu& FontMenu() { return *mBar->FetchMenu(UTextMenusBase::kFontMenuID); }
    LMenu& SizeMenu() { return *mBar->FetchMenu(UTextMenusBase::kSizeMenuID); }
    std::vector<SInt16> CheckedFontItems() {
        std::vector<SInt16> checked;
        for (SInt16 i = 1; i <= FontMenu().CountItems(); ++i) {
            if (FontMenu().GetItem(i).mark == checkMark) {
                checked.push_back(i);
            }
        }
        return checked;
    }

    // Held by pointer so that a test can destroy the bar, and its menus with it, before the
    // fixture ends.
    std::unique_ptr<LMenuBar> mBar;
};

// Takes a plain function pointer, so the lambdas passed in cannot capture and get the bar as their
// argument. Returning normally counts as a failure, and so does an LException with another code.
void ExpectNilP(void (*setUp)(LMenuBar*), LMenuBar* bar) {
    try {
        setUp(bar);
        ADD_FAILURE() << "no exception";
    } catch (const LException& e) {
        EXPECT_EQ(e.GetErrorCode(), ExceptionCode(FourCC("nilP")));
    }
}

} // namespace

TEST_F(TextMenusTest, SettingUpWithoutTheMenuRaisesNilP) {
    LMenuBar other; // current now, and without either menu
    ExpectNilP([](LMenuBar* bar) { UFontMenu::Initialize(true, bar); }, &other);
    ExpectNilP([](LMenuBar* bar) { USizeMenu::Initialize(5, true, bar); }, &other);
    // With null no bar is named, and the current one is `other`. The Size menu in mBar therefore
    // does not count.
    ExpectNilP([](LMenuBar* bar) { USizeMenu::Initialize(5, true, bar); }, nullptr);
    ExpectNilP([](LMenuBar* bar) { UStyleMenu::Initialize(true, bar); }, &other);
    ExpectNilP([](LMenuBar* bar) { UStyleMenu::Initialize(true, bar); }, nullptr);
}

TEST_F(TextMenusTest, FontMenuListsTheInstalledFamiliesAndFindsTheirItems) {
    // The menu lists the families in the registry's order, item i standing for families[i - 1].
    const std::vector<std::string> families = FontRegistry::Shared().Families();
    ASSERT_EQ(FontMenu().CountItems(), SInt16(families.size()));
    for (SInt16 i = 1; i <= FontMenu().CountItems(); ++i) {
        const SInt16 number = FontRegistry::Shared().GetFNum(families[size_t(i) - 1]);
        // The registry's names are in Mac Roman while menu texts are UTF-8, so the name is
        // converted before comparing.
        EXPECT_EQ(FontMenu().GetItem(i).text, MacRomanToUtf8(families[size_t(i) - 1]));
        EXPECT_EQ(UFontMenu::GetFontNumber(i), number);
        // Item to number and number to item must be exact inverses for every family.
        EXPECT_EQ(UFontMenu::GetFontItemNumber(number), i);
    }
    // With the menu set up, a font it does not list gives -1. The next test expects 0 when there
    // is no menu at all.
    EXPECT_EQ(UFontMenu::GetFontItemNumber(SInt16(FontRegistry::kFirstHashedNumber - 1)), -1);
    EXPECT_EQ(UFontMenu::GetFontItemNumber(systemFont), -1);
}

TEST_F(TextMenusTest, MenusGoneWithTheirBarCountAsNotSetUp) {
    // The number is taken while the menu exists and shown to lead back to item 1, so the later 0
    // can only come from the menu's being gone.
    const SInt16 number = UFontMenu::GetFontNumber(1);
    ASSERT_EQ(UFontMenu::GetFontItemNumber(number), 1);
    mBar.reset();
    EXPECT_EQ(UFontMenu::GetMenu(), nullptr);
    EXPECT_EQ(UFontMenu::GetFontItemNumber(number), 0);
    // Item 2 read as 12 while the menu existed.
    EXPECT_EQ(USizeMenu::GetFontSize(2), 0);
    UFontMenu::AdjustMenu(1); // nothing to adjust, nothing touched
    UFontMenu::DisableMenu();
}

TEST_F(TextMenusTest, FontMarksFollowTheCurrentFontAndEveryItemIsEnabled) {
    ASSERT_GE(FontMenu().CountItems(), 2);
    // Disabled beforehand, so that finding it enabled at the end proves the status query did it.
    FontMenu().SetItemEnabled(1, false);
    TextStyle style{UFontMenu::GetFontNumber(2), normal, 12, RGBBlack};
    Boolean enabled = false, usesMark = false;
    UInt16 mark = 0;
    // The mark goes by the style's font, which is that of item 2, and not by the item asked about.
    for (SInt16 item : {1, 2}) {
        EXPECT_TRUE(UTextMenusBase::FindCommandStatus(
            LMenu::SyntheticCommand(UTextMenusBase::kFontMenuID, item), style, 0, enabled, usesMark, mark));
        EXPECT_TRUE(enabled);
    }
    EXPECT_EQ(CheckedFontItems(), std::vector<SInt16>{2});
    EXPECT_TRUE(FontMenu().GetItem(1).enabled);
    // A font the menu does not list leaves every item unchecked.
    style.tsFont = SInt16(FontRegistry::kFirstHashedNumber - 1);
    // Asking about item 1 must also take the mark off item 2: one query adjusts the whole menu.
    UTextMenusBase::FindCommandStatus(LMenu::SyntheticCommand(UTextMenusBase::kFontMenuID, 1), style, 0,
                                      enabled, usesMark, mark);
    EXPECT_TRUE(CheckedFontItems().empty());
}

TEST_F(TextMenusTest, SizeItemsReadTheirLeadingNumber) {
    // One entry for each Size item made in SetUp. Digits count up to the first other character, so
    // "24pt" gives 24 and "007" gives 7; a text that does not start with a digit gives 0. The loop
    // runs to the menu's item count, so an item added in SetUp needs an entry here too.
    const SInt16 expected[] = {9, 12, 24, 0, 0, 7, 0};
    for (SInt16 item = 1; item <= SizeMenu().CountItems(); ++item) {
        EXPECT_EQ(USizeMenu::GetFontSize(item), expected[item - 1]) << item;
    }
    // Item numbers outside the menu are answered with 0 as well.
    EXPECT_EQ(USizeMenu::GetFontSize(0), 0);
    EXPECT_EQ(USizeMenu::GetFontSize(99), 0);
}

TEST_F(TextMenusTest, SizeItemsAreCheckedForTheSizeAndOutlinedForSizesTheFontHas) {
    const SInt16 font = TestGlyphsFont();
    struct Case {
        SInt16 item;
        SInt16 size;
        UInt16 mark;
    };
    // Item 4 is "Larger", which reads as size 0. It is therefore checked when the size is 0 and
    // not when it is 12.
    for (const Case& c : {Case{1, 9, checkMark}, Case{2, 9, noMark}, Case{2, 12, checkMark},
                          Case{4, 0, checkMark}, Case{4, 12, noMark}}) {
        Boolean enabled = false, usesMark = false;
        // 99 is neither of the expected marks, so a call that left it alone would be noticed.
        UInt16 mark = 99;
        USizeMenu::AdjustMenu(c.item, c.size, font, enabled, usesMark, mark);
        EXPECT_TRUE(enabled);
        EXPECT_TRUE(usesMark);
        EXPECT_EQ(mark, c.mark) << "item " << c.item << " size " << c.size;
    }
    // A family the registry does not know has no size at all: no item is outlined.
    Boolean enabled = false, usesMark = false;
    UInt16 mark = 0;
    USizeMenu::AdjustMenu(2, 12, SInt16(FontRegistry::kFirstHashedNumber - 1), enabled, usesMark, mark);
    EXPECT_EQ(SizeMenu().GetItem(2).style, normal);
    USizeMenu::AdjustMenu(1, 9, font, enabled, usesMark, mark);
    EXPECT_EQ(SizeMenu().GetItem(1).style, outline); // the test font scales to any size
    // Item 0 leaves the answers as they were.
    enabled = usesMark = false;
    // Values the call would have to change if it answered at all.
    mark = 42;
    USizeMenu::AdjustMenu(0, 9, font, enabled, usesMark, mark);
    EXPECT_FALSE(enabled);
    EXPECT_FALSE(usesMark);
    EXPECT_EQ(mark, 42);
}

TEST_F(TextMenusTest, FaceAndAlignmentItemsAreCheckedFromTheStyle) {
    struct Case {
        CommandT command;
        Style face;
        SInt8 alignment;
        bool checked;
    };
    // Bold and italic stay checked when combined, since each item looks only for its own face,
    // while Plain needs a style with no face. For alignment, 0 is left, 1 is centre and -1 is
    // right.
    const Case cases[] = {
        {cmd_Plain, normal, 0, true},           {cmd_Plain, italic, 0, false},
        {cmd_Bold, bold | italic, 0, true},     {cmd_Bold, italic, 0, false},
        {cmd_Italic, bold | italic, 0, true},   {cmd_Underline, underline, 0, true},
        {cmd_Outline, outline, 0, true},        {cmd_Shadow, shadow, 0, true},
        {cmd_Condense, condense, 0, true},      {cmd_Extend, extend, 0, true},
        {cmd_Extend, condense, 0, false},       {cmd_JustifyLeft, normal, 0, true},
        {cmd_JustifyLeft, normal, 1, false},    {cmd_JustifyCenter, normal, 1, true},
        {cmd_JustifyCenter, normal, -1, false}, {cmd_JustifyRight, normal, -1, true},
        {cmd_JustifyRight, normal, 0, false},
    };
    for (const Case& c : cases) {
        Boolean enabled = false, usesMark = false;
        UInt16 mark = 99;
        const TextStyle style{applFont, c.face, 12, RGBBlack};
        ASSERT_TRUE(
            UTextMenusBase::FindCommandStatus(c.command, style, c.alignment, enabled, usesMark, mark));
        EXPECT_TRUE(enabled);
        EXPECT_TRUE(usesMark);
        EXPECT_EQ(mark, c.checked ? checkMark : noMark) << c.command;
    }
    for (CommandT command : {cmd_FontLarger, cmd_FontSmaller}) {
        // usesMark starts as true because these two commands carry no mark, and the query has to
        // say so by clearing it.
        Boolean enabled = false, usesMark = true;
        UInt16 mark = 0;
        ASSERT_TRUE(UTextMenusBase::FindCommandStatus(command, TextStyle{}, 0, enabled, usesMark, mark));
        EXPECT_TRUE(enabled);
        EXPECT_FALSE(usesMark);
    }
    // Commands the text menus do not answer for, among them an item of another menu, must return
    // false and leave enabled untouched, so that a caller can pass them on.
    for (CommandT command :
         std::vector<CommandT>{400, 409, 411, 415, cmd_Undo, LMenu::SyntheticCommand(129, 1)}) {
        Boolean enabled = false, usesMark = false;
        UInt16 mark = 0;
        EXPECT_FALSE(UTextMenusBase::FindCommandStatus(command, TextStyle{}, 0, enabled, usesMark, mark))
            << command;
        EXPECT_FALSE(enabled);
    }
}

TEST_F(TextMenusTest, WholeMenusAreEnabledAndDisabled) {
    UFontMenu::DisableMenu();
    USizeMenu::DisableMenu();
    EXPECT_FALSE(FontMenu().IsEnabled());
    EXPECT_FALSE(SizeMenu().IsEnabled());
    // Read after both menus are disabled, so the increase checked below comes from EnableMenu
    // alone.
    const UInt32 changes = LMenu::GetChangeCount();
    UFontMenu::EnableMenu();
    EXPECT_TRUE(FontMenu().IsEnabled());
    EXPECT_GT(LMenu::GetChangeCount(), changes); // menus on screen are shown again
    // Initialize may be called again for a menu already set up; its second argument decides
    // whether the menu ends up enabled.
    USizeMenu::Initialize(5, false, mBar.get());
    EXPECT_FALSE(SizeMenu().IsEnabled());
}

// The Style menu is kept as the other two are, and the every-item variants clear every mark or
// face at once and nothing else.
TEST_F(TextMenusTest, StyleMenuIsSetUpAndClearedWholeAsTheOthers) {
    // SetUp installs no Style menu, so there is none to report until the test adds one.
    EXPECT_EQ(UStyleMenu::GetMenu(), nullptr);
    auto* style = new LMenu(UTextMenusBase::kStyleMenuID); // the program's own Style menu
    mBar->InstallMenu(style);
    UStyleMenu::Initialize(false, mBar.get());
    ASSERT_EQ(UStyleMenu::GetMenu(), style);
    EXPECT_FALSE(style->IsEnabled());
    UStyleMenu::EnableMenu();
    EXPECT_TRUE(style->IsEnabled());
    UStyleMenu::DisableMenu();
    EXPECT_FALSE(style->IsEnabled());

    // Copies of the items, not references, so clearing the menu cannot change what it is compared
    // with.
    std::vector<SMenuItemResource> before;
    for (SInt16 i = 1; i <= style->CountItems(); ++i) {
        before.push_back(style->GetItem(i));
    }
    // Makes sure at least one item has a face to lose; otherwise the check for normal below could
    // pass with nothing cleared.
    ASSERT_EQ(before[1].style, bold);
    style->SetItemMark(1, checkMark);
    style->SetItemMark(3, checkMark);
    // Clearing marks and faces must not enable this item again, which is why item 4 is singled out
    // in the loop below.
    style->SetItemEnabled(4, false);
    UTextMenusBase::ClearAllMarks(style);
    UTextMenusBase::ClearAllStyles(style);
    for (SInt16 i = 1; i <= style->CountItems(); ++i) {
        const SMenuItemResource& item = style->GetItem(i);
        EXPECT_EQ(item.mark, noMark) << i;
        EXPECT_EQ(item.style, normal) << i;
        EXPECT_EQ(item.text, before[size_t(i) - 1].text) << i;
        EXPECT_EQ(item.command, before[size_t(i) - 1].command) << i;
        EXPECT_EQ(item.enabled, i != 4 && before[size_t(i) - 1].enabled) << i;
    }
    // Both calls must accept a missing menu and do nothing.
    UTextMenusBase::ClearAllMarks(nullptr);
    UTextMenusBase::ClearAllStyles(nullptr);
    // The menu goes with its bar, so `style` may not be used after this.
    mBar.reset();
    EXPECT_EQ(UStyleMenu::GetMenu(), nullptr);
}
