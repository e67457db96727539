#pragma once
// Turn signs: turns, somersaults and cartwheels, a block with slanted, pointed or notched ends
// whose two sides are drawn solid or dashed. The clockwise and counter-clockwise turns also carry
// a top and a bottom band filled by the level codes of the direction signs; what lies between the
// bands is not painted.

#include "CStretchSymbol.h"
#include "PaneDescription.h"

#include <initializer_list>

class CTurn : public CStretchSymbol {
public:
    // Turn types.
    enum : UInt8 {
        ClockwiseTurn = 0,
        CounterClockwiseTurn = 1,
        ForwardSumersault = 2,
        BackwardSumersault = 3,
        LeftCartwheel = 4,
        RightCartwheel = 5,
        AnyTurn = 6,
        RightOrLeftTurn = 7,
        AnySomersault = 8,
        RightOrLeftCartwheel = 9,
        AltRightOrLeftTurn = 10,
        kLastTurn = AltRightOrLeftTurn,
    };
    // Line types of the sides.
    enum : UInt8 { SolidLine = 0, DashedLine = 2 };

    // Files before this version hold no stripe space.
    static constexpr SInt16 kFirstStripeSpaceVersion = 4401;
    static constexpr OSType kUserCon = FourCC("Turn");
    static constexpr ClassIDT class_ID = FourCC("Turn");

    // A new sign one square wide and high, to be queued for placement.
    static CTurn* MakeTurn(UInt8 type);
    // Makes one from a window description (the turns palette shows turn signs); it keeps the
    // description's pane ID.
    static LPane* CreateTurnStream(const SPaneDescription& description);

    CTurn() = default;
    CTurn(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, UInt8 type);
    // Reads the record's fields after its type code.
    CTurn(CHandleStream& stream, SInt16 version);
    CTurn(const CTurn& source);

    virtual void SetTopLevel(UInt8 level) { mTopLevel = level; }
    virtual void SetBottomLevel(UInt8 level) { mBottomLevel = level; }
    virtual UInt8 GetTopLevel() const { return mTopLevel; }
    virtual UInt8 GetBottomLevel() const { return mBottomLevel; }
    // Shares of the image height in percent.
    virtual void SetTopSize(SInt16 size) { mTopSize = size; }
    virtual void SetBottomSize(SInt16 size) { mBottomSize = size; }
    virtual SInt16 GetTopSize() const { return mTopSize; }
    virtual SInt16 GetBottomSize() const { return mBottomSize; }
    virtual void SetType(UInt8 type) { mType = type; }
    virtual UInt8 GetType() const { return mType; }
    // Solid (0) or dashed (2); a turn has no other kind of side, so other values are ignored.
    virtual void SetLineType(UInt8 lineType);
    virtual UInt8 GetLineType() const { return mLineType; }
    // Grows the bottom (top) band by delta percent as long as the two bands stay below 100; a
    // band never becomes negative.
    virtual void IncrementBottomSize(SInt16 delta);
    virtual void IncrementTopSize(SInt16 delta);

    // The shapes, each drawn into r.
    virtual void DrawClockwiseTurn(Rect r);
    virtual void DrawCounterClockwiseTurn(Rect r);
    virtual void DrawForwardSumersault(Rect r);
    virtual void DrawBackwardSumersault(Rect r);
    virtual void DrawLeftCartwheel(Rect r);
    virtual void DrawRightCartwheel(Rect r);
    virtual void DrawAnyTurn(Rect r);
    virtual void DrawRightOrLeftTurn(Rect r);
    virtual void DrawAltRightOrLeftTurn(Rect r);
    virtual void DrawAnySumersault(Rect r);
    virtual void DrawRightOrLeftCartwheel(Rect r);
    // The dot of a middle-level band: in the middle of the band's bounding box, a small mark in a
    // band less than three squares wide.
    virtual void FillWithMiddleLevel(const Polygon& band, SInt32 partHeight);
    // The spacing of the hatch lines; at least 1.
    virtual SInt32 CalcStripeSpace() const;
    // The vertical extent of the slanted and pointed ends.
    virtual SInt32 CalcSlantHeight() const;

    CSymbol* Copy(bool keepNumbers) override;
    void FlipHorizontal(UInt8 how) override;
    void FlipVertical(UInt8 how) override;
    SInt16 GetStripeSpace() const override { return mStripeSpace; }
    void SetStripeSpace(SInt16 space) override { mStripeSpace = space; }
    // The margin is taken from inside the frame, which keeps its size; it stays within 0..255.
    void SetMask(SInt16 value) override;
    SInt16 GetMask() const override { return mMask; }
    void IncreaseMask() override;
    void DecreaseMask() override;
    // One or two squares wide.
    void ConstrainSizeSelfWidth(Rect& n, Boolean rightMoves) const override;

    void DrawSelf() override;
    // Draws into r; a white margin narrows r for the caller.
    void DoQDInstructions(Rect& r) override;
    void WriteInfoToHandle(CHandleStream& stream, Point offset) override;

protected:
    // The connected lines of a shape and its two vertical sides, written out where the shape is
    // drawn: lists on the stack, not blocks made and freed for every turn drawn.
    void DrawOutline(std::initializer_list<std::initializer_list<Point>> lines, const Point (&sides)[2][2]);
    // The top and bottom bands of the clockwise (and, mirrored, the counter-clockwise) turn.
    void DrawBands(const Rect& r, bool clockwise);

    UInt8 mTopLevel = 0;
    UInt8 mBottomLevel = 0;
    SInt16 mTopSize = 0;
    SInt16 mBottomSize = 0;
    UInt8 mType = ClockwiseTurn;
    UInt8 mLineType = SolidLine;
    UInt8 mMask = 0;
    SInt16 mStripeSpace = 0;
};
