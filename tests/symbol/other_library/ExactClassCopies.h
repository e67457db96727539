#pragma once
// Classes defined wholly in a header, so that every binary that uses them holds its own type
// information for them. The shared library made from ExactClassCopies.cpp keeps its copies to
// itself (hidden visibility), as a plug-in or a library built with -Bsymbolic does: the objects
// it makes carry type information that is not the test program's.

#define KS_EXACT_CLASS_COPIES_API __attribute__((visibility("default")))

struct SExactBase {
    virtual ~SExactBase() = default;
};
struct SExactDerived : SExactBase {};
struct SExactOther : SExactBase {};
// A name of another length: its mangled name starts with another character.
struct SAnother : SExactDerived {};

// Objects of each class, made in the shared library; the caller owns them.
KS_EXACT_CLASS_COPIES_API SExactBase* MakeBaseInOtherLibrary();
KS_EXACT_CLASS_COPIES_API SExactBase* MakeDerivedInOtherLibrary();
KS_EXACT_CLASS_COPIES_API SExactBase* MakeOtherInOtherLibrary();
KS_EXACT_CLASS_COPIES_API SExactBase* MakeAnotherInOtherLibrary();
