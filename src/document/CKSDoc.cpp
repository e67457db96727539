#include "CKSDoc.h"

#include "CFileDesignator.h"
#include "CModalDialogs.h"
#include "CPrintout.h"
#include "CScore.h"
#include "CSymbol.h"
#include "FileDialogService.h"
#include "Geometry.h"
#include "LApplication.h"
#include "LException.h"
#include "MacRoman.h"
#include "Picture.h"
#include "PrintDialogService.h"
#include "ResourceStore.h"
#include "ResourceTypes.h"
#include "ScoreFileFormat.h"
#include "SymbolRecord.h"
#include "TickClock.h"
#include "UAlerts.h"
#include "UDeferredDelete.h"
#include "UDesktop.h"
#include "UFileIdentity.h"
#include "UFiles.h"
#include "UFonts.h"
#include "UImageExport.h"
#include "UMenuBarDisplay.h"
#include "UNotices.h"
#include "UReanimator.h"
#include "UScoreDocument.h"
#include "WindowHost.h"
#include "globals.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr SInt32 kA4Height = 842;
constexpr SInt32 kA4Width = 595;
// The least width and height a score window opening far down the cascade keeps at the screen's
// edges.
constexpr SInt32 kLeastCutSize = 200;

// A file's name in quotes, as the file system holds it.
ShownText Quoted(std::string_view utf8Name) {
    return "\xD2" + ShownText::FromUtf8(utf8Name) + "\xD3";
}

void Alert(const ShownText& title, const ShownText& message) {
    CModalDialogs::NoteAlertShown(title, message);
}

std::string FileStringItem(SInt16 index) {
    Str255 s;
    GetIndString(s, CKSDoc::kFileAlertStrings, index);
    return s.ToString();
}

// "Error: " and what went wrong in words, with its number in brackets and the particulars on the
// next line: a bare error number tells a user nothing.
ShownText ErrorLines(const FileResult& result) {
    return "Error: " + ShownText::FromUtf8(UFiles::Explain(result));
}

void SaveErrorAlert(const FileResult& result) {
    Alert("File Save Error", "Error writing file.\r" + ErrorLines(result));
}

// A notice that comes by itself, at an autosave tick, while the user may be typing into another
// window. It stands beside the window of its score and waits for nothing: every other score goes
// on being saved on time while it is up, however long nobody answers. No button is the default and
// none has the keyboard, so that no key typed for another window (Return, Space, a letter) answers
// it; Escape takes the answer that does nothing (cancel, or the lone OK), and a click or Tab
// chooses. answered hears the item of the button pressed.
UNotices::Id TellUnasked(LWindow* over, AlertType kind, const ShownText& title, const ShownText& message,
                         const char* action = nullptr, const char* cancel = nullptr,
                         UNotices::Answered answered = {}) {
    const Str255 actionButton(action != nullptr ? action : "");
    const Str255 cancelButton(cancel != nullptr ? cancel : "");
    AlertStdAlertParamRec param;
    param.movable = true;
    param.defaultText = action != nullptr ? actionButton.data : kAlertDefaultOKText;
    param.cancelText = cancel != nullptr ? cancelButton.data : nullptr;
    param.defaultButton = 0;
    param.cancelButton = cancel != nullptr ? kAlertStdAlertCancelButton : kAlertStdAlertOKButton;
    return UNotices::Show(MakeAlertRequest(kind, title, message, &param), over, std::move(answered));
}

class StInSaveAs {
public:
    explicit StInSaveAs(Boolean& flag) : mFlag(flag) { mFlag = true; }
    ~StInSaveAs() { mFlag = false; }
    StInSaveAs(const StInSaveAs&) = delete;
    StInSaveAs& operator=(const StInSaveAs&) = delete;

private:
    Boolean& mFlag;
};

CKSDoc::ExportDialog& TheExportDialog() {
    static CKSDoc::ExportDialog dialog;
    return dialog;
}
CKSDoc::PageLayoutDialog& ThePageLayoutDialog() {
    static CKSDoc::PageLayoutDialog dialog;
    return dialog;
}

// Keeps gShowHeadersInPICT as it was, however the export ends.
class StHeadersInPictures {
public:
    StHeadersInPictures() : mSaved(gShowHeadersInPICT) {}
    ~StHeadersInPictures() { gShowHeadersInPICT = mSaved; }
    StHeadersInPictures(const StHeadersInPictures&) = delete;
    StHeadersInPictures& operator=(const StHeadersInPictures&) = delete;

private:
    Boolean mSaved;
};
} // namespace

CKSDoc::CKSDoc(LCommander* super, const FSSpec* file) : LSingleDoc(super) {
    CScore* score = nullptr;
    mWindow = MakeScoreWindow(score);
    mScore = score;
    PlaceWindow(*mWindow);
    mNextSaveTime = TickCount() + UInt32(gSaveInterval);
    StartIdling();
    // Pages come out of the score at the default page size until printing sets up the paper.
    mScore->SetScoreSize(gDefaultPageWidth, gDefaultPageHeight);
    gTextStyle = gDefaultTextStyle;
    if (gShowRulers) {
        ObeyShowRulers(true);
    }
    if (file != nullptr) {
        OpenFile(*file);
        ScrollToBottomOfLongScore();
    } else {
        NameNewDoc();
    }
    TakePaperFromScore();
    IsModified(); // the window's mark
    mWindow->Show();
    mWindow->Select();
    AddToWindowMenu(*this, *this);
}

CKSDoc::~CKSDoc() {
    // A notice about this score has nothing left to tell, nor anyone to answer.
    WithdrawNotices();
    DeleteFromWindowMenu();
    StopIdling();
}

LWindow* CKSDoc::MakeScoreWindow(CScore*& outScore) {
    LWindow* window = UReanimator::ReadWindow(kWindowID, this);
    outScore = dynamic_cast<CScore*>(window->FindPaneByID(CScore::kScorePaneID));
    if (outScore == nullptr) {
        delete window;
        throw LException(badFormatErr,
                         ResourceStore::Describe(FourCC("PPob"), kWindowID) + ": no score view 502");
    }
    outScore->SetDoc(this);
    UMenuBarDisplay::AttachTo(*window);
    return window;
}

