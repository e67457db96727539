#pragma once
// Path signs: two end marks at the top and bottom of the frame joined by a vertical centre line,
// solid or dashed, in 29 kinds (straight, circling, revolving, meander, curved, somersault,
// cartwheel, floor-pattern, centre-of-body, scatter, gather and action paths). Every coordinate
// is measured from the frame's own edges, so a path draws the same on screen and in pictures.

#include "CStretchSymbol.h"

class CPath : public CStretchSymbol {
public:
    // Kinds.
    enum : UInt8 {
        Straight = 0,
        CircleRight = 1,
        CircleLeft = 2,
        RevolveLeft = 3,
        CircleRightOrLeft = 4,
        IndividualCirclingLeft = 5,
        Meander = 6,
        Curved = 7,
        SumersaultForward = 8,
        SumersaultBack = 9,
        CartwheelRight = 10,
        CartwheelLeft = 11,
        AnyPath = 12,
        Floorpattern1Front = 13,
        Floorpattern1Back = 14,
        Floorpattern2 = 15,
        CenterOfBody = 16,
        ScatterRightOrLeft = 17,
        ScatterRight = 18,
        ScatterLeft = 19,
        GatherRightOrLeft = 20,
        GatherRight = 21,
        GatherLeft = 22,
        Action = 23,
        RevolveRight = 24,
        IndividualCirclingRight = 25,
        CircleLeftOrRight = 26,
        DoubleAction = 27,
        AdLibMeander = 28,
        kLastPath = AdLibMeander,
    };
    // Line types of the centre line.
    enum : UInt8 { SolidLine = 0, DashedLine = 2 };

    static constexpr OSType kUserCon = FourCC("Path");

    // A new sign of the kind, width pixels wide at the current magnification (the palettes pass
    // one or two of the current squares) and one square high, to be queued for placement.
    static CPath* MakePath(UInt8 kind, SInt16 width);

    CPath() = default;
    // The pane description carries the user constant.
    CPath(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, UInt8 kind);
    // Reads the record's fields after its type code; every version reads the same.
    CPath(CHandleStream& stream, SInt16 version);
    CPath(const CPath& source);

    virtual void SetType(UInt8 kind) { mType = kind; }
    virtual UInt8 GetType() const { return mType; }
    // Solid (0) or dashed (2); other values are ignored.
    void SetLineType(UInt8 lineType);
    UInt8 GetLineType() const { return mLineType; }

    // The kinds, each drawn into the frame r.
    virtual void DrawStraightPath(Rect r);
    virtual void DrawCircleRightPath(Rect r);
    virtual void DrawCircleLeftPath(Rect r);
    virtual void DrawRevolveRightPath(Rect r);
    virtual void DrawRevolveLeftPath(Rect r);
    virtual void DrawCircleRorLPath(Rect r);
    virtual void DrawCircleLorRPath(Rect r);
    virtual void DrawIndividualCirclingRightPath(Rect r);
    virtual void DrawIndividualCirclingLeftPath(Rect r);
    virtual void DrawMeanderPath(Rect r);
    virtual void DrawAdLibMeanderPath(Rect r);
    virtual void DrawCurvedPath(Rect r);
    virtual void DrawSumersaultForwardPath(Rect r);
    virtual void DrawSumersaultBackPath(Rect r);
    virtual void DrawCartwheelRightPath(Rect r);
    virtual void DrawCartwheelLeftPath(Rect r);
    virtual void DrawAnyPath(Rect r);
    virtual void DrawFloorpattern1FrontPath(Rect r);
    virtual void DrawFloorpattern1BackPath(Rect r);
    virtual void DrawFloorpattern2Path(Rect r);
    virtual void DrawCenterOfBodyPath(Rect r);
    virtual void DrawScatterRightOrLeftPath(Rect r);
    virtual void DrawScatterRightPath(Rect r);
    virtual void DrawScatterLeftPath(Rect r);
    virtual void DrawGatherRightOrLeftPath(Rect r);
    virtual void DrawGatherRightPath(Rect r);
    virtual void DrawGatherLeftPath(Rect r);
    virtual void DrawActionPath(Rect r);
    virtual void DrawDoubleActionPath(Rect r);

    CSymbol* Copy(bool keepNumbers) override;
    void FlipHorizontal(UInt8 how) override;
    void FlipVertical(UInt8 how) override;
    // One or two squares wide (a scatter to both sides exactly four); with Option at least half
    // a square.
    void ConstrainSizeSelfWidth(Rect& n, Boolean rightMoves) const override;

    void DrawSelf() override;
    void DoQDInstructions(Rect& r) override;
    void WriteInfoToHandle(CHandleStream& stream, Point offset) override;

protected:
    // The vertical centre line at column x, solid or dashed by the line type (solid also when
    // dashed, with solidEvenIfDashed); a line type of no known kind draws none.
    void DrawCentreLine(SInt32 x, SInt32 start, SInt32 end, bool solidEvenIfDashed = false);

    UInt8 mType = Straight;
    UInt8 mLineType = SolidLine;
};
