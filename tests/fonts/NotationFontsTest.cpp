// Checks of the generated notation fonts: every code has its own glyph in every family, glyphs
// stand on the baseline at x = 0 with their ink width as advance, mirror partners really are
// mirror images and turned forms really are their base turned.

#include "GlyphPartnerList.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTransform>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

struct Family {
    const char* name;
    int size; // default size in pixels
};

const std::vector<Family> kFamilies = {
    {"TanzoMisc", 14},   {"TanzoMisc2", 14}, {"TanzoBody", 15}, {"TanzoCBody", 32}, {"TanzoSpace", 12},
    {"TanzoSpace2", 12}, {"TanzoLimb", 15},  {"TanzoBig", 20},  {"TanzoLMA", 22},   {"TanzoPins", 16}};

void PrintTo(const Family& f, std::ostream* os) {
    *os << f.name;
}

QString FontPath(const char* family) {
    return QStringLiteral(KS_NOTATION_FONTS_DIR "/") + QString::fromLatin1(family) + QStringLiteral(".ttf");
}

quint32 GlyphIndex(const QRawFont& font, int code) {
    return font.glyphIndexesForString(QString(QChar(0xF000 + code))).value(0);
}

// The glyph's outline at `pixelSize`, moved so that its ink starts at (0, 0).
QPainterPath Normalised(const QPainterPath& path) {
    const QRectF r = path.boundingRect();
    return QTransform::fromTranslate(-r.left(), -r.top()).map(path);
}

// Ink pixels of a path drawn at its position plus a one-pixel margin.
QImage Raster(const QPainterPath& path) {
    const QRectF r = path.boundingRect();
    QImage image(static_cast<int>(std::ceil(r.right())) + 3, static_cast<int>(std::ceil(r.bottom())) + 3,
                 QImage::Format_Grayscale8);
    image.fill(0);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.translate(1, 1);
    p.fillPath(path, Qt::white);
    return image;
}

bool Ink(const QImage& image, int x, int y) {
    return x >= 0 && y >= 0 && x < image.width() && y < image.height() && qGray(image.pixel(x, y)) >= 128;
}

// Largest distance (in pixels, chessboard metric, capped) from an ink pixel of `a` to the
// nearest ink pixel of `b`, both ways; 0 when the drawings coincide.
int Distance(const QImage& a, const QImage& b) {
    const int cap = 4;
    int worst = 0;
    for (const auto& [from, to] : {std::pair{&a, &b}, std::pair{&b, &a}}) {
        for (int y = 0; y < from->height(); ++y) {
            for (int x = 0; x < from->width(); ++x) {
                if (!Ink(*from, x, y))
                    continue;
                int d = 0;
                while (d < cap) {
                    bool found = false;
                    for (int dy = -d; dy <= d && !found; ++dy)
                        for (int dx = -d; dx <= d && !found; ++dx)
                            found = Ink(*to, x + dx, y + dy);
                    if (found)
                        break;
                    ++d;
                }
                worst = std::max(worst, d);
            }
        }
    }
    return worst;
}

// One family loaded at twice its default size, where a pixel of the comparison is half a
// pixel of the sign.
struct Loaded {
    QRawFont font;
    explicit Loaded(const Family& f) : font(FontPath(f.name), 2 * f.size, QFont::PreferNoHinting) {}
    QPainterPath Path(int code) const { return font.pathForGlyph(GlyphIndex(font, code)); }
};

// A drawing of glyph b may differ from the transformed drawing of glyph a by one comparison
// pixel (half a pixel at the default size) for rounding.
constexpr int kTolerance = 1;

enum class How { LeftRight, TopBottom, Turn };
struct Relation {
    int a;
    int b;
    How how;
    double degrees; // for turns: b is a turned clockwise by this angle
};

QPainterPath Transformed(const QPainterPath& path, How how, double degrees) {
    QTransform t;
    if (how == How::LeftRight)
        t.scale(-1, 1);
    if (how == How::TopBottom)
        t.scale(1, -1);
    if (how == How::Turn)
        t.rotate(degrees); // y points down, so this turns clockwise on the page
    return Normalised(t.map(path));
}

