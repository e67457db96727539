#pragma once
// The root view of one score document (pane 502 of the document window): its pages, header
// record, staves and floor plans, the dirty flag and the magnification at which its views are
// laid out. It reads a score from the score text format through the element factory and writes
// itself back.
//
// Pages stack vertically, page 1 at the bottom: page p occupies image rows
// (pageCount - p) x pageHeight to (pageCount - p + 1) x pageHeight. Page sizes are magnified.

#include "CAutoScrollTimer.h"
#include "CScoreArea.h"
#include "CScoreRecordReader.h"
#include "ScoreRecords.h"
#include "ScoreTypes.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct Picture;
class CFloorplan;
class CKSDoc;
class CStaff;
struct SFloorplanInfo;

// What reading a score file came to.
struct SScoreReadReport {
    bool endReached = false;        // the end-of-score record was read
    ExceptionCode error = 0;        // the stream or reader error that ended reading, or 0
    std::vector<std::string> notes; // records skipped, values held, the error
    // How many of the notes tell only of a form the file took in transit (its line ends, NULs,
    // blanks at line ends), every record read as written: a reader that pushes such a note counts
    // it here.
    size_t transitNotes = 0;
    // The whole file was read as written: its end reached and nothing skipped or held.
    bool Complete() const { return endReached && error == 0 && notes.empty(); }
    // Every record was read as written, the file perhaps in a form of transit: it opens as its
    // file, which Save writes in the writer's form.
    bool ReadExactly() const { return endReached && error == 0 && notes.size() == transitNotes; }
    // One line for a message: how far reading came and the notes, the first kNamedNotes of them
    // named and the others counted ("and 7 more").
    std::string Summary() const;
    static constexpr size_t kNamedNotes = 4;
};

class CScore : public CScoreArea {
public:
    static constexpr ClassIDT class_ID = FourCC("Scor");
    static constexpr PaneIDT kScorePaneID = 502;
    static constexpr PaneIDT kPageCaptionID = 503;
    static constexpr PaneIDT kHorizRulerID = 504;
    static constexpr PaneIDT kVertRulerID = 505;

    CScore(LWindow* window, const SPaneInfo& paneInfo, const SViewInfo& viewInfo);
    // Empties both lists without destroying anything and takes this score's signs out of the
    // selection (other documents' selections stay).
    ~CScore() override;
    ClassIDT GetClassID() const override { return class_ID; }

    void SetDoc(CKSDoc* doc) { mDoc = doc; }
    CKSDoc* GetDoc() const { return mDoc; }

    virtual TArray<CStaff*>& GetStaffList() { return mStaffList; }
    virtual TArray<CFloorplan*>& GetFloorplanList() { return mFloorplanList; }
    virtual LPane* GetVertRuler() const { return mVertRuler; }
    virtual LPane* GetHorizRuler() const { return mHorizRuler; }
    LPane* GetPageCaption() const { return mPageCaption; }

    virtual SHeaderInfo GetHeaderInfo() const { return mHeaderInfo; }
    // Neither redraws nor marks the score changed: the caller refreshes.
    virtual void SetHeaderInfo(const SHeaderInfo& info) { mHeaderInfo = info; }
    virtual TextTraitsRecord GetHeaderTextTrait() const { return mHeaderInfo.textTraits; }
    virtual void SetHeaderTextTrait(const TextTraitsRecord& traits) { mHeaderInfo.textTraits = traits; }

    virtual SInt32 GetPageCount() const { return mPageCount; }
    SInt32 GetPageHeight() const { return mPageHeight; }
    SInt32 GetPageWidth() const { return mPageWidth; }
    float GetMagnification() const { return mMagnification; }
    // Page size (magnified); the image follows, with refresh.
    virtual void SetScoreSize(SInt32 width, SInt32 height);

    // The changed state of the score's document: every change to the score's content ends here
    // (clicks that change it, the document's actions, drops, texts being edited), and nothing
    // else sets it; Close, Quit, Revert, the autosave and the window's mark read it. Setting it
    // also sets the window's mark and brings the menus' command status up to date.
    virtual Boolean IsDirty() const { return mDirty != 0; }
    virtual void SetDirty(Boolean dirty);

