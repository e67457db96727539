// Windows hosted in Qt widgets (offscreen platform): update drawing before the port is shown,
// clicks from the port widget to the pane tree, close box, title and modified mark, bounds.

#include "QtWindowHost.h"
#include "EntryPointGuard.h"
#include "Geometry.h"
#include "LException.h"
#include "LView.h"
#include "LWindow.h"
#include "QDHost.h"
#include "QuickDraw.h"
#include "TPaneRef.h"
#include "UDeferredDelete.h"
#include "WindowHost.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

class FillView : public LView {
public:
    FillView(const SPaneInfo& pane, const SViewInfo& view) : LView(pane, view) {}
    void DrawSelf() override {
        Rect frame;
        CalcLocalFrameRect(frame);
        PaintRect(&frame);
    }
    void ClickSelf(const SMouseDownEvent& event) override {
        ++clicks;
        local = event.whereLocal;
        if (throwOnClick) {
            throw LException(-50);
        }
    }
    int clicks = 0;
    Point local;
    bool throwOnClick = false;
};

class QtWindows : public ::testing::Test {
protected:
    QtWindows() { InstallQtWindowHosts(); }
    ~QtWindows() override {
        WindowHost::InstallFactory(nullptr);
        UDeferredDelete::Flush();
    }

    static SWindowInfo Info(EWindowKind kind, const char* title) {
        SWindowInfo info;
        info.kind = kind;
        info.title = Str255(title);
        info.bounds = MakeRect(60, 50, 260, 200);
        return info;
    }
    static QWidget* TopWidgetTitled(const QString& title) {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->windowTitle().startsWith(title)) {
                return w;
            }
        }
        return nullptr;
    }
    static void ProcessEventsUntil(const std::function<bool()>& done) {
        QElapsedTimer timer;
        timer.start();
        while (!done() && timer.elapsed() < 2000) {
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        }
    }
};

