// Controls, menu bars and cursors hosted in Qt (offscreen platform).

#include "ControlTheme.h"
#include "Cursors.h"
#include "LApplication.h"
#include "LEditText.h"
#include "LListBox.h"
#include "LMenuBar.h"
#include "QDHost.h"
#include "QtControlTheme.h"
#include "QtCursors.h"
#include "QtMenuBars.h"
#include "QtNativeControls.h"
#include "QtWindowHost.h"
#include "StDialogHandler.h"
#include "TestResources.h"
#include "UMenuBarDisplay.h"
#include "UReanimator.h"
#include "URegistrar.h"
#include "WindowHost.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

class QtHosted : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFrameworkClasses();
        InstallQtWindowHosts();
        InstallQtNativeControls();
        InstallQtControlTheme();
        InstallQtCursors();
        InstallQtMenuBars();
    }
    void TearDown() override {
        WindowHost::InstallFactory(nullptr);
        NativeControl::InstallFactory(nullptr);
        ControlTheme::Install(nullptr);
        CursorDisplay::Install(nullptr);
        UMenuBarDisplay::InstallAttacher(nullptr);
    }
    StTestResources mResources;
};

struct MessageLog : LListener {
    std::vector<MessageT> messages;
    void ListenToMessage(MessageT message, void*) override { messages.push_back(message); }
};

void SendKey(QWidget* widget, int key, const QString& text,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(widget, &press);
}

// A window of 300 x 200 pixels at (100, 100) shown with the menu bar of menus 128 above its port.
struct WindowWithMenuBar {
    static SWindowInfo Info() {
        SWindowInfo info;
        info.bounds = Rect{100, 100, 300, 400};
        return info;
    }
    WindowWithMenuBar() {
        UMenuBarDisplay::AttachTo(window);
        window.Show();
        port = QtPortWidget(window);
        menuBar = port->window()->findChild<QMenuBar*>();
    }
    LMenuBar bar{128};
    LWindow window{Info()};
    QWidget* port = nullptr;
    QMenuBar* menuBar = nullptr;
};

} // namespace

TEST_F(QtHosted, FieldsAreNativeWidgetsAtTheirFramesAndFollowTyping) {
    StDialogHandler handler(800, nullptr);
    LWindow* dialog = handler.GetDialog();
    MessageLog log;
    UReanimator::LinkListenerToControls(&log, dialog, 800);
    dialog->Show();
    QWidget* port = QtPortWidget(*dialog);
    ASSERT_NE(port, nullptr);
    const QList<QLineEdit*> edits = port->findChildren<QLineEdit*>();
    ASSERT_EQ(edits.size(), 2);
    QLineEdit* staves = nullptr;
    for (QLineEdit* edit : edits) {
        if (edit->geometry() == QRect(140, 10, 60, 22)) {
            staves = edit;
        }
    }
    ASSERT_NE(staves, nullptr);
    EXPECT_EQ(staves->text(), "1");

    staves->selectAll();
    SendKey(staves, Qt::Key_4, "4");
    SendKey(staves, Qt::Key_A, "a"); // a numeric field refuses letters
    SendKey(staves, Qt::Key_2, "2");
    auto* field = dynamic_cast<LEditText*>(dialog->FindPaneByID(801));
    EXPECT_EQ(field->GetValue(), 42);
    EXPECT_EQ(staves->text(), "42");

    // Return in the field presses the default button.
    SendKey(staves, Qt::Key_Return, "\r");
    ASSERT_FALSE(log.messages.empty());
    EXPECT_EQ(log.messages.back(), 900);
}

TEST_F(QtHosted, ThemedControlsDrawIntoThePort) {
    StDialogHandler handler(800, nullptr);
    LWindow* dialog = handler.GetDialog();
    dialog->Show();
    dialog->UpdatePort();
    const QImage& image = *PortImage(*dialog->GetMacPort());
    // The OK button's face is drawn: not all of it is the port's white.
    int drawn = 0;
    for (int y = 200; y < 224; ++y) {
        for (int x = 260; x < 340; ++x) {
            drawn += image.pixel(x, y) != qRgb(255, 255, 255);
        }
    }
    EXPECT_GT(drawn, 100);
}

// An update draws only inside its region: a control there that drew its whole frame (a tab
// control's body under a panel) would cover the panes the update does not draw again.
TEST_F(QtHosted, AnUpdateOfPartOfAControlLeavesThePanesBesideItAsTheyWere) {
    StDialogHandler handler(8900, nullptr);
    LWindow* dialog = handler.GetDialog();
    dialog->Show();
    dialog->UpdatePort();
    const QImage& image = *PortImage(*dialog->GetMacPort());
    const QImage whole = image.copy();
    // Inside the tab control's body, below the panel's caption and check box.
    const Rect corner{320, 200, 340, 260};
    dialog->InvalPortRect(&corner);
    dialog->UpdatePort();
    int changed = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            changed += image.pixel(x, y) != whole.pixel(x, y);
        }
    }
    EXPECT_EQ(changed, 0);
}

