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
        std::vector<std::pair<SInt32, SInt32>> pairs(n);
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

Region Region::Eroded(SInt32 dh, SInt32 dv) const {
    // Shrink every interval by dh on both sides, then keep only rows whose dv neighbours above and
    // below also hold the pixel.
    Builder builder;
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
