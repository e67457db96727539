// The Font menu with a few hundred families installed, as a desktop with the Noto fonts has it:
// every family can be chosen with the keyboard and with the mouse on a screen of 1280 x 1024, and
// the family of the text stays marked. These run under ctest on such a screen
// (tests/data/screens/sxga.json: an offscreen screen whose windows have no frames, as popup menus
// have none); run by hand, give the platform the same screen:
//   KS_SXGA_SCREEN_TESTS=1 QT_QPA_PLATFORM=offscreen:configfile=tests/data/screens/sxga.json

#include "FontFamilyCopies.h"
#include "FontRegistry.h"
#include "LApplication.h"
#include "LMenu.h"
#include "LMenuBar.h"
#include "QtMenuBars.h"
#include "UFontMenu.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QStyle>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kAddedFamilies = 300;

// The text being edited, as the score document stands for it: the Font items are enabled, the one
// of the text's font is marked, and choosing one gives the text that font.
class FontTarget : public LCommander {
public:
    using LCommander::LCommander;

    Boolean ObeyCommand(CommandT command, void* param) override {
        ResIDT menu = 0;
        SInt16 item = 0;
        if (LMenu::IsSyntheticCommand(command, menu, item) && menu == UTextMenusBase::kFontMenuID) {
            chosen.push_back(item);
            style.tsFont = UFontMenu::GetFontNumber(item);
            return true;
        }
        return LCommander::ObeyCommand(command, param);
    }
    void FindCommandStatus(CommandT command, Boolean& enabled, Boolean& usesMark, UInt16& mark,
                           Str255& name) override {
        if (!UTextMenusBase::FindCommandStatus(command, style, 0, enabled, usesMark, mark)) {
            LCommander::FindCommandStatus(command, enabled, usesMark, mark, name);
        }
    }

    TextStyle style{applFont, normal, 12, RGBColor{}};
    std::vector<SInt16> chosen;
};

class FontMenuReach : public ::testing::Test {
protected:
    void SetUp() override {
        const QScreen* screen = QGuiApplication::primaryScreen();
        if (screen == nullptr || screen->geometry() != QRect(0, 0, 1280, 1024)) {
            if (std::getenv("KS_SXGA_SCREEN_TESTS") != nullptr) {
                FAIL() << "the screen is not the one of tests/data/screens/sxga.json";
            }
            GTEST_SKIP() << "needs the screen of tests/data/screens/sxga.json";
        }
        ASSERT_TRUE(mFolder.isValid());
        std::vector<std::string> names;
        for (int i = 1; i <= kAddedFamilies; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "Reach Family %03d", i);
            names.push_back(name);
        }
        ASSERT_TRUE(WriteFontFamilyCopies(KS_TEST_DATA_DIR "/fonts/plain/KSTestPlainSans.ttf",
                                          mFolder.path().toStdString(), names));
        ASSERT_EQ(FontRegistry::ActivateFolder(mFolder.path().toStdString()).families.size(),
                  size_t(kAddedFamilies));
        mBar.InstallMenu(new LMenu(UTextMenusBase::kFontMenuID, Str255("Font")));
        UFontMenu::Initialize(true, &mBar);
        LCommander::SwitchTarget(&mTarget);
        mQtBar.reset(NewQtMenuBar());
        mQtBar->setGeometry(0, 0, 600, 24);
        for (QAction* action : mQtBar->actions()) {
            if (action->text() == "Font") {
                mMenu = action->menu();
            }
        }
        ASSERT_NE(mMenu, nullptr);
    }
    void TearDown() override { LCommander::SwitchTarget(&mApp); }

    // Opens the Font menu below its title, as a click on the menu bar does.
    void Open() {
        mMenu->popup(mQtBar->mapToGlobal(QPoint(0, mQtBar->height())));
        ASSERT_TRUE(mMenu->isVisible());
    }
    QList<QAction*> Items() const { return mMenu->actions(); }
    QRect Screen() const { return mMenu->screen()->geometry(); }
    // Where the item lies on the screen now.
    QRect OnScreen(QAction* action) const { return mMenu->actionGeometry(action).translated(mMenu->pos()); }
    // Whether a click reaches the item: its middle shows on the screen, in the menu and clear of
    // the scroll arrows the menu shows (at the top once it has scrolled, at the bottom while items
    // lie below), which a click there would scroll by.
    bool Clickable(QAction* action) const {
        const int arrow = mMenu->style()->pixelMetric(QStyle::PM_MenuScrollerHeight, nullptr, mMenu);
        const int edge = mMenu->style()->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, mMenu) +
                         mMenu->style()->pixelMetric(QStyle::PM_MenuVMargin, nullptr, mMenu);
        const QList<QAction*> items = Items();
        const bool scrolled = mMenu->actionGeometry(items.front()).top() < edge;
        const bool moreBelow = mMenu->actionGeometry(items.back()).bottom() >= mMenu->height() - edge;
        const QPoint middle = mMenu->actionGeometry(action).center();
        return Screen().contains(middle + mMenu->pos()) && mMenu->rect().contains(middle) &&
               (!scrolled || middle.y() > arrow) && (!moreBelow || middle.y() < mMenu->height() - arrow) &&
               mMenu->actionAt(middle) == action;
    }
    void Key(int key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(mMenu, &press);
    }
    // One notch of the mouse wheel down, over the menu.
    void WheelDown() {
        const QPointF at(mMenu->width() / 2.0, mMenu->height() / 2.0);
        QWheelEvent wheel(at, mMenu->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(mMenu, &wheel);
    }
    void Click(QAction* action) {
        const QPointF at = mMenu->actionGeometry(action).center();
        const QPointF global = mMenu->mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(mMenu, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(mMenu, &release);
    }
    QAction* Checked() const {
        QAction* checked = nullptr;
        for (QAction* action : Items()) {
            if (action->isChecked()) {
                EXPECT_EQ(checked, nullptr) << "a second marked family: " << action->text().toStdString();
                checked = action;
            }
        }
        return checked;
    }

    QTemporaryDir mFolder;
    LApplication mApp;
    LMenuBar mBar;
    FontTarget mTarget{&mApp};
    std::unique_ptr<QMenuBar> mQtBar;
    QMenu* mMenu = nullptr;
};

} // namespace

