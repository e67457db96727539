// The Qt file dialogs: they start in the folder the program asks for, the open dialog lists what
// the filter accepts, the save dialog's format popup changes the name in the dialog and the reply.

#include "QtFileDialogService.h"
#include "UFiles.h"

#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <sys/stat.h>

namespace {

// Runs the action on the dialog once it is up (the service runs it modally); a dialog the action
// leaves open is cancelled, so that a failing test ends.
void WhenDialogShows(std::function<void(QFileDialog&)> action) {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            action(*dialog);
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the dialog stayed open";
                dialog->reject();
            }
        }
    });
    timer->start(10);
}

// Waits until the dialog's list has settled, unchanged for a second (the file system model reads
// folders in the background, which on a busy machine can take many seconds, and a file the dialog
// was told to select is listed before the rest of its folder: the wait only runs out when nothing is
// ever listed).
QStringList ListedNames(QFileDialog& dialog) {
    QAbstractItemModel* model = dialog.proxyModel();
    QElapsedTimer clock;
    clock.start();
    QStringList names;
    int stable = 0;
    while (clock.elapsed() < 60000 && stable < 50) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        const QModelIndex root = dialog.findChild<QAbstractItemView*>("listView")->rootIndex();
        if (!root.isValid()) {
            // Not yet in its folder: the view lists the file system's top ("/"), however long a
            // loaded machine leaves it there.
            stable = 0;
            continue;
        }
        QStringList now;
        for (int r = 0; r < model->rowCount(root); ++r) {
            now << model->index(r, 0, root).data().toString();
        }
        now.sort();
        stable = now == names && !now.isEmpty() ? stable + 1 : 0;
        names = now;
    }
    return names;
}

// The type column's word for a listed file.
QString TypeOf(QFileDialog& dialog, const QString& name) {
    QAbstractItemModel* model = dialog.proxyModel();
    const QModelIndex root = dialog.findChild<QAbstractItemView*>("listView")->rootIndex();
    for (int r = 0; r < model->rowCount(root); ++r) {
        if (model->index(r, 0, root).data().toString() == name) {
            return model->index(r, 2, root).data().toString();
        }
    }
    return QStringLiteral("(not listed)");
}

QString FilterShown(QFileDialog& dialog) {
    return dialog.findChild<QComboBox*>("fileTypeCombo")->currentText();
}

TEST(QtFileDialogService, OpenListsFoldersAndAcceptedFiles) {
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    for (const char* name : {"a.ks", "b.txt", "c.png"}) {
        ASSERT_TRUE(UFiles::ReplaceFile(FSSpec{folder + "/" + name}, ByteBlock{1}));
    }
    QDir(dir.path()).mkdir("sub.txt");
    QStringList listed;
    QString filter;
    QString type;
    QString startedIn;
    WhenDialogShows([&](QFileDialog& dialog) {
        startedIn = dialog.directory().absolutePath();
        listed = ListedNames(dialog);
        filter = FilterShown(dialog);
        type = TypeOf(dialog, "a.ks");
        dialog.findChild<QLineEdit*>("fileNameEdit")->setText("a.ks");
        static_cast<QDialog&>(dialog).accept();
    });
    QtFileDialogService service;
    std::vector<FSSpec> files;
    OpenFileRequest request{"Open Score", [](const FSSpec& f) { return f.Name().ends_with("ks"); },
                            true,         "Kinescriber score",
                            "*.ks",       folder};
    ASSERT_TRUE(service.AskOpenFiles(request, files));
    EXPECT_EQ(startedIn, dir.path());
    EXPECT_EQ(listed, (QStringList{"a.ks", "sub.txt"}));
    // The program's words, not the desktop's file type of another program's ".ks" files.
    EXPECT_EQ(filter.toStdString(), "Kinescriber score (*.ks)");
    EXPECT_EQ(type.toStdString(), "Kinescriber score");
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].Name(), "a.ks");
}