    // Lists. The removals destroy nothing.
    void AddToStaffList(CSymbol* staff) override;
    virtual void RemoveStaff(CStaff* staff) { mStaffList.Remove(staff); }
    virtual void AddToFloorplanList(CFloorplan* plan) { mFloorplanList.AddItem(plan); }
    virtual void RemoveFloorplan(CFloorplan* plan) { mFloorplanList.Remove(plan); }

    // A page at the top (the new page mPageCount + 1); every element moves down one page.
    virtual void AddPage();
    // Adds pages at the top until no element stands above the image, where it could be neither
    // scrolled to nor printed (a staff grown or moved up past the top page). Signs waiting to be
    // placed do not count.
    void GrowToHoldElements();
    // Gives the score count pages again, for an undo that puts every element back where it stood
    // before pages were added at the top or deleted: only the page count and the image change.
    void RestorePageCount(SInt32 count);
    // Moves every element (direct subviews but the rulers) without refresh.
    virtual void MoveAllSubpanes(SInt32 dh, SInt32 dv);
    // Scrolling and size changes tell the window's page display (a PageNumberDisplay) what shows.
    void ScrollImageBy(SInt32 dh, SInt32 dv, Boolean refresh) override;
    void ResizeImageBy(SInt32 dw, SInt32 dh, Boolean refresh) override;
    void ResizeFrameBy(SInt32 dw, SInt32 dh, Boolean refresh) override;
    // Rescales the view tree from mMagnification to factor.
    void Enlarge(float factor) override;
    // How far a point at distance d from the image's top-left moves when the view is rescaled by
    // r (positions scale about that corner).
    static SInt32 ScaledShift(SInt32 d, float r);
    // The factor that takes signs shown at magnification from to magnification to: 1 where they
    // agree or from is unknown (0).
    static float RescaleFactor(float from, float to);

    // ---- Page stack, drawing order of staves and page drawing (CScorePages.cpp).
    // A new empty page above page (0 to the page count; 0 puts it at the bottom); the pages from
    // 1 to page move down with the growing image. Any other page only beeps.
    virtual void InsertPageAfter(SInt32 page);
    // Destroys what stands on the page and moves what lies below it up one page. Signs on a staff
    // share their staff's fate, wherever their own tops lie.
    virtual void DeletePage(SInt32 page);
    // Moves by (dh, dv) every element (the rulers excepted) whose top is at or below the image
    // row cutoff, with the signs of a staff that moves; no refresh.
    virtual void MoveSubpanes(SInt32 cutoff, SInt32 dh, SInt32 dv);
    // The page (counted from the bottom) at the top of the window.
    virtual SInt16 GetCurrentPage() const;
    // Staves are drawn once more after every other element, so that they lie on top, and the
    // rulers over them.
    void Draw(RgnHandle region) override;
    // Page margins, page breaks and headers of the pages from 1 up to the one at the top of the
    // frame.
    void DrawSelf() override;
    // The panel as on screen, each element through its own printing: every element, then the
    // staves once more on top; the rulers are left out.
    void PrintPanel(const PanelSpec& panel, RgnHandle region) override;
    // Headers and page numbers of the pages the panel's clip reaches, as paper shows them
    // (DrawPaperHeader).
    void PrintPanelSelf(const PanelSpec& panel) override;
    // PrintPanel among candidates alone (in their order), as ElementsByPage gives them for the
    // page the panel lies on: a printout visits only the elements of each sheet's page.
    void PrintPanelAmong(const PanelSpec& panel, RgnHandle region, const std::vector<LPane*>& candidates);
    // For each page first to last (entry 0 is page first), the elements but the rulers whose
    // frames reach it, in drawing order; one pass over the score for the whole range. Empty when
    // the range is or the pages have no height.
    std::vector<std::vector<LPane*>> ElementsByPage(SInt16 first, SInt16 last);
    // The header texts and page number of page (from the bottom), the page shifted down by
    // pageShift pages; in black, in the header style.
    virtual void DrawHeader(SInt16 page, SInt16 pageShift);
    // The header of page as paper shows it: a magnified score prints each page scaled down to
    // the paper, so its header's text, offsets and gaps grow with the magnification, as the
    // page's signs and margins do; a page prints alike at every magnification.
    void DrawPaperHeader(SInt16 page);
    // Move every staff to the front or the back of the drawing order (either reverses their
    // order among themselves).
    virtual void BringStavesToFront();
    virtual void SendStavesToBack();

