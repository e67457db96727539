/*
 * Hands URegistrar the palette windows, the manipulation window and two button classes, so that
 * windows can be built from descriptions that carry class IDs. Each call names just a type.
 * CToeHookPalette shows what such a type brings along: a static class_ID and a constructor taking
 * an SPaneDescription. Nothing is created here; the registration has to come before the first
 * description that uses one of these IDs is read.
 */
#include "SignPaletteClasses.h"

#include "CAccentPalette.h"
#include "CAdLibPalette.h"
#include "CBowsPalette.h"
#include "CDirectionsPalette.h"
#include "CEffortPalette.h"
#include "CEventBevelButton.h"
#include "CExtendContractPalette.h"
#include "CHandFootPalette.h"
#include "CHoldAndKeyPalette.h"
#include "CLMAPalette.h"
#include "CManipulateWindow.h"
#include "CMiscPalette.h"
#include "CMusicPalette.h"
#include "CPathsPalette.h"
#include "CPinClockEventButton.h"
#include "CPinsPalette.h"
#include "CRepeatPalette.h"
#include "CRevolutionsPalette.h"
#include "CSpiralPalette.h"
#include "CStaplePalette.h"
#include "CSurfacesPalette.h"
#include "CToeHookPalette.h"
#include "URegistrar.h"

// Returns nothing, so a caller gets no word of how a registration went. No call uses the result of
// another. A new palette needs its include above as well as a line here.
void RegisterSignPaletteClasses() {
    URegistrar::RegisterClass<CDirectionsPalette>();
    URegistrar::RegisterClass<CRevolutionsPalette>();
    URegistrar::RegisterClass<CPathsPalette>();
    URegistrar::RegisterClass<CBowsPalette>();
    URegistrar::RegisterClass<CHoldAndKeyPalette>();
    URegistrar::RegisterClass<CToeHookPalette>();
    URegistrar::RegisterClass<CStaplePalette>();
    URegistrar::RegisterClass<CRepeatPalette>();
    URegistrar::RegisterClass<CAccentPalette>();
    URegistrar::RegisterClass<CAdLibPalette>();
    URegistrar::RegisterClass<CMusicPalette>();
    URegistrar::RegisterClass<CMiscPalette>();
    URegistrar::RegisterClass<CLMAPalette>();
    URegistrar::RegisterClass<CPinsPalette>();
    URegistrar::RegisterClass<CSurfacesPalette>();
    URegistrar::RegisterClass<CEffortPalette>();
    URegistrar::RegisterClass<CExtendContractPalette>();
    URegistrar::RegisterClass<CHandFootPalette>();
    URegistrar::RegisterClass<CSpiralPalette>();
    // The window that changes the selected signs in place: the main palette makes it with the
    // sign palettes.
    URegistrar::RegisterClass<CManipulateWindow>();
    // The buttons of the pins and surfaces palettes (the manipulation window's dial too).
    URegistrar::RegisterClass<CEventBevelButton>();
    URegistrar::RegisterClass<CPinClockEventButton>();
}
