/*
 * Pure calculations for a document's windows, titles, autosave, export and paper. Nothing is kept
 * between calls, so the caller supplies the whole state and carries out the answer. The question
 * at program end goes through the autosave decision, so a change to that decision changes both.
 */
#include "UScoreDocument.h"

#include <algorithm>
#include <string>

// With n 1, a 20-pixel menu bar and no strip at the left, the corner is at top 43, left 60. A
// right or bottom edge that would reach the screen's is cut there, the bottom one also by dy.
Rect UScoreDocument::CalcWindowBounds(const Rect& screen, const Rect& available, SInt32 menuBarHeight,
                                      SInt32 n) {
    SInt32 dy = screen.bottom - available.bottom;
    SInt32 dx = available.left - screen.left;
    if (dy > 200) {
        dy = 0;
    }
    if (dx > 200) {
        dx = 0;
    }
    Rect r;
    r.top = 10 * n + menuBarHeight + 13;
    r.left = 10 * n + dx + 50;
    r.right = r.left + kMaxWindowWidth < screen.right ? r.left + kMaxWindowWidth : screen.right;
    r.bottom = r.top + kMaxWindowHeight < screen.bottom ? r.top + kMaxWindowHeight : screen.bottom - dy;
    return r;
}

// With the stem "Score" and the titles "" and "Score1", the empty candidate is taken, then
// "Score1", and "Score2" is returned.
Str255 UScoreDocument::FindNewTitle(const Str255& stem, const std::vector<Str255>& titles) {
    Str255 candidate;
    for (SInt32 n = 1;; ++n) {
        bool taken = false;
        for (const Str255& title : titles) {
            if (title == candidate) {
                taken = true;
                break;
            }
        }
        if (!taken) {
            return candidate;
        }
        candidate = Str255(stem.ToString() + std::to_string(n));
    }
}

// The Save As test comes first, so the timer is put off even before it runs out or while autosave
// is off.
UScoreDocument::EAutosave UScoreDocument::AutosaveStep(const SAutosaveState& s) {
    if (s.inSaveAs) {
        return EAutosave::Postpone;
    }
    if (s.now < s.nextSaveTime || !s.autoSaveOn || !s.programInFront) {
        return EAutosave::Wait;
    }
    if (s.modified && s.partlyRead && !s.copyTold) {
        return EAutosave::TellNoFile;
    }
    // A changed, partly read copy gets here once the user was told, and is postponed from then on.
    return s.modified && !s.partlyRead && !s.untitled ? EAutosave::Save : EAutosave::Postpone;
}

// The state is a copy, so the caller's stays as it was. The autosave preference and an open Save
// As dialog still count: either can make the answer false.
bool UScoreDocument::SavesAtEnd(SAutosaveState s) {
    s.now = s.nextSaveTime;
    s.programInFront = true;
    return AutosaveStep(s) == EAutosave::Save;
}

// Pages 2 to 5 give PageRange, 3 to 3 gives SeparatePages, and separate gives SeparatePages
// whatever the pages.
UScoreDocument::EExport UScoreDocument::ChooseExport(SInt32 first, SInt32 last, bool separate) {
    if (first == 0 && last == 0 && !separate) {
        return EExport::WholeScore;
    }
    if (first != last && last != 0 && !separate) {
        return EExport::PageRange;
    }
    return EExport::SeparatePages;
}

LPrintSpec UScoreDocument::PaperForPage(const LPrintSpec& settings, SInt32 width, SInt32 height) {
    if (width <= 0 || height <= 0 ||
        (settings.paperRect.Width() == width && settings.paperRect.Height() == height)) {
        return settings;
    }
    const Rect margins = settings.Margins();
    SInt32 top = std::max<SInt32>(0, margins.top);
    SInt32 left = std::max<SInt32>(0, margins.left);
    SInt32 bottom = std::max<SInt32>(0, margins.bottom);
    SInt32 right = std::max<SInt32>(0, margins.right);
    // Margins that use up either dimension are dropped on all four sides, so the printable area
    // never becomes empty or negative.
    if (top + bottom >= height || left + right >= width) {
        top = left = bottom = right = 0;
    }
    LPrintSpec paper = settings;
    // The origin is the printable corner, so the paper starts at negative coordinates. With
    // margins of 36 on a page 792 high, the paper runs from -36 to 756 and the printable part from
    // 0 to 720.
    paper.paperRect = Rect{-top, -left, height - top, width - left};
    paper.pageRect = Rect{0, 0, height - top - bottom, width - left - right};
    return paper;
}
