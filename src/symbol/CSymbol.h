#pragma once
// The base of every score element: the score (through its container base), staves, measures,
// floor plans and every notation sign. It is a view, so that it has a frame, draws itself and
// takes clicks, and a periodical task, so that a selected element can march its ants.
//
// An element is selected exactly while it stands in gSelectionList. The selection only ever
// holds elements of one window: selecting an element of one score deselects those of another, so
// that a command in one document never reaches the signs of another.

#include "CHandleStream.h"
#include "ExactClass.h"
#include "LPeriodical.h"
#include "LView.h"
#include "TextTraitsRecord.h"
#include "UBlockPool.h"

#include <cstddef>
#include <new>
#include <typeinfo>
#include <vector>

class CScore;
class CStaff;
class LCommander;

class CSymbol : public LView, public LPeriodical {
public:
    // Every constructor takes a fresh view identifier from gPaneCount.
    CSymbol();
    CSymbol(const SPaneInfo& paneInfo, const SViewInfo& viewInfo);
    // Copies the view's frame, image and states (not its place in a view tree) and every field.
    CSymbol(const CSymbol& source);
    // Reads the symbol part of a record; the receiving container places the element.
    explicit CSymbol(CHandleStream& stream);
    CSymbol& operator=(const CSymbol&) = delete;
    // Leaves the sign lists, so that none of them keeps a pointer to a destroyed element.
    ~CSymbol() override;

    // Elements come from a pool of their own (UBlockPool::NewElement), so that a score read from a
    // file lies in memory in the order its saving and drawing walk it. Sized, so that a delete
    // through any base finds the block's size class; the virtual destructor brings it here.
    static void* operator new(std::size_t size) { return UBlockPool::NewElement(size); }
    static void operator delete(void* block, std::size_t size) noexcept {
        UBlockPool::DeleteElement(block, size);
    }
    // A class aligned beyond what the pool's blocks are takes its memory from the general heap.
    static void* operator new(std::size_t size, std::align_val_t alignment) {
        return ::operator new(size, alignment);
    }
    static void operator delete(void* block, std::size_t, std::align_val_t alignment) noexcept {
        ::operator delete(block, alignment);
    }

    // The sign a pane is, or nullptr, as dynamic_cast gives it; whether a class of pane is a
    // sign is worked out once for each class, since a score asks it of every one of its tens of
    // thousands of panes as it writes them.
    static CSymbol* FromPane(LPane* pane);
    // Asks for the parts of a sign's object that writing it reads: its first kWrittenFirst bytes
    // (class pointer, pane ID, frame size, superview), and the bytes from kWrittenFrom to
    // kWrittenTo (the view's image location, colour and staff, and the fields a sign class adds
    // after them).
    static void FetchForWriting(const void* object);
    static constexpr size_t kWrittenFirst = 32;
    static constexpr size_t kWrittenFrom = 152;
    static constexpr size_t kWrittenTo = 248;
    // Asks for what writing the sign reads outside its own object (a text's edit pane, engine
    // and text): in step 1 what its own fields point to, in step 2 what those point to, in step 3
    // what those point to in turn. Each step comes a few signs after the one before (step 1
    // after the object itself is asked for), so that what a step reads has come in the meantime.
    // Answers whether the sign has a later step to take; the default, for the signs that are
    // written from their own object alone, has none.
    virtual bool FetchPartsForWriting(int /*step*/) const { return false; }
    // Calls write(sign) for the sign pick answers for each pane in turn (none for nullptr), and
    // asks for each sign's object and the parts it is written from some panes ahead. Writing a
    // sign must not change which sign pick answers for a later pane.
    template <class T, class Pick, class Write>
    static void WriteInTurn(const std::vector<T*>& panes, Pick pick, Write write);

    // Colour, staff and line thickness.
    virtual void SetColor(RGBColor color) { mColor = color; }
    virtual RGBColor GetColor() const { return mColor; }
    virtual void AttachToStaff(SInt32 staffNumber) { mStaffNumber = staffNumber; }
    virtual SInt32 GetStaffNumber() const { return mStaffNumber; }
    // Values of 0 and below are ignored.
    virtual void SetLineThickness(SInt32 thickness);
    virtual SInt32 GetLineThickness() const { return mLineThickness; }