void CKSDoc::PlaceWindow(LWindow& window) const {
    const Rect screen = LWindow::GetScreenBounds();
    const Rect available = LWindow::GetAvailableScreenBounds();
    // The old desktop's menu bar is the panel strip at the top of the screen here.
    const SInt32 menuBarHeight = available.top - screen.top;
    const SInt32 n = LDocument::GetDocumentList().GetCount();
    // The first document's place, moved as far as its frame and menu bar need to stay on the
    // screen and as its menu titles need to be clear of the palettes shown. Each further document
    // comes as much lower and further right of that as the formula gives: moved by the same
    // amount, the cascade stays a cascade (moved each on its own, the first few would all stop at
    // the one place where the frame fits).
    const Rect first = UScoreDocument::CalcWindowBounds(screen, available, menuBarHeight, 1);
    window.DoSetBounds(first);
    window.DoSetBounds(window.PlaceMenuTitlesClear(window.GetGlobalBounds()));
    const Rect firstPlaced = window.GetGlobalBounds();
    Rect place = UScoreDocument::CalcWindowBounds(screen, available, menuBarHeight, n);
    OffsetRect(place, firstPlaced.left - first.left, firstPlaced.top - first.top);
    // Cut short at the screen's edges, as the formula cuts the page there, rather than moved back
    // up or left onto the one before; a window pushed too far down keeps a usable height and is
    // moved up as far as that needs.
    const Rect margins = window.GetHost().GetFrameMargins();
    place.right =
        std::max(std::min(place.right, available.right - margins.right), place.left + kLeastCutSize);
    place.bottom =
        std::max(std::min(place.bottom, available.bottom - margins.bottom), place.top + kLeastCutSize);
    window.DoSetBounds(place);
    window.DoSetBounds(window.PlaceMenuTitlesClear(window.GetGlobalBounds()));
}

// ---------------------------------------------------------------- names and state

void CKSDoc::NameDoc(const std::string& utf8Title) {
    SetTitle(utf8Title);
    ChangeInWindowMenu();
}

void CKSDoc::NameNewDoc() {
    Str255 stem;
    GetIndString(stem, kTitleStrings, 2);
    std::vector<Str255> titles;
    for (LWindow* window : LWindow::GetWindowList()) {
        Str255 title;
        window->GetDescriptor(title);
        titles.push_back(title);
    }
    NameDoc(MacRomanToUtf8(UScoreDocument::FindNewTitle(stem, titles).View()));
}

OSType CKSDoc::GetFileType() const {
    return gSaveFileType;
}

Boolean CKSDoc::IsModified() const {
    CScore* score = mScore;
    mLastDirty = score != nullptr && score->IsDirty();
    if (LWindow* window = GetWindow()) {
        // A new score nobody has changed is neither marked nor asked about.
        window->SetModifiedMark(mLastDirty);
    }
    return mLastDirty;
}

void CKSDoc::SetModified(Boolean modified) {
    if (CScore* score = mScore) {
        score->SetDirty(modified);
    }
    IsModified();
}

void CKSDoc::PostAction(LAction* action) {
    try {
        LSingleDoc::PostAction(action);
    } catch (const LException& e) {
        // A question the action asked before changing anything, declined (Cancel on "Delete the
        // staff..."), leaves the score as it was; any other failure may have come halfway.
        if (e.GetErrorCode() != userCanceledErr) {
            SetModified(true);
        }
        throw;
    } catch (...) {
        SetModified(true);
        throw;
    }
    SetModified(true);
}

Boolean CKSDoc::ObeyShowRulers(Boolean show) {
    CScore* score = mScore;
    if (score == nullptr) {
        return true;
    }
    for (LPane* ruler : {score->GetVertRuler(), score->GetHorizRuler()}) {
        if (ruler != nullptr) {
            show ? ruler->Show() : ruler->Hide();
        }
    }
    return true;
}

void CKSDoc::UpdateScoreTextPrefs() {
    CScore* score = mScore;
    if (score == nullptr) {
        return;
    }
    SHeaderInfo header = score->GetHeaderInfo();
    if (header.insideText.Length() > 0 || header.outsideText.Length() > 0 || header.centerText.Length() > 0) {
        return;
    }
    const TextTraitsRecord before = header.textTraits;
    TextTraitsRecord& t = header.textTraits;
    t.size = gTextStyle.tsSize;
    t.style = gTextStyle.tsFace;
    t.color = gTextStyle.tsColor;
    t.fontNumber = gTextStyle.tsFont;
    t.justification = 0;
    t.mode = 0;
    UFonts::GetFontNameFromNumber(t.fontNumber, t.fontName.data);
    if (SavedAlike(t, before)) {
        // Nothing a save writes would change: the score stays as it is, and unchanged.
        return;
    }
    score->SetHeaderInfo(header);
    // The header's style is saved with the score: a score that took the new style is changed, so
    // that Close asks rather than dropping it.
    score->SetDirty(true);
}

void CKSDoc::DoFileAlert(SInt16 n) {
    Alert("File Open Error", FileStringItem(n));
}

void CKSDoc::ReorderSelectionsLtoR() {
    std::vector<CSymbol*> signs(gSelectionList.begin(), gSelectionList.end());
    std::stable_sort(signs.begin(), signs.end(), [](const CSymbol* a, const CSymbol* b) {
        SPoint32 pa, pb;
        a->GetFrameLocation(pa);
        b->GetFrameLocation(pb);
        return pa.h < pb.h;
    });
    for (size_t i = 0; i < signs.size(); ++i) {
        gSelectionList.SetItemAt(ArrayIndexT(i + 1), signs[i]);
    }
}

void CKSDoc::Close() {
    CSymbol::MakeAllCold();
    ClearOwnedSignList(gPlacementList);
    LSingleDoc::Close();
}

