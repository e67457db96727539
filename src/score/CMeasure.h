#pragma once
// One measure of a staff: draws the staff lines, bar lines, beat tick marks, the grid ticks of the
// exterior columns, an upbeat and a starting position for its stretch of the staff. Measures are
// subviews of their staff and stacked bottom-up in the staff's measure list.

#include "CSymbol.h"
#include "ScoreGeometry.h"
#include "ScoreRecords.h"
#include "ScoreTypes.h"

#include <string>

class CStaff;

class CMeasure : public CSymbol {
public:
    static constexpr SInt32 kUserCon = FourCC("Meas");

    // A new measure of a staff (the staff adds or inserts it).
    CMeasure(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, const SMeasureInfo& info);
    // Reads record 13 after its type code; the score's reader puts it into its staff.
    CMeasure(CHandleStream& stream, SInt16 version);
    CMeasure(const CMeasure& source);
    ~CMeasure() override = default;
    CSymbol* Copy(bool keepNumbers) override;

    // Accessors: each Set stores its argument unchanged.
    virtual void SetBeats(SInt32 n) { mBeats = n; }
    virtual SInt32 GetBeats() const { return mBeats; }
    virtual void SetSquaresPerBeat(SInt32 n) { mSquaresPerBeat = n; }
    virtual SInt32 GetSquaresPerBeat() const { return mSquaresPerBeat; }
    virtual void SetInteriorColumns(SInt32 n) { mInteriorColumns = n; }
    virtual SInt32 GetInteriorColumns() const { return mInteriorColumns; }
    virtual void SetLExteriorColumns(SInt32 n) { mLExteriorColumns = n; }
    virtual SInt32 GetLExteriorColumns() const { return mLExteriorColumns; }
    virtual void SetRExteriorColumns(SInt32 n) { mRExteriorColumns = n; }
    virtual SInt32 GetRExteriorColumns() const { return mRExteriorColumns; }
    virtual void SetTopBarlineType(SInt32 type) { mTopBarlineType = type; }
    virtual SInt32 GetTopBarlineType() const { return mTopBarlineType; }
    virtual void SetBottomBarlineType(SInt32 type) { mBottomBarlineType = type; }
    virtual SInt32 GetBottomBarlineType() const { return mBottomBarlineType; }
    virtual void SetVisibleLRC(UInt8 lines) { mVisibleLRC = lines; }
    virtual UInt8 GetVisibleLRC() const { return mVisibleLRC; }
    virtual void SetStartingPosition(UInt8 on) { mStartingPosition = on; }
    virtual UInt8 GetStartingPosition() const { return mStartingPosition; }
    virtual void SetTickMarksVisible(UInt8 on) { mTickMarksVisible = on; }
    virtual UInt8 GetTickMarksVisible() const { return mTickMarksVisible; }
    virtual void SetCountsVisible(UInt8 on) { mCountsVisible = on; }
    virtual UInt8 GetCountsVisible() const { return mCountsVisible; }
    virtual void SetUpbeat(float squares) { mUpbeat = squares; }
    virtual float GetUpbeat() const { return mUpbeat; }
    SInt32 GetMeasureNumber() const { return mMeasureNumber; }
    void SetMeasureNumber(SInt32 n) { mMeasureNumber = n; }

    // Measure numbers and beat counts are text signs of the score beside the staff. Text signs
    // are a kind above the score, so they install how one is made: a text in the staff's score
    // showing text in traits (size 0: the default text style), its frame's left edge at h and its
    // bottom at bottom in the staff's image, widened by widen pixels, attached to the staff,
    // not selected, the keyboard target as it was.
    using TextMaker = void (*)(LView* staff, SInt32 h, SInt32 bottom, SInt32 widen, const std::string& text,
                               const TextTraitsRecord& traits);
    static void SetTextMaker(TextMaker maker) { sTextMaker = maker; }
    // The number n beside the measure's start; remembered as the measure's number.
    virtual void AddMeasureNumber(SInt16 n);
    // The counts "(first)" and up, one a beat from the measure's start line upwards; returns the
    // first count of the next measure.
    virtual SInt32 AddBeatCounts(SInt32 first);
    virtual UInt8 IsHidden() const { return mHidden; }
    virtual void ToggleHidden() { mHidden = mHidden ? 0 : 1; }
    // The measure's own pen width: a long that is not stored in files.
    SInt32 GetLineThickness() const override { return mLineThickness; }
    SInt32 GetMeasureLineThickness() const { return mLineThickness; }
    void SetLineThickness(SInt32 thickness) override;

