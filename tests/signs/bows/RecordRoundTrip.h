#pragma once
// A sign's record written, read back through the sign registry and written again.

#include "CScore.h"
#include "SignRegistry.h"
#include "StreamBytes.h"
#include "globals.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// Each folder of sign tests keeps its helpers apart: they share one test program.
namespace bowsigns {

// Writes sign, which stands in score, plainly and with tag lines on, and expects the bytes to be
// the fields after the tag; reads each record back at version, puts the copy where sign stands
// and expects it in the same frame, writing the same bytes. Returns the copy read from the plain
// record, nullptr when it could not be read as a T.
template <class T>
std::unique_ptr<T> ExpectRecordRoundTrip(CSymbol& sign, CScore* score, const std::string& tag,
                                         const std::string& fields, SInt16 version) {
    std::unique_ptr<T> plain;
    const Boolean verboseWas = gVerboseSave;
    for (const bool verbose : {false, true}) {
        gVerboseSave = verbose;
        CHandleStream out;
        sign.WriteInfoToHandle(out, Point{0, 0});
        const std::string bytes = Bytes(out);
        EXPECT_EQ(bytes, (verbose ? tag : std::string()) + fields);
        CHandleStream in = Reader(bytes);
        UInt8 code = 0;
        in >> code;
        const SElementReader reader = FindElementReader(code);
        if (reader.read == nullptr) {
            ADD_FAILURE() << "no reader for code " << int(code);
            break;
        }
        std::unique_ptr<CSymbol> read(reader.read(in, version, score));
        T* back = dynamic_cast<T*>(read.get());
        if (back == nullptr) {
            ADD_FAILURE() << "code " << int(code) << " not read as the class written";
            break;
        }
        SPoint32 at;
        sign.FindPanePositionInSuperView(at);
        back->PutInside(score, true);
        back->PlaceInSuperImageAt(at.h, at.v, false);
        Rect written, copy;
        sign.CalcPortFrameRect(written);
        back->CalcPortFrameRect(copy);
        EXPECT_EQ(copy, written);
        CHandleStream again;
        back->WriteInfoToHandle(again, Point{0, 0});
        EXPECT_EQ(Bytes(again), bytes);
        if (!verbose) {
            read.release();
            plain.reset(back);
        }
    }
    gVerboseSave = verboseWas;
    return plain;
}

} // namespace bowsigns
using namespace bowsigns;
