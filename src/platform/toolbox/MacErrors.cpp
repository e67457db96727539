/*
 * Turns numeric error codes into short phrases for the user. The phrases start in lower case and
 * carry no full stop, so that a caller can set them inside a sentence or append the number, as
 * ErrorInWordsWithCode does.
 */
#include "MacErrors.h"

std::string ErrorInWords(SInt32 code) {
    switch (code) {
    case noErr:
        return "no error";
    // Both codes mean that the data ran out, so they share one phrase; only the number tells them
    // apart.
    case readErr:
    case eofErr:
        return "the data ended before everything expected was read";
    case writErr:
        return "the data could not be written";
    case ioErr:
        // Files and printers alike: the particulars say which.
        return "reading or writing failed";
    case fnfErr:
        return "the file or folder could not be found";
    case dupFNErr:
        return "a file of that name is in the way";
    case paramErr:
        return "the data holds a value that is out of range or malformed";
    case permErr:
        return "permission was denied";
    case wPrErr:
        return "the disk is write-protected";
    case dskFulErr:
        return "the disk is full";
    case memFullErr:
    case nilHandleErr:
        return "there is not enough memory";
    case userCanceledErr:
        return "it was cancelled";
    case resNotFound:
        return "a resource the program needs is missing";
    case badFormatErr:
        return "the data is not in the expected format";
    case notAFileErr:
        return "a folder stands where a file was expected";
    case errFSNotAFolder:
        return "a file stands where a folder was expected";
    case fsDataTooBigErr:
        return "the file is too large for the disk";
    case errFSQuotaExceeded:
        return "your disk quota is used up";
    // Also takes err_AssertFailed, which has no phrase of its own: with its number it reads "an
    // unexpected fault occurred (error 1)".
    default:
        return "an unexpected fault occurred";
    }
}

std::string ErrorInWordsWithCode(SInt32 code) {
    return ErrorInWords(code) + " (error " + std::to_string(code) + ")";
}