void CKSDoc::ForgetOtherScoresSelection() {
    for (CSymbol* sign : gSelectionList.Items()) {
        if (const CScore* score = sign->GetScore(); score != nullptr && score != mScore) {
            CSymbol::MakeAllCold();
            return;
        }
    }
}

void CKSDoc::PutOnDuty(LCommander* newTarget) {
    LSingleDoc::PutOnDuty(newTarget);
    ForgetOtherScoresSelection();
    MakeCurrentInWindowMenu();
    CScore* score = mScore;
    if (score != nullptr && score->GetMagnification() != gMagFactor && gMagFactor > 0) {
        gSqSize = SInt32(float(gSqSize) * (score->GetMagnification() / gMagFactor));
        gMagFactor = score->GetMagnification();
    }
}

// ---------------------------------------------------------------- commands

Boolean CKSDoc::ObeyPrintCommand(CommandT command) {
    switch (command) {
    case cmd_PageSetup:
        ObeyPageSetup();
        return true;
    case cmd_Print:
        NamePrintJob(mPrintSpec);
        if (UPrinting::AskPrint(mPrintSpec)) {
            DoPrint();
        }
        return true;
    case cmd_PrintOne: {
        // One copy of every page, without asking.
        LPrintSpec once = mPrintSpec;
        once.firstPage = 1;
        once.lastPage = 9999;
        once.copies = 1;
        PrintWith(once);
        return true;
    }
    case cmd_Export:
        ObeyExport();
        return true;
    case cmd_ShowPagePreview:
        ObeyShowPagePreview();
        return true;
    default:
        return false;
    }
}

Boolean CKSDoc::FindPrintCommandStatus(CommandT command, Boolean& outEnabled) {
    switch (command) {
    case cmd_PageSetup:
    case cmd_Print:
    case cmd_PrintOne:
        outEnabled = true;
        return true;
    case cmd_Export:
        outEnabled = bool(TheExportDialog());
        return true;
    case cmd_ShowPagePreview:
        outEnabled = bool(ThePageLayoutDialog());
        return true;
    default:
        return false;
    }
}

// ---------------------------------------------------------------- printing

void CKSDoc::ObeyPageSetup() {
    // The dialog shows the page the score has, whatever paper the last print went on.
    TakePaperFromScore();
    if (!UPrinting::AskPageSetup(mPrintSpec)) {
        return;
    }
    const Rect& paper = mPrintSpec.paperRect;
    gDefaultPageHeight = paper.Height();
    gDefaultPageWidth = paper.Width();
    CScore* score = mScore;
    if (score == nullptr) {
        return;
    }
    // The page globals hold a page at magnification 1, the score its pages as shown.
    const SInt32 width = SInt32(float(gDefaultPageWidth) * score->GetMagnification());
    const SInt32 height = SInt32(float(gDefaultPageHeight) * score->GetMagnification());
    const bool newSize = width != score->GetPageWidth() || height != score->GetPageHeight();
    score->SetScoreSize(width, height);
    // The page size is saved with the score: another size is a change that Save writes and Close
    // asks about; the same paper again changes nothing.
    if (newSize) {
        SetModified(true);
    }
}

void CKSDoc::SetPaperRect(const Rect& paper) {
    mPrintSpec.paperRect = paper;
    mPrintSpec.pageRect = MakeRect(0, 0, paper.right, paper.bottom);
}

void CKSDoc::TakePaperFromScore() {
    const CScore* score = mScore;
    if (score == nullptr) {
        return;
    }
    const double mag = score->GetMagnification() > 0 ? double(score->GetMagnification()) : 1.0;
    mPrintSpec = UScoreDocument::PaperForPage(mPrintSpec, SInt32(std::lround(score->GetPageWidth() / mag)),
                                              SInt32(std::lround(score->GetPageHeight() / mag)));
}

std::string CKSDoc::PrintedName() const {
    return WithoutScoreExtension(ProposedFileName());
}

void CKSDoc::NamePrintJob(LPrintSpec& printSpec) const {
    // The job and the PDF are titled readably; a name that is not UTF-8 shows its odd bytes marked.
    printSpec.jobName = FSSpec::ShownFileName(PrintedName());
    printSpec.proposedFile =
        FSSpec{UFileDialogs::StartFolder(DialogFolder()) + "/" + PrintedName() + ".pdf"}.path;
}

void CKSDoc::DoPrint() {
    PrintWith(mPrintSpec);
}

void CKSDoc::PrintWith(LPrintSpec printSpec) {
    CScore* score = mScore;
    if (score == nullptr) {
        return;
    }
    NamePrintJob(printSpec);
    // The printout draws the staves over the signs by itself: the score stays as it is.
    CPrintout printout(*score, printSpec);
    const FileResult result = UPrintJob::Print(printSpec, printout);
    if (!result) {
        Alert("Print Error", "The score could not be printed.\r" + ErrorLines(result));
    }
}

// ---------------------------------------------------------------- opening

SScoreReadReport CKSDoc::ReadScoreInto(const FSSpec& file, CScore& score, UFileStamp& outStamp,
                                       bool reverting) {
    const ShownText name = Quoted(file.ShownName());
    const auto refuse = [&](const ShownText& why, ExceptionCode err) {
        Alert(reverting ? "Revert Error" : "File Open Error",
              reverting ? why + "\rThe open score was kept." : why);
        throw LException(err);
    };
    ByteBlock bytes;
    if (const FileResult read = UFileStamp::ReadFile(file, bytes, outStamp); !read) {
        refuse("The file " + name + " could not be read.\r" + ErrorLines(read), read.err);
    }
    // How the file begins, for the words of a refusal.
    const ByteBlock start(bytes.begin(), bytes.begin() + std::min<std::ptrdiff_t>(std::ssize(bytes), 64));
    CHandleStream stream(std::move(bytes));
    SInt16 version = 0;
    if (const EScoreFileCheck check = ReadScoreFileHeader(stream, gVersionNumber, version);
        check != EScoreFileCheck::ok) {
        refuse(name + ScoreFileRefusalCause(check, start), 2);
    }
    try {
        return score.OpenFile(stream, version);
    } catch (const LException& e) {
        // Not a single record: nothing to show.
        refuse(name + ScoreFileRefusalCause(EScoreFileCheck::noRecords, start), e.GetErrorCode());
    }
    return {};
}

