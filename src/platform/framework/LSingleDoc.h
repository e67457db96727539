#pragma once
// A document with one window. The window is a sub-commander of the document, so the document's
// destruction destroys it.

#include "LDocument.h"

class LWindow;

class LSingleDoc : public LDocument {
public:
    explicit LSingleDoc(LCommander* super);

    LWindow* GetWindow() const { return mWindow; }

    // The document's name (its window's title).
    void GetDescriptor(Str255& outName) const override { outName = mDescriptor; }
    virtual void SetDescriptor(const Str255& name) { mDescriptor = name; }

protected:
    LWindow* mWindow = nullptr; // owned through the chain of command
    Str255 mDescriptor;
};
