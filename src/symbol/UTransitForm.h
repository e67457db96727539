#pragma once
// The forms a score file takes on its way between machines, and the writer's form given back.
//
// The writer ends every line with a CR and a NUL and every field with a NUL and a blank. A
// transfer or a text tool may make the line ends LF or CR LF, make the NULs blanks or remove
// them, put any run of blanks and tabs at the ends of lines, or put a byte-order mark in front
// (a text editor's UTF-8 save), in any combination. What became of them is seen at the file's
// first line (the mark, the program's name and its line end) and at the first record's type
// code. The bytes are then given back in the writer's form, and the bytes of texts and names,
// which a count tells, are taken from the file as it came: they are never changed in transit
// except in their line ends, and a blank in them is never taken for a field's end. Texts that
// an editor re-encoded as UTF-8 are seen as they are read (CCountedBytes).

#include "MacTypes.h"

#include <string>
#include <vector>

class UTransitForm {
public:
    enum class ELineEnd : UInt8 { cr, lf, crlf };
    enum class ENul : UInt8 {
        kept,    // a NUL and a blank after a field, a NUL after a line end
        blanks,  // every NUL made a blank
        removed, // every NUL removed
        alone    // a field's blank removed: its NUL alone
    };
    struct SForm {
        ELineEnd lineEnd = ELineEnd::cr;
        ENul nul = ENul::kept;
        bool blanksAtLineEnds = false;
        bool tabsAtLineEnds = false;
        bool byteOrderMark = false; // EF BB BF before the first line
        bool utf8Texts = false;     // texts re-encoded as UTF-8, seen as they are read
        // Whether the lines and fields are as the writer writes them, whatever stands in front.
        bool LinesWritten() const {
            return lineEnd == ELineEnd::cr && nul == ENul::kept && !blanksAtLineEnds && !tabsAtLineEnds;
        }
        // Whether this is the writer's form, which is read as it stands. Any other form is read
        // exactly as written all the same: it is told in one note (Note), not as a repair.
        bool Written() const { return LinesWritten() && !byteOrderMark && !utf8Texts; }
    };
    // The form of the file whose first line, the program's name, starts at `at` (after a
    // byte-order mark). A file that does not start with the name is taken to be in the writer's
    // form (the header's check then tells what it is).
    static SForm FormAt(const ByteBlock& bytes, SInt32 at, const char* programName);
    // Whether the bytes from `at` are UTF-16 text (a byte-order mark of UTF-16, or the program's
    // name with a zero byte beside each letter): a form a score is not read in.
    static bool Utf16At(const ByteBlock& bytes, SInt32 at, const char* programName);
    static constexpr SInt32 kByteOrderMarkLength = 3;
    // "line ends were LF; read as written": the one note of a file read in a form of transit. It
    // tells a file read exactly as written, only in another form, from one read with repairs
    // (whose notes name what was repaired).
    static std::string Note(const SForm& form);

    // The bytes from `at` on given back in the writer's form. `original` is what the bytes are
    // with their line ends given back alone: the counted bytes of texts and names are read
    // there. Where the NULs were changed, originalAt tells for every byte of the result (and
    // its end) where it stood in original, and restoredAt the other way; both are empty where
    // the result is original.
    struct SRestored {
        ByteBlock bytes;
        ByteBlock original;
        std::vector<SInt32> originalAt;
        std::vector<SInt32> restoredAt;
    };
    static SRestored Restore(const ByteBlock& bytes, SInt32 at, const SForm& form);
};
