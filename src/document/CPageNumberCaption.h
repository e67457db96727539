#pragma once
// The caption under the score (pane 503 of the document window) that names the pages in view:
// "Page 2" or "Page 2-3", pages counted from the bottom of the score. The score tells it of every
// scroll and size change.

#include "LCaption.h"
#include "PageNumberDisplay.h"

#include <optional>
#include <string>

class CPageNumberCaption : public LCaption, public PageNumberDisplay {
public:
    static constexpr ClassIDT class_ID = FourCC("Pgcp");

    explicit CPageNumberCaption(const SPaneDescription& description) : LCaption(description) {}
    ClassIDT GetClassID() const override { return class_ID; }
    static LPane* CreatePageNumberCaptionStream(const SPaneDescription& description);

    // Sets the text, and redraws, only when it changes.
    void UpdatePageNumber(SInt32 scrollTop, SInt32 viewHeight, SInt32 imageHeight,
                          SInt32 pageHeight) override;

    // The text for a view of viewHeight rows from scrollTop down an image of imageHeight rows
    // made of pages of pageHeight rows; none without a page height. Page numbers stay within the
    // score's pages, also for an image shorter than one page.
    static std::optional<std::string> PageText(SInt32 scrollTop, SInt32 viewHeight, SInt32 imageHeight,
                                               SInt32 pageHeight);
};
