/*
 * Walks the bytes of an old score twice through the same nested readers: with mCounting set they
 * only add up mTotals, and on the second walk they hand decoded records to the virtual hooks.
 * ReadOldKSData drives both walks and makes its refusals, by version and by size, before
 * HeaderHandler is called. The readers of one walk share a single Cursor, and each must leave it
 * exactly behind its entry, because the next length is taken from wherever it stands. Errors climb
 * as OSErr values to ReadOldKSData, which words them with the help of mReading and mBrought.
 */
#include "KS3In.h"

#include "CModalDialogs.h"
#include "LException.h"
#include "MacRoman.h"
#include "PictReader.h"
#include "UFiles.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

void DebugNote(const char* text, OSErr err = 0) {
    if (err != 0) {
        std::fprintf(stderr, "%s: %d\n", text, int(err));
    } else {
        std::fprintf(stderr, "%s\n", text);
    }
}

constexpr int kSymbolLists = 5;

// Reads entries with readOne until one reports the end of the list or an error.
template <typename ReadOne> OSErr ReadList(ReadOne readOne) {
    OSErr err = noErr;
    // ReadSymbol sets the flag only to true, so it has to start as false here.
    bool end = false;
    while (err == noErr && !end) {
        err = readOne(end);
    }
    return err;
}

// The first total of the file beyond its bound, told as the user reads it; empty when none is.
std::string Excess(const KS3In::STotals& totals) {
    const KS3In::STotals& most = KS3In::kMostBuilt;
    const struct {
        SInt32 asked, most;
        const char* what;
    } checks[] = {{totals.pages, most.pages, "pages"},
                  {totals.staves, most.staves, "staves and floor plans"},
                  {totals.measures, most.measures, "measures"},
                  {totals.symbols, most.symbols, "signs"}};
    for (const auto& check : checks) {
        if (check.asked > check.most) {
            return std::to_string(check.asked) + " " + check.what + ", more than the " +
                   std::to_string(check.most) + " a score can take";
        }
    }
    return {};
}

} // namespace

// A reading position in the file's bytes: every read is checked against what is left.
class KS3In::Cursor {
public:
    // The bytes are borrowed, not copied, so they must outlive the cursor. mPos never exceeds
    // mSize, which keeps the unsigned subtraction in Left from wrapping.
    Cursor(const UInt8* data, std::size_t size) : mData(data), mSize(size) {}

    std::size_t Left() const { return mSize - mPos; }
    std::size_t Position() const { return mPos; }
    const UInt8* Here() const { return mData + mPos; }

    // Reads all n bytes or none. A failure leaves out untouched and moves to the end, so that a
    // later read of one byte or more fails as well.
    OSErr Read(void* out, std::size_t n) {
        if (n > Left()) {
            mPos = mSize;
            return eofErr;
        }
        // An empty file may come with a null data pointer, which memcpy must not be given even for
        // 0 bytes.
        if (n != 0) {
            std::memcpy(out, mData + mPos, n);
        }
        mPos += n;
        return noErr;
    }
    OSErr Skip(std::size_t n) {
        if (n > Left()) {
            mPos = mSize;
            return eofErr;
        }
        mPos += n;
        return noErr;
    }
    // Unlike Read and Skip, a failure here leaves the position where it was.
    OSErr Back(std::size_t n) {
        if (n > mPos) {
            return paramErr;
        }
        mPos -= n;
        return noErr;
    }
    OSErr ReadShort(SInt16& out) {
        UInt8 b[2];
        const OSErr err = Read(b, 2);
        // After a failed read b holds no defined bytes, so the result is set to 0 instead of being
        // decoded.
        out = err == noErr ? UOldRecords::Short(b) : 0;
        return err;
    }
    OSErr ReadLong(SInt32& out) {
        UInt8 b[4];
        const OSErr err = Read(b, 4);
        out = err == noErr ? UOldRecords::Long(b) : 0;
        return err;
    }
    // The length that starts a list entry; a length of 0 ends the list instead.
    OSErr ReadEntryLength(SInt32& length, bool& endOfList) {
        const OSErr err = ReadLong(length);
        endOfList = err == noErr && length == 0;
        return err;
    }
    // A record stored in length bytes into a buffer of its in-memory size: what fits is read
    // (the rest of the buffer stays zero), the excess skipped, so the position ends at the
    // length's end. A negative length is a read error.
    OSErr ReadRecord(SInt32 length, UInt8* buffer, std::size_t size) {
        if (length < 0) {
            return paramErr;
        }
        const std::size_t stored = std::size_t(length);
        const std::size_t fits = std::min(stored, size);
        if (stored > Left()) {
            mPos = mSize;
            return eofErr;
        }
        OSErr err = Read(buffer, fits);
        if (err == noErr) {
            err = Skip(stored - fits);
        }
        return err;
    }

private:
    const UInt8* mData;
    std::size_t mSize;
    std::size_t mPos = 0;
};