    // ---- Pictures of the score (CScorePictures.cpp), in the coordinates of the score's image.
    // The whole image, headers with gShowHeadersInPICT, staves drawn again on top. Null, after
    // telling the user, when it is too large to be saved as a PICT.
    virtual std::unique_ptr<Picture> DrawScoreAsPICT();
    // A thumbnail of one page (counted from the top) in the score's own page size: every element
    // (but the rulers) with a part on the page, cut at its edges, and the page's number large in
    // grey at the top left; no headers.
    virtual std::unique_ptr<Picture> DrawPageAsPICT(SInt16 pageFromTop);
    // The pages first to last (from the bottom, first <= last), last at the top of the picture,
    // headers with gShowHeadersInPICT: every element (but the rulers) with a part on the range,
    // cut at its edges, so that one across a page break shows its part on each page; staves
    // drawn again on top.
    virtual std::unique_ptr<Picture> DrawPagesAsPICT(SInt16 first, SInt16 last);
    // The pages first to last (first <= last), each recorded as DrawPagesAsPICT(page, page)
    // records it and handed to use in turn; false as soon as use answers false. The elements are
    // sorted onto the pages they reach once for the whole range, so that each page visits only
    // its own and exporting every page costs as much a page for a long score as for a short one.
    bool DrawEachPageAsPICT(SInt16 first, SInt16 last,
                            const std::function<bool(SInt16 page, std::unique_ptr<Picture> picture)>& use);

    // Reading. OpenFile reads records from the stream's marker up to the end-of-score record
    // and ends by scaling the score to gMagFactor. An error reading the first type code passes
    // to the caller; any later stream or reader error ends reading with the elements read so far
    // kept, and the report tells the caller the file was read only in part.
    virtual SScoreReadReport OpenFile(CHandleStream& stream, SInt16 version);
    // Why reading stopped before the end (error), in which kind of record (none: between two),
    // and how far it had come: what had been read and the page of the last element read.
    std::string StoppedNote(ExceptionCode error, const char* kind, const CScoreRecordReader::SCounts& read,
                            CSymbol* last) const;
    // Skips the rest of the current record, up to its first token beginning with ';'.
    virtual void EatSymbol(CHandleStream& stream);
    // The score record's fields (type code 1).
    virtual void ReadScoreData(CHandleStream& stream, SInt16 version);
    // Makes a newly read element a subview of container, at its stored position in the image;
    // OpenFile refreshes the score once its elements are read.
    virtual void PutInView(LView* container, CSymbol* element);
    using CScoreArea::PutInView;
    void PutInView(LView* element, LView* container, Boolean relative, Rect& bounds) override;

    // Writing: the score record, every element's record (the rulers are not written) and the
    // end-of-score record. The dirty flag is left as it is: the document clears it once the
    // file is safely written, so that a failed save never loses the "changed" state.
    void WriteInfoToHandle(CHandleStream& stream, Point offset) override;
    // Writes the score as it would be at magnification 1 and leaves the score on screen exactly
    // as it was (no position or size drifts from rescaling back and forth).
    virtual void WriteUnmagnified(CHandleStream& stream);

