#pragma once
// Direction signs: the outline tells one of eleven directions of movement (place, the forward,
// backward and sideways directions and the four diagonals); the body is split into a top, a
// middle and a bottom part, each filled by its level: white, hatched, white with a dot, or black.
// The user stretches the frame to the length of the movement.
//
// Top and bottom parts whose level equals the middle level belong to the middle part. Drawing and
// writing see the parts merged that way without changing the sign; the level setters settle the
// merge into the fields before they change a level, so that a command acts on the parts as the
// user sees them.

#include "CStretchSymbol.h"
#include "PaneDescription.h"

class CDirection : public CStretchSymbol {
public:
    // Direction types.
    enum : UInt8 {
        PlaceDirection = 0,
        ForwardLeftDirection = 1,
        ForwardRightDirection = 2,
        ForwardRightDiagDirection = 3,
        RightDirection = 4,
        BackRightDiagDirection = 5,
        BackRightDirection = 6,
        BackLeftDirection = 7,
        BackLeftDiagDirection = 8,
        LeftDirection = 9,
        ForwardLeftDiagDirection = 10,
        kLastDirection = ForwardLeftDiagDirection,
    };
    // Level codes of the parts; any other value gets no fill.
    enum : UInt8 { NoLevel = 0, HighLevel = 1, MiddleLevel = 2, LowLevel = 4 };

    // Files before this version hold no stripe space.
    static constexpr SInt16 kFirstStripeSpaceVersion = 4400;
    static constexpr OSType kUserCon = FourCC("Drct");
    static constexpr ClassIDT class_ID = FourCC("Drct");

    // A new sign one square wide and one pixel less than a square high, to be queued for placement.
    static CDirection* MakeDirection(UInt8 middleLevel, UInt8 type);
    // Makes one from a window description (the directions palette shows direction signs); it
    // keeps the description's pane ID.
    static LPane* CreateDirectionStream(const SPaneDescription& description);

    CDirection() = default;
    CDirection(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, UInt8 middleLevel, UInt8 type);
    // Reads the record's fields after its type code.
    CDirection(CHandleStream& stream, SInt16 version);
    CDirection(const CDirection& source);

    // Levels. Each setter first merges into the middle part the parts that already carry its level.
    virtual void SetTopLevel(UInt8 level);
    virtual void SetMiddleLevel(UInt8 level);
    virtual void SetBottomLevel(UInt8 level);
    virtual UInt8 GetTopLevel() const { return mTopLevel; }
    virtual UInt8 GetMiddleLevel() const { return mMiddleLevel; }
    virtual UInt8 GetBottomLevel() const { return mBottomLevel; }
    // Shares of the height in percent.
    virtual void SetTopSize(SInt16 size) { mTopSize = size; }
    virtual void SetMiddleSize(SInt16 size) { mMiddleSize = size; }
    virtual void SetBottomSize(SInt16 size) { mBottomSize = size; }
    virtual SInt16 GetTopSize() const { return mTopSize; }
    virtual SInt16 GetMiddleSize() const { return mMiddleSize; }
    virtual SInt16 GetBottomSize() const { return mBottomSize; }
    virtual void SetType(UInt8 type) { mType = type; }
    virtual UInt8 GetType() const { return mType; }
    // Moves delta percent from the middle part to the bottom (top) part: never more than the
    // middle holds, and nothing when the grown part would become negative.
    virtual void IncrementBottomSize(SInt16 delta);
    virtual void IncrementTopSize(SInt16 delta);

    // The parts as drawn and written: a top or bottom part of the middle part's level merged
    // into the middle part.
    struct SParts {
        UInt8 top = NoLevel, middle = NoLevel, bottom = NoLevel;
        SInt16 topSize = 0, middleSize = 100, bottomSize = 0;
    };
    SParts MergedParts() const;

