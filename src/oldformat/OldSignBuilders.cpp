// The builders that turn an old symbol into a sign of the current kinds. Each table row stands for
// an old number; a number a table does not name, or a kind this program cannot make, keeps its old
// drawing as a picture sign (the builder answers false before it makes anything).

#include "CAdLib.h"
#include "CBodyArea.h"
#include "CBow.h"
#include "CDirection.h"
#include "CFileImport.h"
#include "CFloorplan.h"
#include "CJoint.h"
#include "CKSDoc.h"
#include "CLimb.h"
#include "CLine.h"
#include "CNonStretchSymbol.h"
#include "CPath.h"
#include "CPicture.h"
#include "CPin.h"
#include "CRepeat.h"
#include "CScore.h"
#include "CShape.h"
#include "CSpaceMeasure.h"
#include "CSuccession.h"
#include "CSupportBow.h"
#include "CText.h"
#include "CTurn.h"
#include "GWorld.h"
#include "LWindow.h"
#include "QuickDraw.h"
#include "StClipRgnState.h"
#include "globals.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <typeinfo>

namespace {

// A nudge in pixels, given to MoveBy once a sign stands in its container. Negative dv goes up and
// negative dh goes left. An empty {} in a table leaves the sign where its rectangle put it.
struct SMove {
    SInt16 dh = 0;
    SInt16 dv = 0;
};

// ---------------------------------------------------------------- drawn signs

struct SDirectionRow {
    SInt16 old;
    UInt8 direction;
};
// The old numbers have gaps (1810 and 1812 to 1814 name nothing), so this table is searched with
// FindOld and not indexed. The order of the rows does not matter.
constexpr SDirectionRow kDirections[] = {
    {1801, CDirection::ForwardRightDirection}, {1802, CDirection::ForwardRightDiagDirection},
    {1803, CDirection::RightDirection},        {1804, CDirection::BackRightDiagDirection},
    {1805, CDirection::BackRightDirection},    {1806, CDirection::BackLeftDiagDirection},
    {1807, CDirection::LeftDirection},         {1808, CDirection::ForwardLeftDiagDirection},
    {1809, CDirection::PlaceDirection},        {1811, CDirection::ForwardLeftDirection},
    {1815, CDirection::BackLeftDirection},
};

// Indexed by old number less kFirstTurn, so the position is the meaning: 1904 is index 3,
// ForwardSumersault. An entry put in the middle would change the turn of each number after it.
constexpr UInt8 kTurns[] = {
    CTurn::CounterClockwiseTurn, CTurn::ClockwiseTurn, CTurn::RightOrLeftTurn,    CTurn::ForwardSumersault,
    CTurn::BackwardSumersault,   CTurn::AnySomersault, CTurn::LeftCartwheel,      CTurn::RightCartwheel,
    CTurn::RightOrLeftCartwheel, CTurn::AnyTurn,       CTurn::AltRightOrLeftTurn,
};
constexpr SInt16 kFirstTurn = 1901;

// Indexed by old number less kFirstPath: 26 entries for 2101 to 2126. The dashed forms use the
// same entries, so the order must hold for both series.
constexpr UInt8 kPaths[] = {
    CPath::Straight,
    CPath::CircleLeft,
    CPath::CircleRight,
    CPath::CircleLeftOrRight,
    CPath::CircleRightOrLeft,
    CPath::IndividualCirclingLeft,
    CPath::IndividualCirclingRight,
    CPath::SumersaultForward,
    CPath::SumersaultBack,
    CPath::CartwheelLeft,
    CPath::CartwheelRight,
    CPath::RevolveLeft,
    CPath::RevolveRight,
    CPath::AnyPath,
    CPath::Meander,
    CPath::Floorpattern2,
    CPath::CenterOfBody,
    CPath::Action,
    CPath::GatherLeft,
    CPath::GatherRight,
    CPath::ScatterLeft,
    CPath::ScatterRight,
    CPath::GatherRightOrLeft,
    CPath::ScatterRightOrLeft,
    CPath::Floorpattern1Front,
    CPath::Floorpattern1Back,
};
constexpr SInt16 kFirstPath = 2101;
constexpr SInt16 kFirstDashedPath = 2131;
// Distance from a dashed path to its solid twin: 2133 less 30 is 2103, the CircleRight entry.
constexpr SInt16 kDashedPathOffset = 30;

struct SBowRow {
    // The old number after MakeBow has taken off the offset of the line type, so one row serves up
    // to four old numbers.
    SInt16 base;
    UInt8 type;
    UInt8 direction;
};
// 2005 to 2008 have no row because MakeBow hands them to MakeSupportBow before it looks here. The
// same goes for 2017 to 2022, which become successions, floor plans or ad-libs.
constexpr SBowRow kBows[] = {
    {2001, CBow::TouchBow, CBow::DownBow},      {2002, CBow::TouchBow, CBow::UpBow},
    {2003, CBow::PhraseBow, CBow::LeftBow},     {2004, CBow::PhraseBow, CBow::RightBow},
    {2009, CBow::RightAddressBow, CBow::UpBow}, {2010, CBow::RightAddressBow, CBow::DownBow},
    {2011, CBow::LeftAddressBow, CBow::UpBow},  {2012, CBow::LeftAddressBow, CBow::DownBow},
    {2013, CBow::AdditionBow, CBow::RightBow},  {2014, CBow::AdditionBow, CBow::LeftBow},
    {2015, CBow::InclusionBow, CBow::RightBow}, {2016, CBow::InclusionBow, CBow::LeftBow},
};
// Support bows 2005 to 2008 by kind.
constexpr UInt8 kSupportBowKinds[] = {0, 1, 3, 2};

// ---------------------------------------------------------------- glyph signs

struct SSpaceRow {
    // The first-degree form of the family. The degree stands beside it, and MakeSpaceMeasure
    // passes both to the factory.
    SInt16 type;
    UInt8 degree;
    // How many times the finished sign is turned clockwise. 0 leaves it as the factory made it.
    UInt8 steps;
    SMove move;
};

// Tens 2-4 of the over-front families: units 1-4 are 3 steps on, 5-8 five back, 0 and 9 none.
UInt8 OverFrontSteps(SInt16 tens, SInt16 units) {
    // In the tens-1 group the steps simply follow the units: 2211 gives 0, 2215 gives 4 and 2219
    // gives 8. The max keeps a units digit of 0 from becoming -1, which would wrap to 255 turns in
    // a UInt8.
    if (tens == 1) {
        return UInt8(std::max(units - 1, 0));
    }
    // 2221 gives 4 steps and 2224 gives 7, so these four numbers start half way round a circle of
    // eight.
    if (units >= 1 && units <= 4) {
        return UInt8(units + 3);
    }
    // 2225 gives 0 steps and 2228 gives 3, which fills the first half of the circle that units 1
    // to 4 leave open.
    if (units >= 5 && units <= 8) {
        return UInt8(units - 5);
    }
    return 0;
}

// Linear search, meant for the short lists of exceptions in SpaceMeasureRow.
bool OneOf(SInt16 n, std::initializer_list<SInt16> values) {
    return std::find(values.begin(), values.end(), n) != values.end();
}

// Works out the row of an old space measure from its digits, as most families are regular and only
// the nudges are irregular. The result is not yet checked: MakeSpaceMeasure compares the degree
// with what the type can take. A number outside the families gives nullopt.
std::optional<SSpaceRow> SpaceMeasureRow(SInt16 n) {
    // In the families from 1611 on, the tens digit carries the degree and the units digit the
    // turn. For 1635 tens is 3 and units is 5.
    const SInt16 tens = SInt16(n / 10 % 10);
    const SInt16 units = SInt16(n % 10);
    // The low families count degrees in a row, so the number before the range is subtracted: 601
    // is degree 1 and 606 is degree 6. No turning is involved.
    if (n >= 601 && n <= 606) {
        return SSpaceRow{CSpaceMeasure::Contract1Degree, UInt8(n - 600), 0, {0, -1}};
    }
    if (n >= 607 && n <= 612) {
        return SSpaceRow{CSpaceMeasure::Extend1Degree, UInt8(n - 606), 0, {}};
    }
    if (n >= 614 && n <= 619) {
        return SSpaceRow{CSpaceMeasure::Contract3D1Degree, UInt8(n - 613), 0, {}};
    }
    if (n >= 620 && n <= 625) {
        return SSpaceRow{CSpaceMeasure::Extend3D1Degree, UInt8(n - 619), 0, {}};
    }
    // These two carry on the Extend1Degree family of 607 to 612, which ends at degree 6: 626 less
    // 619 is degree 7 and 627 is degree 8.
    if (n == 626 || n == 627) {
        return SSpaceRow{CSpaceMeasure::Extend1Degree, UInt8(n - 619), 0, {0, -2}};
    }
    switch (n) {
    case 651:
        return SSpaceRow{CSpaceMeasure::Contract1Degree, 1, 0, {}};
    case 652:
        return SSpaceRow{CSpaceMeasure::SmContract1Degree, 1, 0, {}};
    case 653:
        return SSpaceRow{CSpaceMeasure::VSmContract1Degree, 1, 0, {}};
    case 654:
    // 654 and 655 give the same row. They part later, in MakeSpaceMeasure, which makes 655 one
    // size smaller.
    case 655:
        return SSpaceRow{CSpaceMeasure::Extend1Degree, 1, 0, {}};
    default:
        break;
    }
    // Degrees 1 to 3 are raised a pixel and degrees 4 to 6 are not: 803 gives degree 3 with dv -1,
    // 804 gives degree 4 with dv 0.
    if (n >= 801 && n <= 806) {
        return SSpaceRow{
            CSpaceMeasure::CloseAdduct1Degree, UInt8(n - 800), 0, {0, SInt16(n <= 803 ? -1 : 0)}};
    }
    // 807 to 812 are degrees 1 to 6. 808 and 809 match none of the branches and keep the zero
    // move.
    if (n >= 807 && n <= 812) {
        SMove move;
        if (n == 807) {
            move = {0, -1};
        } else if (n == 810 || n == 812) {
            move = {4, 0};
        } else if (n == 811) {
            move = {4, 1};
        }
        return SSpaceRow{CSpaceMeasure::SpreadAbduct1Degree, UInt8(n - 806), 0, move};
    }
    // Degree from the tens, turn from the units less one. 1644 is degree 4, three steps on, nudged
    // by {-1, 1}. A number that no list names keeps {-1, -1}.
    if (n >= 1611 && n <= 1668) {
        SMove move{-1, -1};
        if (OneOf(n, {1612, 1616, 1631, 1635})) {
            move = {-1, -2};
        } else if (OneOf(n, {1642, 1646, 1662, 1664, 1666})) {
            move = {-1, 0};
        } else if (OneOf(n, {1644, 1652, 1658})) {
            move = {-1, 1};
        }
        // A units digit of 0, as in 1620, would give -1, so it is taken as no turn.
        return SSpaceRow{CSpaceMeasure::KSignFront1Degree, UInt8(tens), UInt8(units == 0 ? 0 : units - 1),
                         move};
    }
    // Here the turn comes from OverFrontSteps and not from units less one. 2234 is degree 3 with 7
    // steps and goes down 2 pixels. A number in none of the lists is not nudged.
    if (n >= 2211 && n <= 2248) {
        SMove move;
        if ((n >= 2211 && n <= 2219) || OneOf(n, {2241, 2245})) {
            move = {0, -1};
        } else if (OneOf(n, {2224, 2226, 2228, 2231, 2232, 2235, 2236, 2238, 2242, 2244, 2246, 2248})) {
            move = {0, 1};
        } else if (OneOf(n, {2222, 2234})) {
            move = {0, 2};
        }
        return SSpaceRow{CSpaceMeasure::ExpandOverFront1Degree, UInt8(tens), OverFrontSteps(tens, units),
                         move};
    }
    // Same digits as the 2211 to 2248 family but with nudges of its own: 2337 is degree 3 with 2
    // steps, raised by 2.
    if (n >= 2311 && n <= 2348) {
        SMove move;
        if ((n >= 2312 && n <= 2314) || (n >= 2316 && n <= 2318) || n == 2321 || (n >= 2323 && n <= 2327) ||
            (n >= 2331 && n <= 2336)) {
            move = {0, -1};
        } else if (n == 2337) {
            move = {0, -2};
        } else if (OneOf(n, {2342, 2345, 2348})) {
            move = {0, 1};
        } else if (OneOf(n, {2344, 2346})) {
            move = {0, 2};
        }
        return SSpaceRow{CSpaceMeasure::ContractOverFront1Degree, UInt8(tens), OverFrontSteps(tens, units),
                         move};
    }
    // 2609 and 2610 lie inside the 2601 to 2658 range tested below, so they must be caught first.
    // Otherwise they would come out as angling signs.
    if (n == 2609) {
        return SSpaceRow{CSpaceMeasure::NoAnglingVertical, 1, 0, {}};
    }
    if (n == 2610) {
        return SSpaceRow{CSpaceMeasure::NoAnglingHorizontal, 1, 0, {}};
    }
    // The tens digit starts at 0 here, so the degree is tens plus one: 2601 is degree 1 without a
    // turn, and 2658 is degree 6 with 7 steps. Only the vertical nudge varies, and each group of
    // ten has its own rule.
    if (n >= 2601 && n <= 2658) {
        SInt16 dv = 0;
        switch (tens) {
        case 0:
            dv = n == 2605 ? 0 : 1;
            break;
        case 1:
            dv = 2;
            break;
        case 2:
            // The last value is for the numbers that no list names: 2624 and 2628 go down 3
            // pixels.
            dv = OneOf(n, {2620, 2623, 2629})   ? 0
                 : OneOf(n, {2622, 2627})       ? 1
                 : OneOf(n, {2621, 2625, 2626}) ? 2
                                                : 3;
            break;
        case 3:
            dv = 1;
            break;
        case 4:
            dv = OneOf(n, {2640, 2649}) ? 0 : OneOf(n, {2641, 2647, 2648}) ? 1 : 2;
            break;
        // The range ends at 2658, so tens can only be 5 here. 2651 goes down 4, and a number not
        // singled out, such as 2652, goes down 3.
        default:
            dv = n == 2650 ? 0 : OneOf(n, {2653, 2657}) ? 1 : n == 2651 ? 4 : 3;
            break;
        }
        return SSpaceRow{
            CSpaceMeasure::AnglingFront1Degree, UInt8(tens + 1), UInt8(units == 0 ? 0 : units - 1), {0, dv}};
    }
    return std::nullopt;
}

// One limb sign and its vertical nudges. There are five because a tick can change where the sign
// has to stand.
struct SLimbRow {
    SInt16 old;
    SInt32 id;
    // dy without a tick, then with a top, bottom, thumb and finger tick.
    SInt16 dy[5];
};
// Numbers 231 to 254 have no rows because MakeLimb folds them onto 201 to 224. Rows 224 and 1106
// share an identifier but differ in their nudges, so they cannot be merged.
constexpr SLimbRow kLimbs[] = {
    {101, 5902, {0, 0, 0, 0, 0}},
    {102, 5903, {0, 0, 0, 0, 0}},
    {103, 5952, {-1, -1, -1, -1, -1}},
    {104, 5953, {-1, -1, -1, -1, -1}},
    {105, 5965, {-1, -1, -1, -1, -1}},
    {106, 5964, {-1, -1, -1, -1, -1}},
    {109, 5906, {-1, -1, -1, -1, -1}},
    {110, CLimb::HeelTip, {-1, -1, -1, -1, -1}},
    {201, 5909, {-4, -3, -3, -4, -4}},
    {202, 5940, {-1, -1, -2, -1, -1}},
    {203, 5935, {-1, -1, -1, -2, -2}},
    {204, 5936, {-1, -1, -1, -2, -2}},
    {205, CLimb::LeftUpperArm, {-2, -1, -1, -1, -2}},
    {206, CLimb::LeftLowerArm, {-1, 0, 0, -1, -1}},
    {207, CLimb::LeftWristArea, {-1, -1, -1, 0, 0}},
    {208, CLimb::LeftKnuckleArea, {-1, 0, -1, -1, -1}},
    {209, CLimb::RightUpperArm, {-2, -1, -1, -1, -2}},
    {210, CLimb::RightLowerArm, {-1, 0, 0, -1, -1}},
    {211, CLimb::RightWristArea, {-1, -1, -1, 0, 0}},
    {212, CLimb::RightKnuckleArea, {-1, -1, -1, -1, -1}},
    {213, 5939, {0, -1, -1, 0, 0}},
    {214, 5937, {0, 0, 0, -1, -1}},
    {215, 5938, {0, 0, 0, -1, -1}},
    {216, CLimb::LeftThigh, {-1, -1, -1, -1, -1}},
    {217, CLimb::LeftCalf, {0, 0, 0, 0, 0}},
    {218, CLimb::LeftAboveFoot, {0, 0, 0, -1, 0}},
    {219, CLimb::LeftInstep, {-1, -1, -1, -1, -1}},
    {220, CLimb::RightThigh, {-1, -1, -1, -1, -1}},
    {221, CLimb::RightCalf, {0, 0, 0, 0, 0}},
    {222, CLimb::RightAboveFoot, {0, 0, 0, -1, 0}},
    {223, CLimb::RightInstep, {-1, -1, -1, -1, -1}},
    {224, 5934, {0, -1, 0, 0, -1}},
    {1106, 5934, {0, 0, 0, 0, 0}},
};

struct SJointRow {
    SInt32 id;
    // The sign is mirrored after it is made. Old 301 to 305 are the mirrored forms of 306 to 310,
    // and 321 to 325 those of 326 to 330, each pair sharing an identifier.
    bool flipped;
    SInt16 dy;
};
// Old joints 301 to 330.
constexpr SJointRow kJoints[] = {
    {5910, true, -2},  {5911, true, 1},   {5912, true, 2},   {5913, true, 1},   {5914, true, 1},
    {5910, false, -2}, {5911, false, 1},  {5912, false, 2},  {5913, false, 1},  {5914, false, 1},
    {5941, false, -2}, {5942, false, -2}, {5943, false, -1}, {5944, false, -1}, {5945, false, -1},
    {5929, false, -2}, {5930, false, 0},  {5931, false, -1}, {5932, false, -1}, {5933, false, -2},
    {5920, true, -2},  {5921, true, -2},  {5922, true, -2},  {5923, true, -2},  {5924, true, -2},
    {5920, false, -2}, {5921, false, -2}, {5922, false, -2}, {5923, false, -2}, {5924, false, -2},
};
// The table above is indexed by old number less this value, so its rows must stay in number order
// without gaps.
constexpr SInt16 kFirstJoint = 301;

enum class EFlip : UInt8 { none, horizontal, vertical };
// Which repeat dot MakeNonStretchSymbol selects: first becomes index 0 and second index 1 in
// ChangeRepeatDot. With none the call is left out.
enum class EDot : UInt8 { none, first, second };
struct SGlyphRow {
    SInt16 old;
    SInt16 id;
    // The size given to the constructor. It can be all that separates two old numbers: 1307 and
    // 1309 share glyph 6405, at 14 and 19.
    SInt16 size;
    EFlip flip;
    EDot dot;
    SMove move;
};
// The glyph signs of old numbers; 0 identifiers (1031-1100, 1221, 1222) are not here, so they
// keep their old drawing.
using N = CNonStretchSymbol;
// Searched by number, so gaps do no harm. 2023 is absent because its glyph depends on the width of
// the old symbol, and MakeNonStretchSymbol picks it. Rows 2031 and 2032 serve MakeAdLib, which
// asks for them by number when an ad-lib is small.
constexpr SGlyphRow kGlyphs[] = {
    {411, 6246, 14, EFlip::none, EDot::none, {}},
    {529, 5613, 14, EFlip::none, EDot::none, {}},
    {530, 5614, 14, EFlip::none, EDot::none, {}},
    {613, 6217, 14, EFlip::none, EDot::none, {}},
    {700, N::SmSpaceHold, 14, EFlip::none, EDot::none, {-1, -2}},
    {701, N::SmSpaceHold, 14, EFlip::none, EDot::none, {}},
    {702, 6205, 14, EFlip::none, EDot::none, {0, -2}},
    {703, N::SmBlackDiamond, 14, EFlip::none, EDot::none, {0, -2}},
    {704, 6201, 14, EFlip::none, EDot::none, {0, 1}},
    {705, 6202, 14, EFlip::none, EDot::none, {0, -1}},
    {706, 6206, 14, EFlip::none, EDot::none, {0, -1}},
    {707, 6207, 14, EFlip::none, EDot::none, {}},
    {708, 6203, 14, EFlip::none, EDot::none, {0, -2}},
    {709, 6209, 14, EFlip::none, EDot::none, {}},
    {710, 6210, 14, EFlip::none, EDot::none, {0, -3}},
    {711, 6211, 14, EFlip::none, EDot::none, {}},
    {712, 6212, 14, EFlip::none, EDot::none, {0, -2}},
    {713, 6208, 14, EFlip::none, EDot::none, {}},
    {714, 6208, 14, EFlip::none, EDot::none, {0, -2}},
    {715, N::SmOutwardSuccession, 14, EFlip::none, EDot::none, {0, -3}},
    {716, N::SmInwardSuccession, 14, EFlip::none, EDot::none, {0, -3}},
    {717, 6213, 14, EFlip::none, EDot::none, {0, -5}},
    {718, N::SmUnfolding, 14, EFlip::none, EDot::none, {}},
    {719, N::Unfolding, 14, EFlip::none, EDot::none, {}},
    {720, 6236, 14, EFlip::none, EDot::none, {0, -1}},
    {721, 6232, 14, EFlip::none, EDot::none, {}},
    {722, 6233, 14, EFlip::none, EDot::none, {}},
    {901, 6219, 14, EFlip::none, EDot::none, {0, -3}},
    {902, 6234, 14, EFlip::none, EDot::none, {0, -2}},
    {903, 6220, 14, EFlip::none, EDot::none, {0, -3}},
    {904, 6235, 14, EFlip::none, EDot::none, {}},
    {905, 6223, 19, EFlip::none, EDot::none, {0, -4}},
    {906, 6221, 19, EFlip::none, EDot::none, {0, -4}},
    {907, 6224, 19, EFlip::none, EDot::none, {0, -2}},
    {908, 6222, 19, EFlip::none, EDot::none, {0, -2}},
    {909, 6228, 19, EFlip::none, EDot::none, {0, -1}},
    {910, 6229, 19, EFlip::none, EDot::none, {0, -1}},
    {911, 6218, 14, EFlip::none, EDot::none, {-1, -3}},
    {912, 6226, 14, EFlip::none, EDot::none, {}},
    {913, 6225, 19, EFlip::none, EDot::none, {0, -3}},
    {1001, 6301, 14, EFlip::none, EDot::none, {0, -2}},
    {1002, 6301, 14, EFlip::none, EDot::second, {0, -5}},
    {1003, 6301, 14, EFlip::none, EDot::first, {0, -5}},
    {1004, 6303, 14, EFlip::none, EDot::none, {0, -1}},
    {1005, 6303, 14, EFlip::none, EDot::second, {0, -1}},
    {1006, 6303, 14, EFlip::none, EDot::first, {0, -1}},
    {1010, 6302, 14, EFlip::none, EDot::none, {0, -3}},
    {1011, 6302, 14, EFlip::none, EDot::second, {0, -6}},
    {1012, 6302, 14, EFlip::none, EDot::first, {0, -6}},
    {1013, 6304, 14, EFlip::none, EDot::none, {0, -1}},
    {1014, 6304, 14, EFlip::none, EDot::second, {0, -1}},
    {1015, 6304, 14, EFlip::none, EDot::first, {0, -1}},
    {1019, 6305, 14, EFlip::horizontal, EDot::none, {0, -2}},
    {1020, 6305, 14, EFlip::horizontal, EDot::second, {0, -1}},
    {1021, 6305, 14, EFlip::horizontal, EDot::first, {0, -2}},
    {1022, 6305, 14, EFlip::none, EDot::none, {0, -1}},
    {1023, 6305, 14, EFlip::none, EDot::second, {0, -1}},
    {1024, 6305, 14, EFlip::none, EDot::first, {0, -1}},
    {1025, 6306, 14, EFlip::horizontal, EDot::none, {0, -3}},
    {1026, 6306, 14, EFlip::horizontal, EDot::second, {0, -3}},
    {1027, 6306, 14, EFlip::horizontal, EDot::first, {0, -3}},
    {1028, 6306, 14, EFlip::none, EDot::none, {0, -2}},
    {1029, 6306, 14, EFlip::none, EDot::second, {0, -2}},
    {1030, 6306, 14, EFlip::none, EDot::first, {0, -3}},
    {1101, 6307, 14, EFlip::none, EDot::none, {0, -1}},
    {1102, 6307, 14, EFlip::vertical, EDot::none, {0, -1}},
    {1103, 6308, 14, EFlip::none, EDot::none, {0, -2}},
    {1104, 6308, 14, EFlip::horizontal, EDot::none, {0, -2}},
    {1105, 6311, 14, EFlip::none, EDot::none, {0, -2}},
    {1107, 6309, 14, EFlip::none, EDot::none, {0, -1}},
    {1108, 6227, 14, EFlip::none, EDot::none, {}},
    {1109, 6237, 14, EFlip::none, EDot::none, {}},
    {1201, 6101, 15, EFlip::none, EDot::none, {}},
    {1202, 6102, 15, EFlip::none, EDot::none, {}},
    {1203, 6103, 15, EFlip::none, EDot::none, {}},
    {1204, 6104, 15, EFlip::none, EDot::none, {}},
    {1205, 6105, 15, EFlip::none, EDot::none, {0, -2}},
    {1206, 6106, 15, EFlip::none, EDot::none, {0, -1}},
    {1207, 6107, 15, EFlip::none, EDot::none, {}},
    {1208, 6108, 15, EFlip::none, EDot::none, {}},
    {1209, 6109, 15, EFlip::none, EDot::none, {0, 1}},
    {1210, 6110, 15, EFlip::none, EDot::none, {0, 1}},
    {1211, 6111, 15, EFlip::none, EDot::none, {}},
    {1212, 6112, 15, EFlip::none, EDot::none, {}},
    {1213, 6113, 15, EFlip::none, EDot::none, {}},
    {1214, 6114, 15, EFlip::none, EDot::none, {}},
    {1215, 6116, 15, EFlip::none, EDot::none, {0, 1}},
    {1216, 6115, 15, EFlip::none, EDot::none, {0, 1}},
    {1217, 6117, 15, EFlip::none, EDot::none, {0, 1}},
    {1218, 6118, 15, EFlip::none, EDot::none, {0, 1}},
    {1219, 6119, 15, EFlip::none, EDot::none, {}},
    {1220, 6120, 15, EFlip::none, EDot::none, {}},
    {1223, 6124, 15, EFlip::none, EDot::none, {0, -1}},
    {1224, 6123, 15, EFlip::none, EDot::none, {0, -1}},
    {1225, 6121, 15, EFlip::none, EDot::none, {}},
    {1226, 6122, 15, EFlip::none, EDot::none, {}},
    {1227, 6116, 15, EFlip::none, EDot::none, {}},
    {1228, 6115, 15, EFlip::none, EDot::none, {}},
    {1301, N::LCaret, 14, EFlip::none, EDot::none, {-2, -1}},
    {1302, N::RCaret, 14, EFlip::none, EDot::none, {-2, -1}},
    {1303, N::LgLCaret, 14, EFlip::none, EDot::none, {-2, -1}},
    {1304, N::LgRCaret, 14, EFlip::none, EDot::none, {-2, -1}},
    {1305, 6403, 14, EFlip::none, EDot::none, {0, 1}},
    {1306, 6404, 14, EFlip::none, EDot::none, {0, 1}},
    {1307, 6405, 14, EFlip::none, EDot::none, {0, -6}},
    {1308, 6406, 14, EFlip::none, EDot::none, {0, -6}},
    {1309, 6405, 19, EFlip::none, EDot::none, {0, -6}},
    {1310, 6406, 19, EFlip::none, EDot::none, {0, -6}},
    {1311, 6407, 14, EFlip::none, EDot::none, {0, -2}},
    {1312, 6408, 14, EFlip::none, EDot::none, {0, -2}},
    {1313, 6410, 14, EFlip::none, EDot::none, {}},
    {1314, 6409, 14, EFlip::none, EDot::none, {}},
    {1315, 6413, 14, EFlip::none, EDot::none, {}},
    {1316, 6414, 14, EFlip::none, EDot::none, {}},
    {1317, 6412, 14, EFlip::none, EDot::none, {}},
    {1318, 6411, 14, EFlip::none, EDot::none, {}},
    {1319, 6415, 14, EFlip::none, EDot::none, {}},
    {1320, 6416, 14, EFlip::none, EDot::none, {}},
    {1321, N::ThreeSqBowDown, 14, EFlip::none, EDot::none, {}},
    {1322, N::ThreeSqBowUp, 14, EFlip::none, EDot::none, {}},
    {1323, 6415, 19, EFlip::none, EDot::none, {}},
    {1324, 6416, 19, EFlip::none, EDot::none, {}},
    {1325, 6401, 14, EFlip::none, EDot::none, {-1, -1}},
    {1326, 6402, 14, EFlip::none, EDot::none, {-2, -1}},
    {1327, 6403, 14, EFlip::none, EDot::none, {0, -2}},
    {1328, 6404, 14, EFlip::none, EDot::none, {0, -2}},
    {1401, 6507, 14, EFlip::none, EDot::none, {}},
    {1402, 6508, 14, EFlip::none, EDot::none, {}},
    {1403, 6509, 14, EFlip::none, EDot::none, {}},
    {1404, 6514, 14, EFlip::none, EDot::none, {}},
    {1405, 6511, 14, EFlip::none, EDot::none, {}},
    {2031, 6601, 14, EFlip::none, EDot::none, {0, -2}},
    {2032, 6602, 14, EFlip::none, EDot::none, {}},
};

// Returns the first row whose old field matches, or null. The rows need no order, but a second row
// with the same number would never be found. Inside this template N is the number of rows and
// hides the alias N above.
template <typename Row, std::size_t N> const Row* FindOld(const Row (&rows)[N], SInt16 old) {
    const auto* it =
        std::find_if(std::begin(rows), std::end(rows), [old](const Row& r) { return r.old == old; });
    return it == std::end(rows) ? nullptr : it;
}

// A rectangle whose right edge lies left of its left edge counts as 0 wide, so a negative size
// never reaches a pane.
SInt32 Width(const Rect& r) {
    return std::max<SInt32>(r.right - r.left, 0);
}
SInt32 Height(const Rect& r) {
    return std::max<SInt32>(r.bottom - r.top, 0);
}

// ---------------------------------------------------------------- pins

struct SPinRange {
    // Both ends belong to the range. For most pins the distance from first is also the number of
    // turns.
    SInt16 first, last;
    SInt16 id;
    SMove move; // unless a number has a move of its own below
};
// A range is one pin drawn in successive rotations: 1725 is the fifth of 1721 to 1736, so MakePin
// turns a black pin 4 steps. Changing first therefore turns each pin of its range.
constexpr SPinRange kPinRanges[] = {
    {501, 516, CPin::BoxedFacingPinId, {0, -5}},        {521, 528, CPin::StagePositionId, {0, -1}},
    {561, 576, CPin::BoxedBlackPin, {0, -2}},           {1701, 1716, CPin::WhitePinId, {0, -8}},
    {1717, 1718, CPin::TwoPositionWhitePinId, {0, -7}}, {1721, 1736, CPin::BlackPinId, {1, -8}},
    {1737, 1738, CPin::TwoPositionBlackPinId, {0, -5}}, {1741, 1756, CPin::WhitePinId, {0, -8}},
    {1757, 1758, CPin::TwoPositionWhitePinId, {0, -7}}, {1761, 1776, CPin::BlackPinId, {0, -7}},
    {1777, 1778, CPin::TwoPositionBlackPinId, {0, -6}}, {2501, 2516, CPin::TackPinId, {-1, -7}},
    {2517, 2518, CPin::TwoPositionTackPinId, {0, -7}},  {2521, 2536, CPin::TackPinId, {1, -7}},
    {2537, 2538, CPin::TwoPositionTackPinId, {0, -7}},  {2901, 2914, CPin::FourteenStepPinId, {1, -1}},
    {3001, 3016, CPin::MiscArrowheadId, {2, 1}},        {3021, 3036, CPin::MiscArrowheadId, {0, 1}},
};
// The fourteen-step pins do not follow their old order.
constexpr UInt8 kFourteenStepSteps[] = {0, 13, 12, 11, 1, 2, 3, 7, 8, 9, 10, 6, 5, 4};
// Index base of the step table above: 2902 is index 1, which is 13 steps, and 2905 is index 4,
// which is 1 step.
constexpr SInt16 kFirstFourteenStep = 2901;

struct SPinMove {
    SInt16 first, last;
    // Takes the place of the move of the range and is not added to it.
    SMove move;
};
// Single numbers, or short runs, that do not sit well with the move of their range. 1725 moves by
// {-2, -7} where its range says {1, -8}. The rows are not sorted, and MakePin takes the first that
// fits.
constexpr SPinMove kPinMoves[] = {
    {510, 510, {1, -5}},    {512, 514, {-1, -5}},    {1701, 1701, {2, -7}},  {1703, 1703, {2, -8}},
    {1709, 1709, {2, -8}},  {1705, 1706, {0, -7}},   {1707, 1707, {-1, -8}}, {1711, 1711, {1, -8}},
    {1712, 1712, {0, -9}},  {1713, 1713, {0, -6}},   {1715, 1715, {1, -6}},  {1718, 1718, {-5, -12}},
    {1721, 1721, {2, -5}},  {1723, 1723, {1, -7}},   {1735, 1735, {1, -7}},  {1725, 1725, {-2, -7}},
    {1727, 1727, {0, -8}},  {1729, 1729, {2, -10}},  {1733, 1733, {3, -7}},  {1738, 1738, {-6, -11}},
    {1741, 1744, {0, -7}},  {1748, 1750, {0, -9}},   {1752, 1752, {0, -9}},  {1758, 1758, {-5, -12}},
    {1766, 1767, {0, -8}},  {1768, 1769, {0, -9}},   {1770, 1770, {1, -9}},  {1771, 1772, {1, -8}},
    {1773, 1776, {1, -7}},  {1778, 1778, {-6, -11}}, {2501, 2502, {1, -8}},  {2516, 2516, {1, -8}},
    {2504, 2504, {-1, -6}}, {2508, 2510, {1, -9}},   {2511, 2511, {0, -7}},  {2513, 2514, {-2, -6}},
    {2515, 2515, {0, -8}},  {2518, 2518, {-7, -10}}, {2523, 2525, {-1, -7}}, {2526, 2526, {-1, -9}},
    {2527, 2527, {-1, -8}}, {2532, 2532, {-1, -8}},  {2528, 2528, {1, -9}},  {2529, 2530, {1, -10}},
    {2531, 2531, {0, -9}},  {2533, 2534, {-2, -7}},  {2535, 2535, {0, -8}},  {2538, 2538, {-7, -10}},
    {2903, 2903, {1, 0}},   {2906, 2906, {1, 0}},    {2910, 2910, {1, 0}},   {2913, 2913, {1, 0}},
    {2904, 2904, {1, -2}},  {2907, 2907, {1, -2}},   {2911, 2911, {1, -2}},  {2914, 2914, {1, -2}},
    {3001, 3001, {2, -2}},  {3002, 3002, {2, -1}},   {3003, 3003, {1, 0}},   {3004, 3004, {1, 1}},
    {3006, 3006, {1, 3}},   {3008, 3008, {3, 1}},    {3009, 3009, {2, 0}},   {3010, 3010, {8, 1}},
    {3011, 3011, {6, 2}},   {3012, 3013, {6, 1}},    {3014, 3014, {7, 0}},   {3015, 3015, {6, -2}},
    {3016, 3016, {6, 0}},   {3021, 3021, {0, -2}},   {3022, 3022, {1, 0}},   {3025, 3025, {-1, 1}},
    {3026, 3026, {-2, 3}},  {3028, 3028, {1, -1}},   {3029, 3029, {0, -1}},  {3030, 3030, {7, 0}},
    {3031, 3031, {6, 1}},   {3033, 3033, {6, 1}},    {3032, 3032, {6, 2}},   {3034, 3034, {6, 0}},
    {3035, 3036, {6, -1}},
};

// The old small pins: 2 points smaller than a pin of the palette.
bool IsSmallPin(SInt16 n) {
    // Four separate ranges, with the numbers between them left out. The last holds arrowheads, for
    // which MakePin sets the size outright and does not subtract 2.
    return (n >= 1741 && n <= 1758) || (n >= 1761 && n <= 1778) || (n >= 2521 && n <= 2538) ||
           (n >= 3001 && n <= 3016);
}

// A pin in a floor plan becomes the floor pin of its colour: black 33-48 and white 51-66 have
// their floor forms at 221-236 and 237-252, and a few of them sit a pixel off.
struct SFloorPinNudge {
    // The glyph before conversion, not the floor glyph that replaces it.
    SInt16 ch;
    SMove move;
};
// Applied by ConvertToFloorplanPin on top of the move MakePin makes later, so the two add up.
// White glyph 63 becomes 249 and shifts 2 right and 1 up.
constexpr SFloorPinNudge kFloorPinNudges[] = {
    {33, {-1, 0}}, {41, {-1, 0}}, {45, {0, -1}}, {51, {-1, 0}}, {53, {-1, 1}}, {55, {-1, 0}},
    {57, {1, 0}},  {59, {-1, 0}}, {61, {-1, 0}}, {63, {2, -1}}, {65, {1, 0}},
};

// ---------------------------------------------------------------- shapes, repeats, body areas

struct SKindRow {
    SInt16 old;
    // Its meaning depends on the table: a shape type in kShapes, a CRepeat kind in kRepeats.
    UInt8 kind;
};
// 2805 and 2807 both become plain rectangles, so the difference in their old numbers is not
// carried over.
constexpr SKindRow kShapes[] = {
    {2804, curveType},
    {2805, rectType},
    {2807, rectType},
    {2808, ovalType},
};
constexpr SKindRow kRepeats[] = {
    {1007, CRepeat::BarRepeat},
    {1008, CRepeat::BarRepeatBottomDot},
    {1009, CRepeat::BarRepeatTopDot},
    {1016, CRepeat::BarRepeatOppSide},
    {1017, CRepeat::BarRepeatOppSideBottomDot},
    {1018, CRepeat::BarRepeatOppSideTopDot},
};

// As with limbs, the nudge is vertical only. Several old numbers may share an identifier, as 541
// to 548 do, which differ only in the tick that MakeBodyArea adds.
struct SBodyAreaRow {
    SInt16 old;
    SInt32 id;
    SInt16 dy;
};
// Body areas 415-417 have no glyph and are not here, so they keep their old drawing.
constexpr SBodyAreaRow kBodyAreas[] = {
    {401, 5948, -2}, {402, 5907, 1},  {403, 5915, 0},  {404, 5916, 0},  {405, 5917, -2}, {406, 5918, 0},
    {407, 5968, -1}, {408, 5927, -1}, {409, 5928, -2}, {410, 5950, -2}, {412, 5919, 1},  {413, 5925, 1},
    {414, 5926, 2},  {418, 5908, -1}, {541, 5951, 0},  {542, 5951, 0},  {543, 5951, 0},  {544, 5951, 0},
    {545, 5951, 0},  {546, 5951, 0},  {547, 5951, 0},  {548, 5951, 0},  {549, 5918, 0},
};
// 541 to 548 carry one tick each, clockwise from the top.
constexpr SInt16 kFirstTickedBodyArea = 541;
// Eight numbers, one for each bit of the UInt8 tick mask built in MakeBodyArea. A longer range
// would shift bits out of that mask.
constexpr SInt16 kLastTickedBodyArea = 548;

} // namespace