void CKSDoc::OpenFile(const FSSpec& file) {
    UFileStamp stamp;
    const SScoreReadReport report = ReadScoreInto(file, *mScore, stamp);
    // What a save of this file that never ended left beside it.
    UFiles::RemoveLeftTemporaries(file);
    TakeReadReport(report, file, stamp);
    // A score written on A4 pages prints on A4 paper.
    if (gDefaultPageHeight == kA4Height && gDefaultPageWidth == kA4Width) {
        SetPaperRect(MakeRect(-10, -5, 585, 837));
    }
}

void CKSDoc::TakeReadReport(const SScoreReadReport& report, const FSSpec& file, const UFileStamp& stamp) {
    mChangedFileTold = false;
    mNoFileTold = false;
    mSavedHere = false;
    if (report.ReadExactly()) {
        mFile = file;
        mFileStamp = stamp;
        mCopyOf = FSSpec();
        mIsSpecified = true;
        mPartlyRead = false;
        mFileInTransitForm = !report.notes.empty();
        mScore->SetDirty(false);
        NameDoc(file.ShownName());
        if (mFileInTransitForm) {
            // Every record as written: the window is the file's. What Save will change in it is
            // said, once, so that the form it came in is not changed unknown to the user.
            std::string found;
            for (const std::string& note : report.notes) {
                found += (found.empty() ? "" : "; ") + note;
            }
            Alert("Score Opened", Quoted(file.ShownName()) + ": " + ShownText::FromUtf8(found) +
                                      ".\rSave writes the editor's own form.");
        }
    } else {
        ShownText message = Quoted(file.ShownName());
        message += " ";
        message += report.Summary();
        message += ".\r";
        message += FileStringItem(4);
        // A score whose every record was read, some of them mended, did open: only a file that
        // broke off is an error.
        Alert(report.endReached && report.error == 0 ? "Score Opened with Repairs" : "File Open Error",
              message);
        const std::string kind = report.endReached && report.error == 0 ? " (repaired)" : " (read in part)";
        mFile = FSSpec();
        mFileStamp = UFileStamp();
        mCopyOf = file;
        mCopyKind = kind;
        mIsSpecified = false;
        mPartlyRead = true;
        mFileInTransitForm = false;
        mScore->SetDirty(true);
        // A window titled as the file would look like the file, which it never saves into.
        NameDoc(file.ShownName() + kind);
    }
    if (gShowRulers) {
        ObeyShowRulers(true);
    }
    TellOddFileName(file);
}

void CKSDoc::TellOddFileName(const FSSpec& file) {
    if (gOddFileNameTold) {
        return;
    }
    if (const std::string note = FSSpec::OddNameNote(file.path); !note.empty()) {
        gOddFileNameTold = true;
        Alert("File Name", ShownText::FromUtf8(note));
    }
}

void CKSDoc::ScrollToBottomOfLongScore() {
    if (CScore* score = mScore;
        score != nullptr && score->GetPageCount() * score->GetPageHeight() > gDefaultPageHeight) {
        SDimension32 image;
        score->GetImageSize(image);
        score->ScrollPinnedImageBy(0, image.height, true);
    }
}

// ---------------------------------------------------------------- scripting

bool CKSDoc::AEPropertyExists(DescType property) const {
    return property == pScrollToPage || LSingleDoc::AEPropertyExists(property);
}

// The page height is the score's as shown: the page globals hold a page at magnification 1.
void CKSDoc::GetAEProperty(DescType property, const AEDesc& requestedType, AEDesc& outPropertyDesc) const {
    if (property != pScrollToPage || mScore == nullptr) {
        LSingleDoc::GetAEProperty(property, requestedType, outPropertyDesc);
        return;
    }
    SPoint32 position;
    mScore->GetScrollPosition(position);
    const SInt64 pageHeight = mScore->GetPageHeight();
    const SInt64 top = std::abs(SInt64(position.v));
    outPropertyDesc = MakeAEDesc(float(pageHeight > 0 ? top / pageHeight + 1 : 1));
}

void CKSDoc::SetAEProperty(DescType property, const AEDesc& value, AEDesc& outReply) {
    if (property != pScrollToPage || mScore == nullptr) {
        LSingleDoc::SetAEProperty(property, value, outReply);
        return;
    }
    const SInt16 page = TheInt16(value);
    SDimension32 image;
    mScore->GetImageSize(image);
    SPoint32 position;
    mScore->GetScrollPosition(position);
    const SInt64 top = SInt64(image.height) - SInt64(page) * mScore->GetPageHeight();
    // Pinned: a page past either end of the score leaves the view at that end, not off the image.
    const SInt64 dv = std::clamp<SInt64>(top - position.v, -SInt64(image.height), SInt64(image.height));
    mScore->ScrollPinnedImageBy(0, SInt32(dv), true);
}

// ---------------------------------------------------------------- saving

FileResult CKSDoc::WriteScoreFile(const FSSpec& file, UFileStamp& outStamp,
                                  const std::function<bool()>& mayReplace) {
    CHandleStream out;
    WriteScoreFileHeader(out, gVersionNumber);
    mScore->WriteUnmagnified(out);
    const ByteBlock& bytes = out.GetDataHandle();
    // A large score takes a while to write: the file is looked at once more when its new bytes
    // are on the disk, so that a copy another program puts there meanwhile is not lost unasked.
    UFiles::PreparedReplace replace;
    FileResult result = replace.Prepare(file, bytes.data(), bytes.size());
    if (result && mayReplace && !mayReplace()) {
        replace.Discard();
        return FileResult{userCanceledErr, {}};
    }
    if (result) {
        result = replace.Commit();
    }
    if (result) {
        outStamp = UFileStamp::OfWritten(file, bytes);
    }
    return result;
}

