#include "Region.h"

#include "Geometry.h"

#include <algorithm>
#include <cstdint>

void Region::SetEmpty() {
    mBands.clear();
    mXs.clear();
    mBounds = Rect{};
}

void Region::SetRect(const Rect& r) {
    SetEmpty();
    if (EmptyRect(r)) {
        return;
    }
    mXs = {r.left, r.right};
    mBands.push_back(Band{r.top, r.bottom, 0, 1});
    mBounds = r;
}

bool Region::Contains(Point p) const {
    if (!PtInRect(p, mBounds)) {
        return false;
    }
    auto it = std::upper_bound(mBands.begin(), mBands.end(), p.v,
                               [](SInt32 v, const Band& b) { return v < b.bottom; });
    if (it == mBands.end() || p.v < it->top) {
        return false;
    }
    const SInt32* xs = Intervals(*it);
    for (SInt32 i = 0; i < it->count; ++i) {
        if (p.h >= xs[2 * i] && p.h < xs[2 * i + 1]) {
            return true;
        }
    }
    return false;
}

bool Region::Intersects(const Rect& r) const {
    Rect s;
    if (!SectRect(r, mBounds, s)) {
        return false;
    }
    if (IsRect()) {
        return true;
    }
    return !Intersection(*this, Region(r)).IsEmpty();
}

void Region::Offset(SInt32 dh, SInt32 dv) {
    if (IsEmpty()) {
        return;
    }
    for (Band& b : mBands) {
        b.top += dv;
        b.bottom += dv;
    }
    for (SInt32& x : mXs) {
        x += dh;
    }
    OffsetRect(mBounds, dh, dv);
}

Region Region::MovedWithin(SInt32 dh, SInt32 dv, const Rect& limit) const {
    if (EmptyRect(limit)) {
        return Region();
    }
    // The limit where it lies before the move, worked out wide: an end beyond what a rectangle
    // holds is beyond every pixel of the region too.
    const auto back = [](SInt32 end, SInt32 by) {
        return SInt32(std::clamp<SInt64>(SInt64(end) - by, INT32_MIN, INT32_MAX));
    };
    Region moved = ClippedTo(
        Rect{back(limit.top, dv), back(limit.left, dh), back(limit.bottom, dv), back(limit.right, dh)});
    moved.Offset(dh, dv);
    return moved;
}

std::vector<Rect> Region::Rects() const {
    std::vector<Rect> out;
    for (const Band& b : mBands) {
        const SInt32* xs = Intervals(b);
        for (SInt32 i = 0; i < b.count; ++i) {
            out.push_back(Rect{b.top, xs[2 * i], b.bottom, xs[2 * i + 1]});
        }
    }
    return out;
}

bool operator==(const Region& a, const Region& b) {
    if (a.mBands.size() != b.mBands.size() || a.mXs.size() != b.mXs.size()) {
        return false;
    }
    for (size_t i = 0; i < a.mBands.size(); ++i) {
        if (a.mBands[i].top != b.mBands[i].top || a.mBands[i].bottom != b.mBands[i].bottom ||
            a.mBands[i].count != b.mBands[i].count) {
            return false;
        }
    }
    return a.mXs == b.mXs;
}

void Region::ComputeBounds() {
    if (mBands.empty()) {
        mBounds = Rect{};
        return;
    }
    SInt32 left = mXs.front(), right = mXs.back();
    for (const Band& b : mBands) {
        left = std::min(left, mXs[b.first * 2]);
        right = std::max(right, mXs[(b.first + b.count) * 2 - 1]);
    }
    mBounds = Rect{mBands.front().top, left, mBands.back().bottom, right};
}

// --- Builder ---------------------------------------------------------------------------------

void Region::Builder::AddBand(SInt32 top, SInt32 bottom, const SInt32* xs, SInt32 count) {
    if (count <= 0 || bottom <= top) {
        return;
    }
    if (!mBands.empty()) {
        Band& last = mBands.back();
        if (last.bottom == top && last.count == count &&
            std::equal(xs, xs + 2 * count, mXs.begin() + last.first * 2)) {
            last.bottom = bottom;
            return;
        }
    }
    mBands.push_back(Band{top, bottom, SInt32(mXs.size() / 2), count});
    mXs.insert(mXs.end(), xs, xs + 2 * count);
}

