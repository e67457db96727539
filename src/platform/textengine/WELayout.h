#pragma once
// Line layout of a styled text: each paragraph (ended by a carriage return) is broken into lines
// within a width at word boundaries. A line's ascent and descent are the largest of the runs on
// it, their vertical shifts included, so a line follows the largest size it holds. Positions are
// relative to the destination's top-left. The carriage return ending a paragraph belongs to that
// paragraph's last line; a text ending with one has an empty last line.

#include "GrafPort.h"
#include "WEStyleRuns.h"

#include <vector>

class WELayout {
public:
    struct Line {
        SInt32 start = 0;
        SInt32 end = 0; // a paragraph's last line includes its carriage return
        SInt32 top = 0;
        SInt16 height = 0;
        SInt16 ascent = 0;
        SInt32 para = 0;
        // How the line is drawn and hit: its alignment offset, where its caret positions stand
        // in the layout's one table of them (one per offset from its start to its last drawn
        // character, that included), and the run holding its start.
        SInt32 indent = 0;
        SInt32 firstX = 0;
        SInt32 xCount = 0;
        SInt32 firstRun = 0;
    };

    WELayout() = default;
    WELayout(const WELayout&) = delete;
    WELayout& operator=(const WELayout&) = delete;

    // rulers holds one ruler per paragraph (missing ones are flush default). emptyStyle sizes a
    // line that holds no character (an empty text, or the line after a final return).
    void Build(const ByteBlock& text, const WEStyleRuns& runs, const std::vector<WERuler>& rulers,
               SInt32 width, const WERunStyle& emptyStyle);

    const std::vector<Line>& Lines() const { return mLines; }
    SInt32 Height() const;
    // The widest character laid out, in its run's style (tabs and returns not counted): a line
    // narrower than it cannot show that character whole.
    SInt32 WidestCharWidth() const { return mWidestChar; }
    // The line an offset's caret shows on: an offset where a line wraps belongs to the next line.
    SInt32 LineOf(SInt32 offset) const;
    // Horizontal position of the caret at offset on line, from the destination's left edge.
    SInt32 XOf(SInt32 line, SInt32 offset) const;
    // The offset nearest to x on line, never behind the line's carriage return; edge tells on
    // which side of that offset x lies.
    SInt32 OffsetAt(SInt32 line, SInt32 x, SInt8& edge) const;

    // Draws the lines of text meeting area (local coordinates of port) with the destination's
    // top-left at origin, through the port's device, within the port's clip.
    void Draw(GrafPort& port, Point origin, const Rect& area, const ByteBlock& text) const;

    // Where a line may end in a paragraph of n characters (no return): breakBefore (n + 1
    // entries) says for each offset whether a line may start there; never at 0, always at n.
    // Paragraphs of printable ASCII are read by this engine's own rules, others by the font
    // system's line-break finder, whose breaks the own rules give for such text.
    static void LineBreaks(const UInt8* text, SInt32 n, std::vector<char>& breakBefore);
    // The font system's breaks alone.
    static void GeneralLineBreaks(const UInt8* text, SInt32 n, std::vector<char>& breakBefore);
    // The own rules alone: false, and breakBefore left as it was, for text they do not read.
    static bool PlainLineBreaks(const UInt8* text, SInt32 n, std::vector<char>& breakBefore);

    // Font metrics of a style (whole pixels; 1 point = 1 pixel).
    static void Metrics(const WERunStyle& style, SInt16& ascent, SInt16& descent, SInt16& leading);
    // Width of Mac Roman bytes set in one style on one line.
    static SInt32 TextWidth(const WERunStyle& style, const UInt8* bytes, SInt32 length);

private:
    // A layout is a few tables however many lines it holds: a text read from a file is laid out
    // as soon as it is made, and a narrow one breaks at nearly every character.
    std::vector<Line> mLines;
    std::vector<SInt32> mXs; // every line's caret positions, each line's from its own left edge
    SInt32 mWidestChar = 0;
    // The runs as they were laid out, so that drawing does not depend on the table passed in.
    std::vector<WEStyleRuns::Run> mRuns;
};
