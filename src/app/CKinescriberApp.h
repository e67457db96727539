#pragma once
// The application: registers the view classes that window descriptions name, sets up the text
// defaults and the notation fonts, opens one new score document when started without files (or
// the score files named on the command line), opens the files chosen with Open and quits.
//
// Still to come with their own subsystems: the main tool palette and the other palettes, the
// preferences dialog, the internal clipboard, the about box and credits, the help window, the font and
// size menus, the application's own commands and letter keys, and the import of old binary
// score files. Until the main palette exists, the program ends when its last document closes,
// since no window would be left to quit from.

#include "FSSpec.h"
#include "LBroadcaster.h"
#include "LDocApplication.h"
#include "LPeriodical.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class LMenuBar;

class CKinescriberApp : public LDocApplication, public LBroadcaster {
public:
    static constexpr ResIDT kMenuBarID = 128;
    static constexpr ResIDT kTextStyleID = 135;

    // startFiles: the files named on the command line; they open at start in place of a new
    // document.
    explicit CKinescriberApp(std::vector<FSSpec> startFiles = {});
    ~CKinescriberApp() override;

    // The view classes of the program that window descriptions may name (those built so far),
    // after the framework's own.
    static void RegisterClasses();

    // The notation families checked at start, in order.
    static const std::vector<std::string>& CheckedFontFamilies();
    // The checked families that isInstalled does not find, in order.
    static std::vector<std::string>
    FindMissingFonts(const std::function<bool(const std::string&)>& isInstalled);

    LDocument* MakeNewDocument() override;
    // Opens a score file as a new document; nullptr when the file was refused or could not be
    // read (the document told the user why).
    virtual LDocument* OpenDocument(const FSSpec& file);
    virtual void CheckFonts();
    // Saves the palettes' places and open states when the preferences keep them, before the
    // documents are asked to close (so also when one of them then stops the quit).
    Boolean AttemptQuit(SInt32 saveOption) override;

protected:
    void MakeMenuBar() override;
    void Initialize() override;
    void StartUp() override;
    void ChooseDocument() override;
    // Shows the alert that lists the missing notation families.
    virtual void ShowMissingFontsAlert(const std::vector<std::string>& missing);

private:
    // Ends the program once no document is left and there is no palette to quit from.
    class CLastWindowWatcher : public LPeriodical {
    public:
        explicit CLastWindowWatcher(CKinescriberApp& app) : mApp(app) {}
        void SpendTime(const EventRecord& event) override;

    private:
        CKinescriberApp& mApp;
    };

    std::vector<FSSpec> mStartFiles;
    std::unique_ptr<LMenuBar> mMenuBar;
    CLastWindowWatcher mLastWindowWatcher;
};
