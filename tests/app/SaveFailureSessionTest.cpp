// Saving never loses a score. Every file the editor writes, written where the kernel refuses the
// bytes: at the first byte, in the middle, at the last ones. The old file stays byte for byte as it
// was, no temporary file is left beside it, the user is told why in words, and a score that was
// not saved stays marked changed. The refusal is real: a file size limit in a child process (the
// kernel's EFBIG, where a full disk gives ENOSPC), and where the machine lets us mount one, a
// small disk that is really full.

#include "CFileDesignator.h"
#include "CPreferencesFile.h"
#include "EditorSession.h"
#include "FileSizeLimit.h"
#include "LDialogBox.h"
#include "MacRoman.h"
#include "ScoreBuilder.h"
#include "ScriptedDialogAnswerer.h"
#include "ScriptedPrintDialogs.h"
#include "UFiles.h"
#include "UProgramSettings.h"

#include <QDir>
#include <QSettings>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

class SaveFailureSession : public EditorSession {
protected:
    void SetUp() override {
        EditorSession::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        ScoreBuilder::AddStaff(Score(), 40, 100, 3);
        Score().SetDirty(true);
        SaveAs("trio.ks");
        ASSERT_FALSE(doc->IsModified());
    }
    // One more staff: the score is changed and its text longer.
    void Change() {
        ScoreBuilder::AddStaff(Score(), 200 + 60 * mChanges++, 100, 2);
        Score().SetDirty(true);
    }
    // What the user was shown and what the document says of itself.
    std::string DocumentState() {
        std::string state = std::string(doc->IsModified() ? "changed" : "saved") + " as " + WindowTitle();
        for (const auto& alert : alerts.alerts) {
            state += "\n" + alert.title + ": " + MacRomanToUtf8(alert.message);
        }
        return state;
    }
    // Export of the whole score in format, under name in the session's folder.
    void Export(OSType format, const std::string& name) {
        CKSDoc::SetExportDialog(
            [format](LCommander*, ResIDT, bool&, bool&, SInt16& first, SInt16& last, OSType& chosen) {
                first = last = 0;
                chosen = format;
                return true;
            });
        ScriptedFileDialogs::SaveAnswer answer;
        answer.folder = mDir.path().toStdString();
        answer.typedName = name;
        dialogs.AnswerSave(answer);
        Choose(CKSDoc::cmd_Export);
    }
    std::string Folder() const { return mDir.path().toStdString(); }
    std::string WindowTitle() const {
        Str255 title;
        Window().GetDescriptor(title);
        return MacRomanToUtf8(title.View());
    }
    static void WriteBytes(const FSSpec& file, const std::string& bytes) {
        std::ofstream(file.path, std::ios::binary | std::ios::trunc) << bytes;
    }
    void WriteBytes(const std::string& name, const std::string& bytes) const {
        WriteBytes(File(name), bytes);
    }

    ScriptedPrintDialogs printDialogs;
    int mChanges = 0;
};

