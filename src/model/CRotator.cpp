#include "CRotator.h"

#include "globals.h"

CRotator::CRotator(SInt16 direction, SInt16 font, SInt16 size, SInt16 ch) : mDirection(direction) {
    // This class's answer: a derived sign fills the field from its own table in its constructor.
    mDegreesOfRotation = CRotator::FindDegreesOfRotation(font, ch);
    mFont = font;
    mSize = static_cast<SInt16>(size * gMagFactor);
    mChar = ch;
}

SInt16 CRotator::FindDegreesOfRotation(SInt16, SInt16) const {
    return 0;
}

void CRotator::WriteRotatorFields(CHandleStream& stream) const {
    WriteGlyphFields(stream);
    stream << mDirection << mDegreesOfRotation;
}

void CRotator::ReadRotatorFields(CHandleStream& stream, SInt16 version) {
    ReadGlyphFields(stream, version);
    stream >> mDirection >> mDegreesOfRotation;
}