bool CKSDoc::SaveScoreFile(const FSSpec& file, UFileStamp& outStamp) {
    const FileResult result = WriteScoreFile(file, outStamp);
    if (!result) {
        SaveErrorAlert(result);
    }
    return bool(result);
}

void CKSDoc::SavedTo(const FSSpec& file, const UFileStamp& stamp) {
    if (!(file == mFile)) {
        mFile = file;
        NameDoc(file.ShownName());
        TellOddFileName(file);
    }
    mFileStamp = stamp;
    mCopyOf = FSSpec();
    mIsSpecified = true;
    mPartlyRead = false;
    mFileInTransitForm = false;
    mAutosaveFailureTold = false;
    mChangedFileTold = false;
    mSavedHere = true;
    // What the notices said has gone: the score is in its file (a copy has one now).
    WithdrawNotices();
    SetModified(false);
}

void CKSDoc::WithdrawNotices() {
    UNotices::Withdraw(mChangedFileNotice);
    UNotices::Withdraw(mNoFileNotice);
    UNotices::Withdraw(mFailureNotice);
}

ShownText CKSDoc::ChangedElsewhereText() const {
    return Quoted(mFile.ShownName()) + " was changed by another program since it was " +
           (mSavedHere ? "last saved here" : "opened");
}

void CKSDoc::BringForwardForNotice() {
    // Not over a dialog the user is answering: the notice waits beside its score for then.
    if (mWindow != nullptr && mWindow->IsVisible() && !UDesktop::IsDeactivated()) {
        mWindow->Select();
    }
}

bool CKSDoc::FileChangedElsewhere() {
    return mFileStamp.Compare(mFile) == UFileStamp::EChange::changed;
}

CKSDoc::EWriteOver CKSDoc::AskWriteOverChangedFile() {
    if (!FileChangedElsewhere()) {
        // The same bytes, or a file removed since, which is written again.
        return EWriteOver::write;
    }
    if (mWindow != nullptr && mWindow->IsVisible()) {
        mWindow->Select(); // the question names this score: it comes over its window
    }
    // Return takes the answer that loses nothing: the other program's file stays.
    switch (CModalDialogs::AskCautionItem(ChangedElsewhereText() + ".",
                                          "Save over it, Save As\xC9, or Cancel?", "Save As\xC9", nullptr,
                                          "Save Over It")) {
    case kAlertStdAlertOKButton:
        return EWriteOver::saveAs;
    case kAlertStdAlertOtherButton:
        return EWriteOver::write;
    default:
        return EWriteOver::cancel;
    }
}

void CKSDoc::DoSave() {
    // Asked when the new bytes wait beside the file: the question holds them until it is
    // answered, and the other program's file stays whole until Save Over It.
    EWriteOver answer = EWriteOver::write;
    UFileStamp stamp;
    const FileResult result = WriteScoreFile(mFile, stamp, [this, &answer] {
        answer = AskWriteOverChangedFile();
        return answer == EWriteOver::write;
    });
    switch (answer) {
    case EWriteOver::write:
        break;
    case EWriteOver::saveAs:
        AskSaveAs(true);
        return;
    case EWriteOver::cancel:
        return;
    }
    if (!result) {
        SaveErrorAlert(result);
        return;
    }
    SavedTo(mFile, stamp);
}

void CKSDoc::WriteOverFile() {
    UFileStamp stamp;
    if (SaveScoreFile(mFile, stamp)) {
        SavedTo(mFile, stamp);
    }
}

std::string CKSDoc::ProposedFileName() const {
    if (mPartlyRead) {
        // A copy is proposed under a name of its own beside the file it was read from.
        return CopyFileName(mCopyOf.Name(), mCopyKind);
    }
    if (mIsSpecified) {
        // The file's own name, however it ends ("PROBE.KS", "name.ks ", "Tanz"): any other would
        // write a second file beside the one the score is.
        return mFile.Name();
    }
    return WithScoreExtension(GetTitle());
}

std::string CKSDoc::FileSystemName() const {
    // The title shows a name whose bytes are not UTF-8 with marks; a name proposed from the marks
    // would make another file beside the score's own. A title the file's name gave is that name.
    const std::string title = GetTitle();
    return mIsSpecified && !mFile.path.empty() && title == mFile.ShownName() ? mFile.Name() : title;
}

std::string CKSDoc::CopyFileName(const std::string& original, const std::string& kind) {
    // The copy's name ends as the original's does: "PROBE.KS" gives "PROBE (repaired).KS".
    const std::size_t at = UFileDialogs::ExtensionAt(original, kScoreExtension);
    const bool hasOwn = at != std::string::npos && at > 0;
    const std::string stem = hasOwn ? original.substr(0, at) : original;
    const std::string extension = hasOwn ? original.substr(at) : std::string(kScoreExtension);
    return stem + (kind.empty() ? std::string(" (copy)") : kind) + extension;
}

bool CKSDoc::ScoreFileChosen(const FSSpec& chosen, FSSpec& outFile) {
    // A name typed without the score's extension gets it, as the proposed name has it, so that the
    // score is listed where scores are; a file that is there keeps its name, whatever it ends
    // with: it is the one the user agreed to replace.
    outFile = UFiles::FileExists(chosen) ? chosen : chosen.Sibling(WithScoreExtension(chosen.Name()));
    return MayWriteOver(chosen, outFile,
                        "A score is written under a name ending in .ks, and a file of that name "
                        "already exists in the folder. Replacing overwrites its contents.");
}

bool CKSDoc::MayWriteOver(const FSSpec& chosen, const FSSpec& file, const char* why) {
    // The save dialog asked about the chosen name only: another file that would be replaced is
    // asked about here.
    if (file == chosen || !UFiles::FileExists(file)) {
        return true;
    }
    return CModalDialogs::AskCaution("Replace " + Quoted(file.ShownName()) + "?", why, "Replace");
}