OSErr KS3In::ReadOldKSFile(const FSSpec* file) {
    if (file == nullptr) {
        return paramErr;
    }
    // Read-only: a locked file or one on a read-only disk is read like any other.
    ByteBlock bytes;
    const FileResult result = UFiles::ReadWholeFile(*file, bytes);
    if (!result) {
        TellFailure("The old score \"" + file->ShownName() +
                    "\" could not be opened.\rError: " + UFiles::Explain(result));
        return result.err;
    }
    return ReadOldKSData(bytes.data(), bytes.size(), *file);
}

// A refusal because of the version and a cancelled translation question both return noErr.
// GetFailureText tells them apart: it is filled after a refusal and empty after a cancel.
OSErr KS3In::ReadOldKSData(const UInt8* data, std::size_t size, const FSSpec& file) {
    mFailureTold = false;
    mFailureText.clear();
    Cursor in(data, size);
    KS3FileHeaderRec header;
    OSErr err = ReadHeader(in, header);
    if (err != noErr) {
        TellFailure("The old score \"" + file.ShownName() + "\" is too short to hold a score.");
        return err;
    }
    mHeaderVersion = header.headerVersion;

    // The versions are checked before anything is made, so that a refused file leaves no empty
    // document behind.
    if (mFileVersion > kNewestVersion && mHeaderVersion > kNewestVersion) {
        TellFailure("The old score \"" + file.ShownName() +
                    "\" was written by a later version of the program and cannot be brought in.");
        return noErr;
    }
    if (mFileVersion < kOldestReadVersion) {
        mFailureTold = true;
        mFailureText = "too old";
        if (mDialogs.tellTooOld) {
            mDialogs.tellTooOld();
        } else {
            CModalDialogs::StopAlert(
                Str255("File Open Error").data,
                Str255("This score was written by a version too old to be brought in.").data);
        }
        return noErr;
    }
    // A file asking for more than any score holds is refused before anything is made of it.
    CountTotals(data, size);
    if (const std::string excess = Excess(mTotals); !excess.empty()) {
        TellFailure("The old score \"" + file.ShownName() + "\" cannot be brought in: it asks for " + excess +
                    ". The file may be damaged.");
        return memFullErr;
    }
    // The question comes after the refusals, so the user is not asked about a file that will not
    // be read. Without a dialog the choice set by SetTranslationChoice stands.
    if (mDialogs.askTranslation && !mDialogs.askTranslation(mTranslationChoice)) {
        return noErr;
    }
    // Counting walked the file too: where the reading stops is the reading proper's.
    mReading = "page";
    mBrought = STotals{};
    try {
        err = HeaderHandler(mFileVersion, header, file);
        // An error returned by HeaderHandler goes to the caller without a message from here;
        // nothing has been brought in yet.
        if (err != noErr) {
            return err;
        }
        // The cursor still stands behind the header, since the counting used one of its own.
        err = ReadList([&](bool& end) { return ReadPage(in, end); });
    } catch (const LException& e) {
        // A hook that failed (memory, a sign that could not be made) ends the reading; what
        // was brought in until then stays.
        err = e.GetErrorCode() != 0 ? OSErr(e.GetErrorCode()) : OSErr(ioErr);
    }
    // If a bad symbol has already been told, TellFailure stays silent, so the user sees one
    // message only.
    if (err != noErr) {
        TellFailure("The old score \"" + file.ShownName() +
                    "\" could not be read completely: reading stopped " + WhereReadingStopped() +
                    ".\rError: " + ErrorInWordsWithCode(err));
    }
    return err;
}