TEST_F(QtWindows, UpdatesDrawIntoThePortAndClicksReachThePane) {
    LWindow window(Info(EWindowKind::Document, "Drawing"));
    SPaneInfo pane;
    pane.paneID = 7;
    pane.left = 20;
    pane.top = 30;
    pane.width = 40;
    pane.height = 25;
    pane.superView = &window;
    SViewInfo view;
    view.imageSize = {100, 100};
    auto* fill = new FillView(pane, view);
    fill->ScrollImageTo(10, 5, false);
    window.Show();
    ProcessEventsUntil([&] { return !window.HasUpdate(); });
    ASSERT_FALSE(window.HasUpdate());
    const QImage& image = *PortImage(*window.GetMacPort());
    EXPECT_EQ(image.pixel(20, 30) & 0xFFFFFF, 0x000000u);
    EXPECT_EQ(image.pixel(59, 54) & 0xFFFFFF, 0x000000u);
    EXPECT_EQ(image.pixel(60, 30) & 0xFFFFFF, 0xFFFFFFu);

    QWidget* top = TopWidgetTitled("Drawing");
    ASSERT_NE(top, nullptr);
    QWidget* port = top->findChild<QWidget*>();
    ASSERT_NE(port, nullptr);
    const QPoint at(25, 40); // port point inside the pane
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(port->mapToGlobal(at)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(port, &press);
    EXPECT_EQ(fill->clicks, 1);
    EXPECT_EQ(fill->local, (Point{40 - 30 + 5, 25 - 20 + 10})); // image coordinates

    // An exception from a click is dropped at the entry point.
    fill->throwOnClick = true;
    const unsigned long dropped = DroppedExceptionCount();
    QApplication::sendEvent(port, &press);
    EXPECT_EQ(fill->clicks, 2);
    EXPECT_EQ(DroppedExceptionCount(), dropped + 1);
}

TEST_F(QtWindows, TitleModifiedMarkAndCloseBoxByKind) {
    auto* palette = new LWindow(Info(EWindowKind::Floating, "Palette"));
    palette->Show();
    QWidget* paletteTop = TopWidgetTitled("Palette");
    ASSERT_NE(paletteTop, nullptr);
    paletteTop->close(); // the close box
    EXPECT_FALSE(palette->IsVisible());
    EXPECT_EQ(LWindow::GetWindowList().FetchIndexOf(palette) != index_Bad, true); // hidden, not gone
    delete palette;

    TPaneRef<LWindow> document = new LWindow(Info(EWindowKind::Document, "Score"));
    document->Show();
    document->SetModifiedMark(true);
    QWidget* docTop = TopWidgetTitled("Score");
    ASSERT_NE(docTop, nullptr);
    EXPECT_TRUE(docTop->isWindowModified());
    document->SetTitle("Renamed");
    EXPECT_EQ(docTop->windowTitle(), QStringLiteral("Renamed[*]"));
    docTop->close();
    EXPECT_FALSE(document->IsVisible());
    UDeferredDelete::Flush();
    EXPECT_EQ(document.Get(), nullptr); // a window of its own closes for good
}

TEST_F(QtWindows, AnUnchangedModifiedMarkLeavesTheWindowAlone) {
    // The document sets its mark at every idle moment; a window that heard of it each time
    // rewrote its title, and the window system's answer kept the run loop from ever sleeping.
    struct Counter : QObject {
        int changes = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            changes += event->type() == QEvent::ModifiedChange ? 1 : 0;
            return false;
        }
    } counter;
    TPaneRef<LWindow> document = new LWindow(Info(EWindowKind::Document, "Marked"));
    document->Show();
    QWidget* top = TopWidgetTitled("Marked");
    ASSERT_NE(top, nullptr);
    top->installEventFilter(&counter);
    for (const bool modified : {true, true, true, false, false, true}) {
        document->SetModifiedMark(modified);
        EXPECT_EQ(top->isWindowModified(), modified);
    }
    EXPECT_EQ(counter.changes, 3) << "only the three changes reach the window";
    top->removeEventFilter(&counter);
    delete document.Get();
}

// A floating window leaves the keyboard to the scores; with none shown it takes the keyboard, so
// that key equivalents such as New and Quit still reach the program.
TEST_F(QtWindows, FloatingWindowsTakeTheKeyboardOnlyWhileNoDocumentIsShown) {
    TPaneRef<LWindow> palette = new LWindow(Info(EWindowKind::Floating, "Palette"));
    palette->Show();
    QWidget* paletteTop = TopWidgetTitled("Palette");
    ASSERT_NE(paletteTop, nullptr);
    const auto refusesKeys = [&] { return paletteTop->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus); };
    EXPECT_FALSE(refusesKeys());

    TPaneRef<LWindow> document = new LWindow(Info(EWindowKind::Document, "Score"));
    document->Show();
    EXPECT_TRUE(refusesKeys());
    EXPECT_TRUE(paletteTop->isVisible()) << "changing the flags must not leave the palette hidden";

    const QRect where = paletteTop->geometry();
    document->Hide();
    EXPECT_FALSE(refusesKeys());
    EXPECT_TRUE(paletteTop->isVisible());
    EXPECT_EQ(paletteTop->geometry(), where);

    document->Show();
    EXPECT_TRUE(refusesKeys());
    delete document.Get(); // a score window closed for good
    EXPECT_FALSE(refusesKeys());
    delete palette.Get();
}

