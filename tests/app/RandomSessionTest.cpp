// Seeded random sessions through the whole program, headless: the application with its palettes
// and menu bar, score documents in their windows, and a stand-in user who clicks, drags, types,
// chooses menu items, presses palette and manipulation-window buttons, drops things from other
// programs, answers every dialog and question at random, undoes, saves, closes and opens scores.
//
// After every step each open score is looked at: a score its document does not call changed must
// be exactly what its file holds (or, never saved, what it was made as), since Close would not ask
// and the difference would be lost; the window's mark must say what Close would ask; a score
// opened from a file must write the file's bytes again; an undo of the kept action must give back
// the score of before it, and a redo (where it repeats exactly) the score of after it. And after
// every step, whatever came before it, each score whose document keeps an action is undone and
// redone at once: it must come back byte for byte (as many signs of each kind where a redo places
// anew), and the Undo must leave no sign on a staff that it took away.
//
// The short run is part of the tests. KS_RANDOM_SESSION_STEPS=N runs N steps instead, from seed
// KS_RANDOM_SESSION_SEED=S; KS_RANDOM_SESSION_VERBOSE=1 prints every step as it goes. A failure
// (a sanitizer's report too) names the seed and step and tells the last steps, so that it
// replays. KS_RANDOM_SESSION_SKIP names checks and edits left out while their faults are known:
// "text" (the text tool), "unmarked" (changes not marked) and "mark" (the window's mark).

#include "AlertRecorder.h"
#include "CHandleStream.h"
#include "CKSAutoPlaceStaffAction.h"
#include "CKSDoc.h"
#include "CKSSymbolPasteAction.h"
#include "CKinescriberApp.h"
#include "CMainPalette.h"
#include "CScore.h"
#include "CScoreArea.h"
#include "CStaff.h"
#include "CSymbol.h"
#include "CTanzoPalette.h"
#include "ColorDialogService.h"
#include "DragRecord.h"
#include "FakeDrag.h"
#include "FileDialogService.h"
#include "Geometry.h"
#include "LAction.h"
#include "LAttachment.h"
#include "LControl.h"
#include "LEditText.h"
#include "LMenuBar.h"
#include "LNativeControl.h"
#include "LUndoer.h"
#include "LWindow.h"
#include "PreferencesStore.h"
#include "PrintDialogService.h"
#include "QuestionService.h"
#include "ScoreFileFormat.h"
#include "ScriptedEventSource.h"
#include "StDialogHandler.h"
#include "TestFonts.h"
#include "UDeferredDelete.h"
#include "UScrap.h"
#include "VirtualClock.h"
#include "globals.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

// The sanitizers' last words name the fault; the steps that led to it follow them.
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

namespace {

constexpr int kDefaultSteps = 800;
constexpr unsigned kDefaultSeed = 7101;
// Checks and edits left out while the faults they meet are being mended: none.
constexpr const char* kKnownFaults = "";
// A few scores open at a time keep each step's look at every score quick.
constexpr size_t kMostScores = 4;

unsigned long EnvNumber(const char* name, unsigned long otherwise) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != 0 ? std::strtoul(text, nullptr, 10) : otherwise;
}

bool Skipped(const std::string& check) {
    const char* skip = std::getenv("KS_RANDOM_SESSION_SKIP");
    return std::string(skip != nullptr ? skip : kKnownFaults).find(check) != std::string::npos;
}

// The records of two score files that differ, for a failure's message (fields shown with spaces).
std::string Difference(const std::string& actual, const std::string& expected) {
    const auto records = [](const std::string& bytes) {
        std::vector<std::string> out;
        size_t start = 0;
        while (start < bytes.size()) {
            size_t end = bytes.find(";\r", start);
            end = end == std::string::npos ? bytes.size() : end + 2;
            std::string record = bytes.substr(start, end - start);
            std::replace(record.begin(), record.end(), '\0', ' ');
            std::replace(record.begin(), record.end(), '\r', ' ');
            out.push_back(record);
            start = end;
        }
        return out;
    };
    const std::vector<std::string> a = records(actual), b = records(expected);
    std::string out;
    for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const std::string left = i < a.size() ? a[i] : "(none)", right = i < b.size() ? b[i] : "(none)";
        if (left != right) {
            out += "  record " + std::to_string(i) + ": is   " + left + "\n            should be " + right +
                   "\n";
        }
    }
    return out;
}

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// What a save of the score writes, with or without the comment lines that name each record's
// class.
std::string ScoreBytes(CKSDoc& doc, bool withComments = false) {
    const Boolean verbose = gVerboseSave;
    gVerboseSave = withComments;
    CHandleStream out;
    WriteScoreFileHeader(out, gVersionNumber);
    doc.GetScore()->WriteUnmagnified(out);
    gVerboseSave = verbose;
    const ByteBlock& data = out.GetDataHandle();
    return std::string(data.begin(), data.end());
}

// What a save of the score writes, in the form of the file: with comments when that is what the
// file holds (the preferences may ask for them, and may be changed between a save and a look at
// the file). Files are compared whole, never with lines that look like comments left out: a
// picture's raw data may hold such a line. now is the score's bytes without comments.
std::string SavedLike(CKSDoc& doc, const std::string& now, const std::string& file) {
    if (now == file) {
        return now;
    }
    std::string commented = ScoreBytes(doc, true);
    const auto distance = [&](const std::string& bytes) {
        return bytes.size() > file.size() ? bytes.size() - file.size() : file.size() - bytes.size();
    };
    return commented == file || distance(commented) < distance(now) ? commented : now;
}

void CollectControls(LView& view, std::vector<LControl*>& out) {
    for (LPane* sub : view.GetSubPanes()) {
        if (auto* control = dynamic_cast<LControl*>(sub);
            control != nullptr && control->IsVisible() && control->IsEnabled()) {
            out.push_back(control);
        }
        if (auto* inner = dynamic_cast<LView*>(sub)) {
            CollectControls(*inner, out);
        }
    }
}

void CollectSigns(const LView& view, std::vector<CSymbol*>& out) {
    for (LPane* sub : view.GetSubPanes()) {
        if (auto* sign = dynamic_cast<CSymbol*>(sub); sign != nullptr && sign->IsVisible()) {
            out.push_back(sign);
            CollectSigns(*sign, out);
        }
    }
}

// Every sign of a view at any depth, shown or hidden.
void CollectAllSigns(const LView& view, std::vector<CSymbol*>& out) {
    for (LPane* sub : view.GetSubPanes()) {
        if (auto* sign = dynamic_cast<CSymbol*>(sub)) {
            out.push_back(sign);
            CollectAllSigns(*sign, out);
        }
    }
}