void Region::Builder::AddRow(SInt32 y, std::vector<SInt32>& xs) {
    // Sort the pairs by their start and merge overlapping or touching ones.
    const size_t n = xs.size() / 2;
    if (n == 0) {
        return;
    }
    if (n > 1) {
        std::vector<std::pair<SInt32, SInt32>>& pairs = mPairs;
        pairs.resize(n);
        for (size_t i = 0; i < n; ++i) {
            pairs[i] = {xs[2 * i], xs[2 * i + 1]};
        }
        std::sort(pairs.begin(), pairs.end());
        xs.clear();
        for (auto [a, b] : pairs) {
            if (b <= a) {
                continue;
            }
            if (!xs.empty() && a <= xs.back()) {
                xs.back() = std::max(xs.back(), b);
            } else {
                xs.push_back(a);
                xs.push_back(b);
            }
        }
    } else if (xs[1] <= xs[0]) {
        return;
    }
    AddBand(y, y + 1, xs.data(), SInt32(xs.size() / 2));
}

void Region::Builder::Reserve(size_t bands, size_t ends) {
    mBands.reserve(bands);
    mXs.reserve(ends);
}

Region Region::Builder::Finish() {
    Region out;
    out.mBands = std::move(mBands);
    out.mXs = std::move(mXs);
    mBands.clear();
    mXs.clear();
    out.ComputeBounds();
    return out;
}

// --- Boolean operations ------------------------------------------------------------------------

namespace {

// Combines two sorted interval lists of one band.
void CombineIntervals(const SInt32* a, SInt32 na, const SInt32* b, SInt32 nb, int op,
                      std::vector<SInt32>& out) {
    out.clear();
    // Sweep over all ends; inside = the op applied to (in a, in b).
    SInt32 ia = 0, ib = 0; // indices into the ends (2 per interval)
    bool inA = false, inB = false, inside = false;
    auto apply = [op](bool x, bool y) {
        switch (op) {
        case 0:
            return x || y;
        case 1:
            return x && y;
        case 2:
            return x && !y;
        default:
            return x != y;
        }
    };
    while (ia < 2 * na || ib < 2 * nb) {
        SInt32 x;
        if (ib >= 2 * nb || (ia < 2 * na && a[ia] <= b[ib])) {
            x = a[ia];
        } else {
            x = b[ib];
        }
        while (ia < 2 * na && a[ia] == x) {
            inA = !inA;
            ++ia;
        }
        while (ib < 2 * nb && b[ib] == x) {
            inB = !inB;
            ++ib;
        }
        const bool now = apply(inA, inB);
        if (now != inside) {
            if (!now && !out.empty() && out.back() == x) {
                out.pop_back(); // empty interval
            } else {
                out.push_back(x);
            }
            inside = now;
        }
    }
}

} // namespace

Region Region::Combine(const Region& a, const Region& b, Op op) {
    Builder builder;
    // Most results have about as many bands and intervals as the two together, or fewer.
    builder.Reserve(a.mBands.size() + b.mBands.size(), a.mXs.size() + b.mXs.size());
    std::vector<SInt32> row;
    size_t i = 0, j = 0;
    SInt32 y = INT32_MIN;
    static const SInt32 none[1] = {0};
    while (i < a.mBands.size() || j < b.mBands.size()) {
        const Band* ba = i < a.mBands.size() ? &a.mBands[i] : nullptr;
        const Band* bb = j < b.mBands.size() ? &b.mBands[j] : nullptr;
        // Skip to the next y where something starts.
        SInt32 nextStart = INT32_MAX;
        if (ba) {
            nextStart = std::min(nextStart, std::max(ba->top, y));
        }
        if (bb) {
            nextStart = std::min(nextStart, std::max(bb->top, y));
        }
        y = nextStart;
        const bool inA = ba && ba->top <= y;
        const bool inB = bb && bb->top <= y;
        SInt32 end = INT32_MAX;
        if (ba) {
            end = std::min(end, inA ? ba->bottom : ba->top);
        }
        if (bb) {
            end = std::min(end, inB ? bb->bottom : bb->top);
        }
        CombineIntervals(inA ? a.Intervals(*ba) : none, inA ? ba->count : 0, inB ? b.Intervals(*bb) : none,
                         inB ? bb->count : 0, int(op), row);
        builder.AddBand(y, end, row.data(), SInt32(row.size() / 2));
        y = end;
        if (ba && ba->bottom <= y) {
            ++i;
        }
        if (bb && bb->bottom <= y) {
            ++j;
        }
    }
    return builder.Finish();
}

Region Region::Union(const Region& a, const Region& b) {
    return Combine(a, b, Op::unite);
}
Region Region::Difference(const Region& a, const Region& b) {
    return Combine(a, b, Op::diff);
}
Region Region::Xor(const Region& a, const Region& b) {
    return Combine(a, b, Op::exclusive);
}

