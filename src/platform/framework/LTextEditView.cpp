/*
 * Lays out a text at the frame's width and keeps the image at least as tall as the result. New
 * text and a changed frame both go through FitImageToText, whose image size DrawSelf then draws
 * in.
 */
#include "LTextEditView.h"

#include "MacRoman.h"
#include "QuickDraw.h"
#include "StTextState.h"
#include "UDrawingUtils.h"
#include "UTextTraits.h"

#include <algorithm>

LTextEditView::LTextEditView(const SPaneDescription& d)
    : LView(ReadPaneInfo(d), ReadViewInfo(d)), mTraitsID(ResIDT(d.reader.GetLong("traits", 0))) {
    const std::string text = Utf8ToMacRoman(d.reader.GetText("text", ""));
    SetTextPtr(text.data(), SInt32(text.size()));
}

void LTextEditView::SetTextPtr(const void* text, SInt32 length) {
    mText.assign(static_cast<const char*>(text), size_t(std::max<SInt32>(length, 0)));
    FitImageToText();
    Refresh();
}

void LTextEditView::FitImageToText() {
    SDimension32 frame;
    GetFrameSize(frame);
    const SInt32 height =
        UDrawingUtils::TextHeight(mText, frame.width - 2 * kMargin, UTextTraits::LoadTextTraits(mTraitsID)) +
        2 * kMargin;
    ResizeImageTo(frame.width, std::max(height, frame.height), false);
}

void LTextEditView::ResizeFrameBy(SInt32 dw, SInt32 dh, Boolean refresh) {
    LView::ResizeFrameBy(dw, dh, refresh);
    // Height matters too, since the image is never made shorter than the frame.
    if (dw != 0 || dh != 0) {
        FitImageToText();
    }
}

void LTextEditView::DrawSelf() {
    SDimension32 image;
    GetImageSize(image);
    const Rect area{kMargin, kMargin, image.height - kMargin, image.width - kMargin};
    StTextState savedText;
    UTextTraits::SetPortTextTraits(UTextTraits::LoadTextTraits(mTraitsID));
    UDrawingUtils::DrawWithJustification(mText, area, teFlushLeft);
    ForeColor(blackColor);
}
