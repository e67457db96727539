#pragma once
// Changing staves: applies a staff record and a first-measure record to every staff that was
// selected when the action was made (other selected signs are left alone), and takes the change
// back by giving each staff what it had itself before: its own records, every measure's own
// values, and the frames of the staff, its measures and the signs written on it (a change of the
// closing line moves those signs).

#include "CKSSymbolAction.h"
#include "ScoreTypes.h"

class CKSStaffChangeAction : public CKSSymbolAction {
public:
    CKSStaffChangeAction(CScore* score, const TArray<CSymbol*>& list, const SStaffData& newData,
                         const SMeasureInfo& newInfo);

protected:
    void RedoSelf() override;
    void UndoSelf() override;

private:
    struct SFrame {
        PaneIDT paneID = 0;
        SPoint32 location;
        SDimension32 size;
        SDimension32 image;
    };
    struct SStaffState {
        PaneIDT paneID = 0;
        SStaffData data;
        std::vector<SMeasureInfo> measures;
        // The staff, its measures in list order, the signs written on it.
        std::vector<SFrame> frames;
    };
    static SStaffState StateOf(CStaff& staff);
    void Restore(const SStaffState& state) const;

    std::vector<PaneIDT> mStaves;
    SStaffData mNewData;
    SMeasureInfo mNewInfo;
    // Each staff as the last redo found it.
    std::vector<SStaffState> mBefore;
};