// A window manager keeps a window above the one it is transient for and raises it with it: each
// floating window is transient for the front score window, following it as another comes forward,
// shows or goes, and for none while no score shows.
TEST_F(QtWindows, FloatingWindowsAreTransientForTheFrontScoreWindow) {
    TPaneRef<LWindow> shown = new LWindow(Info(EWindowKind::Floating, "Shown palette"));
    TPaneRef<LWindow> later = new LWindow(Info(EWindowKind::Floating, "Later palette"));
    shown->Show();
    QWidget* shownTop = TopWidgetTitled("Shown palette");
    ASSERT_NE(shownTop, nullptr);
    const auto transientFor = [](QWidget* top) {
        return top->windowHandle() != nullptr ? top->windowHandle()->transientParent() : nullptr;
    };
    EXPECT_EQ(transientFor(shownTop), nullptr) << "no score shows";

    TPaneRef<LWindow> first = new LWindow(Info(EWindowKind::Document, "First score"));
    first->Show();
    first->Select();
    QWindow* firstWindow = TopWidgetTitled("First score")->windowHandle();
    ASSERT_NE(firstWindow, nullptr);
    EXPECT_EQ(transientFor(shownTop), firstWindow) << "a score shown";

    TPaneRef<LWindow> second = new LWindow(Info(EWindowKind::Document, "Second score"));
    second->Show();
    second->Select();
    QWindow* secondWindow = TopWidgetTitled("Second score")->windowHandle();
    EXPECT_EQ(transientFor(shownTop), secondWindow) << "a new score in front";

    later->Show();
    EXPECT_EQ(transientFor(TopWidgetTitled("Later palette")), secondWindow) << "a palette shown over scores";

    first->Select();
    EXPECT_EQ(transientFor(shownTop), firstWindow) << "the first score brought forward";
    EXPECT_EQ(transientFor(TopWidgetTitled("Later palette")), firstWindow);

    first->Hide();
    EXPECT_EQ(transientFor(shownTop), secondWindow) << "the front score hidden";
    delete second.Get();
    EXPECT_EQ(transientFor(shownTop), nullptr) << "the last score closed";
    EXPECT_TRUE(shownTop->isVisible());
    delete first.Get();
    delete later.Get();
    delete shown.Get();
}

// The menu bar above a score's port is part of its window: a score placed at the top of the
// available area keeps its menu bar on the screen too.
TEST_F(QtWindows, AMenuBarAboveThePortStaysOnTheScreen) {
    const Rect screen = LWindow::GetAvailableScreenBounds();
    TPaneRef<LWindow> document = new LWindow(Info(EWindowKind::Document, "Score"));
    auto* bar = new QMenuBar;
    bar->addMenu(QStringLiteral("File"));
    QtSetMenuBar(*document, bar);
    const int barHeight = bar->sizeHint().height();
    ASSERT_GT(barHeight, 0);
    document->DoSetBounds(MakeRect(screen.left + 10, screen.top, screen.left + 310, screen.top + 200));
    document->Show();
    QWidget* top = TopWidgetTitled("Score");
    ASSERT_NE(top, nullptr);
    EXPECT_GE(top->geometry().top(), screen.top);
    EXPECT_EQ(document->GetGlobalBounds().top, screen.top + barHeight);
    delete document.Get();
}

// Hidden, a window is where it was last shown, also when the user moved it there: the palettes'
// places are read at quit, hidden ones too, and a palette shown again comes back there.
TEST_F(QtWindows, AHiddenWindowKeepsThePlaceTheUserMovedItTo) {
    TPaneRef<LWindow> palette = new LWindow(Info(EWindowKind::Floating, "Moved palette"));
    palette->Show();
    QWidget* top = TopWidgetTitled("Moved palette");
    ASSERT_NE(top, nullptr);
    const Rect placed = palette->GetGlobalBounds();
    top->setGeometry(top->geometry().translated(30, 40));
    const Rect moved = palette->GetGlobalBounds();
    ASSERT_EQ(moved, MakeRect(placed.left + 30, placed.top + 40, placed.right + 30, placed.bottom + 40));
    palette->Hide();
    EXPECT_EQ(palette->GetGlobalBounds(), moved);
    palette->Show();
    EXPECT_EQ(palette->GetGlobalBounds(), moved);
    delete palette.Get();
}

