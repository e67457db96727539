#pragma once
// Space-measurement signs: how far a movement is contracted, extended, closed, spread or angled.
// Each combination of type, degree (1 to 6; the extension has 8) and, for the four over-front
// families, one of eight directions is its own glyph of the two space fonts. The type is not
// stored: a sign is known by its font and character.

#include "CRotator.h"

class CSpaceMeasure : public CRotator {
public:
    // Types, as the palette and the old-file import name them.
    enum : SInt16 {
        Contract1Degree = 1,
        Contract3D1Degree = 2,
        Extend1Degree = 3,
        Extend3D1Degree = 4,
        CloseAdduct1Degree = 5,
        SpreadAbduct1Degree = 6,
        ContractOverFront1Degree = 7,
        ExpandOverFront1Degree = 8,
        KSignFront1Degree = 9,
        AnglingFront1Degree = 10,
        NoAnglingVertical = 11,
        NoAnglingHorizontal = 12,
        SmContract1Degree = 13,
        VSmContract1Degree = 14,
    };
    static constexpr UInt8 kRecordType = 18;
    // The degrees of every type that has degrees, and of the extension, whose glyphs run on to
    // the eighth degree.
    static constexpr UInt8 kMaxDegree = 6;
    static constexpr UInt8 kMaxExtendDegree = 8;
    // Error codes of a refused degree.
    static constexpr SInt16 kDegreeTooLow = 1;
    static constexpr SInt16 kDegreeTooHigh = 6;
    // The messages of the degree alert.
    static constexpr ResIDT kDegreeAlertStrings = 401;

    // A new sign of type at degree, its frame fitted to the glyph. A degree the type cannot take
    // shows the degree alert and makes no sign (nullptr).
    static CSpaceMeasure* MakeSpaceMeasure(SInt16 type, UInt8 degree);
    // The highest degree a sign of type takes.
    static UInt8 MostDegrees(SInt16 type);

    // Reads the record's fields after its type code. The glyph decides the direction, the step
    // count and, where it shows one, the degree: stored ones that differ are damage, noted, and
    // the glyph's are taken. A glyph the program does not make reads as far as it goes with what
    // the sign can take: a step count other than 0 or 8 from the font, the direction and the
    // degree held within their ranges, each noted.
    CSpaceMeasure(CHandleStream& stream, SInt16 version);
    CSpaceMeasure(const CSpaceMeasure& source);

    virtual UInt8 GetDegree() const { return mDegree; }
    virtual void SetDegree(UInt8 degree) { mDegree = degree; }
    // Turns the base glyph (degree 1, direction 0) in ch into the glyph of degree at the sign's
    // direction: 0, or the error code of a degree out of range (ch then unchanged).
    virtual SInt16 GetDegreeInfo(SInt16 font, SInt16& ch, UInt8 degree) const;
    virtual bool IsContract() const;
    virtual bool IsExtend() const;
    SInt16 FindDegreesOfRotation() const { return FindDegreesOfRotation(mFont, mChar); }
    // 8 for the over-front families' font, else 0.
    SInt16 FindDegreesOfRotation(SInt16 font, SInt16 ch) const override;
    // The nearest of eight directions to angle (degrees clockwise).
    static SInt16 AngleToOffset8(SInt16 angle);
    static void DoBadDegreeAlert(SInt16 error);

    // The type table: font 0 and character 100 for a type outside it.
    void GetFontInfo(SInt16 type, SInt16& font, SInt16& ch) const override;

    // A degree out of range alerts and changes nothing. The signs without degrees keep their
    // glyph; the turned close and spread glyphs exist only at degrees 1 and 4, so any other
    // degree beeps and changes nothing.
    void ChangeDegree(UInt8 degree) override;
    void RotateClockwise(bool, bool redraw) override;
    void RotateCounterClockwise(bool, bool redraw) override;
    void RotateToAngle(SInt16 angle, bool redraw) override;
    void CalcSquareOffset(SInt16& dh, SInt16& dv) const override;
    // Marching ants, not the glyph signs' blink.
    void SpendTime(const EventRecord& event) override;

    CSymbol* Copy(bool keepNumbers) override;
    void WriteInfoToHandle(CHandleStream& stream, Point origin) override;

private:
    CSpaceMeasure() = default;
    // Steps through the three orientations of the close and spread glyphs.
    void Turn(bool clockwise, bool redraw);

    UInt8 mDegree = 1;
};
