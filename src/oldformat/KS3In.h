#pragma once
// The reader of old binary score files. It walks the file from beginning to end, record by
// record, and hands every record to a virtual hook; it builds nothing itself. CFileImport derives
// from it and turns the records into a new score document.
//
// The file is a tree written depth first: the file version and header, then pages; a page holds
// its staves, one floor-plan slot and five symbol lists; a staff holds its staff pieces and five
// symbol lists of its own. Every entry starts with a 4-byte length, and a length of 0 ends its
// list. Nothing read is trusted: a record longer than its form is read as far as the form goes
// and the rest skipped, and every length is checked against what the file still holds.

#include "FSSpec.h"
#include "MacErrors.h"
#include "OldScoreRecords.h"

#include <cstddef>
#include <functional>
#include <string>

class LCommander;

// What the reader asks of the user and tells the user. The application installs its dialogs;
// a missing answer translates without asking, and a missing message goes to a stop alert.
struct SOldFileDialogs {
    // The translation question: 0 makes the old symbols into signs, 1 keeps them as pictures.
    // False when the user cancelled.
    std::function<bool(UInt8& ioChoice)> askTranslation;
    // A file too old to be brought in.
    std::function<void()> tellTooOld;
    // A symbol whose length is out of all bounds: the rest of the file is skipped.
    std::function<void(const Str255& text)> tellBadSymbol;
    // Any other file that could not be read, or read only in part.
    std::function<void(const std::string& message)> tellFailure;
};

class KS3In {
public:
    // Versions: files from 220 on are read; a file whose file and header versions are both
    // above 320 was written by a later generation.
    static constexpr SInt16 kOldestReadVersion = 220;
    static constexpr SInt16 kNewestVersion = 320;
    static constexpr SInt16 kSplineVersion = 311;
    // Symbol lengths above this end their list; lengths beyond 16 bits mean a damaged file.
    static constexpr SInt32 kLongestSymbol = 10000;
    static constexpr SInt16 kSplineSymbol = 2801;
    // Measures a staff of an old file may bring; the old program's staves held far fewer.
    static constexpr SInt32 kMaxOldMeasures = 999;

    // What a file asks to be built: its pages, its staves and floor plans, the measures of its
    // staves (each staff's as many as it may bring) and its symbols.
    struct STotals {
        SInt32 pages = 0;
        SInt32 staves = 0;
        SInt32 measures = 0;
        SInt32 symbols = 0;
    };
    // The most a file may ask for. The old program's scores ran to a few dozen pages of a
    // dozen staves; these are many times that, and keep a damaged or hostile file (a few bytes
    // make a staff of hundreds of measures, each costing half a kilobyte) from asking for
    // gigabytes.
    static constexpr STotals kMostBuilt{1000, 10000, 100000, 100000};

    static inline const char* const kBadSymbolText =
        "Kinescriber was unable to read this file completely due to a bad symbol. The last part of "
        "the file was skipped";

    KS3In() = default;
    virtual ~KS3In() = default;
    KS3In(const KS3In&) = delete;
    KS3In& operator=(const KS3In&) = delete;

    // Reads the whole file, opened for reading only; 0 or the error that ended the reading. Every
    // failure the user must know of has been told when it returns.
    OSErr ReadOldKSFile(const FSSpec* file);
    // The same on the file's bytes; file names the document.
    OSErr ReadOldKSData(const UInt8* data, std::size_t size, const FSSpec& file);

    void SetDialogs(SOldFileDialogs dialogs) { mDialogs = std::move(dialogs); }
    UInt8 GetTranslationChoice() const { return mTranslationChoice; }
    void SetTranslationChoice(UInt8 choice) { mTranslationChoice = choice; }
    SInt16 GetFileVersion() const { return mFileVersion; }
    SInt16 GetHeaderVersion() const { return mHeaderVersion; }
    SInt16 GetLastPieceValue() const { return mLastPieceValue; }
    // The message of the last failure told, empty when none was.
    const std::string& GetFailureText() const { return mFailureText; }
    // What the last file read asked for, as far as it could be walked.
    const STotals& GetTotals() const { return mTotals; }

protected:
    // The hooks, in file order. The defaults only note the call in the debugging output.
    // A nonzero result stops the reading with that value.
    virtual OSErr HeaderHandler(SInt16 fileVersion, KS3FileHeaderRec& header, const FSSpec& file);
    virtual OSErr PageHandler(KS3PageRec& page);
    virtual OSErr StaffHandler(KS3StaffRec& staff);
    // value is -1 on entry; another value is kept by the reader.
    virtual OSErr StaffPieceHandler(KS3StaffPieceRec& piece, OldPicture& picture, SInt16& value);
    // Once per picture of a symbol; the result of the first picture's call ends the reading
    // when nonzero. The hooks own the pictures they are given.
    virtual OSErr SymbolHandler(KS3SymbolRec& symbol, OldPicture& picture);
    // Whether the symbol's first picture is a spline's, whose spline data follow.
    virtual bool IsSpline(OldPicture& picture);

    // Tells the user that the file could not be read (completely), once per reading.
    void TellFailure(const std::string& message);
    // Where the reading stopped and what it brought in until then, in the user's words ("in a
    // symbol of page 2; 1 page and 14 symbols were brought in").
    std::string WhereReadingStopped() const;

private:
    class Cursor;
    // Walks the whole file without building anything, counting what it asks for.
    void CountTotals(const UInt8* data, std::size_t size);
    OSErr ReadHeader(Cursor& in, KS3FileHeaderRec& header);
    OSErr ReadPage(Cursor& in, bool& endOfList);
    OSErr ReadStaff(Cursor& in, bool& endOfList);
    OSErr ReadStaffPiece(Cursor& in, bool& endOfList);
    OSErr ReadFP(Cursor& in, bool& endOfList);
    OSErr ReadSymbol(Cursor& in, bool& endOfList);
    OSErr ReadSymbolLists(Cursor& in);
    // A picture slot: its size word, then the picture that begins at the word. Null when the
    // slot holds none (a size of 0 or less: the slot is the 2 bytes) or the picture is unusable.
    OSErr ReadPictureSlot(Cursor& in, OldPicture& picture, SInt16* outSize, const Rect* symbolRect);

    SOldFileDialogs mDialogs;
    UInt8 mTranslationChoice = 0;
    SInt16 mFileVersion = 0;
    SInt16 mHeaderVersion = 0;
    SInt16 mLastPieceValue = -1;
    std::string mFailureText;
    bool mFailureTold = false;
    // While counting, the hooks are not called and nothing is told.
    bool mCounting = false;
    STotals mTotals;
    // The kind of entry being read ("page", "staff", ...) and what the hooks were given so far.
    const char* mReading = "page";
    STotals mBrought;
};