// --- the glyph partners ------------------------------------------------------------------------

std::vector<Relation> Relations(const std::string& family) {
    std::vector<Relation> out;
    for (const SGlyphPartner& p : GlyphPartners(family)) {
        out.push_back({p.a, p.b,
                       p.how == "lr"   ? How::LeftRight
                       : p.how == "tb" ? How::TopBottom
                                       : How::Turn,
                       p.degrees});
    }
    return out;
}

// The list must reach the test: an unreadable file would pass every family without a check.
TEST(NotationFontCheck, PartnerListIsRead) {
    for (const char* family :
         {"TanzoBody", "TanzoBig", "TanzoMisc", "TanzoPins", "TanzoSpace", "TanzoLimb"}) {
        EXPECT_FALSE(Relations(family).empty()) << family;
    }
    // Partners by meaning only stay out of the glyph check: a shoulder compound flipped top to
    // bottom keeps its shoulder.
    for (const Relation& r : Relations("TanzoCBody")) {
        EXPECT_FALSE(r.a == 41 && r.b == 150);
    }
}

class NotationFont : public ::testing::TestWithParam<Family> {};

TEST_P(NotationFont, EveryCodeHasItsOwnGlyph) {
    const Family f = GetParam();
    const QRawFont font(FontPath(f.name), f.size * 100);
    ASSERT_TRUE(font.isValid()) << FontPath(f.name).toStdString();
    EXPECT_EQ(font.familyName().toStdString(), f.name);
    std::map<int, QPainterPath> seen;
    for (int code = 33; code <= 254; ++code) {
        const quint32 index = GlyphIndex(font, code);
        ASSERT_NE(index, 0u) << f.name << " has no glyph for code " << code;
        const QPainterPath path = font.pathForGlyph(index);
        EXPECT_FALSE(path.isEmpty()) << f.name << " " << code << " draws nothing";
        for (const auto& [other, otherPath] : seen)
            EXPECT_FALSE(path == otherPath) << f.name << " draws " << code << " exactly like " << other;
        seen[code] = path;
    }
}

TEST_P(NotationFont, GlyphsStandOnTheBaselineAndAdvanceByTheirInk) {
    const Family f = GetParam();
    // At 100 units per pixel of the default size, one unit of the font is one pixel here.
    const QRawFont font(FontPath(f.name), f.size * 100);
    ASSERT_TRUE(font.isValid());
    const double pixel = 100.0;
    const std::set<int> sideBearings =
        std::string(f.name) == "TanzoMisc" ? std::set<int>{79, 80, 82, 83} : std::set<int>{};
    for (int code = 33; code <= 254; ++code) {
        const quint32 index = GlyphIndex(font, code);
        const QRectF ink = font.pathForGlyph(index).boundingRect();
        const double advance = font.advancesForGlyphIndexes(QList<quint32>{index}).value(0).x();
        EXPECT_NEAR(ink.bottom(), 0.0, 1.0) << f.name << " " << code << " does not stand on the baseline";
        if (sideBearings.count(code))
            continue;
        EXPECT_NEAR(ink.left(), 0.0, 1.0) << f.name << " " << code << " does not start at x = 0";
        EXPECT_GE(advance, ink.right() - 1.0) << f.name << " " << code;
        EXPECT_LE(advance, ink.right() + pixel) << f.name << " " << code;
    }
}