    // Modifier keys held now.
    virtual Boolean IsKeyPressed(UInt32 mask) const;
    virtual Boolean IsShiftPressed() const;
    virtual Boolean IsOptionPressed() const;
    virtual Boolean IsCommandPressed() const;
    virtual Boolean IsControlPressed() const;

    // The nearest view, starting with this one, whose class is exactly CScore; nullptr when the
    // element is in no score.
    virtual CScore* GetScore() const;
    // Marks the score the element stands in changed (CScore::SetDirty), as every change a click
    // makes to its content must; a click that only selects leaves the score unmarked.
    void MarkScoreChanged() const;
    // What a save writes of the element: its record and those that go with it (a staff's
    // measures, a floor plan's signs); empty for an element that writes none (an empty text) or
    // stands in no score.
    ByteBlock SavedRecord();
    // A gesture of the mouse on the element (sizing it by a handle, a staff by its edges): the
    // score is marked changed when the gesture left the element's record other than it was, so
    // that a press on a handle released where it began changes nothing.
    template <class Gesture> void MarkScoreChangedBy(Gesture&& gesture) {
        const ByteBlock before = SavedRecord();
        gesture();
        if (SavedRecord() != before) {
            MarkScoreChanged();
        }
    }

    // Defaults of the editing operations that the document and the palettes call on every
    // selected element alike; classes that support an operation override it.
    virtual void FlipHorizontal(UInt8 how); // beeps: not supported
    virtual void FlipVertical(UInt8 how);   // beeps: not supported
    virtual void RotateClockwise(bool, bool) {}
    virtual void RotateCounterClockwise(bool, bool) {}
    virtual void RotateToAngle(SInt16, bool) {}
    virtual void SetResizeMode(UInt8) {}
    virtual void GetInfo(LCommander*) {}
    virtual void Enlarge(float) {}
    virtual SInt16 GetStripeSpace() const { return 0; }
    virtual void SetStripeSpace(SInt16) {}
    virtual void ChangeDegree(UInt8) {}
    virtual SInt16 GetMask() const { return 0; }
    virtual void SetMask(SInt16) {}
    virtual void IncreaseMask() {}
    virtual void DecreaseMask() {}
    virtual void PasteSymbol(CSymbol*, const SMouseDownEvent&) {}
    virtual void PasteSelf() {}
    // A new element made with the copy constructor, or nullptr when the class cannot be copied.
    // keepNumbers asks a staff copy to keep its staff and group numbers.
    virtual CSymbol* Copy(bool keepNumbers);
    virtual Boolean ShiftKeyCopiesOnPlacement() const { return true; }
    virtual void PlaceSelf(const SMouseDownEvent&) {}
    virtual void PrepareForDrag() {}
    virtual void EndDrag() {}
    // Draws the element into the given frame; every drawn element overrides it.
    virtual void DoQDInstructions(Rect&) {}
    virtual void DoSubpaneQDInstructions(Rect&) {}

    // Geometry.
    virtual void FindPanePositionInSuperView(SPoint32& outPosition) const;
    virtual void FindPanePositionInScrolledView(SPoint32& outPosition) const;
    virtual void GetFlipFrameSize(SDimension16& outSize) const;
    // Frame edges in port coordinates. 32-bit, so that long scores keep their vertical positions.
    virtual SInt32 CalcTopSideOfFrame() const;
    virtual SInt32 CalcBottomSideOfFrame() const;
    virtual SInt32 CalcLeftSideOfFrame() const;
    virtual SInt32 CalcRightSideOfFrame() const;
    virtual SInt32 FindPinPlacementPosition() const;
    // a lies within b, edges included.
    virtual Boolean InsideRect(const Rect& a, const Rect& b) const;

    // The element and the staves of a score (frames compared in port coordinates). A null score
    // has no staves.
    virtual void PutOnStaff(CScore* score);
    virtual SInt32 IsOnStaff(CScore* score) const;
    virtual CStaff* GetStaff(CScore* score) const;
    virtual Boolean IsOnLeftOutsideOfStaff(CScore* score);
    virtual Boolean IsOnLeftInsideOfStaff(CScore* score);
    virtual Boolean IsInLeftBodyColumn();
    virtual Boolean IsOnRightOutsideOfStaff(CScore* score);
    virtual Boolean IsOnRightInsideOfStaff(CScore* score);
    virtual Boolean IsInRightBodyColumn();
    // Centres the element on the centre line of the staff it overlaps, keeping its superview.
    virtual void CenterInStaff();

