#include "QtWindowHost.h"

#include "EntryPointGuard.h"
#include "LScroller.h"
#include "LWindow.h"
#include "MacRoman.h"
#include "MouseTracking.h"
#include "QDHost.h"
#include "QtDragAndDrop.h"
#include "QtEvents.h"
#include "QtWaylandFrames.h"
#include "QtWindowManager.h"
#include "StQtModalDialog.h"
#include "TPaneRef.h"
#include "TickClock.h"
#include "WASTE.h"
#include "WindowHost.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QImage>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPlatformSurfaceEvent>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <set>

namespace {

// Keeps the floating windows above the front score window (defined with the window hosts); front,
// when given, is the score window coming to the front.
void ArrangeFloaters(const QWidget* showing = nullptr, LWindow* front = nullptr);

QImage& ImageOf(LWindow& window) {
    return *PortImage(*window.GetMacPort());
}

// Shows the port image and turns input into event records for the window.
class PortWidget final : public QWidget {
public:
    PortWidget(LWindow& window, QWidget* parent) : QWidget(parent), mWindow(window), mDrops(window, *this) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setMouseTracking(true);
        // A floating window's port gets the keyboard only while its window may take it (no
        // score shown).
        setFocusPolicy(Qt::StrongFocus);
    }

    qint64 shownKey = 0;

    // Input methods are offered only while a text of this window takes their text; the input
    // method is told when that changes and when the caret moves, so its window follows the caret.
    void SyncInputMethod() {
        Rect caret{};
        const bool enabled = WEInputMethodTargetIn(mWindow.GetMacPort(), &caret);
        if (enabled != testAttribute(Qt::WA_InputMethodEnabled)) {
            setAttribute(Qt::WA_InputMethodEnabled, enabled);
            if (hasFocus()) {
                QGuiApplication::inputMethod()->update(Qt::ImEnabled | Qt::ImCursorRectangle);
            }
        } else if (enabled && caret != mCaret && hasFocus()) {
            QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle);
        }
        mCaret = enabled ? caret : Rect{};
    }

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override {
        switch (query) {
        case Qt::ImEnabled:
            return testAttribute(Qt::WA_InputMethodEnabled);
        case Qt::ImCursorRectangle: {
            Rect caret{};
            if (WEInputMethodTargetIn(mWindow.GetMacPort(), &caret)) {
                return QRect(caret.left, caret.top, caret.Width(), caret.Height());
            }
            return QRect();
        }
        default:
            return QWidget::inputMethodQuery(query);
        }
    }