// The score's entry lists scores whatever case their extension is in, and with a blank after it: the
// file being saved over is among them.
TEST(QtFileDialogService, SavePopupChangesTheNameAndTheFilesListed) {
    QTemporaryDir dir;
    for (const char* name : {"Duet.ks", "Duet.png", "PROBE.KS", "name.ks ", "notes.txt"}) {
        ASSERT_TRUE(UFiles::ReplaceFile(FSSpec{dir.filePath(name).toStdString()}, ByteBlock{1}));
    }
    const std::vector<SaveFormat> formats = {{FourCC("TEXT"), "Kinescriber score", ".ks", "*.ks"},
                                             {FourCC("JPEG"), "JPEG picture", ".jpg", "*.jpg"},
                                             {FourCC("PNGf"), "PNG picture", ".png", "*.png"}};
    QStringList shown;
    QStringList filters;
    QStringList listed;
    QString type;
    std::vector<OSType> told;
    QString startedIn;
    WhenDialogShows([&](QFileDialog& dialog) {
        auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
        auto* combo = dialog.findChild<QComboBox*>("fileTypeCombo");
        ASSERT_NE(combo, nullptr);
        const auto choose = [&](int i) {
            combo->setCurrentIndex(i);
            emit combo->activated(i);
            emit combo->textActivated(combo->currentText());
            shown << name->text();
        };
        startedIn = dialog.directory().absolutePath();
        shown << name->text();
        filters << FilterShown(dialog);
        listed << ListedNames(dialog);
        type = TypeOf(dialog, "Duet.ks");
        choose(2);
        filters << FilterShown(dialog);
        listed << ListedNames(dialog);
        type += " / " + TypeOf(dialog, "Duet.png");
        choose(0);
        listed << ListedNames(dialog);
        choose(2);
        static_cast<QDialog&>(dialog).accept();
    });
    QtFileDialogService service;
    SaveFileRequest request{
        "Save Kinescriber Score", "PROBE.KS", formats, FourCC("TEXT"), [&](OSType t) { told.push_back(t); },
        dir.path().toStdString()};
    SaveFileReply reply;
    ASSERT_TRUE(service.AskSaveFile(request, reply));
    // The folder the program chose, with the proposed name; the score's entry gives it back.
    EXPECT_EQ(startedIn, dir.path());
    EXPECT_EQ(shown, (QStringList{"PROBE.KS", "PROBE.png", "PROBE.KS", "PROBE.png"}));
    EXPECT_EQ(filters, (QStringList{"Kinescriber score (*.ks)", "PNG picture (*.png)"}));
    EXPECT_EQ(listed, (QStringList{"Duet.ks", "PROBE.KS", "name.ks ", "Duet.png", "Duet.ks", "PROBE.KS",
                                   "name.ks "}));
    EXPECT_EQ(type.toStdString(), "Kinescriber score / PNG picture");
    EXPECT_EQ(told, (std::vector<OSType>{FourCC("PNGf"), FourCC("TEXT"), FourCC("PNGf")}));
    EXPECT_EQ(reply.file.path, dir.filePath("PROBE.png").toStdString());
    EXPECT_EQ(reply.format, FourCC("PNGf"));
    EXPECT_FALSE(reply.replacing);
}

