#include "UFonts.h"

#include "FontRegistry.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Name(SInt16 number) {
    unsigned char name[256];
    std::fill(std::begin(name), std::end(name), 'x');
    UFonts::GetFontNameFromNumber(number, name);
    return std::string(reinterpret_cast<const char*>(name + 1), name[0]);
}

SInt16 Number(const std::string& name) {
    unsigned char counted[256] = {static_cast<unsigned char>(name.size())};
    std::copy(name.begin(), name.end(), counted + 1);
    return UFonts::GetFontNumberFromName(counted);
}

} // namespace

// Before it is installed a family is unknown, which has no number (see below); fonts stay installed
// for the rest of the process, so only the installed half is checked here.
TEST(UFonts, AnInstalledFamilyHasANumber) {
    FontRegistry::ActivateFolder(KS_TEST_DATA_DIR "/fonts");
    const SInt16 number = Number("KSTestGlyphs");
    EXPECT_NE(number, 0);
    EXPECT_EQ(Name(number), "KSTestGlyphs");
}

TEST(UFonts, NameOfANumberGivesTheNumberBack) {
    FontRegistry::ActivateFolder(KS_TEST_DATA_DIR "/fonts");
    for (const std::string& family : FontRegistry::Shared().Families()) {
        const SInt16 number = Number(family);
        EXPECT_NE(number, 0) << family;
        EXPECT_EQ(Number(Name(number)), number) << family;
    }
}

TEST(UFonts, UnknownNameIsTheSystemFontAndUnknownNumberHasNoName) {
    EXPECT_EQ(Number("No Such Family"), 0);
    EXPECT_EQ(Number(""), 0);
    EXPECT_EQ(Name(-1), "");
    EXPECT_EQ(Name(FontRegistry::kFirstHashedNumber - 1), "");
    EXPECT_FALSE(Name(0).empty()); // the system font
}
