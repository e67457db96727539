#pragma once
// Qt menu bars that show the current LMenuBar. Each menu asks the target chain for its items'
// status as it opens; choosing an item runs its command only when the chain says it is enabled.
// Key equivalents are shown beside the items; the application obeys them (LApplication).

class LWindow;
class QMenuBar;

// Makes UMenuBarDisplay::AttachTo give windows a Qt menu bar.
void InstallQtMenuBars();
// A menu bar widget showing the current menu bar (for windows and tests).
QMenuBar* NewQtMenuBar();
