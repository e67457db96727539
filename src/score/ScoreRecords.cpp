/*
 * Writes and reads the fields of score, staff and measure records. The stream is positional, so
 * each writer and its reader must keep the same field order. Writers put out the full current set
 * of fields, while readers use the file's version to skip fields that older files lack and fill
 * some of them from a neighbouring field. Readers take in the whole record first and bring values
 * into range afterwards, so a bad value does not shift the reading of what follows.
 */
#include "ScoreRecords.h"

#include "globals.h"

#include <cmath>
#include <utility>

void WriteScoreFields(CHandleStream& stream, const SScoreRecord& r) {
    const SHeaderInfo& h = r.header;
    // A field added or moved here needs the same change in ReadScoreFields, with a version test
    // there so that older files still read.
    stream << r.pageHeight << r.pageWidth << r.pageCount;
    stream << h.insideText << h.insideOffset << h.outsideText << h.outsideOffset << h.centerText
           << h.centerOffset;
    stream << h.firstPageNumber << h.pageNumberAlignment << h.arabicNumerals;
    WriteTextTraitsPart(stream, h.textTraits);
}

SScoreRecord ReadScoreFields(CHandleStream& stream, SInt16 version) {
    // The names stand in reading order, and each header offset takes two, down and then across,
    // because a Point is two numbers. A field read below without its name here would shift the
    // names after it.
    static constexpr const char* kFields[] = {"page height",
                                              "page width",
                                              "page count",
                                              "inside header text",
                                              "inside header offset down",
                                              "inside header offset across",
                                              "outside header text",
                                              "outside header offset down",
                                              "outside header offset across",
                                              "centre header text",
                                              "centre header offset down",
                                              "centre header offset across",
                                              "first page number",
                                              "page number alignment",
                                              "arabic numerals"};
    SScoreRecord r;
    SHeaderInfo& h = r.header;
    stream.NameFields(kFields);
    stream >> r.pageHeight >> r.pageWidth;
    // Read whole, not as the short it once was, so that an absurd count is seen as one.
    stream >> r.pageCount;
    stream >> h.insideText >> h.insideOffset >> h.outsideText >> h.outsideOffset >> h.centerText >>
        h.centerOffset;
    stream >> h.firstPageNumber >> h.pageNumberAlignment >> h.arabicNumerals;
    // The text traits close the record and depend on the version themselves, so they are read
    // before any value is corrected.
    h.textTraits = ReadTextTraitsPart(stream, version);

    // A page of no or absurd size would divide by zero or make a useless image: the default
    // page is the sound reading.
    const auto sideOK = [](SInt32 side) { return side >= kMinPageSide && side <= kMaxPageSide; };
    // One bad side replaces both, so that a page never mixes a side from the file with a default
    // one. The note is made first, while the record still holds the sizes that were read.
    if (!sideOK(r.pageHeight) || !sideOK(r.pageWidth)) {
        StScoreReadLog::Note("page size " + std::to_string(r.pageWidth) + " x " +
                             std::to_string(r.pageHeight) + " out of range; the default page size used");
        r.pageHeight = gDefaultPageHeight;
        r.pageWidth = gDefaultPageWidth;
    }
    // The lower bound is 1, as a score has at least one page.
    r.pageCount = ClampRead(r.pageCount, 1, kMaxPageCount, "page count");

    // Old files wrote an empty header text as "0".
    for (LStr255* text : {&h.insideText, &h.centerText, &h.outsideText}) {
        // Only a text that is exactly "0" is emptied; "10" stays as it is.
        if (text->View() == "0") {
            *text = LStr255();
        }
    }
    return r;
}

void WriteStaffFields(CHandleStream& stream, const SStaffRecord& r) {
    // The right exterior columns and the bottom pad are written unconditionally, so the version in
    // the file's header has to be one for which ReadStaffFields expects them.
    stream << r.groupNumber << r.staffNumber << r.interiorColumns << r.lExteriorColumns << r.rExteriorColumns;
    stream << r.topBottomLines;
    stream << r.vertOffset << r.topPad << r.bottomPad;
    WriteTextTraitsPart(stream, r.textTraits);
}

