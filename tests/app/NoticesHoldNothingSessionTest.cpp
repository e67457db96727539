// A notice that autosave shows by itself stands beside its score and holds nothing back: while it
// waits, unanswered, every other score is still saved on time, the score it is about is handled as
// it says (another program's file is never written over, a copy without a file is not saved), keys
// typed into another score answer nothing, and it goes by itself once its cause has gone. Dialogs
// the user opened hold the other scores back no more. The editor runs headless through its own
// run loop (the idle passes of LApplication), on the virtual clock; autosave every second.

#include "CKinescriberApp.h"
#include "CModalDialogs.h"
#include "EditorSession.h"
#include "MacRoman.h"
#include "QtAlertPresenter.h"
#include "ScoreBuilder.h"
#include "ScriptedDialogAnswerer.h"
#include "TickClock.h"
#include "UDesktop.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTimer>

#include <cerrno>
#include <cstring>

#include <sys/mount.h>

namespace {

enum class ENotice { changedFile, copyWithoutFile, failedSave };

struct SNoticeCase {
    ENotice notice;
    const char* name;
    const char* title; // the notice's words (Mac Roman, as the program wrote them)
    const char* message;
};

const SNoticeCase kNotices[] = {
    {ENotice::changedFile, "ChangedFile",
     "\xD2"
     "A.ks\xD3 was changed by another program since it was last saved here; the changes here were not "
     "saved automatically.",
     "Use Save or Save As."},
    {ENotice::copyWithoutFile, "CopyWithoutFile",
     "\xD2"
     "A.ks (read in part)\xD3 is a copy without a file: it is not saved automatically.",
     "To keep your changes, save it with Save As\xC9"},
    {ENotice::failedSave, "FailedSave", "File Save Error",
     "\xD2"
     "A.ks\xD3 was not saved automatically; the changes are still in its window.\r"
     "Error writing file.\r"},
};

class NoticesHoldNothing : public EditorSession {
protected:
    void SetUp() override {
        EditorSession::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        gSaveInterval = 60; // ticks: a second
        gAutoSave = true;
        mB = doc;
        Change(*mB);
        SaveAs("B.ks");
        ASSERT_FALSE(mB->IsModified());
    }
    void TearDown() override {
        if (!mMount.empty()) {
            ::umount2(mMount.c_str(), MNT_DETACH);
        }
        gSaveInterval = mSavedInterval;
        gAutoSave = mSavedAutoSave;
        EditorSession::TearDown();
    }

    void Change(CKSDoc& score) {
        ScoreBuilder::AddStaff(*score.GetScore(), 40 + 60 * mChanges++, 100, 2);
        score.GetScore()->SetDirty(true);
    }
    SInt32 StavesInFile(const FSSpec& file) {
        SInt32 staves = -1;
        WithSavedScore(file, [&staves](CScore& score) { staves = score.GetStaffList().GetCount(); });
        return staves;
    }
    static SInt32 Staves(CKSDoc& score) { return score.GetScore()->GetStaffList().GetCount(); }
    void Write(const FSSpec& file, const std::string& bytes) {
        std::ofstream(file.path, std::ios::binary | std::ios::trunc) << bytes;
    }
    // An interval on the clock, then the run loop's idle passes, as the editor spends them.
    void Interval() {
        clock.Advance(UInt32(gSaveInterval));
        for (int i = 0; i < 3; ++i) {
            app->ProcessNextEvent();
        }
    }
    // Both timers start now, as when the two scores were opened together.
    void StartTimers() {
        for (CKSDoc* score : {mA, mB}) {
            score->SetNextSaveTime(TickCount() + UInt32(gSaveInterval));
        }
    }

