#include "CRecordFrame.h"

#include "ScoreTypes.h"

#include <string_view>

namespace {
constexpr char kBlank = ' ';
constexpr char kCR = '\r';
constexpr char kNUL = '\0';
// The line that closes a picture's data: a CR and NUL end the data's line, then the comment.
constexpr std::string_view kPictureDataEnd("\r\0#End Picture Data\r\0", 21);
} // namespace

void CRecordFrame::FindEnd(const UInt8* bytes, SInt32 length) {
    const SInt32 end = length;
    const SInt32 from = mFrom;
    mLineEndInside = -1;
    mRawEnd = std::numeric_limits<SInt32>::max();
    if (mCode == kPictureRecord && FindPictureEnd(bytes, length, from)) {
        return;
    }
    // The first line end as the writer ends its lines: a CR and a NUL, with no blank after them
    // (that is a string's end). Where a ";" stands before it, the record's end mark.
    for (SInt32 at = from; at < end;) {
        const void* found = std::memchr(bytes + at, kCR, size_t(end - at));
        if (found == nullptr) {
            break;
        }
        const SInt32 cr = SInt32(static_cast<const UInt8*>(found) - bytes);
        const bool lastByte = cr + 1 >= end;
        if (lastByte || (bytes[cr + 1] == kNUL && (cr + 2 >= end || bytes[cr + 2] != kBlank))) {
            if (cr > from && bytes[cr - 1] == ';') {
                mFieldsEnd = cr - 1;
                mRecordNext = lastByte ? end : cr + 2;
                return;
            }
            if (mLineEndInside < 0 && !lastByte) {
                mLineEndInside = cr;
            }
        }
        at = cr + 1;
    }
    if (end > from && bytes[end - 1] == ';') {
        // The data ends right after the mark, cut off before its line's end.
        mFieldsEnd = end - 1;
        mRecordNext = end;
        return;
    }
    // No end mark before the data ends: the data ends inside this record.
    mFieldsEnd = end;
    mRecordNext = end;
}

bool CRecordFrame::FindPictureEnd(const UInt8* bytes, SInt32 length, SInt32 from) {
    const std::string_view data(reinterpret_cast<const char*>(bytes), size_t(length));
    const size_t found = data.find(kPictureDataEnd, size_t(from));
    if (found == std::string_view::npos) {
        return false;
    }
    return PictureDataEndsAt(bytes, length, SInt32(found));
}

bool CRecordFrame::PictureDataEndsAt(const UInt8* bytes, SInt32 length, SInt32 at) {
    const SInt32 end = length;
    if (at < 0 || size_t(end - std::min(at, end)) < kPictureDataEnd.size() ||
        std::memcmp(bytes + at, kPictureDataEnd.data(), kPictureDataEnd.size()) != 0) {
        return false;
    }
    const SInt32 line = at + SInt32(kPictureDataEnd.size()); // after the comment line
    mRawEnd = at;
    mLineEndInside = -1;
    mFastRoom = UFieldReader::kRoom;
    mFieldsEnd = line;
    if (line < end && bytes[line] == ';') {
        mRecordNext = line + 1 < end && bytes[line + 1] == kCR ? std::min(line + 3, end) : line + 1;
    } else {
        // The end mark is gone: the comment line ends the record.
        mRecordNext = line;
    }
    return true;
}

CRecordFrame::EEnd CRecordFrame::EndAfterFields(const UInt8* bytes, SInt32 at) {
    mInRecord = false;
    if (mEndMet) {
        return EEnd::early;
    }
    // Looked at without taking: separators, line ends and comment lines may stand between the
    // fields and the record's end.
    while (at < mFieldsEnd) {
        const UInt8 c = bytes[at];
        if (UFieldReader::IsSeparator(c) || c == kCR) {
            ++at;
        } else if (c == '#' && UFieldReader::AtLineStart(bytes, at)) {
            while (at < mFieldsEnd && bytes[at] != kCR) {
                ++at;
            }
        } else {
            break;
        }
    }
    if (at >= mFieldsEnd) {
        return EEnd::asWritten;
    }
    mStrayAt = at;
    return EEnd::strayData;
}

void CRecordFrame::EndFieldsAt(const UInt8* bytes, SInt32 length, SInt32 at, SInt32 next) {
    mFieldsEnd = at;
    mRecordNext = std::min(next, length);
    mLineEndInside = -1;
    mRawEnd = std::min(mRawEnd, at);
    // Where the next record's code follows the fields on their line, a number in the writer's
    // form could run into it: numbers near the end are read the careful way.
    const bool endsAtMark = at >= length || bytes[at] == '\r' || bytes[at] == ';';
    mFastRoom = endsAtMark ? UFieldReader::kRoom : kNoFastRoom;
}

bool CRecordFrame::OnlyBlanksAfter(const UInt8* bytes, SInt32 length) const {
    for (SInt32 at = std::max(mRecordNext, 0); at < length; ++at) {
        if (!UFieldReader::IsSeparator(bytes[at]) && bytes[at] != kCR && bytes[at] != '\t') {
            return false;
        }
    }
    return true;
}