protected:
    // Only committed text is taken; the text being composed stays in the input method's window.
    void inputMethodEvent(QInputMethodEvent* event) override {
        event->accept();
        const std::string text = event->commitString().toStdString();
        if (!text.empty()) {
            CatchAtEntryPoint("window input method", [&] { WEInputMethodText(text); });
            SyncInputMethod();
        }
    }

    void focusInEvent(QFocusEvent* event) override {
        SyncInputMethod();
        QWidget::focusInEvent(event);
    }

    void paintEvent(QPaintEvent* event) override {
        const QImage& image = ImageOf(mWindow);
        QPainter painter(this);
        painter.drawImage(event->rect().topLeft(), image, event->rect());
        shownKey = image.cacheKey();
    }

    void mousePressEvent(QMouseEvent* event) override {
        event->accept();
        if (event->button() != Qt::LeftButton) {
            return;
        }
        const EventRecord record = EventRecordFromMouse(*event);
        CatchAtEntryPoint("window mouse-down", [&] { mWindow.DispatchHostEvent(record); });
        SyncInputMethod();
    }

    void mouseMoveEvent(QMouseEvent* event) override {
        event->accept();
        if (InMouseTracking()) {
            return;
        }
        EventRecord record;
        record.when = TickCount();
        const QPoint global = event->globalPosition().toPoint();
        record.where = Point{global.y(), global.x()};
        record.modifiers = ModifiersFromQt(event->modifiers());
        CatchAtEntryPoint("window cursor", [&] { mWindow.AdjustCursor(record); });
    }

    void keyPressEvent(QKeyEvent* event) override {
        EventRecord record;
        if (!EventRecordFromKey(*event, record)) {
            QWidget::keyPressEvent(event);
            return;
        }
        event->accept();
        CatchAtEntryPoint("window key", [&] { mWindow.DispatchHostEvent(record); });
        SyncInputMethod();
    }

    // The wheel scrolls the scroller under the mouse by whole notches; fine-grained wheels add up
    // to notches.
    void wheelEvent(QWheelEvent* event) override {
        event->accept();
        if (InMouseTracking()) {
            return;
        }
        mWheel += event->angleDelta();
        const int notchesH = mWheel.x() / kWheelNotch;
        const int notchesV = mWheel.y() / kWheelNotch;
        if (notchesH == 0 && notchesV == 0) {
            return;
        }
        mWheel -= QPoint(notchesH * kWheelNotch, notchesV * kWheelNotch);
        const QPoint at = event->position().toPoint();
        CatchAtEntryPoint("window wheel", [&] {
            if (LScroller* scroller = LScroller::FindScrollerAt(mWindow, at.x(), at.y())) {
                // Turning the wheel away from the user shows what lies above and to the left.
                scroller->WheelScroll(-notchesH, -notchesV);
            }
        });
    }

    // Tab and Backtab are keys of the program, not focus moves.
    bool focusNextPrevChild(bool) override { return false; }

    bool event(QEvent* event) override {
        if (event->type() != QEvent::ToolTip) {
            return QWidget::event(event);
        }
        const auto* help = static_cast<QHelpEvent*>(event);
        std::string tip;
        Rect area{};
        CatchAtEntryPoint("window tool tip", [&] {
            tip = mWindow.ToolTipAt(Point{help->y(), help->x()}, area);
        });
        if (tip.empty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), QString::fromStdString(tip), this,
                               QRect(area.left, area.top, area.Width(), area.Height()));
        }
        return true;
    }

    void dragEnterEvent(QDragEnterEvent* event) override { mDrops.Enter(*event); }
    void dragMoveEvent(QDragMoveEvent* event) override { mDrops.Move(*event); }
    void dragLeaveEvent(QDragLeaveEvent* event) override { mDrops.Leave(*event); }
    void dropEvent(QDropEvent* event) override { mDrops.Drop(*event); }

private:
    static constexpr int kWheelNotch = 120; // angle delta of one notch, in eighths of a degree
    LWindow& mWindow;
    QtDropReceiver mDrops;
    QPoint mWheel;
    Rect mCaret{};
};

// The top-level widget: title, close box, activation, size.
class TopWidget final : public QWidget {
public:
    explicit TopWidget(LWindow& window) : QWidget(nullptr, FlagsFor(window)), mWindow(window) {
        port = new PortWidget(window, this);
        if (window.GetKind() == EWindowKind::Floating) {
            setAttribute(Qt::WA_ShowWithoutActivating);
            // A palette is seldom the active window, and its buttons are named by their tips.
            setAttribute(Qt::WA_AlwaysShowToolTips);
            port->setAttribute(Qt::WA_AlwaysShowToolTips);
        }
        if (window.GetKind() == EWindowKind::Modal) {
            setWindowModality(Qt::ApplicationModal);
        }
    }

    PortWidget* port;

protected:
    void closeEvent(QCloseEvent* event) override {
        // The window decides: it hides, asks its document, or closes itself later.
        event->ignore();
        if (!mWindow.HasEnded()) {
            CatchAtEntryPoint("window close box", [&] { mWindow.ClickInGoAway(); });
        }
    }

    void resizeEvent(QResizeEvent*) override {
        const int bar = MenuBarHeight();
        if (menuBar != nullptr) {
            menuBar->setGeometry(0, 0, width(), bar);
        }
        port->setGeometry(0, bar, width(), height() - bar);
        // A hidden window keeps the size the program gave it: the window system may tell one of
        // its own meanwhile (the size its window was made with), which is no size of the user's.
        if (isVisible() && width() > 0 && height() - bar > 0) {
            CatchAtEntryPoint("window resize", [&] { mWindow.HostResized(width(), height() - bar); });
        }
    }

public:
    // A menu bar above the port (the port keeps its size; the window grows).
    QWidget* menuBar = nullptr;
    int MenuBarHeight() const { return menuBar != nullptr ? menuBar->sizeHint().height() : 0; }