// Sends one old symbol to the builder of its family. Besides the arguments, the builders read
// mCapture (level, tick, text, arc, line end), so it must already describe this symbol. Path and
// shape builders get no mask, and only some families can make use of the picture.
bool CFileImport::BuildSign(EOldFamily family, SInt16 id, const Rect& rect, UInt8 mask,
                            const Picture* picture) {
    switch (family) {
    case EOldFamily::direction:
        // The third field has a meaning for each family: here it is the level, for limbs the tick,
        // and for text its high byte is the style.
        return MakeDirection(id, mCapture.info.third, rect, mask);
    case EOldFamily::turn:
        return MakeTurn(id, rect, mask);
    case EOldFamily::path:
        return MakePath(id, rect);
    case EOldFamily::bow:
        return MakeBow(id, rect, mask);
    case EOldFamily::line:
        return MakeLine(rect, mask);
    case EOldFamily::limb:
        return MakeLimb(id, rect, mask, mCapture.info.third);
    case EOldFamily::spaceMeasure:
        return MakeSpaceMeasure(id, rect, mask);
    case EOldFamily::hand:
        return MakeHand(id, rect, mask, picture);
    case EOldFamily::nonStretch:
        return MakeNonStretchSymbol(id, rect, mask);
    case EOldFamily::joint:
        return MakeJoint(id, rect, mask, picture);
    case EOldFamily::bodyArea:
        return MakeBodyArea(id, rect, mask, picture);
    case EOldFamily::spline:
        return MakeSpline(rect, picture, mask);
    case EOldFamily::text:
        return MakeText(rect, mask);
    case EOldFamily::pin:
        return MakePin(id, rect, mask);
    case EOldFamily::shape:
        return MakeShape(id, rect);
    case EOldFamily::repeat:
        return MakeRepeat(id, rect, mask);
    case EOldFamily::none:
        return false;
    }
    // Reached only if family holds a value that is none of the enumerators.
    return false;
}

