// Edit > Preferences answered OK, with scores open in the editor: a score whose headers are empty
// takes the text style for its header, and is marked changed exactly when that changes what a save
// writes; Close then asks, and the saved file holds the new style. A score the answer leaves as it
// was, new or opened from its file, stays unmarked and Close asks nothing.

#include "CScore.h"
#include "EditorSession.h"
#include "FontRegistry.h"
#include "LDialogBox.h"
#include "ScriptedDialogAnswerer.h"

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr CommandT cmd_Headers = 6010;
constexpr PaneIDT kCenterHeader = 2507;
constexpr RGBColor kRed{0xFFFF, 0, 0};
constexpr RGBColor kBlack{0, 0, 0};

class PreferencesSession : public EditorSession {
protected:
    void SetUp() override {
        mSavedStyle = gTextStyle;
        mSavedDefault = gDefaultTextStyle;
        // The system font, which the program starts with when its text style's font is not
        // installed: a file holds it by its family's name, which reads back as another number.
        gTextStyle.tsFont = systemFont;
        gTextStyle.tsSize = 12;
        gTextStyle.tsFace = normal;
        gTextStyle.tsColor = kBlack;
        gDefaultTextStyle = gTextStyle;
        EditorSession::SetUp();
    }
    void TearDown() override {
        EditorSession::TearDown();
        gTextStyle = mSavedStyle;
        gDefaultTextStyle = mSavedDefault;
    }
    // The text style in a colour of its own, everything else as the scores' headers have it.
    static void TextStyleColoured(RGBColor color) { gTextStyle.tsColor = gDefaultTextStyle.tsColor = color; }
    void PreferencesOK() {
        ScriptedDialogAnswerer answerer;
        answerer.Press(msg_OK);
        ASSERT_TRUE(Choose(CKinescriberApp::cmd_Preferences));
        EXPECT_TRUE(answerer.Done());
        EXPECT_FALSE(answerer.RanDry());
        // The dialog took the window system's focus and gives it back to the score's window.
        Window().HostActivated(false);
        Window().HostActivated(true);
    }
    RGBColor HeaderColorInFile(const std::string& name) {
        dialogs.AnswerOpen({File(name)});
        EXPECT_TRUE(Choose(cmd_Open));
        doc = Newest();
        EXPECT_NE(doc, nullptr);
        return doc != nullptr ? doc->GetScore()->GetHeaderTextTrait().color : kRed;
    }

public:
    // The score saved under name, closed and opened again from its file.
    void Reopened(const std::string& name) {
        SaveAs(name);
        ASSERT_FALSE(CloseAsks());
        ASSERT_EQ(HeaderColorInFile(name), kBlack);
    }

private:
    TextStyle mSavedStyle;
    TextStyle mSavedDefault;
};

TEST_F(PreferencesSession, OnlyAScoreWhoseSavedHeaderStyleChangesIsMarked) {
    using Step = std::function<void(PreferencesSession&, const std::string&)>;
    const Step saved = [](PreferencesSession& s, const std::string& name) { s.SaveAs(name); };
    const Step reopened = [](PreferencesSession& s, const std::string& name) { s.Reopened(name); };
    const Step titled = [](PreferencesSession& s, const std::string& name) {
        ScriptedDialogAnswerer answerer;
        answerer.Type(kCenterHeader, "Solo").Press(msg_OK);
        ASSERT_TRUE(Choose(cmd_Headers));
        ASSERT_TRUE(answerer.Done());
        s.SaveAs(name);
    };
    struct Case {
        const char* score;
        Step prepare;
        RGBColor style; // the text style's colour when Preferences is answered OK
        bool changed;
    };
    const Case cases[] = {
        {"a new score saved, the same style", saved, kBlack, false},
        {"a score opened from its file, the same style", reopened, kBlack, false},
        {"a new score saved, a style that differs in colour alone", saved, kRed, true},
        {"a score opened from its file, a style that differs in colour alone", reopened, kRed, true},
        {"a score with a header text, a style that differs in colour alone", titled, kRed, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        TextStyleColoured(kBlack);
        ASSERT_TRUE(Choose(cmd_New));
        doc = Newest();
        const std::string name = "prefs" + std::to_string(++n) + ".ks";
        c.prepare(*this, name);
        ASSERT_FALSE(doc->IsModified());
        const std::string before = Bytes(File(name));

        TextStyleColoured(c.style);
        PreferencesOK();
        EXPECT_EQ(doc->IsModified(), c.changed);
        EXPECT_EQ(Window().GetModifiedMark(), c.changed);
        EXPECT_EQ(doc->GetScore()->GetHeaderTextTrait().color, c.changed ? c.style : kBlack);
        if (c.changed) {
            EXPECT_TRUE(Choose(cmd_Save));
        }
        EXPECT_EQ(Bytes(File(name)) != before, c.changed) << "the file says what the mark said";
        EXPECT_FALSE(CloseAsks());
        EXPECT_EQ(HeaderColorInFile(name), c.changed ? c.style : kBlack);
        EXPECT_FALSE(CloseAsks());
    }
    EXPECT_TRUE(alerts.alerts.empty());
}

} // namespace
