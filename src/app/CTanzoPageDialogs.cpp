// The dialogs of floor plans, pages, page headers and the page layout.

#include "CTanzoDialog.h"

#include "CFloorplan.h"
#include "CKSDoc.h"
#include "CScore.h"
#include "Geometry.h"
#include "LActiveScroller.h"
#include "LEditText.h"
#include "LRadioButton.h"
#include "Picture.h"
#include "QuickDraw.h"
#include "StTanzoDialog.h"
#include "UDialogValues.h"
#include "globals.h"

#include <iterator>
#include <memory>
#include <vector>

namespace {

// The panes of a floor plan's size and marks, which the add and the change dialogs share under
// their own numbers.
struct SFloorplanPanes {
    // Both tables below fill these by position, so a field added or moved here has to be added or
    // moved in each of them.
    PaneIDT width, depth, grid, centerMark, sideMarks, bottomMarks, caption, wings;
};
constexpr SFloorplanPanes kAddPanes{1101, 1102, 1105, 1106, 1107, 1108, 1112, 1113};
// Caption and wings are 2111 and 2112, not 1000 above the 1112 and 1113 of the add dialog, so one
// table cannot be computed from the other.
constexpr SFloorplanPanes kChangePanes{2101, 2102, 2105, 2106, 2107, 2108, 2111, 2112};
// Panes that only the add dialog has, and which the shared helpers therefore do not touch.
enum : PaneIDT { kAddCount = 1111, kAddAtBottom = 1103, kAddAtRight = 1104 };

// The numbers as typed, in squares. Checking and writing both read through here, so what was
// checked is what gets converted.
UDialogValues::SFloorplanSquares ReadSquares(const StTanzoDialog& dialog, const SFloorplanPanes& panes) {
    return {dialog.GetValue(panes.width), dialog.GetValue(panes.depth), dialog.GetValue(panes.caption),
            dialog.GetValue(panes.wings)};
}

// Sizes that fit the record, and no negative marks.
bool FloorplanPanesAreValid(const StTanzoDialog& dialog, const SFloorplanPanes& panes) {
    // Uses the same gSqSize as WriteFloorplan, so the check covers the very pixel sizes that are
    // later stored in 16 bits.
    return UDialogValues::FloorplanIsValid(ReadSquares(dialog, panes), gSqSize) &&
           dialog.GetValue(panes.sideMarks) >= 0 && dialog.GetValue(panes.bottomMarks) >= 0;
}

// The record's size, caption, wings, grid and marks from the panes.
void WriteFloorplan(const StTanzoDialog& dialog, const SFloorplanPanes& panes, SFloorplanInfo& info) {
    // Call this only after FloorplanPanesAreValid has passed: the casts to SInt16 below check
    // nothing themselves. Sizes, caption and wings go from squares to pixels, while the marks are
    // stored just as typed.
    const UDialogValues::SFloorplanPixels pixels =
        UDialogValues::FloorplanPixels(ReadSquares(dialog, panes), gSqSize);
    info.size.width = SInt16(pixels.width);
    info.size.height = SInt16(pixels.height);
    info.captionPad = SInt16(pixels.caption);
    info.wings = SInt16(pixels.wings);
    info.grid = dialog.IsOn(panes.grid) ? 1 : 0;
    info.centerMark = dialog.IsOn(panes.centerMark) ? 1 : 0;
    info.sideMarks = SInt16(dialog.GetValue(panes.sideMarks));
    info.bottomMarks = SInt16(dialog.GetValue(panes.bottomMarks));
}

// The way back from the record, for FloorplanSquares to turn into the squares the user sees.
UDialogValues::SFloorplanPixels PixelsOf(const SFloorplanInfo& info) {
    return {info.size.width, info.size.height, info.captionPad, info.wings};
}

// "Please give page numbers from 1 to <highest>."
void PagesAlert(const std::string& title, SInt32 highest) {
    // The highest page differs by caller: for a score of 5 pages, deleting names 5 and inserting
    // names 6.
    DialogStopAlert(title, "Please give page numbers from 1 to " + std::to_string(highest) + ".");
}

// A picture of a page, drawn scaled to the view's image.
class CPageThumbnail : public LView {
public:
    // Takes over the picture. Naming the superview in the pane record makes this a subpane of it,
    // and the superview then disposes of it, which is why ShowPageLayout keeps no pointer.
    CPageThumbnail(LView* superView, std::unique_ptr<Picture> picture)
        : LView(PaneOf(superView), SViewInfo{}), mPicture(std::move(picture)) {}
    void DrawSelf() override {
        Rect frame;
        CalcLocalFrameRect(frame);
        EraseRect(&frame);
        // Without a picture the page still shows as an empty framed box.
        if (mPicture) {
            SDimension32 image;
            GetImageSize(image);
            // The picture is stretched to the whole image, whatever its own size. ShowPageLayout
            // gives image and frame the same size, so the full page is visible.
            const Rect inside = MakeRect(0, 0, image.width, image.height);
            DrawPicture(mPicture.get(), &inside);
        }
        // The frame comes last so that the picture cannot cover it, and with a normal pen whatever
        // pen state was left before.
        PenNormal();
        FrameRect(&frame);
    }

private:
    // Sets only the superview; place and size come afterwards from ShowPageLayout.
    static SPaneInfo PaneOf(LView* superView) {
        SPaneInfo pane;
        pane.superView = superView;
        return pane;
    }
    std::unique_ptr<Picture> mPicture;
};

} // namespace

