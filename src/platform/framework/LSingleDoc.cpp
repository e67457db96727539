#include "LSingleDoc.h"

LSingleDoc::LSingleDoc(LCommander* super) : LDocument(super) {}

LSingleDoc::~LSingleDoc() {
    LWindow* window = mWindow;
    mWindow = nullptr;
    delete window;
}

void LSingleDoc::GetDescriptor(Str255& outName) const {
    if (mWindow != nullptr) {
        mWindow->GetDescriptor(outName);
    } else {
        outName = mDescriptor;
    }
}

void LSingleDoc::SetDescriptor(const Str255& name) {
    mDescriptor = name;
    if (mWindow != nullptr) {
        mWindow->SetDescriptor(name);
    }
}

void LSingleDoc::SetModified(Boolean modified) {
    LDocument::SetModified(modified);
    if (mWindow != nullptr) {
        mWindow->SetModifiedMark(modified);
    }
}

void LSingleDoc::Close() {
    if (!IsClosed() && mWindow != nullptr) {
        mWindow->Hide();
    }
    LDocument::Close();
}
