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
#include "EntryPointGuard.h"
#include "FileDialogService.h"
#include "LAction.h"
#include "LDialogBox.h"
#include "LException.h"
#include "LMenuBar.h"
#include "LUndoer.h"
#include "MacRoman.h"
#include "MouseTracking.h"
#include "ResourceStore.h"
#include "SessionEnd.h"
#include "SignPaletteClasses.h"
#include "StDialogHandler.h"
#include "TickClock.h"
#include "UDocumentViews.h"
#include "UFileIdentity.h"
#include "UFontMenu.h"
#include "UFonts.h"
#include "UNotationFonts.h"
#include "UReanimator.h"
#include "URegistrar.h"
#include "UScoreCommands.h"
#include "USizeMenu.h"
#include "globals.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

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
    if (LListener* directions = GetDirectionsListener()) {
        AddListener(directions);
    }
    mHelpWindow = UReanimator::ReadWindow(kHelpWindowID, this);
    mHelpWindow->Hide();
    // Follows the system clipboard each time the program comes to the front.
    AddAttachment(new CClipboard);
    // The Undo item names the kept action from its string lists.
    InstallScoreCommandDialogs();
    LAction::SetStringListReader([](ResIDT list, SInt16 index) {
        Str255 text;
        GetIndString(text, list, index);
        return text;
    });
    CKSDoc::SetEnlargeDialog([](LCommander* super, ResIDT dialogID, float& outFactor) {
        return CTanzoDialog::HandleEnlargeReduce(super, dialogID, outFactor) != 0;
    });
    // Without these two the Export and Page Preview items stay disabled.
    CKSDoc::SetExportDialog([](LCommander* super, ResIDT dialogID, bool& headers, bool& separate,
                               SInt16& first, SInt16& last, OSType& format) {
        auto* doc = dynamic_cast<CKSDoc*>(super);
        const SInt32 pages =
            doc != nullptr && doc->GetScore() != nullptr ? doc->GetScore()->GetPageCount() : 1;
        return CTanzoDialog::HandleExport(super, dialogID, headers, separate, first, last, format, pages) !=
               0;
    });
    CKSDoc::SetPageLayoutDialog([](LCommander* super, ResIDT dialogID, SInt16 pageCount) {
        return CTanzoDialog::ShowPageLayout(super, dialogID, pageCount) != 0;
    });
    SessionEnd::SetSaver([this] { SaveAtEnd(); });
    SessionEnd::SetLogoutQuestion([this](bool mayAsk) { return AnswerLogout(mayAsk); });
}

CKinescriberApp::~CKinescriberApp() {
    SessionEnd::SetSaver({});
    SessionEnd::SetLogoutQuestion({});
}

void CKinescriberApp::InstallScoreCommandDialogs() {
    SScoreCommandDialogs d;
    d.staffAdd = [](LCommander* super, SStaffData& staff, SMeasureInfo& measure, SInt32& count) {
        return CTanzoDialog::HandleStaffAdd(super, 800, staff, measure, count) != 0;
    };
    d.staffChange = [](LCommander* super, SStaffData& staff, SMeasureInfo& measure) {
        return CTanzoDialog::HandleStaffChange(super, 1800, staff, measure) != 0;
    };
    d.staffNumbering = [](LCommander* super, SInt16& first, TextTraitsRecord& traits) {
        return CTanzoDialog::HandleStaffNumbering(super, 8600, first, traits) != 0;
    };
    d.staffConnect = [](LCommander* super, UInt8& mask) {
        return CTanzoDialog::HandleConnectStaves(super, 2400, mask) != 0;
    };
    d.measureAttributes = [](LCommander* super, SMeasureInfo& info, SInt32& rangeEnd) {
        return CTanzoDialog::HandleMeasureChangeAttributes(super, 1900, info, rangeEnd) != 0;
    };
    d.measureBarline = [](LCommander* super, UInt8& type, UInt8& scope) {
        return CTanzoDialog::HandleMeasureChangeBarline(super, 900, type, scope) != 0;
    };
    d.measureInsert = [](LCommander* super, SMeasureInfo& info, SInt16& count) {
        return CTanzoDialog::HandleMeasureInsert(super, 1500, info, count) != 0;
    };
    d.measureCounts = [](LCommander* super, SInt16& first, TextTraitsRecord& traits) {
        return CTanzoDialog::HandleMeasureCounts(super, 9300, first, traits) != 0;
    };
    d.floorAdd = [](LCommander* super, SFloorplanInfo& info, SInt16& count) {
        return CTanzoDialog::HandleFloorAdd(super, 1100, info, count) != 0;
    };
    d.floorChange = [](LCommander* super, SFloorplanInfo& info) {
        return CTanzoDialog::HandleFloorChange(super, 2100, info) != 0;
    };
    d.pageInsert = [](LCommander* super, SInt32& page, SInt32 pageCount) {
        return CTanzoDialog::HandleInsertPage(super, 2700, page, pageCount) != 0;
    };
    d.pageDelete = [](LCommander* super, SInt32& first, SInt32& last, SInt32 pageCount) {
        return CTanzoDialog::HandlePageDelete(super, 2000, first, last, pageCount) != 0;
    };
    d.headers = [](LCommander* super, SHeaderInfo& info) {
        return CTanzoDialog::HandleHeaders(super, 2500, info) != 0;
    };
    UScoreCommands::SetDialogs(d);
}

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
    // Shift keeps the letters of these two free for items without it (Print, Italic).
    for (const CommandT command : {cmd_AddPage, cmd_InsertPage}) {
        ResIDT menuID = 0;
        SInt16 item = 0;
        if (mMenuBar->FindMenuItem(command, menuID, item)) {
            LMenu* menu = mMenuBar->FetchMenu(menuID);
            menu->SetItemKeyModifiers(item, UInt16(menu->GetItem(item).keyModifiers | shiftKey));
        }
    }
    // The menu bar belongs to the score windows: a floating palette has no room for one. With
    // no score open the palettes take the keyboard (the window layer sees to it), and the key
    // equivalents of New, Open and Quit reach this application from the main palette.
}

