// A score's file changed by another program is never written over without asking, and a window is
// what it says it is. The editor runs headless and is driven through its keys and menus; the file
// is changed by real tools in a shell (cp, mv, touch, dd, rm, tr) while the score is open. The
// save question, the dialogs and the clock are scripted; autosave runs at a one-second interval
// on the virtual clock.

#include "../app/EditorSession.h" // the headless editor, driven through its events and menus
#include "MacRoman.h"
#include "ScoreBuilder.h"
#include "TickClock.h"
#include "UDesktop.h"
#include "UFiles.h"

#include <QDir>

#include <QProcess>
#include <algorithm>
#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>

using namespace std::string_literals;

namespace {

class ChangedFile : public EditorSession {
protected:
    void SetUp() override {
        EditorSession::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        gSaveInterval = 60; // ticks: a second
        gAutoSave = true;
        doc->SetNextSaveTime(TickCount() + UInt32(gSaveInterval));
        Shell("cp '" + std::string(KS_TEST_DATA_DIR) + "/scores/direction-sheet.kscore' colleague.ks");
        ScoreBuilder::AddStaff(Score(), 40, 100, 3);
        Score().SetDirty(true);
        SaveAs("trio.ks");
        ASSERT_FALSE(doc->IsModified());
        mOurs = Bytes(File("trio.ks"));
    }
    void TearDown() override {
        gSaveInterval = mSavedInterval;
        gAutoSave = mSavedAutoSave;
        EditorSession::TearDown();
    }

    // Another program at work in the session's folder.
    void Shell(const std::string& command) {
        QProcess sh;
        sh.setWorkingDirectory(mDir.path());
        sh.start("/bin/sh", {"-c", QString::fromStdString(command)});
        ASSERT_TRUE(sh.waitForFinished(30000)) << command;
        ASSERT_EQ(sh.exitCode(), 0) << command << ": " << sh.readAllStandardError().toStdString();
    }
    // One more staff: the score is changed.
    void Change() {
        ScoreBuilder::AddStaff(Score(), 200 + 60 * mChanges++, 100, 2);
        Score().SetDirty(true);
    }
    SInt32 StavesInFile(const std::string& name) {
        SInt32 staves = -1;
        WithSavedScore(File(name), [&staves](CScore& score) { staves = score.GetStaffList().GetCount(); });
        return staves;
    }
    CKSDoc* Open(const std::string& name) {
        dialogs.AnswerOpen({File(name)});
        EXPECT_TRUE(Choose(cmd_Open));
        doc = Newest();
        return doc;
    }
    void CloseWithoutSaving() {
        if (doc->IsModified()) {
            CloseAsks(SaveChangesAnswer::DontSave);
        } else {
            Choose(cmd_Close);
        }
        UDeferredDelete::Flush();
        doc = Newest();
    }
    void Tick() {
        clock.Advance(UInt32(gSaveInterval));
        doc->SpendTime(EventRecord{});
    }
    std::string Title() const {
        Str255 title;
        Window().GetDescriptor(title);
        return MacRomanToUtf8(title.View());
    }
    std::string Exists(const std::string& name) const {
        return QFile::exists(QString::fromStdString(File(name).path)) ? "there" : "gone";
    }

    // How the next question about a changed file is answered (none: not at all); Save As saves
    // as trio-mine.ks.
    enum class EAnswer { none, cancel, saveOver, saveAs };
    void AnswerTheQuestion(EAnswer answer) {
        alerts.answer = answer == EAnswer::cancel     ? kAlertStdAlertCancelButton
                        : answer == EAnswer::saveOver ? kAlertStdAlertOtherButton
                                                      : kAlertStdAlertOKButton;
        if (answer == EAnswer::saveAs) {
            ScriptedFileDialogs::SaveAnswer mine;
            mine.folder = mDir.path().toStdString();
            mine.typedName = "trio-mine.ks";
            dialogs.AnswerSave(mine);
        }
    }

