// Whether an object's class is exactly a given one, where a shared library holds copies of the
// classes' type information.

#include "ExactClass.h"
#include "other_library/ExactClassCopies.h"

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

// Each object is held through a SExactBase pointer, so its class shows only in its run-time type
// information. Objects made by the library and objects made here go through the same table and
// must get the same answers.
TEST(ExactClass, ObjectsFromALibraryWithItsOwnTypeInformationAreKnownByTheirClass) {
    const std::unique_ptr<SExactBase> base(MakeBaseInOtherLibrary());
    const std::unique_ptr<SExactBase> derived(MakeDerivedInOtherLibrary());
    const std::unique_ptr<SExactBase> other(MakeOtherInOtherLibrary());
    const std::unique_ptr<SExactBase> another(MakeAnotherInOtherLibrary());
    // The library's type information must be a copy of its own, or this test shows nothing.
    ASSERT_NE(&typeid(*derived), &typeid(SExactDerived));
    // Addresses are compared because == on type_info may go by name and would then call two copies
    // equal.
    ASSERT_NE(&typeid(*base), &typeid(SExactBase));
    const SExactBase hereBase;
    const SExactDerived hereDerived;
    const SExactOther hereOther;
    const SAnother hereAnother;

    struct SCase {
        const char* what;
        const SExactBase* object;
        bool isBase, isDerived, isOther, isAnother;
    };
    // Each row has one true flag. The derived rows expect false for SExactBase, although a
    // dynamic_cast to it would succeed: being a subclass must not count.
    const SCase cases[] = {
        {"base from the library", base.get(), true, false, false, false},
        {"derived from the library", derived.get(), false, true, false, false},
        {"other from the library", other.get(), false, false, true, false},
        {"another from the library", another.get(), false, false, false, true},
        {"base from here", &hereBase, true, false, false, false},
        {"derived from here", &hereDerived, false, true, false, false},
        {"other from here", &hereOther, false, false, true, false},
        {"another from here", &hereAnother, false, false, false, true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        // For a library object this is the library's copy, so matching by address alone would fail
        // the first two rows.
        const std::type_info& type = typeid(*c.object);
        EXPECT_EQ(IsExactClass<SExactBase>(type), c.isBase);
        EXPECT_EQ(IsExactClass<SExactDerived>(type), c.isDerived);
        EXPECT_EQ(IsExactClass<SExactOther>(type), c.isOther);
        EXPECT_EQ(IsExactClass<SAnother>(type), c.isAnother);
    }
}