// ---------------------------------------------------------------- floor plans

Boolean CTanzoDialog::HandleFloorAdd(LCommander* super, ResIDT dialogID, SFloorplanInfo& outInfo,
                                     SInt16& outCount) {
    // The remembered entries go into the panes, OK is held back until the numbers fit, and then
    // the record is filled and the entries are renewed from it. Cancel leaves the entries as they
    // were.
    StTanzoDialog dialog(dialogID, super);
    const SFloorplanPanes& panes = kAddPanes;
    dialog.SetValue(kAddCount, sNumFloorplans);
    dialog.SetValue(panes.width, sFloorWidth);
    dialog.SetValue(panes.depth, sFloorDepth);
    // Entries of 0 leave the description's numbers.
    const std::pair<PaneIDT, SInt32> unlessZero[] = {{panes.sideMarks, sHorizDivisions},
                                                     {panes.bottomMarks, sVertDivisions},
                                                     {panes.caption, sSquaresForCaption},
                                                     {panes.wings, sColumnsForWings}};
    for (const auto& [pane, entry] : unlessZero) {
        if (entry != 0) {
            dialog.SetValue(pane, entry);
        }
    }
    // Set even when 0, unlike the numbers above: for a check box 0 is a real choice, off, and has
    // to replace the description's setting.
    dialog.SetValue(panes.grid, sShowGrid);
    dialog.SetValue(panes.centerMark, sShowCenterMark);
    dialog.SetValue(sAtBottom != 0 ? kAddAtBottom : kAddAtRight, 1);
    // A window without this field only loses the initial focus here.
    if (auto* count = dialog.Find<LEditText>(kAddCount)) {
        dialog.Focus(*count);
    }
    const bool ok = dialog.Run([&](MessageT message) {
        if (message == msg_OK && (dialog.GetValue(kAddCount) < 1 || !FloorplanPanesAreValid(dialog, panes))) {
            InvalidNumbersAlert("Floor Plan Error", "Add Floor Plans");
            return false;
        }
        return true;
    });

    // Clearing must come after Run and before WriteFloorplan, which fills in only part of these
    // fields; resize stays 0 even on OK.
    outInfo.size = SDimension16{};
    outInfo.sideMarks = outInfo.bottomMarks = 0;
    outInfo.grid = outInfo.centerMark = outInfo.resize = 0;
    outInfo.captionPad = outInfo.wings = 0;
    outInfo.atRight = outInfo.atBottom = 0;
    if (!ok) {
        return false;
    }
    WriteFloorplan(dialog, panes, outInfo);
    // Exactly one of the two flags ends up 1, since both were cleared above; the bottom is taken
    // whenever the right button is not on.
    if (dialog.IsOn(kAddAtRight)) {
        outInfo.atRight = 1;
    } else {
        outInfo.atBottom = 1;
    }
    outCount = SInt16(dialog.GetValue(kAddCount));

    // The sizes are remembered in squares, worked back from the pixels just stored, because the
    // panes are filled in squares the next time.
    const UDialogValues::SFloorplanSquares squares =
        UDialogValues::FloorplanSquares(PixelsOf(outInfo), gSqSize);
    sNumFloorplans = outCount;
    sFloorWidth = squares.width;
    sFloorDepth = squares.depth;
    sHorizDivisions = outInfo.sideMarks;
    sVertDivisions = outInfo.bottomMarks;
    sSquaresForCaption = squares.caption;
    sColumnsForWings = squares.wings;
    sAtBottom = outInfo.atRight != 0 ? 0 : 1;
    sShowGrid = outInfo.grid;
    sShowCenterMark = outInfo.centerMark;
    return true;
}

