#pragma once
// Native widgets for the controls that the window system edits itself: text fields, lists, popup
// menus and scroll bars, placed inside the window's port widget at their pane's frame.

// Makes the widgets of every such control made from now on.
void InstallQtNativeControls();