// Plays an old picture into the rectangle at while a new picture with the given frame is being
// recorded. A target of the old size only shifts the drawing; another size would also scale it.
// The caller owns the result, which is null if no picture could be opened.
std::unique_ptr<Picture> CFileImport::Redraw(const Picture& old, const Rect& frame, const Rect& at) {
    // The offscreen world is made at first need and kept for later calls, so an import that
    // redraws nothing never pays for it.
    if (!mPlayback) {
        mPlayback = std::make_unique<GWorld>(kPlaybackRect, 32);
    }
    mPlayback->BeginDrawing();
    std::unique_ptr<Picture> made;
    {
        // The inner braces end the life of this clip state before EndDrawing, so it is undone
        // while the offscreen world is still the place being drawn to.
        StClipRgnState clip(frame);
        // QuickDraw records what is drawn from here to ClosePicture. If nothing was opened,
        // neither DrawPicture nor ClosePicture may run, hence the test.
        made.reset(OpenPicture(&frame));
        if (made) {
            DrawPicture(const_cast<Picture*>(&old), &at);
            ClosePicture();
        }
    }
    mPlayback->EndDrawing();
    return made;
}

// Common set-up of the signs that are drawn to size and not taken from a glyph. The defaults are
// filled in first, as they would otherwise overwrite the size and code set here.
void CFileImport::DrawnSignPane(const Rect& rect, OSType userCon, SPaneInfo& pane, SViewInfo& view) {
    FillPaneViewInfo(pane, view);
    pane.width = Width(rect);
    pane.height = Height(rect);
    pane.userCon = SInt32(userCon);
    // The image is as large as the pane, so there is nothing to scroll.
    view.imageSize = SDimension32{pane.width, pane.height};
}

