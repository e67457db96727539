/*
 * Takes a destroyed staff off its score's list and finds the centre line.
 */
#include "CStaff.h"

#include "CScore.h"
#include "globals.h"

CStaff::~CStaff() {
    if (auto* score = dynamic_cast<CScore*>(GetSuperView()); score != nullptr && IsExactly<CScore>(score)) {
        score->RemoveStaff(this);
    }
}

// With gSqSize 12, magnification 1, 2 interior and 1 exterior columns: 12 * 2 - 2 = 22.
SInt32 CStaff::CalcCenter() const {
    const SInt32 half = mInteriorColumns / 2;
    const SInt32 c = mLExteriorColumns != 0 ? static_cast<SInt32>(2 * gMagFactor) : 1;
    return gSqSize * (mLExteriorColumns + half) - c;
}