SStaffRecord ReadStaffFields(CHandleStream& stream, SInt16 version) {
    // The names are split where a field depends on the version. Each run is named just before it
    // is read, so names and values stay in step when a field is absent.
    static constexpr const char* kFields[] = {"group number", "staff number", "interior columns",
                                              "left exterior columns"};
    static constexpr const char* kRightFields[] = {"right exterior columns"};
    static constexpr const char* kLineFields[] = {"lines", "vertical offset", "top pad"};
    static constexpr const char* kBottomFields[] = {"bottom pad"};
    SStaffRecord r;
    stream.NameFields(kFields);
    stream >> r.groupNumber >> r.staffNumber >> r.interiorColumns >> r.lExteriorColumns;
    if (version >= kFirstRightColumnsStaffVersion) {
        stream.NameFields(kRightFields);
        stream >> r.rExteriorColumns;
    } else {
        // An older file has one exterior width for both sides: 2 columns on the left give 2 on the
        // right.
        r.rExteriorColumns = r.lExteriorColumns;
    }
    stream.NameFields(kLineFields);
    stream >> r.topBottomLines >> r.vertOffset >> r.topPad;
    if (version >= kFirstBottomPadVersion) {
        stream.NameFields(kBottomFields);
        stream >> r.bottomPad;
    } else {
        // Without a bottom pad of its own, the staff takes the top pad for both.
        r.bottomPad = r.topPad;
    }
    r.textTraits = ReadTextTraitsPart(stream, version);

    // The limits come after the fallbacks above, so values copied from the left columns or the top
    // pad are bounded as well.
    r.interiorColumns = ClampRead(r.interiorColumns, 0, kMaxColumns, "staff interior columns");
    r.lExteriorColumns = ClampRead(r.lExteriorColumns, 0, kMaxColumns, "staff left exterior columns");
    r.rExteriorColumns = ClampRead(r.rExteriorColumns, 0, kMaxColumns, "staff right exterior columns");
    // The pads are 16-bit fields, hence the cast back after the check.
    r.topPad = static_cast<SInt16>(ClampRead(r.topPad, 0, kMaxColumns, "staff top pad"));
    r.bottomPad = static_cast<SInt16>(ClampRead(r.bottomPad, 0, kMaxColumns, "staff bottom pad"));
    return r;
}

void WriteMeasureFields(CHandleStream& stream, const SMeasureRecord& r) {
    stream.WriteNumberFields({r.beats, r.squaresPerBeat, r.interiorColumns, r.lExteriorColumns,
                              r.rExteriorColumns, r.topBarline, r.bottomBarline, r.visibleLRC,
                              r.measureNumber});
    // The upbeat is a floating-point value and goes out by itself between the two runs of numbers;
    // ReadMeasureFields expects it right after the measure number.
    stream << r.upbeat;
    stream.WriteNumberFields({r.startingPosition, r.tickMarks, r.counts, r.hidden});
}

SMeasureRecord ReadMeasureFields(CHandleStream& stream, SInt16 version) {
    static constexpr const char* kFields[] = {"beats", "squares per beat", "interior columns",
                                              "left exterior columns"};
    static constexpr const char* kRightFields[] = {"right exterior columns"};
    static constexpr const char* kBarlineFields[] = {"top bar line", "bottom bar line", "visible lines"};
    static constexpr const char* kNumberFields[] = {"measure number"};
    static constexpr const char* kLastFields[] = {"upbeat", "starting position", "tick marks", "counts",
                                                  "hidden"};
    SMeasureRecord r;
    stream.NameFields(kFields);
    stream >> r.beats >> r.squaresPerBeat >> r.interiorColumns >> r.lExteriorColumns;
    if (version >= kFirstRightColumnsMeasureVersion) {
        stream.NameFields(kRightFields);
        stream >> r.rExteriorColumns;
    } else {
        // As with staves, an older measure uses its left exterior width on the right too.
        r.rExteriorColumns = r.lExteriorColumns;
    }
    stream.NameFields(kBarlineFields);
    stream >> r.topBarline >> r.bottomBarline >> r.visibleLRC;
    // There is no fallback here: for an older file the measure number keeps the value a new
    // SMeasureRecord starts with.
    if (version >= kFirstMeasureNumberVersion) {
        stream.NameFields(kNumberFields);
        stream >> r.measureNumber;
    }
    stream.NameFields(kLastFields);
    stream >> r.upbeat >> r.startingPosition >> r.tickMarks >> r.counts >> r.hidden;

    // Huge counts would make huge frames and long drawing loops.
    r.beats = ClampRead(r.beats, 0, kMaxBeats, "measure beats");
    // Beats and squares per beat are limited separately, which also bounds their product, the
    // number of squares in the measure.
    r.squaresPerBeat = ClampRead(r.squaresPerBeat, 0, kMaxSquaresPerBeat, "measure squares per beat");
    r.interiorColumns = ClampRead(r.interiorColumns, 0, kMaxColumns, "measure interior columns");
    r.lExteriorColumns = ClampRead(r.lExteriorColumns, 0, kMaxColumns, "measure left exterior columns");
    r.rExteriorColumns = ClampRead(r.rExteriorColumns, 0, kMaxColumns, "measure right exterior columns");
    // The isfinite test is needed for NaN, which compares false with both limits and would
    // otherwise pass. A bad upbeat becomes 0 and is not moved to the nearest limit: one just above
    // kMaxUpbeat gives 0, not kMaxUpbeat.
    if (!std::isfinite(r.upbeat) || r.upbeat < 0.0f || r.upbeat > kMaxUpbeat) {
        StScoreReadLog::Note("measure upbeat out of range; none used");
        r.upbeat = 0.0f;
    }
    return r;
}