// Needs both a level from 1 to 4 and a row for the number. Both are tested before the sign is
// allocated, so a refusal leaves nothing to clean up.
bool CFileImport::MakeDirection(SInt16 id, SInt16 level, const Rect& rect, UInt8 mask) {
    const SDirectionRow* row = FindOld(kDirections, id);
    UInt8 middle = 0;
    switch (level) {
    case 1:
        middle = CDirection::HighLevel;
        break;
    case 2:
        middle = CDirection::MiddleLevel;
        break;
    case 3:
        middle = CDirection::LowLevel;
        break;
    case 4:
        middle = CDirection::NoLevel;
        break;
    default:
        return false;
    }
    if (row == nullptr) {
        return false;
    }
    SPaneInfo pane;
    SViewInfo view;
    DrawnSignPane(rect, FourCC("Drct"), pane, view);
    auto* sign = new CDirection(pane, view, middle, row->direction);
    // The mask value itself is passed on here and in MakeTurn, while most other builders reduce it
    // to 0 or 1.
    sign->SetMask(mask);
    PutInContainer(sign, rect);
    return true;
}

bool CFileImport::MakeTurn(SInt16 id, const Rect& rect, UInt8 mask) {
    // Guards the index into kTurns: with 11 entries 1911 is the last number accepted.
    if (id < kFirstTurn || id >= kFirstTurn + SInt16(std::size(kTurns))) {
        return false;
    }
    SPaneInfo pane;
    SViewInfo view;
    DrawnSignPane(rect, FourCC("Turn"), pane, view);
    auto* sign = new CTurn(pane, view, kTurns[id - kFirstTurn]);
    sign->SetMask(mask);
    PutInContainer(sign, rect);
    return true;
}