    std::string mOurs; // trio.ks as the session saved it
    int mChanges = 0;
    SInt32 mSavedInterval = gSaveInterval;
    Boolean mSavedAutoSave = gAutoSave;
};

// Said of a score opened from its file and not saved since, and of one saved here.
const std::string kChangedSinceOpened = "\xD2trio.ks\xD3 was changed by another program since it was opened.";
const std::string kChangedQuestion =
    "\xD2trio.ks\xD3 was changed by another program since it was last saved here.";
const std::string kChangedAnswers = "Save over it, Save As\xC9, or Cancel?";
const std::string kNotAutosaved =
    "\xD2trio.ks\xD3 was changed by another program since it was last saved here; the changes here were not "
    "saved automatically.";

// What other programs do to the file while the score is open: changes, and things that leave the
// bytes as they were (no question) or take the file away (written again).
struct SOtherProgram {
    const char* what;
    const char* command;
    bool changed;
};
const SOtherProgram kOtherPrograms[] = {
    {"replaced by another score (cp)", "cp colleague.ks trio.ks", true},
    {"a text file renamed over it (mv)", "printf 'notes for Tuesday\\n' > notes.txt && mv notes.txt trio.ks",
     true},
    {"one byte written in place, the size kept (dd)",
     "printf X | dd of=trio.ks bs=1 seek=60 conv=notrunc status=none", true},
    {"replaced and its time set back (cp -p, cp, touch -r)",
     "cp -p trio.ks then.ks && cp colleague.ks trio.ks && touch -r then.ks trio.ks", true},
    // The length and the modification time of the file that was read: only the inode's change
    // time tells, on a file last written hours ago, whose look is trusted without its bytes.
    {"one byte written in place, the time set back (dd, touch -r)",
     "cp -p trio.ks then.ks && printf X | dd of=trio.ks bs=1 seek=60 conv=notrunc status=none && "
     "touch -r then.ks trio.ks",
     true},
    {"replaced by a file of the same length and time (cp -p)",
     "cp trio.ks theirs.ks && printf X | dd of=theirs.ks bs=1 seek=60 conv=notrunc status=none && "
     "touch -r trio.ks theirs.ks && cp -p theirs.ks trio.ks",
     true},
    {"touched (touch)", "touch trio.ks", false},
    {"copied back with the same bytes (cp, mv)", "cp trio.ks same.ks && mv same.ks trio.ks", false},
    {"removed (rm)", "rm trio.ks", false},
};

// Ctrl+S on a score opened from its file, changed, while another program changes the file: the
// question over the score, each answer.
TEST_F(ChangedFile, SaveAsksBeforeWritingOverAFileAnotherProgramChanged) {
    Choose(cmd_Close);
    UDeferredDelete::Flush();
    for (const SOtherProgram& other : kOtherPrograms) {
        const std::vector<EAnswer> answers =
            other.changed ? std::vector{EAnswer::cancel, EAnswer::saveOver, EAnswer::saveAs}
                          : std::vector{EAnswer::none};
        for (const EAnswer answer : answers) {
            SCOPED_TRACE(std::string(other.what) + ", answered " + std::to_string(int(answer)));
            // Last written hours ago: the file's look alone vouches for what was read.
            std::ofstream(File("trio.ks").path, std::ios::binary | std::ios::trunc) << mOurs;
            Shell("touch -d '2 hours ago' trio.ks && rm -f trio-mine.ks");
            ASSERT_NE(Open("trio.ks"), nullptr);
            ASSERT_EQ(Title(), "trio.ks");
            Change();
            Shell(other.command);
            const std::string theirs = Bytes(File("trio.ks"));
            alerts.alerts.clear();
            LWindow* front = nullptr;
            alerts.whilePresented = [&front](const SAlertRequest&) { front = UDesktop::FetchTopRegular(); };
            AnswerTheQuestion(answer);
            const size_t saveDialogs = dialogs.saveTitles.size();
            Key('s', cmdKey);

            if (answer == EAnswer::none) {
                EXPECT_TRUE(alerts.alerts.empty()) << alerts.alerts.front().title;
                EXPECT_EQ(StavesInFile("trio.ks"), 2) << "written as ever";
                EXPECT_FALSE(doc->IsModified());
                CloseWithoutSaving();
                continue;
            }
            ASSERT_EQ(alerts.alerts.size(), 1u);
            const SAlertRequest& asked = alerts.alerts[0];
            EXPECT_EQ(asked.kind, kAlertCautionAlert);
            EXPECT_EQ(asked.title, kChangedSinceOpened);
            EXPECT_EQ(asked.message, kChangedAnswers);
            EXPECT_EQ(asked.defaultText, "Save As\xC9");
            EXPECT_EQ(asked.otherText, "Save Over It");
            EXPECT_EQ(asked.cancelText, "Cancel");
            EXPECT_EQ(asked.cancelButton, kAlertStdAlertCancelButton);
            EXPECT_EQ(front, &Window()) << "over the score";
            switch (answer) {
            case EAnswer::cancel:
                EXPECT_TRUE(Bytes(File("trio.ks")) == theirs);
                EXPECT_TRUE(doc->IsModified());
                EXPECT_EQ(Title(), "trio.ks");
                EXPECT_EQ(dialogs.saveTitles.size(), saveDialogs);
                break;
            case EAnswer::saveOver:
                EXPECT_EQ(StavesInFile("trio.ks"), 2);
                EXPECT_FALSE(doc->IsModified());
                EXPECT_EQ(Title(), "trio.ks");
                break;
            case EAnswer::saveAs:
                EXPECT_EQ(dialogs.saveTitles.size(), saveDialogs + 1);
                EXPECT_TRUE(Bytes(File("trio.ks")) == theirs);
                EXPECT_EQ(StavesInFile("trio-mine.ks"), 2);
                EXPECT_FALSE(doc->IsModified());
                EXPECT_EQ(Title(), "trio-mine.ks");
                break;
            case EAnswer::none:
                break;
            }
            alerts.answer = 0;
            alerts.whilePresented = nullptr;
            CloseWithoutSaving();
        }
    }
}

// Autosave never writes over a file another program changed: it tells once, keeps the score
// changed, and tells again only after a Save. Unchanged bytes, or no file at all, are written.
TEST_F(ChangedFile, AutosaveNeverWritesOverAFileAnotherProgramChangedAndTellsOnce) {
    for (const SOtherProgram& other : kOtherPrograms) {
        SCOPED_TRACE(other.what);
        // Over whatever another program left there: replacing it was agreed to in the dialog,
        // and nothing more is asked.
        alerts.alerts.clear();
        SaveAs("trio.ks");
        EXPECT_TRUE(alerts.alerts.empty()) << alerts.alerts.front().title;
        ASSERT_FALSE(doc->IsModified());
        Change();
        Shell(other.command);
        const std::string theirs = Bytes(File("trio.ks"));
        alerts.alerts.clear();
        Tick();
        if (!other.changed) {
            EXPECT_TRUE(alerts.alerts.empty()) << alerts.alerts.front().title;
            EXPECT_EQ(StavesInFile("trio.ks"), 1 + mChanges);
            EXPECT_FALSE(doc->IsModified());
            continue;
        }
        ASSERT_EQ(alerts.alerts.size(), 1u);
        EXPECT_EQ(alerts.alerts[0].kind, kAlertNoteAlert);
        EXPECT_EQ(alerts.alerts[0].title, kNotAutosaved);
        EXPECT_EQ(alerts.alerts[0].message, "Use Save or Save As.");
        EXPECT_TRUE(Bytes(File("trio.ks")) == theirs);
        EXPECT_TRUE(doc->IsModified());
        EXPECT_EQ(Title(), "trio.ks");

        Change();
        Tick();
        Tick();
        EXPECT_EQ(alerts.alerts.size(), 1u) << "told once";
        EXPECT_TRUE(Bytes(File("trio.ks")) == theirs);
        EXPECT_TRUE(doc->IsModified());

        // Saved over it: the next change by the other program is told again.
        alerts.answer = kAlertStdAlertOtherButton;
        Key('s', cmdKey);
        alerts.answer = 0;
        ASSERT_EQ(alerts.alerts.size(), 2u);
        EXPECT_EQ(alerts.alerts[1].title, kChangedQuestion);
        EXPECT_FALSE(doc->IsModified());
        Change();
        Shell(other.command);
        const std::string theirsAgain = Bytes(File("trio.ks"));
        Tick();
        ASSERT_EQ(alerts.alerts.size(), 3u);
        EXPECT_EQ(alerts.alerts[2].title, kNotAutosaved);
        EXPECT_TRUE(Bytes(File("trio.ks")) == theirsAgain);
        EXPECT_TRUE(doc->IsModified());
    }
}

// A score whose window is behind another's: what autosave tells of it comes over its own window.
TEST_F(ChangedFile, AutosaveTellsOverTheScoreItIsAbout) {
    CKSDoc* trio = doc;
    ASSERT_TRUE(Choose(cmd_New));
    ASSERT_NE(UDesktop::FetchTopRegular(), trio->GetWindow());
    ScoreBuilder::AddStaff(*trio->GetScore(), 300, 100, 2);
    trio->GetScore()->SetDirty(true);
    Shell("cp colleague.ks trio.ks");
    LWindow* front = nullptr;
    alerts.whilePresented = [&front](const SAlertRequest&) { front = UDesktop::FetchTopRegular(); };
    clock.Advance(UInt32(gSaveInterval));
    trio->SpendTime(EventRecord{});
    alerts.whilePresented = nullptr;
    ASSERT_EQ(alerts.alerts.size(), 1u);
    EXPECT_EQ(alerts.alerts[0].title, kNotAutosaved);
    EXPECT_EQ(front, trio->GetWindow());
}

// A score read exactly in a form files take in transit opens as its file, which Save and
// autosave write in the editor's own form; one read with repairs opens as a copy titled so, which
// Save saves only where the user says, and whose first autosave tells once that it has no file.
TEST_F(ChangedFile, AWindowIsWhatItSaysItIs) {
    const std::string sheet = std::string(KS_TEST_DATA_DIR) + "/scores/direction-sheet.kscore";
    // The editor's own form of the sheet: what any save of it writes.
    Shell("cp '" + sheet + "' own.ks");
    Open("own.ks");
    ASSERT_EQ(Title(), "own.ks");
    SaveAs("own.ks");
    const std::string own = Bytes(File("own.ks"));
    const SInt32 staves = StavesInFile("own.ks");
    CloseWithoutSaving();

    // Mailed from another system: line ends made LF.
    Shell("tr '\\r' '\\n' < own.ks > lf-copy.ks && cp lf-copy.ks lf-autosaved.ks");
    ASSERT_EQ(Bytes(File("lf-copy.ks")).find('\r'), std::string::npos);
    alerts.alerts.clear();
    Open("lf-copy.ks");
    EXPECT_EQ(Title(), "lf-copy.ks");
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->GetFile(), File("lf-copy.ks"));
    ASSERT_EQ(alerts.alerts.size(), 1u);
    EXPECT_EQ(alerts.alerts[0].title, "Score Opened");
    EXPECT_EQ(alerts.alerts[0].message,
              "\xD2lf-copy.ks\xD3: line ends were LF; read as written.\rSave writes the editor's own form.");
    const size_t saveDialogs = dialogs.saveTitles.size();
    Key('s', cmdKey);
    EXPECT_EQ(dialogs.saveTitles.size(), saveDialogs) << "no dialog";
    EXPECT_EQ(alerts.alerts.size(), 1u);
    EXPECT_TRUE(Bytes(File("lf-copy.ks")) == own);
    EXPECT_EQ(Title(), "lf-copy.ks");
    CloseWithoutSaving();

