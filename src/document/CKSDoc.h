#pragma once
// The document of one score: a window from window description 500 whose pane 502 is the score
// view. It opens score files (checking their first line and version), saves them at
// magnification 1 through an atomic replace, saves under a new name, reverts to the saved file,
// autosaves changed documents on a timer, keeps the window's modified mark and names new windows.
//
// A file that could be read only in part, or read with repairs, opens as a changed copy without
// a file of its own, its title saying so: nothing is written over the original until the user
// saves it deliberately, under a name the save dialog asks for. A file read exactly, if in a form
// files take in transit, opens as its file and is saved into it in the writer's form.
//
// The document remembers what it last read from or wrote to its file (UFileStamp): a file another
// program has changed since is written over only when the user says so, and never by autosave.

#include "CWindowMenuDoc.h"
#include "FSSpec.h"
#include "LPeriodical.h"
#include "LPrintSpec.h"
#include "LSingleDoc.h"
#include "ShownText.h"
#include "TPaneRef.h"
#include "UFileStamp.h"
#include "UFiles.h"
#include "UNotices.h"
#include "UScoreDocument.h"

#include <functional>
#include <string>
#include <vector>

class CScore;
class CSymbol;
struct Picture;
enum class EAlignRule;
struct SScoreReadReport;

class CKSDoc : public LSingleDoc, public LPeriodical, public CWindowMenuDoc {
public:
    static constexpr ResIDT kWindowID = 500;
    static constexpr ResIDT kTitleStrings = 300;     // item 2: the stem of new window titles
    static constexpr ResIDT kFileAlertStrings = 402; // items 1-3: the open refusals; 4: read in part
    static constexpr CommandT cmd_ShowRulers = 6040;
    static constexpr CommandT cmd_Export = 1000;
    static constexpr CommandT cmd_ShowPagePreview = 1010;
    static constexpr ResIDT kExportDialogID = 9100;
    static constexpr ResIDT kPageLayoutDialogID = 8100;

    // The dialogs the export and page preview commands run, installed by the application: the
    // export options (headers, one file per page, first and last page, 0 and 0 for all, the
    // format) and the page layout for a page count. True on OK. Without them the commands are
    // disabled.
    using ExportDialog = std::function<bool(LCommander* super, ResIDT dialogID, bool& headers, bool& separate,
                                            SInt16& first, SInt16& last, OSType& format)>;
    using PageLayoutDialog = std::function<bool(LCommander* super, ResIDT dialogID, SInt16 pageCount)>;
    static void SetExportDialog(ExportDialog dialog);
    static void SetPageLayoutDialog(PageLayoutDialog dialog);

    // With a file, opens it: a file that cannot be read or is refused throws after its alert, and
    // no document remains. Without one, a new untitled document.
    CKSDoc(LCommander* super, const FSSpec* file);
    ~CKSDoc() override;

    CScore* GetScore() const { return mScore; }
    // The file the document saves to; empty while the document is untitled.
    const FSSpec& GetFile() const { return mFile; }
    // The open score document that saves to this file, however its path is written; none when
    // no open window holds it.
    static CKSDoc* OpenDocumentOfFile(const FSSpec& file);
    // True while the document is a copy of what could be read of a file, only part of it or with
    // repairs, and has no file of its own.
    bool IsPartlyRead() const { return mPartlyRead; }
    UInt32 GetNextSaveTime() const { return mNextSaveTime; }
    void SetNextSaveTime(UInt32 ticks) { mNextSaveTime = ticks; }

    virtual void NameDoc(const std::string& utf8Title);
    // The first free title of "", stem 1, stem 2, … among every window's title.
    virtual void NameNewDoc();
    virtual OSType GetFileType() const;
    // Shows or hides both rulers, the vertical one first.
    virtual Boolean ObeyShowRulers(Boolean show);
    // Header texts still empty take the current text style (after the preferences change).
    virtual void UpdateScoreTextPrefs();
    // "File Open Error" with item n of string list 402.
    virtual void DoFileAlert(SInt16 n);
    // Sorts gSelectionList left to right by frame location; signs level with each other keep
    // their order. The order stays for later commands.
    static void ReorderSelectionsLtoR();

    // Page setup, printing and the rulers; the rest goes to the framework's document.
    // Page setup, printing, export and page preview; false for any other command.
    Boolean ObeyPrintCommand(CommandT command);
    Boolean FindPrintCommandStatus(CommandT command, Boolean& outEnabled);

