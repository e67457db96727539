#include "CCountedBytes.h"

#include "MacRoman.h"
#include "UFieldReader.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {
constexpr char kBlank = ' ';
constexpr char kCR = '\r';
constexpr char kNUL = '\0';

// The code point of the UTF-8 sequence at p (n bytes there) and its length; 0 where it is none.
SInt32 Utf8At(const UInt8* p, SInt32 n, char32_t& code) {
    const UInt8 b0 = p[0];
    SInt32 length = 0;
    if (b0 < 0x80) {
        code = b0;
        return 1;
    }
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
        code = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        code = b0 & 0x0F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        code = b0 & 0x07;
    } else {
        return 0;
    }
    if (length > n) {
        return 0;
    }
    for (SInt32 i = 1; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80) {
            return 0;
        }
        code = (code << 6) | (p[i] & 0x3F);
    }
    // Overlong forms, surrogates and what lies past Unicode are not UTF-8.
    constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kLeast[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
        return 0;
    }
    return length;
}

// The letter of the UTF-8 sequence at p (n bytes there) added to letters in the score's encoding:
// one that encoding lacks as "?", named by its code point in lacking. The bytes it took; 0 where
// no letter stands there (a NUL, or bytes that are not UTF-8).
SInt32 TakeUtf8Letter(const UInt8* p, SInt32 n, std::string& letters, std::string& lacking) {
    char32_t code = 0;
    const SInt32 taken = Utf8At(p, n, code);
    if (taken == 0 || code == 0) {
        return 0;
    }
    unsigned char byte = UInt8(code);
    if (!UnicodeToMacRoman(code, byte)) {
        // Named by its code point: the notes are in the score's encoding too.
        byte = '?';
        char named[16];
        std::snprintf(named, sizeof named, "U+%04X ", unsigned(code));
        lacking += named;
    }
    letters += char(byte);
    return taken;
}

// Whether the n bytes at p are UTF-8 letters, one of them beyond ASCII, as an editor that
// re-encoded a score leaves a text: then letters holds them in the score's encoding, and lacking
// names those it lacks.
bool Utf8Letters(const UInt8* p, SInt32 n, std::string& letters, std::string& lacking) {
    std::string read;
    std::string named;
    bool beyondAscii = false;
    for (SInt32 at = 0; at < n;) {
        const SInt32 taken = TakeUtf8Letter(p + at, n - at, read, named);
        if (taken == 0) {
            return false;
        }
        beyondAscii = beyondAscii || taken > 1;
        at += taken;
    }
    if (!beyondAscii) {
        return false;
    }
    letters = std::move(read);
    lacking = std::move(named);
    return true;
}
} // namespace

