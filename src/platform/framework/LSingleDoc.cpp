/*
 * Passes a document's title, modified mark and closing on to its window while there is one;
 * without a window, mTitle answers for the title.
 */
#include "LSingleDoc.h"

LSingleDoc::LSingleDoc(LCommander* super) : LDocument(super) {}

LSingleDoc::~LSingleDoc() {
    LWindow* window = mWindow;
    // Emptied before the delete, so that nothing reaches the dying window through the document.
    mWindow = nullptr;
    delete window;
}

std::string LSingleDoc::GetTitle() const {
    return mWindow != nullptr ? mWindow->GetTitle() : mTitle;
}

void LSingleDoc::SetTitle(std::string_view utf8Title) {
    mTitle = std::string(utf8Title);
    if (mWindow != nullptr) {
        mWindow->SetTitle(utf8Title);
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
