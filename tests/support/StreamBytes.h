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

// length bytes drawn from the alphabet, the same for the same seed.
inline std::string PseudoRandomBytes(UInt32& seed, int length, const std::string& alphabet) {
    std::string bytes;
    for (int i = 0; i < length; ++i) {
        seed = seed * 1103515245u + 12345u;
        bytes += alphabet[(seed >> 16) % alphabet.size()];
    }
    return bytes;
}

// 255 bytes with blanks, a CR and a comment mark inside.
inline std::string Longest() {
    std::string text(255, 'x');
    text[0] = ' ';
    text[100] = '\r';
    text[200] = '#';
    text[254] = ' ';
    return text;
}
