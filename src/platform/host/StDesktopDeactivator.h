#pragma once
// Keeps the program's windows inactive while a system dialog is up.

#include "UDesktop.h"

class StDesktopDeactivator {
public:
    StDesktopDeactivator() { UDesktop::Deactivate(); }
    ~StDesktopDeactivator() { UDesktop::Activate(); }
    StDesktopDeactivator(const StDesktopDeactivator&) = delete;
    StDesktopDeactivator& operator=(const StDesktopDeactivator&) = delete;
};
