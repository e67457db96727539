#pragma once
// A stream's bytes as a string, a stream to read a string's bytes from, and the error a read
// throws.

#include "CHandleStream.h"
#include "LException.h"
#include "MacErrors.h"

#include <functional>
#include <string>

inline std::string Bytes(const CHandleStream& s) {
    const ByteBlock& b = s.GetDataHandle();
    return std::string(b.begin(), b.end());
}

inline CHandleStream Reader(const std::string& bytes) {
    return CHandleStream(ByteBlock(bytes.begin(), bytes.end()));
}

// The code of the LException that f throws, noErr when it throws none.
inline ExceptionCode CodeOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const LException& e) {
        return e.GetErrorCode();
    }
    return noErr;
}
