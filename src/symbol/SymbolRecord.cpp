/*
 * Reads and writes the groups of fields that element records share, and keeps the log of what was
 * refused or altered while reading. Each reader gives the stream its field names first and then
 * takes the values in the order the matching writer put them out. A value that ClampRead or
 * TakeGlyphsRead replaces is worded by NoteHeldRead and NoteReadRepair and ends in
 * StScoreReadLog::Note, which files it with the innermost live log. Logs form a stack through one
 * static pointer, so they must be destroyed in the reverse order of their making.
 */
#include "SymbolRecord.h"

#include "ScoreTypes.h"
#include "UFonts.h"
#include "globals.h"

#include <charconv>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

// The order is the file format: ReadSymbolPart takes the same eight values by position, with
// height before width.
void WriteSymbolPart(CHandleStream& stream, const SSymbolPart& part) {
    stream.WriteNumberFields({part.h, part.v, part.height, part.width, part.color.red, part.color.green,
                              part.color.blue, part.staffNumber});
}

SSymbolPart ReadSymbolPart(CHandleStream& stream) {
    // One name for each value read below, in the same order; a field added to the record needs its
    // name at the same place here.
    static constexpr const char* kFields[] = {
        "horizontal position", "vertical position", "height",      "width",
        "colour red",          "colour green",      "colour blue", "staff number"};
    SSymbolPart part;
    stream.NameFields(kFields);
    // A frame has no negative side: such a sign is drawn nowhere, yet stands in the score.
    stream.ReadNumberFields(part.h, part.v, CHandleStream::Held<0, 0x7FFF>(part.height),
                            CHandleStream::Held<0, 0x7FFF>(part.width), part.color.red, part.color.green,
                            part.color.blue, part.staffNumber);
    // No score reaches past its pages; a position beyond them would overflow where it is added
    // to a container's or a drop's place.
    constexpr SInt32 kReach = kMaxPageSide * kMaxPageCount;
    // The reach is 14400 * 5000 = 72000000 pixels either way, far inside 32 bits, so sums of
    // several positions still fit. A stored 100000000 becomes 72000000 and is noted.
    part.h = ClampRead(part.h, -kReach, kReach, "position");
    part.v = ClampRead(part.v, -kReach, kReach, "position");
    // Called after the clamping, so that the stream is given the position the sign really gets.
    stream.PlaceRecord(part.h, part.v);
    return part;
}

void WriteTextTraitsPart(CHandleStream& stream, const TextTraitsRecord& traits) {
    stream << traits.size << traits.style << traits.justification << traits.mode << traits.color;
    stream << UInt8(traits.fontName.Length());
    stream.WriteLString(traits.fontName.data); // the characters and a NUL, no blank
}

TextTraitsRecord ReadTextTraitsPart(CHandleStream& stream, SInt16 version) {
    static constexpr const char* kFields[] = {"text size",        "text style",      "text justification",
                                              "text mode",        "text colour red", "text colour green",
                                              "text colour blue", "font name length"};
    TextTraitsRecord traits;
    stream.NameFields(kFields);
    stream >> traits.size >> traits.style >> traits.justification >> traits.mode >> traits.color;
    char name[256] = {};
    SInt32 length = 0;
    if (version >= kFirstCountedFontNameVersion) {
        SInt32 n = 0;
        stream >> n;
        // The name buffer holds 255 characters and a NUL.
        length = stream.ReadLString(name, stream.BytesOfName(n, 255));
    } else {
        length = stream.ReadLString(name);
        // "Times;" comes in with length 6 and is cut to "Times", length 5. The length test keeps
        // an empty name from looking at the byte before the buffer.
        if (length > 0 && name[length - 1] == ';') {
            // Old files wrote the record end right after the name; give the ";" and the CR back
            // to the record reader.
            name[--length] = '\0';
            stream.SetMarker(-2, streamFrom_Marker);
        }
    }
    traits.fontName.Assign(std::string_view(name, static_cast<size_t>(length)));
    // The number depends on the fonts installed here. When the family is missing the number is 0,
    // but the name stays in the traits, so saving writes the original name again.
    traits.fontNumber = UFonts::GetFontNumberFromName(traits.fontName.data);
    return traits;
}

