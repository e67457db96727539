/*
 * Runs Qt's colour dialog modally, starting from inColor, and carries the 16-bit channels across
 * without scaling them.
 */
#include "QtColorDialogService.h"

#include "StQtModalDialog.h"

#include <QColor>
#include <QColorDialog>

bool QtColorDialogService::AskColor(const std::string& prompt, const RGBColor& inColor, RGBColor& outColor) {
    QColor start;
    start.setRgba64(QRgba64::fromRgba64(inColor.red, inColor.green, inColor.blue, 0xFFFF));
    StQtModalDialog modal;
    QColorDialog dialog(start);
    modal.Adopt(dialog);
    dialog.setWindowTitle(QString::fromStdString(prompt));
    if (dialog.exec() != QDialog::Accepted) {
        // A cancelled dialog leaves outColor as the caller set it.
        return false;
    }
    const QRgba64 chosen = dialog.selectedColor().rgba64();
    outColor = RGBColor{chosen.red(), chosen.green(), chosen.blue()};
    return true;
}
