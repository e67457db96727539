#pragma once
// A document: a commander below the application, which owns it. It handles Close, Save, Save As
// and Revert, and asks whether to save changes before it closes. Closing takes it out of the
// chain at once and destroys it (with its window, a sub-commander) at the end of the pass.

#include "AEDataModel.h"
#include "LCommander.h"
#include "QuestionService.h"

#include <string>

class LDocument : public LCommander {
public:
    explicit LDocument(LCommander* super);
    ~LDocument() override;

    // Every open document, oldest first.
    static const TArray<LDocument*>& GetDocumentList();

    virtual Boolean IsModified() const { return mIsModified; }
    virtual void SetModified(Boolean modified) { mIsModified = modified; }
    // Whether the document has a file of its own.
    Boolean IsSpecified() const { return mIsSpecified; }
    Boolean IsClosed() const { return mIsClosed; }

    // The document's name as shown (UTF-8): a file's name as the file system holds it.
    virtual std::string GetTitle() const { return {}; }

    // Asks to save a changed document; true when it closed.
    virtual Boolean AttemptClose(Boolean quitting);
    virtual void Close();

    // Scripting properties, for a scripting bridge: the framework's document has none of its own,
    // so getting or setting one throws LException(errAEUnknownObjectType). Documents that answer
    // some override all three and pass the others on.
    virtual bool AEPropertyExists(DescType property) const;
    virtual void GetAEProperty(DescType property, const AEDesc& requestedType, AEDesc& outPropertyDesc) const;
    virtual void SetAEProperty(DescType property, const AEDesc& value, AEDesc& outReply);

    Boolean ObeyCommand(CommandT command, void* ioParam) override;
    void FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
                           Str255& outName) override;

protected:
    // Through the installed question service; Cancel when none is installed.
    virtual SaveChangesAnswer AskSaveChanges(Boolean quitting);
    // Saves to the document's own file, or asks for one first; false when the user cancelled or
    // the document is still changed afterwards (the save failed).
    Boolean Save();
    virtual void DoSave() {}
    // Asks for a file and saves there; false when the user cancelled. Documents that can be saved
    // override it (the file dialogs come with the files layer).
    virtual Boolean AskSaveAs(Boolean recordIt);
    virtual void DoRevert() {}

    Boolean AttemptQuitSelf(SInt32 saveOption) override;

    Boolean mIsSpecified = false;

private:
    Boolean mIsModified = false;
    Boolean mIsClosed = false;
};