    void changeEvent(QEvent* event) override {
        // A window that is going (this widget with it) takes no activation the window system
        // delivers meanwhile.
        if (event->type() == QEvent::ActivationChange && !mWindow.HasEnded()) {
            const bool active = isActiveWindow();
            // The floating windows go with the score first, so that nothing the activation does
            // raises them over the score the user left. Not when the keyboard has gone on to
            // another window since (a score just opened, say): made transient for this score, they
            // would have the window manager raise it over that one.
            if (active && mWindow.GetKind() == EWindowKind::Document && QtHoldsKeyboardFocus(*this)) {
                ArrangeFloaters(nullptr, &mWindow);
            }
            CatchAtEntryPoint("window activation", [&] { mWindow.HostActivated(active); });
        } else if (event->type() == QEvent::WindowStateChange) {
            if (mWindow.GetKind() == EWindowKind::Modal && isMinimized() && !mWindow.HasEnded()) {
                // A dialog holds the program until it is answered. Some window managers offer to
                // minimise it whatever its hints say (openbox, kwin), and minimised it left the
                // program waiting on a window nobody saw: it comes back at once, with the keys.
                QTimer::singleShot(0, this, [this] {
                    if (isVisible() && isMinimized() && !mWindow.HasEnded()) {
                        setWindowState(windowState() & ~Qt::WindowMinimized);
                        QtActivate(mWindow);
                    }
                });
            }
            // Minimised or restored by the window manager: the floating windows stay with a score
            // that is shown.
            ArrangeFloaters();
        }
        QWidget::changeEvent(event);
    }

private:
    static Qt::WindowFlags FlagsFor(const LWindow& window) {
        return QtWindowFlags(window.GetKind(), window.HasCloseBox());
    }

    LWindow& mWindow;
};

class QtWindowHost final : public WindowHost {
public:
    explicit QtWindowHost(LWindow& window) : mWindow(window), mTop(std::make_unique<TopWidget>(window)) {
        Hosts().insert(this);
        mHeartbeat.setInterval(16);
        QObject::connect(&mHeartbeat, &QTimer::timeout, [this] { Tick(); });
        mSoon.setSingleShot(true);
        mSoon.setInterval(0);
        QObject::connect(&mSoon, &QTimer::timeout, [this] { Tick(); });
    }

    void SetTitle(const std::string& utf8Title) override {
        // "[*]" is where Qt shows the modified mark.
        mTop->setWindowTitle(QString::fromStdString(utf8Title) + QStringLiteral("[*]"));
    }
    void SetModifiedMark(Boolean modified) override {
        // The document asks at every idle moment. Qt rewrites the title on each call, the window
        // system answers with an event, and that event woke the run loop again at once: an idle
        // editor kept a processor busy. Only a change goes to the window.
        if (mTop->isWindowModified() != bool(modified)) {
            mTop->setWindowModified(modified);
        }
    }

    ~QtWindowHost() override {
        Hosts().erase(this);
        const bool shown = mTop->isVisible();
        if (shown && mWindow.GetKind() == EWindowKind::Document) {
            LeaveFloaters();
        }
        if (shown) {
            // Taken in hand by the window manager before it goes: one that was still to map it
            // when the program ended it (a palette shown again after the last save question at
            // Quit) went on taking in hand a window that no longer was.
            QtAwaitMapped(*mTop);
            mTop->hide();
        }
        if (mWindow.GetKind() == EWindowKind::Document) {
            ArrangeFloaters();
        }
        if (mWindow.GetKind() == EWindowKind::Modal && shown) {
            QtGiveKeyboardBack(mOwner);
        }
        // A dialog still up over this window is its own and outlives it.
        const QObjectList children = mTop->children();
        for (QObject* child : children) {
            auto* widget = qobject_cast<QWidget*>(child);
            if (widget != nullptr && widget->isWindow()) {
                widget->setParent(nullptr, widget->windowFlags());
            }
        }
    }