// The numbers of the staves a score holds, in its staff list or not.
std::set<SInt32> StaffNumbers(const CScore& score) {
    std::vector<CSymbol*> signs;
    CollectAllSigns(score, signs);
    std::set<SInt32> numbers;
    for (CSymbol* sign : signs) {
        if (dynamic_cast<CStaff*>(sign) != nullptr) {
            numbers.insert(sign->GetStaffNumber());
        }
    }
    return numbers;
}

// How many records of each kind a score file holds (a record's kind is its first field).
std::map<std::string, int> RecordKinds(const std::string& bytes) {
    std::map<std::string, int> kinds;
    size_t start = bytes.find(";\r"); // past the header lines, which end in the score record
    while (start != std::string::npos && start + 2 < bytes.size()) {
        start += 2;
        const size_t end = bytes.find(";\r", start);
        const std::string record = bytes.substr(start, end == std::string::npos ? end : end - start);
        ++kinds[record.substr(0, record.find_first_of(std::string(" \0\r", 3)))];
        start = end;
    }
    return kinds;
}

void KeyToTarget(UInt8 character) {
    EventRecord event;
    event.what = keyDown;
    event.message = character;
    if (LCommander* target = LCommander::GetTarget()) {
        target->ProcessKeyPress(event);
    }
}

class Dice {
public:
    explicit Dice(unsigned seed) : mEngine(seed) {}
    int Below(int n) { return n <= 1 ? 0 : int(mEngine() % unsigned(n)); }
    int Between(int low, int high) { return low + Below(high - low + 1); }
    bool Chance(int percent) { return Below(100) < percent; }
    template <class T> const T& Pick(const std::vector<T>& items) {
        return items[size_t(Below(int(items.size())))];
    }

private:
    std::mt19937 mEngine;
};

// A control used as a user would: a field gets a short number (now and then one out of range or
// none), a popup, slider or control of several values a value of its range, a button a click.
// Returns what was done, for the story.
std::string UseControl(Dice& dice, LControl& control) {
    const std::string id = std::to_string(control.GetPaneID());
    if (auto* edit = dynamic_cast<LEditText*>(&control)) {
        static const std::vector<std::string> kTexts = {"0", "1", "2", "3",  "4",  "5",   "1",
                                                        "2", "3", "",  "-1", "12", "2.5", "x"};
        const std::string text = dice.Chance(2) ? std::string("40") : dice.Pick(kTexts);
        LCommander::SwitchTarget(edit);
        edit->SetDescriptor(Str255());
        for (char c : text) {
            KeyToTarget(UInt8(c));
        }
        return "field " + id + ": \"" + text + "\"";
    }
    const SInt32 range = control.GetMaxValue() - control.GetMinValue();
    if (dynamic_cast<LNativeControl*>(&control) != nullptr || range > 1) {
        const SInt32 value = control.GetMinValue() + dice.Below(int(std::min<SInt32>(range, 360)) + 1);
        control.SetValue(value);
        return "control " + id + " = " + std::to_string(value);
    }
    control.SimulateHotSpotClick();
    return "button " + id;
}

// Hung on a dialog when it is first answered, so that its passes go with it: a dialog made later
// at a freed one's address starts afresh, and the run takes the same course each time.
class DialogPasses final : public LAttachment {
public:
    DialogPasses() : LAttachment(msg_Nothing) {}
    static DialogPasses& Of(LWindow& dialog) {
        for (LAttachment* attachment : dialog.GetAttachments()) {
            if (auto* passes = dynamic_cast<DialogPasses*>(attachment)) {
                return *passes;
            }
        }
        auto* passes = new DialogPasses;
        dialog.AddAttachment(passes);
        return *passes;
    }
    int passes = 0;
};

