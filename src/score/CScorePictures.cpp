// The pictures the score makes of itself: the whole score (export), one page as a thumbnail (the
// page layout preview) and a range of pages (export of pages). Each is recorded in the score's
// image coordinates, whatever the score shows in its window.

#include "CScore.h"

#include "CModalDialogs.h"
#include "CStaff.h"
#include "GWorld.h"
#include "Geometry.h"
#include "LException.h"
#include "LString.h"
#include "Picture.h"
#include "QDText.h"
#include "QuickDraw.h"
#include "ScorePages.h"
#include "StClipRgnState.h"
#include "StColorPenState.h"
#include "StPictureRecording.h"
#include "StTextState.h"
#include "globals.h"

namespace {

// Frames of pictures that are saved as PICT hold 16-bit values.
constexpr SInt32 kLargestPictCoordinate = 0x7FFF;

// An element's frame in the score's image.
Rect ImageFrame(const LPane& element, const SPoint32& image) {
    SPoint32 at;
    element.GetFrameLocation(at);
    SDimension32 size;
    element.GetFrameSize(size);
    return MakeRect(at.h - image.h, at.v - image.v, at.h - image.h + size.width,
                    at.v - image.v + size.height);
}

// Draws the element into the picture at r.
void DrawElement(LPane& element, Rect r) {
    auto* sign = dynamic_cast<CSymbol*>(&element);
    if (sign == nullptr) {
        return;
    }
    MoveTo(r.left, r.top);
    sign->DrawForPICT(r);
    sign->DoSubpaneQDInstructions(r);
}

// Which elements a picture of some rows of the image takes.
enum class EElements : UInt8 { all, stavesOnly };

// Draws every element (but the rulers) with a part on the image rows of band, moved up by the
// band's top; what lies beyond the band falls outside the picture's frame.
template <class Elements>
void DrawElementsOnRows(const Elements& subs, bool (*isRuler)(const LPane*), const SPoint32& image,
                        const Rect& band, EElements which) {
    for (LPane* sub : subs) {
        Rect r = ImageFrame(*sub, image);
        Rect common;
        if (!isRuler(sub) && (which == EElements::all || IsExactly<CStaff>(sub)) &&
            SectRect(r, band, common)) {
            OffsetRect(r, 0, -band.top);
            DrawElement(*sub, r);
        }
    }
}

// The headers of the pages first to last, shifted down by pageShift pages, drawn into the current
// port (origin 0, 0) in image coordinates. The score draws its headers in its local coordinates:
// for the duration, an origin that makes them the image's.
void DrawHeadersIntoImage(CScore& score, SInt32 first, SInt32 last, SInt32 pageShift) {
    Point imageOrigin;
    score.ImageToLocalPoint(SPoint32{0, 0}, imageOrigin);
    SDimension32 size;
    score.GetImageSize(size);
    SetOrigin(imageOrigin.h, imageOrigin.v);
    {
        StClipRgnState clip(
            MakeRect(imageOrigin.h, imageOrigin.v, imageOrigin.h + size.width, imageOrigin.v + size.height));
        for (SInt32 p = first; p <= last; ++p) {
            score.DrawHeader(static_cast<SInt16>(p), static_cast<SInt16>(pageShift));
        }
    }
    SetOrigin(0, 0);
}

} // namespace

std::unique_ptr<Picture> CScore::DrawScoreAsPICT() {
    SDimension32 size;
    GetImageSize(size);
    const Rect frame = MakeRect(0, 0, size.width, size.height);
    const auto tooLarge = [] {
        CModalDialogs::NoteAlert(LStr255("File Save Error").data,
                                 LStr255("The picture generated is too large to be saved as a PICT").data);
        return std::unique_ptr<Picture>();
    };
    if (size.width > kLargestPictCoordinate || size.height > kLargestPictCoordinate) {
        return tooLarge();
    }
    std::unique_ptr<Picture> result = RecordWholeScore(frame);
    return result != nullptr ? std::move(result) : tooLarge();
}

std::unique_ptr<Picture> CScore::RecordWholeScore(const Rect& frame) {
    StPictureRecording picture(frame);
    StClipRgnState clip(frame);
    if (gShowHeadersInPICT) {
        // An exception here passes to the caller; the picture is discarded.
        DrawHeadersIntoImage(*this, 1, mPageCount, 0);
    }
    try {
        SPoint32 image;
        GetImageLocation(image);
        const TArray<LPane*> subs = GetSubPanes();
        for (LPane* sub : subs) {
            if (!IsRuler(sub)) {
                DrawElement(*sub, ImageFrame(*sub, image));
            }
        }
        // Staves once more, so that they lie over everything else as on screen.
        for (LPane* sub : subs) {
            if (IsExactly<CStaff>(sub)) {
                DrawElement(*sub, ImageFrame(*sub, image));
            }
        }
        return picture.Take();
    } catch (const LException&) {
        return nullptr; // the picture is discarded; the caller tells the user
    }
}

