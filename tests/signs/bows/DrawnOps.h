#pragma once
// Recorded drawing as text, for comparing the strokes of bows and lines with their geometry:
// "L h,v h,v" a line (" white N" when drawn in white with an N-pixel pen), "A t,l,b,r start,sweep"
// a framed arc (" p128" or " p129" with a dash pen), "E t,l,b,r" an erased, "F t,l,b,r" a
// framed and "R t,l,b,r" a painted rectangle, "P" and the verb's number a polygon.

#include "RecordingPort.h"
#include "UQDraw.h"

#include <sstream>
#include <string>
#include <vector>

// Each folder of sign tests keeps its helpers apart: they share one test program.
namespace bowsigns {

using Ops = std::vector<std::string>;

inline Ops Describe(const std::vector<QDOp>& ops) {
    Ops out;
    for (const QDOp& op : ops) {
        const QDShape& s = op.shape;
        std::ostringstream o;
        const auto rect = [&o](const Rect& r) {
            o << r.top << ',' << r.left << ',' << r.bottom << ',' << r.right;
        };
        if (s.kind == ShapeKind::line) {
            o << "L " << s.a.h << ',' << s.a.v << ' ' << s.b.h << ',' << s.b.v;
            if (op.paint.fore == RGBWhite) {
                o << " white " << op.paint.penSize.h;
            }
        } else if (s.kind == ShapeKind::arc && op.paint.verb == GrafVerb::frame) {
            o << "A ";
            rect(s.r);
            o << ' ' << s.startAngle << ',' << s.arcAngle;
            for (const SInt16 id : {128, 129}) {
                if (op.paint.pat == UQDraw::GetDashPattern(id)) {
                    o << " p" << id;
                }
            }
        } else if (s.kind == ShapeKind::rect) {
            o << (op.paint.verb == GrafVerb::erase   ? "E "
                  : op.paint.verb == GrafVerb::frame ? "F "
                  : op.paint.verb == GrafVerb::paint ? "R "
                                                     : "? ");
            rect(s.r);
        } else if (s.kind == ShapeKind::poly) {
            o << "P" << int(op.paint.verb);
        } else {
            o << "?";
        }
        out.push_back(o.str());
    }
    return out;
}

// What sign draws into r.
template <class Sign> Ops Drawn(Sign& sign, Rect r) {
    RecordingPort port;
    sign.DoQDInstructions(r);
    return Describe(port.Ops());
}

} // namespace bowsigns
using namespace bowsigns;
