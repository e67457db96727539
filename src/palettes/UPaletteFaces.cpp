/*
 * Draws button pictures into the current port on a small unit grid, so one design serves buttons
 * of different sizes. Install gives each listed bevel button a drawer that calls Draw with its
 * face, while DrawSign pictures an actual sign object instead of a fixed face. Both build a
 * FaceGrid from the frame and reset the pen first. Glyph faces go through DrawGlyph, which
 * measures the ink and rescales it to the grid; the others are lines, boxes, ovals, arcs and
 * polygons given in units. The port's pen and text settings are left changed afterwards.
 */
#include "UPaletteFaces.h"

#include "CDirection.h"
#include "CNonStretchSymbol.h"
#include "CPath.h"
#include "CTurn.h"
#include "Geometry.h"
#include "LBevelButton.h"
#include "LView.h"
#include "QDText.h"
#include "QuickDraw.h"
#include "UGlyphTables.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace {

// A face is designed on a grid of 20 x 20 units laid over a square in the middle of the button.
class FaceGrid {
public:
    // Takes the largest centred square that leaves a margin of a sixth of the shorter side, but at
    // least 4 pixels. A 32 x 32 frame gives inset 5 and side 22; a 20 x 20 frame gives inset 4 and
    // side 12. The side never drops below 10, so a 14 x 14 frame keeps a margin of just 2.
    explicit FaceGrid(const Rect& frame) {
        const SInt32 least = std::min(frame.Width(), frame.Height());
        const SInt32 inset = std::max<SInt32>(4, least / 6);
        mSide = std::max<SInt32>(least - 2 * inset, 10);
        const SInt32 left = frame.left + (frame.Width() - mSide) / 2;
        const SInt32 top = frame.top + (frame.Height() - mSide) / 2;
        mBox = MakeRect(left, top, left + mSide, top + mSide);
    }

    // Multiplies before dividing so that the fractions of a unit are not lost too early: with side
    // 22, unit 10 is 220 / 20 = 11 pixels and unit 20 is the full 22. Dividing first would make
    // each unit 1 pixel and the square 20. Units past 20 are allowed and land outside the square.
    SInt32 H(SInt32 unit) const { return mBox.left + unit * mSide / kUnits; }
    SInt32 V(SInt32 unit) const { return mBox.top + unit * mSide / kUnits; }
    Rect R(SInt32 left, SInt32 top, SInt32 right, SInt32 bottom) const {
        return MakeRect(H(left), V(top), H(right), V(bottom));
    }
    // A pen of about one unit, at least a pixel.
    SInt32 Pen() const { return std::max<SInt32>(1, mSide / kUnits); }
    const Rect& Box() const { return mBox; }

    void MoveTo(SInt32 h, SInt32 v) const { ::MoveTo(H(h), V(v)); }
    void LineTo(SInt32 h, SInt32 v) const { ::LineTo(H(h), V(v)); }

    // Needs at least one point, since the first one is read again to close the outline. The points
    // are in grid units.
    void Polygon(std::initializer_list<Point> units, bool fill) const {
        // Until ClosePoly, the moves and lines are recorded in the polygon and not drawn.
        PolyHandle poly = OpenPoly();
        bool first = true;
        for (const Point& p : units) {
            first ? ::MoveTo(H(p.h), V(p.v)) : ::LineTo(H(p.h), V(p.v));
            first = false;
        }
        ::LineTo(H(units.begin()->h), V(units.begin()->v));
        // The line back to the first point comes before this because FramePoly draws just the
        // recorded lines and would leave the last side open.
        ClosePoly();
        fill ? PaintPoly(poly) : FramePoly(poly);
        // The polygon's memory belongs to this method and is released once it is drawn.
        KillPoly(poly);
    }

private:
    static constexpr SInt32 kUnits = 20;
    Rect mBox;
    SInt32 mSide = 0;
};

