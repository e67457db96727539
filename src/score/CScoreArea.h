#pragma once
// A container of signs that accepts drops and pastes: the base of the score view and of the floor
// plans. Every area registers itself as a drop area of its window.

#include "CSymbol.h"
#include "LDragAndDrop.h"

#include <vector>

class LWindow;

class CScoreArea : public CSymbol, public LDragAndDrop {
public:
    // Registers with window; nullptr registers with the window of the current port.
    CScoreArea(LWindow* window, const SPaneInfo& paneInfo, const SViewInfo& viewInfo);
    // These take the drops of whichever window they come to lie in.
    explicit CScoreArea(CHandleStream& stream);
    CScoreArea(const CScoreArea& source);
    ~CScoreArea() override = default;

    virtual void AddToStaffList(CSymbol*) {}
    virtual SInt16 GetPreStaffSize() const { return 0; }
    virtual SInt16 GetVertOffset() const { return 0; }
    virtual void SetVertOffset(SInt16) {}

    // Drag flavours: the dragged bounds (visible to this program only, see PackSignBounds) and the
    // records of the dragged signs.
    static constexpr OSType kSignBoundsFlavor = FourCC("symb");
    static constexpr OSType kScoreRecordsFlavor = FourCC("KSRB");
    // A picture (PICT data).
    static constexpr OSType kPictureFlavor = FourCC("PICT");

    // The receiving hooks: items with signs, records, a picture or a file are accepted and
    // received by their first flavour in that order.
    Boolean ItemIsAcceptable(DragReference drag, ItemReference item) override;
    // Every item received; what the drop put into the score cannot be undone, as a placing
    // cannot (EndPlacing).
    void DoDragReceive(DragReference drag) override;
    void ReceiveDragItem(DragReference drag, DragAttributes attributes, ItemReference item,
                         Rect& bounds) override;
    // Signs dragged within the program: moved within their window, copied (selected, the
    // originals deselected) into another window or with Option held. A floor plan's copy holds
    // copies of its signs.
    virtual void ReceiveInternalDrag(DragReference drag, ItemReference item, Rect& bounds);
    // What a sign kind does once a drag has moved one of its signs within its window (outside
    // staff mode and a Command-key marquee): kinds above the score install a handler, which
    // looks at every moved sign and acts on its own kind only.
    using MovedSignHandler = void (*)(CScoreArea& area, CSymbol* sign);
    static void AddMovedSignHandler(MovedSignHandler handler);
    // Records from another copy of the program, read at bounds.
    virtual void ReceiveExternalDrag(DragReference drag, ItemReference item, Rect& bounds);
    // A picture dropped from another window or program (or with Option) becomes a selected picture
    // sign at bounds; data that is no picture adds nothing.
    virtual void ReceivePICTDragItem(DragReference drag, ItemReference item, Rect& bounds);
    // A dropped file becomes a picture sign at bounds when it holds a picture: a picture file
    // (PICT data after a 512-byte header) or an image (PNG, JPEG). Any other file, or one that
    // cannot be read, changes nothing.
    virtual void ReceiveFileDragItem(DragReference drag, ItemReference item, Rect& bounds);

    // ---- Drops of records (CScoreDrops.cpp).
    // Reads score records dropped on the area (no header, no end record; locations relative to
    // the dropped bounds' top-left corner) and places them at bounds. A staff takes the next
    // free staff number, and every element of the drop that carried its former number takes the
    // new one; staves, floor plans and measures join their lists as when a score is read. An
    // error part-way ends the reading with what was placed so far kept. Returns the elements
    // placed, in reading order.
    std::vector<CSymbol*> ReadDroppedRecords(const ByteBlock& records, Rect& bounds);
    // Reads the rest of a record up to its ";"; when at most 2 bytes remain after it, they are
    // the data's trailing return and NUL and count as its end.
    static void FinishReadingSymbol(CHandleStream& stream);
    // Moves sign behind the other signs: staves and floor plans behind everything, any other
    // sign just in front of the staves and floor plans at the back. False when sign is not a
    // subview of the area.
    virtual Boolean SendToBack(CSymbol* sign);
    // Whether Shift is held in the drag's current modifiers or was at its mouse-down.
    virtual bool CheckForShiftKey(DragReference drag);

    // The dragged bounds as their flavour carries them: top, left, bottom and right as four 32-bit
    // integers, so that signs far down a long score land where they are dropped.
    static ByteBlock PackSignBounds(const Rect& bounds);

protected:
    // False when the item has no dragged bounds of the right size.
    static Boolean ReadSignBounds(DragReference drag, ItemReference item, Rect& outBounds);
    // Whether Option was held when the drag started or at the drop, and whether the drop lies in
    // the window the drag started in.
    static bool DropHasOption(DragReference drag);
    static bool DropIsInSenderWindow(DragReference drag);
    // The drop highlight, when the area is highlighted (views drawn over the area call it again).
    void DrawDropHilite();
    // Redraws the band of the drop highlight.
    void RefreshDropHilite();

public:
    // Puts a received element into container and places it: its top-left corner at bounds'
    // top-left (relative false), or its own stored location taken as an offset from there
    // (relative true). bounds is in this area's local coordinates. Nothing here: the score and
    // the floor plan place elements their own way.
    virtual void PutInView(LView* element, LView* container, Boolean relative, Rect& bounds);

    // While an acceptable drag is over the area, a frame along the edge of its visible part shows
    // that a drop would land here. It is drawn by the update, over the area's contents, so that
    // redrawing and scrolling during the drag keep it.
    void HiliteDropArea(DragReference drag) override;
    void UnhiliteDropArea(DragReference drag) override;
    void Draw(RgnHandle region) override;
    static constexpr SInt32 kDropHiliteWidth = 2;

    // Clicks reach the area in every editing mode.
    Boolean PointIsInFrame(SInt32 h, SInt32 v) const override;
    // Printed without its selection frame; it stays selected, in its place in the selection.
    void PrintPanelSelf(const PanelSpec& panel) override;
    void SpendTime(const EventRecord& event) override { CSymbol::SpendTime(event); }
    // A sign pasted at a click goes into this area at the click, selected.
    void PasteSymbol(CSymbol* sign, const SMouseDownEvent& event) override;
};
