#pragma once
// What the desktop's window manager does to the program's windows, through the freedesktop and
// ICCCM hints it reads and writes on an X display. Without X (the offscreen platform of the tests)
// or without a window manager these do nothing and report no frame.

#include <QMargins>

#include <functional>

class QWidget;
class QWindow;

// The thickness of the frame (title bar, borders) the window manager puts around a top-level
// widget. Before the window is first shown the window manager is asked what it will give it;
// zero when there is no window manager or it does not tell.
QMargins QtWindowFrameExtents(QWidget& top);

// Makes a top-level widget transient for another (nullptr: for none): the window manager keeps
// it above that window and raises it with it. Taken by the window
// when it is next shown, and at once when it shows now: some window managers place a transient above its new
// parent only at its next restack, so a shown window is asked to be restacked then (the window manager puts
// it above its parent, no higher).
void QtSetTransientFor(QWidget& top, QWidget* parent);

// Declares a top-level widget a palette to the window manager before it is mapped: a utility
// window ("a small persistent utility window, such as a palette or toolbox"), which window managers
// give a title bar the user drags it by, keep above its transient parent and never minimise on
// their own. Qt declares the window's type again whenever it makes the window anew or its flags
// change; it is told to declare this type first each time.
void QtDeclarePalette(QWidget& top);

// The narrowest a top-level window may be for the window manager to let the user move it by its
// title bar; 0 where it sets no such limit (or none runs). kwin keeps at least 100 pixels of a
// title bar on the screen through every move, and a narrower title bar it put back where it was
// at each step of the drag: the Tools palette (94 pixels) could not be moved at all.
int QtNarrowestMovableWidth();

// Whether a window manager runs on the program's display (it names its check window).
bool QtWindowManagerRuns();

// Whether the window manager has taken a top-level widget in hand (it set WM_STATE on it): only
// then does it act on requests for that window.
bool QtWindowManaged(QWidget& top);

// Waits a moment at most until the window manager has mapped a shown top-level widget's window,
// before the program unmaps it: a window unmapped while the window manager had yet to take its
// request to map could be mapped by the window manager after all, and left on the screen never
// drawn (metacity: a palette hidden for the next save question at Quit just after it was shown
// again showed black), and one destroyed then had the window manager work on a window that no
// longer was. Returns at once where no window manager runs or it keeps the window unmapped
// (minimised).
void QtAwaitMapped(QWidget& top);

// Waits a moment at most, after the program hid a top-level widget, until the window manager has
// let its window go (WM_STATE withdrawn, the window back on the root window), before the program
// destroys it: a window destroyed while the window manager was still letting it go had the window
// manager work on a window that no longer was (kwin: a dozen BadWindow errors, from ChangeProperty
// to UnmapWindow, for each score window closed and each dialog ended). Returns at once where no
// window manager runs or it never took the window in hand.
void QtAwaitReleased(QWidget& top);

// Waits a moment at most, before a hidden popup's window (a menu, a completion list, a tip) is
// destroyed, until the window manager has stopped watching it. Window managers take no popup in
// hand, but kwin watches each one shown and lets go of it a millisecond after it saw it unmapped:
// a popup destroyed meanwhile (Qt destroys a menu's window as its choice closes it, a dialog's
// completion list goes with the dialog) had kwin work on a window that no longer was (BadWindow).
// Returns at once where no window manager watches it.
void QtAwaitPopupLetGo(QWindow& popup);

// Whether the window system's keyboard focus is on a top-level widget's window now (its frame
// included). Qt tells a window's activation some time after the window system made it, so the
// focus may have gone on to another window by then. True where it cannot tell (no X display, no
// window holding the focus).
bool QtHoldsKeyboardFocus(QWidget& top);

// Asks the window manager to bring a top-level widget to the front and make it the active window,
// restoring it when it is minimised: _NET_ACTIVE_WINDOW with the time of the user's latest input,
// as the program's own request. False, asking nothing, when no window manager runs, it does not
// manage the window yet, no time is known yet, or another window was asked for with the time
// known (a later one is asked of the server, whose news brings it: EWindowManagerNews::Time). The
// request carries the later of that time and the server's time of the latest property change seen
// on the program's windows (which the window manager's news brings): before any input that one;
// after a window of the program went, one that follows it (the window system takes no focus change
// dated before its latest).
bool QtAskToActivate(QWidget& top);

// Has the window system bring news of a top-level widget's window with the X server's time now
// (EWindowManagerNews::Time): a request that must come after what the program just did (a window
// it hid) carries a time no earlier than that, which the time of the user's latest input, or the
// latest news already on its way, may not be.
void QtAskForServerTime(QWidget& top);

// Has Qt learn a time of the X server before the program shows its first window: a window shown
// while Qt knows none is given its user-time window (_NET_WM_USER_TIME_WINDOW) only at the user's
// first key or click, and when that key closes the window (Ctrl+W, Quit at start) the window
// manager went on to read the new window after it was gone (metacity and mutter ended with a
// BadWindow error). Shown with a time known, a window has it before it maps. Asks the server for
// one on a window never shown and waits for Qt to take it in. Call once, before any window shows.
void QtLearnServerTime();

// The time (the X server's) of the user's latest key or button, which requests made for the user
// carry; the host notes each as it comes in.
void QtNoteUserTime(unsigned long time);

// What the window manager reports about one of the program's windows.
enum class EWindowManagerNews {
    Framed,  // it set or changed _NET_FRAME_EXTENTS
    Managed, // it set WM_STATE (took the window in hand, minimised or restored it)
    Time,    // the server's time asked for with QtAskForServerTime
};

// Calls news(window, what) from the event loop, after the event, whenever the window manager
// reports something about a window (an X window id, to be matched with QWidget::winId).
void QtWatchWindowManager(std::function<void(unsigned long window, EWindowManagerNews what)> news);
