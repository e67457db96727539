// The score's page stack: inserting and deleting pages, the page at the top of the window, the
// drawing of pages, headers and page numbers on screen and in print, and the drawing order of
// the staves.

#include "CScore.h"

#include "CStaff.h"
#include "Geometry.h"
#include "GrafPort.h"
#include "QDText.h"
#include "QDTextFont.h"
#include "QuickDraw.h"
#include "Region.h"
#include "ScorePages.h"
#include "StColorPenState.h"
#include "StTextState.h"
#include "SysBeep.h"
#include "UTextTraits.h"
#include "globals.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

SInt32 ImageTop(const LPane& pane, const SPoint32& image) {
    SPoint32 at;
    pane.GetFrameLocation(at);
    return at.v - image.v;
}

// The rows of the current port that can show anything, where the port paints pixels (its
// rectangle within its clip); false for pictures and printers, which keep all that is drawn.
bool ShownRows(SInt32& top, SInt32& bottom) {
    GrafPtr port = GetPort();
    QDPixels pixels;
    if (port == nullptr || !port->Device().Pixels(pixels)) {
        return false;
    }
    Rect shown;
    if (!SectRect(port->PortRect(), port->clipRgn.Bounds(), shown)) {
        shown = Rect{};
    }
    top = shown.top;
    bottom = shown.bottom;
    return true;
}

// Sets the port's text style to the header's, its size times scale; where the header's lines go
// on a page of this size.
SHeaderPage HeaderPage(const SHeaderInfo& header, SInt16 page, SInt32 pageWidth, SInt32 pageHeight,
                       SInt32 margin, FontInfo& font, float scale = 1.0f) {
    UTextTraits::SetPortTextTraits(header.textTraits);
    if (scale != 1.0f) {
        const SInt16 size = GetPort()->txSize > 0 ? GetPort()->txSize : QDTextFont::kDefaultSize;
        TextSize(static_cast<SInt16>(std::clamp<long>(std::lround(size * scale), 1, 0x7FFF)));
    }
    GetFontInfo(&font);
    SHeaderPage where;
    where.page = page;
    where.pageWidth = pageWidth;
    where.pageHeight = pageHeight;
    where.margin = margin;
    where.lineHeight = font.ascent + font.descent + font.leading;
    where.scale = scale;
    return where;
}

// The rows, from a page's top, that drawing the page can reach: the page and its header's lines.
// Where a header line stands depends neither on its page nor on its width; a glyph may reach well
// past its line's ascent and descent, so twice the line height and more is kept around each.
std::pair<SInt32, SInt32> PageReach(const SHeaderInfo& header, SInt32 pageWidth, SInt32 pageHeight,
                                    SInt32 margin) {
    StColorPenState savedPen; // the header's style sets the colour too
    StTextState savedText;
    FontInfo font;
    const SHeaderPage where = HeaderPage(header, 1, pageWidth, pageHeight, margin, font);
    const SInt32 room = 2 * where.lineHeight + font.widMax + 16;
    SInt32 up = 0;
    SInt32 down = pageHeight;
    for (const SHeaderText& text : LayoutHeader(header, where, [](const LStr255&) { return SInt32(0); })) {
        up = std::min(up, text.y - room);
        down = std::max(down, text.y + room);
    }
    return {up, down};
}

} // namespace

CStaff* CScore::OwningStaff(const LPane* sign) {
    if (IsExactly<CStaff>(sign) || IsRuler(sign)) {
        return nullptr;
    }
    // A staff holds only signs that overlap it: the rectangle test first spares the type tests of
    // every staff for every sign when all signs of a score are placed on pages.
    Rect signFrame, staffFrame, common;
    sign->CalcPortFrameRect(signFrame);
    for (CStaff* staff : mStaffList) {
        staff->CalcPortFrameRect(staffFrame);
        if (!SectRect(signFrame, staffFrame, common)) {
            continue;
        }
        if (IsExactly<CStaff>(staff) && staff->GetSuperView() == this && staff->HoldsSign(sign)) {
            return staff;
        }
    }
    return nullptr;
}

std::vector<std::pair<LPane*, SInt32>> CScore::PageRowsOfElements() {
    SPoint32 image;
    GetImageLocation(image);
    std::vector<std::pair<LPane*, SInt32>> rows;
    const TArray<LPane*> subs = GetSubPanes();
    for (LPane* sub : subs) {
        if (IsRuler(sub)) {
            continue;
        }
        // A sign on a staff goes where its staff goes: a staff split from its signs would leave
        // them on another page than the staff they are written for.
        const CStaff* staff = OwningStaff(sub);
        rows.emplace_back(sub, ImageTop(staff != nullptr ? *static_cast<const LPane*>(staff) : *sub, image));
    }
    return rows;
}

void CScore::MoveSubpanes(SInt32 cutoff, SInt32 dh, SInt32 dv) {
    for (const auto& [element, v] : PageRowsOfElements()) {
        if (MovesOnInsert(v, cutoff)) {
            element->MoveBy(dh, dv, false);
        }
    }
}

