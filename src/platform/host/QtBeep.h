#pragma once
// Makes the system beep audible through the window system.

void InstallQtBeep();
