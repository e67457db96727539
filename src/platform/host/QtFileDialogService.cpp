#include "QtFileDialogService.h"

#include "LException.h"
#include "StQtModalDialog.h"

#include "UFiles.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSortFilterProxyModel>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The file system model's column of file types.
constexpr int kTypeColumn = 2;

// Lists folders and the files the filter accepts (all of them without one), and gives files the
// program's word for their type: the desktop's file types know other programs' files by the same
// names (a ".ks" file is a key store there).
class FilesProxy final : public QSortFilterProxyModel {
public:
    FilesProxy(std::function<bool(const FSSpec&)> filter, std::function<QString()> kind)
        : mFilter(std::move(filter)), mKind(std::move(kind)) {}

    QVariant data(const QModelIndex& index, int role) const override {
        if (index.column() == kTypeColumn && role == Qt::DisplayRole) {
            auto* model = qobject_cast<QFileSystemModel*>(sourceModel());
            const QString kind = mKind ? mKind() : QString();
            if (model != nullptr && !kind.isEmpty() && !model->isDir(mapToSource(index))) {
                return kind;
            }
        }
        return QSortFilterProxyModel::data(index, role);
    }

    // Lists again, after what the filter accepts has changed.
    void Refilter() { invalidateFilter(); }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
        auto* model = qobject_cast<QFileSystemModel*>(sourceModel());
        if (model == nullptr || !mFilter) {
            return true;
        }
        const QModelIndex index = model->index(row, 0, parent);
        if (model->isDir(index)) {
            return true;
        }
        try {
            return mFilter(FSSpec{QFile::encodeName(model->filePath(index)).toStdString()});
        } catch (const LException&) {
            return false;
        }
    }

private:
    std::function<bool(const FSSpec&)> mFilter;
    std::function<QString()> mKind;
};

// A filter of the dialog: the label with the pattern shown to the user, then the pattern Qt lists
// by, which it keeps out of sight (HideNameFilterDetails). That one lists every file: the proxy
// decides which show, and Qt's dialog, given a pattern with a suffix, would change the name's suffix
// to the chosen filter's by itself, where the program's own rule changes the name.
QString NameFilter(const std::string& label, const std::string& shown) {
    return QString::fromStdString(UFileDialogs::KindText(label, shown) + " (*)");
}

// Qt holds paths as text and leaves out of a folder's list every entry whose name is not UTF-8
// (U+FFFD, which it would show in its place, names another file). A folder whose path Qt cannot
// hold is opened here and shown to the dialog as the link the kernel keeps for the open folder
// (/proc/self/fd/N), whose path is plain; paths the dialog gives back are mapped back to the
// folder's own bytes.
class FolderAliases {
public:
    // One for the program's life: Qt's dialogs remember the last folder they showed, by its path;
    // an alias closed with its dialog would free its number for another file, and the next dialog
    // would take the same path for a folder it had already looked at (and not look again).
    static FolderAliases& Shared() {
        static FolderAliases shared;
        return shared;
    }
    FolderAliases() = default;
    FolderAliases(const FolderAliases&) = delete;
    FolderAliases& operator=(const FolderAliases&) = delete;
    ~FolderAliases() {
        for (const Alias& alias : mAliases) {
            ::close(alias.fd);
        }
    }

    // The path the dialog is given for a folder: its own where it is UTF-8.
    QString PathFor(const std::string& folder) {
        if (FSSpec::IsUtf8(folder)) {
            return QFile::decodeName(QByteArray::fromStdString(folder));
        }
        for (const Alias& alias : mAliases) {
            if (alias.bytes == folder) {
                return alias.path;
            }
        }
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) {
            return QString();
        }
        mAliases.push_back(Alias{fd, QStringLiteral("/proc/self/fd/%1").arg(fd), folder});
        return mAliases.back().path;
    }
    // The file system's bytes of a path the dialog gives.
    std::string BytesOf(const QString& path) const {
        for (const Alias& alias : mAliases) {
            if (path == alias.path || path.startsWith(alias.path + QLatin1Char('/'))) {
                return alias.bytes + QFile::encodeName(path.mid(alias.path.size())).toStdString();
            }
        }
        return QFile::encodeName(path).toStdString();
    }
    // As far as the name the save dialog gives back begins as the proposed name was shown, the
    // proposed name's own bytes are taken, and only what the user changed after that as typed (an
    // extension the format popup swapped, say).
    std::string BytesOf(const QString& path, const std::string& proposedName) const {
        const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
        const QString name = path.mid(slash + 1);
        const QString proposedShown = QFile::decodeName(QByteArray::fromStdString(proposedName));
        const std::string folder = slash < 0 ? std::string() : BytesOf(path.left(slash)) + "/";
        for (std::size_t kept = proposedName.size();; --kept) {
            const QString shown = QFile::decodeName(QByteArray::fromStdString(proposedName.substr(0, kept)));
            if (name.startsWith(shown) && proposedShown.startsWith(shown)) {
                return folder + proposedName.substr(0, kept) +
                       QFile::encodeName(name.mid(shown.size())).toStdString();
            }
        } // the empty start is the start of every name
    }