// The groove's fill runs from the left end to the handle, and the handle's centre stands where
// the pointer sets the value, also for a slider away from the port's corner.
TEST_F(QtHosted, ASlidersFillEndsAtItsHandleWhichStandsAtItsValue) {
    const auto isFill = [](QRgb p) { return qBlue(p) > qRed(p) + 40; };
    const Rect frame{40, 120, 64, 320};
    for (const SInt32 value : {0, 25, 70, 100}) {
        SCOPED_TRACE(value);
        QImage image(400, 100, QImage::Format_RGB32);
        image.fill(Qt::white);
        std::unique_ptr<GrafPort> port = NewImagePort(image);
        SControlLook look;
        look.part = EControlPart::Slider;
        look.portFrame = frame;
        look.portClip = Rect{0, 0, 100, 400};
        look.min = 0;
        look.max = 100;
        look.value = value;
        ControlTheme::Current().Draw(*port, look);
        const SInt32 centre = ControlTheme::SliderPosition(frame, value, 0, 100);
        int fillEnd = -1;
        int handleLeft = -1;
        int handleRight = -1;
        const int mid = (frame.top + frame.bottom) / 2;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, mid);
            if (isFill(p)) {
                fillEnd = x;
            }
        }
        for (int x = frame.left; x < frame.right; ++x) {
            // The handle stands higher than the groove.
            if (qGray(image.pixel(x, mid - 5)) < 250) {
                handleLeft = handleLeft < 0 ? x : handleLeft;
                handleRight = x;
            }
        }
        ASSERT_GE(handleLeft, 0);
        EXPECT_LE(std::abs((handleLeft + handleRight) / 2 - centre), 2);
        if (value > 0) {
            EXPECT_GE(fillEnd, frame.left);
            EXPECT_LE(fillEnd, handleRight);
        } else {
            EXPECT_LT(fillEnd, handleRight);
        }
    }
}

TEST_F(QtHosted, BevelButtonsWithAPopupMenuShowItsArrowInTheirFrame) {
    const auto darkPixels = [](const QImage& image, const QRect& area) {
        int dark = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                dark += qGray(image.pixel(x, y)) < 100;
            }
        }
        return dark;
    };
    const QRect arrowBand(120, 45, 20, 17); // the right end of the button
    for (const bool hasMenu : {false, true}) {
        SCOPED_TRACE(hasMenu ? "with a menu" : "without");
        QImage image(200, 100, QImage::Format_RGB32);
        image.fill(Qt::white);
        std::unique_ptr<GrafPort> port = NewImagePort(image);
        SControlLook look;
        look.part = EControlPart::BevelButton;
        look.portFrame = Rect{40, 60, 66, 140}; // away from the port's corner
        look.portClip = Rect{0, 0, 100, 200};
        look.title = Str255("Kind");
        look.hasMenu = hasMenu;
        ControlTheme::Current().Draw(*port, look);
        EXPECT_EQ(darkPixels(image, arrowBand) > 8, hasMenu);
        EXPECT_EQ(darkPixels(image, QRect(0, 0, 200, 38)), 0);  // nothing above the button
        EXPECT_GT(darkPixels(image, QRect(80, 45, 40, 17)), 8); // the title
    }
}