    void Show() override {
        if (mWindow.GetKind() == EWindowKind::Modal && !mTop->isVisible()) {
            // The dialog goes over the window in front, which gets the keyboard back after it.
            mOwner = QtModalOwner(&mWindow);
            QWidget* parent = QtModalParent(mOwner);
            if (mTop->parentWidget() != parent) {
                mTop->setParent(parent, mTop->windowFlags());
            }
        }
        if (mWindow.IsFloating()) {
            // Transient for the front score window before it maps, so that it comes up above it.
            ArrangeFloaters(mTop.get());
            QtDeclarePalette(*mTop);
        }
        if (!mTop->isVisible()) {
            // Some window managers tell the frame only once they framed the shown window.
            mFrameToLearn = QtWindowFrameExtents(*mTop).isNull();
            // At the place the program gave. Qt may have moved the hidden window meanwhile, taking
            // its place for the frame's corner once it learnt the frame, or left it for the window
            // manager to place.
            mTop->setGeometry(mPlaced);
            if (QWindow* handle = mTop->windowHandle()) {
                handle->setGeometry(mPlaced);
            }
        }
        mTop->show();
        mHeartbeat.start();
        mSoon.start();
        ArrangeFloaters();
    }
    void Hide() override {
        mHeartbeat.stop();
        mActivateWhenManaged = false;
        const bool wasShown = mTop->isVisible();
        if (wasShown) {
            // Where the user may have moved it: a hidden window is read and shown there again.
            mPlaced = QRect(mTop->mapToGlobal(QPoint(0, 0)), mTop->size());
            LeaveFloaters();
            QtAwaitMapped(*mTop);
        }
        mTop->hide();
        ArrangeFloaters();
        if (mWindow.GetKind() == EWindowKind::Modal && wasShown) {
            QtGiveKeyboardBack(mOwner);
        }
    }
    void Select() override {
        if (mWindow.GetKind() == EWindowKind::Document && QtWindowManagerRuns()) {
            // The floating windows go with it first: the window manager raises them with it.
            ArrangeFloaters();
            Activate();
            return;
        }
        mTop->raise();
        if (!mWindow.IsFloating()) {
            mTop->activateWindow();
        }
        if (mWindow.GetKind() == EWindowKind::Document) {
            ArrangeFloaters();
        }
    }
    void KeepInFront() override {
        // A window manager keeps a floating window above the score it is transient for; raised by
        // the program, it would take its old score up with it.
        if (!QtWindowManagerRuns()) {
            Select();
        }
    }

    Rect GetContentBounds() const override {
        // From the top widget: the port's own geometry follows only once the window is shown.
        // A hidden window's system window (made early to learn its frame) keeps the place and
        // size it was made with until it shows, and the window system may report those to the
        // widget: a hidden window is where and as large as the program last placed it.
        const int bar = mTop->MenuBarHeight();
        const QRect top = mTop->isVisible() ? QRect(mTop->mapToGlobal(QPoint(0, 0)), mTop->size()) : mPlaced;
        const QPoint origin = top.topLeft() + QPoint(0, bar);
        const QSize size = top.size() - QSize(0, bar);
        return Rect{origin.y(), origin.x(), origin.y() + size.height(), origin.x() + size.width()};
    }
    Rect GetMenuTitlesBounds() const override {
        const auto* bar = qobject_cast<const QMenuBar*>(mTop->menuBar);
        if (bar == nullptr) {
            return Rect{};
        }
        QRect titles;
        for (QAction* action : bar->actions()) {
            if (action->isVisible()) {
                titles |= bar->actionGeometry(action);
            }
        }
        // From the bar's left edge, where the window's frame starts: a palette over the margin
        // before the first title still hides the window's corner.
        titles = titles.isEmpty() ? QRect(0, 0, bar->width(), mTop->MenuBarHeight())
                                  : QRect(QPoint(0, 0), titles.bottomRight());
        const Rect content = GetContentBounds();
        const int top = content.top - mTop->MenuBarHeight();
        return Rect{top + titles.top(), content.left + titles.left(), top + titles.bottom() + 1,
                    content.left + titles.right() + 1};
    }
    Rect GetFrameMargins() const override {
        QMargins frame = QtWindowFrameExtents(*mTop);
        if (frame.isNull() && !mTop->isVisible()) {
            frame = FrameOfItsKind();
        }
        return Rect{frame.top() + mTop->MenuBarHeight(), frame.left(), frame.bottom(), frame.right()};
    }
    void SetContentBounds(const Rect& bounds) override {
        const int bar = mTop->MenuBarHeight();
        // A palette the user could not move by its title bar would stay where it first came up:
        // it is made as wide as the window manager moves, its content drawn across it.
        const int narrowest = mWindow.IsFloating() ? QtNarrowestMovableWidth() : 0;
        mPlaced = QRect(bounds.left, bounds.top - bar, std::max<int>(bounds.Width(), narrowest),
                        bounds.Height() + bar);
        mTop->setGeometry(mPlaced);
        if (!mWindow.IsResizable()) {
            mTop->setFixedSize(mPlaced.size());
        } else if (narrowest > 0) {
            mTop->setMinimumWidth(narrowest);
        }
    }

