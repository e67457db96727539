// The windows that only show something (Page Layout, About, Credits) have an OK button and no
// Cancel button: Escape closes them all the same, as Cancel would.

#include "CTanzoDialog.h"
#include "EditorSession.h"
#include "ScriptedDialogAnswerer.h"

#include <functional>

namespace {

constexpr UInt8 kEscape = 27;

using InformationWindows = EditorSession;

TEST_F(InformationWindows, EscapeClosesThemAsCancel) {
    struct Case {
        const char* window;
        std::function<void()> show;
    };
    const Case cases[] = {
        {"About", [] { ASSERT_TRUE(Choose(cmd_About)); }},
        {"Credits", [this] { app->ShowCredits(); }},
        {"Page Layout",
         [this] { EXPECT_FALSE(CTanzoDialog::ShowPageLayout(doc, CKSDoc::kPageLayoutDialogID, 1)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        ScriptedDialogAnswerer answerer;
        answerer.Key(kEscape);
        c.show();
        EXPECT_TRUE(answerer.Done());
        EXPECT_FALSE(answerer.RanDry()) << "Escape left the window open";
    }
}

} // namespace
