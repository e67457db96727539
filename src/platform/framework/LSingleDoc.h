#pragma once
// A document with one window. The window is a sub-commander of the document, which owns it: the
// document's destruction destroys it, and closing the document hides it at once.

#include "LDocument.h"
#include "LWindow.h"
#include "TPaneRef.h"

#include <string>
#include <string_view>

class LSingleDoc : public LDocument {
public:
    explicit LSingleDoc(LCommander* super);
    ~LSingleDoc() override;

    LWindow* GetWindow() const { return mWindow; }

    // The document's name is its window's title (UTF-8).
    std::string GetTitle() const override;
    virtual void SetTitle(std::string_view utf8Title);
    // The window shows whether the document has unsaved changes.
    void SetModified(Boolean modified) override;

    void Close() override;

protected:
    // Made by the concrete document with the document as its super commander. Guarded: a window
    // destroyed on its own leaves this empty.
    TPaneRef<LWindow> mWindow;
    std::string mTitle;
};
