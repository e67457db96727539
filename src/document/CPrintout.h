#pragma once
// A score's printout: each of the score's pages on a sheet of its own, drawn through every
// element's own printing (CScore::PrintPanel) with the page's top-left corner at the paper's
// (the printer's margins clip it). A page larger than the paper goes on as many paper-sized
// panels as it needs, across and down, and never shares a sheet with another page. Pages go out
// bottom page first, so that printed page 1 is the score's page 1; a page's own panels go top
// row first. A magnified score prints as at magnification 1: a page is a page, whatever the zoom.
// The places of the score's panes are kept for the printout's life and put back after it.

#include "PanelSpec.h"
#include "StPanePlaces.h"
#include "UPrintJob.h"

#include <vector>

class CScore;
class LPane;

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
    // Exceptions of an element's printing pass to the print job, which ends with them.
    void PrintPanel(const PanelSpec& panel, const Rect& pageRect) override;
    double UnitsPerPoint() const override;

    // The panel of page (from 1) among columns x rows panels, rowsPerPage rows to a score page:
    // across, the bottom score page fills first, its top row first, left to right; down, the
    // framework's order, each column from the top.
    static PanelSpec PanelOfPage(UInt32 page, UInt32 columns, UInt32 rows, bool numberDown,
                                 UInt32 rowsPerPage = 1);

private:
    CScore& mScore;
    StPanePlaces mPlaces;
    Rect mPaper;             // in the score's (magnified) units
    SInt32 mPageHeight = 0;  // the score's page
    SInt32 mPanelWidth = 0;  // at most the paper's width
    SInt32 mPanelHeight = 0; // at most the paper's height
    UInt32 mRowsPerPage = 1;
    UInt32 mColumns = 1;
    UInt32 mRows = 1;
    bool mNumberDown = false;
    // The elements of each score page (entry 0 is page 1), sorted once at the first sheet.
    std::vector<std::vector<LPane*>> mElementsOnPage;
    bool mElementsSorted = false;
};