TEST_F(QtHosted, MenuBarItemsTakeTheirStatusAsTheMenuOpens) {
    LApplication app;
    LMenuBar bar(128);
    struct Target : LCommander {
        explicit Target(LCommander* super) : LCommander(super) {}
        bool canCut = false;
        int cuts = 0;
        Boolean ObeyCommand(CommandT command, void* param) override {
            if (command == cmd_Cut) {
                ++cuts;
                return true;
            }
            return LCommander::ObeyCommand(command, param);
        }
        void FindCommandStatus(CommandT command, Boolean& enabled, Boolean& usesMark, UInt16& mark,
                               Str255& name) override {
            if (command == cmd_Cut) {
                enabled = canCut;
            } else if (command == 6040) {
                enabled = true;
                usesMark = true;
                mark = checkMark;
            } else {
                LCommander::FindCommandStatus(command, enabled, usesMark, mark, name);
            }
        }
    } target(&app);
    LCommander::SwitchTarget(&target);

    std::unique_ptr<QMenuBar> qtBar(NewQtMenuBar());
    const QList<QAction*> menus = qtBar->actions();
    ASSERT_EQ(menus.size(), 2);
    EXPECT_EQ(menus[1]->text(), "Edit");
    QMenu* edit = menus[1]->menu();
    const auto find = [&](const QString& text) -> QAction* {
        for (QAction* action : edit->actions()) {
            if (action->text() == text) {
                return action;
            }
        }
        return nullptr;
    };
    emit edit->aboutToShow();
    ASSERT_NE(find("Cut"), nullptr);
    EXPECT_FALSE(find("Cut")->isEnabled());
    EXPECT_TRUE(find("Show Rulers")->isChecked());
    EXPECT_EQ(find("Add Page")->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    find("Cut")->trigger(); // Qt refuses disabled actions; the command would be refused too
    EXPECT_EQ(target.cuts, 0);

    target.canCut = true;
    emit edit->aboutToShow();
    EXPECT_TRUE(find("Cut")->isEnabled());
    find("Cut")->trigger();
    EXPECT_EQ(target.cuts, 1);
    LCommander::SwitchTarget(&app);
}

// Alt pressed while a menu is open leaves it open, so that Alt held with the click on an item
// chooses the item's Option form.
TEST_F(QtHosted, AltPressedInAnOpenMenuLeavesItOpen) {
    LApplication app;
    LMenuBar bar(128);
    std::unique_ptr<QMenuBar> qtBar(NewQtMenuBar());
    const QList<QAction*> menus = qtBar->actions();
    ASSERT_EQ(menus.size(), 2);
    QMenu* edit = menus[1]->menu();
    edit->popup(QPoint(100, 100));
    ASSERT_TRUE(edit->isVisible());
    SendKey(edit, Qt::Key_Alt, QString(), Qt::AltModifier);
    EXPECT_TRUE(edit->isVisible());
    SendKey(edit, Qt::Key_Escape, QString());
    EXPECT_FALSE(edit->isVisible()); // other keys reach the menu as before
}

// Escape in an open menu closes it and gives the keys back to the window at once: the next key,
// an Escape too, goes to the window, not to the menu bar.
TEST_F(QtHosted, AMenuClosedByEscapeGivesTheKeysBackToTheWindow) {
    WindowWithMenuBar shown;
    QWidget* port = shown.port;
    QMenuBar* menuBar = shown.menuBar;
    ASSERT_NE(menuBar, nullptr);
    for (int closing = 0; closing < 2; ++closing) {
        SCOPED_TRACE(closing);
        // The offscreen platform moves the activation to each popup shown: the window is made
        // active again as a window system gives it back when its menu closes.
        QApplication::setActiveWindow(port->window());
        port->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), port);
        QAction* edit = menuBar->actions()[1];
        menuBar->setActiveAction(edit);
        ASSERT_TRUE(edit->menu()->isVisible());
        SendKey(edit->menu(), Qt::Key_Escape, QString());
        EXPECT_FALSE(edit->menu()->isVisible());
        // What the program posted for itself once the menu closed, without the platform's
        // window activation.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        EXPECT_EQ(QApplication::focusWidget(), port);
        EXPECT_FALSE(menuBar->hasFocus());
    }
}

TEST_F(QtHosted, WindowsGetTheMenuBarAboveTheirPort) {
    WindowWithMenuBar shown;
    QWidget* port = shown.port;
    QMenuBar* menuBar = shown.menuBar;
    ASSERT_NE(menuBar, nullptr);
    EXPECT_GT(menuBar->sizeHint().height(), 0);
    EXPECT_EQ(port->window()->height(), 200 + menuBar->sizeHint().height());
    const Rect bounds = shown.window.GetGlobalBounds();
    EXPECT_EQ(bounds.Width(), 300);
    EXPECT_EQ(bounds.Height(), 200); // the port keeps its size
}

TEST_F(QtHosted, CursorsShowOverThePorts) {
    SWindowInfo info;
    LWindow window(info);
    QWidget* port = QtPortWidget(window);
    SetCursor(GetCursor(crossCursor));
    EXPECT_EQ(GetCursorKind(), ECursorKind::Cross);
    EXPECT_EQ(port->cursor().shape(), Qt::CrossCursor);
    CursPtr stretch = GetCursor(200);
    ASSERT_NE(stretch, nullptr);
    SetCursor(stretch);
    EXPECT_EQ(port->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(port->cursor().hotSpot(), QPoint(7, 7));
    EXPECT_EQ(GetCursor(4242), nullptr);
    EXPECT_EQ(ResError(), resNotFound);
    InitCursor();
    EXPECT_EQ(port->cursor().shape(), Qt::ArrowCursor);
}
