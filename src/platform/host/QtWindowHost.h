#pragma once
// Windows on screen. Each window is a top-level Qt widget whose content is a port widget that
// shows the window's port image. A heartbeat runs the window's update drawing (never while a
// mouse-tracking loop runs) and shows the port again whenever its pixels changed, so that the
// immediate drawing done outside updates (marching ants, drag feedback) appears too.
// Mouse-downs and keys become event records and go to the window through CatchAtEntryPoint;
// the close box asks the window (palettes hide).

// Makes every window made from now on a Qt window.
void InstallQtWindowHosts();
