#include "CKSDoc.h"

#include "CModalDialogs.h"
#include "CScore.h"
#include "CSymbol.h"
#include "FileDialogService.h"
#include "LApplication.h"
#include "LException.h"
#include "MacRoman.h"
#include "ResourceStore.h"
#include "ScoreFileFormat.h"
#include "TickClock.h"
#include "UAlerts.h"
#include "UDeferredDelete.h"
#include "UFiles.h"
#include "UFonts.h"
#include "UMenuBarDisplay.h"
#include "UReanimator.h"
#include "UScoreDocument.h"
#include "globals.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr const char* kScoreExtension = ".ks";

// Mac Roman text, as the alerts and window titles take it.
Str255 MacRoman(const std::string& utf8) {
    return Str255(Utf8ToMacRoman(utf8));
}

void Alert(const char* title, const std::string& message) {
    CModalDialogs::NoteAlert(Str255(title).data, Str255(message).data);
}

std::string FileStringItem(SInt16 index) {
    Str255 s;
    GetIndString(s, CKSDoc::kFileAlertStrings, index);
    return s.ToString();
}

// "Error writing file.\rError: <code>\r<text>": the reason is the file system's, in Mac Roman.
void SaveErrorAlert(const FileResult& result) {
    Alert("File Save Error", "Error writing file.\rError: " + std::to_string(result.err) + "\r" +
                                 Utf8ToMacRoman(result.message));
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
    IsModified(); // the window's mark
    mWindow->Show();
    mWindow->Select();
    AddToWindowMenu(*this, *this);
}

CKSDoc::~CKSDoc() {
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
    window.DoSetBounds(UScoreDocument::CalcWindowBounds(screen, available, menuBarHeight, n));
}

// ---------------------------------------------------------------- names and state

void CKSDoc::NameDoc(const Str255& title) {
    SetDescriptor(title);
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
    NameDoc(UScoreDocument::FindNewTitle(stem, titles));
}

OSType CKSDoc::GetFileType() const {
    return gSaveFileType;
}

Boolean CKSDoc::IsModified() const {
    CScore* score = mScore;
    mLastDirty = score != nullptr && score->IsDirty();
    if (LWindow* window = GetWindow()) {
        window->SetModifiedMark(mLastDirty || !mIsSpecified);
    }
    return mLastDirty;
}

