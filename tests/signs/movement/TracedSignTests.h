#pragma once
// Helpers for the signs traced into an offscreen image (spirals, ad libs): records built field by
// field, and what a sign leaves in a raster image.

#include "CSymbol.h"
#include "ImagePort.h"
#include "SignRegistry.h"
#include "StreamBytes.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

// Each folder of sign tests keeps its helpers apart: they share one test program.
namespace tracedsigns {

// A record's tokens as the score text format writes them: each number, a NUL and a blank.
inline std::string Tokens(std::initializer_list<long> values) {
    std::string s;
    for (const long v : values) {
        s += std::to_string(v);
        s += std::string("\0 ", 2);
    }
    return s;
}

inline std::string RecordEnd() {
    return std::string(";\r\0", 3);
}

// The sign of kind T read from a whole record (its type code first) by the registry's reader for
// code, into container; nullptr when the record holds something else.
template <class T>
T* ReadRecord(const std::string& bytes, SInt16 code, SInt16 version = 4700, LView* container = nullptr) {
    CHandleStream in = Reader(bytes);
    UInt8 read = 0;
    in >> read;
    if (read != code) {
        return nullptr;
    }
    CSymbol* sign = FindElementReader(code).read(in, version, container);
    auto* kind = dynamic_cast<T*>(sign);
    if (kind == nullptr) {
        delete sign;
    }
    return kind;
}

// The non-white pixels of an image.
struct SInk {
    int width = 0, height = 0;
    std::vector<bool> at;
    bool operator()(int x, int y) const {
        return x >= 0 && y >= 0 && x < width && y < height && at[size_t(y * width + x)];
    }
    int Count() const {
        int n = 0;
        for (const bool b : at) {
            n += b;
        }
        return n;
    }
};

inline SInk InkOf(const ImagePort& port, QRgb background = 0xFFFFFF) {
    const QImage& image = const_cast<ImagePort&>(port).Image();
    SInk ink;
    ink.width = image.width();
    ink.height = image.height();
    ink.at.resize(size_t(ink.width * ink.height));
    for (int y = 0; y < ink.height; ++y) {
        for (int x = 0; x < ink.width; ++x) {
            ink.at[size_t(y * ink.width + x)] = (image.pixel(x, y) & 0xFFFFFF) != background;
        }
    }
    return ink;
}

// How many pieces the ink falls into, pixels touching at an edge or a corner being one piece.
inline int Pieces(const SInk& ink) {
    std::vector<bool> seen(ink.at.size(), false);
    int pieces = 0;
    for (int start = 0; start < int(ink.at.size()); ++start) {
        if (!ink.at[size_t(start)] || seen[size_t(start)]) {
            continue;
        }
        ++pieces;
        std::vector<int> todo{start};
        seen[size_t(start)] = true;
        while (!todo.empty()) {
            const int i = todo.back();
            todo.pop_back();
            const int x = i % ink.width, y = i / ink.width;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int j = (y + dy) * ink.width + x + dx;
                    if (ink(x + dx, y + dy) && !seen[size_t(j)]) {
                        seen[size_t(j)] = true;
                        todo.push_back(j);
                    }
                }
            }
        }
    }
    return pieces;
}

// The distance (the larger of the horizontal and vertical one) from (x, y) to the nearest ink,
// up to limit.
inline int DistanceToInk(const SInk& ink, int x, int y, int limit) {
    for (int d = 0; d < limit; ++d) {
        for (int dy = -d; dy <= d; ++dy) {
            for (int dx = -d; dx <= d; ++dx) {
                if ((std::abs(dx) == d || std::abs(dy) == d) && ink(x + dx, y + dy)) {
                    return d;
                }
            }
        }
    }
    return limit;
}

// What a sign leaves in an image of its frame, first filled with background.
struct SDrawn {
    explicit SDrawn(CSymbol& sign, QRgb background = 0xFFFFFF) {
        SDimension32 size;
        sign.GetFrameSize(size);
        port = std::make_unique<ImagePort>(size.width, size.height);
        port->Image().fill(background);
        Rect r{0, 0, size.height, size.width};
        sign.DoQDInstructions(r);
        ink = InkOf(*port, background);
    }
    std::unique_ptr<ImagePort> port;
    SInk ink;
};

} // namespace tracedsigns