    void SetMenuBar(QWidget* bar) {
        const Rect bounds = GetContentBounds();
        bar->setParent(mTop.get());
        mTop->menuBar = bar;
        bar->show();
        SetContentBounds(bounds);
    }

    QWidget* PortWidget() const { return mTop->port; }

    // The frame a shown window of the same kind has. A window manager that tells a window's frame
    // only once it has framed it (kwin) gives a new window the frame the others of its kind have:
    // placed as if it had none, a score window's title bar came off the top of the screen and the
    // window manager moved each new score to the same height, ending the cascade. None when no
    // window of the kind shows.
    QMargins FrameOfItsKind() const {
        for (const QtWindowHost* host : Hosts()) {
            if (host != this && host->mWindow.GetKind() == mWindow.GetKind() && host->mTop->isVisible()) {
                const QMargins frame = QtWindowFrameExtents(*host->mTop);
                if (!frame.isNull()) {
                    return frame;
                }
            }
        }
        return {};
    }

    void UpdatePending() override { mSoon.start(); }
    void PortChanged(const Rect& r) override { mTop->port->update(r.left, r.top, r.Width(), r.Height()); }

private:
    static std::set<QtWindowHost*>& Hosts() {
        // Never destroyed: windows may still go after the statics at exit.
        static auto* hosts = new std::set<QtWindowHost*>;
        return *hosts;
    }

    // The front score window that shows (not minimised), leaving aside one about to go; nullptr
    // when none does.
    static QtWindowHost* FrontDocument(const QtWindowHost* leaving) {
        for (LWindow* window : LWindow::GetWindowList().Items()) {
            auto* host = dynamic_cast<QtWindowHost*>(&window->GetHost());
            if (window->GetKind() == EWindowKind::Document && host != nullptr && host != leaving &&
                host->mTop->isVisible() && !host->mTop->isMinimized()) {
                return host;
            }
        }
        return nullptr;
    }

public:
    // What the window manager reported about the window with the given id.
    static void WindowManagerNews(unsigned long id, EWindowManagerNews what) {
        for (QtWindowHost* host : Hosts()) {
            if (host->mTop->internalWinId() != id) {
                continue;
            }
            if (what == EWindowManagerNews::Framed && host->mTop->isVisible()) {
                const bool firstTime = host->mFrameToLearn && !QtWindowFrameExtents(*host->mTop).isNull();
                if (firstTime) {
                    host->mFrameToLearn = false;
                }
                CatchAtEntryPoint("window framed",
                                  [host, firstTime] { host->mWindow.FrameLearnt(firstTime); });
            }
            if (host->mActivateWhenManaged) {
                // Once managed, and with a time to give the request (each piece of news brings one).
                host->mActivateWhenManaged = !QtAskToActivate(*host->mTop);
            }
            return;
        }
    }

