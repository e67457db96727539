#pragma once
// Keeps the program's windows clear of a race in Qt 6.4's Wayland plugin: it takes a window's
// surface down (as the window hides or goes) on the main thread while its own thread for frame
// callbacks may be answering one of that surface at the same moment. Both then destroy the
// callback and the program aborts (wl_proxy_unref: "proxy->refcount > 0"), or the answer reaches a
// window already freed. Elsewhere than on Wayland this does nothing.

class QWidget;

// Has a top-level widget's window, each time it is about to hide, wait a moment at most until
// the compositor has answered the last frame it committed, so that no frame callback is pending
// when its surface goes. Safe to call again for the same widget.
void QtHideOnlyBetweenFrames(QWidget& top);
