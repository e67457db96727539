/*
 * Sets up, copies and stores a glyph sign that turns in steps. Its record is the glyph part
 * followed by direction and number of steps, and the stream constructor reads the two numbers in
 * the order WriteInfoToHandle writes them.
 */
#include "CRotator.h"

#include "globals.h"

CRotator::CRotator(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, SInt16 direction, SInt16 font,
                   SInt16 size, SInt16 ch)
    : CNonStretchSymbol(paneInfo, viewInfo), mDirection(direction) {
    // This class's answer: a derived sign fills the field from its own table in its constructor.
    mDegreesOfRotation = CRotator::FindDegreesOfRotation(font, ch);
    mFont = font;
    // The cast drops the fraction: size 15 at magnification 1.5 gives 22.5, stored as 22.
    mSize = static_cast<SInt16>(size * gMagFactor);
    mChar = ch;
}

CRotator::CRotator(CHandleStream& stream, SInt16 version) : CNonStretchSymbol(stream, version) {
    static constexpr const char* kFields[] = {"rotation direction", "degrees of rotation"};
    stream.NameFields(kFields);
    stream.ReadNumberFields(mDirection, mDegreesOfRotation);
}

CRotator::CRotator(const CRotator& source)
    : CNonStretchSymbol(source), mDirection(source.mDirection),
      mDegreesOfRotation(source.mDegreesOfRotation) {}

SInt16 CRotator::FindDegreesOfRotation(SInt16, SInt16) const {
    return 0;
}

CSymbol* CRotator::Copy(bool) {
    // The flag plays no part. A derived sign that lacks its own override would come out as a plain
    // CRotator.
    return new CRotator(*this);
}

void CRotator::WriteInfoToHandle(CHandleStream& stream, Point origin) {
    WriteDerivedInfoToHandle(stream, origin);
    stream << mDirection << mDegreesOfRotation;
}