TEST_F(FontMenuReach, EveryFamilyIsChosenWithTheKeyboardOnTheScreen) {
    Open();
    const QList<QAction*> items = Items();
    ASSERT_GT(items.size(), kAddedFamilies);
    EXPECT_TRUE(Screen().contains(mMenu->geometry()));
    for (QAction* item : items) {
        Key(Qt::Key_Down);
        ASSERT_EQ(mMenu->activeAction(), item);
        ASSERT_TRUE(Screen().contains(OnScreen(item))) << item->text().toStdString() << " is off the screen";
        ASSERT_TRUE(mMenu->rect().contains(mMenu->actionGeometry(item)))
            << item->text().toStdString() << " is outside the menu";
    }
    const std::string last = items.back()->text().toStdString();
    Key(Qt::Key_Return);
    ASSERT_EQ(mTarget.chosen, std::vector<SInt16>{SInt16(items.size())});
    EXPECT_EQ(mTarget.style.tsFont, FontRegistry::Shared().GetFNum(last));
    // Opened again (its items made anew), the text's family is the marked one.
    Open();
    EXPECT_EQ(Checked(), Items().back());
}

TEST_F(FontMenuReach, EveryFamilyIsChosenWithTheMouseOnTheScreen) {
    Open();
    const QList<QAction*> items = Items();
    ASSERT_GT(items.size(), kAddedFamilies);
    EXPECT_TRUE(Screen().contains(mMenu->geometry()));
    // The wheel brings every family to where a click reaches it.
    std::set<QAction*> reached;
    for (int notch = 0; notch <= items.size() && reached.size() < size_t(items.size()); ++notch) {
        for (QAction* item : items) {
            if (Clickable(item)) {
                reached.insert(item);
            }
        }
        WheelDown();
    }
    for (QAction* item : items) {
        EXPECT_TRUE(reached.count(item) == 1) << item->text().toStdString() << " never came within reach";
    }
    const int count = int(items.size());
    mMenu->hide();
    // A click there chooses it, and the family stays marked: the first, some between, the last.
    // The menu makes its items anew each time it opens.
    for (const int which : {0, count / 4, count / 2, 3 * count / 4, count - 1}) {
        Open();
        QAction* item = Items()[which];
        const std::string name = item->text().toStdString();
        for (int notch = 0; notch <= count && !Clickable(item); ++notch) {
            WheelDown();
        }
        ASSERT_TRUE(Clickable(item)) << name;
        Click(item);
        ASSERT_FALSE(mTarget.chosen.empty());
        EXPECT_EQ(mTarget.chosen.back(), SInt16(which + 1)) << name;
        EXPECT_EQ(mTarget.style.tsFont, FontRegistry::Shared().GetFNum(name));
        EXPECT_FALSE(mMenu->isVisible());
        Open();
        EXPECT_EQ(Checked(), Items()[which]) << name;
        mMenu->hide();
    }
}