// Runs the real readers instead of a separate scan, so the count follows the same rules for
// lengths and list ends as the reading. A file that breaks off keeps the totals reached so far.
void KS3In::CountTotals(const UInt8* data, std::size_t size) {
    mTotals = STotals{};
    mCounting = true;
    try {
        Cursor in(data, size);
        KS3FileHeaderRec header;
        if (ReadHeader(in, header) == noErr) {
            // What cannot be read is not counted: the reading proper meets it and tells it.
            ReadList([&](bool& end) { return ReadPage(in, end); });
        }
    } catch (const LException&) {
        // A spline test that failed: the reading proper meets it too.
    }
    mCounting = false;
}

OSErr KS3In::ReadHeader(Cursor& in, KS3FileHeaderRec& header) {
    OSErr err = in.ReadShort(mFileVersion);
    if (err != noErr) {
        return err;
    }
    // These files are taken to have no header block. A file of only two bytes with version 101
    // therefore gets past here and is refused as too old, not as too short.
    if (mFileVersion <= 101) {
        header.firstField = 1;
        header.headerVersion = mFileVersion;
        return noErr;
    }
    std::array<UInt8, KS3FileHeaderRec::kSize> bytes{};
    err = in.Read(bytes.data(), bytes.size());
    if (err != noErr) {
        return err;
    }
    header.firstField = UOldRecords::Short(bytes.data());
    header.headerVersion = mFileVersion <= 219 ? mFileVersion : UOldRecords::Short(bytes.data() + 2);
    return noErr;
}

OSErr KS3In::ReadPage(Cursor& in, bool& endOfList) {
    mReading = "page";
    SInt32 length = 0;
    OSErr err = in.ReadEntryLength(length, endOfList);
    if (err != noErr || endOfList) {
        return err;
    }
    KS3PageRec page;
    // Version 220 stores a page in a shorter form of its own. Decoding before err is tested does
    // no harm, because the zeroed array always has the full size.
    if (mFileVersion == kOldestReadVersion) {
        std::array<UInt8, KS3PageRec::kVersion220Size> bytes{};
        err = in.ReadRecord(length, bytes.data(), bytes.size());
        page = UOldRecords::DecodeVersion220Page(bytes.data());
    } else {
        std::array<UInt8, KS3PageRec::kSize> bytes{};
        err = in.ReadRecord(length, bytes.data(), bytes.size());
        page = UOldRecords::DecodePage(bytes.data());
    }
    if (err != noErr) {
        return err;
    }
    if (mCounting) {
        ++mTotals.pages;
    } else {
        // The page is handed over before its staves and symbols are read, and mBrought.pages is
        // from then on the number of the page being read.
        PageHandler(page);
        ++mBrought.pages;
    }
    err = ReadList([&](bool& end) { return ReadStaff(in, end); });
    if (err == noErr) {
        // Set here because ReadFP does not set it, and the last staff entry would otherwise be
        // named in the message.
        mReading = "floor plan";
        // A page has one floor-plan slot, not a list, so this flag is dropped: a length of 0 means
        // an empty slot and the symbol lists follow directly.
        bool end = false;
        err = ReadFP(in, end);
    }
    if (err == noErr) {
        err = ReadSymbolLists(in);
    }
    return err;
}

// Each of the five lists has its own end, so a page or staff without symbols still stores five
// zero lengths, 20 bytes. mReading is set by ReadSymbol.
OSErr KS3In::ReadSymbolLists(Cursor& in) {
    OSErr err = noErr;
    for (int list = 0; list < kSymbolLists && err == noErr; ++list) {
        err = ReadList([&](bool& end) { return ReadSymbol(in, end); });
    }
    return err;
}

