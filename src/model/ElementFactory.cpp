/*
 * Maps type codes to functions that build elements, through one table that is filled on first use
 * and then shared by lookup and replacement. Entries are returned by value, so a caller's copy
 * does not follow later changes. Style runs go through a single function pointer of their own,
 * which starts out null.
 */
#include "ElementFactory.h"

#include "CMeasure.h"
#include "CNonStretchSymbol.h"
#include "CPicture.h"
#include "CStaff.h"
#include "CSuccession.h"
#include "ScoreTypes.h"

#include <array>

namespace {

template <class T> CSymbol* ReadElement(CHandleStream& stream, SInt16 version, LView*) {
    return new T(stream, version);
}

std::array<SElementReader, kLastScoreRecord + 1> MakeTable() {
    std::array<SElementReader, kLastScoreRecord + 1> table{};
    table[kStaffRecord].read = &ReadElement<CStaff>;
    table[kMeasureRecord].read = &ReadElement<CMeasure>;
    table[kSuccessionRecord].read = &ReadElement<CSuccession>;
    table[kNonStretchSymbolRecord].read = &ReadElement<CNonStretchSymbol>;
    table[kPictureRecord].read = &ReadElement<CPicture>;
    return table;
}

// A function-local static is built at the first call, so the static initializers of other files
// can already use the table.
std::array<SElementReader, kLastScoreRecord + 1>& Table() {
    static std::array<SElementReader, kLastScoreRecord + 1> table = MakeTable();
    return table;
}

StyleRunReader sStyleRunReader = nullptr;

} // namespace

SElementReader FindElementReader(SInt16 code) {
    if (code < 0 || code > kLastScoreRecord) {
        return {};
    }
    return Table()[static_cast<size_t>(code)];
}

StyleRunReader FindStyleRunReader() {
    return sStyleRunReader;
}

void ReadStyleRun(CSymbol* text, CSymbol* rotatedText, CHandleStream& stream, SInt16 version) {
    CSymbol* target = text != nullptr ? text : rotatedText;
    if (target != nullptr && sStyleRunReader != nullptr) {
        sStyleRunReader(target, stream, version);
    }
}

SElementReader SetElementReader(SInt16 code, SElementReader reader) {
    if (code < 0 || code > kLastScoreRecord) {
        return {};
    }
    SElementReader old = Table()[static_cast<size_t>(code)];
    // Both functions of the entry are replaced, so a new entry without placed also drops the old
    // placed.
    Table()[static_cast<size_t>(code)] = reader;
    return old;
}

StyleRunReader SetStyleRunReader(StyleRunReader reader) {
    StyleRunReader old = sStyleRunReader;
    sStyleRunReader = reader;
    return old;
}