    // The same, changed and left to autosave.
    Open("lf-autosaved.ks");
    EXPECT_EQ(Title(), "lf-autosaved.ks");
    Change();
    alerts.alerts.clear();
    Tick();
    EXPECT_TRUE(alerts.alerts.empty()) << alerts.alerts.front().title;
    EXPECT_FALSE(doc->IsModified());
    const std::string autosaved = Bytes(File("lf-autosaved.ks"));
    EXPECT_NE(autosaved.find("\r\0"s), std::string::npos) << "the editor's own line ends";
    EXPECT_EQ(autosaved.find('\n'), std::string::npos);
    EXPECT_EQ(StavesInFile("lf-autosaved.ks"), staves + 1);
    CloseWithoutSaving();

    // Line ends made LF and one field mangled on the way: read with a repair.
    ASSERT_TRUE(QDir(mDir.path()).mkdir("mailed"));
    // The first field of the first direction sign made letters.
    std::string damaged = own;
    std::replace(damaged.begin(), damaged.end(), '\r', '\n');
    const std::string sign = "\n\0"s + "6\0 "s;
    const size_t field = damaged.find(sign) + sign.size();
    ASSERT_NE(field, std::string::npos + sign.size());
    damaged.replace(field, damaged.find("\0 "s, field) - field, "zz");
    std::ofstream(File("mailed/lf-copy.ks").path, std::ios::binary) << damaged;
    for (const bool saveAs : {false, true}) {
        SCOPED_TRACE(saveAs ? "autosave answered Save As" : "autosave answered Not Now");
        alerts.alerts.clear();
        Open("mailed/lf-copy.ks");
        ASSERT_EQ(alerts.alerts.size(), 1u);
        EXPECT_EQ(alerts.alerts[0].title, "Score Opened with Repairs");
        EXPECT_EQ(Title(), "lf-copy.ks (repaired)");
        EXPECT_TRUE(doc->IsModified());
        EXPECT_EQ(doc->GetFile(), FSSpec());

        if (!saveAs) {
            // Ctrl+S asks where, in the file's folder under a name of the copy's own; cancelled,
            // nothing is written.
            ScriptedFileDialogs::SaveAnswer cancel;
            cancel.cancel = true;
            dialogs.AnswerSave(cancel);
            const size_t before = dialogs.saveTitles.size();
            Key('s', cmdKey);
            ASSERT_EQ(dialogs.saveTitles.size(), before + 1);
            EXPECT_EQ(dialogs.shownNames.back(), "lf-copy (repaired).ks");
            EXPECT_EQ(dialogs.startFolders.back(), File("mailed").path);
            EXPECT_EQ(Title(), "lf-copy.ks (repaired)");
        }

        alerts.alerts.clear();
        alerts.answer = saveAs ? kAlertStdAlertOKButton : kAlertStdAlertCancelButton;
        ScriptedFileDialogs::SaveAnswer mended;
        mended.folder = mDir.path().toStdString();
        mended.typedName = "mended.ks";
        if (saveAs) {
            dialogs.AnswerSave(mended);
        }
        Tick();
        alerts.answer = 0;
        ASSERT_EQ(alerts.alerts.size(), 1u);
        EXPECT_EQ(alerts.alerts[0].kind, kAlertCautionAlert);
        EXPECT_EQ(alerts.alerts[0].title,
                  "\xD2lf-copy.ks (repaired)\xD3 is a copy without a file: it is not saved automatically.");
        EXPECT_EQ(alerts.alerts[0].message, "To keep your changes, save it with Save As\xC9");
        EXPECT_EQ(alerts.alerts[0].defaultText, "Save As\xC9");
        EXPECT_EQ(alerts.alerts[0].cancelText, "Not Now");
        EXPECT_TRUE(Bytes(File("mailed/lf-copy.ks")) == damaged);
        if (!saveAs) {
            EXPECT_TRUE(doc->IsModified());
            Tick();
            Tick();
            EXPECT_EQ(alerts.alerts.size(), 1u) << "told once";
            EXPECT_EQ(Title(), "lf-copy.ks (repaired)");
            CloseWithoutSaving();
            continue;
        }
        EXPECT_EQ(Title(), "mended.ks");
        EXPECT_FALSE(doc->IsModified());
        // From now on a file of its own, autosaved.
        Change();
        Tick();
        EXPECT_EQ(alerts.alerts.size(), 1u);
        EXPECT_FALSE(doc->IsModified());
        EXPECT_EQ(StavesInFile("mended.ks"), staves + 1);
        EXPECT_TRUE(Bytes(File("mailed/lf-copy.ks")) == damaged);
    }
}

