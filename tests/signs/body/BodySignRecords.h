#pragma once
// A body sign's record as a score writes it, and read back through the sign registry.

#include "CHandleStream.h"
#include "LView.h"
#include "SignRegistry.h"
#include "globals.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// Each folder of sign tests keeps its helpers apart: they share one test program.
namespace bodysigns {

// Positions are taken within a container: a sign that stands in none is written from inside
// container.
inline std::string RecordOf(CSymbol& sign, LView* container) {
    const bool visiting = sign.GetSuperView() == nullptr;
    if (visiting) {
        sign.PutInside(container);
    }
    CHandleStream s;
    sign.WriteInfoToHandle(s, Point{0, 0});
    if (visiting) {
        sign.PutInside(nullptr);
    }
    const ByteBlock& b = s.GetDataHandle();
    return std::string(b.begin(), b.end());
}

// Reads a record of type code (a record without its tag line) at version; nullptr when what it
// makes is not a T.
template <class T>
std::unique_ptr<T> ReadRecord(const std::string& record, UInt8 code,
                              SInt16 version = SInt16(gVersionNumber)) {
    CHandleStream s(ByteBlock(record.begin(), record.end()));
    UInt8 read = 0;
    s >> read;
    EXPECT_EQ(read, code);
    const SElementReader reader = FindElementReader(read);
    if (reader.read == nullptr) {
        ADD_FAILURE() << "no reader for code " << int(read);
        return nullptr;
    }
    std::unique_ptr<CSymbol> sign(reader.read(s, version, nullptr));
    if (auto* t = dynamic_cast<T*>(sign.get())) {
        sign.release();
        return std::unique_ptr<T>(t);
    }
    return nullptr;
}

} // namespace bodysigns
