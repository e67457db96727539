#pragma once
// A glyph sign that turns in steps: the pins and the space measures derive from it, choose their
// glyph from the step and know how many steps their glyph family has. Never made by itself.

#include "CNonStretchSymbol.h"

class CRotator : public CNonStretchSymbol {
public:
    CRotator() = default;
    CRotator(const SPaneInfo& paneInfo, const SViewInfo& viewInfo) : CNonStretchSymbol(paneInfo, viewInfo) {}
    // A sign at direction in font's glyph ch, at size points times the magnification.
    CRotator(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, SInt16 direction, SInt16 font, SInt16 size,
             SInt16 ch);
    // Reads the glyph part, then direction and number of steps as stored.
    CRotator(CHandleStream& stream, SInt16 version);
    CRotator(const CRotator& source);
    ~CRotator() override = default;

    // The number of rotation steps of glyph ch of family font; none here.
    virtual SInt16 FindDegreesOfRotation(SInt16 font, SInt16 ch) const;

    // One virtual pair, so that a derived sign's own accessors are reached through a CRotator.
    virtual SInt16 GetDirection() const { return mDirection; }
    virtual void SetDirection(SInt16 direction) { mDirection = direction; }
    virtual SInt16 GetDegreesOfRotation() const { return mDegreesOfRotation; }
    virtual void SetDegreesOfRotation(SInt16 degrees) { mDegreesOfRotation = degrees; }

    CSymbol* Copy(bool keepNumbers) override;
    // The rotator part: the glyph part, direction and number of steps. The derived signs write
    // their tag line, type code and end of record around it.
    void WriteInfoToHandle(CHandleStream& stream, Point origin) override;

protected:
    SInt16 mDirection = 0;
    SInt16 mDegreesOfRotation = 0; // 0: the glyph does not turn
};