    // ---- Clicks, marquee selection and the drop area (CScoreClicks.cpp).
    // A click marks the score changed only by what it changes: a sign placed or drawn
    // (EndPlacing), a sign or staff sized (CSymbol::MarkScoreChangedBy), a drop, typing. One
    // that selects, deselects or hits nothing leaves the mark as it was.
    // A click where no element is hit: the drawing tool, placing the queued signs, or deselecting
    // and a marquee selection when the mouse moves.
    void ClickSelf(const SMouseDownEvent& event) override;
    // A marquee selection from a local point, started by a click elsewhere (a staff's).
    virtual void HandleMarqueeDrag(Point localStart);
    // The marquee tests asked of every element but the rulers, front to back.
    Boolean Intersects(const Rect& marquee, LView* view, Boolean select) override;
    Boolean IntersectsWithNoMode(const Rect& marquee, LView* view, Boolean select) override;
    // Signs, score records, pictures and files are accepted.
    void EnterDropArea(DragReference drag, Boolean dragHasLeftSender) override;
    void InsideDropArea(DragReference drag) override;
    void LeaveDropArea(DragReference drag) override;
    // One auto-scroll step while a drag hovers over the score.
    virtual void TimerCallback();
    Boolean IsAutoScrolling() const { return mAutoScrollTimer.IsInstalled(); }
    // The band along the top and bottom edges in which a hovering drag scrolls the score.
    static constexpr SInt32 kAutoScrollZone = 14;

    // ---- New staves and floor plans and their layout on the pages (CScoreStaves.cpp).
    // Positions are in the score's image; pages count from the bottom.
    // A new staff from the add-staff dialog's records, hidden and without a superview, at the end
    // of the placement queue. count (the staves the command adds) changes nothing.
    virtual void AddStaff(SStaffData data, SMeasureInfo info, SInt32 count);
    // A stored staff of the old-file import, where pane puts it, visible and in the staff list.
    virtual CStaff* AddStaff(SPaneInfo pane, const SViewInfo& view, SStaffData data, SMeasureInfo info);
    // A new floor plan, hidden, a subview of the score, at the end of the placement queue.
    virtual CFloorplan* AddFloorplan(const SFloorplanInfo& info);
    // A stored floor plan of the old-file import, in place, visible and in the floor-plan list.
    virtual CFloorplan* AddFloorplan(SPaneInfo pane, const SViewInfo& view, const SFloorplanInfo& info);
    // Whether the user agrees to delete a staff (floor plan) that holds signs.
    virtual Boolean RemoveStaffOK();
    virtual Boolean RemoveFloorplanOK();
    // The queued staves side by side above the bottom margin of the current page, selected.
    // Other queued signs stay queued.
    virtual void PlaceStaves(Boolean addToList);
    // The queued floor plans in a row above the bottom margin or a column at the right margin.
    // Throws "nilP", leaving the queue as it was, when it holds anything but floor plans.
    virtual void PlaceFloorplans();
    // The queued floor plans with those already on the current page, making room on a page that
    // had none. Nothing happens without a queued floor plan.
    virtual void AutoPlaceFloorplans();
    virtual void AutoPlaceRightFloorplans(TArray<CFloorplan*>& existing, SInt32 total, SInt32 margin);
    virtual void AutoPlaceBottomFloorplans(TArray<CFloorplan*>& existing, SInt32 total, SInt32 margin);
    // The automatic placement of new staves: each joins the score and the staff list at the right
    // edge of the current page; then the page's staves are spread and aligned.
    virtual void AutoPlaceStaves(const TArray<CStaff*>& staves);
    // Takes the staves out of the placement queue, in queue order; other signs stay queued.
    static TArray<CStaff*> TakeQueuedStaves();
    virtual void RespaceStavesOnPage(SInt32 page);
    virtual void RespaceStavesHorizontally(SInt32 extra);
    // Lines up the first beats of the page's staves above the bottom margin and the tallest
    // bottom floor plan.
    virtual void AlignStavesOnPageVertically(SInt32 page);
    virtual SInt32 CountStavesOnPage(SInt32 page, TArray<CStaff*>& out, SInt32& total);
    // In the reverse of list order.
    virtual SInt32 CountFloorplansOnPage(SInt32 page, Boolean useHeight, TArray<CFloorplan*>& out,
                                         SInt32& total);
    // Staves move with their signs.
    virtual void MoveExistingStaves(TArray<CStaff*>& staves, SInt32 margin, SInt32 gap, SInt32& used);
    virtual void MoveExistingStavesUp(TArray<CStaff*>& staves, SInt32 dv);
    virtual SInt32 CalcStaffVertOffset(TArray<CStaff*>& staves);
    virtual SInt32 CalcBottomFloorplanOffset(SInt32 page);
    // The page of an element: the one whose rows hold its frame's top edge. A page operation
    // takes an element with this page.
    SInt32 PageOf(const LPane& element) const;
    // The page an element stands on: the one whose rows hold its frame's lowest row. A staff is
    // read from the bottom up; it stands on this page and its top may reach up into the next.
    SInt32 StandingPageOf(const LPane& element) const;
    // The staves that stand on a page, in list order: those the room made for the page's first
    // floor plans moves.
    TArray<CStaff*> StavesStandingOnPage(SInt32 page) const;
    // The page whose rows hold an image row.
    SInt32 PageOfRow(SInt32 row) const;
    // Whether an element whose top edge rose by rise would stand over the top edge of the page
    // its top is on now.
    bool CrossesPageTop(const LPane& element, SInt32 rise) const;
    // The staves standing on the current page that making room for the first floor plans of the
    // page, at its bottom and height high, moves up over the page's top edge (or further over
    // it). None where the page has floor plans already (they made the room) or the floor plans
    // go at the right (the staves only move sideways).
    std::vector<CStaff*> StavesOverPageTopForFloorplans(SInt32 height, Boolean right);

