#include "CLine.h"

#include "SignRegistry.h"
#include "globals.h"

CLine* CLine::MakeLine() {
    const auto mag = static_cast<SInt32>(gMagFactor);
    SPaneInfo pane;
    pane.width = mag;
    pane.height = mag;
    SViewInfo view;
    view.imageSize = {mag, mag};
    auto* line = new CLine(pane, view);
    line->SetLineThickness(mag);
    return line;
}

namespace {
const bool sLineToolInstalled = [] {
    USignRegistry::SetDrawingTool(LineTool, {[](LView*, Boolean moved) -> CStretchSymbol* {
                                                  return moved ? CLine::MakeLine() : nullptr;
                                              },
                                              nullptr});
    return true;
}();
} // namespace
