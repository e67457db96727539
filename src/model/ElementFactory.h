#pragma once
// The element factory's table: for each type code of the score text format, the reading
// constructor of its class. A class that is not part of the program yet has no entry, and the
// score's reader skips its records (and reports them) instead of misreading them. Each sign
// class adds its entry in ElementFactory.cpp.

#include "MacTypes.h"

class CHandleStream;
class CScore;
class CSymbol;
class LView;

struct SElementReader {
    // Constructs the element from the record's fields (after the type code). The container is
    // the view that will receive it (text signs need it).
    CSymbol* (*read)(CHandleStream& stream, SInt16 version, LView* container) = nullptr;
    // Runs after the element was put into its container: list membership, finishing creation.
    void (*placed)(CScore& score, CSymbol* element) = nullptr;
};

// Reads a style-run record (code 30) into a text or rotated text.
using StyleRunReader = void (*)(CSymbol* text, CHandleStream& stream, SInt16 version);

// The entry for a code; an entry without read when the class does not exist.
SElementReader FindElementReader(SInt16 code);
StyleRunReader FindStyleRunReader();
// Reads a style-run record (code 30) into the text, else into the rotated text; with neither
// (or no reader) the fields stay for the caller's end of record to skip.
void ReadStyleRun(CSymbol* text, CSymbol* rotatedText, CHandleStream& stream, SInt16 version);

// Tests and later classes replace entries; returns the entry that was there.
SElementReader SetElementReader(SInt16 code, SElementReader reader);
StyleRunReader SetStyleRunReader(StyleRunReader reader);