SStyleRunRecord ReadStyleRunFields(CHandleStream& stream, SInt16 version, SInt32 mostStart) {
    static constexpr const char* kFields[] = {"run start", "font name length"};
    static constexpr const char* kOldNameFields[] = {"run start"};
    static constexpr const char* kStyleFields[] = {"face",         "size",        "colour red",
                                                   "colour green", "colour blue", "vertical shift"};
    SStyleRunRecord run;
    const bool countedName = version >= kFirstCountedFontNameVersion;
    if (countedName) {
        stream.NameFields(kFields);
    } else {
        stream.NameFields(kOldNameFields);
    }
    stream >> run.start;
    // The read has already moved the field index on, hence the minus 1 to report the start itself.
    // The shift below takes its index before reading instead.
    run.start = stream.HoldField(run.start, 0, mostStart, stream.FieldIndex() - 1);
    if (countedName) {
        SInt32 n = 0;
        stream >> n;
        n = stream.BytesOfName(n, 255);
        stream.ReadExactBytes(reinterpret_cast<char*>(run.fontName.Chars()), n);
        // The name is a counted string: its characters are read first and the count goes into byte
        // 0. A count of at most 255 fits that byte.
        run.fontName.data[0] = static_cast<unsigned char>(n);
    } else {
        stream.ReadLString(run.fontName.data);
    }
    stream.NameFields(kStyleFields);
    stream >> run.face >> run.size;
    // Older records lack the colour, and still older or equal ones the shift; the struct's
    // defaults, black and 0, then stand. Reading a field the version does not have would eat into
    // whatever follows.
    if (version >= kFirstStyleRunColourVersion) {
        stream >> run.color;
    }
    if (version >= kFirstStyleRunShiftVersion) {
        const SInt32 index = stream.FieldIndex();
        stream >> run.shift;
        run.shift = stream.HoldField(run.shift, -0x7FFF, 0x7FFF, index);
    }
    return run;
}

bool SavedAlike(const TextTraitsRecord& a, const TextTraitsRecord& b) {
    return a.size == b.size && a.style == b.style && a.justification == b.justification && a.mode == b.mode &&
           a.color == b.color && a.fontName == b.fontName;
}

void WriteRecordStart(CHandleStream& stream, SInt16 code) {
    if (gVerboseSave) {
        if (const char* tag = ScoreRecordTag(code)) {
            stream << tag;
        }
    }
    // The code goes out as a byte, so codes must lie within 0 to 255 to come back unchanged.
    stream << static_cast<UInt8>(code);
}

void WriteRecordEnd(CHandleStream& stream) {
    stream << ";\r";
}

void WriteEndRecord(CHandleStream& stream, SInt16 code) {
    WriteRecordStart(stream, code);
    WriteRecordEnd(stream);
}

StScoreReadLog::StScoreReadLog() : mOuter(sCurrent) {
    sCurrent = this;
}

// Gives the notes back to the log that was current before this one; the notes held here go with
// the object unless TakeNotes was called.
StScoreReadLog::~StScoreReadLog() {
    sCurrent = mOuter;
}

// The total counts only notes that a log took. Truncate does not lower it, so a record whose trial
// notes were dropped still shows as having made some.
void StScoreReadLog::Note(std::string note) {
    if (sCurrent) {
        sCurrent->mNotes.push_back(std::move(note));
        ++sMade;
    }
}

void StScoreReadLog::Truncate(size_t first) {
    // Without the size test, a first beyond the end would make resize add empty notes.
    if (sCurrent != nullptr && first < sCurrent->mNotes.size()) {
        sCurrent->mNotes.resize(first);
    }
}

void StScoreReadLog::AmendFrom(size_t first, std::string_view after, std::string_view text) {
    if (sCurrent == nullptr) {
        return;
    }
    std::vector<std::string>& notes = sCurrent->mNotes;
    for (size_t i = first; i < notes.size(); ++i) {
        if (notes[i].starts_with(after)) {
            // With after "measure" and text " 12", the note "measure beats -7 out of range; 0
            // used" becomes "measure 12 beats -7 out of range; 0 used".
            notes[i].insert(after.size(), text);
        }
    }
}

void NoteReadRepair(std::string_view what, std::string_view given, std::string_view why,
                    std::string_view used) {
    // Made in one piece: a damaged file can hold such a value in every record.
    constexpr std::string_view kUsed = " used";
    std::string note;
    note.reserve(what.size() + 1 + given.size() + why.size() + used.size() + kUsed.size());
    note.append(what).append(" ").append(given).append(why).append(used).append(kUsed);
    StScoreReadLog::Note(std::move(note));
}

namespace {
// "<what> <value><why><held> used".
void NoteHeldRead(SInt32 value, SInt32 held, const char* what, std::string_view why) {
    // The longest 32-bit number, "-2147483648", takes 11 characters. to_chars writes no NUL, so
    // the text's length comes from the end pointer it returns.
    char given[12];
    char used[12];
    const std::string_view givenText(given,
                                     size_t(std::to_chars(given, given + sizeof given, value).ptr - given));
    const std::string_view usedText(used, size_t(std::to_chars(used, used + sizeof used, held).ptr - used));
    NoteReadRepair(what, givenText, why, usedText);
}
} // namespace

// Only for values already known to lie outside, as ClampRead ensures: a value inside the range
// would come back as hi. With 0 to 1000, -7 gives 0 and 1200 gives 1000.
SInt32 ClampOutOfRangeRead(SInt32 value, SInt32 lo, SInt32 hi, const char* what) {
    const SInt32 held = value < lo ? lo : hi;
    NoteHeldRead(value, held, what, " out of range; ");
    return held;
}

SInt32 TakeGlyphsRead(SInt32 value, SInt32 glyphs, const char* what) {
    if (value != glyphs) {
        NoteHeldRead(value, glyphs, what, " not its glyph's; ");
    }
    return glyphs;
}
