// The window system the program asks Qt for: X wherever an X display is there, and also where the
// user asked for Wayland while an X server answers (said once on standard error); Wayland where only
// a Wayland display is; any other choice of the user's as it stands.

#include "QtPlatformChoice.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <ostream>

namespace {

struct SChoiceCase {
    const char* what;
    SPlatformSituation situation;
    const char* asked;       // "" when the program leaves the choice to the user or to Qt
    size_t argumentReplaced; // the "-platform NAME" value made to name what is asked, or 0
    bool told;               // whether standard error is told why Wayland is not used
};

void PrintTo(const SChoiceCase& c, std::ostream* os) {
    *os << c.what;
}

class PlatformChoice : public testing::TestWithParam<SChoiceCase> {};

TEST_P(PlatformChoice, AsksForXWhereAnXServerIsAndLeavesTheUsersOtherChoices) {
    const SChoiceCase& c = GetParam();
    const SPlatformChoice choice = QtPlatformToAskFor(c.situation);
    EXPECT_EQ(choice.platform, c.asked) << c.what;
    EXPECT_EQ(choice.argumentToReplace, c.argumentReplaced) << c.what;
    EXPECT_EQ(!choice.notice.empty(), c.told) << c.what;
}

const std::vector<std::string> kPlain = {"kinescriber"};

INSTANTIATE_TEST_SUITE_P(
    Cases, PlatformChoice,
    testing::Values(
        SChoiceCase{"an X session", {kPlain, "", ":0", "", true}, "xcb", 0, false},
        SChoiceCase{
            "a Wayland session with Xwayland", {kPlain, "", ":0", "wayland-0", true}, "xcb", 0, false},
        SChoiceCase{"a Wayland session without X", {kPlain, "", "", "wayland-0", false}, "wayland", 0, false},
        SChoiceCase{"no display at all", {kPlain, "", "", "", false}, "", 0, false},
        SChoiceCase{
            "Wayland chosen, Xwayland there", {kPlain, "wayland", ":0", "wayland-0", true}, "xcb", 0, true},
        SChoiceCase{
            "wayland-egl chosen, Xwayland there", {kPlain, "wayland-egl", ":1", "w", true}, "xcb", 0, true},
        SChoiceCase{
            "Wayland then X chosen as a list", {kPlain, "wayland;xcb", ":0", "w", true}, "xcb", 0, true},
        SChoiceCase{"Wayland chosen, DISPLAY naming no server",
                    {kPlain, "wayland", ":7", "wayland-0", false},
                    "",
                    0,
                    false},
        SChoiceCase{
            "Wayland chosen, no X display", {kPlain, "wayland", "", "wayland-0", false}, "", 0, false},
        SChoiceCase{"the user chose X", {kPlain, "xcb", "", "wayland-0", false}, "", 0, false},
        SChoiceCase{
            "the user chose a screenless platform", {kPlain, "offscreen", ":0", "", true}, "", 0, false},
        SChoiceCase{"Wayland chosen with -platform, Xwayland there",
                    {{"kinescriber", "-platform", "wayland", "a.ks"}, "", ":0", "wayland-0", true},
                    "xcb",
                    2,
                    true},
        SChoiceCase{"Wayland chosen with --platform, Xwayland there",
                    {{"kinescriber", "--platform", "wayland"}, "xcb", ":0", "wayland-0", true},
                    "xcb",
                    2,
                    true},
        SChoiceCase{"Wayland chosen with -platform, no X server",
                    {{"kinescriber", "-platform", "wayland"}, "", "", "wayland-0", false},
                    "",
                    0,
                    false},
        SChoiceCase{"X chosen with -platform over Wayland in the environment",
                    {{"kinescriber", "-platform", "xcb"}, "wayland", ":0", "wayland-0", true},
                    "",
                    0,
                    false},
        SChoiceCase{"-platform without a name is no choice",
                    {{"kinescriber", "-platform"}, "", ":0", "", true},
                    "xcb",
                    0,
                    false},
        SChoiceCase{"a score file named like the option's value",
                    {{"kinescriber", "wayland"}, "", ":0", "", true},
                    "xcb",
                    0,
                    false}),
    [](const testing::TestParamInfo<SChoiceCase>& info) { return "Case" + std::to_string(info.index); });

TEST(PlatformChoiceNotice, SaysWhereTheProgramRunsAndWhy) {
    const SPlatformChoice choice = QtPlatformToAskFor({kPlain, "wayland", ":3", "wayland-0", true});
    EXPECT_EQ(choice.notice,
              "kinescriber: runs on the X server at DISPLAY :3 rather than on Wayland itself, which was "
              "asked for: there its palettes could not keep their places and its dialogs, menus and keys "
              "do not hold up. It runs on Wayland itself only where no X server is there.");
}

// A server of the X display number listening on the abstract socket an X server opens; no file is
// made in the machine's shared socket folder.
class AbstractXSocket {
public:
    explicit AbstractXSocket(int number) {
        const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path + 1, path.data(), path.size());
        mFd = socket(AF_UNIX, SOCK_STREAM, 0);
        const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + path.size());
        mListening = mFd >= 0 && bind(mFd, reinterpret_cast<const sockaddr*>(&address), length) == 0 &&
                     listen(mFd, 4) == 0;
    }
    ~AbstractXSocket() {
        if (mFd >= 0) {
            close(mFd);
        }
    }
    bool Listening() const { return mListening; }

private:
    int mFd = -1;
    bool mListening = false;
};

TEST(XServerAnswers, OnlyWhereAServerListensOrTheDisplayIsOnAnotherHost) {
    // A display number far above those servers take, with nothing listening at first.
    int number = 48000 + int(getpid() % 1000);
    while (QtXServerAnswers(":" + std::to_string(number))) {
        ++number;
    }
    const std::string display = ":" + std::to_string(number);
    {
        AbstractXSocket server(number);
        ASSERT_TRUE(server.Listening());
        EXPECT_TRUE(QtXServerAnswers(display));
        EXPECT_TRUE(QtXServerAnswers(display + ".0"));
        EXPECT_TRUE(QtXServerAnswers("unix" + display));
    }
    EXPECT_FALSE(QtXServerAnswers(display)) << "the server gone";
    EXPECT_TRUE(QtXServerAnswers("localhost:10.0")) << "a forwarded display";
    EXPECT_FALSE(QtXServerAnswers(""));
    EXPECT_FALSE(QtXServerAnswers(":"));
    EXPECT_FALSE(QtXServerAnswers(":x1"));
}

} // namespace
