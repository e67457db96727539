#pragma once
// Error codes carried by LException. Their values are the classic ones, because some are
// shown to the user ("Error: -43") and compared by number.

#include "MacTypes.h"

enum : SInt32 {
    noErr = 0,
    readErr = -19, // read past the end of the data
    writErr = -20,
    eofErr = -39, // end of file
    fnfErr = -43, // file not found
    ioErr = -36,
    dupFNErr = -48,
    paramErr = -50, // a value out of range, a malformed length
    permErr = -54,
    wPrErr = -44, // disk write-protected
    dskFulErr = -34,
    memFullErr = -108, // not enough memory
    nilHandleErr = -109,
    userCanceledErr = -128,
    resNotFound = -192, // resource not found
    badFormatErr = -206,
    notAFileErr = -1302,        // a folder where a file was expected
    fsDataTooBigErr = -1310,    // the file is larger than the disk takes (a file size limit)
    errFSNotAFolder = -1407,    // a file where a folder was expected
    errFSQuotaExceeded = -1425, // the user's share of the disk is used up
    err_AssertFailed = 1,
};

#include <string>

// What an error code means, in words a user can read ("the disk is full"); a code the program
// does not know gives a general phrase. Alerts put the number after it in brackets.
std::string ErrorInWords(SInt32 code);
// The words, then the number in brackets: "the disk is full (error -34)".
std::string ErrorInWordsWithCode(SInt32 code);
