#pragma once
// Windows on screen. Each window is a top-level Qt widget whose content is a port widget that
// shows the window's port image. A heartbeat runs the window's update drawing (never while a
// mouse-tracking loop runs) and shows the port again whenever its pixels changed, so that the
// immediate drawing done outside updates (marching ants, drag feedback) appears too.
// Mouse-downs and keys become event records and go to the window through CatchAtEntryPoint;
// the close box asks the window (palettes hide). Drops go to the window's drop areas.

class LWindow;
class QWidget;

// Makes every window made from now on a Qt window.
void InstallQtWindowHosts();

// The widget that shows a Qt-hosted window's port (native controls go inside it); nullptr for a
// window without a Qt host.
QWidget* QtPortWidget(LWindow& window);

// Puts a menu bar above the window's port; the window takes it over. The port keeps its size.
void QtSetMenuBar(LWindow& window, QWidget* menuBar);

// Makes the window the active one, as the program asks the window manager for its windows (with a
// time of the user's or the server's, once the window manager has taken the window in hand).
void QtActivate(LWindow& window);