void CKinescriberApp::Initialize() {
    if (LMenuBar::GetCurrentMenuBar() == nullptr) {
        throw LException(FourCC("nilP"), "no menu bar");
    }
    // Scores draw their text aliased through the port's own fonts, so the desktop's text smoothing
    // is left as the user set it for every other program.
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

std::vector<FSSpec> CKinescriberApp::StartFilesOf(int argc, const char* const* argv) {
    std::vector<FSSpec> files;
    for (int i = 1; i < argc; ++i) {
        std::error_code error;
        const std::filesystem::path path = std::filesystem::absolute(argv[i], error);
        files.push_back(FSSpec{error ? std::string(argv[i]) : path.string()});
    }
    return files;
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
    switch (command) {
    case cmd_Quit:
        if (LListener* directions = GetDirectionsListener()) {
            RemoveListener(directions);
        }
        return LDocApplication::ObeyCommand(command, ioParam);
    case cmd_Undo:
        return true; // no document took it: nothing to undo
    case cmd_Preferences:
        DoPreferences();
        return true;
    case cmd_LicenseAgreement:
        if (auto* help = dynamic_cast<CHelpWindow*>(mHelpWindow)) {
            help->ShowTopic(CHelpWindow::kLicenseText);
        }
        ObeyShowHelp();
        return true;
    case cmd_ShowHelp:
        ObeyShowHelp();
        return true;
    case cmd_Magnification:
        // Only reached with no score open. The grid square follows the factor, as a score's own
        // magnification keeps it; an item the popup cannot send leaves both alone, since a factor
        // of 0 or 3 would size every later sign and page wrongly.
        if (const auto factor = ioParam != nullptr
                                    ? MagnificationForItem(*static_cast<const SInt32*>(ioParam))
                                    : std::nullopt;
            factor && gMagFactor > 0) {
            gSqSize = std::max<SInt32>(1, SInt32(float(gSqSize) * (*factor / gMagFactor)));
            gMagFactor = *factor;
        }
        return true;
    case cmd_ShowAlignmentPalette:
        if (LWindow* palette = CMainPalette::GetAlignmentPalette()) {
            palette->Show();
            palette->Select();
        }
        return true;
    default:
        break;
    }
    if (IsLevelCommand(command)) {
        // No direction sign was selected to take the level: the directions palette does.
        if (auto* directions = dynamic_cast<CDirectionsPalette*>(GetDirectionsListener())) {
            directions->ChangeLevel(command);
        }
        return true;
    }
    return LDocApplication::ObeyCommand(command, ioParam);
}

void CKinescriberApp::FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark,
                                        UInt16& outMark, Str255& outName) {
    switch (command) {
    case cmd_Preferences:
    case cmd_Magnification:
    case cmd_ShowAlignmentPalette:
    case 30030:
        outEnabled = true;
        return;
    case cmd_LicenseAgreement:
    case cmd_ShowHelp:
        outEnabled = mHelpWindow != nullptr;
        return;
    default:
        break;
    }
    if (IsLevelCommand(command)) {
        outEnabled = true;
        return;
    }
    LDocApplication::FindCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
}

PaneIDT CKinescriberApp::ToolButtonForKey(UInt8 character) {
    static constexpr std::pair<char, PaneIDT> kKeys[] = {
        {'A', CMainPalette::kSelectTool},  {'T', CMainPalette::kTextTool},
        {'L', CMainPalette::kLineTool},    {'C', CMainPalette::kCurveTool},
        {'P', CMainPalette::kOpenSpiral},  {'R', CMainPalette::kRectangleTool},
        {'O', CMainPalette::kOvalTool},    {'S', CMainPalette::kStaffMode},
        {'M', CMainPalette::kMeasureMode}, {'F', CMainPalette::kFloorplanMode}};
    const UInt8 upper = (character >= 'a' && character <= 'z') ? UInt8(character - 'a' + 'A') : character;
    for (const auto& [key, button] : kKeys) {
        if (UInt8(key) == upper) {
            return button;
        }
    }
    return 0;
}

