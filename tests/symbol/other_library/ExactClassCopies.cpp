/*
 * Makes one heap object per class, handed over as base pointers that the virtual destructor lets
 * callers delete.
 */
#include "ExactClassCopies.h"

SExactBase* MakeBaseInOtherLibrary() {
    return new SExactBase;
}

SExactBase* MakeDerivedInOtherLibrary() {
    return new SExactDerived;
}

SExactBase* MakeOtherInOtherLibrary() {
    return new SExactOther;
}

SExactBase* MakeAnotherInOtherLibrary() {
    return new SAnother;
}
