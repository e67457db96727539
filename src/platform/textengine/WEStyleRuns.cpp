/*
 * Keeps a text's style runs in step with edits to its bytes and styles. An edit mostly follows one
 * pattern: SplitAt puts run borders at the ends of the range, the runs concerned are moved,
 * dropped or restyled, and Normalize merges neighbours that became equal. The text length is not
 * stored here, so callers pass it each time; Insert and Remove take the length after the edit and
 * work out the earlier one for splitting.
 */
#include "WEStyleRuns.h"

#include <algorithm>

// Finds the first run starting after offset and steps back one. With starts 0, 5 and 9, offset 5
// gives index 1 and offset 20 gives 2.
SInt32 WEStyleRuns::IndexAt(SInt32 offset) const {
    auto it = std::upper_bound(mRuns.begin(), mRuns.end(), offset,
                               [](SInt32 o, const Run& r) { return o < r.start; });
    return it == mRuns.begin() ? 0 : SInt32(it - mRuns.begin()) - 1;
}

// Offsets at either end of the text need no border: a run already starts at 0, and one at
// textLength would hold nothing.
void WEStyleRuns::SplitAt(SInt32 offset, SInt32 textLength) {
    if (offset <= 0 || offset >= textLength) {
        return;
    }
    const SInt32 i = IndexAt(offset);
    if (mRuns[size_t(i)].start != offset) {
        mRuns.insert(mRuns.begin() + i + 1, Run{offset, mRuns[size_t(i)].style});
    }
}

void WEStyleRuns::Normalize(SInt32 textLength) {
    // In place: the runs kept are never more than the runs read.
    size_t kept = 0;
    for (size_t i = 0; i < mRuns.size(); ++i) {
        const Run r = mRuns[i];
        // The first run read is kept whatever its start, so the table keeps a style even when the
        // text shrinks to nothing.
        if (kept > 0 && (r.start >= textLength || r.start <= mRuns[kept - 1].start)) {
            if (r.start == mRuns[kept - 1].start && r.start < textLength) {
                mRuns[kept - 1].style = r.style; // the later of two runs at one offset wins
            }
            continue;
        }
        if (kept > 0 && mRuns[kept - 1].style == r.style) {
            continue;
        }
        mRuns[kept++] = r;
    }
    mRuns.resize(kept);
    if (mRuns.empty()) {
        mRuns.push_back(Run{0, WERunStyle{}});
    }
    mRuns.front().start = 0;
}

void WEStyleRuns::Insert(SInt32 offset, SInt32 length, const std::vector<Run>& inserted, SInt32 textLength) {
    if (length <= 0) {
        return;
    }
    const SInt32 oldLength = textLength - length;
    // Without runs of its own the new text continues the style before it.
    const WERunStyle fallback =
        inserted.empty() ? StyleAt(offset > 0 ? offset - 1 : 0) : inserted.front().style;
    if (oldLength == 0) {
        mRuns.clear(); // an empty text's run only held the style for typing
    } else {
        // Cuts the run the text lands in, so that its tail can move. Inserting 3 bytes at 4 into a
        // single run gives starts 0 and 4, then 0 and 7, and the new runs go in at 4.
        SplitAt(offset, oldLength);
        for (Run& r : mRuns) {
            if (r.start >= offset) {
                r.start += length;
            }
        }
    }
    // The first added run covers the new bytes from their beginning, whatever start the first
    // inserted run carries; the loop then skips runs that start at or before the last one added.
    std::vector<Run> add{Run{offset, fallback}};
    for (const Run& r : inserted) {
        if (r.start <= 0 || r.start >= length || r.start <= add.back().start - offset) {
            continue;
        }
        add.push_back(Run{offset + r.start, r.style});
    }
    auto pos = std::lower_bound(mRuns.begin(), mRuns.end(), offset,
                                [](const Run& r, SInt32 o) { return r.start < o; });
    mRuns.insert(pos, add.begin(), add.end());
    Normalize(textLength);
}

// Removing [3, 6) from runs starting at 0, 4 and 8 splits them into 0, 3, 4, 6 and 8, drops 3 and
// 4, and moves 6 and 8 to 3 and 5.
void WEStyleRuns::Remove(SInt32 start, SInt32 end, SInt32 textLength) {
    const SInt32 length = end - start;
    if (length <= 0) {
        return;
    }
    const SInt32 oldLength = textLength + length;
    // Read before any run is dropped, since the table can no longer tell this style afterwards.
    const WERunStyle first = StyleAt(start);
    SplitAt(start, oldLength);
    SplitAt(end, oldLength);
    std::vector<Run> out;
    for (const Run& r : mRuns) {
        if (r.start >= start && r.start < end) {
            continue;
        }
        out.push_back(Run{r.start >= end ? r.start - length : r.start, r.style});
    }
    if (out.empty()) {
        out.push_back(Run{0, first}); // an emptied text types in the style it had
    }
    mRuns = std::move(out);
    Normalize(textLength);
}