std::optional<float> CKinescriberApp::MagnificationForItem(SInt32 item) {
    static constexpr float kFactors[] = {1.0f, 2.0f, 4.0f};
    if (item < 1 || item > SInt32(std::size(kFactors))) {
        return std::nullopt;
    }
    return kFactors[item - 1];
}

Boolean CKinescriberApp::HandleKeyPress(const EventRecord& keyEvent) {
    if ((keyEvent.modifiers & cmdKey) != 0) {
        return true; // a Command key with no menu command does nothing
    }
    constexpr UInt8 kEscape = 27;
    const UInt8 character = UInt8(keyEvent.message & 0xFF);
    Boolean handled = true;
    if (const PaneIDT button = ToolButtonForKey(character); button != 0) {
        CMainPalette::SetCurrentMode(button);
    } else if (character == kEscape) {
        // Escape leaves the text tool only; with any other tool it is swallowed.
        if (gDrawingMode == TextTool) {
            CMainPalette::SetCurrentMode(CMainPalette::kSelectTool);
        }
    } else {
        handled = LDocApplication::HandleKeyPress(keyEvent);
    }
    SetUpdateCommandStatus(true);
    return handled;
}

void CKinescriberApp::DoPreferences() {
    const SInt32 interval = gSaveInterval;
    if (!CTanzoDialog::ChangePrefrences(this, kPreferencesDialogID)) {
        return;
    }
    // A copy: a document may close while it is brought up to date.
    std::vector<LDocument*> documents;
    for (LDocument* doc : LDocument::GetDocumentList()) {
        documents.push_back(doc);
    }
    for (LDocument* doc : documents) {
        if (auto* score = dynamic_cast<CKSDoc*>(doc)) {
            score->UpdateScoreTextPrefs();
            if (gSaveInterval != interval) {
                score->SetNextSaveTime(TickCount() + UInt32(gSaveInterval));
            }
        }
    }
    // The settings hold for this run either way; a file that could not be written is told, and
    // left as it was.
    if (const FileResult written = CPreferencesFile::WritePreferences(); !written) {
        CModalDialogs::NoteAlertShown("File Save Error", "The preferences could not be saved.\rError: " +
                                                             ShownText::FromUtf8(UFiles::Explain(written)));
    }
}

LListener* CKinescriberApp::GetDirectionsListener() const {
    return mMainPalette != nullptr ? dynamic_cast<CDirectionsPalette*>(
                                         mMainPalette->GetPalette(CMainPalette::kDirectionsPaletteID))
                                   : nullptr;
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

namespace {
bool HasUndoer(LDocument& doc) {
    for (LAttachment* attachment : doc.GetAttachments()) {
        if (dynamic_cast<LUndoer*>(attachment) != nullptr) {
            return true;
        }
    }
    return false;
}
} // namespace

LDocument* CKinescriberApp::OpenDocument(const FSSpec& file) {
    // A second window on one file would let one save overwrite the other's changes: the window
    // already open comes to the front instead.
    if (CKSDoc* open = CKSDoc::OpenDocumentOfFile(file)) {
        open->SelectForWindowMenu();
        return open;
    }
    FInfo info;
    if (FSpGetFInfo(file, &info) == noErr && info.fdType == kOldScoreFileType) {
        // An imported score is undone like any other: it gets an undoer unless the import gave
        // it one.
        LDocument* doc = ImportOldScore(file);
        if (doc != nullptr && !HasUndoer(*doc)) {
            doc->AddAttachment(new LUndoer);
        }
        return doc;
    }
    try {
        auto* doc = new CKSDoc(this, &file);
        doc->AddAttachment(new LUndoer);
        return doc;
    } catch (const LException&) {
        return nullptr; // the document has shown its alert and is gone
    }
}

LDocument* CKinescriberApp::ImportOldScore(const FSSpec& file) {
    CFileImport import(this);
    import.SetDialogs(OldFileDialogs(this));
    import.ReadOldKSFile(&file);
    return import.GetDocument();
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
    if (gSavePalettePosition || gSavePaletteOpenStatus) {
        if (mMainPalette != nullptr) {
            mMainPalette->UpdatePalettePositions();
        }
        CPreferencesFile::WritePalettePreferences();
    }
    if (!LDocApplication::AttemptQuit(saveOption)) {
        return false; // the clipboard stays for the user who stayed
    }
    CKSDoc::ClearClipboard();
    return true;
}

void CKinescriberApp::SaveAtEnd() {
    // A copy: the list is not to be walked by the saves themselves.
    std::vector<CKSDoc*> scores;
    for (LDocument* doc : LDocument::GetDocumentList()) {
        if (auto* score = dynamic_cast<CKSDoc*>(doc)) {
            scores.push_back(score);
        }
    }
    // One score that cannot be written keeps none of the others from being saved.
    for (CKSDoc* score : scores) {
        CatchAtEntryPoint("saving a score as the program ends", [score] { score->SaveAtEnd(); });
    }
}

bool CKinescriberApp::AnswerLogout(bool mayAsk) {
    if (!mayAsk) {
        SaveAtEnd();
        return true;
    }
    DoQuit(kAEAsk);
    return GetState() == EProgramState::Quitting;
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
