// The window system the program asks Qt for: X wherever an X display is there, Wayland where only
// a Wayland display is, and always what the user chose.

#include "QtPlatformChoice.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct SChoiceCase {
    const char* what;
    SPlatformSituation situation;
    const char* asked; // "" when the program leaves the choice to the user or to Qt
};

void PrintTo(const SChoiceCase& c, std::ostream* os) {
    *os << c.what;
}

class PlatformChoice : public testing::TestWithParam<SChoiceCase> {};

TEST_P(PlatformChoice, AsksForXWhereAnXDisplayIsAndLeavesTheUsersChoice) {
    EXPECT_EQ(QtPlatformToAskFor(GetParam().situation), GetParam().asked) << GetParam().what;
}

const std::vector<std::string> kPlain = {"kinescriber"};

INSTANTIATE_TEST_SUITE_P(
    Cases, PlatformChoice,
    testing::Values(SChoiceCase{"an X session", {kPlain, "", ":0", ""}, "xcb"},
                    SChoiceCase{"a Wayland session with Xwayland", {kPlain, "", ":0", "wayland-0"}, "xcb"},
                    SChoiceCase{"a Wayland session without X", {kPlain, "", "", "wayland-0"}, "wayland"},
                    SChoiceCase{"no display at all", {kPlain, "", "", ""}, ""},
                    SChoiceCase{"the user chose Wayland", {kPlain, "wayland", ":0", "wayland-0"}, ""},
                    SChoiceCase{"the user chose X", {kPlain, "xcb", "", "wayland-0"}, ""},
                    SChoiceCase{"the user chose Wayland with -platform",
                                {{"kinescriber", "-platform", "wayland", "a.ks"}, "", ":0", "wayland-0"},
                                ""},
                    SChoiceCase{"the user chose Wayland with --platform",
                                {{"kinescriber", "--platform", "wayland"}, "", ":0", "wayland-0"},
                                ""},
                    SChoiceCase{"-platform without a name is no choice",
                                {{"kinescriber", "-platform"}, "", ":0", ""},
                                "xcb"},
                    SChoiceCase{"a score file named like the option's value",
                                {{"kinescriber", "wayland"}, "", ":0", ""},
                                "xcb"}),
    [](const testing::TestParamInfo<SChoiceCase>& info) { return "Case" + std::to_string(info.index); });

} // namespace