// The user's answers to everything the program asks: the save question, the file dialogs, the
// modal dialogs, the colour picker, the print dialogs and the alerts. Each answer is told.
class RandomAnswers final : public QuestionService,
                            public FileDialogService,
                            public StDialogHandler::Answerer,
                            public ColorDialogService,
                            public PrintDialogService {
public:
    RandomAnswers(Dice& dice, std::function<void(const std::string&)> log, std::string folder)
        : mDice(dice), mLog(std::move(log)), mFolder(std::move(folder)),
          mQuestions(QuestionService::Current()), mFiles(FileDialogService::Current()),
          mColors(ColorDialogService::Current()), mPrint(PrintDialogService::Current()) {
        QuestionService::Install(this);
        FileDialogService::Install(this);
        StDialogHandler::InstallAnswerer(this);
        ColorDialogService::Install(this);
        PrintDialogService::Install(this);
        mAlerts.whilePresented = [this](const SAlertRequest& request) {
            mLog("  alert \"" + request.title + "\"");
            ++alertTitles[request.title];
        };
    }
    ~RandomAnswers() override {
        QuestionService::Install(mQuestions);
        FileDialogService::Install(mFiles);
        StDialogHandler::InstallAnswerer(nullptr);
        ColorDialogService::Install(mColors);
        PrintDialogService::Install(mPrint);
    }
    RandomAnswers(const RandomAnswers&) = delete;
    RandomAnswers& operator=(const RandomAnswers&) = delete;

    const std::string& Folder() const { return mFolder; }

    SaveChangesAnswer AskSaveChanges(std::string_view name, bool quitting) override {
        const int roll = mDice.Below(10);
        const SaveChangesAnswer answer = roll < 4   ? SaveChangesAnswer::Save
                                         : roll < 7 ? SaveChangesAnswer::DontSave
                                                    : SaveChangesAnswer::Cancel;
        static const char* const kNames[] = {"Save", "Don't Save", "Cancel"};
        mLog("  asked to save " + std::string(name) + (quitting ? " (quitting)" : "") + ": " +
             kNames[int(answer)]);
        ++questionsAsked;
        return answer;
    }

    // Any of the scores saved so far.
    bool AskOpenFiles(const OpenFileRequest& request, std::vector<FSSpec>& outFiles) override {
        std::vector<std::string> listed;
        for (const std::string& path : mSaved) {
            if (!request.filter || request.filter(FSSpec{path})) {
                listed.push_back(path);
            }
        }
        if (listed.empty() || mDice.Chance(15)) {
            mLog("  open dialog: cancelled");
            return false;
        }
        const std::string& path = mDice.Pick(listed);
        mLog("  open dialog: " + path.substr(mFolder.size() + 1));
        outFiles.push_back(FSSpec{path});
        return true;
    }

    // The proposed name or one of a few, so that files are replaced and opened again; now and
    // then another format of the popup.
    bool AskSaveFile(const SaveFileRequest& request, SaveFileReply& outReply) override {
        if (mDice.Chance(10)) {
            mLog("  save dialog \"" + request.title + "\": cancelled");
            return false;
        }
        OSType format = request.initialFormat != 0 || request.formats.empty() ? request.initialFormat
                                                                              : request.formats.front().type;
        std::string name = request.proposedName;
        if (!request.formats.empty() && mDice.Chance(20)) {
            format = mDice.Pick(request.formats).type;
            name = UFileDialogs::NameForFormat(name, request, format);
            if (request.formatChosen) {
                request.formatChosen(format);
            }
        }
        if (mDice.Chance(70)) {
            const size_t dot = name.rfind('.');
            name =
                "score" + std::to_string(mDice.Below(4)) + (dot == std::string::npos ? "" : name.substr(dot));
        }
        outReply.file = FSSpec{mFolder + "/" + name};
        outReply.replacing = true;
        outReply.format = format;
        mLog("  save dialog \"" + request.title + "\": " + name);
        if (name.size() > 3 && name.compare(name.size() - 3, 3, ".ks") == 0) {
            mSaved.insert(outReply.file.path);
        }
        return true;
    }

    // A few changes to the dialog's controls, then OK, Cancel, Return or Escape. A dialog that
    // is still there long after gets Cancel (or OK) pressed, and is counted as stuck when even
    // that does not close it.
    bool Answer(StDialogHandler& handler) override {
        LWindow* dialog = handler.GetDialog();
        const int passes = ++DialogPasses::Of(*dialog).passes;
        if (passes == 1) {
            Str255 title;
            dialog->GetDescriptor(title);
            mLog("  dialog \"" + std::string(title.View()) + "\"");
            ++dialogsAnswered;
        }
        if (passes > 400) {
            if (passes == 401) {
                mLog("    the dialog does not close");
                ++dialogsStuck;
            }
            return false;
        }
        if (passes > 200) {
            PressButton(*dialog, 901) || PressButton(*dialog, 900);
            return true;
        }
        if (passes <= 4 && mDice.Chance(70)) {
            std::vector<LControl*> controls;
            CollectControls(*dialog, controls);
            std::erase_if(controls,
                          [](LControl* c) { return c->GetPaneID() == 900 || c->GetPaneID() == 901; });
            if (!controls.empty()) {
                mLog("    " + UseControl(mDice, *mDice.Pick(controls)));
            }
            return true;
        }
        switch (mDice.Below(6)) {
        case 0:
        case 1:
        case 2:
            mLog("    OK");
            PressButton(*dialog, 900);
            break;
        case 3:
            mLog("    Cancel");
            PressButton(*dialog, 901);
            break;
        case 4:
            mLog("    Return");
            KeyToTarget(13);
            break;
        default:
            mLog("    Escape");
            KeyToTarget(27);
            break;
        }
        return true;
    }

    bool AskColor(const std::string&, const RGBColor&, RGBColor& outColor) override {
        if (mDice.Chance(30)) {
            mLog("  colour picker: cancelled");
            return false;
        }
        outColor =
            RGBColor{UInt16(mDice.Below(65536)), UInt16(mDice.Below(65536)), UInt16(mDice.Below(65536))};
        mLog("  colour picker: a colour");
        return true;
    }
    // Printing is the print tests' business: here its dialogs are cancelled.
    bool AskPageSetup(LPrintSpec&) override { return false; }
    bool AskPrint(LPrintSpec&) override { return false; }

    std::map<std::string, int> alertTitles;
    int questionsAsked = 0;
    int dialogsAnswered = 0;
    int dialogsStuck = 0;

private:
    static bool PressButton(LWindow& dialog, PaneIDT id) {
        if (auto* button = dynamic_cast<LControl*>(dialog.FindPaneByID(id))) {
            button->SimulateHotSpotClick();
            return true;
        }
        return false;
    }

    Dice& mDice;
    std::function<void(const std::string&)> mLog;
    std::string mFolder;
    std::set<std::string> mSaved;
    AlertRecorder mAlerts;
    QuestionService* mQuestions;
    FileDialogService* mFiles;
    ColorDialogService* mColors;
    PrintDialogService* mPrint;
};

// Watches the actions posted to a document: how many, whether the last one is kept for Undo,
// and the score just before and just after it was carried out. One of the pair goes before the
// undoer, which carries out a posted action (and may destroy it at once), the other after it.
class PostWatcher final : public LAttachment {
public:
    int posts = 0;
    bool kept = false;
    std::string before;
    std::string after;

    static LUndoer* UndoerOf(CKSDoc& doc) {
        for (LAttachment* attachment : doc.GetAttachments()) {
            if (auto* undoer = dynamic_cast<LUndoer*>(attachment)) {
                return undoer;
            }
        }
        return nullptr;
    }
    // The document's watcher, or nullptr before Of first hung one on it.
    static PostWatcher* Find(CKSDoc& doc) {
        for (LAttachment* attachment : doc.GetAttachments()) {
            if (auto* watcher = dynamic_cast<PostWatcher*>(attachment);
                watcher != nullptr && watcher->mFirst == nullptr) {
                return watcher;
            }
        }
        return nullptr;
    }
    static PostWatcher& Of(CKSDoc& doc) {
        if (PostWatcher* watcher = Find(doc)) {
            return *watcher;
        }
        auto* first = new PostWatcher(doc, nullptr);
        LUndoer* undoer = UndoerOf(doc);
        doc.RemoveAttachment(undoer);
        doc.AddAttachment(first);
        doc.AddAttachment(undoer);
        doc.AddAttachment(new PostWatcher(doc, first));
        return *first;
    }

protected:
    void ExecuteSelf(MessageT, void* ioParam) override {
        if (ioParam == nullptr) {
            return;
        }
        if (mFirst == nullptr) {
            ++posts;
            kept = static_cast<LAction*>(ioParam)->IsPostable();
            before = ScoreBytes(mDoc);
        } else {
            mFirst->after = ScoreBytes(mDoc);
        }
    }

private:
    PostWatcher(CKSDoc& doc, PostWatcher* first)
        : LAttachment(msg_PostAction, true), mDoc(doc), mFirst(first) {}
    CKSDoc& mDoc;
    PostWatcher* mFirst; // the watcher before the undoer, for the one after it
};