private:
    struct Alias {
        int fd;
        QString path;
        std::string bytes;
    };
    std::vector<Alias> mAliases;
};

// Under the dialog's own list, the entries of the folder it shows that Qt leaves out: folders, and
// the files the filter lists, each by its name with every odd byte marked. A folder opens in the
// dialog; a file is chosen as the dialog's Open chooses one.
class OddNamesList {
public:
    OddNamesList(QFileDialog& dialog, FolderAliases& aliases, std::function<bool(const FSSpec&)> filter)
        : mDialog(dialog), mAliases(aliases), mFilter(std::move(filter)) {
        auto* layout = qobject_cast<QGridLayout*>(dialog.layout());
        mLabel = new QLabel(QStringLiteral("Names that are not UTF-8 (each odd byte shown as \\x and two "
                                           "hexadecimal digits):"));
        mList = new QListWidget;
        mList->setObjectName(QStringLiteral("oddNamesList"));
        mList->setMaximumHeight(mList->fontMetrics().height() * 6);
        if (layout != nullptr) {
            const int row = layout->rowCount();
            layout->addWidget(mLabel, row, 0, 1, layout->columnCount());
            layout->addWidget(mList, row + 1, 0, 1, layout->columnCount());
        }
        // Every way into a folder (a double click, a typed path, the back and parent buttons, the
        // folder popup) sets the root of the dialog's file system model.
        if (auto* model = dialog.findChild<QFileSystemModel*>()) {
            QObject::connect(model, &QFileSystemModel::rootPathChanged, mList,
                             [this](const QString& folder) { Fill(mAliases.BytesOf(folder)); });
        }
        QObject::connect(mList, &QListWidget::itemActivated, mList, [this](QListWidgetItem* item) {
            const std::string path = item->data(Qt::UserRole).toByteArray().toStdString();
            if (item->data(Qt::UserRole + 1).toBool()) {
                mDialog.setDirectory(mAliases.PathFor(path));
            } else {
                mChosen = FSSpec{path};
                static_cast<QDialog&>(mDialog).done(QDialog::Accepted);
            }
        });
    }

    void Fill(const std::string& folder) {
        mList->clear();
        std::vector<std::pair<std::string, bool>> entries; // name, is a folder
        if (DIR* dir = ::opendir(folder.c_str())) {
            while (const dirent* entry = ::readdir(dir)) {
                const std::string name = entry->d_name;
                struct stat st {};
                if (FSSpec::IsUtf8(name) || ::stat((folder + "/" + name).c_str(), &st) != 0) {
                    continue;
                }
                const bool isFolder = S_ISDIR(st.st_mode);
                if (isFolder || Listed(FSSpec{folder + "/" + name})) {
                    entries.emplace_back(name, isFolder);
                }
            }
            ::closedir(dir);
        }
        std::sort(entries.begin(), entries.end());
        for (const auto& [name, isFolder] : entries) {
            auto* item = new QListWidgetItem(QString::fromStdString(FSSpec::ShownFileName(name)) +
                                             (isFolder ? QStringLiteral("/") : QString()));
            item->setData(Qt::UserRole, QByteArray::fromStdString(folder + "/" + name));
            item->setData(Qt::UserRole + 1, isFolder);
            mList->addItem(item);
        }
        mLabel->setVisible(!entries.empty());
        mList->setVisible(!entries.empty());
    }

    // Whether the filter lists the file; a filter that fails lists nothing (this runs from Qt's
    // signals, which no exception may cross).
    bool Listed(const FSSpec& file) const {
        try {
            return !mFilter || mFilter(file);
        } catch (const LException&) {
            return false;
        }
    }

