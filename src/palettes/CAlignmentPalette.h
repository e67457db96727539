#pragma once
// The alignment palette: a small window of buttons that send the score's ten alignment commands
// (12000 to 12090) to the current target, as the menu items do. It handles no message itself;
// the main palette creates it hidden, and the application's command 30020 shows it.

#include "CTanzoPalette.h"

class CAlignmentPalette : public CTanzoPalette {
public:
    static constexpr ClassIDT class_ID = FourCC("Alpl");

    explicit CAlignmentPalette(const SPaneDescription& description);

    // Hides the window and has the menus brought up to date.
    void ClickInGoAway() override;

protected:
    void FinishCreateSelf() override;
};
