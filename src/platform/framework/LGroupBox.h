#pragma once
// A titled frame around a group of panes, which it holds as subpanes.

#include "LView.h"
#include "PaneDescription.h"

class LGroupBox : public LView {
public:
    static constexpr ClassIDT class_ID = FourCC("gbox");

    explicit LGroupBox(const SPaneDescription& description);
    ClassIDT GetClassID() const override { return class_ID; }
    void DrawSelf() override;

private:
    Str255 mTitle;
};