class SessionApp : public CKinescriberApp {
public:
    using CKinescriberApp::CKinescriberApp;
    using CKinescriberApp::Initialize;
    using CKinescriberApp::MakeMenuBar;
};

class RandomSession : public ::testing::Test {
protected:
    RandomSession()
        : seed(unsigned(EnvNumber("KS_RANDOM_SESSION_SEED", kDefaultSeed))),
          steps(int(EnvNumber("KS_RANDOM_SESSION_STEPS", kDefaultSteps))), dice(seed) {}

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        sRunning = this;
        if (__sanitizer_set_death_callback != nullptr) {
            __sanitizer_set_death_callback([] {
                if (sRunning != nullptr) {
                    std::cerr << sRunning->Story();
                }
            });
        }
        PreferencesStore::SetFolder(dir.path().toStdString() + "/prefs");
        // Other tests of the process activate the test font for good, and the Font menu lists
        // every family: with it active from the start, a seed plays the same session whichever
        // tests ran before it.
        ASSERT_NE(TestGlyphsFont(), 0);
        answers = std::make_unique<RandomAnswers>(
            dice, [this](const std::string& line) { Log(line); }, dir.path().toStdString());
        app = std::make_unique<SessionApp>();
        app->MakeMenuBar();
        app->Initialize();
        LCommander::SwitchTarget(app.get());
        app->ProcessCommand(cmd_New);
    }
    void TearDown() override {
        // Nothing is asked on the way out: every score closes as it is.
        for (CKSDoc* doc : Documents()) {
            doc->SetModified(false);
            doc->Close();
        }
        UDeferredDelete::Flush();
        app.reset();
        UDeferredDelete::Flush();
        // Quitting would have emptied them.
        CKSDoc::ClearClipboard();
        CKSDoc::ClearPlacementList();
        answers.reset();
        PreferencesStore::SetFolder("");
        sRunning = nullptr;
    }

    // ---------------------------------------------------------------- the story

    void Log(const std::string& line) {
        if (verbose) {
            std::cerr << line << "\n";
        }
        story.push_back(line);
        if (story.size() > 80) {
            story.pop_front();
        }
    }
    std::string Story() const {
        std::string out = "\nseed " + std::to_string(seed) + ", step " + std::to_string(step) +
                          " (KS_RANDOM_SESSION_SEED=" + std::to_string(seed) +
                          " KS_RANDOM_SESSION_STEPS=" + std::to_string(step + 1) +
                          " replays it); the last steps:\n";
        for (const std::string& line : story) {
            out += "  " + line + "\n";
        }
        return out;
    }

    // ---------------------------------------------------------------- the program's state

    static std::vector<CKSDoc*> Documents() {
        std::vector<CKSDoc*> docs;
        for (LDocument* doc : LDocument::GetDocumentList()) {
            if (auto* score = dynamic_cast<CKSDoc*>(doc); score != nullptr && !score->IsClosed()) {
                docs.push_back(score);
            }
        }
        return docs;
    }
    static CKSDoc* FrontDocument() {
        for (LWindow* window : LWindow::GetWindowList()) {
            if (window->IsVisible() && !window->IsFloating()) {
                for (CKSDoc* doc : Documents()) {
                    if (doc->GetWindow() == window) {
                        return doc;
                    }
                }
            }
        }
        return nullptr;
    }
    static std::vector<CTanzoPalette*> ShownPalettes() {
        std::vector<CTanzoPalette*> shown;
        for (LWindow* window : LWindow::GetWindowList()) {
            if (auto* palette = dynamic_cast<CTanzoPalette*>(window);
                palette != nullptr && palette->IsVisible()) {
                shown.push_back(palette);
            }
        }
        return shown;
    }

    // ---------------------------------------------------------------- input

    // Plays what was scripted, pass by pass, as the run loop would; time passes and the idlers
    // run.
    void Play() {
        for (int pass = 0; pass < 200 && events.StepsLeft() > 0; ++pass) {
            app->ProcessNextEvent();
        }
        app->ProcessNextEvent();
        clock.Advance(UInt32(dice.Between(1, 40)));
        app->ProcessNextEvent();
    }
    static Point Global(LWindow& window, Point port) {
        window.PortToGlobalPoint(port);
        return port;
    }
    static std::string Where(Point p) { return std::to_string(p.h) + "," + std::to_string(p.v); }
    UInt16 Modifiers(int percent) {
        static const std::vector<UInt16> kModifiers = {shiftKey, cmdKey, optionKey, shiftKey | optionKey,
                                                       cmdKey | shiftKey};
        return dice.Chance(percent) ? dice.Pick(kModifiers) : 0;
    }
    static std::string ModifierText(UInt16 modifiers) {
        return std::string((modifiers & cmdKey) ? "cmd+" : "") + ((modifiers & shiftKey) ? "shift+" : "") +
               ((modifiers & optionKey) ? "option+" : "");
    }
    static std::string KeyName(UInt8 c) {
        static const std::map<UInt8, std::string> kNames = {
            {1, "Home"},       {4, "End"},     {8, "Backspace"}, {9, "Tab"},   {11, "Page Up"},
            {12, "Page Down"}, {13, "Return"}, {27, "Escape"},   {28, "Left"}, {29, "Right"},
            {30, "Up"},        {31, "Down"},   {127, "Delete"}};
        const auto found = kNames.find(c);
        return found != kNames.end() ? found->second : std::string(1, char(c));
    }
    // A point of the score's visible part, in port coordinates: most often on or near a sign.
    Point ScorePoint(CKSDoc& doc) {
        Rect view;
        doc.GetScore()->CalcPortFrameRect(view);
        std::vector<CSymbol*> signs;
        CollectSigns(*doc.GetScore(), signs);
        if (!signs.empty() && dice.Chance(55)) {
            Rect frame;
            dice.Pick(signs)->CalcPortFrameRect(frame);
            const Point p{SInt32(dice.Between(frame.top - 3, frame.bottom + 2)),
                          SInt32(dice.Between(frame.left - 3, frame.right + 2))};
            if (p.v >= view.top && p.v < view.bottom && p.h >= view.left && p.h < view.right) {
                return p;
            }
        }
        return Point{SInt32(dice.Between(view.top, view.bottom - 1)),
                     SInt32(dice.Between(view.left, view.right - 1))};
    }
    Point NearbyScorePoint(CKSDoc& doc, Point from, int dv0, int dv1, int dh0, int dh1) {
        Rect view;
        doc.GetScore()->CalcPortFrameRect(view);
        return Point{SInt32(std::clamp<SInt32>(from.v + dice.Between(dv0, dv1), view.top, view.bottom - 1)),
                     SInt32(std::clamp<SInt32>(from.h + dice.Between(dh0, dh1), view.left, view.right - 1))};
    }
    void Click(LWindow& window, Point port, UInt16 modifiers, int count = 1) {
        const Point global = Global(window, port);
        for (int i = 0; i < count; ++i) {
            events.Press(global, modifiers).Release();
        }
        Play();
    }
    void DragIn(LWindow& window, Point from, Point to, UInt16 modifiers) {
        events.Press(Global(window, from), modifiers);
        const int moves = dice.Between(1, 5);
        for (int i = 1; i <= moves; ++i) {
            events.MoveTo(Global(
                window, Point{from.v + (to.v - from.v) * i / moves, from.h + (to.h - from.h) * i / moves}));
        }
        events.Release();
        Play();
    }
    void Key(UInt8 character, UInt16 modifiers = 0) {
        events.KeyDown(character, modifiers);
        Play();
    }
    void Command(CommandT command, const std::string& name) {
        Log("menu " + name);
        LCommander::ProcessUserCommand(command);
        Play();
    }

    // ---------------------------------------------------------------- the edits

    void ClickInScore(CKSDoc& doc) {
        const Point p = ScorePoint(doc);
        const UInt16 modifiers = Modifiers(20);
        const int count = dice.Chance(15) ? 2 : 1;
        Log(std::string(count == 2 ? "double-click " : "click ") + ModifierText(modifiers) + "at " +
            Where(p));
        Click(*doc.GetWindow(), p, modifiers, count);
    }
    // A drag in the score: a marquee, a move or resize of a sign, or a drag and drop of the
    // selection into this score, another one or nowhere.
    void DragInScore(CKSDoc& doc) {
        const Point from = ScorePoint(doc);
        const Point to = dice.Chance(50) ? NearbyScorePoint(doc, from, -60, 60, -60, 60) : ScorePoint(doc);
        const UInt16 modifiers = Modifiers(20);
        FakeDrag drop;
        CKSDoc* into = dice.Chance(80) ? &doc : dice.Pick(Documents());
        const Point at = ScorePoint(*into);
        const int where = dice.Below(10);
        if (where < 8) {
            drop.MoveTo(into->GetWindow(), at);
            drop.DropWith(dice.Chance(20) ? optionKey : 0);
        } else if (where < 9) {
            drop.MoveTo(nullptr, Point{-50, -50});
            drop.DropWith(0);
        }
        Log("drag " + ModifierText(modifiers) + "from " + Where(from) + " to " + Where(to) +
            (where < 8 ? " (a drop at " + Where(at) + (into == &doc ? "" : " in another score") + ")" : ""));
        DragIn(*doc.GetWindow(), from, to, modifiers);
    }
    // A drag from another program dropped on the score: the score records or the picture that a
    // copy left on the clipboard, or a file of the session's folder (scores, exported pictures).
    void DropFromElsewhere(CKSDoc& doc) {
        DragRecord drag;
        std::string what;
        ByteBlock data;
        const OSType flavor = dice.Chance(50) ? CScoreArea::kScoreRecordsFlavor : CScoreArea::kPictureFlavor;
        if (dice.Chance(60) && UScrap::GetData(flavor, &data) > 0) {
            drag.AddFlavor(1, flavor, data);
            what = flavor == CScoreArea::kPictureFlavor ? "the clipboard's picture"
                                                        : "the clipboard's score records";
        } else {
            std::vector<std::string> files;
            for (const auto& entry : std::filesystem::directory_iterator(answers->Folder())) {
                if (entry.is_regular_file()) {
                    files.push_back(entry.path().string());
                }
            }
            if (files.empty()) {
                return;
            }
            std::sort(files.begin(), files.end());
            const std::string& file = dice.Pick(files);
            drag.AddFile(1, FSSpec{file});
            what = "the file " + file.substr(answers->Folder().size() + 1);
        }
        const Point start{-200, -200};
        drag.SetItemBounds(1, MakeRect(start.h, start.v, start.h + 40, start.v + 40));
        drag.SetStartMouse(start);
        drag.SetFromThisProcess(false);
        const Point at = ScorePoint(doc);
        Log("another program drops " + what + " at " + Where(at));
        FakeDrag fake;
        fake.MoveTo(doc.GetWindow(), at);
        fake.DropWith(0);
        fake.Play(drag);
        Play();
    }
    // A button or other control of a shown palette (the main palette opens the others), most
    // often followed by a click or a drag in the score that places what it made.
    void PaletteButton(CKSDoc& doc) {
        std::vector<CTanzoPalette*> palettes = ShownPalettes();
        CTanzoPalette* palette =
            palettes.size() > 1 && dice.Chance(75) ? dice.Pick(palettes) : CMainPalette::GetMainPalette();
        if (palette == nullptr) {
            return;
        }
        std::vector<LControl*> controls;
        CollectControls(*palette, controls);
        if (controls.empty()) {
            return;
        }
        LControl* control = dice.Pick(controls);
        if (control->GetPaneID() == PaneIDT(CMainPalette::kTextTool) && Skipped("text")) {
            return;
        }
        Str255 title;
        palette->GetDescriptor(title);
        if (dynamic_cast<LNativeControl*>(control) != nullptr) {
            Log("palette \"" + std::string(title.View()) + "\": " + UseControl(dice, *control));
            Play();
        } else {
            Rect frame;
            control->CalcPortFrameRect(frame);
            Log("palette \"" + std::string(title.View()) + "\": button " +
                std::to_string(control->GetPaneID()));
            palette->Select();
            Click(*palette, Point{(frame.top + frame.bottom) / 2, (frame.left + frame.right) / 2},
                  dice.Chance(10) ? shiftKey : 0);
        }
        if (!doc.IsClosed() && dice.Chance(70)) {
            if (dice.Chance(70)) {
                ClickInScore(doc);
            } else {
                DragInScore(doc);
            }
        }
    }
    // The items of a menu (and its submenus) that the menu shows enabled.
    void CollectItems(LMenuBar& bar, LMenu& menu, std::vector<std::pair<CommandT, std::string>>& out) {
        for (SInt16 i = 1; i <= menu.CountItems(); ++i) {
            const SMenuItemResource& item = menu.GetItem(i);
            if (item.separator || item.text.empty() || !item.enabled || !menu.IsEnabled()) {
                continue;
            }
            const std::string name = std::string(menu.GetTitle().View()) + " > " + item.text;
            if (item.submenu != 0) {
                if (LMenu* sub = bar.FetchMenu(item.submenu)) {
                    CollectItems(bar, *sub, out);
                }
                continue;
            }
            const CommandT command = menu.CommandFromIndex(i);
            // Quitting ends the session; printing is the print tests' business; a few scores
            // are open at a time.
            if (command == cmd_Quit || command == cmd_Print || command == cmd_PrintOne ||
                ((command == cmd_New || command == cmd_Open) && Documents().size() >= kMostScores)) {
                continue;
            }
            out.emplace_back(command, name);
        }
    }
    // An item of a menu of the menu bar, as the menu would choose it after asking about every
    // item.
    void MenuCommand(ResIDT menuID = 0) {
        LMenuBar* bar = LMenuBar::GetCurrentMenuBar();
        if (bar == nullptr) {
            return;
        }
        bar->UpdateAllMenus();
        std::vector<std::pair<CommandT, std::string>> items;
        for (LMenu* menu : bar->GetMenus()) {
            if (menuID == 0 || menu->GetMenuID() == menuID) {
                CollectItems(*bar, *menu, items);
            }
        }
        if (!items.empty()) {
            const auto& [command, name] = dice.Pick(items);
            Command(command, name);
        }
    }
    // A mode by its key (staff, measure, floor plan), then an item of the menu it brings.
    void ModeCommand(CKSDoc& doc) {
        static const std::vector<std::pair<UInt8, ResIDT>> kModes = {{'s', CMainPalette::kStaffMenuID},
                                                                     {'m', CMainPalette::kMeasureMenuID},
                                                                     {'f', CMainPalette::kFloorplanMenuID}};
        const auto& [key, menuID] = dice.Pick(kModes);
        doc.GetWindow()->Select();
        Log(std::string("key ") + char(key));
        Key(key);
        MenuCommand(menuID);
    }
    // Keys to whatever has the keyboard: letters (tools, or text in a text), arrows, Delete,
    // Return, Escape, Tab, the page keys, and Command-key equivalents.
    void Keys() {
        static const std::string kLetters = "atlcprosmfATxyz019 .,";
        static const std::vector<UInt8> kSpecial = {8, 9, 13, 27, 28, 29, 30, 31, 127, 1, 4, 11, 12};
        static const std::string kCommandKeys = "zxcvdaswb[]iut";
        const int kind = dice.Below(10);
        if (kind < 4) {
            std::string typed;
            for (int i = dice.Between(1, 6); i > 0; --i) {
                UInt8 c = UInt8(kLetters[size_t(dice.Below(int(kLetters.size())))]);
                if ((c == 't' || c == 'T') && Skipped("text")) {
                    c = 'a';
                }
                typed += char(c);
                events.KeyDown(c, c >= 'A' && c <= 'Z' ? shiftKey : 0);
            }
            Log("type \"" + typed + "\"");
            Play();
        } else if (kind < 8) {
            // With a selection, most often what moves or deletes it.
            static const std::vector<UInt8> kOnSelection = {8, 28, 29, 30, 31};
            const UInt8 c =
                dice.Pick(gSelectionList.GetCount() > 0 && dice.Chance(60) ? kOnSelection : kSpecial);
            const UInt16 modifiers = Modifiers(30) & UInt16(~cmdKey);
            Log("key " + ModifierText(modifiers) + KeyName(c));
            Key(c, modifiers);
        } else {
            const UInt8 c = UInt8(kCommandKeys[size_t(dice.Below(int(kCommandKeys.size())))]);
            const UInt16 modifiers = UInt16(cmdKey | (dice.Chance(20) ? shiftKey : 0));
            Log("key " + ModifierText(modifiers) + KeyName(c));
            Key(c, modifiers);
        }
    }
    // The selection edited: something selected first when nothing is (a click on a sign, a
    // marquee or Select All), then deleted, moved, cut, copied, pasted, duplicated, flipped,
    // turned or aligned.
    void EditSelection(CKSDoc& doc) {
        if (gSelectionList.GetCount() == 0) {
            const int how = dice.Below(3);
            if (how == 0) {
                ClickInScore(doc);
            } else if (how == 1) {
                DragInScore(doc);
            } else {
                Command(cmd_SelectAll, "Edit > Select All");
            }
        }
        static const std::vector<std::pair<CommandT, std::string>> kCommands = {
            {cmd_Clear, "Edit > Clear"},
            {cmd_Cut, "Edit > Cut"},
            {cmd_Copy, "Edit > Copy"},
            {cmd_Paste, "Edit > Paste"},
            {2000, "Edit > Duplicate"},
            {3030, "Score > Flip Horizontal"},
            {3050, "Score > Flip to Other Side"},
            {15000, "Score > Rotate Clockwise"},
            {12020, "Arrange > Align Left Edges"},
            {12060, "Arrange > Stack, Left Edges Aligned"}};
        if (dice.Chance(40)) {
            const UInt8 c = dice.Pick(std::vector<UInt8>{8, 28, 29, 30, 31});
            const UInt16 modifiers = dice.Chance(30) ? shiftKey : 0;
            Log("key " + ModifierText(modifiers) + KeyName(c));
            Key(c, modifiers);
        } else {
            const auto& [command, name] = dice.Pick(kCommands);
            Command(command, name);
        }
    }
    // A text made with the text tool: a box dragged out (or a click), words typed, then finished
    // in one of the ways a user finishes it.
    void MakeText(CKSDoc& doc) {
        Log("key t");
        Key('t');
        if (doc.IsClosed()) {
            return;
        }
        const Point from = ScorePoint(doc);
        if (dice.Chance(60)) {
            const Point to = NearbyScorePoint(doc, from, -10, 40, 10, 120);
            Log("drag a text box from " + Where(from) + " to " + Where(to));
            DragIn(*doc.GetWindow(), from, to, 0);
        } else {
            Log("click for a text at " + Where(from));
            Click(*doc.GetWindow(), from, 0);
        }
        static const std::vector<std::string> kWords = {"abc def", "Solo", "Z", "a b", "Duet 2", "", "x\ry"};
        const std::string& words = dice.Pick(kWords);
        Log("type \"" + words + "\"");
        for (char c : words) {
            events.KeyDown(UInt8(c));
        }
        Play();
        switch (dice.Below(5)) {
        case 0:
            Log("key Escape");
            Key(27);
            break;
        case 1:
            if (!doc.IsClosed()) {
                ClickInScore(doc);
            }
            break;
        case 2:
            Log("key a");
            Key('a');
            break;
        default:
            break; // left being edited
        }
    }
    // The manipulation window (opened by its main-palette button when hidden): a panel's
    // selector and one of the panel's controls, used on the selection.
    void Manipulate() {
        CMainPalette* main = CMainPalette::GetMainPalette();
        LWindow* window = main != nullptr ? main->GetPalette(CMainPalette::kManipulationWindowID) : nullptr;
        if (window == nullptr) {
            return;
        }
        if (!window->IsVisible()) {
            if (auto* open = dynamic_cast<LControl*>(main->FindPaneByID(CMainPalette::kOpenManipulation))) {
                Log("main palette: the manipulation window");
                open->SimulateHotSpotClick();
                Play();
            }
        }
        for (int i = 0; i < 2 && window->IsVisible(); ++i) {
            std::vector<LControl*> controls;
            CollectControls(*window, controls);
            if (controls.empty()) {
                return;
            }
            Log("manipulation window: " + UseControl(dice, *dice.Pick(controls)));
            Play();
        }
    }
    // The file commands; or an hour passes, and changed scores with a file are saved by the
    // autosave when the preferences ask for it.
    void Files() {
        int kind = dice.Below(7);
        if (Documents().size() >= kMostScores && kind <= 1) {
            kind = 3;
        }
        switch (kind) {
        case 0:
            Command(cmd_New, "File > New");
            break;
        case 1:
            Command(cmd_Open, "File > Open…");
            break;
        case 2:
            Command(cmd_SaveAs, "File > Save As…");
            break;
        case 3:
            Command(cmd_Close, "File > Close");
            break;
        case 4:
            Command(cmd_Revert, "File > Revert");
            break;
        case 5:
            Log("an hour passes");
            clock.Advance(60 * 60 * 60);
            Play();
            break;
        default:
            Command(cmd_Save, "File > Save");
            break;
        }
    }

    // ---------------------------------------------------------------- the checks

    struct Watched {
        std::string made;        // what an untitled score was when it was made
        std::string last;        // the score after the last step
        int posts = 0;           // actions posted to the document so far
        bool actionDone = false; // the kept action was last done (not undone)
        bool undoable = false;   // the score changed only through the kept action since it came
        bool redoDiffers = false;
        std::string before; // the score just before the kept action and just after it
        std::string after;
    };

    // Every open score after a step.
    void Check(bool wasUndo) {
        std::set<CKSDoc*> open;
        for (CKSDoc* doc : Documents()) {
            open.insert(doc);
            const std::string now = ScoreBytes(*doc);
            auto found = watched.find(doc);
            // A score made at the address of one closed during this step is a new score.
            if (found != watched.end() && PostWatcher::Find(*doc) == nullptr) {
                watched.erase(found);
                found = watched.end();
            }
            if (found == watched.end()) {
                Watched w;
                if (doc->IsSpecified()) {
                    // Opened from a file this session saved: read back, it writes the same bytes.
                    const std::string file = FileBytes(doc->GetFile().path);
                    const std::string saved = SavedLike(*doc, now, file);
                    ASSERT_TRUE(saved == file) << "the score opened from " << doc->GetFile().path
                                               << " does not write what the file holds:\n"
                                               << Difference(saved, file) << Story();
                    ++reopened;
                } else {
                    w.made = now;
                }
                w.last = now;
                w.posts = PostWatcher::Of(*doc).posts;
                found = watched.emplace(doc, w).first;
            }
            Watched& w = found->second;
            const bool modified = doc->IsModified();
            if (!modified && !Skipped("unmarked")) {
                if (doc->IsSpecified()) {
                    const std::string file = FileBytes(doc->GetFile().path);
                    const std::string saved = SavedLike(*doc, now, file);
                    ASSERT_TRUE(saved == file)
                        << "the score is not marked changed, but differs from its file "
                        << doc->GetFile().path << ": Close would lose the difference:\n"
                        << Difference(saved, file) << Story();
                } else {
                    ASSERT_TRUE(now == w.made)
                        << "the untitled score is not marked changed, but differs from "
                           "the new score it was: Close would lose the difference:\n"
                        << Difference(now, w.made) << Story();
                }
            }
            if (!Skipped("mark")) {
                ASSERT_EQ(bool(doc->GetWindow()->GetModifiedMark()), modified)
                    << "the window's modified mark does not say what Close would ask" << Story();
            }
            CheckUndo(*doc, w, now, wasUndo);
            if (HasFatalFailure()) {
                return;
            }
            w.last = now;
        }
        std::erase_if(watched, [&](const auto& entry) { return open.count(entry.first) == 0; });
    }
    // A new kept action is remembered with the score before and after it; an undo or redo of it
    // must give one of them back, while nothing else changed the score in between.
    void CheckUndo(CKSDoc& doc, Watched& w, const std::string& now, bool wasUndo) {
        LUndoer* undoer = PostWatcher::UndoerOf(doc);
        LAction* action = undoer != nullptr ? undoer->GetAction() : nullptr;
        const PostWatcher& watcher = PostWatcher::Of(doc);
        if (watcher.posts != w.posts) {
            w.posts = watcher.posts;
            w.actionDone = action != nullptr && action->IsDone();
            w.before = watcher.before;
            w.after = watcher.after;
            // Nothing else may have changed the score after the action in the same step.
            w.undoable = action != nullptr && watcher.kept && !wasUndo && now == w.after;
            // Staves added again take the next staff numbers, as any new staff does, and a paste
            // goes again into the middle of what the window shows then.
            w.redoDiffers = dynamic_cast<CKSAutoPlaceStaffAction*>(action) != nullptr ||
                            dynamic_cast<CKSSymbolPasteAction*>(action) != nullptr;
            if (w.undoable) {
                Str255 redo, undo;
                action->GetDescription(redo, undo);
                Log("  (kept for " + std::string(undo.View()) + ")");
                justKept = true;
            }
        } else if (action != nullptr && action->IsDone() != w.actionDone) {
            w.actionDone = action->IsDone();
            if (w.undoable && !(w.actionDone && w.redoDiffers)) {
                const std::string& expected = w.actionDone ? w.after : w.before;
                ASSERT_TRUE(now == expected)
                    << (w.actionDone ? "redo did not give back the score of after the action:\n"
                                     : "undo did not give back the score of before the action:\n")
                    << Difference(now, expected) << Story();
                ++undosChecked;
                justKept = true;
            }
        } else if (now != w.last) {
            w.undoable = false;
        }
    }

    // Each score whose document keeps an action that can be undone or redone: Undo and Redo
    // from the Edit menu of its document, one after the other, nothing in between. The score
    // must come back as it was, byte for byte; where a redo places anew (staves take the next
    // numbers, a paste goes into the middle of what the window shows) with as many records of
    // each kind. The Undo must take no staff away from under a sign that stays.
    void UndoAndRedoEachScore() {
        for (CKSDoc* doc : Documents()) {
            LUndoer* undoer = PostWatcher::UndoerOf(*doc);
            LAction* action = undoer != nullptr ? undoer->GetAction() : nullptr;
            if (action == nullptr || !(action->CanUndo() || action->CanRedo())) {
                continue;
            }
            const bool redoDiffers = dynamic_cast<CKSAutoPlaceStaffAction*>(action) != nullptr ||
                                     dynamic_cast<CKSSymbolPasteAction*>(action) != nullptr;
            Str255 redoText, undoText;
            action->GetDescription(redoText, undoText);
            const std::string name(action->CanUndo() ? undoText.View() : redoText.View());
            const std::string before = ScoreBytes(*doc);
            for (int pass = 0; pass < 2; ++pass) {
                const bool undoing = action->CanUndo();
                const std::set<SInt32> staves = StaffNumbers(*doc->GetScore());
                doc->ProcessCommand(cmd_Undo);
                if (!undoing) {
                    continue;
                }
                const std::set<SInt32> left = StaffNumbers(*doc->GetScore());
                std::vector<CSymbol*> signs;
                CollectAllSigns(*doc->GetScore(), signs);
                for (CSymbol* sign : signs) {
                    const SInt32 n = sign->GetStaffNumber();
                    ASSERT_FALSE(dynamic_cast<CStaff*>(sign) == nullptr && staves.count(n) != 0 &&
                                 left.count(n) == 0)
                        << "\"" << name << "\" took staff " << n << " away from under a sign on it ("
                        << typeid(*sign).name() << "), which stays" << Story();
                }
            }
            const std::string after = ScoreBytes(*doc);
            if (redoDiffers) {
                ASSERT_TRUE(RecordKinds(after) == RecordKinds(before))
                    << "\"" << name << "\" undone and redone at once gives other signs back:\n"
                    << Difference(after, before) << Story();
            } else {
                ASSERT_TRUE(after == before)
                    << "\"" << name << "\" undone and redone at once does not give the "
                    << "score back:\n"
                    << Difference(after, before) << Story();
            }
            if (auto found = watched.find(doc); found != watched.end()) {
                found->second.last = after;
            }
            ++probes;
        }
    }

    const unsigned seed;
    const int steps;
    const bool verbose = EnvNumber("KS_RANDOM_SESSION_VERBOSE", 0) != 0;
    Dice dice;
    int step = 0;
    std::deque<std::string> story;
    QTemporaryDir dir;
    VirtualClock clock;
    ScriptedEventSource events{&clock};
    std::unique_ptr<RandomAnswers> answers;
    std::unique_ptr<SessionApp> app;
    std::map<CKSDoc*, Watched> watched;
    int reopened = 0;
    int undosChecked = 0;
    int probes = 0;
    bool justKept = false;

    static inline RandomSession* sRunning = nullptr;
};

