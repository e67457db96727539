#include "CWindowMenuDoc.h"

#include "LDocument.h"
#include "LMenu.h"
#include "LMenuBar.h"

#include <algorithm>
#include <string>

namespace {
constexpr UInt16 kCheckMark = 18;
} // namespace

CWindowMenuDoc::~CWindowMenuDoc() {
    // A document removes itself from its destructor; this guards against a stale pointer when a
    // subclass failed before it could.
    std::erase(sWindowMenuDocList, this);
}

LMenu* CWindowMenuDoc::WindowMenu() {
    LMenuBar* bar = LMenuBar::GetCurrentMenuBar();
    return bar != nullptr ? bar->FetchMenu(kWindowMenuID) : nullptr;
}

CommandT CWindowMenuDoc::NextCommand() {
    // Counts up through the range; once it is used up, wraps and takes the first free number.
    for (CommandT tries = 0; tries <= kLastCommand - kFirstCommand; ++tries) {
        sLastWindowMenuCmd = sLastWindowMenuCmd >= kLastCommand ? kFirstCommand : sLastWindowMenuCmd + 1;
        if (FindByCommand(sLastWindowMenuCmd) == nullptr) {
            return sLastWindowMenuCmd;
        }
    }
    return 0; // every number is taken: the document goes without an item
}

CWindowMenuDoc* CWindowMenuDoc::FindByCommand(CommandT command) {
    auto found = std::find_if(sWindowMenuDocList.begin(), sWindowMenuDocList.end(),
                              [command](const CWindowMenuDoc* entry) { return entry->mCommand == command; });
    return found != sWindowMenuDocList.end() ? *found : nullptr;
}

std::string CWindowMenuDoc::ItemText(const LDocument& doc) {
    // The title as shown, in UTF-8: a file's name keeps every letter it has.
    const std::string title = doc.GetTitle();
    // The menu shows "&" as a mnemonic marker; doubled, it shows as itself.
    std::string text;
    for (const char c : title) {
        text += c;
        if (c == '&') {
            text += '&';
        }
    }
    return text;
}

void CWindowMenuDoc::AddToWindowMenu(LDocument& doc, CWindowMenuDoc& entry) {
    const CommandT command = NextCommand();
    if (command == 0) {
        return;
    }
    if (LMenu* menu = WindowMenu(); menu != nullptr) {
        // The documents' items are the last ones of the menu, in list order.
        menu->InsertCommand(std::string_view(ItemText(doc)), command, menu->CountItems());
    }
    entry.mCommand = command;
    entry.mDocument = &doc;
    sWindowMenuDocList.push_back(&entry);
    sCurrentWindowCmd = command;
}

void CWindowMenuDoc::SetItemText() {
    LMenu* menu = WindowMenu();
    if (menu == nullptr || mDocument == nullptr) {
        return;
    }
    if (const SInt16 item = menu->IndexFromCommand(mCommand); item > 0) {
        menu->SetItemText(item, std::string_view(ItemText(*mDocument)));
    }
}

void CWindowMenuDoc::ChangeInWindowMenu() {
    SetItemText();
}

void CWindowMenuDoc::DeleteFromWindowMenu() {
    if (mCommand == 0) {
        return;
    }
    if (LMenu* menu = WindowMenu(); menu != nullptr) {
        if (const SInt16 item = menu->IndexFromCommand(mCommand); item > 0) {
            menu->RemoveItem(item);
        }
    }
    if (sCurrentWindowCmd == mCommand) {
        sCurrentWindowCmd = 0;
    }
    std::erase(sWindowMenuDocList, this);
    mCommand = 0;
    mDocument = nullptr;
}

void CWindowMenuDoc::MakeCurrentInWindowMenu() {
    if (mCommand != 0) {
        sCurrentWindowCmd = mCommand;
    }
}

Boolean CWindowMenuDoc::ObeyWindowCommand(CommandT command, void*) {
    if (command < kFirstCommand || command > kLastCommand) {
        return false;
    }
    CWindowMenuDoc* entry = FindByCommand(command);
    if (entry == nullptr) {
        return false;
    }
    entry->SelectForWindowMenu();
    sCurrentWindowCmd = command;
    return true;
}

Boolean CWindowMenuDoc::FindWindowCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark,
                                                UInt16& outMark, Str255&) {
    if (command >= kFirstCommand && command <= kLastCommand && FindByCommand(command) != nullptr) {
        outEnabled = true;
        outUsesMark = true;
        outMark = command == sCurrentWindowCmd ? kCheckMark : 0;
    }
    return outEnabled;
}