// The window system may tell a hidden window the size its system window was made with (a palette
// whose window was made early, to learn its frame): shown and placed later, the palette has the
// size the program gave it, and so has its port meanwhile.
TEST_F(QtWindows, AHiddenWindowKeepsItsSizeWhateverTheWindowSystemTellsIt) {
    SWindowInfo info = Info(EWindowKind::Floating, "Small palette");
    info.resizable = false;
    info.bounds = MakeRect(100, 60, 224, 184);
    TPaneRef<LWindow> palette = new LWindow(info);
    QWidget* top = TopWidgetTitled("Small palette");
    ASSERT_NE(top, nullptr);
    // As the window system reports a geometry: the system window's, then a resize event.
    top->winId();
    QWindow* handle = top->windowHandle();
    handle->setGeometry(0, 0, 640, 480);
    QResizeEvent told(QSize(640, 480), QSize(124, 124));
    QApplication::sendEvent(handle, &told);
    ASSERT_EQ(top->size(), QSize(640, 480)) << "the window system told the hidden window another size";

    EXPECT_EQ(palette->GetGlobalBounds(), info.bounds);
    SDimension32 frame;
    palette->GetFrameSize(frame);
    EXPECT_EQ(frame, (SDimension32{124, 124})) << "the port keeps its size";
    // Moved before it shows, as the program moves a window: its size kept, its place changed.
    Rect bounds = palette->GetGlobalBounds();
    OffsetRect(bounds, 0, 37);
    palette->DoSetBounds(bounds);
    palette->Show();
    EXPECT_EQ(palette->GetGlobalBounds(), MakeRect(100, 97, 224, 221));
    EXPECT_EQ(top->size(), QSize(124, 124));
    palette->GetFrameSize(frame);
    EXPECT_EQ(frame, (SDimension32{124, 124}));
    delete palette.Get();
}

// A completion list (as a file dialog's name field shows one) is made with no parent: it stands
// over the window typed in, never over the program's hidden leader window.
TEST_F(QtWindows, APopupMadeWithoutAParentStandsOverTheWindowTypedIn) {
    QWidget dialog;
    dialog.setWindowTitle("Open Score");
    auto* name = new QLineEdit(&dialog);
    auto* completer = new QCompleter(QStringList{"solo.ks", "sheet.ks", "duet.ks"}, &dialog);
    name->setCompleter(completer);
    dialog.show();
    dialog.activateWindow();
    ProcessEventsUntil([&] { return QApplication::activeWindow() == &dialog; });
    ASSERT_EQ(QApplication::activeWindow(), &dialog);
    name->setFocus();

    completer->setCompletionPrefix("s");
    completer->complete();
    QWidget* list = completer->popup();
    ASSERT_TRUE(list->isVisible());
    ASSERT_EQ(list->parentWidget(), nullptr) << "the list was made with no parent";
    ASSERT_NE(list->windowHandle(), nullptr);
    EXPECT_EQ(list->windowHandle()->transientParent(), dialog.windowHandle());
    list->hide();
}

TEST_F(QtWindows, BoundsStayWithinTheAvailableScreen) {
    const Rect screen = LWindow::GetAvailableScreenBounds();
    SWindowInfo info = Info(EWindowKind::Document, "Big");
    info.bounds = MakeRect(screen.right - 50, screen.top - 40, screen.right + 5000, screen.top + 300);
    LWindow window(info);
    const Rect bounds = window.GetGlobalBounds();
    Rect inside;
    SectRect(bounds, screen, inside);
    EXPECT_EQ(inside, bounds);
    EXPECT_EQ(bounds.Width(), screen.Width());
    EXPECT_EQ(bounds.Height(), 340);
    SDimension32 frame;
    window.GetFrameSize(frame);
    EXPECT_EQ(frame, (SDimension32{bounds.Width(), bounds.Height()}));
    EXPECT_EQ(PortImage(*window.GetMacPort())->width(), bounds.Width());
}

} // namespace
