#pragma once
// One entry of an action's snapshot: a detached copy of a sign, whose frame location is relative
// to the top left of the view the sign stood in, and where exactly it stood there, so that a
// restore puts back a sign indistinguishable from the one that went: the same view identifier,
// the same place among its container's subviews (drawing order, and so the order of the file's
// records), the same place in the score's staff or floor-plan list and, for a measure, in its
// staff's measure list.

#include "MacTypes.h"
#include "PaneTypes.h"
#include "TPaneRef.h"

#include <memory>
#include <vector>

class CSymbol;

class CSavedSymbol final {
public:
    CSavedSymbol();
    // An entry owning symbol, with no container and no measure position.
    explicit CSavedSymbol(CSymbol* symbol);
    ~CSavedSymbol();
    CSavedSymbol(const CSavedSymbol&) = delete;
    CSavedSymbol& operator=(const CSavedSymbol&) = delete;

    // The saved copy; owned. Setting one destroys the one held before.
    CSymbol* GetSymbol() const { return mSymbol.get(); }
    void SetSymbol(CSymbol* symbol);
    // The view identifier of the container the sign stood in.
    PaneIDT GetSuperID() const { return mSuperID; }
    void SetSuperID(PaneIDT id) { mSuperID = id; }
    // A measure's 1-based position in its staff's measure list; -1 for every other sign.
    SInt32 GetMeasureIndex() const { return mMeasureIndex; }
    void SetMeasureIndex(SInt32 index) { mMeasureIndex = index; }

    // The view identifier of the sign itself, and of a staff's measures in list order: a restored
    // copy takes them back, so that whatever refers to the sign by identifier finds it again.
    PaneIDT GetPaneID() const { return mPaneID; }
    void SetPaneID(PaneIDT id) { mPaneID = id; }
    const std::vector<PaneIDT>& GetMeasureIDs() const { return mMeasureIDs; }
    void SetMeasureIDs(std::vector<PaneIDT> ids) { mMeasureIDs = std::move(ids); }
    // 1-based place among the container's subviews.
    SInt32 GetSubPaneIndex() const { return mSubPaneIndex; }
    void SetSubPaneIndex(SInt32 index) { mSubPaneIndex = index; }
    // 1-based place in the score's staff list or floor-plan list; 0 when in neither.
    SInt32 GetListIndex() const { return mListIndex; }
    void SetListIndex(SInt32 index) { mListIndex = index; }

    // The sign the entry was made from, while it lives.
    CSymbol* GetOriginal() const { return mOriginal.Get(); }
    void SetOriginal(CSymbol* original) { mOriginal = original; }

private:
    std::unique_ptr<CSymbol> mSymbol;
    PaneIDT mSuperID = 0;
    SInt32 mMeasureIndex = -1;
    PaneIDT mPaneID = 0;
    std::vector<PaneIDT> mMeasureIDs;
    SInt32 mSubPaneIndex = 0;
    SInt32 mListIndex = 0;
    TPaneRef<CSymbol> mOriginal;
};
