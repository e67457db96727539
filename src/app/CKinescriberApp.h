#pragma once
// The application: registers the view classes that window descriptions name, sets up the Font and
// Size menus, the text defaults and the notation fonts, opens one new score document when started
// without files (or the score files named on the command line), opens the files chosen with Open
// and quits.
//
// It makes the main tool palette, which makes the other palettes, shows the alignment palette
// (command 30020) and hands the level commands that no document took to the directions palette.
// It shows the about box (and from it the scrolling credits) and, from the Help menu, the help
// window, which it builds hidden at start. Its clipboard attachment rebuilds the internal
// clipboard from the system clipboard when the program comes to the front after it changed, and
// a quit that goes ahead empties the internal clipboard.
//
// It obeys the commands no document takes (quit, preferences, help, the level commands, the
// magnification with no score open, the alignment palette) and turns single letter keys into
// main-palette tool choices. Quitting keeps the palettes' places when the preferences ask for it.
// Old binary score files opened go to the import.

#include "FSSpec.h"
#include "LBroadcaster.h"
#include "LDocApplication.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CMainPalette;
class LMenuBar;
class LWindow;

class CKinescriberApp : public LDocApplication, public LBroadcaster {
public:
    static constexpr ResIDT kMenuBarID = 128;
    static constexpr ResIDT kTextStyleID = 135;
    static constexpr ResIDT kMissingFontsDialog = 8800;
    static constexpr CommandT cmd_ShowAlignmentPalette = 30020;
    static constexpr ResIDT kAboutBoxID = 2200;
    static constexpr ResIDT kCreditsID = 2250;
    static constexpr ResIDT kHelpWindowID = 8700;
    // The about box's button that shows the credits.
    static constexpr MessageT msg_ShowCredits = 2249;
    // The Help menu's items that show the help window (the licence item at the licence topic).
    static constexpr CommandT cmd_ShowHelp = 1080688638;
    static constexpr CommandT cmd_LicenseAgreement = 255;
    // Add Page and Insert Page: their key equivalents take Shift as well as Command.
    static constexpr CommandT cmd_AddPage = 6020;
    static constexpr CommandT cmd_InsertPage = 6025;
    static constexpr CommandT cmd_Preferences = 27;
    static constexpr CommandT cmd_Magnification = 24000;
    static constexpr ResIDT kPreferencesDialogID = 8200;

    // startFiles: the files named on the command line; they open at start in place of a new
    // document.
    explicit CKinescriberApp(std::vector<FSSpec> startFiles = {});
    // The files the command line names (argv[1] on), each by the bytes it gives, made absolute
    // against the current folder: a name is never turned into text on its way to the file.
    static std::vector<FSSpec> StartFilesOf(int argc, const char* const* argv);
    ~CKinescriberApp() override;

    // The view classes of the program that window descriptions may name (those built so far),
    // after the framework's own.
    static void RegisterClasses();
    // The staff, measure and floor-plan dialogs the score documents' commands run.
    static void InstallScoreCommandDialogs();

    // The notation families checked at start, in order.
    static const std::vector<std::string>& CheckedFontFamilies();
    // The checked families that isInstalled does not find, in order.
    static std::vector<std::string>
    FindMissingFonts(const std::function<bool(const std::string&)>& isInstalled);

    CMainPalette* GetMainPalette() const { return mMainPalette; }

    // The main-palette button a letter key turns on (either case); 0 for any other character.
    static PaneIDT ToolButtonForKey(UInt8 character);
    // The magnification of the main palette's popup item (1, 2 or 4 for items 1 to 3); nothing
    // for any other item.
    static std::optional<float> MagnificationForItem(SInt32 item);

    Boolean ObeyCommand(CommandT command, void* ioParam) override;
    void FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
                           Str255& outName) override;

    // Letter keys choose main-palette tools; with the Command key down a key does nothing here.
    Boolean HandleKeyPress(const EventRecord& keyEvent) override;

    LDocument* MakeNewDocument() override;
    // Opens a score file as a new document, or hands an old binary score file to the import;
    // nullptr when the file was refused or could not be read (the document told the user why).
    virtual LDocument* OpenDocument(const FSSpec& file);
    // Runs the preferences dialog; on OK brings every score up to date and writes the preferences.
    virtual void DoPreferences();
    virtual void CheckFonts();
    // Runs the credits dialog until OK or Cancel.
    virtual void ShowCredits();
    // Shows the help window in front; 0, or the error that kept it from showing.
    virtual OSErr ObeyShowHelp();
    LWindow* GetHelpWindow() const { return mHelpWindow; }
    // Saves the palettes' places and open states when the preferences keep them, before the
    // documents are asked to close (so also when one of them then stops the quit).
    Boolean AttemptQuit(SInt32 saveOption) override;
    // The system ends the program (a shutdown, a logout): every score is saved as autosave would
    // save it now.
    virtual void SaveAtEnd();
    // The desktop asks before a logout: with leave to ask, as Quit asks, each changed score's
    // save question, and false when the user cancelled (the program stays); without it, the
    // scores are saved as at the system's end and the logout goes on.
    virtual bool AnswerLogout(bool mayAsk);

protected:
    void MakeMenuBar() override;
    void Initialize() override;
    void StartUp() override;
    void ChooseDocument() override;
    // The about box; with the Option key down the credits at once.
    void ShowAboutBox() override;
    // Shows the dialog that lists the missing notation families; start-up goes on after it.
    virtual void ShowMissingFontsAlert(const std::vector<std::string>& missing);
    // Builds a new document from an old binary score file (recognised by its content); nullptr
    // when the file was refused. OpenDocument gives the document an undoer if it has none.
    virtual LDocument* ImportOldScore(const FSSpec& file);
    // The directions palette that listens to the application, nullptr without one.
    LListener* GetDirectionsListener() const;

private:
    std::vector<FSSpec> mStartFiles;
    std::unique_ptr<LMenuBar> mMenuBar;
    // A sub-commander: it dies with the application.
    CMainPalette* mMainPalette = nullptr;
    LWindow* mHelpWindow = nullptr; // a window of ours: the commander chain destroys it
};
