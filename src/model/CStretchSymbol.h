#pragma once
// A sign whose frame the user drags to its size. Only its place in the class tree and the resize
// mode exist so far; the size and resize drags, handles and the stretch record part come with the
// stretch symbol base itself.

#include "CSymbol.h"

class CStretchSymbol : public CSymbol {
public:
    CStretchSymbol() = default;
    CStretchSymbol(const SPaneInfo& paneInfo, const SViewInfo& viewInfo) : CSymbol(paneInfo, viewInfo) {}
    // A copy never shows its resize handles.
    CStretchSymbol(const CStretchSymbol& source) : CSymbol(source) {}
    explicit CStretchSymbol(CHandleStream& stream) : CSymbol(stream) {}

    void SetResizeMode(UInt8 mode) override { mResizeMode = mode; }
    virtual UInt8 IsResizeable() const { return mResizeMode; }
    void MakeColdSelf() override;
    // The size drag after placing. Least form: waits until the button is released.
    virtual void SizeSelf(const SMouseDownEvent& event);

protected:
    UInt8 mResizeMode = 0;
};