void CScore::GrowToHoldElements() {
    if (mPageHeight <= 0) {
        return;
    }
    SPoint32 image;
    GetImageLocation(image);
    SInt32 highest = 0;
    const TArray<LPane*> subs = GetSubPanes();
    for (LPane* sub : subs) {
        auto* sign = dynamic_cast<CSymbol*>(sub);
        if (IsRuler(sub) || (sign != nullptr && gPlacementList.ContainsItem(sign))) {
            continue;
        }
        const SInt32 top = ImageTop(*sub, image);
        if (top < highest) {
            highest = top;
        }
    }
    for (SInt32 above = -highest; above > 0; above -= mPageHeight) {
        AddPage();
    }
}

void CScore::RestorePageCount(SInt32 count) {
    if (count < 1 || count == mPageCount) {
        return;
    }
    mPageCount = count;
    ResizeImageToPages(true);
    Refresh();
}

void CScore::InsertPageAfter(SInt32 page) {
    if (page < 0 || page > mPageCount) {
        SysBeep(1);
        return;
    }
    ++mPageCount;
    ResizeImageToPages(true);
    // The given page's top edge: it and the pages below move down with the growing image.
    MoveSubpanes(mPageHeight * (mPageCount - page - 1), 0, mPageHeight);
    Refresh();
    SetDirty(true);
}

void CScore::DeletePage(SInt32 page) {
    if (page < 1 || page > mPageCount) {
        SysBeep(1);
        return;
    }
    const SInt32 pageTop = PageTopRow(page, mPageCount, mPageHeight);
    MakeAllCold();
    // Decided before anything changes, so that signs follow their staff's decision.
    const std::vector<std::pair<LPane*, SInt32>> rows = PageRowsOfElements();
    for (const auto& [element, v] : rows) {
        switch (PageDeletionOf(v, pageTop, mPageHeight)) {
        case EPageDeletion::destroy:
            delete element; // staves and floor plans leave their lists as they go
            break;
        case EPageDeletion::moveUp:
            element->MoveBy(0, -mPageHeight, false);
            break;
        case EPageDeletion::keep:
            break;
        }
    }
    --mPageCount;
    ResizeImageToPages(true);
    Refresh();
    SetDirty(true);
}

std::vector<CScore::SPageDeletionFate> CScore::FatesOfDeletingPages(SInt32 first, SInt32 last) {
    SPoint32 image;
    GetImageLocation(image);
    std::vector<SPageDeletionFate> fates;
    std::vector<SInt32> rows;
    for (const auto& [element, v] : PageRowsOfElements()) {
        Rect frame;
        element->CalcPortFrameRect(frame);
        fates.push_back({element, OwningStaff(element), false, frame.top - image.v, frame.bottom - image.v});
        rows.push_back(v);
    }
    // Each page goes with what its rows hold once the pages above it have gone.
    SInt32 count = mPageCount;
    for (SInt32 page = last; page >= first; --page, --count) {
        const SInt32 pageTop = PageTopRow(page, count, mPageHeight);
        for (size_t i = 0; i < fates.size(); ++i) {
            if (fates[i].destroyed) {
                continue;
            }
            switch (PageDeletionOf(rows[i], pageTop, mPageHeight)) {
            case EPageDeletion::destroy:
                fates[i].destroyed = true;
                break;
            case EPageDeletion::moveUp:
                rows[i] -= mPageHeight;
                break;
            case EPageDeletion::keep:
                break;
            }
        }
    }
    return fates;
}

SInt16 CScore::GetCurrentPage() const {
    SPoint32 image;
    GetImageLocation(image);
    SDimension32 size;
    GetImageSize(size);
    const SInt32 bottom = image.v + size.height; // the port row of the image's bottom edge
    // The score's own (magnified) pages, whatever size new scores get.
    if (mPageHeight <= 0) {
        return 1;
    }
    return static_cast<SInt16>(
        std::clamp<SInt32>(1 + (bottom - 2) / mPageHeight, std::numeric_limits<SInt16>::min(), 0x7FFF));
}

void CScore::Draw(RgnHandle region) {
    CScoreArea::Draw(region);
    if (!IsVisible()) {
        return;
    }
    // Only what the region meets: a pane draws nothing outside its frame.
    std::vector<LPane*> subs;
    CollectSubPanesMeeting(region, subs);
    for (LPane* sub : subs) {
        if (IsExactly<CStaff>(sub)) {
            sub->Draw(region);
        }
    }
    // The rulers stay readable over whatever reaches under them.
    for (LPane* sub : subs) {
        if (IsRuler(sub)) {
            sub->Draw(region);
        }
    }
    DrawDropHilite(); // over the staves too
}

