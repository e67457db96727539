#pragma once
// Pins: one glyph of a notation font that marks a position or a facing. Each direction a pin can
// point in is its own glyph, so a pin is always the base glyph of its group plus its direction,
// and turning it means taking a neighbouring glyph of the group.
//
// Our pin glyphs sit with their ink on the baseline from the origin and advance by their ink
// width, so a pin's frame is its ink box grown by the white margins. The pixel moves that centre
// a pin in its column, attach it to a movement sign and tighten the edges of boxed pins are
// therefore measured from the glyphs themselves, at every size. Turning moves the staff and
// floor pins by fixed moves for each new direction, and every other pin by the change of its
// square offset.

#include "CRotator.h"
#include "GlyphSignParts.h"

class CPin : public CRotator {
public:
    static constexpr UInt8 kRecordType = 15;

    // Identifiers with a name of their own (floor plans and the old-file import use them).
    static constexpr SInt16 BlackFloorPin = 1;
    static constexpr SInt16 WhiteFloorPin = 2;
    static constexpr SInt16 BoxedBlackPin = 3;
    static constexpr SInt16 BoxedWhitePin = 4;
    static constexpr SInt16 TackFloorPin = 5;
    // The pins palette's identifiers.
    static constexpr SInt16 BlackPinId = 5601;
    static constexpr SInt16 WhitePinId = 5602;
    static constexpr SInt16 TackPinId = 5603;
    static constexpr SInt16 BoxedFacingPinId = 5604;
    static constexpr SInt16 TwoPositionTackPinId = 5605;
    static constexpr SInt16 TwoPositionWhitePinId = 5606;
    static constexpr SInt16 TwoPositionBlackPinId = 5607;
    static constexpr SInt16 EightStepPinId = 5608;
    static constexpr SInt16 FourteenStepPinId = 5609;
    static constexpr SInt16 StagePositionId = 5610;
    static constexpr SInt16 Misc2ArrowheadId = 5611;
    static constexpr SInt16 Misc2DartId = 5612;
    static constexpr SInt16 MiscArrowheadId = 5619;
    static constexpr SInt16 MiscFloorArrowheadId = 5620;
    static constexpr SInt16 LimbArrowheadId = 5621;
    static constexpr SInt16 StageFacingPinId = 5652;

    // Kinds of floor pin for ChangeSex, as the floor-pin preference numbers them.
    static constexpr SInt16 kWhiteFloorPinKind = 1;
    static constexpr SInt16 kBlackFloorPinKind = 2;
    static constexpr SInt16 kTackFloorPinKind = 3;

    // The glyph size of a new pin before magnification.
    static constexpr SInt16 kPinSize = 16;
    // The tack floor pin's glyph size (its font draws larger).
    static constexpr SInt16 kTackFloorPinSize = 14;

    // A new pin of the identifier's glyph at direction 0, size 16 times the magnification, its
    // frame fitted to the glyph. The caller owns it.
    static CPin* MakePin(SInt16 identifier);

    // The size is taken as given; the number of steps comes from the glyph.
    CPin(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, SInt16 direction, SInt16 font, SInt16 size,
         SInt16 ch);
    // Reads the record's fields after its type code. A pin glyph decides its direction and
    // number of steps: stored ones that differ are damage, noted, and the glyph's are taken. A
    // glyph of no pin group keeps them, brought back within range.
    CPin(CHandleStream& stream, SInt16 version);
    CPin(const CPin& source);

    // The identifier table: font 0 and character 100 for an identifier outside it.
    void GetFontInfo(SInt16 identifier, SInt16& font, SInt16& ch) const override;
    SInt16 FindDegreesOfRotation(SInt16 font, SInt16 ch) const override;

    // Kind tests; the family numbers are looked up again on every call.
    virtual bool IsBoxedPin() const;
    virtual bool IsBlackPin() const;
    virtual bool IsWhitePin() const;
    virtual bool IsTackPin() const;
    virtual bool IsBoxedFacingPin() const;
    virtual bool IsStagePosition() const;
    virtual bool IsFloorplanPin() const;
    virtual bool IsFloorplanTackPin() const;
    virtual bool IsArrowhead() const;

    // Turns a floor pin into the floor pin of kind (1 white, 2 black, 3 tack), same direction.
    virtual void ChangeSex(SInt16 kind);
    // The nearest of 16, 8 and 4 directions to an angle in degrees clockwise from up.
    static SInt16 AngleToOffset16(SInt16 angle);
    static SInt16 AngleToOffset8(SInt16 angle);
    static SInt16 AngleToOffset4(SInt16 angle);
    // The step of the fourteen-step group nearest an angle: the group has the sixteen compass
    // steps without exact right and left.
    static SInt16 FourteenStepForAngle(SInt16 angle);

