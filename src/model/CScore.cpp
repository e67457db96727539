/*
 * Keeps the score's lists and places elements that a drop or another caller hands over. Placing
 * also settles which staff a sign belongs to.
 */
#include "CScore.h"

#include "CFloorplan.h"
#include "CStaff.h"
#include "globals.h"

CScore::~CScore() {
    mStaffList.RemoveAllItemsAfter(0);
    mFloorplanList.RemoveAllItemsAfter(0);
    gSelectionList.RemoveAllItemsAfter(0);
}

void CScore::AddToStaffList(CSymbol* staff) {
    // Null, other kinds of symbol and a staff already listed are ignored, so no staff is added
    // here twice.
    if (auto* s = dynamic_cast<CStaff*>(staff); s != nullptr && !mStaffList.ContainsItem(s)) {
        mStaffList.AddItem(s);
    }
}

void CScore::PutInView(LView* element, LView* container, Boolean relative, Rect& bounds) {
    if (element == nullptr || container == nullptr || relative) {
        return;
    }
    element->PutInside(container, true);
    // The container may be another view than this score, so the corner goes through port
    // coordinates, which both share.
    Point corner{bounds.top, bounds.left};
    FocusDraw();
    LocalToPortPoint(corner);
    // PlaceInSuperFrameAt takes the position relative to the container's frame.
    Rect containerFrame;
    container->CalcPortFrameRect(containerFrame);
    element->PlaceInSuperFrameAt(corner.h - containerFrame.left, corner.v - containerFrame.top, true);
    auto* sign = dynamic_cast<CSymbol*>(element);
    // Staves and floor plans are never attached to a staff themselves, and staff mode leaves
    // attachments alone.
    if (sign != nullptr && !IsExactly<CStaff>(sign) && !IsExactly<CFloorplan>(sign) && !gInStaffMode &&
        !gDoingCmdMarqueeSelection) {
        sign->AttachToStaff(sign->IsOnStaff(this));
    }
}
