#pragma once
// A staff: its interior and exterior columns and its closing lines. Only what placing, grid
// alignment and the staff tests of signs read exists so far; measures, records, drawing and
// editing come with the staff itself.

#include "CSymbol.h"

class CStaff : public CSymbol {
public:
    CStaff() = default;
    CStaff(const SPaneInfo& paneInfo, const SViewInfo& viewInfo) : CSymbol(paneInfo, viewInfo) {}
    // Leaves the staff list of the score it stands in.
    ~CStaff() override;

    virtual void SetStaffNumber(SInt32 number) { mStaffNumber = number; }
    virtual void SetInteriorColumns(SInt32 n) { mInteriorColumns = n; }
    virtual SInt32 GetInteriorColumns() const { return mInteriorColumns; }
    virtual void SetLExteriorColumns(SInt32 n) { mLExteriorColumns = n; }
    virtual SInt32 GetLExteriorColumns() const { return mLExteriorColumns; }
    virtual void SetRExteriorColumns(SInt32 n) { mRExteriorColumns = n; }
    virtual SInt32 GetRExteriorColumns() const { return mRExteriorColumns; }
    virtual void SetTopBottomLines(UInt8 flags) { mTopBottomLines = flags; }
    virtual UInt8 GetTopBottomLines() const { return mTopBottomLines; }

    // The x of the centre line from the staff's left edge.
    virtual SInt32 CalcCenter() const;
    // Whether a port point lies in the bottom measure's starting position. Least form: no staff
    // has a starting position until staves have measures.
    virtual Boolean ClickIsInStartingPosition(Point) const { return false; }

protected:
    SInt32 mInteriorColumns = 0;
    SInt32 mLExteriorColumns = 0;
    SInt32 mRExteriorColumns = 0;
    UInt8 mTopBottomLines = 0;
};
