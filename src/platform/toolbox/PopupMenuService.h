#pragma once
// Pops up a menu of items under a control and lets the user choose one: the host shows a Qt menu,
// tests script the choice.

#include "MacTypes.h"

#include <vector>

class PopupMenuService {
public:
    virtual ~PopupMenuService() = default;
    // Shows items (counted from 1) with its top-left at globalTopLeft and currentItem marked; the
    // chosen item, or 0 when the menu was dismissed.
    virtual SInt16 PopUpMenuSelect(const std::vector<Str255>& items, Point globalTopLeft,
                                   SInt16 currentItem) = 0;

    // The service in use; nullptr means none (every popup is dismissed). The caller keeps ownership.
    static void Install(PopupMenuService* service);
    static PopupMenuService* Current();
};

// Through the installed service; 0 when none is installed.
SInt16 PopUpMenuSelect(const std::vector<Str255>& items, Point globalTopLeft, SInt16 currentItem);
