#include "QtFileDialogService.h"

#include "LException.h"
#include "StDesktopDeactivator.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QSortFilterProxyModel>

namespace {

// Lists folders and the files the request's filter accepts.
class FilterProxy final : public QSortFilterProxyModel {
public:
    explicit FilterProxy(std::function<bool(const FSSpec&)> filter) : mFilter(std::move(filter)) {}

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
        auto* model = qobject_cast<QFileSystemModel*>(sourceModel());
        if (model == nullptr) {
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
};

// The popup's entry. Its pattern has no dot ("*png"), so that Qt's dialog does not change the
// name's suffix by itself when the entry is chosen: the program's rule does that.
QString NameFilter(const SaveFormat& format) {
    std::string pattern = format.extension;
    if (!pattern.empty() && pattern[0] == '.') {
        pattern.erase(0, 1);
    }
    return QStringLiteral("%1 (*%2)")
        .arg(QString::fromStdString(format.label), QString::fromStdString(pattern));
}

} // namespace

bool QtFileDialogService::AskOpenFiles(const OpenFileRequest& request, std::vector<FSSpec>& outFiles) {
    QFileDialog dialog(nullptr, QString::fromStdString(request.title));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(request.allowMultiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    if (request.filter) {
        dialog.setProxyModel(new FilterProxy(request.filter)); // the dialog owns it
    }
    StDesktopDeactivator deactivate;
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
    QFileDialog dialog(nullptr, QString::fromStdString(request.title));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Qt's dialog asks whether to replace an existing file.
    QStringList filters;
    for (const SaveFormat& format : request.formats) {
        filters << NameFilter(format);
    }
    OSType format = request.initialFormat;
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        for (std::size_t i = 0; i < request.formats.size(); ++i) {
            if (request.formats[i].type == format) {
                dialog.selectNameFilter(filters[int(i)]);
            }
        }
    }
    dialog.selectFile(QString::fromStdString(request.proposedName));
    auto* nameEdit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& filter) {
        const int i = filters.indexOf(filter);
        if (i < 0 || nameEdit == nullptr) {
            return;
        }
        format = request.formats[std::size_t(i)].type;
        const std::string name = nameEdit->text().toStdString();
        nameEdit->setText(QString::fromStdString(UFileDialogs::SwapExtension(name, request.formats, format)));
        if (request.formatChosen) {
            try {
                request.formatChosen(format);
            } catch (const LException&) {
                // A failing listener leaves the dialog as it is.
            }
        }
    });
    StDesktopDeactivator deactivate;
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return false;
    }
    const QString path = dialog.selectedFiles().first();
    outReply = SaveFileReply{FSSpec{path.toStdString()}, QFileInfo(path).exists(), format};
    return true;
}
