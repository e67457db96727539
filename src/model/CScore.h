#pragma once
// The root view of a score. Only the staff and floor-plan lists and the placing of dropped
// elements exist so far; pages, headers, reading and writing, and clicks come with the score view.

#include "CScoreArea.h"

class CFloorplan;
class CStaff;

class CScore : public CScoreArea {
public:
    CScore(LWindow* window, const SPaneInfo& paneInfo, const SViewInfo& viewInfo)
        : CScoreArea(window, paneInfo, viewInfo) {}
    // Empties both lists without destroying anything and empties the selection.
    ~CScore() override;

    virtual TArray<CStaff*>& GetStaffList() { return mStaffList; }
    virtual TArray<CFloorplan*>& GetFloorplanList() { return mFloorplanList; }
    // Appends a staff (an element that is a CStaff) to the staff list.
    void AddToStaffList(CSymbol* staff) override;
    virtual void RemoveStaff(CStaff* staff) { mStaffList.Remove(staff); }
    virtual void AddToFloorplanList(CFloorplan* plan) { mFloorplanList.AddItem(plan); }
    virtual void RemoveFloorplan(CFloorplan* plan) { mFloorplanList.Remove(plan); }

    // Places a received element at bounds' top-left corner (local coordinates of this score) and
    // attaches a sign to the staff it lands on. Least form: elements placed relative to the
    // bounds and the Command-marquee rule come with the score's drop area.
    void PutInView(LView* element, LView* container, Boolean relative, Rect& bounds) override;

protected:
    TArray<CStaff*> mStaffList;
    TArray<CFloorplan*> mFloorplanList;
};