Region Region::Intersection(const Region& a, const Region& b) {
    if (a.IsRect() && b.IsRect()) {
        Rect r;
        SectRect(a.mBounds, b.mBounds, r);
        return Region(r);
    }
    Rect s;
    if (!SectRect(a.mBounds, b.mBounds, s)) {
        return Region();
    }
    // Most intersections cut pixels to a clip or a limit: a rectangle only trims each band.
    if (b.IsRect()) {
        return a.ClippedTo(b.mBounds);
    }
    if (a.IsRect()) {
        return b.ClippedTo(a.mBounds);
    }
    return Combine(a, b, Op::sect);
}

Region Region::ClippedTo(const Rect& r) const {
    if (r.left <= mBounds.left && r.top <= mBounds.top && mBounds.right <= r.right &&
        mBounds.bottom <= r.bottom) {
        return *this;
    }
    Builder builder;
    builder.Reserve(mBands.size(), mXs.size()); // trimming never adds a band or an interval
    std::vector<SInt32> row;
    for (const Band& b : mBands) {
        if (b.bottom <= r.top) {
            continue;
        }
        if (r.bottom <= b.top) {
            break;
        }
        row.clear();
        const SInt32* xs = Intervals(b);
        for (SInt32 k = 0; k < b.count; ++k) {
            const SInt32 left = std::max(xs[2 * k], r.left);
            const SInt32 right = std::min(xs[2 * k + 1], r.right);
            if (left < right) {
                row.push_back(left);
                row.push_back(right);
            }
        }
        // Bands that differed only beyond the rectangle become alike: AddBand joins them again.
        builder.AddBand(std::max(b.top, r.top), std::min(b.bottom, r.bottom), row.data(),
                        SInt32(row.size() / 2));
    }
    return builder.Finish();
}

bool Region::OneIntervalEach() const {
    return std::all_of(mBands.begin(), mBands.end(), [](const Band& b) { return b.count == 1; });
}

template <class Emit> void Region::ErodeOneIntervalEach(SInt32 dh, SInt32 dv, Emit emit) const {
    // Row y keeps [max(l + dh, L), min(r - dh, R)) of its interval [l, r) when r - l > 2 dh, where
    // L is the largest left end and R the smallest right end of rows y - dv to y + dv, all of which
    // must be in the region. Those rows' bands change only where a band's edge comes within dv of
    // y: between such places a band of the result is one interval, and the largest and smallest
    // ends over the bands in reach are kept in two queues as the reach slides down.
    const size_t n = mBands.size();
    // The top and bottom of the run of touching bands each band belongs to: rows beyond it are
    // outside, so no row nearer than dv to its ends keeps anything.
    std::vector<SInt64> runTop(n), runBottom(n);
    for (size_t i = 0; i < n; ++i) {
        runTop[i] = i > 0 && mBands[i - 1].bottom == mBands[i].top ? runTop[i - 1] : mBands[i].top;
    }
    for (size_t i = n; i-- > 0;) {
        runBottom[i] =
            i + 1 < n && mBands[i + 1].top == mBands[i].bottom ? runBottom[i + 1] : mBands[i].bottom;
    }
    const auto left = [this](size_t i) { return mXs[size_t(mBands[i].first) * 2]; };
    const auto right = [this](size_t i) { return mXs[size_t(mBands[i].first) * 2 + 1]; };
    // Band indices in reach, in order, with their left ends falling (largest first) and their
    // right ends rising (smallest first); each queue starts at its head.
    std::vector<size_t> largestLeft, smallestRight;
    largestLeft.reserve(n);
    smallestRight.reserve(n);
    size_t headLeft = 0, headRight = 0;
    size_t entering = 0; // the first band not yet in reach
    size_t leaving = 0;  // the first band not yet out of reach above
    for (size_t i = 0; i < n; ++i) {
        const Band& b = mBands[i];
        if (SInt64(right(i)) - left(i) <= 2 * SInt64(dh)) {
            emit(i, b.top, b.bottom, 0, 0);
            continue;
        }
        SInt64 y = std::min<SInt64>(std::max<SInt64>(b.top, runTop[i] + dv), b.bottom);
        const SInt64 end = std::max<SInt64>(std::min<SInt64>(b.bottom, runBottom[i] - dv), y);
        if (y > b.top) {
            emit(i, b.top, SInt32(y), 0, 0);
        }
        while (y < end) {
            while (entering < n && mBands[entering].top <= y + dv) {
                while (largestLeft.size() > headLeft && left(largestLeft.back()) <= left(entering)) {
                    largestLeft.pop_back();
                }
                largestLeft.push_back(entering);
                while (smallestRight.size() > headRight && right(smallestRight.back()) >= right(entering)) {
                    smallestRight.pop_back();
                }
                smallestRight.push_back(entering);
                ++entering;
            }
            while (mBands[leaving].bottom <= y - dv) {
                ++leaving;
            }
            while (largestLeft[headLeft] < leaving) {
                ++headLeft;
            }
            while (smallestRight[headRight] < leaving) {
                ++headRight;
            }
            SInt64 next = std::min<SInt64>(end, SInt64(mBands[leaving].bottom) + dv);
            if (entering < n) {
                next = std::min<SInt64>(next, SInt64(mBands[entering].top) - dv);
            }
            emit(i, SInt32(y), SInt32(next), std::max(left(i) + dh, left(largestLeft[headLeft])),
                 std::min(right(i) - dh, right(smallestRight[headRight])));
            y = next;
        }
        if (end < b.bottom) {
            emit(i, SInt32(end), b.bottom, 0, 0);
        }
    }
}