void WEStyleRuns::ApplyMode(WERunStyle& target, UInt16 mode, const WERunStyle& style) {
    if (mode & weDoFont) {
        target.font = style.font;
    }
    if (mode & weDoFace) {
        if (style.face == normal) {
            target.face = normal;
        } else {
            Style face = target.face | style.face;
            // The bit added pushes out its opposite already in target. If style carries both,
            // condense wins because it is tested first.
            if (style.face & condense) {
                face &= Style(~extend);
            } else if (style.face & extend) {
                face &= Style(~condense);
            }
            target.face = face;
        }
    }
    if (mode & weDoSize) {
        target.size = style.size == 0 ? 12 : style.size;
    }
    if (mode & weDoColor) {
        target.color = style.color;
    }
}

template <class Change>
void WEStyleRuns::ChangeRange(SInt32 start, SInt32 end, SInt32 textLength, const Change& change) {
    if (textLength == 0) {
        change(mRuns.front().style);
        return;
    }
    // Clamping lets kTextEnd serve as end, and turns a reversed range into an empty one that
    // changes nothing.
    start = std::clamp(start, SInt32(0), textLength);
    end = std::clamp(end, start, textLength);
    if (start == end) {
        return;
    }
    SplitAt(start, textLength);
    SplitAt(end, textLength);
    for (Run& r : mRuns) {
        if (r.start >= start && r.start < end) {
            change(r.style);
        }
    }
    Normalize(textLength);
}

void WEStyleRuns::Apply(SInt32 start, SInt32 end, UInt16 mode, const WERunStyle& style, SInt32 textLength) {
    ChangeRange(start, end, textLength, [&](WERunStyle& target) { ApplyMode(target, mode, style); });
}

void WEStyleRuns::SetShift(SInt32 start, SInt32 end, Fixed shift, SInt32 textLength) {
    ChangeRange(start, end, textLength, [&](WERunStyle& target) { target.shift = shift; });
}

void WEStyleRuns::Set(SInt32 start, SInt32 end, const WERunStyle& style, SInt32 textLength) {
    // A text's runs read from a file each reach to its end: the runs from start on give way to
    // one, which joins the run before it when their styles agree. The table is normal, so
    // nothing else can merge.
    if (start >= 0 && start < textLength && end >= textLength) {
        // With starts 0, 4 and 8 and start 6, this finds the run at 4, steps past it, erases the
        // run at 8 and adds one at 6.
        auto from = mRuns.begin() + IndexAt(start);
        if (from->start < start) {
            ++from; // the run holding start keeps its part before it
        }
        mRuns.erase(from, mRuns.end());
        if (mRuns.empty() || !(mRuns.back().style == style)) {
            mRuns.push_back(Run{start, style});
        }
        return;
    }
    ChangeRange(start, end, textLength, [&](WERunStyle& target) { target = style; });
}

std::vector<WEStyleRuns::Run> WEStyleRuns::Slice(SInt32 start, SInt32 end, SInt32 textLength) const {
    start = std::clamp(start, SInt32(0), textLength);
    end = std::clamp(end, start, textLength);
    std::vector<Run> out;
    // The run holding start is cut to begin at 0, so even an empty range yields one style. Slicing
    // [5, 9) from starts 0, 4 and 8 gives starts 0 and 3.
    out.push_back(Run{0, StyleAt(start)});
    for (SInt32 i = IndexAt(start) + 1; i < Count() && mRuns[size_t(i)].start < end; ++i) {
        out.push_back(Run{mRuns[size_t(i)].start - start, mRuns[size_t(i)].style});
    }
    return out;
}

void WEStyleRuns::Assign(const std::vector<Run>& runs, SInt32 textLength) {
    std::vector<Run> in;
    for (const Run& r : runs) {
        // A run at 0 is accepted even when textLength is 0, so an empty text can be given its
        // typing style.
        if (r.start < 0 || (r.start > 0 && r.start >= textLength) ||
            (!in.empty() && r.start <= in.back().start)) {
            continue;
        }
        in.push_back(r);
    }
    if (in.empty()) {
        return;
    }
    mRuns = std::move(in);
    Normalize(textLength);
}
