#include "CKinescriberApp.h"

#include "CAlignmentPalette.h"
#include "CCharButton.h"
#include "CClipboard.h"
#include "CDiagonalToggleButton.h"
#include "CDirectionsPalette.h"
#include "CDynamicCaption.h"
#include "CEraseToggleButton.h"
#include "CFileChooser.h"
#include "CFileImport.h"
#include "CHelpListBox.h"
#include "CHelpWindow.h"
#include "CInvertButton.h"
#include "CKSDoc.h"
#include "CMainPalette.h"
#include "CModalDialogs.h"
#include "CModifierButton.h"
#include "CPinClockEventButton.h"
#include "CPreferencesFile.h"
#include "CScore.h"
#include "CScrollingPicture.h"
#include "CTanzoDialog.h"
#include "CTextButton.h"
#include "FileDialogService.h"
#include "LAction.h"
#include "LDialogBox.h"
#include "LException.h"
#include "LMenuBar.h"
#include "LUndoer.h"
#include "MouseTracking.h"
#include "ResourceStore.h"
#include "SignPaletteClasses.h"
#include "StDialogHandler.h"
#include "UDocumentViews.h"
#include "UFileIdentity.h"
#include "UFontMenu.h"
#include "UFonts.h"
#include "UMenuBarDisplay.h"
#include "UNotationFonts.h"
#include "UReanimator.h"
#include "URegistrar.h"
#include "USizeMenu.h"
#include "globals.h"

#include <algorithm>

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

bool IsLevelCommand(CommandT command) {
    return command == CDirectionsPalette::cmd_HighLevel || command == CDirectionsPalette::cmd_MiddleLevel ||
           command == CDirectionsPalette::cmd_LowLevel || command == CDirectionsPalette::cmd_NoLevel;
}

} // namespace

CKinescriberApp::CKinescriberApp(std::vector<FSSpec> startFiles) : mStartFiles(std::move(startFiles)) {
    RegisterClasses();
    mMainPalette = CMainPalette::Create(this);
    mHelpWindow = UReanimator::ReadWindow(kHelpWindowID, this);
    mHelpWindow->Hide();
    // Follows the system clipboard each time the program comes to the front.
    AddAttachment(new CClipboard);
    // The Undo item names the kept action from its string lists.
    LAction::SetStringListReader([](ResIDT list, SInt16 index) {
        Str255 text;
        GetIndString(text, list, index);
        return text;
    });
    CKSDoc::SetEnlargeDialog([](LCommander* super, ResIDT dialogID, float& outFactor) {
        return CTanzoDialog::HandleEnlargeReduce(super, dialogID, outFactor) != 0;
    });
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
    URegistrar::RegisterClass<CMainPalette>();
    URegistrar::RegisterClass<CAlignmentPalette>();
    RegisterSignPaletteClasses();
    URegistrar::RegisterClass<CEventButton>();
    URegistrar::RegisterClass<CPinClockEventButton>();
    URegistrar::RegisterClass<CTextButton>();
    URegistrar::RegisterClass<CCharButton>();
    URegistrar::RegisterClass<CInvertButton>();
    URegistrar::RegisterClass<CEraseToggleButton>();
    URegistrar::RegisterClass<CDiagonalToggleButton>();
    URegistrar::RegisterClass<CDynamicCaption>();
    URegistrar::RegisterClass<CModifierButton>();
    URegistrar::RegisterClass<CScrollingPicture>();
    URegistrar::RegisterClass<CHelpListBox>();
    URegistrar::RegisterClass(CHelpWindow::class_ID,
                              [](const SPaneDescription& d) -> LPane* { return new CHelpWindow(d); });
    UDocumentViews::RegisterClasses();
}

void CKinescriberApp::MakeMenuBar() {
    mMenuBar = std::make_unique<LMenuBar>(kMenuBarID);
    // New, Open and Quit stay at hand with no document open.
    UMenuBarDisplay::AttachTo(*mMainPalette);
}

void CKinescriberApp::Initialize() {
    if (LMenuBar::GetCurrentMenuBar() == nullptr) {
        throw LException(FourCC("nilP"), "no menu bar");
    }
    UFontMenu::Initialize(true, LMenuBar::GetCurrentMenuBar());
    USizeMenu::Initialize(5, true, LMenuBar::GetCurrentMenuBar());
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
    mMainPalette->SetPalettePositions();
    mMainPalette->OpenPalettesOnStartup();
    UNotationFonts::Activate(); // a font the system refuses shows up in the check below
    CheckFonts();
}

