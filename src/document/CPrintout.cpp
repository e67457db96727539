#include "CPrintout.h"

#include "CScore.h"
#include "Geometry.h"
#include "QuickDraw.h"
#include "Region.h"
#include "StFocusRedirect.h"

#include <algorithm>
#include <cmath>

namespace {

// Panels of size along a length; at least one.
UInt32 CountPanels(SInt32 length, SInt32 size) {
    if (size <= 0 || length <= size) {
        return 1;
    }
    return UInt32((SInt64(length) + size - 1) / size);
}

SInt32 Magnified(SInt32 points, float magnification) {
    return SInt32(std::lround(double(points) * magnification));
}

} // namespace

CPrintout::CPrintout(CScore& score, const LPrintSpec& printSpec) : mScore(score), mPlaces(score) {
    const float mag = score.GetMagnification() > 0 ? score.GetMagnification() : 1.0f;
    const Rect& paper = printSpec.paperRect;
    mPaper = Rect{Magnified(paper.top, mag), Magnified(paper.left, mag), Magnified(paper.bottom, mag),
                  Magnified(paper.right, mag)};
    const SInt32 pageWidth = score.GetPageWidth();
    mPageHeight = score.GetPageHeight();
    // Paper that has no size prints each page on one sheet, cut by the sheet.
    mPanelWidth = mPaper.Width() > 0 ? std::min(mPaper.Width(), pageWidth) : pageWidth;
    mPanelHeight = mPaper.Height() > 0 ? std::min(mPaper.Height(), mPageHeight) : mPageHeight;
    mColumns = CountPanels(pageWidth, mPanelWidth);
    mRowsPerPage = CountPanels(mPageHeight, mPanelHeight);
    mRows = UInt32(std::max<SInt32>(score.GetPageCount(), 1)) * mRowsPerPage;
}

CPrintout::~CPrintout() = default;

double CPrintout::UnitsPerPoint() const {
    return mScore.GetMagnification() > 0 ? mScore.GetMagnification() : 1.0;
}

PanelSpec CPrintout::PanelOfPage(UInt32 page, UInt32 columns, UInt32 rows, bool numberDown,
                                 UInt32 rowsPerPage) {
    PanelSpec panel;
    panel.pageNumber = page;
    if (page < 1 || columns < 1 || rows < 1) {
        return panel;
    }
    const UInt32 n = page - 1;
    if (numberDown) {
        panel.horizIndex = n / rows + 1;
        panel.vertIndex = n % rows + 1;
        return panel;
    }
    panel.horizIndex = n % columns + 1;
    rowsPerPage = std::clamp<UInt32>(rowsPerPage, 1, rows);
    const UInt32 row = n / columns; // counted from the first printed row
    const UInt32 pagesUp = row / rowsPerPage;
    const UInt32 pages = rows / rowsPerPage;
    panel.vertIndex = pagesUp < pages ? (pages - 1 - pagesUp) * rowsPerPage + row % rowsPerPage + 1 : 1;
    return panel;
}

void CPrintout::PageToPanel(UInt32 page, PanelSpec& outPanel) const {
    outPanel = PanelOfPage(page, mColumns, mRows, mNumberDown, mRowsPerPage);
}

void CPrintout::PrintPanel(const PanelSpec& panel, const Rect& pageRect) {
    if (panel.horizIndex < 1 || panel.vertIndex < 1) {
        return;
    }
    // The panel's part of the score's image: a page, or a paper-sized piece of one.
    const UInt32 row = panel.vertIndex - 1;
    const SInt32 left = SInt32(panel.horizIndex - 1) * mPanelWidth;
    const SInt32 top = SInt32(row / mRowsPerPage) * mPageHeight + SInt32(row % mRowsPerPage) * mPanelHeight;
    const SInt32 pageBottom = SInt32(row / mRowsPerPage + 1) * mPageHeight;
    Rect piece = MakeRect(left, top, left + mPanelWidth, std::min(top + mPanelHeight, pageBottom));
    // The panel's top-left lies at the paper's; the printable part shows.
    const Point paperCorner{mPaper.top, mPaper.left};
    Rect printable = pageRect;
    OffsetRect(printable, left - paperCorner.h, top - paperCorner.v);
    Rect shown;
    if (!SectRect(piece, printable, shown)) {
        return;
    }
    // From the image to the score's port coordinates, where its panes lie.
    SPoint32 image;
    mScore.GetImageLocation(image);
    Rect area = shown;
    OffsetRect(area, image.h, image.v);
    const Point at{shown.top - top, shown.left - left};
    StFocusRedirect redirect(mScore, GetPort(), area, at);
    Region region(area);
    // A sheet never reaches past its page: only that page's elements can meet it.
    if (!mElementsSorted) {
        mElementsOnPage = mScore.ElementsByPage(1, SInt16(std::min<SInt32>(mScore.GetPageCount(), 0x7FFF)));
        mElementsSorted = true;
    }
    const SInt32 page = mScore.GetPageCount() - SInt32(row / mRowsPerPage);
    if (page >= 1 && page <= SInt32(mElementsOnPage.size())) {
        mScore.PrintPanelAmong(panel, &region, mElementsOnPage[std::size_t(page - 1)]);
    } else {
        mScore.PrintPanel(panel, &region);
    }
}
