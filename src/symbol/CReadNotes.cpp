/*
 * Puts repairs of damaged score data into words and adds them to StScoreReadLog. NoteRepair and
 * NoteUtf8Text join the record's kind, place and field, taking the parts from the smaller text
 * helpers. While the place is unknown, NoteComing remembers where the record's notes start in the
 * log, and PlaceEarlierNotes amends them once it is read. SetPages must have given a page height
 * before a placed record is described, because PlaceText divides by it.
 */
#include "CReadNotes.h"

#include "ScoreTypes.h"
#include "SymbolRecord.h"

#include <algorithm>
#include <cmath>

namespace {
// A length in pixels at magnification 1 as inches to a tenth ("1.5 in").
std::string Inches(SInt32 pixels) {
    // 108 pixels give 15 tenths, shown as "1.5 in". The sign is handled apart, since -1 / 10 is 0
    // and "-0.1" would lose its minus.
    const SInt64 tenths = std::llround(double(pixels) * 10.0 / 72.0);
    const SInt64 magnitude = tenths < 0 ? -tenths : tenths;
    return std::string(tenths < 0 ? "-" : "") + std::to_string(magnitude / 10) + "." +
           std::to_string(magnitude % 10) + " in";
}
} // namespace

std::string CReadNotes::ShownToken(std::string_view token) {
    if (token.empty()) {
        return "(nothing)";
    }
    constexpr size_t kMostShown = 16;
    std::string shown;
    for (const char c : token.substr(0, kMostShown)) {
        // Blanks, control bytes and bytes from 0x7F up become "?", whether char is signed or not.
        shown += c > ' ' && c < 0x7F ? c : '?';
    }
    if (token.size() > kMostShown) {
        shown += "...";
    }
    return shown;
}

std::string CReadNotes::FieldName(SInt32 index) const {
    // With names starting at index 3, index 4 takes the second name, while index 2 becomes "field
    // 3".
    const SInt32 named = index - mNamesFrom;
    if (mFieldNames != nullptr && named >= 0 && named < mNamedFields) {
        return mFieldNames[named];
    }
    return "field " + std::to_string(index + 1);
}

std::string CReadNotes::FieldWhat(const char* kind, SInt32 index) const {
    return std::string(kind != nullptr ? kind : "record") + PlaceText() + " " + FieldName(index);
}

std::string CReadNotes::PlaceText() const {
    if (!mPlaced) {
        return {};
    }
    // Page 1 is the bottom page of the image; a place beyond the pages is told on the nearest.
    const SInt32 fromTop = mPlaceV >= 0 ? mPlaceV / mPageHeight : -1;
    // With 3 pages of 720 pixels, v 1500 is two pages down: page 1, 60 pixels from its top. A v
    // above the image counts as -1 and lands on page 3 with a negative distance. The inner max
    // keeps clamp's bounds in order when there are no pages.
    const SInt32 page = std::clamp(mPageCount - fromTop, 1, std::max(mPageCount, 1));
    const SInt32 top = mPlaceV - (mPageCount - page) * mPageHeight;
    return " (page " + std::to_string(page) + ", " + Inches(mPlaceH) + " from the left, " + Inches(top) +
           " from the top)";
}

std::string CReadNotes::LineText(const UInt8* bytes, SInt32 length, SInt32 at) {
    // A line end counts for the line it closes: only those before the position add to the number.
    const SInt32 end = std::clamp(at, 0, length);
    return " (line " + std::to_string(std::count(bytes, bytes + end, UInt8('\r')) + 1) + ")";
}

std::string CReadNotes::RecordNamed(SInt16 code) const {
    return ScoreRecordName(code) + PlaceText();
}

void CReadNotes::NoteComing() {
    // Only the first unplaced note sets the start; later ones must not move it.
    if (!mPlaced && mNotedFrom < 0) {
        mNotedFrom = SInt32(StScoreReadLog::Count());
    }
}

void CReadNotes::PlaceEarlierNotes(SInt16 code) {
    StScoreReadLog::AmendFrom(size_t(mNotedFrom), ScoreRecordName(code), PlaceText());
    // Cleared so that another Place does not amend the same notes again.
    mNotedFrom = -1;
}

void CReadNotes::NoteRepair(const char* kind, SInt32 index, std::string_view given, std::string_view why,
                            std::string_view used) {
    // Must precede the note, whose index is the log's count before it is added.
    NoteComing();
    NoteReadRepair(FieldWhat(kind, index), given, why, used);
}

void CReadNotes::NoteUtf8Text(SInt16 code, SInt32 countIndex, bool lengthChanged, std::string lacking) {
    if (lengthChanged) {
        // Named by its count's field ("inside header text", "font name length" of a font name), but
        // a text's or rotated text's own ("text length"): the record names it.
        std::string field = FieldName(countIndex);
        if (constexpr std::string_view kLength = " length"; field.ends_with(kLength)) {
            field.resize(field.size() - kLength.size());
        }
        NoteComing();
        StScoreReadLog::Note(std::string(ScoreRecordName(code)) + PlaceText() +
                             (field == "text" ? "" : " " + field) +
                             ": its length had changed; read as UTF-8");
    }
    if (lacking.empty()) {
        return;
    }
    // A letter the score's encoding lacks cannot be kept: it is named.
    lacking.pop_back();
    // The list ends in a blank, just removed, so one still found means at least two letters.
    const bool several = lacking.find(' ') != std::string::npos;
    NoteComing();
    StScoreReadLog::Note(std::string(ScoreRecordName(code)) + PlaceText() + ": its letter" +
                         (several ? "s " : " ") + lacking + ", read as UTF-8, " + (several ? "are" : "is") +
                         " not in the score's encoding; \xD2?\xD3 used");
}

void CReadNotes::NoteDataInTransit(SInt16 code) {
    StScoreReadLog::Note(RecordNamed(code) +
                         ": its data read as it came; the change of the file's line ends or NULs on its way "
                         "may have changed it");
}
