#pragma once
// Delete Pages: deletes a range of pages with everything that stands on them (a sign on a staff
// goes with its staff) and moves what lies below them up, and puts it all back: the pages, each
// element that went, where it stood, at its place in the drawing order and the score's lists,
// and the elements that moved back where they were.
//
// Each redo reckons anew what goes, before anything changes, and saves it all in one go; the
// document has asked the user about it before posting the action.

#include "CKSSymbolAction.h"

class CKSPageDeleteAction : public CKSSymbolAction {
public:
    // first and last are pages counted from the bottom; the document has checked the range.
    CKSPageDeleteAction(CScore* score, SInt32 first, SInt32 last);

protected:
    void RedoSelf() override;
    void UndoSelf() override;

private:
    SInt32 mFirst;
    SInt32 mLast;
};
