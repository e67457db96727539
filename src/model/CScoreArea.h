#pragma once
// A container of signs that accepts drops and pastes: the base of the score view and of the floor
// plans. Every area registers itself as a drop area of its window.

#include "CSymbol.h"
#include "LDragAndDrop.h"

class LWindow;

class CScoreArea : public CSymbol, public LDragAndDrop {
public:
    // Registers with window; nullptr registers with the window of the current port.
    CScoreArea(LWindow* window, const SPaneInfo& paneInfo, const SViewInfo& viewInfo);
    // These register with the window of the current port.
    explicit CScoreArea(CHandleStream& stream);
    CScoreArea(const CScoreArea& source);
    ~CScoreArea() override = default;

    virtual void AddToStaffList(CSymbol*) {}
    virtual SInt16 GetPreStaffSize() const { return 0; }
    virtual SInt16 GetVertOffset() const { return 0; }
    virtual void SetVertOffset(SInt16) {}

    // The receiving hooks. The base accepts signs dragged within the application; receiving
    // records, pictures and files, sending to the back and ending a record of drop data come with
    // drops and pastes.
    Boolean ItemIsAcceptable(DragReference drag, ItemReference item) override;
    void ReceiveDragItem(DragReference drag, DragAttributes attributes, ItemReference item, Rect& bounds) override;
    // Signs dragged within the application. Least form: moves the selection within its window;
    // copies (Option, other windows) come with drops and pastes.
    virtual void ReceiveInternalDrag(DragReference drag, ItemReference item, Rect& bounds);

    // Puts a received element into container and places it: its top-left corner at bounds'
    // top-left (relative false), or its own stored location taken as an offset from there
    // (relative true). bounds is in this area's local coordinates. Nothing here: the score and
    // the floor plan place elements their own way.
    virtual void PutInView(LView* element, LView* container, Boolean relative, Rect& bounds);

    // Clicks reach the area in every editing mode.
    Boolean PointIsInFrame(SInt32 h, SInt32 v) const override;
    // Printed without its selection frame; it stays selected, in its place in the selection.
    void PrintPanelSelf(const PanelSpec& panel) override;
    void SpendTime(const EventRecord& event) override { CSymbol::SpendTime(event); }
    // A sign pasted at a click goes into this area at the click, selected.
    void PasteSymbol(CSymbol* sign, const SMouseDownEvent& event) override;
};
