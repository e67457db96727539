// Edit > Preferences answered OK, with scores open in the editor: a score whose headers are empty
// takes the text style for its header, and is marked changed exactly when that changes what a save
// writes; Close then asks, and the saved file holds the new style. A score the answer leaves as it
// was, new or opened from its file, stays unmarked and Close asks nothing.

#include "CScore.h"
#include "CTextOptionsDialog.h"
#include "EditorSession.h"
#include "FontRegistry.h"
#include "LDialogBox.h"
#include "LPopupButton.h"
#include "ScriptedDialogAnswerer.h"
#include "UFonts.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr CommandT cmd_Headers = 6010;
constexpr PaneIDT kCenterHeader = 2507;
constexpr PaneIDT kSecondTab = 8223;
constexpr PaneIDT kTextStyleButton = 8212;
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
    // Edit > Preferences, answered as the answerer's script says.
    void Preferences(ScriptedDialogAnswerer& answerer) {
        ASSERT_TRUE(Choose(CKinescriberApp::cmd_Preferences));
        EXPECT_TRUE(answerer.Done());
        EXPECT_FALSE(answerer.RanDry());
        // The dialog took the window system's focus and gives it back to the score's window.
        Window().HostActivated(false);
        Window().HostActivated(true);
    }
    void PreferencesOK() {
        ScriptedDialogAnswerer answerer;
        answerer.Press(msg_OK);
        Preferences(answerer);
    }
    // Preferences, its Text Style button, a family chosen from the text options dialog's font
    // popup (nothing else touched there), OK in both dialogs.
    void PreferencesWithFont(const std::string& family) {
        ScriptedDialogAnswerer answerer;
        answerer.Press(kSecondTab)
            .Press(kTextStyleButton)
            .Do([family](LWindow& d) {
                auto& fonts = dynamic_cast<LPopupButton&>(*d.FindPaneByID(CTextOptionsDialog::kFontPopup));
                const std::vector<Str255>& items = fonts.GetItems();
                const auto item = std::find(items.begin(), items.end(), Str255(family));
                ASSERT_NE(item, items.end()) << family;
                fonts.SetValue(SInt32(item - items.begin()) + 1);
            })
            .Press(msg_OK)  // the text options
            .Press(msg_OK); // the preferences
        Preferences(answerer);
    }
    TextTraitsRecord HeaderStyleInFile(const std::string& name) {
        dialogs.AnswerOpen({File(name)});
        EXPECT_TRUE(Choose(cmd_Open));
        doc = Newest();
        EXPECT_NE(doc, nullptr);
        return doc != nullptr ? doc->GetScore()->GetHeaderTextTrait() : TextTraitsRecord{};
    }
    RGBColor HeaderColorInFile(const std::string& name) { return HeaderStyleInFile(name).color; }

    // How a case's score comes to be in its file, unchanged: a new score saved; saved, closed and
    // opened again from its file; given a header text and saved.
    enum class Prepared { saved, reopened, titled };
    void Prepare(Prepared how, const std::string& name) {
        if (how == Prepared::titled) {
            ScriptedDialogAnswerer answerer;
            answerer.Type(kCenterHeader, "Solo").Press(msg_OK);
            ASSERT_TRUE(Choose(cmd_Headers));
            ASSERT_TRUE(answerer.Done());
        }
        SaveAs(name);
        if (how == Prepared::reopened) {
            ASSERT_FALSE(CloseAsks());
            ASSERT_EQ(HeaderColorInFile(name), kBlack);
        }
    }

private:
    TextStyle mSavedStyle;
    TextStyle mSavedDefault;
};