TEST_F(RandomSession, EveryChangeIsMarkedEverySavedScoreReadsBackAndUndoGivesBackTheScore) {
    std::map<std::string, int> counts;
    for (step = 0; step < steps; ++step) {
        Log("-- step " + std::to_string(step) + " (" + std::to_string(gSelectionList.GetCount()) +
            " selected)");
        CKSDoc* doc = FrontDocument();
        if (doc == nullptr) {
            Command(cmd_New, "File > New (no score in front)");
            doc = FrontDocument();
            ASSERT_NE(doc, nullptr) << "File > New showed no score" << Story();
        }
        // An action just kept for Undo, or just undone, is undone (or redone) now and then at
        // once, before anything else changes the score.
        const bool undoNow = justKept && dice.Chance(40);
        justKept = false;
        const int roll = undoNow ? 84 : dice.Below(100);
        const bool undo = roll >= 84 && roll < 92;
        if (roll < 14) {
            ++counts["clicks"];
            ClickInScore(*doc);
        } else if (roll < 23) {
            ++counts["drags"];
            DragInScore(*doc);
        } else if (roll < 24) {
            ++counts["drops from elsewhere"];
            DropFromElsewhere(*doc);
        } else if (roll < 40) {
            ++counts["palette buttons"];
            PaletteButton(*doc);
        } else if (roll < 50) {
            ++counts["menu commands"];
            MenuCommand();
        } else if (roll < 56) {
            ++counts["mode menu commands"];
            ModeCommand(*doc);
        } else if (roll < 62) {
            ++counts["keys"];
            Keys();
        } else if (roll < 68) {
            ++counts["selection edits"];
            EditSelection(*doc);
        } else if (roll < 75 && !Skipped("text")) {
            ++counts["texts"];
            MakeText(*doc);
        } else if (roll < 84) {
            ++counts["manipulations"];
            Manipulate();
        } else if (undo) {
            ++counts["undos"];
            Command(cmd_Undo, "Edit > Undo");
        } else {
            ++counts["file commands"];
            Files();
        }
        Check(undo);
        if (HasFatalFailure()) {
            return;
        }
        UndoAndRedoEachScore();
        if (HasFatalFailure()) {
            return;
        }
    }
    std::string summary = "seed " + std::to_string(seed) + ", " + std::to_string(steps) + " steps:";
    for (const auto& [kind, n] : counts) {
        summary += " " + std::to_string(n) + " " + kind + ";";
    }
    summary += " " + std::to_string(answers->dialogsAnswered) + " dialogs, " +
               std::to_string(answers->questionsAsked) + " save questions; " + std::to_string(reopened) +
               " scores opened and compared with their files, " + std::to_string(undosChecked) +
               " undos and redos compared, " + std::to_string(probes) + " undone and redone at once\nalerts:";
    for (const auto& [title, n] : answers->alertTitles) {
        summary += " \"" + title + "\" " + std::to_string(n);
    }
    std::cout << summary << "\n";
    EXPECT_EQ(answers->dialogsStuck, 0) << "a dialog did not close after OK, Cancel, Return or Escape";
}

} // namespace
