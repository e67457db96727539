#include "CText.h"

#include "QuickDraw.h"
#include "SignRegistry.h"
#include "globals.h"

CText* CText::MakeText(GrafPtr port, LView* view) {
    if (port != nullptr) {
        SetPort(port);
    }
    SPaneInfo pane;
    pane.width = 2 * gSqSize + gSqSize / 2;
    pane.height = 2 * gSqSize;
    pane.visible = true;
    pane.enabled = true;
    pane.userCon = static_cast<SInt32>(FourCC("TxtV"));
    pane.superView = view;
    SViewInfo image;
    image.imageSize = {pane.width, pane.height};
    return new CText(pane, image);
}

namespace {
const bool sTextToolInstalled = [] {
    USignRegistry::SetDrawingTool(TextTool, {
                                                .make = [](LView* clicked, Boolean) -> CStretchSymbol* {
                                                    return CText::MakeText(clicked->GetMacPort(),
                                                                           clicked->GetSuperView());
                                                },
                                                .finish =
                                                    [](CStretchSymbol* made) {
                                                        made->SetResizeMode(1);
                                                        if (auto* text = dynamic_cast<CText*>(made)) {
                                                            text->FinishCreateText();
                                                        }
                                                    },
                                            });
    return true;
}();
} // namespace