TEST_F(PreferencesSession, OnlyAScoreWhoseSavedHeaderStyleChangesIsMarked) {
    struct Case {
        const char* score;
        Prepared prepare;
        RGBColor style; // the text style's colour when Preferences is answered OK
        bool changed;
    };
    const Case cases[] = {
        {"a new score saved, the same style", Prepared::saved, kBlack, false},
        {"a score opened from its file, the same style", Prepared::reopened, kBlack, false},
        {"a new score saved, a style that differs in colour alone", Prepared::saved, kRed, true},
        {"a score opened from its file, a style that differs in colour alone", Prepared::reopened, kRed,
         true},
        {"a score with a header text, a style that differs in colour alone", Prepared::titled, kRed, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        TextStyleColoured(kBlack);
        ASSERT_TRUE(Choose(cmd_New));
        doc = Newest();
        const std::string name = "prefs" + std::to_string(++n) + ".ks";
        Prepare(c.prepare, name);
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

// Only another font chosen for the text style in Preferences, its size, face and colour as they
// were: a score without header texts takes the font for its header and is marked changed, and its
// saved file names the family. The family the style already has, chosen again, changes nothing.
TEST_F(PreferencesSession, AnotherFontAloneReachesAScoreWithoutHeaderTexts) {
    // The style's font is the system font, which the popup shows by its family's name; another
    // family of the same kind, in every installation.
    const auto familyOf = [](SInt16 number) {
        unsigned char counted[256];
        UFonts::GetFontNameFromNumber(number, counted);
        return std::string(reinterpret_cast<const char*>(counted + 1), counted[0]);
    };
    const std::string current = familyOf(systemFont);
    const std::string other = current == "DejaVu Serif" ? "DejaVu Sans" : "DejaVu Serif";
    ASSERT_TRUE(FontRegistry::Shared().HasFamilyExact(other));
    struct Case {
        const char* score;
        Prepared prepare;
        const std::string& family; // chosen in the text options dialog
        bool changed;
    };
    const Case cases[] = {
        {"a new score saved, another font", Prepared::saved, other, true},
        {"a score opened from its file, another font", Prepared::reopened, other, true},
        {"a new score saved, the same font chosen again", Prepared::saved, current, false},
        {"a score with a header text, another font", Prepared::titled, other, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        gTextStyle.tsFont = gDefaultTextStyle.tsFont = systemFont;
        ASSERT_TRUE(Choose(cmd_New));
        doc = Newest();
        const std::string name = "font" + std::to_string(++n) + ".ks";
        Prepare(c.prepare, name);
        ASSERT_FALSE(doc->IsModified());
        const TextTraitsRecord before = Score().GetHeaderTextTrait();
        const std::string bytesBefore = Bytes(File(name));

        PreferencesWithFont(c.family);
        EXPECT_EQ(familyOf(gTextStyle.tsFont), c.family);
        EXPECT_EQ(gTextStyle.tsSize, 12);
        EXPECT_EQ(gTextStyle.tsFace, normal);
        EXPECT_EQ(gTextStyle.tsColor, kBlack);
        EXPECT_EQ(doc->IsModified(), c.changed);
        EXPECT_EQ(Window().GetModifiedMark(), c.changed);
        const TextTraitsRecord header = Score().GetHeaderTextTrait();
        EXPECT_EQ(header.fontName.ToString(), c.changed ? other : before.fontName.ToString());
        EXPECT_EQ(header.size, before.size);
        EXPECT_EQ(header.style, before.style);
        EXPECT_EQ(header.color, before.color);
        if (c.changed) {
            EXPECT_TRUE(Choose(cmd_Save));
            EXPECT_EQ(bytesBefore.find(other), std::string::npos);
            EXPECT_NE(Bytes(File(name)).find(other), std::string::npos) << "the file names the family";
        }
        EXPECT_FALSE(CloseAsks());
        const TextTraitsRecord inFile = HeaderStyleInFile(name);
        EXPECT_EQ(inFile.fontName.ToString(), c.changed ? other : before.fontName.ToString());
        EXPECT_EQ(inFile.size, before.size);
        EXPECT_EQ(inFile.style, before.style);
        EXPECT_EQ(inFile.color, before.color);
        EXPECT_FALSE(CloseAsks());
    }
    EXPECT_TRUE(alerts.alerts.empty());
}

} // namespace
