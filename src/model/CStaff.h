#pragma once
// A staff: a vertical view, read bottom-up, a number of grid columns wide: the interior columns
// between its outside lines, centred on the centre line, and exterior columns on each side. Its
// measures (subviews, listed bottom-up in the measure list) draw its lines between a bottom and a
// top pad. Signs written on the staff are subviews of the score that carry the staff's number.

#include "CSymbol.h"
#include "ScoreRecords.h"
#include "ScoreTypes.h"

class CMeasure;

class CStaff : public CSymbol {
public:
    static constexpr SInt32 kUserCon = FourCC("Staf");

    // Default pads, staff number 0, group 0.
    CStaff();
    CStaff(const SPaneInfo& paneInfo, const SViewInfo& viewInfo);
    // A new staff from the dialogs' record, put into super. The record's pads and colour are not
    // applied (the staff-change operation applies pads); it makes no measures.
    CStaff(LView* super, const SPaneInfo& paneInfo, const SViewInfo& viewInfo, const SStaffData& d);
    // Reads record 2 after its type code; the score's reader puts it into the score and reads the
    // records up to the end record into it.
    CStaff(CHandleStream& stream, SInt16 version);
    // A copy with a new staff number from gStaffCount, copies of the measures, then copies of the
    // other subviews.
    CStaff(const CStaff& source);
    // Leaves the staff list of the score above it; destroys its measures.
    ~CStaff() override;
    // keepNumbers: the copy takes this staff's number and group (the counter moves anyway).
    CSymbol* Copy(bool keepNumbers) override;

    // Accessors.
    virtual void SetGroupNumber(SInt32 n) { mGroupNumber = n; }
    virtual SInt32 GetGroupNumber() const { return mGroupNumber; }
    virtual void SetStaffNumber(SInt32 number) { mStaffNumber = number; }
    SInt32 GetStaffNumber() const override { return mStaffNumber; }
    virtual void SetInteriorColumns(SInt32 n) { mInteriorColumns = n; }
    virtual SInt32 GetInteriorColumns() const { return mInteriorColumns; }
    virtual void SetLExteriorColumns(SInt32 n) { mLExteriorColumns = n; }
    virtual SInt32 GetLExteriorColumns() const { return mLExteriorColumns; }
    virtual void SetRExteriorColumns(SInt32 n) { mRExteriorColumns = n; }
    virtual SInt32 GetRExteriorColumns() const { return mRExteriorColumns; }
    virtual void SetTopPad(SInt16 squares) { mTopPad = squares; }
    virtual SInt16 GetTopPad() const { return mTopPad; }
    virtual void SetBottomPad(SInt16 squares) { mBottomPad = squares; }
    virtual SInt16 GetBottomPad() const { return mBottomPad; }
    virtual void SetTextTrait(const TextTraitsRecord& traits) { mTextTraits = traits; }
    virtual TextTraitsRecord GetTextTrait() const { return mTextTraits; }
    virtual void SetTopBottomLines(UInt8 flags) { mTopBottomLines = flags; }
    virtual UInt8 GetTopBottomLines() const { return mTopBottomLines; }
    virtual void SetVertOffset(SInt16 offset) { mVertOffset = offset; }
    virtual SInt16 GetVertOffset() const { return mVertOffset; }
    // The colour of the staff and of every measure.
    void SetColor(RGBColor color) override;
    RGBColor GetColor() const override { return mColor; }

    // Measures, position 1 at the bottom.
    virtual TArray<CMeasure*>& GetMeasureList() { return mMeasureList; }
    virtual void AddToMeasureList(CMeasure* measure) { mMeasureList.AddItem(measure); }
    SInt32 GetMeasureCount() const { return mMeasureList.GetCount(); }
    CMeasure* GetMeasure(SInt32 position) const { return mMeasureList[position]; }
    SMeasureInfo GetFirstMeasureInfo() const;
    // Appends count measures made from info at the top (where = kAppendMeasures); the caller
    // sizes the staff. Other places of insertion come with the staff's editing.
    static constexpr SInt32 kAppendMeasures = 2147483647;
    virtual void AddMeasures(UInt32 count, SInt32 where, const SMeasureInfo& info);
    // Stacks the measures bottom-up in list order, the top one mTopPad squares below the top.
    virtual void AdjustAllMeasures();

    virtual void FillDataStruct(SStaffData& d) const;

    // Size rules.
    virtual SInt32 CalcStaffWidth(const SStaffData& d) const;
    virtual SInt32 CalcStaffWidth() const;
    virtual SInt32 CalcNewStaffHeight(const SStaffData& d, const SMeasureInfo& m) const;
    virtual SInt32 CalcStaffHeight() const;
    // The x of the centre line from the staff's left edge.
    virtual SInt32 CalcCenter() const;
    virtual SInt32 GetPreStaffSize() const;
    // Whether a port point lies in the bottom measure's starting position. Comes with the staff's
    // editing; no point does so far.
    virtual Boolean ClickIsInStartingPosition(Point) const { return false; }

    // Hit tests.
    virtual Boolean PointIsInsideStaff(SInt32 h, SInt32 v) const;
    Boolean PointIsInFrame(SInt32 h, SInt32 v) const override;
    Boolean Intersects(const Rect& marquee, LView* view, Boolean select) override;
    Boolean IntersectsWithNoMode(const Rect& marquee, LView* view, Boolean select) override;

    // Drawing: a selected staff frames itself; the measures draw the lines.
    void DrawSelf() override;
    void DoQDInstructions(Rect& r) override;
    void DrawForPICT(Rect& r) override;
    void PrintPanel(const PanelSpec& panel, RgnHandle region) override;
    void PrintPanelSelf(const PanelSpec& panel) override;

    void Enlarge(float factor) override;
    // Record 2, the measures in list order (bottom first), the other subviews, the end record.
    void WriteInfoToHandle(CHandleStream& stream, Point offset) override;

protected:
    void ApplyRecord(const SStaffRecord& r);
    Boolean IntersectsIn(const Rect& marquee, LView* view, Boolean select, Boolean needStaffMode);
    // Draws every subview into the picture rectangle r, with DrawForPICT or DoQDInstructions.
    void DrawSubviewsAt(Rect& r, bool forPicture);

    SInt32 mGroupNumber = 0;
    SInt32 mInteriorColumns = 0;
    SInt32 mLExteriorColumns = 0;
    SInt32 mRExteriorColumns = 0;
    UInt8 mTopBottomLines = 0;
    SInt16 mVertOffset = 0;
    TArray<CMeasure*> mMeasureList;
    TextTraitsRecord mTextTraits;
    SInt16 mTopPad = 0;
    SInt16 mBottomPad = 0;
};
