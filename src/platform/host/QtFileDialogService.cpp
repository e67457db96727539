#include "QtFileDialogService.h"

#include "LException.h"
#include "StQtModalDialog.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QSortFilterProxyModel>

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
            return mFilter(FSSpec{model->filePath(index).toStdString()});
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
    dialog.setDirectory(QString::fromStdString(request.startFolder));
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    outFiles.clear();
    for (const QString& path : dialog.selectedFiles()) {
        outFiles.push_back(FSSpec{path.toStdString()});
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
    dialog.setDirectory(QString::fromStdString(request.startFolder));
    dialog.selectFile(QString::fromStdString(request.proposedName));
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
        const std::string name = nameEdit->text().toStdString();
        nameEdit->setText(QString::fromStdString(UFileDialogs::NameForFormat(name, request, format)));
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
    outReply = SaveFileReply{FSSpec{path.toStdString()}, QFileInfo(path).exists(), format};
    return true;
}