void CScore::DrawSelf() {
    StColorPenState savedPen;
    StColorPenState::Normalize();
    if (mPageHeight <= 0 || mPageCount <= 0) {
        return;
    }
    SPoint32 scroll;
    GetScrollPosition(scroll);
    // The page whose rows hold the frame's top edge; the pages above it are out of sight.
    SInt32 topPage = mPageCount - (scroll.v >= 0 ? scroll.v / mPageHeight : -1);
    topPage = topPage < 1 ? 1 : (topPage > mPageCount ? mPageCount : topPage);
    const SInt32 m = PageMargin(mMagnification);
    Pattern grey;
    GetQDGlobalsGray(&grey);
    // Only the pages that can show in the port are drawn: a header's texts are laid out, measured
    // and outlined even where the clip takes them away again.
    SInt32 shownTop = 0;
    SInt32 shownBottom = 0;
    const bool culled = ShownRows(shownTop, shownBottom);
    const std::pair<SInt32, SInt32> reach =
        culled ? PageReach(mHeaderInfo, mPageWidth, mPageHeight, m) : std::pair<SInt32, SInt32>{};
    for (SInt32 p = 1; p <= topPage; ++p) {
        const SInt32 top = PageTopRow(p, mPageCount, mPageHeight);
        if (culled && (top + reach.second <= shownTop || top + reach.first >= shownBottom)) {
            continue;
        }
        Rect margins = MakeRect(0, top, mPageWidth, top + mPageHeight);
        InsetRect(margins, m, m);
        FrameRect(&margins);
        PenPat(&grey);
        MoveTo(0, top);
        LineTo(mPageWidth - 1, top);
        PenNormal();
        DrawHeader(static_cast<SInt16>(p), 0);
    }
}

void CScore::PrintPanel(const PanelSpec& panel, RgnHandle region) {
    const TArray<LPane*>& subs = GetSubPanes();
    PrintPanelAmong(panel, region, std::vector<LPane*>(subs.begin(), subs.end()));
}

void CScore::PrintPanelAmong(const PanelSpec& panel, RgnHandle region,
                             const std::vector<LPane*>& candidates) {
    // As Draw does on screen: every element, then the staves once more over the signs that reach
    // into them. The rulers belong to the window, not to the score on paper.
    LPane::PrintPanel(panel, region);
    if (!IsVisible()) {
        return;
    }
    const auto print = [&](LPane* sub) {
        if (sub->FrameMeets(region)) {
            sub->SuperPrintPanel(panel, region);
        }
    };
    for (LPane* sub : candidates) {
        if (!IsRuler(sub)) {
            print(sub);
        }
    }
    for (LPane* sub : candidates) {
        if (IsExactly<CStaff>(sub)) {
            print(sub);
        }
    }
}

void CScore::PrintPanelSelf(const PanelSpec&) {
    if (mPageHeight <= 0) {
        return;
    }
    // Each sheet shows a page or a part of one: the headers of the pages its clip reaches, and of
    // their neighbours, are all it can show. Drawing every page's header on every sheet would make
    // each sheet of a long score cost more than a sheet of a short one.
    Region clip;
    GetClip(&clip);
    const Rect shown = clip.Bounds();
    SPoint32 top, bottom;
    LocalToImagePoint(Point{shown.top, shown.left}, top);
    LocalToImagePoint(Point{shown.bottom, shown.right}, bottom);
    const auto pageFromTop = [this](SInt32 row) { return row >= 0 ? row / mPageHeight : -1; };
    const SInt32 first = std::max<SInt32>(1, mPageCount - pageFromTop(bottom.v - 1) - 1);
    const SInt32 last = std::min<SInt32>(mPageCount, mPageCount - pageFromTop(top.v) + 1);
    for (SInt32 p = first; p <= last; ++p) {
        DrawPaperHeader(static_cast<SInt16>(p));
    }
}

void CScore::DrawHeader(SInt16 page, SInt16 pageShift) {
    DrawScaledHeader(page, pageShift, 1.0f);
}

void CScore::DrawPaperHeader(SInt16 page) {
    DrawScaledHeader(page, 0, mMagnification > 0.0f ? mMagnification : 1.0f);
}

void CScore::DrawScaledHeader(SInt16 page, SInt16 pageShift, float scale) {
    StColorPenState savedPen;
    StTextState savedText;
    const SHeaderInfo header = mHeaderInfo;
    const SInt32 top = (mPageCount - page - pageShift) * mPageHeight;
    FontInfo font;
    const SHeaderPage where =
        HeaderPage(header, page, mPageWidth, mPageHeight, PageMargin(mMagnification), font, scale);
    StColorPenState::Normalize(); // headers and page numbers are black whatever the style's colour
    const auto width = [](const LStr255& s) { return static_cast<SInt32>(StringWidth(s.data)); };
    for (const SHeaderText& text : LayoutHeader(header, where, width)) {
        Point local;
        ImageToLocalPoint(SPoint32{text.x, top + text.y}, local);
        MoveTo(local.h, local.v);
        DrawString(text.text.data);
    }
}

void CScore::BringStavesToFront() {
    for (ArrayIndexT i = GetSubPanes().GetCount(); i >= 1; --i) {
        LPane* sub = GetSubPanes()[i];
        if (IsExactly<CStaff>(sub)) {
            BringSubPaneToFront(sub);
            sub->Refresh();
        }
    }
}

void CScore::SendStavesToBack() {
    for (ArrayIndexT i = 1; i <= GetSubPanes().GetCount(); ++i) {
        LPane* sub = GetSubPanes()[i];
        if (IsExactly<CStaff>(sub)) {
            SendSubPaneToBack(sub);
        }
    }
}
