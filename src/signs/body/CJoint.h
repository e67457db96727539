#pragma once
// Joint signs: one glyph of the body font. Marking a joint above or below, on the left or on the
// right, puts in a variant glyph of the same family.

#include "CNonStretchSymbol.h"

class CJoint : public CNonStretchSymbol {
public:
    // Joint marks.
    enum : UInt8 {
        noJointTick = 0,
        aboveRightJoint = 1,
        belowRightJoint = 2,
        aboveLeftJoint = 4,
        belowLeftJoint = 8,
    };
    static constexpr UInt8 kRecordType = 9;
    static constexpr OSType kUserCon = FourCC("Join");

    CJoint() = default;
    // A new sign from a surfaces-palette identifier, its frame fitted to the glyph; an unknown
    // identifier gives font 0 and character 100.
    explicit CJoint(SInt32 id);
    // The size is taken as given.
    CJoint(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, SInt16 font, SInt16 size, SInt16 ch);
    // Reads the glyph part of the record after its type code.
    CJoint(CHandleStream& stream, SInt16 version);
    CJoint(const CJoint& source) : CNonStretchSymbol(source) {}

    // The glyph of the joint's family for mark; a value that is no mark keeps the glyph. A glyph
    // without marked variants stays and is not refitted.
    virtual void AddJointTick(UInt8 mark);

    void GetFontInfo(SInt32 id, SInt16& font, SInt16& ch) const override;
    using CNonStretchSymbol::GetFontInfo;
    void CalcSquareOffset(SInt16& dh, SInt16& dv) const override;
    void CalcSquareOffset200(SInt16& dh, SInt16& dv) const override;

    CSymbol* Copy(bool keepNumbers) override;
    void WriteInfoToHandle(CHandleStream& stream, Point origin) override;
};