// Measures one character in the port's current font, style and size, so these must be set first.
// The result is relative to the pen position on the baseline. It starts as an empty rectangle,
// which DrawGlyph takes as nothing to scale.
Rect MeasureInk(UInt8 byte) {
    Rect ink{};
    OutlineMetrics(1, &byte, Point{1, 1}, Point{1, 1}, nullptr, nullptr, nullptr, nullptr, &ink);
    return ink;
}

// One character of a font, sized so that its ink fills about four fifths of the grid's square,
// and centred there. Glyphs differ much in size at their fonts' own sizes.
void DrawGlyph(const FaceGrid& g, SInt16 font, SInt16 size, Style face, SInt16 ch) {
    // Measuring uses the low byte alone while DrawChar gets the whole value, so ch has to lie
    // between 0 and 255 for the two to agree.
    const UInt8 byte = UInt8(ch);
    TextFont(font);
    TextFace(face);
    TextSize(size);
    Rect ink = MeasureInk(byte);
    const Rect& box = g.Box();
    const SInt32 room = box.Width() * 4 / 5;
    const SInt32 extent = std::max(ink.Width(), ink.Height());
    // A character without ink, such as a space, has extent 0; it keeps its size and the division
    // is avoided.
    if (extent > 0) {
        // Scales the size by wanted over measured extent. With room 17, size 16 and ink 12 pixels
        // across, this gives 16 * 17 / 12 = 22. The limits are 6 and four times the given size, so
        // size must be at least 2 to keep them in order.
        TextSize(SInt16(std::clamp<SInt32>(size * room / extent, 6, 4 * size)));
        // Measured again because the ink at the new size is needed for centring, and it need not
        // scale exactly.
        ink = MeasureInk(byte);
    }
    // Puts the middle of the ink, not of the character's advance width, on the middle of the box.
    // For a box from 5 to 27 and ink from 1 to 15, h is (32 - 16) / 2 = 8, so the ink runs from 9
    // to 23 around 16.
    const SInt32 h = (box.left + box.right - ink.left - ink.right) / 2;
    const SInt32 v = (box.top + box.bottom - ink.top - ink.bottom) / 2;
    ::MoveTo(h, v);
    DrawChar(ch);
}

// Here ch is a character position in the family's font, whereas DrawPaletteGlyph starts from a
// sign identifier and looks up both font and character.
void DrawFamilyGlyph(const FaceGrid& g, ETanzoFamily family, SInt16 size, SInt16 ch) {
    DrawGlyph(g, UGlyphTables::FamilyNumber(family), size, normal, ch);
}

// The glyph a sign palette's button makes.
void DrawPaletteGlyph(const FaceGrid& g, SInt16 id, SInt16 size) {
    SInt16 font = 0;
    SInt16 ch = 0;
    UGlyphTables::GetFontInfo(id, font, ch);
    DrawGlyph(g, font, size, normal, ch);
}

// The mouse arrow, its tip at (h, v), scaled by eighths of a unit.
void DrawArrow(const FaceGrid& g, SInt32 h, SInt32 v, SInt32 eighths) {
    // Offsets are scaled and cut to whole units. At 6 eighths the corner (10, 10) becomes 60 / 8 =
    // 7 units each way. Point takes v first, hence the order.
    auto at = [&](SInt32 dh, SInt32 dv) { return Point{v + dv * eighths / 8, h + dh * eighths / 8}; };
    g.Polygon({at(0, 0), at(0, 15), at(3, 11), at(6, 17), at(8, 16), at(5, 10), at(10, 10)}, true);
}

// The boxes are in grid units and are turned into pixels one by one here.
void FrameBoxes(const FaceGrid& g, std::initializer_list<Rect> boxes) {
    for (const Rect& b : boxes) {
        const Rect r = g.R(b.left, b.top, b.right, b.bottom);
        FrameRect(&r);
    }
}

// Boxes lined up along a reference line.
void DrawAlignment(const FaceGrid& g, std::initializer_list<Rect> boxes, Rect line) {
    // The boxes come first so that the solid line lies over any edge they share with it.
    FrameBoxes(g, boxes);
    const Rect l = g.R(line.left, line.top, line.right, line.bottom);
    PaintRect(&l);
}

