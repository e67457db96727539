#pragma once
// A sign whose frame the user drags to its size: directions, turns, paths, successions, bows,
// lines, shapes, texts and the other drawn signs. After a placing click the sign follows the
// mouse while the button stays down (the size drag); a drag that starts with Ctrl on a selected
// sign moves one of its edges (the resize drag). Sizes snap to whole squares of gSqSize;
// with Option they follow the mouse pixel by pixel. A sign never gets down to half a square.
//
// Its record part is the symbol part followed by the line thickness (the stretch part).

#include "CSymbol.h"
#include "Events.h"

// Grows or shrinks a sign's frame and image by the factor x (each side by its share, truncated
// towards the old size) and refreshes it.
void ScaleSignFrame(CSymbol& sign, float x);

class CStretchSymbol : public CSymbol {
public:
    CStretchSymbol() = default;
    CStretchSymbol(const SPaneInfo& paneInfo, const SViewInfo& viewInfo) : CSymbol(paneInfo, viewInfo) {}
    // A copy never shows its resize handles.
    CStretchSymbol(const CStretchSymbol& source) : CSymbol(source) {}
    // Reads the stretch part of a record.
    explicit CStretchSymbol(CHandleStream& stream);
    // Reads only the symbol part, for records that store no line thickness; the thickness stays 1.
    struct SSymbolPartOnly {};
    CStretchSymbol(CHandleStream& stream, SSymbolPartOnly) : CSymbol(stream) {}

    void SetResizeMode(UInt8 mode) override { mResizeMode = mode; }
    virtual UInt8 IsResizeable() const { return mResizeMode; }
    void MakeColdSelf() override;

    // No sign takes the click while signs wait to be placed: the view underneath places them.
    Boolean IsHitBy(SInt32 h, SInt32 v) override;
    void PlaceSelf(const SMouseDownEvent& event) override;
    // The keys that, held at the mouse-down on a selected sign, turn its drag into a resize: Ctrl
    // (the Command key of the modifiers), which desktops leave to programs, and the Super key that
    // stands for Control, which most Linux desktops keep for themselves but some pass on.
    static constexpr UInt16 kResizeDragKeys = cmdKey | controlKey;
    // With a resize key held at the mouse-down, resizes; otherwise drags the selection.
    void CreateDragEvent(const SMouseDownEvent& event) override;

    // The size drag after placing and the resize drag; both run while the button is down.
    virtual void SizeSelf(const SMouseDownEvent& event);
    virtual void ResizeSelf(const SMouseDownEvent& event);

    // Which sizes the drags may apply (n and old in the superview's local coordinates).
    virtual Boolean IsGoodSizeForOptionSizing(const Rect& n, const Rect& old) const;
    virtual Boolean IsGoodSizeForStdSizing(const Rect& n) const;
    virtual Boolean IsGoodSizeForOptionResize(const Rect& n) const;
    virtual Boolean IsGoodSizeForStdResize(const Rect& n) const;
    // At least one square wide (half a square with Option): the edge that follows the mouse
    // (the right one when rightMoves) moves out.
    virtual void ConstrainSizeSelfWidth(Rect& n, Boolean rightMoves) const;

    virtual void DrawResizeHandles();
    // The height a plain size drag snaps a candidate height to: whole squares, cut on the side at
    // the mouse, at least one.
    virtual SInt32 SnapSizeHeight(SInt32 height) const;
    // The share in percent of the sign's height that n squares take; 0 for a sign without height.
    virtual SInt16 SquareToPercent(SInt32 n) const;
    // Scales thickness and frame by x, the top-left corner kept.
    void Enlarge(float x) override;
    // A sign pasted at a click on this sign goes beside it, into this sign's superview.
    void PasteSymbol(CSymbol* sign, const SMouseDownEvent& event) override;
    void PrintPanelSelf(const PanelSpec& panel) override;
    void WriteInfoToHandle(CHandleStream& stream, Point offset) override;

    // Grab zones of the resize drag.
    enum : SInt16 { kNoHandle = 0, kTopHandle = 1, kLeftHandle = 2, kBottomHandle = 3, kRightHandle = 4 };
    // The zone of frame r that holds p (the top, bottom thirds; the left, right halves of the
    // middle band) and the distance from the grabbed edge to p.
    virtual SInt16 IsClickInResizeHandle(const Point& p, const Rect& r, Point& grab) const;

protected:
    // The four handles, painted in color.
    void PaintResizeHandles(const RGBColor& color);
    // Shows frame n (superview-local) in place of old at once, also inside a tracking loop.
    void ApplyDragFrame(const Rect& n, const Rect& old);
    // One pass of the size drag with the candidate frame n (o: the frame last applied, updated when
    // n is applied): a free size with Option, else whole squares on the moving sides.
    virtual void SizeDragStep(Rect n, Rect& o, bool rightMoves, bool bottomMoves,
                              const SMouseDownEvent& event);
    // Snaps n to whole squares on the sides that follow the mouse.
    void SnapSizeDragFrame(Rect& n, bool rightMoves, bool bottomMoves) const;
    // Gives n this height and width by moving the sides that follow the mouse.
    static void SetMovingSides(Rect& n, SInt32 height, SInt32 width, bool rightMoves, bool bottomMoves);
    // A length cut down to whole squares, at least one square.
    static SInt32 FloorToSquares(SInt32 length);
    // One pass of the resize drag: applies n when the size rules allow it.
    virtual void ResizeDragStep(const Rect& n, Rect& o);
    // Redraws the sign at once, also inside a tracking loop.
    void ShowNow();
    // The rectangle from the corner of a opposite the mouse's quadrant (0 above left, 1 above
    // right, 2 below left, 3 below right) to the mouse m: the corner in the quadrant follows it.
    static Rect SpanToMouse(int quadrant, const Rect& a, Point m);
    // The frame in the superview's local coordinates.
    Rect SuperLocalFrame() const;
    // The mouse in the superview's local coordinates.
    Point SuperLocalMouse() const;

    UInt8 mResizeMode = 0;
    // The frame (superview-local) when the running size or resize drag began.
    Rect mDragStartFrame;
};
