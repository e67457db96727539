/*
 * Registers the rulers and the page caption with URegistrar, which must happen before a window
 * description that names them is read.
 */
#include "UDocumentViews.h"

#include "CHorizRuler.h"
#include "CPageNumberCaption.h"
#include "CVertRuler.h"
#include "URegistrar.h"

namespace UDocumentViews {

void RegisterClasses() {
    URegistrar::RegisterClass<CHorizRuler>();
    URegistrar::RegisterClass<CVertRuler>();
    URegistrar::RegisterClass(CPageNumberCaption::class_ID,
                              &CPageNumberCaption::CreatePageNumberCaptionStream);
}

} // namespace UDocumentViews
