#include "CKinescriberApp.h"

#include "CFileChooser.h"
#include "CKSDoc.h"
#include "CModalDialogs.h"
#include "CPreferencesFile.h"
#include "CScore.h"
#include "LException.h"
#include "LMenuBar.h"
#include "LUndoer.h"
#include "ResourceStore.h"
#include "UDocumentViews.h"
#include "UFileIdentity.h"
#include "UFonts.h"
#include "UNotationFonts.h"
#include "URegistrar.h"
#include "globals.h"

namespace {

// The window a pane being read goes into.
LWindow* WindowOf(LView* view) {
    while (view != nullptr) {
        if (auto* window = dynamic_cast<LWindow*>(view)) {
            return window;
        }
        view = view->GetSuperView();
    }
    return nullptr;
}

} // namespace

CKinescriberApp::CKinescriberApp(std::vector<FSSpec> startFiles)
    : mStartFiles(std::move(startFiles)), mLastWindowWatcher(*this) {
    RegisterClasses();
}

CKinescriberApp::~CKinescriberApp() = default;

void CKinescriberApp::RegisterClasses() {
    RegisterFrameworkClasses();
    URegistrar::RegisterClass(CScore::class_ID, [](const SPaneDescription& d) -> LPane* {
        const SPaneInfo pane = ReadPaneInfo(d);
        auto* score = new CScore(WindowOf(d.superView), pane, ReadViewInfo(d));
        score->SetPaneID(pane.paneID); // signs number themselves; the score keeps its pane ID
        return score;
    });
    UDocumentViews::RegisterClasses();
}

void CKinescriberApp::MakeMenuBar() {
    mMenuBar = std::make_unique<LMenuBar>(kMenuBarID);
}

void CKinescriberApp::Initialize() {
    if (LMenuBar::GetCurrentMenuBar() == nullptr) {
        throw LException(FourCC("nilP"), "no menu bar");
    }
    if (const std::optional<TextTraitsRecord> traits = ResourceStore::GetTextTraits(kTextStyleID)) {
        gTextStyle.tsFont = traits->fontName.Length() > 0
                                ? UFonts::GetFontNumberFromName(traits->fontName.data)
                                : traits->fontNumber;
        gTextStyle.tsFace = Style(traits->style);
        gTextStyle.tsSize = traits->size;
        gTextStyle.tsColor = traits->color;
    }
    gTextAlignment = 0;
    gDefaultTextStyle = gTextStyle;
    CPreferencesFile::ReadPreferences();
    UNotationFonts::Activate(); // a font the system refuses shows up in the check below
    CheckFonts();
}

void CKinescriberApp::StartUp() {
    mLastWindowWatcher.StartRepeating();
    if (mStartFiles.empty()) {
        LDocApplication::StartUp();
        return;
    }
    // A file that cannot be opened has told the user why; the others still open.
    for (const FSSpec& file : mStartFiles) {
        OpenDocument(file);
    }
}

LDocument* CKinescriberApp::MakeNewDocument() {
    auto* doc = new CKSDoc(this, nullptr);
    doc->AddAttachment(new LUndoer);
    return doc;
}

LDocument* CKinescriberApp::OpenDocument(const FSSpec& file) {
    FInfo info;
    if (FSpGetFInfo(file, &info) == noErr && info.fdType == kOldScoreFileType) {
        CModalDialogs::NoteAlert(Str255("File Open Error").data,
                                 Str255("Old binary score files cannot be opened by this version yet.").data);
        return nullptr;
    }
    try {
        auto* doc = new CKSDoc(this, &file);
        doc->AddAttachment(new LUndoer);
        return doc;
    } catch (const LException&) {
        return nullptr; // the document has shown its alert and is gone
    }
}

void CKinescriberApp::ChooseDocument() {
    CFileChooser chooser;
    chooser.GetDialogOptions().title = "Open Score";
    if (chooser.AskOpenFile()) {
        for (const FSSpec& file : chooser.GetFileDescList()) {
            OpenDocument(file);
        }
    }
}

Boolean CKinescriberApp::AttemptQuit(SInt32 saveOption) {
    // A folder that cannot be written loses the palettes' places, never the quit.
    CPreferencesFile::WritePalettePreferences();
    return LDocApplication::AttemptQuit(saveOption);
}

const std::vector<std::string>& CKinescriberApp::CheckedFontFamilies() {
    // TanzoMisc2 is used by pins only and is not checked.
    static const std::vector<std::string> families = {"TanzoMisc",  "TanzoBody",   "TanzoCBody",
                                                      "TanzoSpace", "TanzoSpace2", "TanzoLimb",
                                                      "TanzoBig",   "TanzoLMA",    "TanzoPins"};
    return families;
}

std::vector<std::string>
CKinescriberApp::FindMissingFonts(const std::function<bool(const std::string&)>& isInstalled) {
    std::vector<std::string> missing;
    for (const std::string& family : CheckedFontFamilies()) {
        if (!isInstalled(family)) {
            missing.push_back(family);
        }
    }
    return missing;
}

void CKinescriberApp::CheckFonts() {
    const std::vector<std::string> missing = FindMissingFonts(
        [](const std::string& family) { return UFonts::GetFontNumberFromName(Str255(family).data) != 0; });
    if (!missing.empty()) {
        ShowMissingFontsAlert(missing);
    }
}

void CKinescriberApp::ShowMissingFontsAlert(const std::vector<std::string>& missing) {
    std::string list;
    for (const std::string& family : missing) {
        list += (list.empty() ? "" : ", ") + family;
    }
    CModalDialogs::CautionAlert(
        Str255("Missing Fonts").data,
        Str255("These notation fonts are not installed: " + list + ". Signs drawn with them will not show.")
            .data);
}

void CKinescriberApp::CLastWindowWatcher::SpendTime(const EventRecord&) {
    if (mApp.GetState() == EProgramState::ProcessingEvents && LDocument::GetDocumentList().GetCount() == 0) {
        mApp.DoQuit(kAENo);
    }
}
