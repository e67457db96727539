#pragma once
// A bow: a stretch sign drawn from arcs and straight strokes inside its frame. One class draws
// the seven kinds of the notation (phrasing bows, addition and inclusion brackets, touch bows,
// left and right address bows, emphasis brackets), each in the orientation its direction byte
// chooses. Touch and address bows can be solid, double, dashed or double dashed; the two strokes
// of a double bow lie the double-line pad apart.
//
// It is also the base of the bows with draggable inner points (support, exclusion and half
// support bows), which share its fields and the writer of its record part.

#include "CStretchSymbol.h"

class CBow : public CStretchSymbol {
public:
    // Kinds.
    enum : UInt8 {
        PhraseBow = 0,
        AdditionBow = 1,
        InclusionBow = 2,
        TouchBow = 3,
        LeftAddressBow = 4,
        RightAddressBow = 5,
        EmphasisBow = 6,
    };
    // Directions (4 to 7 belong to half support bows).
    enum : UInt8 { UpBow = 0, DownBow = 1, LeftBow = 2, RightBow = 3 };
    // Line types.
    enum : UInt8 { SolidLine = 0, DoubleLine = 1, DashedLine = 2, DoubleDashedLine = 4 };

    static constexpr UInt8 kRecordType = 23;
    static constexpr OSType kUserCon = FourCC("Bowe");
    // The pad of a new double bow, and the pads a bow keeps: at least one pixel between the two
    // strokes, and no more than a bow of a few squares can show.
    static constexpr UInt8 kNewDoubleLinePad = 3;
    static constexpr UInt8 kMinDoubleLinePad = 1;
    static constexpr UInt8 kMaxDoubleLinePad = 32;

    // A new bow one square large, to be queued for placement.
    static CBow* MakeBow(UInt8 type, UInt8 direction);
    // The line thickness of every new bow: the whole part of the magnification, at least 1.
    static SInt16 NewBowThickness();

    CBow(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, UInt8 type, UInt8 direction);
    // The base of the bows with inner points: a phrase bow pointing up until they say otherwise.
    CBow(const SPaneInfo& paneInfo, const SViewInfo& viewInfo);
    // Reads the bow part of a record after its type code; every version reads the same.
    CBow(CHandleStream& stream, SInt16 version);
    CBow(const CBow& source);

    virtual void SetType(UInt8 type) { mType = type; }
    virtual UInt8 GetType() const { return mType; }
    // Touch and address bows take 0, 1, 2 and 4; the other kinds stay solid.
    virtual void SetLineType(UInt8 lineType);
    virtual UInt8 GetLineType() const { return mLineType; }
    virtual void SetDirection(UInt8 direction) { mDirection = direction; }
    virtual UInt8 GetDirection() const { return mDirection; }
    virtual UInt8 GetDoubleLinePad() const { return mDoubleLinePad; }
    // Held within kMinDoubleLinePad..kMaxDoubleLinePad, so that a pad narrowed below the least
    // one stays at it instead of wrapping round to the widest.
    virtual void SetDoubleLinePad(UInt8 pad);

    CSymbol* Copy(bool keepNumbers) override;
    // Mirrors left and right forms; an address bow changes hands. A touch bow, or a kind the
    // class does not know, beeps.
    void FlipHorizontal(UInt8 how) override;
    // Touch and address bows turn up or down; the other kinds beep.
    void FlipVertical(UInt8 how) override;

    // The bows with inner points derive them from the frame; a plain bow has none.
    virtual void SetPoints() {}

    void DrawSelf() override;
    // Sets up the pen (the sign's colour on white, a square pen of the thickness) and draws the
    // bow with DrawBow.
    void DoQDInstructions(Rect& r) override;
    // The drawing of the kind and direction, the pen set up.
    virtual void DrawBow(const Rect& r);
    virtual void DrawLeftPhraseBow(Rect r);
    virtual void DrawRightPhraseBow(Rect r);
    virtual void DrawLeftAdditionBow(Rect r);
    virtual void DrawRightAdditionBow(Rect r);
    virtual void DrawDownAdditionBow(Rect r);
    virtual void DrawLeftInclusionBow(Rect r);
    virtual void DrawRightInclusionBow(Rect r);
    virtual void DrawUpTouchBow(Rect r);
    virtual void DrawDownTouchBow(Rect r);
    virtual void DrawUpLeftAddressBow(Rect r);
    virtual void DrawDownLeftAddressBow(Rect r);
    virtual void DrawUpRightAddressBow(Rect r);
    virtual void DrawDownRightAddressBow(Rect r);
    virtual void DrawRightEmphasisBow(Rect r);
    virtual void DrawLeftEmphasisBow(Rect r);

    void WriteInfoToHandle(CHandleStream& stream, Point offset) override;
    // The stretch part and the four bow bytes, without type code or record end: the part every
    // bow record shares.
    virtual void WriteDerivedInfoToHandle(CHandleStream& stream, Point offset);

protected:
    // The pane and image of a new bow: one square at (0, 0), visible and enabled.
    static SPaneInfo NewBowPane(OSType userCon);
    static SViewInfo NewBowImage();
    // The size drag of a new bow with inner points: the corner opposite the mouse's quadrant
    // stays, the sides at the mouse snap back to whole squares unless Option is held, and the
    // points are derived again (SetPoints) at every step.
    void SizeWithPoints(const SMouseDownEvent& event);
    // The side of the point handles: gBowResizeHandleWidth at the magnification.
    static SInt32 PointHandleSize();
    // A point handle: a square cleared to white and framed.
    static void DrawPointHandle(const Rect& r);
    // Whether where lies within size of p on both axes.
    static bool IsNear(Point where, Point p, SInt32 size);
    // An offset of a point from the frame, read from a record: held within the reach of the
    // largest page (noted when it was not).
    static Point ReadOffset(CHandleStream& stream, const char* what);
    // The pad read from a record, held within the pads a bow keeps (noted when it was not).
    static UInt8 ReadDoubleLinePad(CHandleStream& stream);
    // Whether the form drawn now is the left (or, for vertical forms, the up) one.
    bool DrawsLeftForm() const;
    bool DrawsUpForm() const;

    UInt8 mType = PhraseBow;
    UInt8 mDirection = UpBow;
    UInt8 mLineType = SolidLine;
    UInt8 mDoubleLinePad = kNewDoubleLinePad;
};
