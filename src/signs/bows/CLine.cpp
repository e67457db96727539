#include "CLine.h"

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
