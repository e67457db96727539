/*
 * Lays out and draws static text. DrawSelf and CalcTextHeight both set the port's text style and
 * then call BreakIntoLines, which measures in that style, so the height agrees with what is drawn.
 * Lines are offsets into the text, not copies.
 */
#include "LCaption.h"

#include "QDText.h"
#include "QuickDraw.h"
#include "UTextTraits.h"

LCaption::LCaption(const SPaneDescription& d)
    : LPane(ReadPaneInfo(d)), mText(d.reader.GetString("title", Str255())),
      mTraitsID(ResIDT(d.reader.GetLong("traits", 0))) {}

void LCaption::SetDescriptor(const Str255& text) {
    mText = text;
    Refresh();
}

void LCaption::DrawSelf() {
    Rect frame;
    CalcLocalFrameRect(frame);
    const TextTraitsRecord traits = UTextTraits::LoadTextTraits(mTraitsID);
    UTextTraits::SetPortTextTraits(traits);
    FontInfo info;
    GetFontInfo(&info);
    const std::string_view text = mText.View();
    // Text is drawn from its baseline, so the first line lies one ascent below the frame's top.
    SInt32 baseline = frame.top + info.ascent;
    for (const auto& [start, length] : BreakIntoLines(text, frame.Width())) {
        const SInt32 width = TextWidth(text.data(), start, length);
        SInt32 h = frame.left;
        if (traits.justification == teCenter) {
            h = frame.left + (frame.Width() - width) / 2;
        } else if (traits.justification == teFlushRight) {
            h = frame.right - width;
        }
        MoveTo(h, baseline);
        DrawText(text.data(), start, length);
        baseline += info.ascent + info.descent + info.leading;
    }
    ForeColor(blackColor);
}

SInt32 LCaption::CalcTextHeight() {
    Rect frame;
    CalcLocalFrameRect(frame);
    // The style must be in the port before anything is measured, as GetFontInfo and TextWidth use
    // the port's current font.
    FocusDraw();
    UTextTraits::SetPortTextTraits(UTextTraits::LoadTextTraits(mTraitsID));
    FontInfo info;
    GetFontInfo(&info);
    const SInt32 lines = SInt32(BreakIntoLines(mText.View(), frame.Width()).size());
    // As drawn: the leading only between lines.
    return lines == 0 ? 0 : lines * (info.ascent + info.descent + info.leading) - info.leading;
}

std::vector<std::pair<SInt32, SInt32>> LCaption::BreakIntoLines(std::string_view text, SInt32 width) {
    std::vector<std::pair<SInt32, SInt32>> lines;
    SInt32 start = 0;
    const SInt32 end = SInt32(text.size());
    while (start < end) {
        // The paragraph: up to the next return.
        SInt32 stop = start;
        while (stop < end && text[size_t(stop)] != '\r') {
            ++stop;
        }
        // Words that fit; a word wider than the frame stands on a line of its own.
        SInt32 lineStart = start;
        while (lineStart < stop) {
            SInt32 lineEnd = stop;
            if (TextWidth(text.data(), lineStart, stop - lineStart) > width) {
                SInt32 fits = -1;
                for (SInt32 i = lineStart + 1; i < stop; ++i) {
                    // Keeps the last space that fits. If seven characters of equal width fit, "one
                    // two three" breaks at offset 7, giving "one two" and then "three".
                    if (text[size_t(i)] == ' ' && TextWidth(text.data(), lineStart, i - lineStart) <= width) {
                        fits = i;
                    }
                }
                if (fits < 0) { // the first word alone
                    // Starting one character on gives the line at least one character, so the loop
                    // moves forward even in a very narrow frame.
                    fits = lineStart + 1;
                    while (fits < stop && text[size_t(fits)] != ' ') {
                        ++fits;
                    }
                }
                lineEnd = fits;
            }
            lines.emplace_back(lineStart, lineEnd - lineStart);
            lineStart = lineEnd;
            // Spaces at a break belong to neither line.
            while (lineStart < stop && text[size_t(lineStart)] == ' ') {
                ++lineStart;
            }
        }
        if (lineStart == start) { // an empty paragraph keeps its line
            lines.emplace_back(start, 0);
        }
        // Steps over the return. "ab\r\rcd" gives (0,2), (3,0) and (4,2); a return at the very end
        // adds no further line.
        start = stop + 1;
    }
    return lines;
}
