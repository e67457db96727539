/*
 * Keeps one program-wide list of documents and runs their closing, saving and reverting. Commands
 * enter through ObeyCommand, and quitting through AttemptQuitSelf; both lead to Save and Close.
 * AttemptClose goes on to Close only when the document is unchanged, the changes are given up or
 * the save worked. Close unlinks the document and schedules its deletion, so the object is still
 * there while its callers return.
 */
#include "LDocument.h"

#include "LException.h"
#include "UDeferredDelete.h"

namespace {
TArray<LDocument*>& Documents() {
    static TArray<LDocument*> list;
    return list;
}

[[noreturn]] void ThrowNoProperty(DescType property) {
    throw LException(errAEUnknownObjectType, "no property '" + FourCCToString(property) + "'");
}
} // namespace

LDocument::LDocument(LCommander* super) : LCommander(super) {
    Documents().AddItem(this);
}

LDocument::~LDocument() {
    Documents().Remove(this);
}

const TArray<LDocument*>& LDocument::GetDocumentList() {
    return Documents();
}

SaveChangesAnswer LDocument::AskSaveChanges(Boolean quitting) {
    QuestionService* service = QuestionService::Current();
    if (service == nullptr) {
        // With nobody to ask, Cancel keeps a changed document open, so its changes are not lost.
        return SaveChangesAnswer::Cancel;
    }
    return service->AskSaveChanges(GetTitle(), quitting);
}

Boolean LDocument::Save() {
    // The answer of AskSaveAs is passed on as it is; the base version returns false, which stops a
    // close.
    if (!mIsSpecified) {
        return AskSaveAs(true);
    }
    DoSave();
    // A save that failed leaves the document changed: closing and quitting must stop there.
    return !IsModified();
}

Boolean LDocument::AskSaveAs(Boolean) {
    return false;
}

Boolean LDocument::AttemptClose(Boolean quitting) {
    if (IsModified()) {
        switch (AskSaveChanges(quitting)) {
        case SaveChangesAnswer::Save:
            if (!Save()) {
                return false;
            }
            break;
        case SaveChangesAnswer::DontSave:
            break;
        case SaveChangesAnswer::Cancel:
            return false;
        }
    }
    Close();
    return true;
}

void LDocument::Close() {
    // A second call must not schedule the same object for deletion again.
    if (mIsClosed) {
        return;
    }
    mIsClosed = true;
    Documents().Remove(this);
    LeaveChain();
    UDeferredDelete::Schedule(this);
}

Boolean LDocument::AttemptQuitSelf(SInt32 saveOption) {
    // kAEAsk puts the question to the user. kAEYes saves without asking and stops the quit when
    // that fails. Other values close at once and drop the changes.
    if (saveOption == kAEAsk) {
        return AttemptClose(true);
    }
    if (saveOption == kAEYes && IsModified() && !Save()) {
        return false;
    }
    Close();
    return true;
}

bool LDocument::AEPropertyExists(DescType) const {
    return false;
}

void LDocument::GetAEProperty(DescType property, const AEDesc&, AEDesc&) const {
    ThrowNoProperty(property);
}

void LDocument::SetAEProperty(DescType property, const AEDesc&, AEDesc&) {
    ThrowNoProperty(property);
}

Boolean LDocument::ObeyCommand(CommandT command, void* ioParam) {
    switch (command) {
    case cmd_Close:
        AttemptClose(false);
        // The command counts as handled even when the user cancelled the close.
        return true;
    case cmd_Save:
        Save();
        return true;
    case cmd_SaveAs:
        AskSaveAs(true);
        return true;
    case cmd_Revert:
        DoRevert();
        return true;
    default:
        return LCommander::ObeyCommand(command, ioParam);
    }
}

void LDocument::FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark,
                                  UInt16& outMark, Str255& outName) {
    switch (command) {
    case cmd_Close:
    case cmd_SaveAs:
        outEnabled = true;
        break;
    case cmd_Save:
        // A document without a file can be saved even when unchanged; Revert needs both a file and
        // changes.
        outEnabled = IsModified() || !mIsSpecified;
        break;
    case cmd_Revert:
        outEnabled = IsModified() && mIsSpecified;
        break;
    default:
        LCommander::FindCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
        break;
    }
}