OSErr KS3In::ReadStaff(Cursor& in, bool& endOfList) {
    mReading = "staff";
    SInt32 length = 0;
    OSErr err = in.ReadEntryLength(length, endOfList);
    if (err != noErr || endOfList) {
        return err;
    }
    std::array<UInt8, KS3StaffRec::kSize> bytes{};
    err = in.ReadRecord(length, bytes.data(), bytes.size());
    if (err != noErr) {
        DebugNote("error reading staff", err);
        return err;
    }
    KS3StaffRec staff = UOldRecords::DecodeStaff(bytes.data());
    if (!mCounting) {
        StaffHandler(staff);
    } else if (staff.kind == KS3StaffRec::kStaff || staff.kind == KS3StaffRec::kFloorplan) {
        ++mTotals.staves;
        if (staff.kind == KS3StaffRec::kStaff) {
            mTotals.measures += std::clamp<SInt32>(staff.measures, 0, kMaxOldMeasures);
        }
    }
    err = ReadList([&](bool& end) { return ReadStaffPiece(in, end); });
    if (err == noErr) {
        err = ReadSymbolLists(in);
    }
    return err;
}

OSErr KS3In::ReadStaffPiece(Cursor& in, bool& endOfList) {
    mReading = "staff piece";
    SInt32 length = 0;
    OSErr err = in.ReadEntryLength(length, endOfList);
    if (err != noErr || endOfList) {
        return err;
    }
    std::array<UInt8, KS3StaffPieceRec::kSize> bytes{};
    err = in.ReadRecord(length, bytes.data(), bytes.size());
    OldPicture picture;
    if (err == noErr) {
        // The picture is read while counting too, since only its size word tells where the next
        // piece begins.
        err = ReadPictureSlot(in, picture, nullptr, nullptr);
    }
    if (err != noErr) {
        DebugNote("error reading staff piece", err);
        return err;
    }
    if (mCounting) {
        return noErr;
    }
    KS3StaffPieceRec piece = UOldRecords::DecodeStaffPiece(bytes.data());
    SInt16 value = -1;
    StaffPieceHandler(piece, picture, value);
    // A hook that leaves value at -1 keeps the value of an earlier piece; otherwise the last one
    // set wins.
    if (value != -1) {
        mLastPieceValue = value;
    }
    return noErr;
}

OSErr KS3In::ReadFP(Cursor& in, bool& endOfList) {
    SInt32 length = 0;
    OSErr err = in.ReadEntryLength(length, endOfList);
    if (err != noErr || endOfList) {
        return err;
    }
    // The floor plan of a page is drawn again from its staff record: record and picture are
    // passed over.
    err = length < 0 ? OSErr(paramErr) : in.Skip(std::size_t(length));
    if (err != noErr) {
        return err;
    }
    SInt16 size = 0;
    err = in.ReadShort(size);
    // The size word counts itself: a size of 10 leaves 8 bytes to skip, and a size of 2 or less
    // leaves none.
    if (err == noErr && size > 2) {
        err = in.Skip(std::size_t(size) - 2);
    }
    return err;
}

// The size includes its own 2 bytes and the picture data begin with them. For a size of 100 the
// cursor steps back 2, hands over 100 bytes from the size word on, and then skips those 100.
OSErr KS3In::ReadPictureSlot(Cursor& in, OldPicture& picture, SInt16* outSize, const Rect* symbolRect) {
    picture.reset();
    SInt16 size = 0;
    OSErr err = in.ReadShort(size);
    if (outSize != nullptr) {
        *outSize = size;
    }
    if (err != noErr || size <= 0) {
        return err;
    }
    std::size_t length = std::size_t(size);
    // Small pictures of 7 by 9 were stored with a wrong size word.
    if (size == 626 && symbolRect != nullptr && symbolRect->Width() == 7 && symbolRect->Height() == 9) {
        length = 62;
    }
    in.Back(2);
    // PictReader gets a bare pointer and a length, so the length has to be checked before the
    // call.
    if (length > in.Left()) {
        in.Skip(in.Left());
        return eofErr;
    }
    if (length > 2) {
        picture = PictReader::Read(in.Here(), length);
    }
    return in.Skip(length);
}

