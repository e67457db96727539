/*
 * Turns a scroll position and the heights of view, image and page into a caption text. PageText
 * does the arithmetic without touching any state, and UpdatePageNumber puts its result into the
 * caption.
 */
#include "CPageNumberCaption.h"

#include <algorithm>

LPane* CPageNumberCaption::CreatePageNumberCaptionStream(const SPaneDescription& description) {
    return new CPageNumberCaption(description);
}

std::optional<std::string> CPageNumberCaption::PageText(SInt32 scrollTop, SInt32 viewHeight,
                                                        SInt32 imageHeight, SInt32 pageHeight) {
    if (pageHeight <= 0) {
        return std::nullopt;
    }
    // Rows counted from the image's top; the page of a row counts from 1 at the top.
    const SInt64 page = pageHeight;
    const SInt64 top = SInt64(scrollTop) / page + 1;
    // The last row in view is one less than the sum. With pages of 700, an image of 2100, scroll
    // 600 and view 300, top is 1, bottom 2 and count 3, giving "Page 2-3".
    const SInt64 bottom = (SInt64(scrollTop) + viewHeight - 1) / page + 1;
    // At least 1, so that the clamps below have valid bounds.
    const SInt64 count = std::max<SInt64>(1, imageHeight / page);
    const SInt64 high = std::clamp<SInt64>(count - top + 1, 1, count);
    const SInt64 low = std::clamp<SInt64>(count - bottom + 1, 1, count);
    std::string text = "Page ";
    if (low != high) {
        text += std::to_string(low) + "-";
    }
    return text + std::to_string(high);
}

void CPageNumberCaption::UpdatePageNumber(SInt32 scrollTop, SInt32 viewHeight, SInt32 imageHeight,
                                          SInt32 pageHeight) {
    const std::optional<std::string> text = PageText(scrollTop, viewHeight, imageHeight, pageHeight);
    if (!text) {
        // Without a page height the caption keeps its last text.
        return;
    }
    Str255 current;
    GetDescriptor(current);
    if (current.ToString() != *text) {
        SetDescriptor(Str255(*text));
    }
}
