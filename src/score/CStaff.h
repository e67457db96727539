#pragma once
// A staff: a vertical view, read bottom-up, a number of grid columns wide: the interior columns
// between its outside lines, centred on the centre line, and exterior columns on each side. Its
// measures (subviews, listed bottom-up in the measure list) draw its lines between a bottom and a
// top pad. Signs written on the staff are subviews of the score that carry the staff's number.

#include "CSymbol.h"
#include "ScoreRecords.h"
#include "ScoreTypes.h"

#include <functional>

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
    // sizes the staff. Any other where inserts them after that position (InsertMeasures).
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
    // Whether a port point lies at or below the top of the bottom measure's starting position
    // (its horizontal position is not looked at).
    virtual Boolean ClickIsInStartingPosition(Point p) const;
    // No sign is written on it.
    virtual Boolean IsEmpty() const { return FindSubPanes().IsEmpty(); }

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

    // ---- Editing (CStaffEditing.cpp).
    // The signs written on the staff: the score's subviews (not the rulers, not staves) whose
    // frames overlap the staff's and that carry its number, or any that overlap with
    // gAllOverlapingSymbolsAreOnStaff. A new list each time; the signs stay their views'.
    virtual TArray<CSymbol*> FindSubPanes() const;
    // Whether pane is one of those signs.
    Boolean HoldsSign(const LPane* pane) const;
    // Every sign on the staff moves by (dh, dv).
    virtual void MoveAllSubpanesBy(SInt32 dh, SInt32 dv, Boolean refresh);
    // The signs on the staff whose port frame top is below (greater than) the cutoff, or at or
    // above it, move down by dv.
    virtual void AdjustSymbolsBelowCutoff(SInt32 cutoff, SInt32 dv);
    virtual void AdjustSymbolsAboveCutoff(SInt32 cutoff, SInt32 dv);
    // Destroys every sign on the staff.
    virtual void RemoveSubpanes();
    // The signs of the selected staves join the selection for a drag, and leave it afterwards.
    void PrepareForDrag() override;
    void EndDrag() override;
    void CreateDragEvent(const SMouseDownEvent& event) override;
    void PasteSymbol(CSymbol* sign, const SMouseDownEvent& event) override;
    void PasteSelf() override;

    // Clicks.
    void ClickSelf(const SMouseDownEvent& event) override;
    void AdjustMouseSelf(Point portMouse, const EventRecord& event, RgnHandle outMouseRgn) override;

    // Resizing by whole columns with the edges, in the staff mode.
    enum EDragHandle : SInt16 { kNoDragHandle = 0, kLeftDragHandle = 2, kRightDragHandle = 4 };
    static constexpr SInt32 kStretchZone = 5;
    virtual Boolean IsMouseInLeftStretchZone(Point portPoint) const;
    virtual Boolean IsMouseInRightStretchZone(Point portPoint) const;
    virtual void ResizeSelf(const SMouseDownEvent& event);
    // A width is taken only when it fits the width rule for the left columns the staff will have.
    virtual Boolean IsGoodSizeForStdResize(const Rect& newR, const Rect& oldR) const;
    virtual void ConstrainSizeSelfWidth(Rect& newR, const Rect& oldR, EDragHandle handle) const;
    virtual void AdjustRExteriorColumns(SInt32 d);
    virtual void AdjustLExteriorColumns(SInt32 d);
    // Gives every measure the staff's new column count (through setColumns) and its new width.
    void FitMeasuresToColumns(const std::function<void(CMeasure&)>& setColumns);

    // Measures. Inserting after position where (0: below the bottom measure) grows the staff
    // upwards; the measures and signs below the insertion keep their place on the page.
    virtual void InsertMeasures(UInt32 count, SInt32 where, const SMeasureInfo& info);
    // How much one measure made from info grows a staff when it is inserted (its bar lines add
    // nothing there).
    static SInt32 InsertedMeasureHeight(const SMeasureInfo& info);
    // Numbers the measures first, first + 1, … in list order; returns the next number.
    virtual SInt16 AddMeasureNumbers(SInt16 first);
    // Beats, squares per beat and tick marks of the measures at positions first to last.
    virtual void ChangeRangeOfMeasureAttributes(const SMeasureInfo& info, SInt32 first, SInt32 last);
    // Applies changed staff attributes; the staff lines keep their place on the page.
    virtual void ChangeAttributes(SStaffData& d, SMeasureInfo& info);

protected:
    // The queued signs land side by side, their bottom-left corners one pixel below the click.
    void PlaceSymbolSelf(const SMouseDownEvent& event) override;
    void ApplyRecord(const SStaffRecord& r);
    // A new measure of the staff, top pixels below the staff's top; not listed.
    CMeasure* MakeMeasure(SInt32 top, SInt32 width, SInt32 height, const SMeasureInfo& info);
    // Moves every sign on the staff that passes the test by (0, dv), with refresh.
    template <class Test> void MoveSymbolsWhere(Test test, SInt32 dv);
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
