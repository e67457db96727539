#pragma once
// The decisions of the score document that depend only on their inputs: where a new document
// window goes, what a new window is called, whether the autosave timer saves now and the paper
// a score's page prints on.

#include "LPrintSpec.h"
#include "MacTypes.h"

#include <vector>

class UScoreDocument {
public:
    // The largest document window: one US letter page.
    static constexpr SInt32 kMaxWindowWidth = 612;
    static constexpr SInt32 kMaxWindowHeight = 792;

    // The content bounds of the n-th open document's window (n counts from 1): each further
    // window 10 pixels lower and further right, at most one page large and cut at the screen's
    // edges. screen is the whole main screen, available the part windows may use; the strips
    // below and left of the available part count only when they are 200 pixels or less.
    static Rect CalcWindowBounds(const Rect& screen, const Rect& available, SInt32 menuBarHeight, SInt32 n);

    // The first of "", stem + "1", stem + "2", … that no window has as its title (exact bytes).
    static Str255 FindNewTitle(const Str255& stem, const std::vector<Str255>& titles);

    enum class EAutosave { Wait, Postpone, Save, TellNoFile };
    struct SAutosaveState {
        UInt32 now = 0;
        UInt32 nextSaveTime = 0;
        bool autoSaveOn = true; // the preference
        bool programInFront = true;
        bool inSaveAs = false;   // the Save As dialog of this document is up
        bool modified = false;   // there is something to save
        bool partlyRead = false; // a copy of what could be read of a file, without a file
        bool untitled = false;   // the document has no file yet
        bool copyTold = false;   // the user was told that this copy has no file
    };
    // Save: the timer ran out and there is something to save. Postpone: the timer starts again
    // from now (the Save As dialog is up, or the timer ran out with nothing to save). Wait: not
    // yet. A copy read only in part or with repairs is never saved behind the user's back: the
    // first time the timer runs out on it changed, TellNoFile, so that the user does not take it
    // for a score that is saved (the timer starts again). A new untitled score is not saved
    // either, and nothing is said: it does not look like a file, and a dialog that opens by
    // itself takes the clicks and keys meant for the score.
    static EAutosave AutosaveStep(const SAutosaveState& state);
    // Whether the document is saved as the program is ended from outside (a shutdown, a logout):
    // as autosave would save it if its timer ran out now, whether the program is in front or not.
    static bool SavesAtEnd(SAutosaveState state);

    // What the Export command writes for the pages its dialog chose (first and last 0: all
    // pages): the whole score as one picture, one picture of a range of pages, or a file per
    // page. A single page is written as a page file, named with its number.
    enum class EExport { WholeScore, PageRange, SeparatePages };
    static EExport ChooseExport(SInt32 first, SInt32 last, bool separate);

    // The print settings with paper of a score page of width by height points (turned as the page
    // is): the settings as they are when their paper is that already, else with the margins they
    // had where the page leaves room for them.
    static LPrintSpec PaperForPage(const LPrintSpec& settings, SInt32 width, SInt32 height);
};