// Names that are not UTF-8 (Latin-1 bytes): Qt's own list passes over them, so they are listed
// under it, each odd byte marked; a folder of such a name opens in the dialog, which then lists what
// it holds, and a file is chosen from either list by its bytes.
class OddNamesDialog : public ::testing::Test {
protected:
    void SetUp() override {
        mRoot = mDir.path().toStdString();
        mOddFolder = mRoot + "/M\xFCnchen";
        ASSERT_EQ(::mkdir(mOddFolder.c_str(), 0755), 0);
        for (const std::string& path :
             {mRoot + "/Solo.ks", mRoot + "/K\xF6ln Tanz.ks", mRoot + "/Brief \xE9.txt",
              mOddFolder + "/Tanz.ks", mOddFolder + "/Gr\xFC\xDF.ks"}) {
            ASSERT_TRUE(UFiles::ReplaceFile(FSSpec{path}, ByteBlock{1}));
        }
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(mOddFolder, ignored); // Qt's removal passes over such names
        std::filesystem::remove(mRoot + "/K\xF6ln Tanz.ks", ignored);
        std::filesystem::remove(mRoot + "/Brief \xE9.txt", ignored);
    }
    static QListWidget* OddList(QFileDialog& dialog) {
        return dialog.findChild<QListWidget*>("oddNamesList");
    }
    static QStringList OddNames(QFileDialog& dialog) {
        QStringList names;
        if (QListWidget* list = OddList(dialog); list != nullptr && list->isVisibleTo(&dialog)) {
            for (int i = 0; i < list->count(); ++i) {
                names << list->item(i)->text();
            }
        }
        return names;
    }
    static void Activate(QFileDialog& dialog, const QString& shown) {
        QListWidget* list = OddList(dialog);
        ASSERT_NE(list, nullptr);
        const QList<QListWidgetItem*> found = list->findItems(shown, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << shown.toStdString();
        emit list->itemActivated(found.front());
    }
    std::vector<FSSpec> Open(const std::string& startFolder) {
        QtFileDialogService service;
        std::vector<FSSpec> files;
        OpenFileRequest request{"Open Score", [](const FSSpec& f) { return f.Name().ends_with("ks"); },
                                true,         "Kinescriber score",
                                "*.ks",       startFolder};
        EXPECT_TRUE(service.AskOpenFiles(request, files));
        return files;
    }

    QTemporaryDir mDir;
    std::string mRoot;
    std::string mOddFolder;
};

TEST_F(OddNamesDialog, AFileOfSuchANameIsListedAndChosenByItsBytes) {
    QStringList listed;
    QStringList odd;
    WhenDialogShows([&](QFileDialog& dialog) {
        listed = ListedNames(dialog);
        odd = OddNames(dialog);
        Activate(dialog, QStringLiteral("K\\xF6ln Tanz.ks"));
    });
    EXPECT_EQ(Open(mRoot), std::vector<FSSpec>{FSSpec{mRoot + "/K\xF6ln Tanz.ks"}});
    EXPECT_EQ(listed, QStringList{"Solo.ks"});
    // The filter's choice holds here too: the text file is not listed.
    EXPECT_EQ(odd, (QStringList{"K\\xF6ln Tanz.ks", "M\\xFCnchen/"}));
}

TEST_F(OddNamesDialog, AFolderOfSuchANameOpensInTheDialogAndItsFilesAreChosen) {
    QStringList listed;
    QStringList odd;
    QStringList back;
    WhenDialogShows([&](QFileDialog& dialog) {
        Activate(dialog, QStringLiteral("M\\xFCnchen/"));
        listed = ListedNames(dialog);
        odd = OddNames(dialog);
        // Back out of it, as by a typed path or the parent button, and in again.
        dialog.setDirectory(QString::fromStdString(mRoot));
        back = OddNames(dialog);
        Activate(dialog, QStringLiteral("M\\xFCnchen/"));
        dialog.findChild<QLineEdit*>("fileNameEdit")->setText("Tanz.ks");
        static_cast<QDialog&>(dialog).accept();
    });
    EXPECT_EQ(Open(mRoot), std::vector<FSSpec>{FSSpec{mOddFolder + "/Tanz.ks"}});
    EXPECT_EQ(listed, QStringList{"Tanz.ks"});
    EXPECT_EQ(odd, QStringList{"Gr\\xFC\\xDF.ks"});
    EXPECT_EQ(back, (QStringList{"K\\xF6ln Tanz.ks", "M\\xFCnchen/"}));

    // Started in that folder (the folder of the score in front), the dialog shows it at once.
    WhenDialogShows([&](QFileDialog& dialog) {
        listed = ListedNames(dialog);
        Activate(dialog, QStringLiteral("Gr\\xFC\\xDF.ks"));
    });
    EXPECT_EQ(Open(mOddFolder), std::vector<FSSpec>{FSSpec{mOddFolder + "/Gr\xFC\xDF.ks"}});
    EXPECT_EQ(listed, QStringList{"Tanz.ks"});
}

// Save As of a score of such a name, in a folder of such a name: Return gives the score's own file,
// and a picture format keeps the name's bytes with the picture's extension.
TEST_F(OddNamesDialog, SaveGivesBackTheProposedNamesBytes) {
    const std::vector<SaveFormat> formats = {{FourCC("TEXT"), "Kinescriber score", ".ks", "*.ks"},
                                             {FourCC("PNGf"), "PNG picture", ".png", "*.png"}};
    for (const int format : {0, 1}) {
        SCOPED_TRACE(format);
        QString proposed;
        WhenDialogShows([&](QFileDialog& dialog) {
            proposed = dialog.findChild<QLineEdit*>("fileNameEdit")->text();
            if (format == 1) {
                auto* combo = dialog.findChild<QComboBox*>("fileTypeCombo");
                combo->setCurrentIndex(1);
                emit combo->activated(1);
                emit combo->textActivated(combo->currentText());
            }
            static_cast<QDialog&>(dialog).accept();
        });
        QtFileDialogService service;
        SaveFileRequest request{"Save Kinescriber Score", "Gr\xFC\xDF.ks", formats,
                                FourCC("TEXT"),           nullptr,         mOddFolder};
        SaveFileReply reply;
        ASSERT_TRUE(service.AskSaveFile(request, reply));
        EXPECT_EQ(proposed, QString::fromUtf8("Gr\uFFFD\uFFFD.ks"));
        EXPECT_EQ(reply.file.path, mOddFolder + (format == 0 ? "/Gr\xFC\xDF.ks" : "/Gr\xFC\xDF.png"));
    }
}

} // namespace
