#pragma once
// Staves that take numbers of their own as a group of signs comes into a score or the clipboard
// (copied, pasted, dropped, or read from the clipboard of another copy of the program), and the
// signs on them: a sign on one of those staves takes its staff's new number, whether the sign
// comes before its staff or after it. A sign stands before its staff among the score's signs when
// it was made before the staff or sent to the back behind it, and is copied, written and read in
// that order.

#include "MacTypes.h"

#include <map>
#include <utility>
#include <vector>

class CSymbol;

class CStaffRenumbering {
public:
    // The staff numbered former where the group came from is numbered fresh now: the signs on
    // former met so far take fresh, and so do those met from now on.
    void StaffRenumbered(SInt32 former, SInt32 fresh);
    // A sign of the group, on the staff numbered former where the group came from. The sign must
    // outlive the renumbering.
    void SignMet(CSymbol& sign, SInt32 former);

private:
    std::map<SInt32, SInt32> mRenumbered;
    // The signs met, each with the number it came with.
    std::vector<std::pair<CSymbol*, SInt32>> mSigns;
};