Boolean CTanzoDialog::HandleFloorChange(LCommander* super, ResIDT dialogID, SFloorplanInfo& ioInfo) {
    StTanzoDialog dialog(dialogID, super);
    const SFloorplanPanes& panes = kChangePanes;
    // The record holds pixels and the panes show squares, so the sizes are converted here and back
    // again in WriteFloorplan; gSqSize has to be the same both times.
    const UDialogValues::SFloorplanSquares squares =
        UDialogValues::FloorplanSquares(PixelsOf(ioInfo), gSqSize);
    dialog.SetValue(panes.width, squares.width);
    dialog.SetValue(panes.depth, squares.depth);
    dialog.SetValue(panes.grid, ioInfo.grid);
    dialog.SetValue(panes.centerMark, ioInfo.centerMark);
    dialog.SetValue(panes.sideMarks, ioInfo.sideMarks);
    dialog.SetValue(panes.bottomMarks, ioInfo.bottomMarks);
    dialog.SetValue(panes.caption, squares.caption);
    dialog.SetValue(panes.wings, squares.wings);
    if (auto* width = dialog.Find<LEditText>(panes.width)) {
        dialog.Focus(*width);
    }
    const bool ok = dialog.Run([&](MessageT message) {
        if (message == msg_OK && !FloorplanPanesAreValid(dialog, panes)) {
            InvalidNumbersAlert("Floor Plan Error", "Change Floor Plan");
            return false;
        }
        return true;
    });
    // WriteFloorplan sets only the fields that have panes, so the plan's place and its other
    // fields survive; on Cancel the record is not touched at all.
    if (ok) {
        WriteFloorplan(dialog, panes, ioInfo);
    }
    return ok;
}

// ---------------------------------------------------------------- pages

Boolean CTanzoDialog::HandlePageDelete(LCommander* super, ResIDT dialogID, SInt32& outFirst, SInt32& outLast,
                                       SInt32 pageCount) {
    enum : PaneIDT { kSingle = 2001, kFirst = 2002, kLast = 2003, kOnePage = 2004, kRange = 2005 };
    StTanzoDialog dialog(dialogID, super);
    dialog.Focus(dialog.Require<LEditText>(kSingle));
    // The dialog starts out as for a single page; the range fields wake up when the handler finds
    // the range button on.
    dialog.SetEnabled(kFirst, false);
    dialog.SetEnabled(kLast, false);
    // Reads the fields that belong to the button now on. A single page becomes a range of one: 3
    // gives 3 to 3. The check and the result both use it, so they cannot disagree.
    const auto range = [&] {
        if (dialog.IsOn(kOnePage)) {
            return UDialogValues::SPageRange{dialog.GetValue(kSingle), dialog.GetValue(kSingle)};
        }
        return UDialogValues::SPageRange{dialog.GetValue(kFirst), dialog.GetValue(kLast)};
    };
    const bool ok = dialog.Run([&](MessageT message) {
        // Done on every message rather than only on those of the two buttons, so the enabled
        // fields follow the choice without knowing which messages the buttons send.
        if (dialog.IsOn(kOnePage)) {
            dialog.SetEnabled(kSingle, true);
            dialog.SetEnabled(kFirst, false);
            dialog.SetEnabled(kLast, false);
        } else if (dialog.IsOn(kRange)) {
            dialog.SetEnabled(kSingle, false);
            dialog.SetEnabled(kFirst, true);
            dialog.SetEnabled(kLast, true);
        }
        if (message == msg_OK && !UDialogValues::PageRangeIsValid(range().first, range().last, pageCount)) {
            PagesAlert("Delete Pages Error", pageCount);
            return false;
        }
        return true;
    });
    // On Cancel the caller's page numbers stay as they were.
    if (ok) {
        outFirst = range().first;
        outLast = range().last;
    }
    return ok;
}