std::unique_ptr<Picture> CScore::DrawPageAsPICT(SInt16 pageFromTop) {
    // The score's own pages, whatever size new scores get: an imported letter-size score stays
    // in letter pages when the preferences say A4.
    const SInt32 width = mPageWidth, height = mPageHeight;
    const SInt32 shift = (pageFromTop - 1) * height;
    const Rect page = MakeRect(0, shift, width, shift + height);
    SDimension32 size;
    GetImageSize(size);
    StPictureRecording picture(MakeRect(0, 0, width, height));
    StClipRgnState clip(MakeRect(0, 0, size.width, size.height));
    SPoint32 image;
    GetImageLocation(image);
    DrawElementsOnRows(GetSubPanes(), &IsRuler, image, page, EElements::all);
    {
        StColorPenState pen;
        StTextState text;
        TextFont(gTextStyle.tsFont);
        TextFace(normal);
        TextSize(72);
        RGBForeColor(&kThumbnailNumberGrey);
        MoveTo(0, 72);
        DrawString(LStr255(mPageCount - pageFromTop + 1).data);
    }
    return picture.Take();
}

std::unique_ptr<Picture> CScore::DrawPagesAsPICT(SInt16 first, SInt16 last) {
    const TArray<LPane*>& subs = GetSubPanes();
    return RecordPages(first, last, std::vector<LPane*>(subs.begin(), subs.end()));
}

std::unique_ptr<Picture> CScore::RecordPages(SInt16 first, SInt16 last,
                                             const std::vector<LPane*>& candidates) {
    const SInt32 width = mPageWidth, height = mPageHeight;
    const SInt32 top = (mPageCount - last) * height;
    const SInt32 bottom = (mPageCount - first + 1) * height;
    SDimension32 size;
    GetImageSize(size);
    StPictureRecording picture(MakeRect(0, 0, width, (last - first + 1) * height));
    StClipRgnState clip(MakeRect(0, 0, size.width, size.height));
    if (gShowHeadersInPICT) {
        DrawHeadersIntoImage(*this, first, last, mPageCount - last);
    }
    // The pages as paper and the window show them: every element with a part on them, cut at
    // the range's edges (a staff or sign across a page break shows its part on each page), then
    // the staves once more over everything else.
    const Rect range = MakeRect(0, top, width, bottom);
    SPoint32 image;
    GetImageLocation(image);
    DrawElementsOnRows(candidates, &IsRuler, image, range, EElements::all);
    DrawElementsOnRows(candidates, &IsRuler, image, range, EElements::stavesOnly);
    return picture.Take();
}

std::vector<std::vector<LPane*>> CScore::ElementsByPage(SInt16 first, SInt16 last) {
    if (first > last || mPageHeight <= 0) {
        return {};
    }
    std::vector<std::vector<LPane*>> onPage(std::size_t(last - first + 1));
    // Image rows run down from the top page: page p's rows are (mPageCount - p) pages down.
    const SInt32 topmost = mPageCount - last, lowest = mPageCount - first;
    const auto pageOfRow = [this](SInt32 row) {
        return row >= 0 ? row / mPageHeight : -((mPageHeight - 1 - row) / mPageHeight);
    };
    SPoint32 image;
    GetImageLocation(image);
    for (LPane* sub : GetSubPanes()) {
        const Rect r = ImageFrame(*sub, image);
        if (IsRuler(sub) || r.bottom <= r.top) {
            continue;
        }
        const SInt32 from = std::max(pageOfRow(r.top), topmost);
        const SInt32 to = std::min(pageOfRow(r.bottom - 1), lowest);
        for (SInt32 k = from; k <= to; ++k) {
            onPage[std::size_t(mPageCount - k - first)].push_back(sub);
        }
    }
    return onPage;
}

bool CScore::DrawEachPageAsPICT(SInt16 first, SInt16 last,
                                const std::function<bool(SInt16, std::unique_ptr<Picture>)>& use) {
    const std::vector<std::vector<LPane*>> onPage = ElementsByPage(first, last);
    for (SInt32 page = first; page <= last; ++page) {
        const SInt16 p = SInt16(page);
        // Pages without rows of their own have no elements sorted onto them.
        if (!use(p, onPage.empty() ? DrawPagesAsPICT(p, p)
                                   : RecordPages(p, p, onPage[std::size_t(page - first)]))) {
            return false;
        }
    }
    return true;
}