// The colleague's copy lands on the score's file, by land (a child process), once the writer has
// our new bytes written and synced beside it and before the rename, when arrives is set.
class StColleagueAtTheLastLook {
public:
    StColleagueAtTheLastLook(const FSSpec& score, std::function<void()> land) {
        UFiles::SetPreparedHook([this, score, land = std::move(land)](const FSSpec& file) {
            if (arrives && file == score) {
                arrives = false;
                land();
                theirs = EditorSession::Bytes(score);
            }
        });
    }
    ~StColleagueAtTheLastLook() { UFiles::SetPreparedHook(nullptr); }
    StColleagueAtTheLastLook(const StColleagueAtTheLastLook&) = delete;
    StColleagueAtTheLastLook& operator=(const StColleagueAtTheLastLook&) = delete;

    bool arrives = false;
    std::string theirs;
};

// The writer's temporary files for trio.ks in the folder.
QStringList TemporariesOfTrio(const QString& folder) {
    QStringList found;
    for (const QString& entry : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
        if (UFiles::IsTemporaryNameOf("trio.ks", entry.toStdString())) {
            found << entry;
        }
    }
    return found;
}

ino_t Inode(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Ctrl+S while the colleague's copy lands between the write and the rename: the question comes
// with our bytes waiting in their temporary file and the colleague's in the score's file; each
// answer does what it says, and no temporary file stays.
TEST_F(ChangedFile, ACopyThatLandsWhileASaveIsWrittenIsAskedAboutBeforeItIsReplaced) {
    StColleagueAtTheLastLook colleague(File("trio.ks"), [this] { Shell("cp colleague.ks trio.ks"); });
    for (const EAnswer answer : {EAnswer::cancel, EAnswer::saveOver, EAnswer::saveAs}) {
        SCOPED_TRACE("answered " + std::to_string(int(answer)));
        SaveAs("trio.ks");
        ASSERT_FALSE(doc->IsModified());
        Change();
        const SInt32 ours = Score().GetStaffList().GetCount();
        alerts.alerts.clear();
        QStringList waiting;
        std::string waitingBytes;
        ino_t waitingInode = 0;
        std::string inFileWhileAsked;
        alerts.whilePresented = [&](const SAlertRequest&) {
            waiting = TemporariesOfTrio(mDir.path());
            if (waiting.size() == 1) {
                const std::string path = mDir.filePath(waiting[0]).toStdString();
                waitingBytes = Bytes(FSSpec{path});
                waitingInode = Inode(path);
            }
            inFileWhileAsked = Bytes(File("trio.ks"));
        };
        AnswerTheQuestion(answer);
        colleague.arrives = true;
        Key('s', cmdKey);
        alerts.answer = 0;
        alerts.whilePresented = nullptr;

        ASSERT_FALSE(colleague.arrives) << "the writer never had its bytes ready";
        ASSERT_EQ(alerts.alerts.size(), 1u);
        EXPECT_EQ(alerts.alerts[0].title, kChangedQuestion);
        ASSERT_EQ(waiting.size(), 1) << "our bytes wait beside the file";
        EXPECT_TRUE(inFileWhileAsked == colleague.theirs) << "the colleague's copy is whole while asked";
        EXPECT_NE(waitingBytes, colleague.theirs);
        EXPECT_TRUE(TemporariesOfTrio(mDir.path()).isEmpty())
            << TemporariesOfTrio(mDir.path()).join(' ').toStdString();
        switch (answer) {
        case EAnswer::cancel:
            EXPECT_TRUE(Bytes(File("trio.ks")) == colleague.theirs);
            EXPECT_TRUE(doc->IsModified());
            EXPECT_EQ(Score().GetStaffList().GetCount(), ours) << "ours stays in the window";
            break;
        case EAnswer::saveOver:
            EXPECT_EQ(Bytes(File("trio.ks")), waitingBytes);
            EXPECT_EQ(Inode(File("trio.ks").path), waitingInode) << "the waiting file renamed into place";
            EXPECT_EQ(StavesInFile("trio.ks"), ours);
            EXPECT_FALSE(doc->IsModified());
            break;
        case EAnswer::saveAs:
            EXPECT_TRUE(Bytes(File("trio.ks")) == colleague.theirs);
            EXPECT_EQ(StavesInFile("trio-mine.ks"), ours);
            EXPECT_EQ(Title(), "trio-mine.ks");
            EXPECT_FALSE(doc->IsModified());
            break;
        case EAnswer::none:
            ADD_FAILURE() << "every row answers the question";
            break;
        }
    }
}

// Autosave while the colleague's copy lands: nothing is written over it, the score stays changed,
// the notice names the score, and no temporary file stays.
TEST_F(ChangedFile, AutosaveNeverReplacesACopyThatLandsWhileItWrites) {
    StColleagueAtTheLastLook colleague(File("trio.ks"), [this] { Shell("cp colleague.ks trio.ks"); });
    Change();
    alerts.alerts.clear();
    colleague.arrives = true;
    Tick();
    ASSERT_FALSE(colleague.arrives) << "the writer never had its bytes ready";
    ASSERT_EQ(alerts.alerts.size(), 1u);
    EXPECT_EQ(alerts.alerts[0].title, kNotAutosaved);
    EXPECT_EQ(alerts.alerts[0].defaultButton, 0) << "no key typed for another window answers it";
    EXPECT_TRUE(Bytes(File("trio.ks")) == colleague.theirs);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(TemporariesOfTrio(mDir.path()).isEmpty())
        << TemporariesOfTrio(mDir.path()).join(' ').toStdString();
}

// Opening a score, or saving it under another name, removes what an interrupted save of it left
// beside it a while ago, and only that.
TEST_F(ChangedFile, OpeningOrSavingAScoreElsewhereRemovesWhatAnInterruptedSaveOfItLeft) {
    Choose(cmd_Close);
    UDeferredDelete::Flush();
    const auto put = [this](const std::string& name, std::int64_t age) {
        std::ofstream(File(name).path, std::ios::binary) << "half a score";
        const timespec then{std::time(nullptr) - age, 0};
        const timespec times[2] = {then, then};
        ASSERT_EQ(::utimensat(AT_FDCWD, File(name).path.c_str(), times, 0), 0);
    };
    put(".trio.ks.kinescriber-00c0ffee.tmp", UFiles::kLeftTemporaryAge + 60);
    put(".trio.ks.kinescriber-0000beef.tmp", 5);
    put(".colleague.ks.kinescriber-00c0ffee.tmp", UFiles::kLeftTemporaryAge + 60);
    dialogs.AnswerOpen({File("trio.ks")});
    ASSERT_TRUE(Choose(cmd_Open));
    ASSERT_NE(Newest(), nullptr);
    EXPECT_EQ(TemporariesOfTrio(mDir.path()).join(' ').toStdString(), ".trio.ks.kinescriber-0000beef.tmp");
    EXPECT_TRUE(QFile::exists(mDir.filePath(".colleague.ks.kinescriber-00c0ffee.tmp")));

    doc = Newest();
    put(".trio.ks.kinescriber-0badf00d.tmp", UFiles::kLeftTemporaryAge + 60);
    SaveAs("trio-elsewhere.ks");
    EXPECT_EQ(Title(), "trio-elsewhere.ks");
    EXPECT_EQ(TemporariesOfTrio(mDir.path()).join(' ').toStdString(), ".trio.ks.kinescriber-0000beef.tmp");
    EXPECT_TRUE(QFile::exists(mDir.filePath(".colleague.ks.kinescriber-00c0ffee.tmp")));
}

} // namespace
