#pragma once
// What the records of every element share: their framing, the log of what reading refused, the
// symbol part with which every element's record starts, and the text-traits part of elements
// that carry a text style.

#include "CHandleStream.h"
#include "TextTraitsRecord.h"

#include <string>
#include <string_view>
#include <vector>

// The symbol part as it stands in a record.
struct SSymbolPart {
    SInt32 h = 0; // image position relative to the container's reference point
    SInt32 v = 0;
    SInt16 height = 0; // frame size in pixels
    SInt16 width = 0;
    RGBColor color = RGBBlack;
    SInt32 staffNumber = 0;
    friend bool operator==(const SSymbolPart&, const SSymbolPart&) = default;
};

void WriteSymbolPart(CHandleStream& stream, const SSymbolPart& part);
SSymbolPart ReadSymbolPart(CHandleStream& stream);

// The first version whose text traits store the font name with its length, so that names with
// blanks survive; older files hold the name as one token.
inline constexpr SInt16 kFirstCountedFontNameVersion = 4400;

// Writes size, style, justification, mode, colour, the name's length and the name with a NUL.
// The font number is not written: it is looked up again from the name on reading.
void WriteTextTraitsPart(CHandleStream& stream, const TextTraitsRecord& traits);
// Reads what WriteTextTraitsPart wrote, or the older form for versions below 4400. A stored name
// length outside 0..255 throws paramErr.
TextTraitsRecord ReadTextTraitsPart(CHandleStream& stream, SInt16 version);
// Whether WriteTextTraitsPart writes the two alike: every field but the font number, which a style
// may hold in another form (the system font's 0 is written by its family's name, which reads back
// as that family's own number).
bool SavedAlike(const TextTraitsRecord& a, const TextTraitsRecord& b);

// A style-run record's fields (after its type code), as a text's edit pane and a rotated text
// both write them: where the run starts in its text (a rotated text: the run's length), its
// font's name, face, size, colour and vertical shift in points.
struct SStyleRunRecord {
    SInt32 start = 0;
    Str255 fontName;
    UInt8 face = 0;
    SInt16 size = 0;
    RGBColor color = RGBBlack;
    SInt32 shift = 0;
};
// The colour is stored from this version on, and the shift after the next.
inline constexpr SInt16 kFirstStyleRunColourVersion = 4402;
inline constexpr SInt16 kFirstStyleRunShiftVersion = 4520;
// Reads a style run's fields; only reading, so that a run can be read before it is known to
// belong where it stands. A start beyond mostStart (its text's length) or a shift a text cannot
// hold is held at the nearest value it can.
SStyleRunRecord ReadStyleRunFields(CHandleStream& stream, SInt16 version, SInt32 mostStart);

// Framing. A record starts with its tag line (only when gVerboseSave is set) and its type code,
// and ends with ";\r". An end record is the start of a record without fields and its end.
void WriteRecordStart(CHandleStream& stream, SInt16 code);
void WriteRecordEnd(CHandleStream& stream);
void WriteEndRecord(CHandleStream& stream, SInt16 code);

// Problems found while reading a score: what was refused, clamped or skipped. Readers note them
// in the log that is current while the score is read (none: they are dropped).
class StScoreReadLog {
public:
    StScoreReadLog();
    ~StScoreReadLog();
    StScoreReadLog(const StScoreReadLog&) = delete;
    StScoreReadLog& operator=(const StScoreReadLog&) = delete;
    const std::vector<std::string>& Notes() const { return mNotes; }
    // Hands the notes over; the log is left empty.
    std::vector<std::string> TakeNotes() {
        std::vector<std::string> notes;
        notes.swap(mNotes);
        return notes;
    }
    static void Note(std::string note);
    // How many notes the current log holds (0 without one).
    static size_t Count() { return sCurrent != nullptr ? sCurrent->mNotes.size() : 0; }
    // How many notes have been made in any log so far: a count that only grows, looked at before
    // and after each record a score's reader reads.
    static size_t Made() { return sMade; }
    // Drops the notes from the first-th on: what a record read on trial noted.
    static void Truncate(size_t first);
    // Puts text after the first `after` characters of every note from the first-th on that
    // begins with them: what a record's notes say of it once more is known of the record.
    static void AmendFrom(size_t first, std::string_view after, std::string_view text);

private:
    std::vector<std::string> mNotes;
    StScoreReadLog* mOuter;
    // The log notes go to: the innermost one alive.
    static inline StScoreReadLog* sCurrent = nullptr;
    static inline size_t sMade = 0;
};

// Notes "<what> <given><why><used> used" ("measure beats -7 out of range; 0 used").
void NoteReadRepair(std::string_view what, std::string_view given, std::string_view why,
                    std::string_view used);
// Keeps a value read from a file within [lo, hi]; a value outside is noted as what.
SInt32 ClampOutOfRangeRead(SInt32 value, SInt32 lo, SInt32 hi, const char* what);
inline SInt32 ClampRead(SInt32 value, SInt32 lo, SInt32 hi, const char* what) {
    return value < lo || value > hi ? ClampOutOfRangeRead(value, lo, hi, what) : value;
}
// A value read from a file that the sign's glyph decides (a glyph sign's direction, say): one
// other than the glyph's is damage, noted as what, and the glyph's is used.
SInt32 TakeGlyphsRead(SInt32 value, SInt32 glyphs, const char* what);

// Limits of what a score file may ask for.
inline constexpr SInt32 kMinPageSide = 36;    // pixels at magnification 1 (half an inch)
inline constexpr SInt32 kMaxPageSide = 14400; // 200 inches
inline constexpr SInt32 kMaxPageCount = 5000;
inline constexpr SInt32 kMaxColumns = 500;
inline constexpr SInt32 kMaxBeats = 1000;
inline constexpr SInt32 kMaxSquaresPerBeat = 100;
inline constexpr float kMaxUpbeat = 1000.0f;