    // The shapes, each drawn into r.
    virtual void DrawPlace(Rect r);
    virtual void DrawForwardRight(Rect r);
    virtual void DrawForwardLeft(Rect r);
    virtual void DrawForwardRightDiagonal(Rect r);
    virtual void DrawRight(Rect r);
    virtual void DrawBackRightDiagonal(Rect r);
    virtual void DrawBackRight(Rect r);
    virtual void DrawBackLeft(Rect r);
    virtual void DrawBackLeftDiagonal(Rect r);
    virtual void DrawLeft(Rect r);
    virtual void DrawForwardLeftDiagonal(Rect r);
    // The fills of one part p.
    virtual void FillWithHighLevel(Rect& p);
    // White with a dot moved dv down and dh right from p's centre.
    virtual void FillWithMiddleLevel(Rect& p, SInt32 dv, SInt32 dh);
    virtual void FillWithLowLevel(Rect& p);
    virtual void FillWithNoLevel(Rect& p);
    // The spacing of the hatch lines of a high run height pixels long; at least 1.
    virtual SInt32 CalcStripeSpace(SInt32 height) const;
    // The frame's width less one.
    virtual SInt32 CalcSlantHeight() const;

    // Turns a forward or backward left/right sign to the side of the centre line of the staff it
    // lies on; a sign on no staff stays as it is.
    virtual void PlaceFlip();

    CSymbol* Copy(bool keepNumbers) override;
    // Puts the sign on its staff, turns it to its side and lets the user drag it to size.
    void PlaceSelf(const SMouseDownEvent& event) override;
    void FlipHorizontal(UInt8 how) override;
    void FlipVertical(UInt8 how) override;
    SInt16 GetStripeSpace() const override { return mStripeSpace; }
    void SetStripeSpace(SInt16 space) override { mStripeSpace = space; }
    // The white margin is painted over the whole frame and the body drawn that many pixels in
    // from the top and the bottom. Turning it on gives a margin of 2 and grows the frame by one
    // pixel above and below; widening and narrowing it move both ends by a pixel; turning it off
    // takes the whole margin off both ends.
    void SetMask(SInt16 on) override;
    SInt16 GetMask() const override { return mMask; }
    void IncreaseMask() override;
    void DecreaseMask() override;
    SInt32 FindPinPlacementPosition() const override;

    // Heights of whole squares less one pixel; one or two squares wide.
    SInt32 SnapSizeHeight(SInt32 height) const override;
    Boolean IsGoodSizeForStdResize(const Rect& n) const override;
    void ConstrainSizeSelfWidth(Rect& n, Boolean rightMoves) const override;
    // White on a body that is black all through.
    void DrawResizeHandles() override;

    void DrawSelf() override;
    // Draws into r; a white margin narrows r for the caller.
    void DoQDInstructions(Rect& r) override;
    void WriteInfoToHandle(CHandleStream& stream, Point offset) override;

    // What the shapes measure on their drawing rectangle, and how a framed shape is laid out.
    struct SMeasures;
    struct SFramedShape;

protected:
    // The parts are measured on the drawing rectangle's height (onDrawnHeight) or on the frame's.
    SMeasures Measure(const Rect& r, bool onDrawnHeight) const;
    // The outline, the level pass and the repair of the nine framed shapes.
    void DrawFramed(const SFramedShape& shape);
    // The two pointed shapes: parts first, outline last.
    void DrawPointed(const Rect& r, bool right);
    // Hatches (HighLevel) or blackens (LowLevel) every part of that level that has a height;
    // true when there was one.
    bool FillDarkParts(const SMeasures& m, UInt8 level);
    // Writes the merged parts into the fields.
    void SettleLevels();
    // Widens the margin by `by` pixels, growing the frame as much above and below.
    void ChangeMargin(SInt16 by);

    UInt8 mTopLevel = NoLevel;
    UInt8 mMiddleLevel = NoLevel;
    UInt8 mBottomLevel = NoLevel;
    SInt16 mTopSize = 0;
    SInt16 mMiddleSize = 100;
    SInt16 mBottomSize = 0;
    SInt16 mStripeSpace = 0;
    UInt8 mType = PlaceDirection;
    SInt16 mMask = 0;
};
