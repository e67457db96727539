#pragma once
// A score's printout: the score's image cut into paper-sized panels, each printed with the
// paper's top-left corner at the panel's (the printer's margins clip it). Pages go out bottom row
// first, so that printed page 1 is the score's page 1, its bottom page.

#include "PanelSpec.h"
#include "UPrintJob.h"

#include <memory>

class CScore;
struct Picture;

class CPrintout : public PrintPanelSource {
public:
    CPrintout(CScore& score, const LPrintSpec& printSpec);
    ~CPrintout() override;

    UInt32 GetColumns() const { return mColumns; }
    UInt32 GetRows() const { return mRows; }
    // Pages run down each column first instead of across each row.
    void SetNumberDown(bool numberDown) { mNumberDown = numberDown; }

    UInt32 CountPages() const override { return mColumns * mRows; }
    void PageToPanel(UInt32 page, PanelSpec& outPanel) const override;
    // Throws LException(paramErr) when the score cannot be drawn.
    void PrintPanel(const PanelSpec& panel, const Rect& pageRect) override;

    // The panel of page (from 1): across, the bottom row fills first, left to right, then the row
    // above; down, the framework's order, each column from the top.
    static PanelSpec PanelOfPage(UInt32 page, UInt32 columns, UInt32 rows, bool numberDown);

private:
    CScore& mScore;
    Rect mPaper;
    SInt32 mPanelWidth;
    SInt32 mPanelHeight;
    UInt32 mColumns = 1;
    UInt32 mRows = 1;
    bool mNumberDown = false;
    std::unique_ptr<Picture> mPicture; // the whole score, drawn once for every panel
};