    // White box. The levels cycle 0 -> 1 -> 3 upwards and 3 -> 1 -> 2 -> 0 downwards; each level
    // changes only the box, never the glyph's place, and the frame always is the glyph plus the
    // margins in force.
    void IncreaseMask() override;
    void DecreaseMask() override;
    // Level 1: the box hugs the ink sideways; 2: on every side; 3 (and arrowhead pins at every
    // level): the whole frame.
    void GetMaskSize(Rect& box) const override;

    // Turning: one step of the group, or to an angle. The glyph's frame is refitted with its
    // top-left corner kept; with compensate the pin then moves so that its glyph stays where it
    // was: the black, white, tack and floor pins by moves of their own for each new direction,
    // every other pin keeping its bottom and taking its new glyph's square offset. The white box
    // and the selection stay as they were.
    void RotateClockwise(bool compensate, bool redraw) override;
    void RotateCounterClockwise(bool compensate, bool redraw) override;
    void RotateToAngle(SInt16 angle, bool redraw) override;
    // Mirrors within the group. A glyph without a mirror form stays; the fonts decide whether
    // that beeps. With move the pin keeps its centre.
    void FlipHorizontal(UInt8 move) override;
    void FlipVertical(UInt8 move) override;

    // Placement: the pin's ink centred in the square whose bottom-left corner the grid gave it.
    // Only the staff pins, boxed pins and floor pins have such an offset.
    void CalcSquareOffset(SInt16& dh, SInt16& dv) const override;
    void CalcSquareOffset200(SInt16& dh, SInt16& dv) const override;
    // Attaches to an overlapped direction, path or turn sign (exactly those classes), else the
    // grid alignment of every sign.
    void AlignToSquare() override;
    // Kept without behaviour: nothing asks a pin for them.
    virtual void CalcVerticalCenter(SInt16&) {}
    virtual void CompensateForPinNose() {}
    // After attaching: centres the ink on the attach point (the later column offset included)
    // and lifts the pin 4 pixels.
    virtual void CenterInStretchable();
    // Boxed pins align by their box, not by the pin reaching out of it.
    SInt32 CalcTopSideOfFrame() const override;
    SInt32 CalcBottomSideOfFrame() const override;
    SInt32 CalcLeftSideOfFrame() const override;
    SInt32 CalcRightSideOfFrame() const override;

    CSymbol* Copy(bool keepNumbers) override;
    void WriteInfoToHandle(CHandleStream& stream, Point origin) override;

    // The glyph group that (font, ch) belongs to: its first character and its number of steps;
    // false for a character of no pin group.
    static bool FindGroup(SInt16 font, SInt16 ch, SInt16& first, SInt16& steps);

private:
    // The sixteen-step pins without moves of their own (the arrowheads of a staff), which stand
    // a square further left at the steps that point left (9 to 15) than at the others. Not the
    // boxed pins, nor the floor pins: those turn clockwise by their own moves, which take no
    // square, so a square taken counter-clockwise would never be given back.
    bool StandsASquareLeftWhenPointingLeft() const;
    // One step of the group without anything else.
    void Step(bool clockwise);
    // What a turn remembers of the pin before its glyph changes.
    struct STurnStart {
        Rect before{};
        bool wasHot = false;
        SGlyphMask mask;
        SInt16 direction = 0;
        SDimension32 size{};
        SInt16 offsetH = 0;
        SInt16 offsetV = 0;
    };
    // Takes the pin out of the selection and off its white box, and measures the bare glyph.
    STurnStart BeginTurn();
    // The box back as it was, the pin redrawn when redraw, and selected again.
    void EndTurn(const STurnStart& start, bool redraw);
    // The correction of every pin without moves of its own: the bottom kept and the glyph moved
    // from its old square offset to its new one.
    void GeneralCorrection(const STurnStart& start);
    // The move by its new direction of a pin that has moves of its own for a turn that way;
    // false for the others.
    bool TurnNudge(bool clockwise, SInt16& dh, SInt16& dv) const;
    // One step of the group with the moves that keep the glyph in place when compensate is set;
    // selection and white box stay as they were.
    void Turn(bool clockwise, bool compensate, bool redraw);
    // The mirror image within the group; with move the pin keeps its middle on the mirrored axis.
    void Mirror(bool horizontal, bool move);
    // The pixels by which a boxed pin's box lies inside its frame: top, left, bottom, right.
    Rect BoxInset() const;
    SInt16 Offset(bool magnified200, bool horizontal) const;
};