// A point of the grid, horizontal first.
constexpr Point P(SInt32 h, SInt32 v) {
    // Point stores v before h; writing Point{h, v} at the call sites would turn the picture over
    // its diagonal.
    return Point{v, h};
}

// Boxes (left, top, right, bottom in units) as Rects for DrawAlignment.
constexpr Rect U(SInt32 left, SInt32 top, SInt32 right, SInt32 bottom) {
    // Rect stores top before left, so the arguments are reordered. The result is still in units,
    // not pixels.
    return Rect{top, left, bottom, right};
}

void DrawSpiral(const FaceGrid& g) {
    // Half turns of growing radius about one centre, alternating sides.
    for (SInt32 k = 1; k <= 4; ++k) {
        // The radii are 3, 5, 7 and 9 units, so the largest turn spans units 1 to 19 and stays
        // inside the square.
        const SInt32 radius = 2 * k + 1;
        const Rect r = g.R(10 - radius, 10 - radius, 10 + radius, 10 + radius);
        // Arc angles start at twelve o'clock and run clockwise: odd turns draw the right half,
        // even turns the left half.
        FrameArc(&r, k % 2 == 1 ? 0 : 180, 180);
    }
}

void DrawStaffLines(const FaceGrid& g, SInt32 top, SInt32 bottom) {
    for (SInt32 h : {4, 10, 16}) {
        g.MoveTo(h, top);
        g.LineTo(h, bottom);
    }
}

} // namespace