    // Score A, changed, in the state that makes autosave show the notice at its next tick; the
    // bytes its file holds now (another program's, or the original a copy was read from).
    void MakeA(ENotice notice) {
        switch (notice) {
        case ENotice::changedFile:
            ASSERT_TRUE(Choose(cmd_New));
            mA = doc = Newest();
            Change(*mA);
            SaveAs("A.ks");
            mAFile = File("A.ks");
            Change(*mA);
            // A colleague's version lands on A.ks.
            Write(mAFile, Bytes(FSSpec{std::string(KS_TEST_DATA_DIR) + "/scores/direction-sheet.kscore"}));
            break;
        case ENotice::copyWithoutFile: {
            const std::string whole = Bytes(File("B.ks"));
            mAFile = File("A.ks");
            Write(mAFile, whole.substr(0, whole.size() * 2 / 3));
            dialogs.AnswerOpen({mAFile});
            ASSERT_TRUE(Choose(cmd_Open));
            mA = doc = Newest();
            ASSERT_TRUE(mA->IsPartlyRead());
            Change(*mA);
            break;
        }
        case ENotice::failedSave: {
            // A's folder becomes read-only under it: a small disk of its own, remounted so. Where
            // the machine lets no test mount one, the folder goes away instead: the save fails
            // as well.
            const std::string folder = mDir.path().toStdString() + "/shared";
            ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder)));
            if (::mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=1m") == 0) {
                mMount = folder;
            }
            ASSERT_TRUE(Choose(cmd_New));
            mA = doc = Newest();
            Change(*mA);
            ScriptedFileDialogs::SaveAnswer answer;
            answer.folder = folder;
            answer.typedName = "A.ks";
            dialogs.AnswerSave(answer);
            ASSERT_TRUE(Choose(cmd_SaveAs));
            mAFile = FSSpec{folder + "/A.ks"};
            ASSERT_FALSE(mA->IsModified());
            Change(*mA);
            if (!mMount.empty()) {
                ASSERT_EQ(::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0)
                    << std::strerror(errno);
            } else {
                ASSERT_TRUE(
                    QDir().rename(QString::fromStdString(folder), QString::fromStdString(folder + "-gone")));
                mAFile = FSSpec{folder + "-gone/A.ks"};
            }
            break;
        }
        }
        mTheirs = Bytes(mAFile);
    }
    // Whatever took A's file from it goes: the other program's version is moved aside, the folder
    // is writable again.
    void CauseGoes(ENotice notice) {
        switch (notice) {
        case ENotice::changedFile:
            // Saved over it, on purpose.
            alerts.answer = kAlertStdAlertOtherButton;
            doc = mA;
            mA->GetWindow()->Select();
            Key('s', cmdKey);
            alerts.answer = 0;
            break;
        case ENotice::copyWithoutFile: {
            ScriptedFileDialogs::SaveAnswer answer;
            answer.folder = mDir.path().toStdString();
            answer.typedName = "A-mended.ks";
            dialogs.AnswerSave(answer);
            doc = mA;
            mA->GetWindow()->Select();
            ASSERT_TRUE(Choose(cmd_SaveAs));
            break;
        }
        case ENotice::failedSave:
            if (!mMount.empty()) {
                ASSERT_EQ(::mount(nullptr, mMount.c_str(), nullptr, MS_REMOUNT, nullptr), 0)
                    << std::strerror(errno);
            } else {
                const std::string folder = mDir.path().toStdString() + "/shared";
                ASSERT_TRUE(
                    QDir().rename(QString::fromStdString(folder + "-gone"), QString::fromStdString(folder)));
                mAFile = FSSpec{folder + "/A.ks"};
            }
            Interval();
            break;
        }
    }

    CKSDoc* mA = nullptr;
    CKSDoc* mB = nullptr;
    FSSpec mAFile;
    std::string mTheirs;
    std::string mMount;
    int mChanges = 0;
    SInt32 mSavedInterval = gSaveInterval;
    Boolean mSavedAutoSave = gAutoSave;
};

class EachNotice : public NoticesHoldNothing, public ::testing::WithParamInterface<SNoticeCase> {};

std::string StandingText(const AlertRecorder& alerts) {
    std::string text;
    for (const std::string& title : alerts.StandingTitles()) {
        text += "[" + title + "]";
    }
    return text;
}