    // The paper and the pages and copies to print, as the page-setup and print dialogs left them.
    const LPrintSpec& GetPrintSpec() const { return mPrintSpec; }
    // Prints the score's pages with the document's print settings; a failure is told.
    virtual void DoPrint();
    // The paper of a score whose pages are of another size than the printer's default (A4): the
    // paper rectangle in points, its top-left reaching past the printable part's by the margins.
    virtual void SetPaperRect(const Rect& paper);
    // The paper takes the size and orientation of the score's page (at magnification 1), so that
    // Page Setup shows the page the score has and each page prints on a sheet of its own.
    void TakePaperFromScore();

    // Pictures of the score in the format of gSaveFileType ('PICT', 'JPEG' or 'PNGf'; another
    // type writes nothing). Each writes through an atomic replace, so a file being replaced stays
    // whole until the new one is complete, and tells the user of a failure; false then.
    virtual Boolean DoSaveAsImage(const FSSpec& file);
    virtual Boolean DoSavePICT(const Picture& picture, const FSSpec& file);
    virtual Boolean DoSavePICTAsJPEG(const Picture& picture, const FSSpec& file);
    virtual Boolean DoSavePICTAsPNG(const Picture& picture, const FSSpec& file);
    // Pages first to last (page 1 the bottom one) as one picture.
    virtual Boolean ExportPageRange(SInt16 first, SInt16 last, const FSSpec& file);
    // A file per page beside file, named after it with the page number ("Solo.2.png"); first and
    // last 0 for every page. Existing page files are replaced only after the user agrees, once.
    virtual Boolean ExportSeparatePages(SInt16 first, SInt16 last, const FSSpec& file);
    // The Export command; true when its dialog was confirmed. The headers option holds for this
    // export only; the save type keeps the exported format.
    virtual Boolean ObeyExport();
    virtual Boolean ObeyShowPagePreview();
    // The name of page's file for the chosen name: its picture name (PictureFileName) with "." and
    // the page before the extension of type.
    static std::string PageFileName(const std::string& chosenName, SInt32 page, OSType type);
    // The name a picture of type is written under for the chosen name: its extension follows the
    // type (a score's or another picture's extension is replaced, any other name gains it), so
    // that image data never goes under a score file's name or another format's. A name that has
    // the type's extension in any case keeps it as it is.
    static std::string PictureFileName(const std::string& chosenName, OSType type);
    // The name Export proposes: the document's, with the type's extension (PictureFileName).
    std::string ProposedPictureName(OSType type) const;

    // The score's dirty flag, which is the document's changed state: the window's mark shows
    // exactly it, and Close, Quit, Revert and the autosave act on it.
    Boolean IsModified() const override;
    void SetModified(Boolean modified) override;
    // Every command that changes the score posts its action here, or an empty one when it cannot
    // be undone: once the action is done the score is marked changed. A step that changes
    // nothing the score holds (a selection, the magnification, the style of texts to come) posts
    // with PostActionChangingNothing instead, which leaves the mark as it was.
    void PostAction(LAction* action) override;
    void Close() override;

    // The autosave timer.
    void SpendTime(const EventRecord& event) override;
    // The program is being ended from outside (a shutdown, a logout): the score is saved as
    // autosave would save it now, with no word to anyone. True when it was written.
    bool SaveAtEnd();
    // Autosave goes on while a dialog waits for the user's answer.
    Boolean IdlesUnderDialogs() const override { return true; }

    // The scripting property 'ScTo', for a scripting bridge (nothing in the program sends Apple
    // events). Getting it answers, as a 32-bit float, the page at the top of the view counted
    // from the top of the score; setting it to a 16-bit page number p counted from the bottom
    // (page 1 the bottom page) scrolls the score so that p's top is at the top of the view, as
    // far as the score reaches. Other properties go to the framework's document.
    static constexpr DescType pScrollToPage = FourCC("ScTo");
    bool AEPropertyExists(DescType property) const override;
    void GetAEProperty(DescType property, const AEDesc& requestedType,
                       AEDesc& outPropertyDesc) const override;
    void SetAEProperty(DescType property, const AEDesc& value, AEDesc& outReply) override;