// Sizes given to the glyph helpers are starting values, as DrawGlyph fits the ink to the grid.
void UPaletteFaces::Draw(EPaletteFace face, const Rect& frame) {
    const FaceGrid g(frame);
    // Some cases leave a thicker pen behind, so each face has to begin from the normal one.
    PenNormal();
    // There is no default case: a face added to the enumeration draws nothing until it gets a case
    // here.
    switch (face) {
    case EPaletteFace::Select:
        DrawArrow(g, 6, 2, 8);
        break;
    case EPaletteFace::Place: {
        DrawArrow(g, 2, 1, 6);
        // The small arrow reaches from unit 2 to unit 9 across, which leaves it clear of this box
        // at unit 11.
        const Rect sign = g.R(11, 7, 17, 19);
        FrameRect(&sign);
        const Rect dot = g.R(13, 12, 15, 14);
        PaintOval(&dot);
        break;
    }
    case EPaletteFace::Text:
        // Font 0 is the system font.
        DrawGlyph(g, 0, 18, bold, 'T');
        break;
    case EPaletteFace::Line:
        // A pen measured in units keeps the stroke in proportion as the button grows.
        PenSize(g.Pen(), g.Pen());
        g.MoveTo(3, 16);
        g.LineTo(16, 3);
        break;
    case EPaletteFace::Curve: {
        PenSize(g.Pen(), g.Pen());
        // The oval reaches down to unit 25, but the arc from 270 over 180 degrees is its upper
        // half, so the drawing stays between units 5 and 15.
        const Rect r = g.R(2, 5, 18, 25);
        FrameArc(&r, 270, 180);
        break;
    }
    case EPaletteFace::Rectangle: {
        PenSize(g.Pen(), g.Pen());
        const Rect r = g.R(2, 5, 18, 15);
        FrameRect(&r);
        break;
    }
    case EPaletteFace::Oval: {
        PenSize(g.Pen(), g.Pen());
        const Rect r = g.R(1, 4, 19, 16);
        FrameOval(&r);
        break;
    }
    case EPaletteFace::Staff:
        // The three lines of a staff standing on its double start line.
        DrawStaffLines(g, 1, 17);
        g.MoveTo(4, 17);
        g.LineTo(16, 17);
        g.MoveTo(4, 19);
        g.LineTo(16, 19);
        break;
    case EPaletteFace::Measure: {
        // One measure of a staff, shaded between its bar lines.
        const Rect inside = g.R(4, 6, 16, 14);
        // The grey goes down before the staff and bar lines, which it would otherwise cover. Its
        // top and bottom match the bars at 6 and 14.
        FillRect(&inside, &qd.gray);
        DrawStaffLines(g, 1, 19);
        for (SInt32 v : {1, 6, 14, 19}) {
            g.MoveTo(2, v);
            g.LineTo(18, v);
        }
        break;
    }
    case EPaletteFace::Floorplan:
        DrawFamilyGlyph(g, ETanzoFamily::TanzoPins, 20, 173);
        break;
    case EPaletteFace::Directions: {
        const Rect sign = g.R(6, 1, 14, 19);
        FrameRect(&sign);
        const Rect dot = g.R(9, 9, 11, 11);
        PaintOval(&dot);
        break;
    }
    case EPaletteFace::Revolutions:
        // Both upright sides are 15 units long, the right one 3 units higher, which makes a
        // slanted parallelogram.
        g.Polygon({P(6, 4), P(14, 1), P(14, 16), P(6, 19)}, false);
        break;
    case EPaletteFace::Paths: {
        const Rect path = g.R(8, 1, 12, 19);
        FrameRect(&path);
        g.MoveTo(5, 1);
        g.LineTo(15, 1);
        g.MoveTo(5, 18);
        g.LineTo(15, 18);
        break;
    }
    case EPaletteFace::Pins:
        DrawFamilyGlyph(g, ETanzoFamily::TanzoPins, 20, 33);
        break;
    case EPaletteFace::Bows: {
        PenSize(g.Pen(), g.Pen());
        // The right half of the oval is drawn, so the ink lies between units 8 and 15 across.
        const Rect r = g.R(1, 1, 15, 19);
        FrameArc(&r, 0, 180);
        break;
    }
    case EPaletteFace::Surfaces:
        DrawFamilyGlyph(g, ETanzoFamily::TanzoBody, 18, 108);
        break;
    case EPaletteFace::ExtendContract:
        DrawFamilyGlyph(g, ETanzoFamily::TanzoSpace, 18, 33);
        break;
    case EPaletteFace::HoldAndKey:
        // This and the other four-digit numbers are sign identifiers, which DrawPaletteGlyph
        // resolves to a font and character.
        DrawPaletteGlyph(g, 6201, 16);
        break;
    case EPaletteFace::ToeHook:
        DrawPaletteGlyph(g, 6101, 16);
        break;
    case EPaletteFace::Staple:
        DrawPaletteGlyph(g, 6401, 16);
        break;
    case EPaletteFace::Repeat:
        DrawPaletteGlyph(g, 6301, 16);
        break;
    case EPaletteFace::HandFoot:
        DrawFamilyGlyph(g, ETanzoFamily::TanzoLimb, 18, 184);
        break;
    case EPaletteFace::Effort:
        PenSize(g.Pen(), g.Pen());
        g.MoveTo(4, 17);
        g.LineTo(16, 3);
        g.MoveTo(6, 6);
        g.LineTo(14, 14);
        break;
    case EPaletteFace::Accent:
        DrawPaletteGlyph(g, 6501, 16);
        break;
    case EPaletteFace::AdLib:
        DrawPaletteGlyph(g, 6601, 16);
        break;
    case EPaletteFace::Manipulate:
        // A sign and its mirror image across a line: the flips and turns of the window.
        g.Polygon({P(3, 8), P(10, 2), P(17, 8)}, true);
        // Mirrored about unit 10: each v is 20 less its partner, so 8 becomes 12 and 2 becomes 18.
        // One shape is filled and one framed to tell them apart.
        g.Polygon({P(3, 12), P(10, 18), P(17, 12)}, false);
        g.MoveTo(1, 10);
        g.LineTo(19, 10);
        break;
    case EPaletteFace::Spiral:
        DrawSpiral(g);
        break;
    case EPaletteFace::AlignTop:
        // Both boxes start at unit 3, where the line ends, and have different heights, so the top
        // is the edge they visibly share. The next three faces do the same for the other edges.
        DrawAlignment(g, {U(3, 3, 9, 17), U(11, 3, 17, 11)}, U(1, 1, 19, 3));
        break;
    case EPaletteFace::AlignBottom:
        DrawAlignment(g, {U(3, 3, 9, 17), U(11, 9, 17, 17)}, U(1, 17, 19, 19));
        break;
    case EPaletteFace::AlignLeft:
        DrawAlignment(g, {U(3, 3, 17, 9), U(3, 11, 11, 17)}, U(1, 1, 3, 19));
        break;
    case EPaletteFace::AlignRight:
        DrawAlignment(g, {U(3, 3, 17, 9), U(9, 11, 17, 17)}, U(17, 1, 19, 19));
        break;
    case EPaletteFace::AlignVertMiddle:
        // Both boxes are centred on unit 10 across, (3 + 17) / 2 and (6 + 14) / 2, and the line
        // from 9 to 11 runs through them.
        DrawAlignment(g, {U(3, 2, 17, 8), U(6, 12, 14, 18)}, U(9, 0, 11, 20));
        break;
    case EPaletteFace::AlignHorizMiddle:
        DrawAlignment(g, {U(2, 3, 8, 17), U(12, 6, 18, 14)}, U(0, 9, 20, 11));
        break;
    case EPaletteFace::AlignStackedLeft:
        // The boxes overlap by one unit, 9 to 10, and so read as touching; the plain left
        // alignment keeps a gap between them.
        DrawAlignment(g, {U(3, 2, 15, 10), U(3, 9, 10, 18)}, U(1, 1, 3, 19));
        break;
    case EPaletteFace::AlignStackedRight:
        DrawAlignment(g, {U(5, 2, 17, 10), U(10, 9, 17, 18)}, U(17, 1, 19, 19));
        break;
    case EPaletteFace::AlignSideBySideTop:
        // Neighbours overlap by one unit here too, at 6 to 7 and 12 to 13, to show a row without
        // gaps.
        DrawAlignment(g, {U(1, 3, 7, 15), U(6, 3, 13, 10), U(12, 3, 19, 17)}, U(0, 1, 20, 3));
        break;
    case EPaletteFace::AlignSideBySideBottom:
        DrawAlignment(g, {U(1, 5, 7, 17), U(6, 10, 13, 17), U(12, 3, 19, 17)}, U(0, 17, 20, 19));
        break;
    case EPaletteFace::PanelFlip:
        // A sign and its mirror image across a standing line.
        g.Polygon({P(1, 10), P(8, 3), P(8, 17)}, true);
        g.Polygon({P(19, 10), P(12, 3), P(12, 17)}, false);
        g.MoveTo(10, 0);
        g.LineTo(10, 20);
        break;
    case EPaletteFace::PanelLevel: {
        // A direction sign whose lower half is filled.
        const Rect sign = g.R(5, 0, 15, 20);
        FrameRect(&sign);
        const Rect fill = g.R(5, 10, 15, 20);
        PaintRect(&fill);
        break;
    }
    case EPaletteFace::PanelRotate: {
        // Most of a circle, ending in an arrowhead.
        PenSize(g.Pen(), g.Pen());
        const Rect r = g.R(2, 3, 18, 19);
        // Starts at 30 degrees and sweeps to 330, leaving a gap of 60 degrees at the top, where
        // the arrowhead sits pointing right.
        FrameArc(&r, 30, 300);
        PenNormal();
        g.Polygon({P(9, 0), P(15, 4), P(9, 8)}, true);
        break;
    }
    case EPaletteFace::PanelEnlarge:
        // A small box grown into a large one.
        FrameBoxes(g, {U(0, 12, 8, 20), U(4, 0, 20, 16)});
        g.Polygon({P(7, 13), P(14, 6), P(14, 13)}, true);
        break;
    case EPaletteFace::PanelReduce:
        // A large box shrunk into a small one.
        FrameBoxes(g, {U(0, 0, 20, 20), U(0, 12, 8, 20)});
        g.Polygon({P(18, 2), P(10, 10), P(18, 10)}, true);
        break;
    case EPaletteFace::PanelLine:
        // Lines of three thicknesses.
        for (SInt32 k = 0; k < 3; ++k) {
            // The thickness is 1 + 2 * k units: the lines cover units 2 to 3, 8 to 11 and 14 to
            // 19.
            const Rect line = g.R(1, 2 + 6 * k, 19, 3 + 6 * k + 2 * k);
            PaintRect(&line);
        }
        break;
    case EPaletteFace::PanelDegree:
        // A space-measurement sign with its degree dots beside it.
        DrawFamilyGlyph(g, ETanzoFamily::TanzoSpace, 18, 33);
        for (SInt32 v : {4, 10, 16}) {
            const Rect dot = g.R(17, v, 20, v + 3);
            PaintOval(&dot);
        }
        break;
    case EPaletteFace::PanelWhiteSpace: {
        // A sign on its white box, in the middle of grey.
        const Rect all = g.R(0, 0, 20, 20);
        // Each step covers part of the one before: grey over everything, a hole erased in it, then
        // the frame and the sign. Another order would lose the white box or the sign.
        FillRect(&all, &qd.gray);
        const Rect box = g.R(4, 2, 16, 18);
        EraseRect(&box);
        FrameRect(&box);
        const Rect sign = g.R(8, 5, 12, 15);
        PaintRect(&sign);
        break;
    }
    case EPaletteFace::PanelAdLib:
        // A standing wavy line.
        PenSize(g.Pen(), g.Pen());
        g.MoveTo(10, 0);
        for (SInt32 v = 3; v <= 18; v += 3) {
            // Swings to 5 at v = 3, to 15 at v = 6 and so on, ending at 15 for v = 18; the last
            // line then returns to the middle.
            g.LineTo((v / 3) % 2 == 1 ? 5 : 15, v);
        }
        g.LineTo(10, 20);
        break;
    case EPaletteFace::PanelRepeatDots: {
        // Two strokes with a dot on either side.
        PenSize(g.Pen(), g.Pen());
        g.MoveTo(6, 18);
        g.LineTo(10, 2);
        g.MoveTo(10, 18);
        g.LineTo(14, 2);
        PenNormal();
        const Rect left = g.R(1, 3, 5, 7);
        PaintOval(&left);
        const Rect right = g.R(15, 13, 19, 17);
        PaintOval(&right);
        break;
    }
    case EPaletteFace::PanelBodyTicks: {
        // A box with ticks at its corners and sides.
        const Rect box = g.R(6, 6, 14, 14);
        FrameRect(&box);
        // Each row holds the start and end of one tick, h before v. The first row spells out the
        // array type because the list's element type is deduced from it.
        for (const auto& [h1, v1, h2, v2] : {std::array<SInt32, 4>{1, 1, 5, 5},
                                             {15, 1, 19, 5},
                                             {1, 19, 5, 15},
                                             {15, 19, 19, 15},
                                             {10, 0, 10, 4},
                                             {10, 16, 10, 20}}) {
            g.MoveTo(h1, v1);
            g.LineTo(h2, v2);
        }
        break;
    }
    case EPaletteFace::PanelJointMarks: {
        // A bent limb with a mark above its joint.
        PenSize(g.Pen(), g.Pen());
        g.MoveTo(2, 19);
        // The two strokes share the point (10, 9), so the limb bends right below the mark.
        g.LineTo(10, 9);
        g.LineTo(18, 19);
        PenNormal();
        const Rect mark = g.R(8, 1, 12, 5);
        PaintOval(&mark);
        break;
    }
    case EPaletteFace::PanelArrowheads:
        PenSize(g.Pen(), g.Pen());
        g.MoveTo(1, 10);
        g.LineTo(13, 10);
        PenNormal();
        // The head starts at unit 11 and the shaft ends at 13, so no gap shows between them.
        g.Polygon({P(11, 4), P(20, 10), P(11, 16)}, true);
        break;
    case EPaletteFace::PanelSurfaces: {
        // A limb with one side marked.
        const Rect limb = g.R(6, 0, 14, 20);
        FrameRect(&limb);
        const Rect side = g.R(14, 4, 18, 16);
        PaintRect(&side);
        break;
    }
    case EPaletteFace::PanelFloorPins: {
        // A white and a black floor pin.
        const Rect white = g.R(0, 5, 9, 14);
        FrameOval(&white);
        const Rect black = g.R(11, 5, 20, 14);
        PaintOval(&black);
        break;
    }
    case EPaletteFace::PanelJumpFeet: {
        // Two feet under the arc of a jump.
        PenSize(g.Pen(), g.Pen());
        // As with the curve face, the upper half alone is drawn: units 1 to 11, above the feet
        // that start at 14.
        const Rect arc = g.R(2, 1, 18, 21);
        FrameArc(&arc, 270, 180);
        PenNormal();
        const Rect left = g.R(3, 14, 7, 20);
        PaintRect(&left);
        const Rect right = g.R(13, 14, 17, 20);
        PaintRect(&right);
        break;
    }
    case EPaletteFace::PanelAbout:
        DrawGlyph(g, 0, 18, bold, '?');
        break;
    }
}