// A and B changed; A's notice comes at the first tick and is left unanswered. B is written at that
// tick and at the next one, A's file keeps the bytes that are in it, and A stays changed. Keys
// typed into B meanwhile answer nothing and write nothing. Once the cause has gone, the notice
// goes by itself.
TEST_P(EachNotice, StandsBesideItsScoreWhileEveryOtherScoreIsSavedOnTime) {
    const SNoticeCase& c = GetParam();
    MakeA(c.notice);
    if (HasFatalFailure()) {
        return;
    }
    Change(*mB);
    StartTimers();
    alerts.alerts.clear();
    LWindow* front = nullptr;
    alerts.whilePresented = [&front](const SAlertRequest&) { front = UDesktop::FetchTopRegular(); };

    Interval();
    alerts.whilePresented = nullptr;
    ASSERT_EQ(alerts.standing.size(), 1u) << "the notice stands unanswered";
    const AlertRecorder::SNotice& notice = alerts.standing.begin()->second;
    EXPECT_EQ(notice.request.title, c.title);
    EXPECT_EQ(notice.request.message.substr(0, std::strlen(c.message)), c.message) << notice.request.message;
    EXPECT_EQ(notice.request.defaultButton, 0) << "no key answers it";
    EXPECT_EQ(notice.over, mA->GetWindow()) << "it stands beside its own score";
    EXPECT_EQ(front, mA->GetWindow()) << "its score comes forward";
    EXPECT_EQ(StavesInFile(File("B.ks")), Staves(*mB)) << "B saved at the first tick";
    EXPECT_FALSE(mB->IsModified());

    // Keys typed into B while A's notice stands: none answers it, no save dialog, nothing written.
    doc = mB;
    mB->GetWindow()->Select();
    const size_t saveDialogs = dialogs.saveTitles.size();
    Type("ab\r ab\r");
    Key(27); // Escape, typed for B
    EXPECT_EQ(alerts.standing.size(), 1u) << "a key typed for B answered A's notice";
    EXPECT_EQ(dialogs.saveTitles.size(), saveDialogs);
    EXPECT_TRUE(Bytes(mAFile) == mTheirs);

    Change(*mB);
    Interval();
    EXPECT_EQ(StavesInFile(File("B.ks")), Staves(*mB)) << "B saved at the second tick";
    EXPECT_FALSE(mB->IsModified());
    EXPECT_EQ(alerts.standing.size(), 1u) << StandingText(alerts);
    EXPECT_EQ(alerts.alerts.size(), 1u) << "told once";
    EXPECT_TRUE(Bytes(mAFile) == mTheirs) << "A's file keeps the bytes that are in it";
    EXPECT_TRUE(mA->IsModified());
    // Nothing left beside the files (no temporary file of a write that did not end).
    const auto entries = [](const std::string& folder) {
        return QDir(QString::fromStdString(folder)).entryList(QDir::Files).join(' ').toStdString();
    };
    if (c.notice == ENotice::failedSave) {
        EXPECT_EQ(entries(mDir.path().toStdString()), "B.ks");
        EXPECT_EQ(entries(mAFile.path.substr(0, mAFile.path.rfind('/'))), "A.ks");
    } else {
        EXPECT_EQ(entries(mDir.path().toStdString()), "A.ks B.ks");
    }

    CauseGoes(c.notice);
    if (HasFatalFailure()) {
        return;
    }
    EXPECT_FALSE(mA->IsModified());
    EXPECT_TRUE(alerts.standing.empty())
        << "the notice is still up once its cause has gone: " << StandingText(alerts);
}

INSTANTIATE_TEST_SUITE_P(Autosave, EachNotice, ::testing::ValuesIn(kNotices),
                         [](const auto& info) { return std::string(info.param.name); });

// A notice still up when its score closes goes with it; the other score's notice stays.
TEST_F(NoticesHoldNothing, ANoticeGoesWithItsScore) {
    MakeA(ENotice::changedFile);
    StartTimers();
    Interval();
    ASSERT_EQ(alerts.standing.size(), 1u);
    doc = mA;
    mA->GetWindow()->Select();
    EXPECT_TRUE(CloseAsks(SaveChangesAnswer::DontSave));
    EXPECT_TRUE(alerts.standing.empty());
    EXPECT_TRUE(Bytes(mAFile) == mTheirs);
}

// The changed-file notice and Save's question say since when: "opened" for a score read from its
// file and not saved since, "last saved here" once it was.
TEST_F(NoticesHoldNothing, TheChangedFileNoticeSaysSinceWhen) {
    mAFile = File("A.ks");
    Write(mAFile, Bytes(FSSpec{std::string(KS_TEST_DATA_DIR) + "/scores/direction-sheet.kscore"}));
    dialogs.AnswerOpen({mAFile});
    ASSERT_TRUE(Choose(cmd_Open));
    mA = doc = Newest();
    Change(*mA);
    Write(mAFile, Bytes(File("B.ks")));
    StartTimers();
    alerts.alerts.clear();
    Interval();
    ASSERT_EQ(alerts.alerts.size(), 1u);
    EXPECT_EQ(alerts.alerts[0].title,
              "\xD2"
              "A.ks\xD3 was changed by another program since it was opened; the changes "
              "here were not saved automatically.");
    alerts.answer = kAlertStdAlertCancelButton;
    Key('s', cmdKey);
    ASSERT_EQ(alerts.alerts.size(), 2u);
    EXPECT_EQ(alerts.alerts[1].title, "\xD2"
                                      "A.ks\xD3 was changed by another program since it was opened.");
    alerts.answer = kAlertStdAlertOtherButton; // Save Over It
    Key('s', cmdKey);
    alerts.answer = 0;
    EXPECT_FALSE(mA->IsModified());
    Change(*mA);
    Write(mAFile, Bytes(File("B.ks")));
    alerts.answer = kAlertStdAlertCancelButton;
    Key('s', cmdKey);
    alerts.answer = 0;
    ASSERT_EQ(alerts.alerts.size(), 4u);
    EXPECT_EQ(alerts.alerts[3].title,
              "\xD2"
              "A.ks\xD3 was changed by another program since it was last saved here.");
}

