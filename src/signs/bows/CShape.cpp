#include "CShape.h"

#include "SignRegistry.h"
#include "globals.h"

CShape* CShape::MakeShape(UInt8 kind, SDimension16 size) {
    SPaneInfo pane;
    pane.width = static_cast<SInt32>(gMagFactor * size.width);
    pane.height = static_cast<SInt32>(gMagFactor * size.height);
    SViewInfo view;
    view.imageSize = {pane.width, pane.height};
    auto* shape = new CShape(pane, view);
    shape->mKind = kind;
    shape->SetLineThickness(static_cast<SInt32>(gMagFactor));
    return shape;
}

namespace {
template <UInt8 kind> CStretchSymbol* MakeShapeTool(LView*, Boolean moved) {
    return moved ? CShape::MakeShape(kind, defaultSize) : nullptr;
}
const bool sShapeToolsInstalled = [] {
    USignRegistry::SetDrawingTool(CurveTool, {&MakeShapeTool<curveType>, nullptr});
    USignRegistry::SetDrawingTool(RectangleTool, {&MakeShapeTool<rectType>, nullptr});
    USignRegistry::SetDrawingTool(OvalTool, {&MakeShapeTool<ovalType>, nullptr});
    return true;
}();
} // namespace
