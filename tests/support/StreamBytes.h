#pragma once
// A stream's bytes as a string, and a stream to read a string's bytes from.

#include "CHandleStream.h"

#include <string>

inline std::string Bytes(const CHandleStream& s) {
    const ByteBlock& b = s.GetDataHandle();
    return std::string(b.begin(), b.end());
}

inline CHandleStream Reader(const std::string& bytes) {
    return CHandleStream(ByteBlock(bytes.begin(), bytes.end()));
}