bool CFileImport::MakePath(SInt16 id, const Rect& rect) {
    // 2131 and above count as dashed. 2127 to 2130 stay solid, lie past the end of kPaths and are
    // refused by the range test.
    const bool dashed = id >= kFirstDashedPath;
    const SInt16 base = dashed ? SInt16(id - kDashedPathOffset) : id;
    if (base < kFirstPath || base >= kFirstPath + SInt16(std::size(kPaths))) {
        return false;
    }
    SPaneInfo pane;
    SViewInfo view;
    DrawnSignPane(rect, FourCC("Path"), pane, view);
    auto* sign = new CPath(pane, view, kPaths[base - kFirstPath]);
    if (dashed) {
        sign->SetLineType(CPath::DashedLine);
    }
    PutInContainer(sign, rect);
    return true;
}

// The old number packs the line type and the sign together. The type is peeled off first, then the
// base number decides whether this is a bow at all or one of the other signs numbered among them.
bool CFileImport::MakeBow(SInt16 id, const Rect& rect, UInt8 mask) {
    SInt16 base = id;
    UInt8 lineType = 0;
    // Blocks of 25 repeat the same bows with another line: 2028 is 2003 with line type 1, 2053 is
    // 2003 with type 2 and 2078 is 2003 with type 4. 2025, 2050 and 2075 fall between the blocks,
    // keep their number and match no row.
    if (base >= 2026 && base <= 2049) {
        base = SInt16(base - 25);
        lineType = 1;
    } else if (base >= 2051 && base <= 2074) {
        base = SInt16(base - 50);
        lineType = 2;
    } else if (base > 2075) {
        base = SInt16(base - 75);
        lineType = 4;
    }
    // Only line type 1 changes a succession, turning it into a body wave: 2042 less 25 is 2017
    // with type 1. The other line types give the plain sign.
    if (base == 2017 || base == 2018) {
        return MakeSuccession(base, rect, lineType == 1, mask);
    }
    if (base >= 2005 && base <= 2008) {
        return MakeSupportBow(base, rect, lineType, mask);
    }
    if (base == 2019) {
        return MakeFloorplan(rect);
    }
    // Ad-libs and floor plans ignore the line type, so 2045 makes the same ad-lib as 2020.
    if (base >= 2020 && base <= 2022) {
        return MakeAdLib(base, rect, mask);
    }
    // FindOld cannot be used because the key of these rows is called base and not old.
    const auto* row =
        std::find_if(std::begin(kBows), std::end(kBows), [base](const SBowRow& r) { return r.base == base; });
    if (row == std::end(kBows)) {
        return false;
    }
    SPaneInfo pane;
    SViewInfo view;
    DrawnSignPane(rect, FourCC("Bowe"), pane, view);
    auto* sign = new CBow(pane, view, row->type, row->direction);
    sign->SetLineType(lineType);
    if (mask != 0) {
        sign->SetMask(1);
    }
    PutInContainer(sign, rect);
    return true;
}

