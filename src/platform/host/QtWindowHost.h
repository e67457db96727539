#pragma once
// Windows on screen. Each window is a top-level Qt widget whose content is a port widget that
// shows the window's port image. A heartbeat runs the window's update drawing (never while a
// mouse-tracking loop runs) and shows the port again whenever its pixels changed, so that the
// immediate drawing done outside updates (marching ants, drag feedback) appears too.
// Mouse-downs and keys become event records and go to the window through CatchAtEntryPoint;
// the close box asks the window (palettes hide). Drops go to the window's drop areas.

#include <Qt>

class LWindow;
class QWidget;
enum class EWindowKind;

// The flags every window of a kind is made with, on every window system: the title bar a window
// needs and no more. A score window has a close box and a minimise box; a palette a close box (as
// its description says) and neither minimise nor maximise; a modal dialog neither: minimised, a
// palette or a dialog could be put where the program cannot get it back (on Wayland a minimised
// window cannot be brought back by its program at all, and a minimised dialog left the program
// waiting on it for good). On X11, Qt states them to the window manager through the Motif hints
// (_MOTIF_WM_HINTS functions and decorations); on Wayland its own title bars follow them.
Qt::WindowFlags QtWindowFlags(EWindowKind kind, bool closeBox);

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