// The editor narrows the white box of these TanzoMisc signs by (left, right) pixels; their side
// bearings keep the narrowed box one pixel clear of the ink, like the ordinary box.
TEST(NotationFontCheck, NarrowBoxSignsKeepTheirSideBearings) {
    const QRawFont font(FontPath("TanzoMisc"), 14 * 100);
    ASSERT_TRUE(font.isValid());
    const double pixel = 100.0;
    struct Bearings {
        int code, left, right;
    };
    for (const Bearings b :
         {Bearings{79, 2, 2}, Bearings{80, 2, 2}, Bearings{82, 2, 3}, Bearings{83, 2, 3}}) {
        const quint32 index = GlyphIndex(font, b.code);
        const QRectF ink = font.pathForGlyph(index).boundingRect();
        const double advance = font.advancesForGlyphIndexes(QList<quint32>{index}).value(0).x();
        EXPECT_NEAR(ink.left(), b.left * pixel, 1.0) << "TanzoMisc " << b.code << " left bearing";
        EXPECT_GE(advance - ink.right(), b.right * pixel - 1.0) << "TanzoMisc " << b.code << " right bearing";
        EXPECT_LT(advance - ink.right(), (b.right + 1) * pixel) << "TanzoMisc " << b.code << " right bearing";
    }
}