    // Floating windows stay above the front score window: each is transient for it, which a window
    // manager keeps above it and raises with it, whatever brings that window forward (a click in
    // it, one of its menus, a dialog closing); the program's own raising cannot follow all of those.
    //
    // Floating windows never take the keyboard from a score, so that typing and key equivalents
    // go on to it while a palette is used. With no score shown there is nothing to take it from,
    // and a floating window that refused the keyboard would leave the program deaf to New, Open
    // and Quit: then the floating windows accept it, and the front one gets it.
    //
    // Hidden floating windows learn their window when they show (showing: the one about to). front
    // names the score window about to come to the front, when the program's window order does not
    // know it yet; leaving, a score window about to be hidden or closed.
    //
    // With no score shown a floating window is a plain window to the window system, not a tool
    // window: a tool window always names a parent as it maps, and with none given the window
    // system names a window of the program that is never shown, which window managers reject.
    static void Arrange(const QWidget* showing, QtWindowHost* front = nullptr,
                        const QtWindowHost* leaving = nullptr) {
        if (front == nullptr) {
            front = FrontDocument(leaving);
        }
        const bool documentShown = front != nullptr;
        for (QtWindowHost* host : Hosts()) {
            if (host->mWindow.GetKind() != EWindowKind::Floating) {
                continue;
            }
            if (documentShown) {
                // Asked for while no score showed: now the score takes the keys.
                host->mActivateWhenManaged = false;
            }
            QWidget* top = host->mTop.get();
            if (top->isVisible() || top == showing) {
                QtSetTransientFor(*top, documentShown ? front->mTop.get() : nullptr);
            }
            // The type a palette maps with decides whether the window system names a parent for
            // it; a shown one keeps its type (its parent is told it above), so that the window
            // manager is not told a new type for nothing.
            QWindow* handle = top->windowHandle();
            const Qt::WindowFlags type = handle != nullptr && top->isVisible()
                                             ? handle->flags() & Qt::WindowType_Mask
                                             : Qt::WindowFlags(documentShown ? Qt::Tool : Qt::Window);
            // Told to the window where it is: setting a widget's flags makes its window anew, which
            // hides it and brings it back by its frame's corner, which a window manager that has
            // not framed it yet takes for its content's (the palette came back lower and further
            // right by the frame's thickness).
            Qt::WindowFlags flags = top->windowFlags();
            flags.setFlag(Qt::WindowDoesNotAcceptFocus, documentShown);
            if (flags != top->windowFlags()) {
                top->overrideWindowFlags(flags);
            }
            const Qt::WindowFlags windowFlags = (flags & ~Qt::WindowType_Mask) | type;
            if (handle != nullptr && handle->flags() != windowFlags) {
                // Declared first: Qt writes the window's type anew with its flags.
                QtDeclarePalette(*top);
                handle->setFlags(windowFlags);
            }
            if (documentShown && top->isVisible() && top->isMinimized()) {
                // Minimised with the score it was transient for: back with the one shown.
                top->setWindowState(top->windowState() & ~Qt::WindowMinimized);
            }
        }
        if (documentShown || showing != nullptr || leaving != nullptr) {
            return;
        }
        QtWindowHost* frontFloater = nullptr;
        for (LWindow* window : LWindow::GetWindowList().Items()) {
            auto* host = dynamic_cast<QtWindowHost*>(&window->GetHost());
            if (window->IsFloating() && host != nullptr && host->mTop->isVisible()) {
                frontFloater = host;
                break;
            }
        }
        if (frontFloater != nullptr && QApplication::activeModalWidget() == nullptr) {
            frontFloater->mTop->port->setFocus(Qt::ActiveWindowFocusReason);
            // After the score window that went: the window system took the focus from it then.
            frontFloater->Activate(true);
        }
    }

    // Makes the window the active one. The window manager owns the stacking and the focus, and
    // restores a minimised window when asked: a window it has not taken in hand yet (just shown),
    // or before the program knows a time for the request, is asked for once it has and one is
    // known; after what the program just did (afterNow), with a time the window system gives
    // after it. Qt's own request would carry the time of the latest event it saw, 0 before any.
    void Activate(bool afterNow = false) {
        if (!QtWindowManagerRuns()) {
            mTop->activateWindow();
            return;
        }
        if (afterNow) {
            mActivateWhenManaged = true;
            QtAskForServerTime(*mTop);
            return;
        }
        mActivateWhenManaged = !QtAskToActivate(*mTop);
    }

private:
    // Before a shown score window is hidden or closed, the floating windows go with the score
    // that stays in front (or with none): a window manager that still held them transient for a
    // window it no longer manages lost track of their group (mutter aborted when they closed).
    void LeaveFloaters() { Arrange(nullptr, nullptr, this); }

    void Tick() {
        if (!InMouseTracking() && mWindow.HasUpdate()) {
            CatchAtEntryPoint("window update", [this] { mWindow.UpdatePort(); });
        }
        // The target can change without an event of this window (menus, other windows).
        mTop->port->SyncInputMethod();
        if (ImageOf(mWindow).cacheKey() != mTop->port->shownKey) {
            mTop->port->update();
        }
    }

    LWindow& mWindow;
    std::unique_ptr<TopWidget> mTop;
    TPaneRef<LWindow> mOwner; // a dialog's: the window it went over
    QRect mPlaced;            // the top widget's place as the program last gave it
    bool mActivateWhenManaged = false;
    bool mFrameToLearn = false; // shown before the window manager told its frame
    QTimer mHeartbeat;
    QTimer mSoon;
};

void ArrangeFloaters(const QWidget* showing, LWindow* front) {
    QtWindowHost::Arrange(showing,
                          front != nullptr ? dynamic_cast<QtWindowHost*>(&front->GetHost()) : nullptr);
}

} // namespace