// The number must be 2005 to 2008, as it indexes a table of four without a test. MakeBow makes
// sure of that.
bool CFileImport::MakeSupportBow(SInt16 id, const Rect& rect, UInt8 lineType, UInt8 mask) {
    const UInt8 kind = kSupportBowKinds[id - 2005];
    SPaneInfo pane;
    SViewInfo view;
    DrawnSignPane(rect, FourCC("Sbow"), pane, view);
    auto* sign = new CSupportBow(pane, view, kind);
    sign->SetLineType(lineType);
    if (mask != 0) {
        sign->SetMask(1);
    }
    // Both points are read back so that only their horizontal part changes. The inside ends then
    // lie one gSqSize in from either edge of the pane, and their heights stay as the constructor
    // set them.
    Point right = sign->GetInsideRight();
    Point left = sign->GetInsideLeft();
    right.h = pane.width - gSqSize;
    left.h = gSqSize;
    sign->SetInsideRight(right);
    sign->SetInsideLeft(left);
    PutInContainer(sign, rect);
    // Kind 2 is old number 2008, as the last two kinds are swapped in the table. It alone is
    // raised 2 pixels.
    if (kind == 2) {
        sign->MoveBy(0, -2, false);
    }
    return true;
}

// Any number but 2017 counts as inward. MakeBow passes only 2017 and 2018.
bool CFileImport::MakeSuccession(SInt16 id, const Rect& rect, bool bodywave, UInt8 mask) {
    UInt8 type = 0;
    if (id == 2017) {
        type = bodywave ? CSuccession::OutwardBodywave : CSuccession::OutwardSuccession;
    } else {
        type = bodywave ? CSuccession::InwardBodywave : CSuccession::InwardSuccession;
    }
    SPaneInfo pane;
    SViewInfo view;
    DrawnSignPane(rect, FourCC("Succ"), pane, view);
    auto* sign = new CSuccession(pane, view, type);
    if (mask != 0) {
        sign->SetMask(1);
    }
    PutInContainer(sign, rect);
    return true;
}

// A floor plan needs the score twice, for the window it is created in and for the list it is
// entered in, so without a score it is refused.
bool CFileImport::MakeFloorplan(const Rect& rect) {
    if (mScore == nullptr) {
        return false;
    }
    SPaneInfo pane;
    SViewInfo view;
    DrawnSignPane(rect, FourCC("Flor"), pane, view);
    auto* plan = new CFloorplan(LWindow::FetchWindowObject(mScore->GetMacPort()), pane, view);
    // The plan is finished, given its document and listed with the score before it goes into the
    // container.
    plan->FinishCreate();
    plan->SetDoc(mDoc);
    mScore->AddToFloorplanList(plan);
    PutInContainer(plan, rect);
    return true;
}

// Finds the direction from the shape of the rectangle. A height of 3 means level and a width of 3
// means upright. Height is tested first, so a 3 by 3 line is level. Otherwise the captured end
// point tells which way it slants.
bool CFileImport::MakeLine(const Rect& rect, UInt8 mask) {
    const SInt32 w = Width(rect);
    const SInt32 h = Height(rect);
    UInt8 direction = CLine::UpRightLine;
    bool upright = false;
    if (h == 3) {
        direction = CLine::StraightRightLine;
    } else if (w == 3) {
        direction = CLine::StraightUpLine;
        upright = true;
    } else {
        const Point end = mCapture.linePoint;
        // The end point is sorted by its side: v up to 3 is up and from 4 down, h up to 2 is left
        // and from 4 right. An end of v 12 and h 0 gives DownLeftLine. If no test fits,
        // UpRightLine stays.
        if (end.v <= 3 && end.h >= 4) {
            direction = CLine::UpRightLine;
        } else if (end.v >= 4 && end.h >= 4) {
            direction = CLine::DownRightLine;
        } else if (end.v <= 3 && end.h <= 2) {
            direction = CLine::UpLeftLine;
        } else if (end.v >= 4 && end.h <= 2) {
            direction = CLine::DownLeftLine;
        }
    }
    SPaneInfo pane;
    SViewInfo view;
    DrawnSignPane(rect, FourCC("Line"), pane, view);
    auto* sign = new CLine(pane, view);
    sign->SetDirection(direction);
    if (mask != 0) {
        sign->SetMask(1);
    }
    PutInContainer(sign, rect);
    // Only upright lines need this shift of one pixel right and one up, made after the sign is
    // placed.
    if (upright) {
        sign->MoveBy(1, -1, false);
    }
    return true;
}