TEST_P(NotationFont, PartnersAreMirroredOrTurnedCopies) {
    const Family f = GetParam();
    const Loaded loaded(f);
    ASSERT_TRUE(loaded.font.isValid());
    for (const Relation& r : Relations(f.name)) {
        const QImage expected = Raster(Transformed(loaded.Path(r.a), r.how, r.degrees));
        const QImage actual = Raster(Normalised(loaded.Path(r.b)));
        const char* how = r.how == How::LeftRight   ? "left-right mirror"
                          : r.how == How::TopBottom ? "top-bottom mirror"
                                                    : "turn";
        EXPECT_LE(Distance(expected, actual), kTolerance)
            << f.name << " " << r.b << " is not the " << how << " of " << r.a << " (" << r.degrees << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(AllFamilies, NotationFont, ::testing::ValuesIn(kFamilies),
                         [](const auto& info) { return std::string(info.param.name); });

// The comparison itself must see a wrong partner: a glyph is not its own left-right mirror
// when it points sideways.
TEST(NotationFontCheck, DistanceSeesADifferentGlyph) {
    const Loaded pins(Family{"TanzoPins", 16});
    const QImage right = Raster(Normalised(pins.Path(37))); // black pin pointing right
    EXPECT_EQ(Distance(right, right), 0);
    EXPECT_GT(Distance(Raster(Transformed(pins.Path(37), How::LeftRight, 0)), right), kTolerance);
}

// --- compound body signs -------------------------------------------------------------------------

// The part of `image` inside `rows`, cut down to its ink with a one-pixel margin, so that parts
// cut from different drawings compare by shape alone. `inkLeft` receives the ink's left column.
QImage InkOf(const QImage& image, int firstRow, int endRow, int* inkLeft = nullptr) {
    int x0 = image.width(), x1 = -1, y0 = endRow, y1 = -1;
    for (int y = std::max(0, firstRow); y < std::min(endRow, image.height()); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (Ink(image, x, y)) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (inkLeft)
        *inkLeft = x0;
    if (x1 < 0)
        return QImage(1, 1, QImage::Format_Grayscale8);
    QImage out(x1 - x0 + 3, y1 - y0 + 3, QImage::Format_Grayscale8);
    out.fill(0);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            out.setPixel(x - x0 + 1, y - y0 + 1, image.pixel(x, y));
    return out;
}

int InkRows(const QImage& image) {
    int first = -1, last = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (Ink(image, x, y)) {
                if (first < 0)
                    first = y;
                last = y;
            }
    return first < 0 ? 0 : last - first + 1;
}

struct Part {
    bool limb; // a TanzoLimb glyph, else TanzoBody
    int code;
};

// The surfaces palette's compounds: the waiting sign (drawn on top) and, per button message,
// the compound code; the button's own sign is drawn below. 104 and 115 make the compounds of
// 105 and 109, so the rows are those signs.
const std::map<int, Part> kButtons = {
    {5906, {true, 99}},   {5910, {false, 33}},  {5954, {false, 34}},  {5941, {false, 43}},
    {5944, {false, 46}},  {5945, {false, 47}},  {5913, {false, 39}},  {5957, {false, 40}},
    {5914, {false, 41}},  {5958, {false, 42}},  {5948, {false, 105}}, {5916, {false, 107}},
    {5917, {false, 108}}, {5918, {false, 109}}, {5929, {false, 58}},  {5930, {false, 59}},
    {5931, {false, 60}},  {5932, {false, 61}},  {5933, {false, 62}},  {5920, {false, 48}},
    {5921, {false, 50}},  {5922, {false, 52}},  {5923, {false, 54}},  {5924, {false, 56}},
    {5959, {false, 49}},  {5960, {false, 51}},  {5961, {false, 53}},  {5962, {false, 55}},
    {5963, {false, 57}}};

const std::map<int, std::map<int, int>> kCompounds = {
    {33,
     {{5916, 151},
      {5917, 155},
      {5918, 153},
      {5929, 157},
      {5930, 159},
      {5931, 161},
      {5932, 163},
      {5933, 165}}},
    {34,
     {{5916, 150},
      {5917, 154},
      {5918, 152},
      {5929, 156},
      {5930, 158},
      {5931, 160},
      {5932, 162},
      {5933, 164}}},
    {43,
     {{5916, 143},
      {5917, 144},
      {5918, 142},
      {5929, 145},
      {5930, 146},
      {5931, 147},
      {5932, 148},
      {5933, 149},
      {5948, 141}}},
    {48, {{5948, 178}}},
    {49, {{5948, 179}}},
    {50, {{5948, 180}}},
    {51, {{5948, 181}}},
    {52, {{5948, 182}}},
    {53, {{5948, 183}}},
    {54, {{5948, 184}}},
    {55, {{5948, 185}}},
    {56, {{5948, 186}}},
    {57, {{5948, 187}}},
    {58,
     {{5906, 79},
      {5910, 78},
      {5916, 80},
      {5918, 81},
      {5930, 82},
      {5931, 83},
      {5932, 84},
      {5933, 85},
      {5941, 86},
      {5948, 76},
      {5954, 77}}},
    {59,
     {{5906, 90},
      {5910, 89},
      {5916, 91},
      {5918, 92},
      {5929, 93},
      {5931, 94},
      {5932, 95},
      {5933, 96},
      {5941, 97},
      {5948, 87},
      {5954, 88}}},
    {60,
     {{5906, 101},
      {5910, 100},
      {5916, 102},
      {5918, 103},
      {5929, 104},
      {5930, 105},
      {5932, 106},
      {5933, 107},
      {5941, 108},
      {5948, 98},
      {5954, 99}}},
    {61,
     {{5906, 116},
      {5910, 115},
      {5913, 111},
      {5914, 113},
      {5916, 117},
      {5918, 118},
      {5929, 119},
      {5930, 120},
      {5931, 121},
      {5933, 122},
      {5941, 123},
      {5948, 109},
      {5954, 114},
      {5957, 110},
      {5958, 112}}},
    {62,
     {{5906, 131},
      {5910, 130},
      {5913, 126},
      {5914, 128},
      {5916, 132},
      {5918, 133},
      {5929, 134},
      {5930, 135},
      {5931, 136},
      {5932, 137},
      {5941, 138},
      {5944, 139},
      {5945, 140},
      {5948, 124},
      {5954, 129},
      {5957, 125},
      {5958, 127}}},
    {105,
     {{5916, 33},
      {5917, 35},
      {5918, 34},
      {5920, 168},
      {5921, 170},
      {5922, 172},
      {5923, 174},
      {5924, 176},
      {5929, 36},
      {5930, 37},
      {5931, 38},
      {5932, 39},
      {5933, 40},
      {5941, 166},
      {5959, 169},
      {5960, 171},
      {5961, 173},
      {5962, 175},
      {5963, 177}}},
    {107,
     {{5906, 43},
      {5910, 42},
      {5917, 45},
      {5918, 44},
      {5922, 188},
      {5923, 190},
      {5929, 46},
      {5930, 47},
      {5931, 48},
      {5932, 49},
      {5933, 50},
      {5941, 51},
      {5948, 167},
      {5954, 41},
      {5961, 189},
      {5962, 191}}},
    {108,
     {{5906, 67},
      {5910, 66},
      {5916, 68},
      {5918, 69},
      {5929, 70},
      {5930, 71},
      {5931, 72},
      {5932, 73},
      {5933, 74},
      {5941, 75},
      {5948, 64},
      {5954, 65}}},
    {109,
     {{5906, 55},
      {5910, 54},
      {5916, 56},
      {5917, 57},
      {5929, 58},
      {5930, 59},
      {5931, 60},
      {5932, 61},
      {5933, 62},
      {5941, 63},
      {5948, 52},
      {5954, 53}}},
};

class CompoundBody : public ::testing::Test {
protected:
    // All three at twice their default size, so a part of a compound has the size of its sign.
    const Loaded cbody{Family{"TanzoCBody", 32}};
    const Loaded body{Family{"TanzoBody", 15}};
    const Loaded limb{Family{"TanzoLimb", 15}};

    QImage Sign(Part p) const { return Raster(Normalised((p.limb ? limb : body).Path(p.code))); }

    // How far the top and bottom parts of `compound` are from the signs `top` and `bottom`,
    // and how far apart the parts' centres are across; fails when the parts overlap.
    void Compare(int compound, Part top, Part bottom, int* topDistance, int* bottomDistance,
                 int* offCentre) const {
        const QImage c = Raster(Normalised(cbody.Path(compound)));
        const QImage a = Sign(top), b = Sign(bottom);
        const int ha = InkRows(a), hb = InkRows(b), hc = InkRows(c);
        ASSERT_LT(ha + hb, hc) << "the parts of " << compound << " do not stand apart";
        const QImage ca = InkOf(c, 0, 1 + ha), cb = InkOf(c, 1 + hc - hb, c.height());
        *topDistance = Distance(ca, InkOf(a, 0, a.height()));
        *bottomDistance = Distance(cb, InkOf(b, 0, b.height()));
        int leftA = 0, leftB = 0;
        InkOf(c, 0, 1 + ha, &leftA);
        InkOf(c, 1 + hc - hb, c.height(), &leftB);
        *offCentre = std::abs((2 * leftA + ca.width()) - (2 * leftB + cb.width())) / 2;
    }
};

TEST_F(CompoundBody, PartsAreTheSignsTheyAreMadeOfCentredOneAboveTheOther) {
    ASSERT_TRUE(cbody.font.isValid() && body.font.isValid() && limb.font.isValid());
    std::set<int> seen;
    for (const auto& [queued, row] : kCompounds) {
        for (const auto& [message, code] : row) {
            seen.insert(code);
            int top = 0, bottom = 0, off = 0;
            Compare(code, Part{false, queued}, kButtons.at(message), &top, &bottom, &off);
            EXPECT_LE(top, kTolerance) << "TanzoCBody " << code << ": top part is not TanzoBody " << queued;
            EXPECT_LE(bottom, kTolerance)
                << "TanzoCBody " << code << ": bottom part is not sign of " << message;
            EXPECT_LE(off, kTolerance) << "TanzoCBody " << code << ": parts are not centred on each other";
        }
    }
    EXPECT_EQ(seen.size(), 159u); // every code 33-191 is a compound
    EXPECT_EQ(*seen.begin(), 33);
    EXPECT_EQ(*seen.rbegin(), 191);
}

// The comparison sees a wrong part: 151 is the right shoulder over the chest sign, not the left.
TEST_F(CompoundBody, ComparisonSeesTheOtherShoulder) {
    int top = 0, bottom = 0, off = 0;
    Compare(151, Part{false, 34}, Part{false, 107}, &top, &bottom, &off);
    EXPECT_GT(top, kTolerance);
    EXPECT_LE(bottom, kTolerance);
}

} // namespace