OSErr KS3In::ReadSymbol(Cursor& in, bool& endOfList) {
    mReading = "symbol";
    SInt32 length = 0;
    // ReadEntryLength does not fit here, because a symbol list also ends at a length above
    // kLongestSymbol.
    OSErr err = in.ReadLong(length);
    if (err != noErr) {
        return err;
    }
    // A length of 40000 fails here and ends the whole reading, 12000 only ends this list, and -5
    // passes both tests and fails in ReadRecord with paramErr.
    if (length < -32768 || length > 32767) {
        // The counting walk stays silent; the second walk meets the same length and tells it.
        if (mCounting) {
            return -1;
        }
        mFailureTold = true;
        mFailureText = kBadSymbolText;
        if (mDialogs.tellBadSymbol) {
            mDialogs.tellBadSymbol(Str255(kBadSymbolText));
        } else {
            CModalDialogs::StopAlert(Str255("File Open Error").data, Str255(kBadSymbolText).data);
        }
        return -1;
    }
    if (length == 0 || length > kLongestSymbol) {
        endOfList = true;
        return noErr;
    }
    std::array<UInt8, KS3SymbolRec::kStoredSize> bytes{};
    err = in.ReadRecord(length, bytes.data(), bytes.size());
    KS3SymbolRec symbol = UOldRecords::DecodeSymbol(bytes.data());
    OldPicture first;
    OldPicture second;
    SInt16 firstSize = 0;
    if (err == noErr) {
        err = ReadPictureSlot(in, first, &firstSize, &symbol.rect);
        // The first slot must hold a picture. An empty one ends the reading with -1, while an
        // empty second slot is accepted.
        if (err == noErr && firstSize <= 0) {
            return -1;
        }
    }
    // A second slot is stored only when mask is nonzero. Reading it at any other time would take
    // the next entry's length for a size word.
    if (err == noErr && symbol.mask != 0) {
        err = ReadPictureSlot(in, second, nullptr, nullptr);
    }
    // The header version decides here, not the file version. IsSpline is asked during the counting
    // as well, because its answer moves the cursor by 400 bytes. The picture it gets can be null,
    // as after a size of 2.
    if (err == noErr && mHeaderVersion >= kSplineVersion && IsSpline(first)) {
        err = in.Read(symbol.spline.data(), symbol.spline.size());
    }
    if (err != noErr) {
        DebugNote("error reading symbol", err);
        return err;
    }
    if (mCounting) {
        ++mTotals.symbols;
        return noErr;
    }
    // With choice 1 the second picture goes first and its result is not looked at; the symbol is
    // still counted once, after the first picture's call succeeds.
    if (symbol.mask != 0 && mTranslationChoice == 1 && second) {
        SymbolHandler(symbol, second);
    }
    err = SymbolHandler(symbol, first);
    if (err == noErr) {
        ++mBrought.symbols;
    }
    return err;
}

void KS3In::TellFailure(const std::string& message) {
    if (mFailureTold) {
        return;
    }
    mFailureTold = true;
    mFailureText = message;
    if (mDialogs.tellFailure) {
        mDialogs.tellFailure(message);
    } else {
        // The message is UTF-8, which the installed dialog receives as it is; the stop alert takes
        // Mac Roman.
        CModalDialogs::StopAlert("File Open Error", Utf8ToMacRoman(message));
    }
}

// With two pages and one symbol brought in, a stop in a symbol gives "in a symbol of page 2; 2
// pages and 1 symbol were brought in".
std::string KS3In::WhereReadingStopped() const {
    const auto count = [](SInt32 n, const char* what) {
        return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
    };
    const SInt32 pages = mBrought.pages;
    // A page counts once its own entry is read: stopping at a page's entry is stopping after the
    // pages before it, or in the first.
    std::string where;
    if (std::strcmp(mReading, "page") != 0) {
        where = std::string("in a ") + mReading + " of page " + std::to_string(pages);
    } else if (pages == 0) {
        where = "in the first page";
    } else {
        where = "after page " + std::to_string(pages);
    }
    return where + "; " + count(pages, "page") + " and " + count(mBrought.symbols, "symbol") +
           " were brought in";
}

