#include "CFloorplan.h"

#include "CScore.h"
#include "globals.h"

CFloorplan::CFloorplan(LWindow* window, LView* parent, const SPaneInfo& paneInfo, const SViewInfo& viewInfo,
                       const SFloorplanInfo& info)
    : CScoreArea(window, paneInfo, viewInfo), mMeasureNumber(info.measureNumber), mSideMarks(info.sideMarks),
      mBottomMarks(info.bottomMarks), mGrid(info.grid), mCenterMark(info.centerMark),
      mCaptionPad(info.captionPad), mWings(info.wings), mResizeMode(info.resize), mAtBottom(info.atBottom),
      mAtRight(info.atRight) {
    SetLineThickness(static_cast<SInt32>(gMagFactor));
    ResizeFrameTo(info.size.width, info.size.height, false);
    PutInside(parent, true);
    PlaceInSuperFrameAt(info.location.h, info.location.v, true);
}

CFloorplan::CFloorplan(const CFloorplan& source)
    : CScoreArea(source), mDoc(source.mDoc), mMeasureNumber(source.mMeasureNumber),
      mSideMarks(source.mSideMarks), mBottomMarks(source.mBottomMarks), mGrid(source.mGrid),
      mCenterMark(source.mCenterMark), mCaptionPad(source.mCaptionPad), mWings(source.mWings),
      mResizeMode(source.mResizeMode), mAtBottom(source.mAtBottom), mAtRight(source.mAtRight) {}

CSymbol* CFloorplan::Copy(bool) {
    return new CFloorplan(*this);
}

CFloorplan::~CFloorplan() {
    if (CScore* score = GetScore()) {
        score->RemoveFloorplan(this);
    }
}