Region Region::Eroded(SInt32 dh, SInt32 dv) const {
    // Ovals, rounded rectangles and rectangles, whose frames are most of what pens draw around
    // shapes, have one interval on every row: their rows are worked out directly.
    if (dv > 0 && OneIntervalEach()) {
        Builder builder;
        builder.Reserve(mBands.size(), mXs.size());
        ErodeOneIntervalEach(dh, dv, [&builder](size_t, SInt32 top, SInt32 bottom, SInt32 x0, SInt32 x1) {
            const SInt32 xs[2] = {x0, x1};
            if (x0 < x1) {
                builder.AddBand(top, bottom, xs, 1);
            }
        });
        return builder.Finish();
    }
    // Shrink every interval by dh on both sides, then keep only rows whose dv neighbours above and
    // below also hold the pixel.
    Builder builder;
    builder.Reserve(mBands.size(), mXs.size()); // shrinking never adds a band or an interval
    std::vector<SInt32> row;
    for (const Band& b : mBands) {
        row.clear();
        const SInt32* xs = Intervals(b);
        for (SInt32 k = 0; k < b.count; ++k) {
            if (xs[2 * k + 1] - xs[2 * k] > 2 * dh) {
                row.push_back(xs[2 * k] + dh);
                row.push_back(xs[2 * k + 1] - dh);
            }
        }
        builder.AddBand(b.top, b.bottom, row.data(), SInt32(row.size() / 2));
    }
    Region shrunk = builder.Finish();
    if (dv <= 0 || shrunk.IsEmpty()) {
        return shrunk;
    }
    // The pixels whose neighbours up to dv rows above and below are inside. The reach doubles
    // with every step, so a tall pen costs log(dv) intersections rather than dv.
    const auto shifted = [](const Region& r, SInt32 d) {
        Region out = r;
        out.Offset(0, d);
        return out;
    };
    Region reach = Intersection(Intersection(*this, shifted(*this, -1)), shifted(*this, 1));
    SInt32 a = 1;
    while (a <= dv / 2 && !reach.IsEmpty()) {
        reach = Intersection(Intersection(reach, shifted(reach, -a)), shifted(reach, a));
        a *= 2;
    }
    if (const SInt32 rest = dv - a; rest > 0) {
        reach = Intersection(shifted(reach, -rest), shifted(reach, rest));
    }
    return Intersection(shrunk, reach);
}

Region Region::Rim(SInt32 dh, SInt32 dv, const Rect& limit) const {
    if (dv <= 0 || !OneIntervalEach()) {
        return Intersection(Difference(*this, Eroded(dh, dv)), Region(limit));
    }
    // Each row of the region less what erosion keeps of it, cut to the limit as it goes: no eroded
    // region, difference or intersection is made on the way.
    Builder builder;
    builder.Reserve(mBands.size(), 2 * mXs.size());
    ErodeOneIntervalEach(dh, dv, [&](size_t i, SInt32 top, SInt32 bottom, SInt32 x0, SInt32 x1) {
        top = std::max(top, limit.top);
        bottom = std::min(bottom, limit.bottom);
        if (bottom <= top) {
            return;
        }
        const SInt32 left = mXs[size_t(mBands[i].first) * 2], right = mXs[size_t(mBands[i].first) * 2 + 1];
        // The row less [x0, x1) when erosion keeps that much, else all of it.
        const SInt32 pieces[4] = {left, x0 < x1 ? x0 : right, x0 < x1 ? x1 : right, right};
        SInt32 xs[4];
        SInt32 count = 0;
        for (int k = 0; k < 4; k += 2) {
            const SInt32 a = std::max(pieces[k], limit.left), b = std::min(pieces[k + 1], limit.right);
            if (a < b) {
                xs[2 * count] = a;
                xs[2 * count + 1] = b;
                ++count;
            }
        }
        builder.AddBand(top, bottom, xs, count);
    });
    return builder.Finish();
}
