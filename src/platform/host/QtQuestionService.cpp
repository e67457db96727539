/*
 * Asks in a blocking Qt message box whether to save a document, and turns the button clicked into
 * the answer; whatever is neither Save nor Don't Save counts as Cancel.
 */
#include "QtQuestionService.h"

#include "StQtModalDialog.h"

#include <QMessageBox>
#include <QPushButton>

SaveChangesAnswer QtQuestionService::AskSaveChanges(std::string_view documentName, bool quitting) {
    // A string_view need not end in a null, so its length is passed along.
    const QString name = QString::fromUtf8(documentName.data(), qsizetype(documentName.size()));
    StQtModalDialog modal;
    QMessageBox box(
        QMessageBox::Warning, QString(),
        quitting ? QStringLiteral("Save changes to the document \u201C%1\u201D before quitting?").arg(name)
                 : QStringLiteral("Save changes to the document \u201C%1\u201D before closing?").arg(name));
    QPushButton* save = box.addButton(QStringLiteral("Save"), QMessageBox::AcceptRole);
    QPushButton* dontSave = box.addButton(QStringLiteral("Don\u2019t Save"), QMessageBox::DestructiveRole);
    box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(save);
    modal.Adopt(box);
    box.exec();
    if (box.clickedButton() == save) {
        return SaveChangesAnswer::Save;
    }
    if (box.clickedButton() == dontSave) {
        return SaveChangesAnswer::DontSave;
    }
    // Escape and the box's close button end here too, as Qt takes them for Cancel.
    return SaveChangesAnswer::Cancel;
}
