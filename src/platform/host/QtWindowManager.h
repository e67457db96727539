#pragma once
// What the desktop's window manager does to the program's windows, through the freedesktop and
// ICCCM hints it reads and writes on an X display. Without X (the offscreen platform of the tests)
// or without a window manager these do nothing and report no frame.

#include <QMargins>

class QWidget;

// The thickness of the frame (title bar, borders) the window manager puts around a top-level
// widget. Before the window is first shown the window manager is asked what it will give it;
// zero when there is no window manager or it does not tell.
QMargins QtWindowFrameExtents(QWidget& top);

// Makes a top-level widget transient for another (nullptr: for none): the window manager keeps
// it above that window and raises it with it. Taken by the window when it is next shown, and at
// once when it shows now.
void QtSetTransientFor(QWidget& top, QWidget* parent);

// Declares a top-level widget a palette to the window manager before it is mapped: a toolbar torn
// off the program, then a utility window, for window managers that know no toolbar. Window
// managers give utility windows minimize and maximize boxes a palette does not have (openbox,
// which reads no box from the Motif hints); a toolbar gets its close box only. Qt declares the
// type again whenever the window's flags change.
void QtDeclarePalette(QWidget& top);