SInt32 CCountedBytes::CountedEnd(const UInt8* p, SInt32 from, SInt32 limit, SInt32 length, SInt32 count,
                                 SInt32 most, bool text, UTransitForm::ENul nul, bool lineEndRuns) {
    mUtf8Letters.clear();
    mCountedUtf8 = false;
    mLengthChanged = false;
    if (count < 0 || count > most || from > limit) {
        return -1;
    }
    // The bytes as counted, where they stand: not past a field's end. A text may hold a NUL of
    // its own, which the writer writes as it is; a NUL with the field's blank after it ends a
    // field whose count was damaged.
    const auto passesFieldEnd = [&] {
        for (SInt32 i = from; i < from + count; ++i) {
            if (p[i] == kNUL && (nul == UTransitForm::ENul::removed || nul == UTransitForm::ENul::blanks ||
                                 (i + 1 < length && p[i + 1] == kBlank))) {
                return true;
            }
        }
        return false;
    };
    if (count <= limit - from && !passesFieldEnd() &&
        UFieldReader::FieldEndsIn(p, from + count, limit, length, text, nul)) {
        // In a file whose texts were re-encoded as UTF-8, a text of UTF-8 letters whose count
        // tells its bytes was changed there: its count told its letters before, and its length
        // now tells its bytes only by chance.
        if (text && mTransitForm.utf8Texts && Utf8Letters(p + from, count, mPendingBytes, mUtf8Letters)) {
            mCountedUtf8 = true;
            mLengthChanged = true;
            return from + count;
        }
        mPendingBytes.assign(reinterpret_cast<const char*>(p + from), size_t(count));
        return from + count;
    }
    // Then the count's letters walked: without the runs of blanks and tabs that a transit put
    // before the line ends inside a text, and as UTF-8, as an editor that re-encoded the file
    // left them, read into the score's encoding.
    for (const bool utf8 : {false, true}) {
        for (const bool runsOut : {false, true}) {
            if ((!utf8 && !runsOut) || (runsOut && !lineEndRuns)) {
                continue;
            }
            std::string letters;
            std::string lacking;
            bool beyondAscii = false;
            SInt32 e = from;
            bool walked = true;
            for (SInt32 n = 0; n < count && walked;) {
                if (e >= limit) {
                    walked = false;
                    break;
                }
                if (runsOut && (p[e] == kBlank || p[e] == '\t')) {
                    SInt32 r = e;
                    while (r < limit && (p[r] == kBlank || p[r] == '\t')) {
                        ++r;
                    }
                    if (r < length && p[r] == kCR) {
                        e = r; // a run a transit put there: not the text's
                        continue;
                    }
                }
                SInt32 taken = 1;
                if (utf8) {
                    taken = TakeUtf8Letter(p + e, limit - e, letters, lacking);
                    beyondAscii = beyondAscii || taken > 1;
                } else if (p[e] != kNUL) {
                    letters += char(p[e]);
                } else {
                    taken = 0;
                }
                if (taken == 0) {
                    walked = false;
                    break;
                }
                e += taken;
                ++n;
            }
            if (walked && (!utf8 || beyondAscii) &&
                UFieldReader::FieldEndsIn(p, e, limit, length, text, nul)) {
                mCountedUtf8 = utf8;
                mUtf8Letters = std::move(lacking);
                mPendingBytes = std::move(letters);
                return e;
            }
        }
    }
    return -1;
}

SInt32 CCountedBytes::AtFieldEnd(const UInt8* bytes, SInt32 length, SInt32 at, SInt32 limit, SInt32 count,
                                 SInt32 most, bool text) {
    SInt32 end = -1;
    if (mOriginalAt.empty()) {
        end = CountedEnd(bytes, at, limit, length, count, most, text, UTransitForm::ENul::kept, false);
        if (end < 0) {
            return -1;
        }
        if (!mCountedUtf8) {
            return count; // read where they stand
        }
    } else {
        // In a file read in a form of transit, the bytes as the file holds them.
        end = CountedEnd(mTransitOriginal.data(), mOriginalAt[size_t(at)], mOriginalAt[size_t(limit)],
                         SInt32(mTransitOriginal.size()), count, most, text, mTransitForm.nul,
                         mTransitForm.blanksAtLineEnds || mTransitForm.tabsAtLineEnds);
        if (end < 0 || mRestoredAt[size_t(end)] > limit) {
            return -1;
        }
        end = mRestoredAt[size_t(end)];
    }
    // The bytes are read by TakePending.
    mPendingEnd = end;
    mBytesCutOff = 1;
    return SInt32(mPendingBytes.size());
}

SInt32 CCountedBytes::Utf8ToFieldEnd(const UInt8* bytes, SInt32 at, SInt32 there, SInt32 most) {
    std::string letters;
    std::string lacking;
    if (!Utf8Letters(bytes + at, there, letters, lacking) || SInt64(letters.size()) > most) {
        return -1;
    }
    mPendingBytes = std::move(letters);
    mUtf8Letters = std::move(lacking);
    mCountedUtf8 = true;
    mLengthChanged = true;
    mPendingEnd = at + there;
    mBytesCutOff = 1;
    return SInt32(mPendingBytes.size());
}

SInt32 CCountedBytes::TakePending(char* p, SInt32 n) {
    if (mPendingEnd < 0) {
        return -1;
    }
    mBytesCutOff = 0;
    const SInt32 taken = std::min(n, SInt32(mPendingBytes.size()));
    if (taken > 0) {
        std::memcpy(p, mPendingBytes.data(), size_t(taken));
    }
    return std::exchange(mPendingEnd, -1);
}

void CCountedBytes::TakeTransit(const UTransitForm::SForm& form, UTransitForm::SRestored&& restored) {
    mTransitForm = form;
    mOriginalAt = std::move(restored.originalAt);
    mRestoredAt = std::move(restored.restoredAt);
    mTransitOriginal = std::move(restored.original);
}
