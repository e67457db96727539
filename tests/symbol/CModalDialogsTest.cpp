/*
 * Checks that the stop, note and caution alerts each present one movable alert with a single OK
 * button. Desktop hooks and the recorder's callback write to one list, so a single comparison
 * proves the order around the alert.
 */
#include "CModalDialogs.h"

#include "AlertRecorder.h"
#include "UDesktop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Notes what happens to the desktop around each alert.
class DesktopLog {
public:
    // The hooks capture this, so the log must stay at its address until the destructor removes
    // them.
    DesktopLog()
        : mId(UDesktop::AddHooks([this] { events.push_back("deactivate"); },
                                 [this] { events.push_back("activate"); })) {}
    ~DesktopLog() { UDesktop::RemoveHooks(mId); }
    std::vector<std::string> events;

private:
    // Declared after events, so the list exists before the hooks that fill it are added.
    int mId;
};

} // namespace

TEST(CModalDialogs, EachKindShowsOneOkButtonBetweenDeactivateAndActivate) {
    using AlertFn = SInt16 (*)(const unsigned char*, const unsigned char*);
    struct SCase {
        AlertFn show;
        AlertType kind;
    };
    // The first byte is the length, 10. It is a literal of its own because C, a and f are hex
    // digits and would extend the escape.
    const unsigned char title[] = "\x0A"
                                  "Caf\x8E Error"; // Mac Roman bytes pass unchanged
    const unsigned char message[] = "\x10"
                                    "Line one\rand two";
    for (const SCase& c : {SCase{&CModalDialogs::StopAlert, kAlertStopAlert},
                           SCase{&CModalDialogs::NoteAlert, kAlertNoteAlert},
                           SCase{&CModalDialogs::CautionAlert, kAlertCautionAlert}}) {
        AlertRecorder recorder;
        DesktopLog desktop;
        recorder.whilePresented = [&](const SAlertRequest&) { desktop.events.push_back("alert"); };

        EXPECT_EQ(c.show(title, message), 1);

        EXPECT_EQ(desktop.events, (std::vector<std::string>{"deactivate", "alert", "activate"}));
        // Stops here on an empty list, before alerts[0] is read.
        ASSERT_EQ(recorder.alerts.size(), 1u);
        const SAlertRequest& shown = recorder.alerts[0];
        EXPECT_EQ(shown.kind, c.kind);
        EXPECT_EQ(shown.title, "Caf\x8E Error");
        EXPECT_EQ(shown.message, "Line one\rand two");
        EXPECT_EQ(shown.defaultText, "OK");
        EXPECT_TRUE(shown.cancelText.empty());
        EXPECT_TRUE(shown.otherText.empty());
        EXPECT_FALSE(shown.helpButton);
        EXPECT_TRUE(shown.movable);
        EXPECT_EQ(shown.defaultButton, 1);
        EXPECT_EQ(shown.cancelButton, 0);
    }
}