    // The score commands, their enabling from the selection, the modes and the lists, and the
    // navigation, delete and arrow keys. Commands the document does not obey go on to the Window
    // menu, then to the framework's document and the application.
    Boolean ObeyCommand(CommandT command, void* ioParam) override;
    void FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
                           Str255& outName) override;
    Boolean HandleKeyPress(const EventRecord& keyEvent) override;
    // The font menu (250) and the size menu (251): new texts and the selected texts take the item.
    virtual void ObeySyntheticCommand(CommandT command, ResIDT menuID, SInt16 item);

    // Deletes the selected signs as one undoable action; false with nothing selected.
    virtual Boolean ObeyClear();
    virtual Boolean ObeyPaste();

    // ---- The internal clipboard (CKSDocClipboard.cpp).
    static constexpr ResIDT kCopyNoticeID = 8900; // shown briefly before large copies
    static constexpr SInt32 kCopyNoticeCount = 50;
    // Copies the selection to both clipboards.
    virtual Boolean ObeyCopy();
    // Copies the selection, then deletes the signs that were copied: a sign that could not be
    // copied stays in the score, selected. Leaves nothing to undo, so a floor plan cut goes to
    // the clipboard with its signs and pastes back with them, Option or not.
    virtual Boolean ObeyCut();
    // Staves and floor plans are copied into the score 5 pixels right and down; copies of other
    // signs wait at the front of the placement queue for the next click in the score. Leaves
    // nothing to undo.
    virtual void ObeyDuplicate();
    // Fills gClipboard with copies of the selected signs, each relative to the top left of the
    // selection, and puts their records and picture on the system clipboard. Returns the selected
    // signs that were copied; the user is told of those that were not and of why. A floor plan's
    // copy holds its signs when Option is down or when cutting, and a cut one gives them to
    // every paste.
    virtual std::vector<CSymbol*> CopyToClipboard(bool cutting = false);
    // Adds the picture of gClipboard's signs to the system clipboard.
    virtual void SetClipboardData();
    static void SortClipboard();
    static void ClearClipboard();
    static void ClearPlacementList();
    // By one pixel, or by a grid square when large; staves carry their contents along.
    virtual void ObeyMoveUp(UInt8 large);
    virtual void ObeyMoveDown(UInt8 large);
    virtual void ObeyMoveLeft(UInt8 large);
    virtual void ObeyMoveRight(UInt8 large);
    virtual void ObeyAlign(EAlignRule rule);
    virtual Boolean ObeyBringToFront();
    virtual Boolean ObeySendToBack();
    virtual void ObeyAddWhiteSpace();
    virtual void ObeyDeleteWhiteSpace();
    // The selected signs turned a quarter clockwise or counter-clockwise; text signs become
    // rotated texts counter-clockwise.
    virtual void ObeyRotateClockwise();
    virtual void ObeyRotateCounterClockwise();
    // Text signs become rotated texts and rotated texts text signs.
    virtual void ObeyMakeRotatedText();

    // ---- Commands that change the selected signs themselves (CKSDocSignCommands.cpp). Each
    // clears the undoer: none of them can be undone.
    // True when command is one of them; outResult is then its answer.
    bool ObeySignCommand(CommandT command, void* ioParam, Boolean& outResult);
    // The whole score and the grid square at magnification factor (1, 2 or 4).
    virtual Boolean ObeyEnlarge(SInt16 factor);
    // The selected signs, or the queued ones when nothing is selected, flipped.
    virtual void ObeyFlipHorizontal();
    virtual void ObeyFlipVertical();
    // Each selected sign mirrored about its staff's centre line; a sign on no staff beeps.
    virtual void ObeyFlipOppositeSide();
    // The same, leaving a copy where each sign was.
    virtual void ObeyCopyAndFlipOppositeSide();
    virtual void FlipOppositeSide(CSymbol* sign);
    // The resize handles of the selected stretchable signs; curve drawing ends first.
    virtual void ObeyResize();
    // Two selected direction signs squeezed into one column, moved by 2 pixels by the staff
    // zone of the right one; false for any other selection.
    virtual Boolean ObeyForce1Col();
    // Every selected sign by the factor the enlarge dialog gives; false on Cancel.
    virtual Boolean ObeyEnlargeReduce();
    // A shape (rectType, diamondType or ovalType) drawn around each selected sign, which stays
    // in front of it; in a staff the pair stands 4 pixels further right.
    virtual void ObeyEnclose(UInt8 shapeType);
    // 13000-13030: the middle level of the selected direction signs; with none selected the
    // command goes on to the application (the directions palette).
    virtual void ObeyChangeLevel(CommandT command);
    // One more grid square of the bottom or top part of direction and turn signs, at level.
    virtual void ObeyFillFromBottom(UInt8 level);
    virtual void ObeyFillFromTop(UInt8 level);
    virtual void ObeyChangeDegree(UInt8 degree);
    // step 1 one degree up, 255 one down (modulo 256).
    virtual void ObeyIncrementDegree(UInt8 step);
    virtual void ObeyChangeColor(RGBColor color);
    // Any colour, chosen in the colour picker; false when the user cancelled.
    virtual Boolean ObeyPickColor();
    // The glyph size of the selected plain glyph signs, one point up or down, never below 1.
    virtual void ObeyChangeFontSize(SInt16 delta);
    // The enlarge/reduce dialog, installed by the application: true on OK with the factor.
    // Without it the command changes nothing.
    using EnlargeDialog = std::function<bool(LCommander* super, ResIDT dialogID, float& outFactor)>;
    static void SetEnlargeDialog(EnlargeDialog dialog);
    static constexpr ResIDT kEnlargeDialogID = 8300;

    void ShowForWindowMenu() override;
    void SelectForWindowMenu() override;

    // Hides (true) and shows again (false) the palettes around the save-changes question. The
    // palettes install it; nullptr removes it.
    using PaletteHider = void (*)(Boolean hide);
    static void SetPaletteHider(PaletteHider hider) { sPaletteHider = hider; }
    // Turns the main palette's mode button on as a click would (617 selection, 618 text). The
    // palettes install it; nullptr removes it.
    using PaletteModeSetter = void (*)(PaneIDT button);
    static void SetPaletteModeSetter(PaletteModeSetter setter) { sPaletteModeSetter = setter; }