    // What deleting the pages first to last (the top one first, as the document deletes them)
    // does to each element (the rulers excepted): whether it goes, with the rows of its frame in
    // the score's image as they are now.
    struct SPageDeletionFate {
        LPane* element = nullptr;
        CStaff* staff = nullptr; // the staff a sign is written on: the sign shares its fate
        bool destroyed = false;
        SInt32 top = 0;
        SInt32 bottom = 0;
    };
    std::vector<SPageDeletionFate> FatesOfDeletingPages(SInt32 first, SInt32 last);

protected:
    void FinishCreateSelf() override;
    // The pages, headers and signs are drawn where they are in the image, so a scroll moves the
    // pixels that stay in view; the drop highlight rings the frame, and a highlighted score is
    // drawn anew.
    Boolean ScrollsByCopying() const override { return !IsHilited(); }
    // Deselection is done; tracks the marquee and selects what it encloses.
    void TrackMarquee(Point localStart);
    static bool IsRuler(const LPane* pane);
    void ResizeImageToPages(Boolean refresh);
    void UpdatePageCaption();
    SScoreRecord MakeScoreRecord() const;
    // The exact staff of the list whose signs include sign (its number and an overlapping frame,
    // or any overlap with gAllOverlapingSymbolsAreOnStaff), or nullptr.
    CStaff* OwningStaff(const LPane* sign);
    // The image row of the top of each element's frame, or of its staff's for a sign on a staff.
    std::vector<std::pair<LPane*, SInt32>> PageRowsOfElements();
    // The whole score's picture; null when drawing the elements failed.
    std::unique_ptr<Picture> RecordWholeScore(const Rect& frame);
    // DrawPagesAsPICT drawing only elements among candidates (in their order).
    std::unique_ptr<Picture> RecordPages(SInt16 first, SInt16 last, const std::vector<LPane*>& candidates);
    // DrawHeader with the header's text size, offsets and gaps times scale.
    void DrawScaledHeader(SInt16 page, SInt16 pageShift, float scale);

    TArray<CStaff*> mStaffList;
    TArray<CFloorplan*> mFloorplanList;
    UInt8 mDirty = 0;
    SInt32 mPageCount = 1;
    SInt32 mPageHeight;
    SInt32 mPageWidth;
    SHeaderInfo mHeaderInfo;
    LPane* mPageCaption = nullptr;
    LPane* mVertRuler = nullptr;
    LPane* mHorizRuler = nullptr;
    float mMagnification = 1.0f;
    // The length of the score's records when they were last written or read: room for the next
    // save, which is then written into one block.
    SInt32 mRecordsLength = 0;
    CKSDoc* mDoc = nullptr;
    DragReference mDragRef = nullptr;
    CAutoScrollTimer mAutoScrollTimer;
};
