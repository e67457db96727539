#pragma once
// Limb signs: one glyph of the limb font (arms, legs and their parts). Marking a surface puts in
// the variant of the glyph's family that carries the mark; Unadorn takes it off again.
//
// A limb draws as every glyph sign does: its glyphs stand on the baseline like the others, so a
// masked limb sits in the middle of its white box at whatever margins the box has.

#include "CNonStretchSymbol.h"

class CJoint;

class CLimb : public CNonStretchSymbol {
public:
    // Limb constants, as the old-file import names them.
    enum : SInt32 {
        LeftUpperArm = 19,
        LeftLowerArm,
        LeftWristArea,
        LeftKnuckleArea,
        RightUpperArm,
        RightLowerArm,
        RightWristArea,
        RightKnuckleArea,
        LeftThigh,
        LeftCalf,
        LeftAboveFoot,
        LeftInstep,
        RightThigh,
        RightCalf,
        RightAboveFoot,
        RightInstep,
        HeelTip,
    };
    static constexpr UInt8 kRecordType = 11;
    static constexpr OSType kUserCon = FourCC("Limb");

    CLimb() = default;
    // A new sign from a limb constant or a surfaces-palette identifier, its frame fitted to the
    // glyph; an unknown key gives font 0 and character 100.
    explicit CLimb(SInt32 key);
    // The size is multiplied by the magnification.
    CLimb(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, SInt16 font, SInt16 size, SInt16 ch);
    // Reads the glyph part of the record after its type code.
    CLimb(CHandleStream& stream, SInt16 version);
    CLimb(const CLimb& source) : CNonStretchSymbol(source) {}

    // A marked glyph goes back to its family's plain glyph.
    virtual void Unadorn();
    // Each setter changes only a plain glyph that has the variant. right (non-zero) or left picks
    // the form on the glyphs that have both.
    virtual void SetFingerTick(UInt8 right);
    virtual void SetThumbTick(UInt8 right);
    virtual void SetBottomTick();
    virtual void SetTopTick();
    virtual void SetTipTick();
    // Makes this (empty) sign the limb of joint, in its place, with its staff, colour, size and
    // mask; false (nothing changed) for a joint that has no limb glyph.
    virtual bool ConvertJointToLimb(CJoint* joint);

    void GetFontInfo(SInt32 key, SInt16& font, SInt16& ch) const override;
    using CNonStretchSymbol::GetFontInfo;

    CSymbol* Copy(bool keepNumbers) override;
    void WriteInfoToHandle(CHandleStream& stream, Point origin) override;

private:
    void TakeGlyph(SInt16 ch);
};