// The default result of -1 makes an unchanged KS3In stop right after the checks, before any page
// is read.
OSErr KS3In::HeaderHandler(SInt16, KS3FileHeaderRec&, const FSSpec&) {
    DebugNote("old HeaderHandler");
    return -1;
}

OSErr KS3In::PageHandler(KS3PageRec&) {
    DebugNote("old PageHandler");
    return -1;
}

OSErr KS3In::StaffHandler(KS3StaffRec&) {
    DebugNote("old StaffHandler");
    return -1;
}

OSErr KS3In::StaffPieceHandler(KS3StaffPieceRec&, OldPicture&, SInt16&) {
    DebugNote("old StaffPieceHandler");
    return -1;
}

OSErr KS3In::SymbolHandler(KS3SymbolRec&, OldPicture&) {
    DebugNote("old SymbolHandler");
    return -1;
}

// A derived class has to recognise spline pictures itself: if one is missed, its 400 bytes stay
// unread and are taken for the next entry.
bool KS3In::IsSpline(OldPicture&) {
    return false;
}

namespace UOldRecords {

namespace {

// The first byte is the length, at most 255, so the text cannot run past its 256-byte field.
Str255 StringAt(const UInt8* p) {
    return Str255(std::string_view(reinterpret_cast<const char*>(p + 1), p[0]));
}

} // namespace

// Three 256-byte strings and three shorts make up the 774 bytes of kSize; the buffer must have
// them all, however few the file stored.
KS3PageRec DecodePage(const UInt8* b) {
    KS3PageRec page;
    page.firstHeader = StringAt(b);
    page.secondHeader = StringAt(b + 256);
    page.firstPageNumber = StringAt(b + 512);
    page.fontNumber = Short(b + 768);
    page.fontSize = Short(b + 770);
    page.value = Short(b + 772);
    return page;
}

// The first 256 bytes are passed over, so the texts and font fields keep their defaults.
KS3PageRec DecodeVersion220Page(const UInt8* b) {
    KS3PageRec page;
    const SInt16 value = Short(b + 256);
    page.value = value == 0 ? SInt16(-1) : value;
    return page;
}

// Bytes 8 to 13, 22 and 23 are not used. The last field, at offset 41, just fits the 42 bytes of
// kSize.
KS3StaffRec DecodeStaff(const UInt8* b) {
    KS3StaffRec s;
    s.rect = RectAt(b);
    s.kind = Short(b + 14);
    s.measures = Short(b + 16);
    s.beats = Short(b + 18);
    s.squares = Short(b + 20);
    s.columns = Short(b + 24);
    s.upbeatWhole = Short(b + 26);
    s.upbeatNumerator = Short(b + 28);
    s.upbeatDenominator = Short(b + 30);
    s.startingPosition = b[32];
    s.hasUpbeat = b[33];
    s.doubleTopLine = b[34];
    s.doubleBottomLine = b[35];
    s.outsideLines = b[36];
    s.centerLine = b[37];
    s.barLines = b[38];
    s.tickMarks = b[39];
    s.topLine = b[40];
    s.bottomLine = b[41];
    return s;
}

KS3StaffPieceRec DecodeStaffPiece(const UInt8* b) {
    KS3StaffPieceRec p;
    p.kind = Short(b);
    p.rect = RectAt(b + 2);
    p.value = Short(b + 10);
    return p;
}

// The spline array stays zero here; ReadSymbol fills it once the pictures have been read.
KS3SymbolRec DecodeSymbol(const UInt8* b) {
    KS3SymbolRec s;
    s.rect = RectAt(b);
    s.mask = b[8];
    return s;
}

} // namespace UOldRecords
