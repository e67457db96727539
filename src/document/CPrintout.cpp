#include "CPrintout.h"

#include "CScore.h"
#include "Geometry.h"
#include "LException.h"
#include "MacErrors.h"
#include "Picture.h"
#include "QuickDraw.h"

namespace {

// Panels of size along an image of length; at least one.
UInt32 CountPanels(SInt32 image, SInt32 size) {
    if (size <= 0 || image <= size) {
        return 1;
    }
    return UInt32((SInt64(image) + size - 1) / size);
}

} // namespace

CPrintout::CPrintout(CScore& score, const LPrintSpec& printSpec)
    : mScore(score), mPaper(printSpec.paperRect), mPanelWidth(mPaper.Width()), mPanelHeight(mPaper.Height()) {
    SDimension32 image;
    mScore.GetImageSize(image);
    // Paper that has no size prints the whole score on one sheet, cut by the sheet.
    if (mPanelWidth <= 0 || mPanelHeight <= 0) {
        mPanelWidth = image.width;
        mPanelHeight = image.height;
    }
    mColumns = CountPanels(image.width, mPanelWidth);
    mRows = CountPanels(image.height, mPanelHeight);
}

CPrintout::~CPrintout() = default;

PanelSpec CPrintout::PanelOfPage(UInt32 page, UInt32 columns, UInt32 rows, bool numberDown) {
    PanelSpec panel;
    panel.pageNumber = page;
    if (page < 1 || columns < 1 || rows < 1) {
        return panel;
    }
    const UInt32 n = page - 1;
    if (numberDown) {
        panel.horizIndex = n / rows + 1;
        panel.vertIndex = n % rows + 1;
    } else {
        panel.horizIndex = n % columns + 1;
        panel.vertIndex = n / columns < rows ? rows - n / columns : 1;
    }
    return panel;
}

void CPrintout::PageToPanel(UInt32 page, PanelSpec& outPanel) const {
    outPanel = PanelOfPage(page, mColumns, mRows, mNumberDown);
}

void CPrintout::PrintPanel(const PanelSpec& panel, const Rect&) {
    if (mPicture == nullptr) {
        mPicture = mScore.DrawScoreForPrinting();
        if (mPicture == nullptr) {
            throw LException(paramErr, "The score could not be drawn for printing.");
        }
    }
    Rect where = mPicture->picFrame;
    OffsetRect(where, mPaper.left - SInt32(panel.horizIndex - 1) * mPanelWidth,
               mPaper.top - SInt32(panel.vertIndex - 1) * mPanelHeight);
    DrawPicture(mPicture.get(), &where);
}