Boolean CTanzoDialog::HandleInsertPage(LCommander* super, ResIDT dialogID, SInt32& outPage,
                                       SInt32 pageCount) {
    StTanzoDialog dialog(dialogID, super);
    auto& page = dialog.Require<LEditText>(2706);
    dialog.Focus(page);
    const bool ok = dialog.Run([&](MessageT message) {
        // The page is checked as a range of one. The limit is one more than the count so that a
        // page can be added at the end: with 5 pages, 6 is accepted.
        if (message == msg_OK &&
            !UDialogValues::PageRangeIsValid(page.GetValue(), page.GetValue(), pageCount + 1)) {
            PagesAlert("Insert Page Error", pageCount + 1);
            return false;
        }
        return true;
    });
    if (ok) {
        outPage = page.GetValue();
    }
    return ok;
}

// ---------------------------------------------------------------- headers

Boolean CTanzoDialog::HandleHeaders(LCommander* super, ResIDT dialogID, SHeaderInfo& ioInfo) {
    // First, second and third are the inside, outside and center headers. The third has no
    // horizontal pane because its offset is always set to 0 across.
    enum : PaneIDT {
        kFirstText = 2504,
        kSecondText = 2501,
        kThirdText = 2507,
        kFirstH = 2505,
        kFirstV = 2506,
        kSecondH = 2502,
        kSecondV = 2503,
        kThirdV = 2509,
        kFirstPage = 2512,
        kArabic = 2513,
        kRoman = 2514,
        kPosition = 2515,
        kTextOptions = 2510,
    };
    // A distance in inches and the coordinate of an offset it stands for.
    struct SDistance {
        PaneIDT pane;
        // A pointer to member, so that one loop can handle horizontal and vertical distances
        // alike.
        SInt32 Point::*coordinate;
        Point* offset;
    };
    // The offsets point into the caller's record, so writing through them changes it directly. The
    // order matters too: the list of shown texts below is matched to this one by index.
    const SDistance distances[] = {
        {kFirstH, &Point::h, &ioInfo.insideOffset},   {kFirstV, &Point::v, &ioInfo.insideOffset},
        {kSecondH, &Point::h, &ioInfo.outsideOffset}, {kSecondV, &Point::v, &ioInfo.outsideOffset},
        {kThirdV, &Point::v, &ioInfo.centerOffset},
    };
    // An inch is 72 points, or 720 tenths of a point: 0.5 inch is stored as 360.
    constexpr SInt32 kTenthsPerInch = 720;
    // Gives nothing for text that is no number or for a distance out of range: 45 inches make
    // 32400 and pass, 46 make 33120 and do not.
    const auto distanceOf = [](const StTanzoDialog& d, PaneIDT pane) -> std::optional<SInt32> {
        std::optional<SInt32> value = UDialogValues::ParseDecimalTimes(d.GetText(pane), kTenthsPerInch);
        // The record holds 16-bit tenths of a point.
        if (value && (*value < -32768 || *value > 32767)) {
            return std::nullopt;
        }
        return value;
    };

    // The text options dialog works on this copy, which goes into the record only once the headers
    // dialog has ended.
    TextTraitsRecord traits = ioInfo.textTraits;
    StTanzoDialog dialog(dialogID, super);
    dialog.SetText(kFirstText, ioInfo.insideText.ToString());
    dialog.SetText(kSecondText, ioInfo.outsideText.ToString());
    dialog.SetText(kThirdText, ioInfo.centerText.ToString());
    // What each distance field shows at first: two decimals hold an offset only to 7 tenths of a
    // point, so a field left as it was keeps its offset exactly.
    std::vector<std::string> shown;
    for (const SDistance& d : distances) {
        shown.push_back(UDialogValues::FormatDecimal((*d.offset).*d.coordinate, kTenthsPerInch, 2));
        dialog.SetText(d.pane, shown.back());
    }
    // With no page numbers the field is left alone, so the marker value never appears as a page
    // number.
    if (ioInfo.firstPageNumber != kNoPageNumbers) {
        dialog.SetValue(kFirstPage, ioInfo.firstPageNumber);
    }
    dialog.SetValue(ioInfo.arabicNumerals != 0 ? kArabic : kRoman, 1);
    dialog.SetValue(kPosition, ioInfo.pageNumberAlignment == alignPageNumberOutside ? 1 : 2);
    if (auto* first = dialog.Find<LEditText>(kFirstText)) {
        dialog.Focus(*first);
    }

    const bool ok = dialog.Run([&](MessageT message) {
        // The nested dialog gets this dialog's commander as its super commander and edits the
        // copy, so it can be opened repeatedly before OK.
        if (message == kTextOptions) {
            HandleTextOptions(dialog.Commander(), traits);
        }
        // Only OK depends on valid distances; Cancel must work whatever is typed.
        if (message != msg_OK) {
            return true;
        }
        for (const SDistance& d : distances) {
            // A distance whose pane is not in the window is passed over, or it could keep OK from
            // ever being taken.
            if (dialog.Find<LControl>(d.pane) != nullptr && !distanceOf(dialog, d.pane)) {
                DialogStopAlert("Headers Error", "Please give the distances in inches, such as 0.5.");
                return false;
            }
        }
        return true;
    });

    // Read back whatever ended the dialog; a distance that is no number keeps its old value.
    ioInfo.insideText = LStr255(dialog.GetText(kFirstText));
    ioInfo.outsideText = LStr255(dialog.GetText(kSecondText));
    ioInfo.centerText = LStr255(dialog.GetText(kThirdText));
    ioInfo.textTraits = traits;
    for (size_t i = 0; i < std::size(distances); ++i) {
        const SDistance& d = distances[i];
        // Parsing an untouched field would move its offset: 725 tenths are 1.0069 inches, and two
        // decimals can only give back 720 or 727.
        if (dialog.GetText(d.pane) == shown[i]) {
            continue;
        }
        // After OK the panes have passed the check; after Cancel a field may still hold text that
        // does not parse, and its offset then stays.
        if (const std::optional<SInt32> value = distanceOf(dialog, d.pane)) {
            (*d.offset).*d.coordinate = *value;
        }
    }
    ioInfo.centerOffset.h = 0;
    // Handed over as text, which still tells an empty field from a typed 0.
    ioInfo.firstPageNumber = UDialogValues::FirstPageNumber(dialog.GetText(kFirstPage));
    ioInfo.arabicNumerals = dialog.IsOn(kArabic) ? 1 : 0;
    const SInt32 position = dialog.GetValue(kPosition);
    // Any other value leaves the old alignment in place.
    if (position == alignPageNumberOutside || position == alignPageNumberBottom) {
        ioInfo.pageNumberAlignment = UInt8(position);
    }
    return ok;
}