protected:
    // Asks with the palettes hidden.
    SaveChangesAnswer AskSaveChanges(Boolean quitting) override;
    // Reads file into the window's score: the refusals and read failures alert and throw.
    virtual void OpenFile(const FSSpec& file);
    void DoSave() override;
    Boolean AskSaveAs(Boolean recordIt) override;
    // Saves the score to file and makes it the document's file; false when writing failed.
    virtual Boolean DoAESave(const FSSpec& file, OSType type);
    // After the user confirms, reads the saved file again in place of the changed score.
    void DoRevert() override;
    // Keeps magnification per score: the globals follow the score of the document in front.
    // Leaves another score's signs unselected (ForgetOtherScoresSelection).
    void PutOnDuty(LCommander* newTarget) override;

private:
    // The selection is the front score's: signs of another score (left selected when this window
    // came to the front, or selected by a drop into a window behind) are made unselected before
    // this document's keys and commands act, so that they never change, or mark, the wrong score.
    void ForgetOtherScoresSelection();
    // The file a picture of gSaveFileType goes to for the chosen one (PictureFileName); false when
    // that is another file, already there, and the user would not replace it.
    bool PictureFileChosen(const FSSpec& chosen, FSSpec& outFile);
    // The file a score goes to for the one chosen in Save As: a name without the score's extension
    // gains it, unless the chosen file is there; false when that is another file, already there,
    // and the user would not replace it.
    static bool ScoreFileChosen(const FSSpec& chosen, FSSpec& outFile);
    // Whether file may be written for the chosen one: yes where it is the chosen file or none is
    // there; else the user is asked, told why.
    static bool MayWriteOver(const FSSpec& chosen, const FSSpec& file, const char* why);
    // The window of description 500 with this document as its super commander; outScore is its
    // score view.
    LWindow* MakeScoreWindow(CScore*& outScore);
    void PlaceWindow(LWindow& window) const;
    // Reads file into score; alerts and throws when the file is refused or unreadable. The alert
    // names the file and the cause; for Revert (reverting) it says so and that the open score
    // was kept. outStamp remembers what was read.
    SScoreReadReport ReadScoreInto(const FSSpec& file, CScore& score, UFileStamp& outStamp,
                                   bool reverting = false);
    // An exact read makes file the document's file (a form of transit said in a note); a read in
    // part or with repairs is told and leaves the document a changed copy without a file, titled
    // so.
    void TakeReadReport(const SScoreReadReport& report, const FSSpec& file, const UFileStamp& stamp);
    // Writes the three header lines and the score at magnification 1 to file through an atomic
    // replace: a failure leaves the file as it was. outStamp remembers what was written. When
    // mayReplace is given, it takes the last look at the file once the new bytes are on the disk,
    // just before they replace it: false leaves the file as it is and the new bytes go (the
    // result is then userCanceledErr).
    FileResult WriteScoreFile(const FSSpec& file, UFileStamp& outStamp,
                              const std::function<bool()>& mayReplace = {});
    // The same with the "File Save Error" alert on failure.
    bool SaveScoreFile(const FSSpec& file, UFileStamp& outStamp);
    void SavedTo(const FSSpec& file, const UFileStamp& stamp);
    // The last look before Save replaces the document's file: a file another program changed
    // since this one read or wrote it is written over only when the user says so; the user may
    // save under another name instead, or not at all.
    enum class EWriteOver { write, saveAs, cancel };
    EWriteOver AskWriteOverChangedFile();
    // Whether another program changed the document's file since this one read or wrote it.
    bool FileChangedElsewhere();
    // Writes the score over the document's file.
    void WriteOverFile();
    // The timer's save of a document whose file another program changed, or of a copy without a
    // file: each tells the user once.
    void TellFileChangedElsewhere();
    void TellCopyHasNoFile();
    // "“name” was changed by another program since it was opened", or "last saved here" once
    // the score was saved to its file.
    ShownText ChangedElsewhereText() const;
    // A notice about this score brings its window to the front, as a question about it does.
    void BringForwardForNotice();
    // Takes away every notice about this score that still stands.
    void WithdrawNotices();
    // Tells the user that the chosen file is the one another window's score saves to.
    static void RefuseFileOfOtherWindow(const CKSDoc& holder);
    // Writes the score to the file it has; an untitled document is never autosaved.
    void Autosave();
    // What autosave decides on, as the document stands now.
    UScoreDocument::SAutosaveState AutosaveState() const;
    // Writes the score over its file and marks it saved, unless another program changed the file
    // (outChanged; the file stays as it is). The last look is taken at the replace itself.
    FileResult SaveUnlessChangedElsewhere(bool& outChanged);
    // A score of more than one page shows its page 1, at the bottom.
    void ScrollToBottomOfLongScore();
    // Says once in a run how a name that is not UTF-8 is shown and how to rename it, when the
    // file's path holds one.
    static void TellOddFileName(const FSSpec& file);
    // The score's name in the file system (its file's bytes) while its title is that name as shown,
    // else its title.
    std::string FileSystemName() const;

