#pragma once
// A floor plan: a score area inside the score whose subviews are the signs placed on it. So far
// it holds its record's attributes, its document and its side of the page, which placing it on
// the page reads; its grid, drawing, record and the floor-plan dialogs come with the floor plans
// themselves.

#include "CScoreArea.h"

class CFloorplan;
class CKSDoc;

// A floor plan's attributes as the floor-plan dialogs fill them.
struct SFloorplanInfo {
    SPoint32 location; // frame location, relative to the parent's frame
    SDimension16 size; // frame size in pixels
    SInt16 measureNumber = 0;
    SInt16 sideMarks = 0;
    SInt16 bottomMarks = 0;
    UInt8 grid = 0;
    UInt8 centerMark = 0;
    SInt16 captionPad = 0;
    SInt16 wings = 0;
    UInt8 resize = 0;
    UInt8 atBottom = 0; // placed below the staves
    UInt8 atRight = 0;  // placed at the right of the page
    SInt16 lineThickness = 0;
    CFloorplan* floorplan = nullptr;
};

class CFloorplan : public CScoreArea {
public:
    CFloorplan(LWindow* window, const SPaneInfo& paneInfo, const SViewInfo& viewInfo)
        : CScoreArea(window, paneInfo, viewInfo) {}
    // From the record: its attributes and side; its frame takes the record's size and stands at
    // the record's location in parent, into which it puts itself. Registers with window as a
    // drop area.
    CFloorplan(LWindow* window, LView* parent, const SPaneInfo& paneInfo, const SViewInfo& viewInfo,
               const SFloorplanInfo& info);
    // Its attributes, side and frame with a new view identifier; not its signs and in no view.
    CFloorplan(const CFloorplan& source);
    // Leaves the floor-plan list of its score.
    ~CFloorplan() override;
    // A copy made with the copy constructor.
    CSymbol* Copy(bool keepNumbers) override;

    void SetDoc(CKSDoc* doc) { mDoc = doc; }
    CKSDoc* GetDoc() const { return mDoc; }
    Boolean IsAtRight() const { return mAtRight != 0; }
    void SetAtRight(Boolean atRight) { mAtRight = atRight ? 1 : 0; }
    Boolean IsAtBottom() const { return mAtBottom != 0; }
    void SetAtBottom(Boolean atBottom) { mAtBottom = atBottom ? 1 : 0; }

protected:
    CKSDoc* mDoc = nullptr;
    SInt16 mMeasureNumber = 0;
    SInt16 mSideMarks = 0;
    SInt16 mBottomMarks = 0;
    UInt8 mGrid = 0;
    UInt8 mCenterMark = 0;
    SInt16 mCaptionPad = 0;
    SInt16 mWings = 0;
    UInt8 mResizeMode = 0;
    UInt8 mAtBottom = 0;
    UInt8 mAtRight = 0;
};
