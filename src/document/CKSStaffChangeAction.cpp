/*
 * Gives a set of staves new attributes and can return each one to the state it had. A redo looks
 * the staves up by identifier, has StateOf record each one just before changing it, and keeps the
 * records in mBefore. An undo passes those records to Restore, so it works from what the latest
 * redo found.
 */
#include "CKSStaffChangeAction.h"

#include "CKSDoc.h"
#include "CMeasure.h"
#include "CScore.h"
#include "CStaff.h"

CKSStaffChangeAction::CKSStaffChangeAction(CScore* score, const TArray<CSymbol*>& list,
                                           const SStaffData& newData, const SMeasureInfo& newInfo)
    : CKSSymbolAction(kStaffChangeText, score), mNewData(newData), mNewInfo(newInfo) {
    for (CSymbol* sign : list) {
        if (dynamic_cast<CStaff*>(sign) != nullptr) {
            mStaves.push_back(sign->GetPaneID());
        }
    }
}

CKSStaffChangeAction::SStaffState CKSStaffChangeAction::StateOf(CStaff& staff) {
    SStaffState state;
    state.paneID = staff.GetPaneID();
    staff.FillDataStruct(state.data);
    // Restore relies on this order and must meet the staff before its measures. A staff with 3
    // measures and 2 signs on it gives 6 frames.
    std::vector<LView*> views{&staff};
    for (CMeasure* measure : staff.GetMeasureList()) {
        SMeasureInfo info;
        measure->FillInfoStruct(info);
        state.measures.push_back(info);
        views.push_back(measure);
    }
    for (CSymbol* sign : staff.FindSubPanes()) {
        views.push_back(sign);
    }
    for (LView* view : views) {
        SFrame frame;
        frame.paneID = view->GetPaneID();
        view->GetFrameLocation(frame.location);
        view->GetFrameSize(frame.size);
        view->GetImageSize(frame.image);
        state.frames.push_back(frame);
    }
    return state;
}

void CKSStaffChangeAction::Restore(const SStaffState& state) const {
    // FindSigns returns one slot per identifier, so front() is valid even when the staff is gone;
    // the slot is then null.
    auto* staff = dynamic_cast<CStaff*>(FindSigns({state.paneID}).front());
    if (staff == nullptr) {
        return;
    }
    staff->Refresh();
    staff->SetInteriorColumns(state.data.interiorColumns);
    staff->SetLExteriorColumns(state.data.lExteriorColumns);
    staff->SetRExteriorColumns(state.data.rExteriorColumns);
    staff->SetTopBottomLines(UInt8(state.data.lineFlags & 0xFF));
    staff->SetTopPad(state.data.topPad);
    staff->SetBottomPad(state.data.bottomPad);
    const TArray<CMeasure*>& measures = staff->GetMeasureList();
    // TArray counts from 1 and the vector from 0. The shorter of the two ends the loop: with 4
    // measures now and 3 saved, the fourth keeps its values.
    for (SInt32 i = 1; i <= measures.GetCount() && size_t(i) <= state.measures.size(); ++i) {
        const SMeasureInfo& info = state.measures[size_t(i) - 1];
        measures[i]->SetAttributes(info);
        measures[i]->SetTopBarlineType(info.topBarline);
        measures[i]->SetBottomBarlineType(info.bottomBarline);
        // ToggleHidden flips the state, so it is called just when the two differ.
        if (measures[i]->IsHidden() != info.hidden) {
            measures[i]->ToggleHidden();
        }
    }
    // The staff first: its measures move with it, and then go to their own places.
    std::vector<PaneIDT> ids;
    for (const SFrame& frame : state.frames) {
        ids.push_back(frame.paneID);
    }
    const std::vector<CSymbol*> panes = FindSigns(ids);
    for (size_t i = 0; i < panes.size(); ++i) {
        if (CSymbol* pane = panes[i]) {
            const SFrame& frame = state.frames[i];
            pane->ResizeFrameTo(frame.size.width, frame.size.height, false);
            pane->ResizeImageTo(frame.image.width, frame.image.height, false);
            // Read after the resize and, for a measure, after the staff has moved, so the step
            // below covers just what is left to go.
            SPoint32 now;
            pane->GetFrameLocation(now);
            pane->MoveBy(frame.location.h - now.h, frame.location.v - now.v, false);
            pane->Refresh();
        }
    }
}

void CKSStaffChangeAction::RedoSelf() {
    CKSDoc::ReorderSelectionsLtoR();
    mBefore.clear();
    for (CSymbol* sign : FindSigns(mStaves)) {
        if (auto* staff = dynamic_cast<CStaff*>(sign)) {
            mBefore.push_back(StateOf(*staff));
            SStaffData data = mNewData;
            SMeasureInfo info = mNewInfo;
            staff->ChangeAttributes(data, info);
            staff->Refresh();
        }
    }
    MarkScoreChanged();
}

void CKSStaffChangeAction::UndoSelf() {
    // Last staff first. If a sign was recorded with two staves, the first record holds its place
    // before either change, so that record must be applied last.
    for (auto state = mBefore.rbegin(); state != mBefore.rend(); ++state) {
        Restore(*state);
    }
    MarkScoreChanged();
}
