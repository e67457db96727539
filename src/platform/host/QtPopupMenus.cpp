/*
 * Builds a Qt menu afresh for each call from the Mac Roman items, runs it at the given global
 * point and gives back the chosen item's number, counted from 1.
 */
#include "QtPopupMenus.h"

#include "MacRoman.h"
#include "PopupMenuService.h"

#include <QAction>
#include <QMenu>

namespace {

class QtPopupMenuService final : public PopupMenuService {
public:
    SInt16 PopUpMenuSelect(const std::vector<Str255>& items, Point globalTopLeft,
                           SInt16 currentItem) override {
        QMenu menu;
        for (size_t i = 0; i < items.size(); ++i) {
            const std::string text = MacRomanToUtf8(items[i].View());
            if (text == "-") {
                // A separator still uses up its number: in "Cut", "-", "Paste", choosing Paste
                // gives 3.
                menu.addSeparator();
                continue;
            }
            QAction* action = menu.addAction(QString::fromStdString(text));
            action->setData(int(i + 1));
            if (SInt16(i + 1) == currentItem) {
                action->setCheckable(true);
                action->setChecked(true);
            }
        }
        const QAction* chosen = menu.exec(QPoint(globalTopLeft.h, globalTopLeft.v));
        // Null when the menu was dismissed without a choice, which gives 0.
        return chosen != nullptr ? SInt16(chosen->data().toInt()) : SInt16(0);
    }
};

} // namespace

void InstallQtPopupMenus() {
    static QtPopupMenuService service;
    PopupMenuService::Install(&service);
}