// ---------------------------------------------------------------- page layout

Boolean CTanzoDialog::ShowPageLayout(LCommander* super, ResIDT dialogID, SInt16 pageCount) {
    // Null when super is not a score document; that is tested below, before the first use.
    auto* doc = dynamic_cast<CKSDoc*>(super);
    StTanzoDialog dialog(dialogID, super);
    auto& scroller = dialog.Require<LActiveScroller>(8102);
    auto& image = dialog.Require<LView>(8103);
    if (doc == nullptr || doc->GetScore() == nullptr) {
        throw LException(FourCC("nilP"), "the page layout shows the pages of a score document");
    }
    // A third of the score's own page as it prints, whatever the magnification shows on screen:
    // each thumbnail is a whole page.
    const CScore& score = *doc->GetScore();
    // The score's page size includes the magnification, so it is divided out: 1224 wide at 2 gives
    // 612. A magnification of 0 or less counts as 1, which also keeps the division defined.
    const float mag = score.GetMagnification() > 0 ? score.GetMagnification() : 1.0f;
    const UDialogValues::SThumbnails thumbnails = UDialogValues::PageThumbnails(
        SInt32(float(score.GetPageWidth()) / mag), SInt32(float(score.GetPageHeight()) / mag), pageCount);
    image.ResizeImageTo(thumbnails.imageWidth, thumbnails.height, false);
    // Has to follow the resize, since the scroll bars' range depends on the size of the image.
    scroller.AdjustScrollBars();
    // Pages are counted from the top of the score's image: the last one, page 1 of the score,
    // stands leftmost.
    for (SInt16 page = pageCount; page >= 1; --page) {
        // Each page is drawn into its picture once, here; scrolling and updates only replay it.
        // The image view owns the thumbnail from now on.
        auto* view = new CPageThumbnail(&image, doc->GetScore()->DrawPageAsPICT(page));
        view->PlaceInSuperImageAt(UDialogValues::ThumbnailLeft(thumbnails, pageCount, page), 0, false);
        // The image size sets the scale of the picture in DrawSelf, and the frame has to match it
        // or part of the page would be cut off.
        view->ResizeImageTo(thumbnails.width, thumbnails.height, false);
        view->ResizeFrameTo(thumbnails.width, thumbnails.height, false);
    }
    // No handler is needed, as there is nothing to check or read back.
    return dialog.Run();
}