    virtual void FillInfoStruct(SMeasureInfo& info) const;
    // Everything but the bar-line types and hidden; no redraw, no resize.
    virtual void SetAttributes(const SMeasureInfo& info);
    // The staff's text style; size 0 when the measure is not in a staff.
    virtual TextTraitsRecord GetStaffTextTrait() const;
    // 1-based place in the staff's measure list; 0 when not listed in a staff.
    virtual SInt32 GetPositionInStaffList() const;

    // Geometry.
    virtual SInt32 CalcCenter(const Rect& r) const;
    virtual SInt32 CalcBaseline(const Rect& r) const;
    virtual SInt32 CalcHeight() const;
    virtual SInt32 CalcHeight(const SMeasureInfo& info) const;
    // The staff's width, or -1 when the measure is not in a staff.
    virtual SInt32 CalcWidth() const;

    // Attribute changes of the commands and the staff.
    virtual void ChangeAttributes(const SMeasureInfo& info);
    virtual void ChangeStaffAttributes(const SMeasureInfo& info);
    virtual void ChangeFirstMeasureAttributes(const SMeasureInfo& info);
    virtual void ChangeLastMeasureAttributes(const SMeasureInfo& info);

    // Drawing.
    void DrawSelf() override;
    void DoQDInstructions(Rect& r) override;
    virtual void DrawStartPosition(const Rect& r);
    virtual void DrawTickMarks(const Rect& r, SInt32 base);
    void DrawForPICT(Rect& r) override;
    void PrintPanelSelf(const PanelSpec& panel) override;

    // Clicks and the marquee: only in measure mode.
    Boolean PointIsInFrame(SInt32 h, SInt32 v) const override;
    void ClickSelf(const SMouseDownEvent& event) override;
    Boolean Intersects(const Rect& marquee, LView* view, Boolean select) override;
    Boolean IntersectsWithNoMode(const Rect& marquee, LView* view, Boolean select) override;

    void Enlarge(float factor) override;
    void WriteInfoToHandle(CHandleStream& stream, Point offset) override;

    CStaff* GetStaffView() const;

    // ---- Removing and restoring (CMeasureRemoval.cpp).
    // Destroys the signs on its staff that have a corner in the measure.
    virtual void RemoveOverlappingSymbols();
    // Takes the measure out of its staff with the signs in it (the caller deletes the measure):
    // the staff keeps its bottom edge, the measures above and their signs move down. The only
    // measure of a staff is refused with the measure-error alert: false, nothing changed.
    virtual Boolean RemoveFromStaff();
    // Puts a removed measure, already back in its staff view, into the measure list at position
    // and grows the staff back, with the signs that went down with the measures above it.
    virtual void AddToStaff(SInt32 position);
    // Takes the height its bar lines give it (an opening line adds to it); returns the growth.
    virtual SInt32 FitHeightToLines();
    // The "Measure Error" alert for code (1: the last measure of a staff).
    virtual void DoMeasureError(SInt16 code);

protected:
    void ApplyRecord(const SMeasureRecord& r);
    SMeasureShape Shape() const;
    // Frame and image to (width, height): the frame without, the image with refresh.
    void ResizeTo(SInt32 width, SInt32 height);

    SInt32 mBeats = 0;
    SInt32 mSquaresPerBeat = 0;
    SInt32 mInteriorColumns = 0;
    SInt32 mLExteriorColumns = 0;
    SInt32 mRExteriorColumns = 0;
    SInt32 mTopBarlineType = NoBarline;
    SInt32 mBottomBarlineType = NoBarline;
    UInt8 mVisibleLRC = 0;
    SInt32 mLineThickness = 1;
    SInt32 mMeasureNumber = 0;
    float mUpbeat = 0.0f;
    UInt8 mStartingPosition = 0;
    UInt8 mTickMarksVisible = 0;
    UInt8 mCountsVisible = 0;
    UInt8 mHidden = 0;

    static inline TextMaker sTextMaker = nullptr;
};

// Turns the grid off for its lifetime (pictures and printouts show no grid ticks).
class StGridOff {
public:
    StGridOff();
    ~StGridOff();
    StGridOff(const StGridOff&) = delete;
    StGridOff& operator=(const StGridOff&) = delete;

private:
    Boolean mSaved;
};
