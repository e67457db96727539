#include "QtMenuBars.h"

#include "EntryPointGuard.h"
#include "Events.h"
#include "LCommander.h"
#include "LMenuBar.h"
#include "MacRoman.h"
#include "QtWindowHost.h"
#include "UMenuBarDisplay.h"

#include <QAction>
#include <QApplication>
#include <QFont>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTimer>

namespace {

QString ToQt(const Str255& s) {
    return QString::fromStdString(MacRomanToUtf8(s.View()));
}

QKeySequence KeyOf(const SMenuItemResource& item) {
    if (item.keyChar == 0) {
        return {};
    }
    int key = int(MacRomanToUnicode(item.keyChar));
    if (key >= 'a' && key <= 'z') {
        key -= 'a' - 'A';
    }
    int modifiers = Qt::CTRL;
    if ((item.keyModifiers & shiftKey) != 0) {
        modifiers |= Qt::SHIFT;
    }
    if ((item.keyModifiers & optionKey) != 0) {
        modifiers |= Qt::ALT;
    }
    return QKeySequence(modifiers | key);
}

// Option held with a click on an item chooses the item's Option form (the command reads the
// modifiers), so pressing Alt while a menu is open must leave it open: the style would close it
// and take the keyboard to the menu bar. The application's modifier tracking has seen the key
// before the menu does.
class KeepOpenOnAlt final : public QObject {
public:
    static void Install(QMenu& menu) {
        static KeepOpenOnAlt filter;
        menu.installEventFilter(&filter);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) {
            return false;
        }
        const int key = static_cast<QKeyEvent*>(event)->key();
        return key == Qt::Key_Alt || key == Qt::Key_AltGr;
    }
};

// A menu taller than the screen scrolls (arrows at its ends, the wheel, the arrow keys) instead of
// being laid out in columns: the columns of a Font menu with a few hundred families run off the
// screen's right edge, and the families there could not be chosen at all.
class ScrollingMenuStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    static QStyle* Shared() {
        static QPointer<ScrollingMenuStyle> style;
        if (style == nullptr) {
            // On the application's own style, and gone with the application.
            style = new ScrollingMenuStyle(QStyleFactory::create(QApplication::style()->name()));
            style->setParent(qApp);
        }
        return style;
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_Menu_Scrollable) {
            return 1;
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

void Prepare(QMenu& menu) {
    KeepOpenOnAlt::Install(menu);
    menu.setStyle(ScrollingMenuStyle::Shared());
}

// Fills a Qt menu from a menu of the model; submenus come along.
void Fill(QMenu& qtMenu, ResIDT menuID) {
    qtMenu.clear();
    LMenuBar* bar = LMenuBar::GetCurrentMenuBar();
    LMenu* menu = bar != nullptr ? bar->FetchMenu(menuID) : nullptr;
    if (menu == nullptr) {
        return;
    }
    qtMenu.setTitle(ToQt(menu->GetTitle()));
    qtMenu.setEnabled(menu->IsEnabled());
    for (SInt16 index = 1; index <= menu->CountItems(); ++index) {
        const SMenuItemResource& item = menu->GetItem(index);
        if (item.separator) {
            qtMenu.addSeparator();
            continue;
        }
        if (item.submenu != 0) {
            QMenu* sub = qtMenu.addMenu(QString::fromStdString(item.text));
            Prepare(*sub);
            sub->setEnabled(item.enabled);
            const ResIDT subID = item.submenu;
            QObject::connect(sub, &QMenu::aboutToShow, sub, [sub, subID] {
                CatchAtEntryPoint("menu", [&] {
                    if (LMenuBar* current = LMenuBar::GetCurrentMenuBar()) {
                        if (LMenu* model = current->FetchMenu(subID)) {
                            current->UpdateMenu(*model);
                        }
                    }
                    Fill(*sub, subID);
                });
            });
            continue;
        }
        QAction* action = qtMenu.addAction(QString::fromStdString(item.text));
        action->setEnabled(item.enabled);
        if (item.mark != noMark) {
            action->setCheckable(true);
            action->setChecked(true);
        }
        if (item.style != 0) {
            QFont font = action->font();
            font.setBold((item.style & bold) != 0);
            font.setItalic((item.style & italic) != 0);
            font.setUnderline((item.style & underline) != 0);
            action->setFont(font);
        }
        // Shown only: the application obeys key equivalents itself, after asking their status.
        action->setShortcut(KeyOf(item));
        action->setShortcutContext(Qt::WidgetShortcut);
        const CommandT command = menu->CommandFromIndex(index);
        QObject::connect(action, &QAction::triggered, action, [command] {
            CatchAtEntryPoint("menu command", [&] { LCommander::ProcessUserCommand(command); });
        });
    }
}

// Keeps a Qt menu bar in step with the model.
class MenuBarView final : public QMenuBar {
public:
    MenuBarView() {
        Rebuild();
        mWatch.setInterval(250);
        QObject::connect(&mWatch, &QTimer::timeout, this, [this] {
            if (mSeen != LMenu::GetChangeCount() || mBar != LMenuBar::GetCurrentMenuBar()) {
                Rebuild();
            }
        });
        mWatch.start();
    }

private:
    void Rebuild() {
        clear();
        mBar = LMenuBar::GetCurrentMenuBar();
        mSeen = LMenu::GetChangeCount();
        if (mBar == nullptr) {
            return;
        }
        for (LMenu* menu : mBar->GetMenus()) {
            auto* qtMenu = new QMenu(this);
            Prepare(*qtMenu);
            const ResIDT id = menu->GetMenuID();
            Fill(*qtMenu, id);
            QObject::connect(qtMenu, &QMenu::aboutToShow, qtMenu, [this, qtMenu, id] {
                if (QWidget* focus = QApplication::focusWidget(); focus != this && focus != nullptr) {
                    mKeysBefore = focus;
                }
                CatchAtEntryPoint("menu", [&] {
                    if (LMenuBar* bar = LMenuBar::GetCurrentMenuBar()) {
                        if (LMenu* model = bar->FetchMenu(id)) {
                            bar->UpdateMenu(*model);
                        }
                    }
                    Fill(*qtMenu, id);
                    mSeen = LMenu::GetChangeCount();
                });
            });
            // Escape in an open menu closes it and leaves the bar holding the keyboard, its title
            // lit: the next Escape would only put out the title, and the key after it reach the
            // window unexpected. Once a menu has closed, whatever closed it, the keys go back to
            // where they went before it opened.
            QObject::connect(qtMenu, &QMenu::aboutToHide, this,
                             [this] { QTimer::singleShot(0, this, [this] { GiveBackTheKeys(); }); });
            addMenu(qtMenu);
        }
    }

    void GiveBackTheKeys() {
        if (!hasFocus() || QApplication::activePopupWidget() != nullptr) {
            return; // the keys went elsewhere, or another menu of the bar is open
        }
        // Losing the focus ends the bar's keyboard navigation.
        if (mKeysBefore != nullptr && mKeysBefore->isVisible()) {
            mKeysBefore->setFocus(Qt::PopupFocusReason);
        } else {
            clearFocus();
        }
    }

    QTimer mWatch;
    LMenuBar* mBar = nullptr;
    UInt32 mSeen = 0;
    QPointer<QWidget> mKeysBefore; // what had the keys when a menu of the bar opened
};

} // namespace

QMenuBar* NewQtMenuBar() {
    return new MenuBarView;
}

void InstallQtMenuBars() {
    UMenuBarDisplay::InstallAttacher([](LWindow& window) { QtSetMenuBar(window, NewQtMenuBar()); });
}