void CKinescriberApp::StartUp() {
    if (mStartFiles.empty()) {
        LDocApplication::StartUp();
        return;
    }
    // A file that cannot be opened has told the user why; the others still open.
    for (const FSSpec& file : mStartFiles) {
        OpenDocument(file);
    }
}

Boolean CKinescriberApp::ObeyCommand(CommandT command, void* ioParam) {
    if (command == cmd_ShowAlignmentPalette) {
        if (LWindow* palette = CMainPalette::GetAlignmentPalette()) {
            palette->Show();
            palette->Select();
        }
        return true;
    }
    if (command == cmd_ShowHelp) {
        ObeyShowHelp();
        return true;
    }
    if (IsLevelCommand(command)) {
        // No direction sign was selected to take the level: the directions palette does.
        if (auto* directions = mMainPalette != nullptr
                                   ? dynamic_cast<CDirectionsPalette*>(
                                         mMainPalette->GetPalette(CMainPalette::kDirectionsPaletteID))
                                   : nullptr) {
            directions->ChangeLevel(command);
        }
        return true;
    }
    return LDocApplication::ObeyCommand(command, ioParam);
}

void CKinescriberApp::FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark,
                                        UInt16& outMark, Str255& outName) {
    if (command == cmd_ShowAlignmentPalette || IsLevelCommand(command)) {
        outEnabled = true;
        return;
    }
    if (command == cmd_ShowHelp) {
        outEnabled = mHelpWindow != nullptr;
        return;
    }
    LDocApplication::FindCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
}

LDocument* CKinescriberApp::MakeNewDocument() {
    auto* doc = new CKSDoc(this, nullptr);
    doc->AddAttachment(new LUndoer);
    return doc;
}

namespace {

// The import's questions and messages: the translation dialog, the too-old dialog and the
// bad-symbol alert.
SOldFileDialogs OldFileDialogs(LCommander* super) {
    SOldFileDialogs dialogs;
    dialogs.askTranslation = [super](UInt8& choice) {
        return CTanzoDialog::HandleTranslation(super, 8400, choice) != 0;
    };
    dialogs.tellTooOld = [super] { CTanzoDialog::HandleGenericDialog(super, 8500); };
    dialogs.tellBadSymbol = [super](const Str255& text) {
        CTanzoDialog::DoDebugAlert(super, 8000, text.data);
    };
    return dialogs;
}

} // namespace

LDocument* CKinescriberApp::OpenDocument(const FSSpec& file) {
    FInfo info;
    if (FSpGetFInfo(file, &info) == noErr && info.fdType == kOldScoreFileType) {
        CFileImport import(this);
        import.SetDialogs(OldFileDialogs(this));
        import.ReadOldKSFile(&file);
        return import.GetDocument();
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

OSErr CKinescriberApp::ObeyShowHelp() {
    if (mHelpWindow == nullptr) {
        return fnfErr;
    }
    mHelpWindow->Show();
    mHelpWindow->Select();
    return noErr;
}

void CKinescriberApp::ShowAboutBox() {
    // With Option held the credits open at once.
    if ((GetCurrentKeyModifiers() & optionKey) != 0) {
        ShowCredits();
        return;
    }
    MessageT message = 0;
    {
        StDialogHandler handler(kAboutBoxID, this);
        handler.GetDialog()->Show();
        do {
            message = handler.DoDialog();
        } while (message != msg_OK && message != msg_Cancel && message != msg_ShowCredits);
    }
    if (message == msg_ShowCredits) {
        ShowCredits();
    }
}

void CKinescriberApp::ShowCredits() {
    StDialogHandler handler(kCreditsID, this);
    handler.GetDialog()->Show();
    MessageT message = 0;
    do {
        message = handler.DoDialog();
    } while (message != msg_OK && message != msg_Cancel);
}

Boolean CKinescriberApp::AttemptQuit(SInt32 saveOption) {
    // A folder that cannot be written loses the palettes' places, never the quit.
    if (mMainPalette != nullptr) {
        mMainPalette->UpdatePalettePositions();
    }
    CPreferencesFile::WritePalettePreferences();
    if (!LDocApplication::AttemptQuit(saveOption)) {
        return false; // the clipboard stays for the user who stayed
    }
    CKSDoc::ClearClipboard();
    return true;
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
    CTanzoDialog::DoFontAlert(this, kMissingFontsDialog, [&](const std::string& family) {
        return std::find(missing.begin(), missing.end(), family) == missing.end();
    });
}
