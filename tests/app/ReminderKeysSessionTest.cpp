// A reminder that autosave shows by itself, the real box, while the user types into another score:
// it stands beside the copy's window without waiting, the keys reach it as the window system
// delivers them (to the window that has the keyboard), and none of them answers it or opens a save
// dialog.

#include "CKSDoc.h"
#include "EditorSession.h"
#include "MacRoman.h"
#include "PlatformKeys.h"
#include "QtNoticePresenter.h"
#include "ScoreBuilder.h"
#include "TickClock.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <string>

namespace {

class ReminderKeys : public EditorSession {
protected:
    void SetUp() override {
        EditorSession::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        gSaveInterval = 60;
        gAutoSave = true;
        // short2.ks broken off at two thirds: it opens as a copy without a file.
        ScoreBuilder::AddStaff(Score(), 40, 100, 3);
        ScoreBuilder::AddStaff(Score(), 300, 100, 3);
        Score().SetDirty(true);
        SaveAs("short2.ks");
        ASSERT_TRUE(Choose(cmd_Close));
        UDeferredDelete::Flush();
        const std::string whole = Bytes(File("short2.ks"));
        mCut = whole.substr(0, whole.size() * 2 / 3);
        std::ofstream(File("short2.ks").path, std::ios::binary | std::ios::trunc) << mCut;
        dialogs.AnswerOpen({File("short2.ks")});
        ASSERT_TRUE(Choose(cmd_Open));
        mCopy = Newest();
        ASSERT_NE(mCopy, nullptr);
        ASSERT_TRUE(mCopy->IsPartlyRead());
        // Another score in front, being typed into.
        ASSERT_TRUE(Choose(cmd_New));
        doc = Newest();
        ASSERT_NE(doc, mCopy);
        mCopy->SetNextSaveTime(TickCount() + UInt32(gSaveInterval));
        mRecorder = UNotices::SetPresenter(&mBoxes);
    }
    void TearDown() override {
        UNotices::SetPresenter(mRecorder);
        gSaveInterval = mSavedInterval;
        gAutoSave = mSavedAutoSave;
        EditorSession::TearDown();
    }
    QStringList Entries() const {
        return QDir(mDir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    std::string CopyTitle() const {
        Str255 title;
        mCopy->GetWindow()->GetDescriptor(title);
        return MacRomanToUtf8(title.View());
    }
    // The autosave tick of the copy: the reminder's box, which stands when the tick is over;
    // nullptr when none came.
    static QMessageBox* StandingBox() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(widget); box != nullptr && box->isVisible()) {
                return box;
            }
        }
        return nullptr;
    }
    QMessageBox* Tick() {
        clock.Advance(UInt32(gSaveInterval));
        mCopy->SpendTime(EventRecord{});
        QApplication::processEvents();
        return StandingBox();
    }

    CKSDoc* mCopy = nullptr;
    std::string mCut;
    QtNoticePresenter mBoxes{true};
    UNotices::Presenter* mRecorder = nullptr;
    SInt32 mSavedInterval = gSaveInterval;
    Boolean mSavedAutoSave = gAutoSave;
};

// "ab", Return, Space, again and again, typed for the other score while the reminder comes: the
// reminder stays up unanswered, no save dialog opens, no file is written; Escape then answers
// Not Now.
TEST_F(ReminderKeys, KeysTypedForAnotherScoreNeverAnswerTheReminder) {
    Type("ab\r");
    const QStringList before = Entries();
    const size_t saveDialogs = dialogs.saveTitles.size();
    QMessageBox* box = Tick();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isModal()) << "the reminder holds the program back";
    const QString text = box->text();
    // Where a window manager gives the new box the keyboard: the worst case.
    if (QGuiApplication::focusWindow() != box->windowHandle()) {
        box->activateWindow();
        QApplication::processEvents();
    }
    const bool hadKeyboard = QGuiApplication::focusWindow() == box->windowHandle();
    bool buttonIsDefault = false;
    for (QAbstractButton* button : box->buttons()) {
        auto* push = qobject_cast<QPushButton*>(button);
        buttonIsDefault = buttonIsDefault || (push != nullptr && push->isDefault());
    }
    for (int i = 0; i < 3; ++i) {
        PlatformKeys::Type(QStringLiteral("ab\r ab\r"));
        QApplication::processEvents();
    }
    const bool upAfterTyping = StandingBox() == box;
    PlatformKeys::Press(Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(StandingBox(), nullptr) << "Escape left the reminder up";
    EXPECT_TRUE(text.contains(QStringLiteral("short2.ks (read in part)"))) << text.toStdString();
    EXPECT_TRUE(hadKeyboard);
    EXPECT_FALSE(buttonIsDefault);
    EXPECT_TRUE(upAfterTyping) << "a key answered the reminder";
    EXPECT_EQ(dialogs.saveTitles.size(), saveDialogs) << "a save dialog opened";
    EXPECT_EQ(Entries(), before);
    EXPECT_EQ(Bytes(File("short2.ks")), mCut);
    EXPECT_EQ(CopyTitle(), "short2.ks (read in part)");
    EXPECT_TRUE(mCopy->IsModified());
}

// Save As… chosen in the reminder on purpose proposes a name of the copy's own, never the damaged
// original's, in the original's folder.
TEST_F(ReminderKeys, TheRemindersSaveAsNeverProposesTheOriginalsName) {
    ScriptedFileDialogs::SaveAnswer cancel;
    cancel.cancel = true;
    dialogs.AnswerSave(cancel);
    const size_t saveDialogs = dialogs.saveTitles.size();
    QMessageBox* box = Tick();
    ASSERT_NE(box, nullptr);
    for (QAbstractButton* button : box->buttons()) {
        if (button->text() == QStringLiteral("Save As\u2026")) {
            button->click();
        }
    }
    QApplication::processEvents();
    ASSERT_EQ(dialogs.saveTitles.size(), saveDialogs + 1);
    EXPECT_EQ(dialogs.shownNames.back(), "short2 (read in part).ks");
    EXPECT_EQ(dialogs.startFolders.back(), mDir.path().toStdString());
    EXPECT_EQ(Bytes(File("short2.ks")), mCut);
}

// The name a copy's Save As proposes, for the kinds of copy and the names a file may have.
TEST(CopyFileName, IsNeverTheOriginalsName) {
    struct SCase {
        const char* original;
        const char* kind;
        const char* proposed;
    };
    const SCase cases[] = {
        {"short2.ks", " (repaired)", "short2 (repaired).ks"},
        {"short2.ks", " (read in part)", "short2 (read in part).ks"},
        {"direction-sheet.kscore", " (repaired)", "direction-sheet.kscore (repaired).ks"},
        {".ks", " (repaired)", ".ks (repaired).ks"},
        {"trio", " (read in part)", "trio (read in part).ks"},
        // The original's extension as the name writes it.
        {"PROBE.KS", " (repaired)", "PROBE (repaired).KS"},
        {"name.ks ", " (repaired)", "name (repaired).ks "},
    };
    for (const SCase& c : cases) {
        EXPECT_EQ(CKSDoc::CopyFileName(c.original, c.kind), c.proposed) << c.original;
        EXPECT_NE(CKSDoc::CopyFileName(c.original, c.kind), c.original);
    }
}

} // namespace
