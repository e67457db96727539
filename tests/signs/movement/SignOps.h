#pragma once
// Recorded drawing calls of signs as text, for tests that compare what a sign draws.

#include "CSymbol.h"
#include "RecordingPort.h"

#include <algorithm>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

// Each folder of sign tests keeps its helpers apart: they share one test program.
namespace movementsigns {

inline std::string Pt(Point p) {
    return "(" + std::to_string(p.h) + "," + std::to_string(p.v) + ")";
}

inline std::string Box(const Rect& r) {
    std::ostringstream s;
    s << "{" << r.top << "," << r.left << "," << r.bottom << "," << r.right << "}";
    return s.str();
}

// A recorded drawing call as text: "line (h,v)-(h,v)", "white rect {t,l,b,r}", "black oval ...",
// "white poly (h,v) ...", "frame rect ...", "frame arc {t,l,b,r} start/extent". Lines with a pen other than 1
// x 1 name it.
inline std::string Describe(const QDOp& op) {
    const QDShape& s = op.shape;
    std::string how;
    if (op.paint.verb == GrafVerb::frame) {
        how = "frame";
    } else if (op.paint.verb == GrafVerb::fill) {
        const Pattern& pat = op.paint.pat;
        bool white = true, black = true;
        for (const UInt8 b : pat.pat) {
            white = white && b == 0;
            black = black && b == 0xFF;
        }
        how = white ? "white" : black ? "black" : "pattern";
    } else {
        how = "paint";
    }
    switch (s.kind) {
    case ShapeKind::line: {
        std::string text = "line " + Pt(s.a) + "-" + Pt(s.b);
        if (op.paint.penSize != Point{1, 1}) {
            text += " pen " + std::to_string(op.paint.penSize.h) + "x" + std::to_string(op.paint.penSize.v);
        }
        return text;
    }
    case ShapeKind::rect:
        return how + " rect " + Box(s.r);
    case ShapeKind::oval:
        return how + " oval " + Box(s.r);
    case ShapeKind::arc:
        return how + " arc " + Box(s.r) + " " + std::to_string(s.startAngle) + "/" +
               std::to_string(s.arcAngle);
    case ShapeKind::poly: {
        std::string text = how + " poly";
        for (const Point& p : op.poly.points) {
            text += " " + Pt(p);
        }
        return text;
    }
    default:
        return how + " other";
    }
}

inline std::vector<std::string> Describe(const std::vector<QDOp>& ops) {
    std::vector<std::string> out;
    for (const QDOp& op : ops) {
        out.push_back(Describe(op));
    }
    return out;
}

// The lines of an outline drawn from the points, in order.
inline std::vector<std::string> Outline(std::initializer_list<Point> points) {
    std::vector<std::string> lines;
    const Point* previous = nullptr;
    for (const Point& p : points) {
        if (previous != nullptr) {
            lines.push_back("line " + Pt(*previous) + "-" + Pt(p));
        }
        previous = &p;
    }
    return lines;
}

inline Point XY(SInt32 h, SInt32 v) {
    return Point{v, h};
}

inline std::vector<std::string> Last(const std::vector<std::string>& all, size_t n) {
    return std::vector<std::string>(all.end() - static_cast<std::ptrdiff_t>(std::min(n, all.size())),
                                    all.end());
}

// A sign's frame and image resized to width x height.
inline void SizeTo(CSymbol& sign, SInt32 width, SInt32 height) {
    sign.ResizeFrameTo(width, height, false);
    sign.ResizeImageTo(width, height, false);
}

// What the sign draws into its frame placed at (0, 0).
inline std::vector<std::string> Drawn(CSymbol& sign) {
    RecordingPort port;
    SDimension32 size;
    sign.GetFrameSize(size);
    Rect r{0, 0, size.height, size.width};
    sign.DoQDInstructions(r);
    return Describe(port.Ops());
}

} // namespace movementsigns
using namespace movementsigns;