std::string CKSDoc::DialogFolder() const {
    if (mPartlyRead && !mCopyOf.path.empty()) {
        return mCopyOf.Folder();
    }
    return mIsSpecified ? mFile.Folder() : std::string();
}

Boolean CKSDoc::AskSaveAs(Boolean) {
    StInSaveAs inSaveAs(mInSaveAs);
    CFileDesignator designator;
    SaveFileRequest& options = designator.GetDialogOptions();
    options.title = "Save Kinescriber Score";
    options.formats = ScoreSaveFormats();
    gSaveFileType = kScoreFileType;
    designator.SetFileType(kScoreFileType);
    designator.SetDefaultLocation(FSSpec{DialogFolder()});
    if (!designator.AskDesignateFile(ProposedFileName())) {
        return false;
    }
    FSSpec file = designator.GetFileSpec();
    if (gSaveFileType == kScoreFileType && !ScoreFileChosen(designator.GetFileSpec(), file)) {
        return false;
    }
    if (mIsSpecified && file == mFile) {
        // Chosen, and its replacing agreed to, in the dialog: whatever another program made of
        // the file, the user has just said to write over it.
        WriteOverFile();
        return !IsModified();
    }
    return DoAESave(file, gSaveFileType);
}

void CKSDoc::RefuseFileOfOtherWindow(const CKSDoc& holder) {
    Alert("File Save Error", Quoted(holder.mFile.ShownName()) + " is open in the window " +
                                 Quoted(holder.GetTitle()) +
                                 "\xD3. Close that window first, or save under another name.");
}

CKSDoc* CKSDoc::OpenDocumentOfFile(const FSSpec& file) {
    for (LDocument* doc : GetDocumentList()) {
        auto* score = dynamic_cast<CKSDoc*>(doc);
        if (score == nullptr || score->IsClosed() || !score->IsSpecified()) {
            continue;
        }
        std::error_code error;
        if (score->mFile.path == file.path ||
            std::filesystem::equivalent(score->mFile.path, file.path, error)) {
            return score;
        }
    }
    return nullptr;
}

Boolean CKSDoc::DoAESave(const FSSpec& file, OSType) {
    if (gSaveFileType != kScoreFileType) {
        // A picture of the score: the document keeps its own file, title and state.
        return DoSaveAsImage(file);
    }
    if (CKSDoc* holder = OpenDocumentOfFile(file); holder != nullptr && holder != this) {
        // Written over, the other window's score would no longer be what its file holds while
        // it shows no change, and its next save would silently undo this one.
        RefuseFileOfOtherWindow(*holder);
        return false;
    }
    UFileStamp stamp;
    if (!SaveScoreFile(file, stamp)) {
        return false;
    }
    // The writer cleared what interrupted saves left beside the new file; what they left beside
    // the one the score was saved to or read from goes too.
    if (const FSSpec& before = mPartlyRead ? mCopyOf : mFile; !before.path.empty() && !(before == file)) {
        UFiles::RemoveLeftTemporaries(before);
    }
    SavedTo(file, stamp);
    return true;
}

// ---------------------------------------------------------------- pictures

void CKSDoc::SetExportDialog(ExportDialog dialog) {
    TheExportDialog() = std::move(dialog);
}

void CKSDoc::SetPageLayoutDialog(PageLayoutDialog dialog) {
    ThePageLayoutDialog() = std::move(dialog);
}

std::string CKSDoc::PageFileName(const std::string& chosenName, SInt32 page, OSType type) {
    const std::string picture = PictureFileName(chosenName, type);
    // The page goes before the extension, as the name writes it ("Solo.PNG" gives "Solo.2.PNG").
    const std::size_t at =
        std::min(picture.size(), UFileDialogs::ExtensionAt(picture, PictureExtension(type)));
    return picture.substr(0, at) + "." + std::to_string(page) + picture.substr(at);
}

std::string CKSDoc::PictureFileName(const std::string& chosenName, OSType type) {
    const std::string extension = PictureExtension(type);
    if (UFileDialogs::ExtensionAt(chosenName, extension) != std::string::npos) {
        return chosenName; // its own way of writing the extension ("Solo.PNG") is the user's
    }
    std::string name = chosenName;
    CutExtension(name);
    return name + extension;
}

std::string CKSDoc::ProposedPictureName(OSType type) const {
    return PictureFileName(FileSystemName(), type);
}

bool CKSDoc::PictureFileChosen(const FSSpec& chosen, FSSpec& outFile) {
    outFile = chosen.Sibling(PictureFileName(chosen.Name(), gSaveFileType));
    return MayWriteOver(chosen, outFile,
                        "A picture is written under the name of its format, and a file of that name "
                        "already exists in the folder. Replacing overwrites its contents.");
}

Boolean CKSDoc::WritePictureFile(const Picture& picture, const FSSpec& file, OSType format) {
    const FileResult result = UImageExport::ExportPicture(picture, file, format);
    if (!result) {
        SaveErrorAlert(result);
    }
    return bool(result);
}

Boolean CKSDoc::DoSavePICT(const Picture& picture, const FSSpec& file) {
    return WritePictureFile(picture, file, kPICTFileType);
}

Boolean CKSDoc::DoSavePICTAsJPEG(const Picture& picture, const FSSpec& file) {
    return WritePictureFile(picture, file, kJPEGFileType);
}

Boolean CKSDoc::DoSavePICTAsPNG(const Picture& picture, const FSSpec& file) {
    return WritePictureFile(picture, file, kPNGFileType);
}

Boolean CKSDoc::WritePicture(const Picture& picture, const FSSpec& file) {
    switch (gSaveFileType) {
    case kPICTFileType:
        return DoSavePICT(picture, file);
    case kJPEGFileType:
        return DoSavePICTAsJPEG(picture, file);
    case kPNGFileType:
        return DoSavePICTAsPNG(picture, file);
    default:
        return false;
    }
}