    // Drawing.
    virtual void DrawForCursor();
    // Draws into a picture being recorded with hairlines at half width.
    virtual void DrawForPICT(Rect& frame);

    // Records. The symbol part is written relative to the score's image, minus offset; writing
    // an element that is in no score throws paramErr.
    virtual void WriteInfoToHandle(CHandleStream& stream, Point offset);
    // Called by the record readers once the element's record and the records that go with it
    // (a text's style runs) are read.
    virtual void FinishReading() {}
    virtual void WriteTextTraitsToHandle(CHandleStream& stream, const TextTraitsRecord& traits);
    virtual TextTraitsRecord ReadTextTraits(CHandleStream& stream, SInt16 version);

    // ---- Selection.
    virtual Boolean IsHot() const;
    // Puts the element at the front of the selection.
    virtual void MakeHot();
    // Adds the element at the end of the selection or takes it out; redraws it. True when it is
    // now selected.
    virtual Boolean ToggleHeat();
    // Empties the selection, redrawing each element. Also ends a Command-key marquee selection.
    static void MakeAllCold();
    virtual void MakeHotSelf();
    virtual void MakeColdSelf();
    // Puts the selection in the drawing order of the score's subviews, back to front.
    virtual void SortSelectionList();

    // ---- Marching ants.
    void SpendTime(const EventRecord& event) override;
    virtual Boolean BeginMarch();
    virtual void EndMarch();
    // The selection display of signs that blink instead of marching: inverts the frame once the
    // tick count reaches the next march tick, then waits interval ticks.
    void BlinkFrame(UInt32 interval);
    virtual void UseAntsPattern();
    const Pattern& GetAntsPattern() const { return mAntsPattern; }
    UInt32 GetNextMarchTick() const { return mNextMarchTick; }

    // ---- Clicks, marquee, drags, drawing tools.
    Boolean PointIsInFrame(SInt32 h, SInt32 v) const override;
    void ClickSelf(const SMouseDownEvent& event) override;
    virtual Boolean Intersects(const Rect& marquee, LView* view, Boolean select);
    virtual Boolean IntersectsWithNoMode(const Rect& marquee, LView* view, Boolean select);
    virtual void CreateDragEvent(const SMouseDownEvent& event);
    // The drawing tool's click on this view: makes a text, line or shape at the click, which
    // cannot be undone (EndPlacing). The new sign, or nullptr when the tool made none.
    CSymbol* HandleDrawingClick(const SMouseDownEvent& event);

    // ---- Placement.
    // Places the queued signs at a click on this view (PlaceSymbolSelf), which cannot be undone
    // (EndPlacing). Every click that places goes through here.
    void PlaceSymbol(const SMouseDownEvent& event);
    virtual void Place(const SMouseDownEvent& event);
    virtual void AlignToSquare();
    // Destroys every queued sign.
    static void ClearPlacementList();

    // ---- Cursor.
    void AdjustMouseSelf(Point portMouse, const EventRecord& event, RgnHandle outMouseRgn) override;
    virtual void DrawSymbolForCursor();

    // The initial ants pattern: diagonal stripes.
    static constexpr Pattern kAntsPattern{{0xF8, 0xF1, 0xE3, 0xC7, 0x8F, 0x1F, 0x3E, 0x7C}};
    // Steps of the ants, in ticks.
    static constexpr UInt32 kMarchInterval = 3;

protected:
    // The staff column test of the element against the staff it lies on; false when it lies on
    // no staff that is exactly a CStaff.
    template <class Test> Boolean TestStaffColumns(CScore* score, Test test);
    Boolean IntersectsAs(const Rect& marquee, LView* view, Boolean select, Boolean withNoMode);
    // Deselects selected elements that stand in another window than this one.
    void MakeColdOutsideWindow();
    // The queued signs put into this view at the click: side by side, their bottom-left corners
    // on the clicked pixel.
    virtual void PlaceSymbolSelf(const SMouseDownEvent& event);
    // Ends whatever a click or a drop put into the score: the document forgets the action it
    // kept for Undo, as an empty action does. An Undo of an action done before would take away
    // only what that action made, and could leave the signs just put there on a staff or floor
    // plan that no longer exists. The score is marked changed only when changed says the click
    // put something there: a marquee or a tool that made nothing only ends the undo.
    void EndPlacing(Boolean changed);