    // The file chosen in the list, if one was.
    const std::optional<FSSpec>& Chosen() const { return mChosen; }

private:
    QFileDialog& mDialog;
    FolderAliases& mAliases;
    std::function<bool(const FSSpec&)> mFilter;
    QLabel* mLabel = nullptr;
    QListWidget* mList = nullptr;
    std::optional<FSSpec> mChosen;
};

} // namespace

bool QtFileDialogService::AskOpenFiles(const OpenFileRequest& request, std::vector<FSSpec>& outFiles) {
    StQtModalDialog modal;
    QFileDialog dialog(nullptr, QString::fromStdString(request.title));
    modal.Adopt(dialog);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(request.allowMultiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    const QString kind = QString::fromStdString(request.kindLabel);
    if (!kind.isEmpty()) {
        // The filter lists; the name filter only names what it lists.
        dialog.setOption(QFileDialog::HideNameFilterDetails);
        dialog.setNameFilter(NameFilter(request.kindLabel, request.kindPattern));
    }
    dialog.setProxyModel(new FilesProxy(request.filter, [kind] { return kind; })); // the dialog owns it
    FolderAliases& aliases = FolderAliases::Shared();
    OddNamesList oddNames(dialog, aliases, request.filter);
    dialog.setDirectory(aliases.PathFor(request.startFolder));
    oddNames.Fill(aliases.BytesOf(dialog.directory().absolutePath())); // where the root stayed as it was
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    outFiles.clear();
    if (oddNames.Chosen()) {
        outFiles.push_back(*oddNames.Chosen());
        return true;
    }
    for (const QString& path : dialog.selectedFiles()) {
        outFiles.push_back(FSSpec{aliases.BytesOf(path)});
    }
    return !outFiles.empty();
}

bool QtFileDialogService::AskSaveFile(const SaveFileRequest& request, SaveFileReply& outReply) {
    StQtModalDialog modal;
    QFileDialog dialog(nullptr, QString::fromStdString(request.title));
    modal.Adopt(dialog);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Qt's dialog asks whether to replace an existing file.
    QStringList filters;
    for (const SaveFormat& format : request.formats) {
        filters << NameFilter(format.label, format.pattern);
    }
    OSType format = request.initialFormat;
    int chosen = -1;
    if (!filters.isEmpty()) {
        dialog.setOption(QFileDialog::HideNameFilterDetails);
        dialog.setNameFilters(filters);
        for (std::size_t i = 0; i < request.formats.size(); ++i) {
            if (request.formats[i].type == format) {
                dialog.selectNameFilter(filters[int(i)]);
                chosen = int(i);
            }
        }
    }
    // The proxy lists the chosen format's files by the rule that recognises extensions in names: a
    // pattern of Qt's would hide "name.ks " (a blank at the end), the very file the user may be
    // saving over.
    const auto ofChosenFormat = [&](const FSSpec& file) {
        const std::string extension = chosen >= 0 ? request.formats[std::size_t(chosen)].extension : "";
        return extension.empty() || UFileDialogs::ExtensionAt(file.Name(), extension) != std::string::npos;
    };
    auto* listed = new FilesProxy(ofChosenFormat, [&] {
        return chosen >= 0 ? QString::fromStdString(request.formats[std::size_t(chosen)].label) : QString();
    });
    dialog.setProxyModel(listed); // the dialog owns it
    FolderAliases& aliases = FolderAliases::Shared();
    dialog.setDirectory(aliases.PathFor(request.startFolder));
    dialog.selectFile(QFile::decodeName(QByteArray::fromStdString(request.proposedName)));
    auto* nameEdit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* formatPopup = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString&) {
        // The signal carries the filter as shown, without the pattern it lists by: the popup's
        // entries stand in the order of the formats.
        const int i = formatPopup != nullptr ? formatPopup->currentIndex() : -1;
        if (i < 0 || i >= filters.size() || nameEdit == nullptr) {
            return;
        }
        chosen = i;
        format = request.formats[std::size_t(i)].type;
        const std::string name = QFile::encodeName(nameEdit->text()).toStdString();
        nameEdit->setText(
            QFile::decodeName(QByteArray::fromStdString(UFileDialogs::NameForFormat(name, request, format))));
        listed->Refilter();
        if (request.formatChosen) {
            try {
                request.formatChosen(format);
            } catch (const LException&) {
                // A failing listener leaves the dialog as it is.
            }
        }
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return false;
    }
    const QString path = dialog.selectedFiles().first();
    const FSSpec file{aliases.BytesOf(path, request.proposedName)};
    outReply = SaveFileReply{file, UFiles::FileExists(file), format};
    return true;
}
