/*
 * Gives the alignment buttons their faces when the window is built, and flags the menus for
 * updating when its close box is clicked. The commands themselves are sent and carried out
 * elsewhere.
 */
#include "CAlignmentPalette.h"

#include "UPaletteFaces.h"

CAlignmentPalette::CAlignmentPalette(const SPaneDescription& description) : CTanzoPalette(description) {}

void CAlignmentPalette::FinishCreateSelf() {
    CTanzoPalette::FinishCreateSelf();
    // The buttons are named after the commands they send.
    UPaletteFaces::Install(*this, {{12000, EPaletteFace::AlignTop},
                                   {12010, EPaletteFace::AlignBottom},
                                   {12020, EPaletteFace::AlignLeft},
                                   {12030, EPaletteFace::AlignRight},
                                   {12040, EPaletteFace::AlignVertMiddle},
                                   {12050, EPaletteFace::AlignHorizMiddle},
                                   {12060, EPaletteFace::AlignStackedLeft},
                                   {12070, EPaletteFace::AlignStackedRight},
                                   {12080, EPaletteFace::AlignSideBySideTop},
                                   {12090, EPaletteFace::AlignSideBySideBottom}});
}

void CAlignmentPalette::ClickInGoAway() {
    CTanzoPalette::ClickInGoAway();
    // This only raises PowerPlant's flag; the menus are updated later from the event loop. The
    // base class handles the click first, so that update finds the window's new state.
    LCommander::SetUpdateCommandStatus(true);
}