namespace {

// A popup made with no parent (a file dialog's completion list) goes over the window the user
// works in: left without a transient parent, Qt names its hidden leader window in its place, a
// window that is never shown, which window managers such as mutter complain of.
void GiveParentlessPopupItsWindow(QWidget& widget) {
    const Qt::WindowType type = widget.windowType();
    QWindow* handle = widget.windowHandle();
    if (!widget.isWindow() || (type != Qt::Popup && type != Qt::ToolTip) || handle == nullptr ||
        handle->transientParent() != nullptr) {
        return;
    }
    QWidget* over = widget.parentWidget() != nullptr ? widget.parentWidget()->window() : nullptr;
    if (over == nullptr || over->windowHandle() == nullptr) {
        over = QApplication::activeWindow();
    }
    if (over != nullptr && over != &widget && over->windowHandle() != nullptr) {
        handle->setTransientParent(over->windowHandle());
    }
}

// Notes the time of each key and button for the requests made to the window manager for the user,
// gives parentless popups a window to stand over before they show, has every window the program
// hides (popups too) let go by the window manager before anything may destroy it, and on Wayland
// has every window hide only between frames.
class InputWatcher final : public QObject {
public:
    bool eventFilter(QObject* object, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Show: {
            if (object->isWidgetType()) {
                auto& widget = *static_cast<QWidget*>(object);
                GiveParentlessPopupItsWindow(widget);
                if (widget.isWindow()) {
                    QtHideOnlyBetweenFrames(widget);
                }
            }
            break;
        }
        case QEvent::Hide: {
            // Hidden by the program (a window the window manager minimised is hidden by the window
            // system): it may be destroyed next, which must wait until the window manager let it go.
            auto* widget = object->isWidgetType() ? static_cast<QWidget*>(object) : nullptr;
            if (widget != nullptr && !event->spontaneous() && widget->isWindow() &&
                widget->windowType() != Qt::Popup && widget->windowType() != Qt::ToolTip) {
                QtAwaitReleased(*widget);
            }
            break;
        }
        case QEvent::PlatformSurface: {
            auto* window = object->isWindowType() ? static_cast<QWindow*>(object) : nullptr;
            if (window != nullptr &&
                static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() ==
                    QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed &&
                (window->type() == Qt::Popup || window->type() == Qt::ToolTip)) {
                QtAwaitPopupLetGo(*window);
            }
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            if (event->spontaneous()) {
                QtNoteUserTime(static_cast<const QInputEvent*>(event)->timestamp());
            }
            break;
        }
        default:
            break;
        }
        return false;
    }
};

} // namespace

Qt::WindowFlags QtWindowFlags(EWindowKind kind, bool closeBox) {
    Qt::WindowFlags flags;
    switch (kind) {
    case EWindowKind::Document:
        flags = Qt::Window;
        break;
    case EWindowKind::Floating:
        flags = Qt::Tool | Qt::WindowDoesNotAcceptFocus;
        break;
    case EWindowKind::Modal:
        flags = Qt::Dialog;
        break;
    }
    // Customised: only the buttons named here (without it Qt gives a plain window every one).
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (closeBox) {
        flags |= Qt::WindowCloseButtonHint;
    }
    if (kind == EWindowKind::Document) {
        flags |= Qt::WindowMinimizeButtonHint;
    }
    return flags;
}

void InstallQtWindowHosts() {
    WindowHost::InstallFactory([](LWindow& window) { return std::make_unique<QtWindowHost>(window); });
    if (QCoreApplication* app = QCoreApplication::instance()) {
        static auto* watcher = new InputWatcher; // lives as long as the program
        app->installEventFilter(watcher);
    }
    QtWatchWindowManager(&QtWindowHost::WindowManagerNews);
    QtLearnServerTime();
}

QWidget* QtPortWidget(LWindow& window) {
    auto* host = dynamic_cast<QtWindowHost*>(&window.GetHost());
    return host != nullptr ? host->PortWidget() : nullptr;
}

void QtActivate(LWindow& window) {
    if (auto* host = dynamic_cast<QtWindowHost*>(&window.GetHost())) {
        host->Activate();
    }
}

void QtSetMenuBar(LWindow& window, QWidget* menuBar) {
    if (auto* host = dynamic_cast<QtWindowHost*>(&window.GetHost())) {
        host->SetMenuBar(menuBar);
    }
}