Boolean CKSDoc::DoSaveAsImage(const FSSpec& file) {
    CScore* score = mScore;
    if (score == nullptr) {
        return false;
    }
    FSSpec target;
    if (!PictureFileChosen(file, target)) {
        return false;
    }
    const std::unique_ptr<Picture> picture = score->DrawScoreAsPICT();
    // Without a picture the score has told the user why.
    return picture != nullptr && WritePicture(*picture, target);
}

bool CKSDoc::PagesInScore(SInt16& first, SInt16& last) {
    const SInt32 count = mScore->GetPageCount();
    if (first == 0 && last == 0) {
        first = 1;
        last = SInt16(std::min<SInt32>(count, 0x7FFF));
    }
    if (last < first) {
        first = last;
    }
    if (first > count || last < 1) {
        Alert("Export Error", "There is no page " + std::to_string(first > count ? first : last) +
                                  ": the score has " + std::to_string(count) +
                                  (count == 1 ? " page." : " pages."));
        return false;
    }
    first = SInt16(std::max<SInt32>(first, 1));
    last = SInt16(std::min<SInt32>(last, count));
    return true;
}

Boolean CKSDoc::ExportPageRange(SInt16 first, SInt16 last, const FSSpec& file) {
    FSSpec target;
    if (mScore == nullptr || !PagesInScore(first, last) || !PictureFileChosen(file, target)) {
        return false;
    }
    std::unique_ptr<Picture> picture;
    try {
        picture = mScore->DrawPagesAsPICT(first, last);
    } catch (const LException& e) {
        SaveErrorAlert(UFiles::FailureOf(e));
        return false;
    }
    return picture != nullptr && WritePicture(*picture, target);
}

Boolean CKSDoc::ExportSeparatePages(SInt16 first, SInt16 last, const FSSpec& file) {
    if (mScore == nullptr || !PagesInScore(first, last)) {
        return false;
    }
    // The save dialog asked only about the chosen name, which is not written: page files that
    // would be replaced are asked about here, all at once.
    std::vector<std::string> existing;
    for (SInt32 page = first; page <= last; ++page) {
        const std::string name = PageFileName(file.Name(), page, gSaveFileType);
        if (UFiles::FileExists(file.Sibling(name))) {
            existing.push_back(name);
        }
    }
    if (!existing.empty()) {
        ShownText names = Quoted(FSSpec::ShownFileName(existing.front()));
        if (existing.size() > 1) {
            names += " and " + std::to_string(existing.size() - 1) + " more";
        }
        if (!CModalDialogs::AskCaution("Replace the existing page files?",
                                       names + " already exist" + (existing.size() == 1 ? "s" : "") +
                                           " in the folder. Replacing overwrites their contents.",
                                       "Replace")) {
            return false;
        }
    }
    try {
        // The first failure is told and ends the export; the pages written stay.
        return mScore->DrawEachPageAsPICT(first, last, [&](SInt16 page, std::unique_ptr<Picture> picture) {
            return picture != nullptr &&
                   WritePicture(*picture, file.Sibling(PageFileName(file.Name(), page, gSaveFileType)));
        });
    } catch (const LException& e) {
        SaveErrorAlert(UFiles::FailureOf(e));
        return false;
    }
}

Boolean CKSDoc::ObeyExport() {
    const ExportDialog& dialog = TheExportDialog();
    if (!dialog || mScore == nullptr) {
        return false;
    }
    StHeadersInPictures headersAfterwards;
    bool headers = false;
    bool separate = false;
    SInt16 first = 0;
    SInt16 last = 0;
    OSType format = kPNGFileType;
    if (!dialog(this, kExportDialogID, headers, separate, first, last, format)) {
        return false;
    }
    if (PictureExtension(format).empty()) {
        format = kPNGFileType;
    }
    SaveFileRequest request;
    request.title = "Export Score";
    request.startFolder = DialogFolder();
    request.proposedName = ProposedPictureName(format);
    // The one format the export dialog chose: the save dialog names what it will write.
    for (const SaveFormat& entry : ScoreSaveFormats()) {
        if (entry.type == format) {
            request.formats = {entry};
            request.initialFormat = format;
        }
    }
    SaveFileReply reply;
    if (!UFileDialogs::AskSaveFile(request, reply)) {
        return true;
    }
    if (headers) {
        gShowHeadersInPICT = true;
    }
    gSaveFileType = format;
    switch (UScoreDocument::ChooseExport(first, last, separate)) {
    case UScoreDocument::EExport::WholeScore:
        DoAESave(reply.file, gSaveFileType);
        break;
    case UScoreDocument::EExport::PageRange:
        ExportPageRange(first, last, reply.file);
        break;
    case UScoreDocument::EExport::SeparatePages:
        ExportSeparatePages(first, last, reply.file);
        break;
    }
    return true;
}

Boolean CKSDoc::ObeyShowPagePreview() {
    const PageLayoutDialog& dialog = ThePageLayoutDialog();
    CScore* score = mScore;
    if (!dialog || score == nullptr) {
        return false;
    }
    return dialog(this, kPageLayoutDialogID, SInt16(std::min<SInt32>(score->GetPageCount(), 0x7FFF)));
}

// ---------------------------------------------------------------- revert

void CKSDoc::DoRevert() {
    if (!mIsSpecified) {
        return;
    }
    if (!CModalDialogs::AskCaution("Revert to the saved version of " + Quoted(GetTitle()) + "?",
                                   "Your changes will be lost.", "Revert")) {
        return;
    }

    // The saved file goes into a new window first, so that a file that can no longer be read
    // whole leaves the document as it was: a score read in part or mended is not the saved
    // version, and taking it would throw away the open one for less.
    CScore* score = nullptr;
    LWindow* window = MakeScoreWindow(score);
    score->SetScoreSize(gDefaultPageWidth, gDefaultPageHeight);
    const auto discardNewWindow = [&] {
        score->SetDoc(nullptr);
        delete window;
    };
    SScoreReadReport report;
    UFileStamp stamp;
    try {
        report = ReadScoreInto(mFile, *score, stamp, true);
    } catch (const LException&) {
        discardNewWindow();
        return;
    }
    if (!report.ReadExactly()) {
        discardNewWindow();
        Alert("Revert Error", Quoted(mFile.ShownName()) + " " + report.Summary() +
                                  ".\rThe open score is kept as it was. To see what the file still holds, "
                                  "open it with Open\xC9 as a score of its own.");
        return;
    }
    LWindow* old = mWindow;
    window->DoSetBounds(old->GetGlobalBounds());
    window->SetTitle(old->GetTitle());
    mWindow = window;
    mScore = score;
    old->Hide();
    // The old window may be the one whose menu chose Revert.
    UDeferredDelete::Schedule(old);
    // What was done to the old score cannot be undone on the one read back.
    PostActionChangingNothing();
    const FSSpec file = mFile;
    TakeReadReport(report, file, stamp);
    TakePaperFromScore();
    ScrollToBottomOfLongScore();
    IsModified();
    window->Show();
    window->Select();
}

