/*
 * Each call records its half of the pairing and looks for the other half already recorded, so
 * whichever call comes later attaches the sign.
 */
#include "CStaffRenumbering.h"

#include "CSymbol.h"

void CStaffRenumbering::StaffRenumbered(SInt32 former, SInt32 fresh) {
    mRenumbered[former] = fresh;
    for (const auto& [sign, number] : mSigns) {
        if (number == former) {
            sign->AttachToStaff(fresh);
        }
    }
}

void CStaffRenumbering::SignMet(CSymbol& sign, SInt32 former) {
    mSigns.emplace_back(&sign, former);
    if (const auto it = mRenumbered.find(former); it != mRenumbered.end()) {
        sign.AttachToStaff(it->second);
    }
}
