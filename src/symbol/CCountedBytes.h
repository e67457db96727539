#pragma once
// The counted bytes of the score stream (CHandleStream): a text's or a name's count against the
// bytes where its field ends. The writer writes the count, the bytes as they are, a NUL and a
// blank; a count as written is taken at once. One that does not fit is read where its bytes end
// in the form the file came in (UTransitForm: the bytes as the file holds them), or as UTF-8
// letters where an editor re-encoded the file's texts (its count then tells letters, not bytes,
// or, once the text was changed there, neither): those letters are read into the score's
// encoding and held here until the field's bytes are read.

#include "MacTypes.h"
#include "UTransitForm.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

class CCountedBytes {
public:
    // Whether the count bytes at p, with `left` bytes to the data's end, stand as the writer writes
    // them: a NUL after them (for a text with its blank), none among them. In a file whose texts
    // were re-encoded as UTF-8 a text never does: its count may fit its bytes only by chance.
    bool AsWritten(const UInt8* p, SInt32 left, SInt32 count, SInt32 most, bool text) const {
        return count >= 0 && count <= most && count < left - SInt32(text) && p[count] == '\0' &&
               (!text || p[count + 1] == ' ') && !HoldsNul(p, count) && !(text && mTransitForm.utf8Texts);
    }
    // The count's bytes from `at` where they end at a field's end in any form before `limit`, in
    // the data's `length` bytes (or in the file as it came, in a form of transit): as counted, or
    // the count's letters as UTF-8. -1 where neither; else how many bytes are read, held here
    // (Pending) where they are not those at `at`.
    SInt32 AtFieldEnd(const UInt8* bytes, SInt32 length, SInt32 at, SInt32 limit, SInt32 count, SInt32 most,
                      bool text);
    // The `there` bytes at `at` up to their field's end as UTF-8 letters, one beyond ASCII, at most
    // `most` of them: a text whose length changed after its file was re-encoded. -1 where they
    // are not; else how many letters are read, held here.
    SInt32 Utf8ToFieldEnd(const UInt8* bytes, SInt32 at, SInt32 there, SInt32 most);
    // Whether the bytes found last were read as UTF-8, and whether as a text whose length
    // changed; the letters the score's encoding lacks ("U+0142 "). Taken by the note.
    bool ReadAsUtf8() const { return mCountedUtf8; }
    bool TakeLengthChanged() { return std::exchange(mLengthChanged, false); }
    const std::string& Lacking() const { return mUtf8Letters; }

    // A new record: nothing held.
    void BeginRecord() { mBytesCutOff = 0; }
    // Whether the next bytes read are those at the marker, all of them.
    bool NothingPending() const { return mBytesCutOff == 0; }
    // Bytes of a counted field past the most its reader keeps, passed over with the rest.
    void CutOff(SInt32 n) { mBytesCutOff = n; }
    SInt32 TakeCutOff() { return std::exchange(mBytesCutOff, 0); }
    // Bytes found elsewhere than at the marker (as the file came, or as UTF-8): copies the first n
    // of them to p and gives where the marker goes after them; -1 where none are held.
    SInt32 TakePending(char* p, SInt32 n);

    // The form the file came in, and its bytes as they came with where each stands in the bytes
    // read and back (empty where only its line ends changed).
    void TakeTransit(const UTransitForm::SForm& form, UTransitForm::SRestored&& restored);
    const UTransitForm::SForm& Form() const { return mTransitForm; }
    // A text was read as UTF-8: the file's note tells the re-encoding.
    void TellUtf8Texts() { mTransitForm.utf8Texts = true; }

private:
    // Where the counted bytes from `from` in p end at a field's end there, as counted or as
    // UTF-8 (mCountedUtf8 says which; the letters read are in mPendingBytes); -1 where neither.
    // lineEndRuns: runs of blanks and tabs before line ends may have been put there in transit.
    SInt32 CountedEnd(const UInt8* p, SInt32 from, SInt32 limit, SInt32 length, SInt32 count, SInt32 most,
                      bool text, UTransitForm::ENul nul, bool lineEndRuns);
    // Whether a NUL stands among the n bytes at p. Most font names are 8 to 16 bytes: they are
    // looked at as their first eight bytes and their last eight.
    static bool HoldsNul(const UInt8* p, SInt32 n) {
        if (UInt32(n) - 8 <= 8) {
            return (ZeroByteIn(p) | ZeroByteIn(p + n - 8)) != 0;
        }
        return std::memchr(p, '\0', size_t(n)) != nullptr;
    }
    // Nonzero where one of the eight bytes at p is zero.
    static UInt64 ZeroByteIn(const UInt8* p) {
        constexpr UInt64 kOnes = 0x0101010101010101ULL;
        constexpr UInt64 kHighs = 0x8080808080808080ULL;
        UInt64 word = 0;
        std::memcpy(&word, p, sizeof word);
        return (word - kOnes) & ~word & kHighs;
    }

    // The bytes of a counted field past the most its reader keeps, passed over with the rest; 1
    // where bytes are held (mPendingEnd).
    SInt32 mBytesCutOff = 0;
    // A file read in a form of transit: its form, its bytes as they came (with their line ends
    // given back) and where each byte of either stands in the other.
    UTransitForm::SForm mTransitForm;
    ByteBlock mTransitOriginal;
    std::vector<SInt32> mOriginalAt;
    std::vector<SInt32> mRestoredAt;
    // Counted bytes read elsewhere than where they stand, to be read next, and where the marker
    // goes after them (-1: none); whether they were read as UTF-8, the letters of it the score's
    // encoding lacks, and whether they are a text whose length changed after the re-encoding.
    std::string mPendingBytes;
    SInt32 mPendingEnd = -1;
    bool mCountedUtf8 = false;
    std::string mUtf8Letters;
    bool mLengthChanged = false;
};