public:
    // The name Save As proposes: the file's own for a score that has one, the title with the score's
    // extension for an untitled score, a name of its own for a copy.
    std::string ProposedFileName() const;
    // The name Save As proposes for a copy read from the file named original, its title saying
    // kind (" (repaired)"): never the original's own, so that no slip writes the copy over the
    // only whole file ("short2.ks" gives "short2 (repaired).ks").
    static std::string CopyFileName(const std::string& original, const std::string& kind);

private:
    // Where Save As and Export start: the folder of the score's file; empty for an untitled score,
    // which starts in the folder last used.
    std::string DialogFolder() const;
    // Page setup: the score's pages take the paper's size.
    void ObeyPageSetup();
    void PrintWith(LPrintSpec printSpec);
    // The title of the score's print jobs and PDFs, and the name of the PDF the print dialog
    // proposes: the name Save As proposes without the score's extension ("PROBE.KS" gives "PROBE").
    std::string PrintedName() const;
    // Gives the printSpec the score's name as its title, and proposes that name with ".pdf" in the
    // folder Save As starts in.
    void NamePrintJob(LPrintSpec& printSpec) const;
    // The picture in gSaveFileType's format; false for another type, or after telling of a failure.
    Boolean WritePicture(const Picture& picture, const FSSpec& file);
    Boolean WritePictureFile(const Picture& picture, const FSSpec& file, OSType format);
    // Holds the pages within the score's (0 and 0: all of them); false after telling the user when
    // none of them is in the score.
    bool PagesInScore(SInt16& first, SInt16& last);

    TPaneRef<CScore> mScore;
    FSSpec mFile;
    mutable Boolean mLastDirty = false;
    UInt32 mNextSaveTime = 0;
    Boolean mInSaveAs = false;
    bool mPartlyRead = false;
    // The file a copy (mPartlyRead) was read from, in whose folder Save As proposes to save it.
    FSSpec mCopyOf;
    // What the copy's title says of it after the file's name: " (repaired)" or " (read in part)".
    std::string mCopyKind;
    // What the document last read from or wrote to mFile.
    UFileStamp mFileStamp;
    bool mFileInTransitForm = false;
    // An autosave failure is told once; the next successful save arms the message again.
    bool mAutosaveFailureTold = false;
    // Likewise autosave's refusal to write over a file another program changed.
    bool mChangedFileTold = false;
    // A copy's first autosave tick says once that the copy has no file.
    bool mNoFileTold = false;
    // Whether the score was written to mFile since it was read from it.
    bool mSavedHere = false;
    // The notices of those three that still stand beside the window (0: none).
    UNotices::Id mChangedFileNotice = 0;
    UNotices::Id mNoFileNotice = 0;
    UNotices::Id mFailureNotice = 0;

    static inline PaletteHider sPaletteHider = nullptr;
    static inline PaletteModeSetter sPaletteModeSetter = nullptr;
    LPrintSpec mPrintSpec;
};