void CKSDoc::SetModified(Boolean modified) {
    if (CScore* score = mScore) {
        score->SetDirty(modified);
    }
    IsModified();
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
    TextTraitsRecord& t = header.textTraits;
    t.size = gTextStyle.tsSize;
    t.style = gTextStyle.tsFace;
    t.color = gTextStyle.tsColor;
    t.fontNumber = gTextStyle.tsFont;
    t.justification = 0;
    t.mode = 0;
    UFonts::GetFontNameFromNumber(t.fontNumber, t.fontName.data);
    score->SetHeaderInfo(header);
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

void CKSDoc::PutOnDuty(LCommander* newTarget) {
    LSingleDoc::PutOnDuty(newTarget);
    MakeCurrentInWindowMenu();
    CScore* score = mScore;
    if (score != nullptr && score->GetMagnification() != gMagFactor && gMagFactor > 0) {
        gSqSize = SInt32(float(gSqSize) * (score->GetMagnification() / gMagFactor));
        gMagFactor = score->GetMagnification();
    }
}

// ---------------------------------------------------------------- opening

SScoreReadReport CKSDoc::ReadScoreInto(const FSSpec& file, CScore& score) {
    ByteBlock bytes;
    if (const FileResult read = UFiles::ReadWholeFile(file, bytes); !read) {
        Alert("File Open Error", "The file \xD2" + Utf8ToMacRoman(file.Name()) +
                                     "\xD3 could not be read.\rError: " + std::to_string(read.err) + "\r" +
                                     Utf8ToMacRoman(read.message));
        throw LException(read.err);
    }
    CHandleStream stream(std::move(bytes));
    SInt16 version = 0;
    EScoreFileCheck check = EScoreFileCheck::notScoreFile;
    try {
        check = ReadScoreFileHeader(stream, gVersionNumber, version);
    } catch (const LException&) {
        // Too short to hold the header lines: not a score file either.
    }
    if (check != EScoreFileCheck::ok) {
        DoFileAlert(SInt16(check));
        throw LException(2);
    }
    try {
        return score.OpenFile(stream, version);
    } catch (const LException& e) {
        // Not a single record: nothing to show.
        DoFileAlert(SInt16(EScoreFileCheck::notScoreFile));
        throw;
    }
}

void CKSDoc::OpenFile(const FSSpec& file) {
    const SScoreReadReport report = ReadScoreInto(file, *mScore);
    NameDoc(MacRoman(file.Name()));
    TakeReadReport(report, file);
}

void CKSDoc::TakeReadReport(const SScoreReadReport& report, const FSSpec& file) {
    if (report.Complete()) {
        mFile = file;
        mIsSpecified = true;
        mPartlyRead = false;
        mScore->SetDirty(false);
    } else {
        std::string message = "\xD2";
        message += Utf8ToMacRoman(file.Name());
        message += "\xD3 ";
        message += report.Summary();
        message += ".\r";
        message += FileStringItem(4);
        Alert("File Open Error", message);
        mFile = FSSpec();
        mIsSpecified = false;
        mPartlyRead = true;
        mScore->SetDirty(true);
    }
    if (gShowRulers) {
        ObeyShowRulers(true);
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

// ---------------------------------------------------------------- saving

FileResult CKSDoc::WriteScoreFile(const FSSpec& file) {
    CHandleStream out;
    WriteScoreFileHeader(out, gVersionNumber);
    mScore->WriteUnmagnified(out);
    return UFiles::ReplaceFile(file, out.GetDataHandle());
}

bool CKSDoc::SaveScoreFile(const FSSpec& file) {
    const FileResult result = WriteScoreFile(file);
    if (!result) {
        SaveErrorAlert(result);
    }
    return bool(result);
}

void CKSDoc::SavedTo(const FSSpec& file) {
    if (!(file == mFile)) {
        mFile = file;
        NameDoc(MacRoman(file.Name()));
    }
    mIsSpecified = true;
    mPartlyRead = false;
    mAutosaveFailureTold = false;
    SetModified(false);
}

void CKSDoc::DoSave() {
    if (SaveScoreFile(mFile)) {
        SavedTo(mFile);
    }
}

std::string CKSDoc::ProposedFileName() const {
    Str255 title;
    GetDescriptor(title);
    std::string name = MacRomanToUtf8(title.View());
    if (name.size() < 3 || name.compare(name.size() - 3, 3, kScoreExtension) != 0) {
        name += kScoreExtension;
    }
    return name;
}

Boolean CKSDoc::AskSaveAs(Boolean) {
    StInSaveAs inSaveAs(mInSaveAs);
    gSaveFileType = FourCC("TEXT");
    SaveFileRequest request;
    request.title = "Save Kinescriber Score";
    request.proposedName = ProposedFileName();
    SaveFileReply reply;
    if (!UFileDialogs::AskSaveFile(request, reply)) {
        return false;
    }
    if (mIsSpecified && reply.file == mFile) {
        DoSave();
        return !IsModified();
    }
    return DoAESave(reply.file, gSaveFileType);
}

Boolean CKSDoc::DoAESave(const FSSpec& file, OSType type) {
    if (type != FourCC("TEXT")) {
        return false; // pictures are written by the export
    }
    if (!SaveScoreFile(file)) {
        return false;
    }
    SavedTo(file);
    return true;
}

// ---------------------------------------------------------------- revert

void CKSDoc::DoRevert() {
    if (!mIsSpecified) {
        return;
    }
    Str255 name;
    GetDescriptor(name);
    const Str255 question("Revert to the saved version of \xD2" + name.ToString() + "\xD3?");
    const Str255 explanation("Your changes will be lost.");
    AlertStdAlertParamRec param;
    const Str255 revertText("Revert");
    param.defaultText = revertText.data;
    param.cancelText = kAlertDefaultCancelText;
    param.cancelButton = kAlertStdAlertCancelButton;
    SInt16 item = kAlertStdAlertCancelButton;
    StandardAlert(kAlertCautionAlert, question.data, explanation.data, &param, &item);
    if (item != kAlertStdAlertOKButton) {
        return;
    }

    // The saved file goes into a new window first, so that a file that can no longer be read
    // leaves the document as it was.
    CScore* score = nullptr;
    LWindow* window = MakeScoreWindow(score);
    score->SetScoreSize(gDefaultPageWidth, gDefaultPageHeight);
    SScoreReadReport report;
    try {
        report = ReadScoreInto(mFile, *score);
    } catch (const LException&) {
        score->SetDoc(nullptr);
        delete window;
        return;
    }
    LWindow* old = mWindow;
    window->DoSetBounds(old->GetGlobalBounds());
    window->SetDescriptor(name);
    mWindow = window;
    mScore = score;
    old->Hide();
    // The old window may be the one whose menu chose Revert.
    UDeferredDelete::Schedule(old);
    const FSSpec file = mFile;
    TakeReadReport(report, file);
    ScrollToBottomOfLongScore();
    IsModified();
    window->Show();
    window->Select();
}

// ---------------------------------------------------------------- autosave

SaveChangesAnswer CKSDoc::AskSaveChanges(Boolean quitting) {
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
    UScoreDocument::SAutosaveState state;
    state.now = TickCount();
    state.nextSaveTime = mNextSaveTime;
    state.autoSaveOn = gAutoSave;
    LApplication* app = LApplication::GetApplication();
    state.programInFront = app != nullptr && app->IsOnDuty();
    state.inSaveAs = mInSaveAs;
    state.modified = mLastDirty;
    state.partlyRead = mPartlyRead;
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
    }
}

void CKSDoc::Autosave() {
    if (!mIsSpecified) {
        AskSaveAs(false);
        return;
    }
    const FileResult result = WriteScoreFile(mFile);
    if (result) {
        SavedTo(mFile);
    } else if (!mAutosaveFailureTold) {
        // Told once: a folder that stays unwritable must not raise an alert every few minutes.
        mAutosaveFailureTold = true;
        SaveErrorAlert(result);
    }
}