// Glyph signs take the path of the glyph faces; other signs get a rectangle worked out from their
// frame size and draw themselves into it.
void UPaletteFaces::DrawSign(CSymbol& sign, const Rect& frame) {
    const FaceGrid g(frame);
    PenNormal();
    if (auto* glyph = dynamic_cast<CNonStretchSymbol*>(&sign)) {
        // The size is raised to 6 at least, which keeps the limits in DrawGlyph in order even for
        // a sign of size 0.
        DrawGlyph(g, glyph->GetFont(), std::max<SInt16>(glyph->GetSize(), 6), normal, glyph->GetChar());
        return;
    }
    SDimension16 size{};
    sign.GetFrameSize(size);
    const Rect& box = g.Box();
    // Both sides divide below, so an empty frame counts as 1 x 1.
    const SInt32 w = std::max<SInt32>(1, size.width);
    const SInt32 h = std::max<SInt32>(1, size.height);
    // Width and height start as the whole square; each branch below changes one of them.
    SInt32 width = box.Width();
    SInt32 height = box.Height();
    const SInt32 userCon = sign.GetUserCon();
    const bool stands = userCon == SInt32(CDirection::kUserCon) || userCon == SInt32(CTurn::kUserCon) ||
                        userCon == SInt32(CPath::kUserCon);
    // With a square of 22 pixels, a sign as wide as it is high becomes 11 wide and 22 tall. One
    // twice as wide fills the 22, and wider ones are held there.
    if (stands) {
        // Directions, turns and paths are made one square high and dragged taller once placed:
        // show them standing, half the face wide per square.
        width = std::clamp<SInt32>(w * box.Width() / (2 * h), 2, box.Width());
    } else if (w > h) {
        // The wide side fills the square: a 40 x 10 sign in 22 pixels gets height 10 * 22 / 40 =
        // 5. The minimum of 2 keeps a very flat sign visible.
        height = std::max<SInt32>(2, h * box.Height() / w);
    } else {
        width = std::max<SInt32>(2, w * box.Width() / h);
    }
    Rect r = MakeRect(0, 0, width, height);
    // Sized at the origin first, then moved so that the space left over is split between opposite
    // sides.
    OffsetRect(r, box.left + (box.Width() - width) / 2, box.top + (box.Height() - height) / 2);
    sign.DrawForPICT(r);
}

void UPaletteFaces::Install(LView& view, const PaletteFaceTable& table, SInt32 grow) {
    for (const auto& [paneID, face] : table) {
        // The cast gives null both for a missing pane and for a pane of another class, so either
        // is passed over.
        if (auto* button = dynamic_cast<LBevelButton*>(view.FindPaneByID(paneID))) {
            // The drawer runs later, whenever the button is drawn, so face and grow are copied and
            // the table need not live on.
            button->SetFaceDrawer([face = face, grow](const Rect& frame) {
                Rect room = frame;
                // A negative inset widens the rectangle. With grow 2, a 20 x 20 frame becomes 24 x
                // 24 and its square grows from 12 to 16 pixels, leaving 2 on each side of the real
                // button.
                InsetRect(room, -grow, -grow);
                Draw(face, room);
            });
        }
    }
}
