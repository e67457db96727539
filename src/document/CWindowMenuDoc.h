#pragma once
// The Window menu (menu 134) lists the open score documents below its fixed items, one item per
// document titled with its window title; the current document's item carries the check mark and
// choosing an item brings its window to the front.
//
// Item positions come from the list of documents, so closing a document in the middle keeps the
// others in place. Item commands stay within their own range (6061 to 6999): a number freed by a
// closed document is taken again once the range has been used up, so the items never run into the
// numbers of other commands.

#include "MacTypes.h"

#include <string>
#include <vector>

class LDocument;
class LMenu;

class CWindowMenuDoc {
public:
    static constexpr ResIDT kWindowMenuID = 134;
    static constexpr CommandT kFirstCommand = 6061;
    static constexpr CommandT kLastCommand = 6999;

    CWindowMenuDoc() = default;
    CWindowMenuDoc(const CWindowMenuDoc&) = delete;
    CWindowMenuDoc& operator=(const CWindowMenuDoc&) = delete;
    virtual ~CWindowMenuDoc();

    virtual void HideForWindowMenu() {}
    virtual void ShowForWindowMenu() {}
    virtual void SelectForWindowMenu() {}

    // Gives doc an item titled with its descriptor, checked; entry is the document's own mixin.
    static void AddToWindowMenu(LDocument& doc, CWindowMenuDoc& entry);
    // After the document's title changed.
    void ChangeInWindowMenu();
    // Removes the item; the check mark goes with it when it was the current one.
    void DeleteFromWindowMenu();
    void MakeCurrentInWindowMenu();

    // True when command is the item of an open document, which is then selected.
    static Boolean ObeyWindowCommand(CommandT command, void* ioParam);
    // Claims the items' commands (enabled, check mark on the current one); returns outEnabled.
    static Boolean FindWindowCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark,
                                           UInt16& outMark, Str255& outName);

    CommandT GetWindowCommand() const { return mCommand; }
    static CommandT GetCurrentWindowCommand() { return sCurrentWindowCmd; }
    static const std::vector<CWindowMenuDoc*>& GetWindowMenuDocs() { return sWindowMenuDocList; }

private:
    static LMenu* WindowMenu();
    static CommandT NextCommand();
    static CWindowMenuDoc* FindByCommand(CommandT command);
    // The text of the item: the title as it is, whatever characters it holds.
    static std::string ItemText(const LDocument& doc);
    void SetItemText();

    CommandT mCommand = 0;
    LDocument* mDocument = nullptr;

    static inline std::vector<CWindowMenuDoc*> sWindowMenuDocList;
    static inline CommandT sLastWindowMenuCmd = kFirstCommand - 1;
    static inline CommandT sCurrentWindowCmd = 0;
};