// Places an empty text sign, gives it a provisional size, then the text and style, and fits it
// last. The steps depend on this order, since the fit needs the text with its final style.
bool CFileImport::MakeText(const Rect& rect, UInt8 mask) {
    if (mScore == nullptr) {
        return false;
    }
    CText* sign = CText::MakeText(mScore->GetMacPort(), mScore);
    const std::string text = mCapture.text;
    PutInContainer(sign, rect);
    // Kept hidden until Show at the end, so the steps between are not seen on the screen.
    sign->Hide();
    // 8 pixels wider than the old box. AdjustImageToText below settles the final size.
    sign->ResizeFrameTo(Width(rect) + 8, Height(rect), false);
    sign->ResizeImageTo(Width(rect) + 8, Height(rect), false);
    TextStyle style;
    style.tsSize = mCapture.info.fontSize;
    // The style is the high byte: 0x0300 gives 3, which is bold and italic in QuickDraw. The cast
    // to UInt16 keeps a negative value from carrying its sign into the shift.
    style.tsFace = Style(UInt16(mCapture.info.third) >> 8);
    style.tsFont = mCapture.info.extra;
    style.tsColor = RGBBlack;
    // Only the low byte counts, read as signed, so 0x00FF becomes -1. The length is passed along,
    // so the text needs no terminator.
    sign->SetText(text.data(), SInt32(text.size()), style, SInt8(mCapture.info.alignment & 0xFF));
    sign->MoveBy(-3, -2, false);
    sign->AdjustImageToText();
    sign->SetResizeMode(0);
    if (mask != 0) {
        sign->SetMask(1);
    }
    sign->Show();
    return true;
}

// A curve is not rebuilt but kept as a picture sign, shifted 1 right and 2 up after MakePicture
// has placed it.
bool CFileImport::MakeSpline(const Rect& rect, const Picture* picture, UInt8 mask) {
    CSymbol* sign = MakePicture(rect, picture, mask);
    if (sign == nullptr) {
        return false;
    }
    sign->MoveBy(1, -2, false);
    return true;
}

// Hands stay pictures too, so without a picture there is nothing to make.
bool CFileImport::MakeHand(SInt16 id, const Rect& rect, UInt8 mask, const Picture* picture) {
    if (picture == nullptr) {
        return false;
    }
    if ((id == 3110 || id == 3120) && mCapture.info.third != 0) {
        // The old drawing of these hands stood 2 pixels too far right within its frame.
        const Rect& frame = picture->picFrame;
        // The frame stays and only the target moves, at its full size: with a frame from 10 to 40
        // the drawing is played at 8 to 38, so it is not scaled.
        const std::unique_ptr<Picture> shifted =
            Redraw(*picture, frame, Rect{frame.top, frame.left - 2, frame.bottom, frame.right - 2});
        // A failed redraw ends here as false, before MakePicture is called. The shifted copy is
        // released when this function returns.
        return shifted && MakePicture(rect, shifted.get(), mask) != nullptr;
    }
    return MakePicture(rect, picture, mask) != nullptr;
}

// The sign is made, turned and sized before it is placed, and the nudge follows, since it is
// relative to the place the rectangle gives.
bool CFileImport::MakeSpaceMeasure(SInt16 id, const Rect& rect, UInt8 mask) {
    const std::optional<SSpaceRow> row = SpaceMeasureRow(id);
    // A degree the sign cannot take would alert for every such symbol: the old drawing is kept
    // instead.
    if (!row || row->degree < 1 || row->degree > CSpaceMeasure::MostDegrees(row->type)) {
        return false;
    }
    CSpaceMeasure* sign = CSpaceMeasure::MakeSpaceMeasure(row->type, row->degree);
    if (sign == nullptr) {
        return false;
    }
    // For 1635 this runs four times on a degree-3 sign.
    for (UInt8 i = 0; i < row->steps; ++i) {
        sign->RotateClockwise(false, false);
    }
    // 655 is the smaller twin of 654. The frame is fitted again because the glyph has become
    // narrower or shorter.
    if (id == 655) {
        sign->SetSize(SInt16(sign->GetSize() - 1));
        sign->SetFrameToCharWidth(false);
    }
    PutInContainer(sign, rect);
    sign->MoveBy(row->move.dh, row->move.dv, false);
    if (mask != 0) {
        sign->SetMask(1);
    }
    return true;
}

bool CFileImport::MakeLimb(SInt16 id, const Rect& rect, UInt8 mask, SInt16 tick) {
    // 231 to 254 repeat 201 to 224, so 235 is looked up as 205, the left upper arm. Both numbers
    // give the same sign.
    const SInt16 old = id >= 231 && id <= 254 ? SInt16(id - 30) : id;
    const SLimbRow* row = FindOld(kLimbs, old);
    if (row == nullptr) {
        return false; // limbs without a glyph (107, 108, 225-230)
    }
    auto* sign = new CLimb(row->id);
    sign->SetFrameToCharWidth(false);
    if (mask != 0) {
        sign->SetMask(1);
    }
    // Column of the nudge table, kept in step with the tick set below. Old 213 with tick 3 gets a
    // bottom tick and dy[2], which is -1, where without a tick it would get 0.
    int column = 0;
    switch (tick) {
    case 2:
        sign->SetTopTick();
        column = 1;
        break;
    case 3:
        sign->SetBottomTick();
        column = 2;
        break;
    case 4:
        sign->SetThumbTick(0);
        column = 3;
        break;
    case 5:
        sign->SetFingerTick(1);
        column = 4;
        break;
    // Any other tick value means no tick and the first column.
    default:
        break;
    }
    PutInContainer(sign, rect);
    sign->MoveBy(0, row->dy[column], false);
    return true;
}

// Keeps a built-up joint or body area as a picture with a margin of 4 pixels on each side, for
// drawing that reaches past the old rectangle.
bool CFileImport::MakeBuiltPicture(const Rect& rect, UInt8 mask, const Picture* picture) {
    if (picture == nullptr) {
        return false;
    }
    // The old drawing in a frame 8 pixels larger, drawn 4 pixels in from its top left.
    const Rect frame{rect.top, rect.left, rect.bottom + 8, rect.right + 8};
    // For a rectangle of top 100, left 50, bottom 130, right 70 the frame is 100, 50, 138, 78 and
    // the drawing goes to 104, 54, 134, 74, its old size.
    const Rect at{rect.top + 4, rect.left + 4, rect.bottom + 4, rect.right + 4};
    const std::unique_ptr<Picture> framed = Redraw(*picture, frame, at);
    // In the same example this is 96, 46, 134, 74: as large as the frame, so nothing is scaled,
    // and 4 pixels up and left, so the drawing lands back on 100, 50. The three offsets must
    // change together.
    const Rect grown{rect.top - 4, rect.left - 4, rect.bottom + 4, rect.right + 4};
    return framed && MakePicture(grown, framed.get(), mask) != nullptr;
}

bool CFileImport::MakeJoint(SInt16 id, const Rect& rect, UInt8 mask, const Picture* picture) {
    // The built flag is tested before the number, as a single glyph could not show what was built
    // onto the joint.
    if ((mCapture.builtFlag & kBuiltMask) != 0) {
        return MakeBuiltPicture(rect, mask, picture);
    }
    if (id < kFirstJoint || id >= kFirstJoint + SInt16(std::size(kJoints))) {
        return false;
    }
    // 303 is index 2: identifier 5912, mirrored, and moved down 2.
    const SJointRow& row = kJoints[id - kFirstJoint];
    auto* sign = new CJoint(row.id);
    if (row.flipped) {
        sign->FlipHorizontal(false);
    }
    if (mask != 0) {
        sign->SetMask(1);
    }
    PutInContainer(sign, rect);
    sign->MoveBy(0, row.dy, false);
    return true;
}

