#pragma once
// A region: any set of pixels, kept as horizontal bands of sorted, disjoint intervals. Bands are
// sorted top to bottom, never overlap, and two neighbouring bands with the same intervals are
// merged, so equal pixel sets have equal representations.

#include "MacTypes.h"

#include <utility>
#include <vector>

class Region {
public:
    struct Band {
        SInt32 top = 0;
        SInt32 bottom = 0;
        SInt32 first = 0; // index into the interval ends: x0, x1, x0, x1 ...
        SInt32 count = 0; // number of intervals
    };

    Region() = default;
    explicit Region(const Rect& r) { SetRect(r); }

    void SetEmpty();
    void SetRect(const Rect& r);
    bool IsEmpty() const { return mBands.empty(); }
    bool IsRect() const { return mBands.size() == 1 && mBands[0].count == 1; }
    const Rect& Bounds() const { return mBounds; }
    bool Contains(Point p) const;
    bool Intersects(const Rect& r) const;
    void Offset(SInt32 dh, SInt32 dv);
    // The pixels of the region moved by (dh, dv) that lie within limit: a moved copy intersected
    // with the limit, without the copy.
    Region MovedWithin(SInt32 dh, SInt32 dv, const Rect& limit) const;

    // Pixels within distance dh horizontally and dv vertically of the outside are removed: what
    // is left inside a frame drawn with a dh x dv pen.
    Region Eroded(SInt32 dh, SInt32 dv) const;
    // The pixels Eroded(dh, dv) takes away, within limit: the frame a dh x dv pen draws inside the
    // region's edge.
    Region Rim(SInt32 dh, SInt32 dv, const Rect& limit) const;

    static Region Union(const Region& a, const Region& b);
    static Region Intersection(const Region& a, const Region& b);
    static Region Difference(const Region& a, const Region& b);
    static Region Xor(const Region& a, const Region& b);

    // The pixel set as disjoint rectangles, top to bottom.
    std::vector<Rect> Rects() const;
    const std::vector<Band>& Bands() const { return mBands; }
    const SInt32* Intervals(const Band& b) const { return mXs.data() + b.first * 2; }

    friend bool operator==(const Region& a, const Region& b);

    // Builds a region row by row (or band by band) from the top down.
    class Builder {
    public:
        // Adds rows [top, bottom) covered by the given intervals (sorted, disjoint, non-empty).
        void AddBand(SInt32 top, SInt32 bottom, const SInt32* xs, SInt32 count);
        // Adds one row whose intervals may be unsorted or overlapping (pairs x0, x1).
        void AddRow(SInt32 y, std::vector<SInt32>& xs);
        Region Finish();
        // Room for about this many bands and interval ends, when the caller can tell: growing
        // one band at a time copies the whole region at every doubling.
        void Reserve(size_t bands, size_t ends);

    private:
        std::vector<Band> mBands;
        std::vector<SInt32> mXs;
        std::vector<std::pair<SInt32, SInt32>> mPairs; // AddRow's sorting room, kept for the next row
    };

private:
    enum class Op { unite, sect, diff, exclusive };
    static Region Combine(const Region& a, const Region& b, Op op);
    // The pixels within r.
    Region ClippedTo(const Rect& r) const;
    bool OneIntervalEach() const;
    // Erosion of a region whose every band holds one interval, dv > 0: emit(band index, top,
    // bottom, x0, x1) for every run of rows of every band, top down, where erosion keeps [x0, x1)
    // of those rows (nothing when x0 >= x1).
    template <class Emit> void ErodeOneIntervalEach(SInt32 dh, SInt32 dv, Emit emit) const;
    void ComputeBounds();

    std::vector<Band> mBands;
    std::vector<SInt32> mXs;
    Rect mBounds;
};

using RgnHandle = Region*;