// ---------------------------------------------------------------- autosave

SaveChangesAnswer CKSDoc::AskSaveChanges(Boolean quitting) {
    // The question names this score: it comes over its window, brought to the front (at Quit the
    // scores are asked about one after the other, whichever was in front).
    if (mWindow != nullptr && mWindow->IsVisible()) {
        mWindow->Select();
    }
    class StPalettesHidden {
    public:
        StPalettesHidden() : mHider(sPaletteHider) {
            if (mHider != nullptr) {
                mHider(true);
            }
        }
        ~StPalettesHidden() {
            if (mHider != nullptr) {
                mHider(false);
            }
        }
        StPalettesHidden(const StPalettesHidden&) = delete;
        StPalettesHidden& operator=(const StPalettesHidden&) = delete;

    private:
        PaletteHider mHider;
    } palettesHidden;
    return LSingleDoc::AskSaveChanges(quitting);
}

void CKSDoc::SpendTime(const EventRecord&) {
    IsModified(); // keeps the window's mark in step with the score
    UScoreDocument::SAutosaveState state = AutosaveState();
    // A dialog over this score's window (its save question, a question about its file) holds its
    // autosave back as its Save As does; the other scores' goes on.
    state.inSaveAs = state.inSaveAs || UDesktop::HasModalOver(mWindow);
    switch (UScoreDocument::AutosaveStep(state)) {
    case UScoreDocument::EAutosave::Wait:
        break;
    case UScoreDocument::EAutosave::Postpone:
        mNextSaveTime = state.now + UInt32(gSaveInterval);
        break;
    case UScoreDocument::EAutosave::Save:
        mNextSaveTime = state.now + UInt32(gSaveInterval);
        Autosave();
        break;
    case UScoreDocument::EAutosave::TellNoFile:
        mNextSaveTime = state.now + UInt32(gSaveInterval);
        TellCopyHasNoFile();
        break;
    }
}

UScoreDocument::SAutosaveState CKSDoc::AutosaveState() const {
    UScoreDocument::SAutosaveState state;
    state.now = TickCount();
    state.nextSaveTime = mNextSaveTime;
    state.autoSaveOn = gAutoSave;
    LApplication* app = LApplication::GetApplication();
    state.programInFront = app != nullptr && app->IsOnDuty();
    state.inSaveAs = mInSaveAs;
    state.modified = IsModified();
    state.partlyRead = mPartlyRead;
    state.untitled = !mIsSpecified;
    state.copyTold = mNoFileTold;
    return state;
}

FileResult CKSDoc::SaveUnlessChangedElsewhere(bool& outChanged) {
    // Another program's file is never written over behind the user's back: looked at before the
    // score is written out, and again just before its new bytes would replace the file.
    outChanged = FileChangedElsewhere();
    if (outChanged) {
        return FileResult{userCanceledErr, {}};
    }
    UFileStamp stamp;
    const FileResult result = WriteScoreFile(mFile, stamp, [this, &outChanged] {
        outChanged = FileChangedElsewhere();
        return !outChanged;
    });
    if (result) {
        SavedTo(mFile, stamp);
    }
    return result;
}

bool CKSDoc::SaveAtEnd() {
    if (!UScoreDocument::SavesAtEnd(AutosaveState())) {
        return false;
    }
    // Nobody is there to read a notice: what could not be written stays as it was.
    bool changed = false;
    return bool(SaveUnlessChangedElsewhere(changed));
}

void CKSDoc::Autosave() {
    bool changed = false;
    const FileResult result = SaveUnlessChangedElsewhere(changed);
    if (changed) {
        TellFileChangedElsewhere();
    } else if (!result && !mAutosaveFailureTold) {
        // Told once: a folder that stays unwritable must not raise a notice every few minutes.
        mAutosaveFailureTold = true;
        BringForwardForNotice();
        mFailureNotice = TellUnasked(mWindow, kAlertNoteAlert, "File Save Error",
                                     Quoted(mFile.ShownName()) +
                                         " was not saved automatically; the changes are still in its "
                                         "window.\rError writing file.\r" +
                                         ErrorLines(result));
    }
}

void CKSDoc::TellFileChangedElsewhere() {
    if (mChangedFileTold) {
        return;
    }
    // Told once, until a save: the file stays another program's for as long as the user leaves it.
    mChangedFileTold = true;
    BringForwardForNotice();
    mChangedFileNotice = TellUnasked(
        mWindow, kAlertNoteAlert, ChangedElsewhereText() + "; the changes here were not saved automatically.",
        "Use Save or Save As.");
}

void CKSDoc::TellCopyHasNoFile() {
    mNoFileTold = true;
    BringForwardForNotice();
    // Only a deliberate choice opens the save dialog: nothing typed for another window does.
    mNoFileNotice = TellUnasked(
        mWindow, kAlertCautionAlert,
        Quoted(GetTitle()) + " is a copy without a file: it is not saved automatically.",
        "To keep your changes, save it with Save As\xC9", "Save As\xC9", "Not Now", [this](SInt16 item) {
            if (item == kAlertStdAlertOKButton) {
                AskSaveAs(true);
            }
        });
}