// A notice names its score as the file system does: a name in UTF-8 keeps every letter.
TEST_F(NoticesHoldNothing, ANoticeNamesItsScoreAsTheFileSystemDoes) {
    ASSERT_TRUE(Choose(cmd_New));
    mA = doc = Newest();
    Change(*mA);
    SaveAs("Tanz f\u00FCr zwei \u0141\u00F3d\u017A.ks");
    Change(*mA);
    Write(File("Tanz f\u00FCr zwei \u0141\u00F3d\u017A.ks"), Bytes(File("B.ks")));
    StartTimers();
    alerts.shown.clear();
    Interval();
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(
        alerts.shown[0].title.rfind("\u201CTanz f\u00FCr zwei \u0141\u00F3d\u017A.ks\u201D was changed", 0),
        0u)
        << alerts.shown[0].title;
}

// With the Preferences dialog left open, a changed score is saved on time: the dialog's own run
// loop gives autosave its time.
TEST_F(NoticesHoldNothing, WithPreferencesOpenAChangedScoreIsSavedOnTime) {
    Change(*mB);
    mB->SetNextSaveTime(TickCount() + UInt32(gSaveInterval));
    const SInt32 staves = Staves(*mB);
    SInt32 stavesWhileOpen = -1;
    bool changedWhileOpen = true;
    ScriptedDialogAnswerer answerer;
    answerer.Do([this](LWindow&) { clock.Advance(UInt32(gSaveInterval)); })
        .Wait(3)
        .Do([&](LWindow&) {
            stavesWhileOpen = StavesInFile(File("B.ks"));
            changedWhileOpen = mB->IsModified();
        })
        .Press(msg_Cancel);
    ASSERT_TRUE(Choose(CKinescriberApp::cmd_Preferences));
    EXPECT_TRUE(answerer.Done());
    EXPECT_EQ(stavesWhileOpen, staves);
    EXPECT_FALSE(changedWhileOpen);
}

// A message box of the host, waiting in a loop of its own over score A (its save question, an error
// about it): B's autosave goes on meanwhile, A's waits for the answer.
TEST_F(NoticesHoldNothing, AMessageBoxOverOneScoreHoldsBackThatScoreOnly) {
    ASSERT_TRUE(Choose(cmd_New));
    mA = doc = Newest();
    Change(*mA);
    SaveAs("A.ks");
    Change(*mA);
    Change(*mB);
    StartTimers();
    const std::string aBefore = Bytes(File("A.ks"));
    const std::string bBefore = Bytes(File("B.ks"));
    QtAlertPresenter boxes(true);
    UAlerts::Presenter* recorder = UAlerts::SetPresenter(&boxes);
    bool bWritten = false;
    bool aWritten = true;
    bool boxCame = false;
    QTimer::singleShot(0, [this] { clock.Advance(UInt32(gSaveInterval)); });
    // Well over the dialogs' idle time of a quarter second.
    QTimer::singleShot(1500, [&] {
        bWritten = Bytes(File("B.ks")) != bBefore;
        aWritten = Bytes(File("A.ks")) != aBefore;
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            boxCame = true;
            box->reject();
        }
    });
    mA->GetWindow()->Select();
    CModalDialogs::NoteAlertShown("Print Error", "The score could not be printed.");
    UAlerts::SetPresenter(recorder);
    EXPECT_TRUE(boxCame);
    EXPECT_TRUE(bWritten) << "B waited for a box about A";
    EXPECT_FALSE(mB->IsModified());
    EXPECT_FALSE(aWritten) << "A was saved while a box about it waited for its answer";
    EXPECT_TRUE(mA->IsModified());
}

} // namespace