std::string Words(const std::string& path) {
    return "The file is too large for the disk: \u201C" + path + "\u201D could not be written.";
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Each writer, through the command the user gives (or the program's own entry point for the files
// it writes by itself), failing at each point; then, with no limit, succeeding.
TEST_F(SaveFailureSession, EveryWriterLeavesTheOldFileWholeWhereTheKernelRefusesTheBytes) {
    // Files the writers would replace, each with contents of its own.
    WriteBytes("other.ks", "an older score\r");
    for (const char* name : {"trio.png", "trio.jpg", "trio.pict", "trio.pdf"}) {
        WriteBytes(name, std::string("earlier picture ") + name);
    }
    gSavePalettePosition = true;
    ASSERT_TRUE(CPreferencesFile::WritePreferences());
    ASSERT_TRUE(UProgramSettings::Set("fileDialogs/lastFolder", "/an/earlier/folder"));
    const FSSpec prefs{PreferencesStore::Folder() + "/" + CPreferencesFile::kPrefFileName};
    const FSSpec settings{UProgramSettings::FilePath()};
    Change();

    enum class EKind { document, other, ownFile };
    struct SWriter {
        const char* what;
        FSSpec target;
        EKind kind;
        std::function<std::string()> write; // in the child: what was reported
    };
    // The command, then what the user was shown and what the document says of itself.
    const auto doing = [this](std::function<void()> command) {
        return [this, command] {
            command();
            return DocumentState();
        };
    };
    const auto exporting = [&](OSType format, const std::string& name) {
        return doing([this, format, name] { Export(format, name); });
    };
    const auto result = [](const FileResult& r) { return r ? std::string("written") : r.message; };
    const SWriter writers[] = {
        {"Save (Ctrl+S)", File("trio.ks"), EKind::document, doing([this] { Key('s', cmdKey); })},
        {"Save As a new name", File("fresh.ks"), EKind::document, doing([this] { SaveAs("fresh.ks"); })},
        {"Save As over another file", File("other.ks"), EKind::document,
         doing([this] { SaveAs("other.ks"); })},
        {"autosave", File("trio.ks"), EKind::document, doing([this] {
             clock.Advance(UInt32(gSaveInterval) + 1);
             doc->SpendTime(EventRecord{});
         })},
        {"Export PNG", File("trio.png"), EKind::other, exporting(kPNGFileType, "trio.png")},
        {"Export JPEG", File("trio.jpg"), EKind::other, exporting(kJPEGFileType, "trio.jpg")},
        {"Export picture", File("trio.pict"), EKind::other, exporting(kPICTFileType, "trio.pict")},
        {"Print to a PDF file", File("trio.pdf"), EKind::other, doing([this] {
             printDialogs.AcceptPrintIntoFile(File("trio.pdf").path);
             Choose(cmd_Print);
         })},
        {"preferences (Edit > Preferences, OK)", prefs, EKind::other, doing([] {
             gAutoSave = !gAutoSave; // shown in the dialog, kept by OK
             ScriptedDialogAnswerer answerer;
             answerer.Press(msg_OK);
             Choose(CKinescriberApp::cmd_Preferences);
         })},
        {"palette places", prefs, EKind::ownFile,
         [&] { return result(CPreferencesFile::WritePalettePreferences()); }},
        {"remembered folder", settings, EKind::ownFile,
         [&] { return result(UProgramSettings::Set("fileDialogs/lastFolder", Folder() + "/elsewhere")); }},
    };
    for (const SWriter& w : writers) {
        SCOPED_TRACE(w.what);
        const std::string folder = w.target.Folder();
        const bool existed = UFiles::FileExists(w.target);
        const std::string old = existed ? Bytes(w.target) : std::string();
        const std::string entries = FileSizeLimit::FolderEntries(folder);

        // Unlimited, the writer writes: that is how long its file is.
        const FileSizeLimit::SChildOutcome done = FileSizeLimit::RunLimited(FileSizeLimit::kNoLimit, w.write);
        ASSERT_TRUE(done.exited);
        const std::string written = Bytes(w.target);
        ASSERT_GT(written.size(), 2u);
        EXPECT_NE(written, old);
        if (w.kind == EKind::document) {
            EXPECT_TRUE(Contains(done.report, "saved as " + w.target.Name())) << done.report;
        } else if (w.kind == EKind::ownFile) {
            EXPECT_EQ(done.report, "written");
        }
        if (existed) {
            WriteBytes(w.target, old);
        } else {
            ASSERT_TRUE(UFiles::DeleteFile(w.target));
        }

        for (const std::uint64_t limit : {std::uint64_t(0), written.size() / 2, written.size() - 1}) {
            SCOPED_TRACE("refused past byte " + std::to_string(limit) + " of " +
                         std::to_string(written.size()));
            const FileSizeLimit::SChildOutcome failed = FileSizeLimit::RunLimited(limit, w.write);
            ASSERT_TRUE(failed.exited);
            EXPECT_TRUE(Contains(failed.report, Words(w.target.path))) << failed.report;
            if (w.kind == EKind::document) {
                // What autosave tells comes by itself, over whichever window: it names its score.
                const std::string which =
                    std::string(w.what) == "autosave"
                        ? "\u201Ctrio.ks\u201D was not saved automatically; the changes are "
                          "still in its window.\r"
                        : "";
                EXPECT_TRUE(
                    Contains(failed.report, "changed as trio.ks\nFile Save Error: " + which +
                                                "Error writing file.\r"
                                                "Error: the file is too large for the disk (error -1310)"))
                    << failed.report;
            }
            if (existed) {
                EXPECT_EQ(Bytes(w.target), old);
            } else {
                EXPECT_FALSE(UFiles::FileExists(w.target));
            }
            EXPECT_EQ(FileSizeLimit::FolderEntries(folder), entries);
        }
    }
    gSavePalettePosition = false;
}

// A failed autosave is told once, however often it fails; the score stays changed and Close asks
// about it. A save that succeeds ends the warning: the next failure is told again.
TEST_F(SaveFailureSession, AFailedAutosaveIsToldOnceUntilASaveSucceeds) {
    const std::string old = Bytes(File("trio.ks"));
    const std::string entries = FileSizeLimit::FolderEntries(Folder());
    Change();
    const FileSizeLimit::SChildOutcome outcome = FileSizeLimit::RunLimited(0, [&] {
        std::string seen;
        for (int i = 0; i < 3; ++i) {
            clock.Advance(UInt32(gSaveInterval) + 1);
            doc->SpendTime(EventRecord{});
            seen += std::to_string(alerts.alerts.size()) + (doc->IsModified() ? "c " : "s ");
        }
        seen += CloseAsks() ? "asked " : "not asked ";
        // Space again: Ctrl+S saves, and the warning is over.
        const rlimit none{RLIM_INFINITY, RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &none);
        Key('s', cmdKey);
        seen += std::to_string(alerts.alerts.size()) + (doc->IsModified() ? "c " : "s ");
        const std::string saved = Bytes(File("trio.ks"));
        // Full again: the next failure is told.
        const rlimit full{0, RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &full);
        Change();
        clock.Advance(UInt32(gSaveInterval) + 1);
        doc->SpendTime(EventRecord{});
        seen += std::to_string(alerts.alerts.size()) + (doc->IsModified() ? "c" : "s");
        return seen + (Bytes(File("trio.ks")) == saved ? " kept" : " lost");
    });
    ASSERT_TRUE(outcome.exited);
    EXPECT_EQ(outcome.report, "1c 1c 1c asked 1s 2c kept");
    EXPECT_EQ(FileSizeLimit::FolderEntries(Folder()), entries);
    EXPECT_NE(Bytes(File("trio.ks")), old); // the save in between wrote it
}

// A small disk, really full: Ctrl+S and Save As through the window fail aloud, the score's file
// stays as it was and the score stays changed; once there is room again Ctrl+S saves it. Needs a
// tmpfs, which only root may mount.
TEST_F(SaveFailureSession, OnAFullDiskSaveAndSaveAsFailAloudAndLoseNothing) {
    const std::string disk = Folder() + "/disk";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(disk)));
    if (::mount("tmpfs", disk.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") != 0) {
        GTEST_SKIP() << "cannot mount a small disk here (" << std::strerror(errno) << "): this needs root";
    }
    struct StUnmount {
        std::string at;
        ~StUnmount() { ::umount2(at.c_str(), MNT_DETACH); }
    } unmount{disk};

    ScriptedFileDialogs::SaveAnswer onDisk;
    onDisk.folder = disk;
    onDisk.typedName = "trio.ks";
    dialogs.AnswerSave(onDisk);
    ASSERT_TRUE(Choose(cmd_SaveAs));
    ASSERT_TRUE(alerts.alerts.empty());
    const FSSpec trio{disk + "/trio.ks"};
    const std::string old = Bytes(trio);
    ASSERT_FALSE(old.empty());

    // The rest of the disk filled.
    const int filler = ::open((disk + "/filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(filler, 0);
    const std::string block(4096, 'f');
    while (::write(filler, block.data(), block.size()) > 0) {
    }
    ASSERT_EQ(errno, ENOSPC);
    ::close(filler);

    Change();
    Key('s', cmdKey);
    ASSERT_EQ(alerts.alerts.size(), 1u);
    EXPECT_EQ(alerts.alerts[0].title, "File Save Error");
    EXPECT_EQ(MacRomanToUtf8(alerts.alerts[0].message),
              "Error writing file.\rError: the disk is full (error -34)\rThe disk is full: \u201C" +
                  trio.path + "\u201D could not be written.");
    EXPECT_EQ(Bytes(trio), old);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(FileSizeLimit::FolderEntries(disk), "filler trio.ks");

    ScriptedFileDialogs::SaveAnswer newName = onDisk;
    newName.typedName = "trio copy.ks";
    dialogs.AnswerSave(newName);
    Choose(cmd_SaveAs);
    ASSERT_EQ(alerts.alerts.size(), 2u);
    EXPECT_TRUE(Contains(MacRomanToUtf8(alerts.alerts[1].message),
                         "The disk is full: \u201C" + disk + "/trio copy.ks"))
        << alerts.alerts[1].message;
    EXPECT_EQ(FileSizeLimit::FolderEntries(disk), "filler trio.ks");
    EXPECT_EQ(WindowTitle(), "trio.ks");
    EXPECT_EQ(doc->GetFile(), trio);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(CloseAsks()); // the question at Close, answered Cancel

    ASSERT_EQ(::unlink((disk + "/filler").c_str()), 0);
    Key('s', cmdKey);
    EXPECT_EQ(alerts.alerts.size(), 2u);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_NE(Bytes(trio), old);
    EXPECT_EQ(FileSizeLimit::FolderEntries(disk), "trio.ks");
}

} // namespace