bool CFileImport::MakeNonStretchSymbol(SInt16 id, const Rect& rect, UInt8 mask) {
    SGlyphRow row{};
    // One old number stood for three sizes. A width of 11 gives glyph 6604, 15 gives 6605 at size
    // 14, and any other width gives 6605 at size 19.
    if (id == 2023) {
        const SInt32 w = Width(rect);
        row = w == 11   ? SGlyphRow{2023, 6604, 14, EFlip::none, EDot::none, {0, -2}}
              : w == 15 ? SGlyphRow{2023, 6605, 14, EFlip::none, EDot::none, {0, -1}}
                        : SGlyphRow{2023, 6605, 19, EFlip::none, EDot::none, {0, -3}};
    } else if (const SGlyphRow* found = FindOld(kGlyphs, id)) {
        row = *found;
    } else {
        return false; // no glyph for it: the old drawing stays
    }
    auto* sign = new CNonStretchSymbol(row.id, row.size);
    if (row.flip == EFlip::horizontal) {
        sign->FlipHorizontal(false);
    } else if (row.flip == EFlip::vertical) {
        sign->FlipVertical(true);
    }
    if (row.dot == EDot::second) {
        sign->ChangeRepeatDot(0, 1);
    } else if (row.dot == EDot::first) {
        sign->ChangeRepeatDot(0, 0);
    }
    if (mask != 0) {
        sign->SetMask(1);
    }
    // Runs whatever the mask argument is, and after the plain SetMask, so this setting is the one
    // that holds.
    if (sign->GetChar() == 79 || sign->GetChar() == 80) {
        // The space hold's diamonds take their white box from the sides only.
        sign->SetMask(1, 0, 1);
    }
    PutInContainer(sign, rect);
    sign->MoveBy(row.move.dh, row.move.dv, false);
    return true;
}

bool CFileImport::MakeAdLib(SInt16 id, const Rect& rect, UInt8 mask) {
    // Small ad-libs were single glyphs.
    const SInt32 h = Height(rect);
    // Height is tested before the number, so any of the three ad-libs up to 11 pixels high becomes
    // glyph 2031, and from 12 to 15 glyph 2032.
    if (h <= 11) {
        return MakeNonStretchSymbol(2031, rect, mask);
    }
    if (h <= 15) {
        return MakeNonStretchSymbol(2032, rect, mask);
    }
    // These defaults are what 2021 gets: a vertical sign with two oscillations. The other two
    // numbers each change one of them.
    UInt8 type = CAdLib::VerticalAdLib;
    SInt16 oscillations = 2;
    if (id == 2020) {
        // One oscillation for every 5 pixels, within what the sign can hold.
        oscillations = SInt16(std::min<SInt32>(h / 5, CAdLib::kMostOscillations));
    } else if (id == 2022) {
        type = CAdLib::TimingAdLib;
    }
    SPaneInfo pane;
    SViewInfo view;
    DrawnSignPane(rect, FourCC("Adlb"), pane, view);
    // A pane 0 to 3 pixels wide is made 5 wide; one of 4 is left alone.
    if (pane.width < 4) {
        pane.width = 5;
    }
    auto* sign = new CAdLib(pane, view, oscillations, type);
    if (mask != 0) {
        sign->SetMask(1);
    }
    PutInContainer(sign, rect);
    return true;
}

bool CFileImport::MakeShape(SInt16 id, const Rect& rect) {
    const SKindRow* row = FindOld(kShapes, id);
    if (row == nullptr) {
        return false;
    }
    SPaneInfo pane;
    SViewInfo view;
    DrawnSignPane(rect, FourCC("Shap"), pane, view);
    auto* sign = new CShape(pane, view, row->kind);
    // Only a curve has a direction to restore. If no arc was captured, the one from the
    // constructor stands.
    if (row->kind == curveType && mCapture.arcType != NoArc) {
        sign->SetDirection(mCapture.arcType);
    }
    PutInContainer(sign, rect);
    return true;
}

bool CFileImport::MakeRepeat(SInt16 id, const Rect& rect, UInt8 mask) {
    const SKindRow* row = FindOld(kRepeats, id);
    if (row == nullptr) {
        return false;
    }
    CRepeat* sign = CRepeat::MakeRepeat(row->kind, 1);
    // The factory gets no rectangle, so frame and image are both set to the old size before the
    // sign is placed.
    sign->ResizeFrameTo(Width(rect), Height(rect), false);
    sign->ResizeImageTo(Width(rect), Height(rect), false);
    if (mask != 0) {
        sign->SetMask(1);
    }
    PutInContainer(sign, rect);
    return true;
}

// Finds the range of the number, makes its pin at the right size, places it, converts it if it
// stands in a floor plan, turns it and nudges it last.
bool CFileImport::MakePin(SInt16 id, const Rect& rect, UInt8 mask) {
    const auto* range = std::find_if(std::begin(kPinRanges), std::end(kPinRanges),
                                     [id](const SPinRange& r) { return id >= r.first && id <= r.last; });
    if (range == std::end(kPinRanges)) {
        return false; // numbers between the ranges name no pin
    }
    // Usually the distance from the start of the range: 1705 is 4 steps. The fourteen-step pins
    // take their count from the table instead.
    const int steps = range->id == CPin::FourteenStepPinId ? kFourteenStepSteps[id - kFirstFourteenStep]
                                                           : id - range->first;
    SMove move = range->move;
    const auto* own = std::find_if(std::begin(kPinMoves), std::end(kPinMoves),
                                   [id](const SPinMove& m) { return id >= m.first && id <= m.last; });
    if (own != std::end(kPinMoves)) {
        move = own->move;
    }
    CPin* sign = CPin::MakePin(range->id);
    // Arrowheads do not start from their palette size: each is set to 14, and those from 3021 to
    // 3036 then go to 24.
    if (range->id == CPin::MiscArrowheadId) {
        sign->SetSize(14);
        sign->SetFrameToCharWidth(false);
        if (!IsSmallPin(id)) {
            sign->ChangeSize(24);
        }
    } else if (IsSmallPin(id)) {
        sign->ChangeSize(SInt16(sign->GetSize() - 2));
    }
    PutInContainer(sign, rect);
    // A pin of a floor plan's lists is a floor pin, also where it reaches out of the plan. It
    // takes the floor form before it is turned: turning a floor glyph goes on among the floor
    // glyphs.
    if (mContainer != nullptr && typeid(*mContainer) == typeid(CFloorplan)) {
        ConvertToFloorplanPin(*sign);
    }
    for (int i = 0; i < steps; ++i) {
        sign->RotateClockwise(true, false);
    }
    sign->MoveBy(move.dh, move.dv, false);
    if (mask != 0) {
        sign->SetMask(1);
    }
    return true;
}

void CFileImport::ConvertToFloorplanPin(CPin& pin) {
    // The old glyph is kept in ch because the nudges are looked up by it after the pin has
    // changed.
    const SInt16 ch = pin.GetChar();
    // Black and white need different shifts because the old blocks have a gap at 49 and 50 and the
    // floor blocks have none: 48 becomes 236 and 51 becomes 237.
    if (ch >= 33 && ch <= 48) {
        pin.SetChar(SInt16(ch + 188));
    } else if (ch >= 51 && ch <= 66) {
        pin.SetChar(SInt16(ch + 186));
    } else {
        // A glyph in neither block has no floor form here and keeps its shape, frame and place.
        return;
    }
    pin.SetFrameToCharWidth(false);
    const auto* nudge = std::find_if(std::begin(kFloorPinNudges), std::end(kFloorPinNudges),
                                     [ch](const SFloorPinNudge& n) { return n.ch == ch; });
    if (nudge != std::end(kFloorPinNudges)) {
        pin.MoveBy(nudge->move.dh, nudge->move.dv, false);
    }
}

// A built-up area is kept as a picture, as with joints. Otherwise the glyph is made, given its
// tick and mask, placed and nudged.
bool CFileImport::MakeBodyArea(SInt16 id, const Rect& rect, UInt8 mask, const Picture* picture) {
    if ((mCapture.builtFlag & kBuiltMask) != 0) {
        return MakeBuiltPicture(rect, mask, picture);
    }
    const SBodyAreaRow* row = FindOld(kBodyAreas, id);
    if (row == nullptr) {
        return false;
    }
    // The plain compound sign is not among the identifiers of the plain body-area signs: it is
    // made as its palette button makes it, or it would be an empty glyph.
    auto* sign = row->id == CBodyArea::kPlainCompoundId
                     ? new CBodyArea(CBodyArea::kPlainCompoundChar, UInt8(1))
                     : new CBodyArea(row->id);
    if (id >= kFirstTickedBodyArea && id <= kLastTickedBodyArea) {
        // One bit for each tick position: 541 sets 1, 543 sets 4 and 548 sets 128.
        sign->AddTick(CBodyArea::MoveableLineTicks, UInt8(1u << (id - kFirstTickedBodyArea)));
    }
    if (mask != 0) {
        sign->SetMask(1);
    }
    PutInContainer(sign, rect);
    sign->MoveBy(0, row->dy, false);
    return true;
}
