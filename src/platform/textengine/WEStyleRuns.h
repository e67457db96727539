#pragma once
// The run table of a text: consecutive ranges of one style. The first run starts at 0; starts
// increase and lie below the text length; neighbours differ. An empty text keeps one run, whose
// style is what typing into it gives.

#include "WETypes.h"

#include <algorithm>
#include <vector>

class WEStyleRuns {
public:
    struct Run {
        SInt32 start = 0;
        WERunStyle style;
        friend bool operator==(const Run&, const Run&) = default;
    };

    // Room for a few runs from the start: a text read from a file takes its runs one by one.
    explicit WEStyleRuns(const WERunStyle& style = {}) {
        mRuns.reserve(4);
        mRuns.push_back({0, style});
    }

    const std::vector<Run>& Runs() const { return mRuns; }
    SInt32 Count() const { return SInt32(mRuns.size()); }
    // Index of the run holding offset (the last run for offsets at or past the end).
    SInt32 IndexAt(SInt32 offset) const;
    const WERunStyle& StyleAt(SInt32 offset) const { return mRuns[size_t(IndexAt(offset))].style; }
    // Range of run index within a text of textLength bytes. Inline: the layout asks it of every
    // run on every line.
    void Range(SInt32 index, SInt32 textLength, SInt32& start, SInt32& end) const {
        index = std::clamp(index, SInt32(0), Count() - 1);
        start = mRuns[size_t(index)].start;
        end = index + 1 < Count() ? mRuns[size_t(index) + 1].start : textLength;
    }

    // Text of `length` bytes was inserted at offset; the new bytes take the given runs (starts
    // relative to the inserted bytes, clipped to them). textLength is the length after insertion.
    void Insert(SInt32 offset, SInt32 length, const std::vector<Run>& inserted, SInt32 textLength);
    // Bytes [start, end) were removed; textLength is the length after removal.
    void Remove(SInt32 start, SInt32 end, SInt32 textLength);
    // Applies the parts of style chosen by mode to [start, end) (see ApplyMode).
    void Apply(SInt32 start, SInt32 end, UInt16 mode, const WERunStyle& style, SInt32 textLength);
    // Sets the shift of [start, end).
    void SetShift(SInt32 start, SInt32 end, Fixed shift, SInt32 textLength);
    // Gives [start, end) the whole of style, shift included.
    void Set(SInt32 start, SInt32 end, const WERunStyle& style, SInt32 textLength);
    // The runs of [start, end) with starts relative to start.
    std::vector<Run> Slice(SInt32 start, SInt32 end, SInt32 textLength) const;
    // The table for its text cut or grown to textLength bytes: the runs that start within it.
    void Trim(SInt32 textLength) { Normalize(textLength); }
    // Replaces the whole table by runs for a text of textLength bytes; runs starting outside the
    // text or out of order are dropped. An empty list keeps the current first style.
    void Assign(const std::vector<Run>& runs, SInt32 textLength);

    // The mode rules: font; face 0 clears every face bit, any other face adds its bits, and
    // condense and extend exclude each other; size 0 means 12; colour.
    static void ApplyMode(WERunStyle& target, UInt16 mode, const WERunStyle& style);

private:
    // Changes the style of every run within [start, end), split at both ends; the one run of an
    // empty text takes the change.
    template <class Change>
    void ChangeRange(SInt32 start, SInt32 end, SInt32 textLength, const Change& change);
    void SplitAt(SInt32 offset, SInt32 textLength);
    void Normalize(SInt32 textLength);

    std::vector<Run> mRuns;
};
