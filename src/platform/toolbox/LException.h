#pragma once
// The framework's exception: an error code, with an optional message for the debugging output.

#include "MacErrors.h"
#include <exception>
#include <string>

class LException : public std::exception {
public:
    explicit LException(ExceptionCode code, std::string what = {});

    ExceptionCode GetErrorCode() const { return mErrorCode; }
    const char* what() const noexcept override { return mMessage.c_str(); }

private:
    ExceptionCode mErrorCode;
    std::string mMessage;
};

// Throws when the code is not noErr.
inline void ThrowIfOSErr_(SInt32 code) {
    if (code != noErr) {
        throw LException(code);
    }
}