    // What a sign's record holds first, right after the view's image location; the marching
    // ants' state, which writing never reads, after them.
    RGBColor mColor = RGBBlack;
    SInt32 mStaffNumber = 0;
    SInt16 mLineThickness = 1;
    UInt32 mNextMarchTick = 0;
    Pattern mAntsPattern = kAntsPattern;
};

template <class T, class Pick, class Write>
void CSymbol::WriteInTurn(const std::vector<T*>& panes, Pick pick, Write write) {
    // Each step reads what the one before asked for, two signs earlier: about the time the
    // memory takes while two signs are written. A text's parts are a chain three deep (its edit
    // pane, the pane's engine, the engine's text and runs), one step for each.
    constexpr size_t kObjectAhead = 8;
    constexpr size_t kPickAhead = 6;
    constexpr size_t kStep2Ahead = 4;
    constexpr size_t kStep3Ahead = 2;
    // The signs picked for the panes from here to kPickAhead on, by pane index modulo kKept,
    // and whether each has a later step to take.
    constexpr size_t kKept = 8;
    static_assert(kStep3Ahead < kStep2Ahead && kStep2Ahead < kPickAhead && kPickAhead < kObjectAhead &&
                  kPickAhead < kKept);
    CSymbol* picked[kKept] = {};
    bool more[kKept] = {};
    const size_t n = panes.size();
    // Most signs have nothing outside their object to ask for: their step 1 says so, and they
    // are asked no more.
    const auto pickAt = [&](size_t k) {
        CSymbol* const sign = pick(panes[k]);
        picked[k % kKept] = sign;
        more[k % kKept] = sign != nullptr && sign->FetchPartsForWriting(1);
    };
    const auto stepAt = [&](size_t k, int step) {
        if (more[k % kKept]) {
            more[k % kKept] = picked[k % kKept]->FetchPartsForWriting(step);
        }
    };
    const auto writeAt = [&](size_t k) {
        if (CSymbol* const sign = picked[k % kKept]) {
            write(sign);
        }
    };
    // The first signs take their steps at once: nothing comes before them to wait on.
    for (size_t k = 0; k < n && k < kObjectAhead; ++k) {
        FetchForWriting(panes[k]);
    }
    for (size_t k = 0; k < n && k < kPickAhead; ++k) {
        pickAt(k);
    }
    for (size_t k = 0; k < n && k < kStep2Ahead; ++k) {
        stepAt(k, 2);
    }
    for (size_t k = 0; k < n && k < kStep3Ahead; ++k) {
        stepAt(k, 3);
    }
    // Every step has a pane to take while the farthest has; the last few panes take fewer.
    size_t i = 0;
    for (; i + kObjectAhead < n; ++i) {
        FetchForWriting(panes[i + kObjectAhead]);
        pickAt(i + kPickAhead);
        stepAt(i + kStep2Ahead, 2);
        stepAt(i + kStep3Ahead, 3);
        writeAt(i);
    }
    for (; i < n; ++i) {
        if (i + kPickAhead < n) {
            pickAt(i + kPickAhead);
        }
        if (i + kStep2Ahead < n) {
            stepAt(i + kStep2Ahead, 2);
        }
        if (i + kStep3Ahead < n) {
            stepAt(i + kStep3Ahead, 3);
        }
        writeAt(i);
    }
}

inline void CSymbol::FetchForWriting(const void* object) {
    // Only the lines a sign's writer reads: the lines between hold the view's subpanes and other
    // state that writing never asks for, and fetching them too would only take the memory's time
    // from the lines that are read.
    // Four prefetches at most: GCC 12 drops every prefetch of a loop iteration that has five or
    // more (the walk's loop, once this is inlined into it). The first part is in the object's
    // first line unless the object starts in the last quarter of a line; the later part is asked
    // for at its ends and 64 bytes in, which reaches every line of it.
    static_assert(kWrittenFirst <= 32 && kWrittenTo - kWrittenFrom <= 129);
    const char* const start = static_cast<const char*>(object);
    __builtin_prefetch(start);
    __builtin_prefetch(start + kWrittenFrom);
    __builtin_prefetch(start + kWrittenFrom + 64);
    __builtin_prefetch(start + kWrittenTo - 1);
}

// The class of a view is exactly T (not a subclass).
template <class T> bool IsExactly(const LPane* pane) {
    return pane != nullptr && IsExactClass<T>(typeid(*pane));
}
