#include "QDTextFont.h"

#include "FontRegistry.h"
#include "Geometry.h"
#include "MacRoman.h"

#include <QFont>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRawFont>
#include <QTransform>
#include <QtDebug>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

struct QDTextFont::Face {
    std::string family;
    SInt16 pixelSize = QDTextFont::kDefaultSize;
    Style face = normal;
    bool symbol = false;
    QRawFont raw;             // the shapes' font
    bool synthBold = false;   // bold made from the plain outlines
    bool synthItalic = false; // italic made by slanting
    SInt32 extra = 0;         // pixels the face adds to every character
    struct SShapes;
    std::shared_ptr<const SShapes> shapes;
    // The face's metrics, asked for at every line a text lays out and worked out once.
    mutable std::optional<FontInfo> info;

    // A character as the face draws it: a key below 256 is one of the font's own codes, a key
    // from kBeyondCodes on the code point key - kBeyondCodes, which no code stands for.
    static constexpr char32_t kBeyondCodes = 256;

    char32_t KeyOf(char32_t code) const;
    quint32 Glyph(char32_t key) const;
    SInt32 Advance(char32_t key) const;
    const QPainterPath& GlyphPath(char32_t key) const;
};

// What the faces of a family at a size draw with: the font system's font, bold and italic only as a
// font file of the family has them, its glyph table, advances and outlines. Underline, outline,
// shadow, condense, extend and made-up bold and italic are all worked from these, so the faces
// that differ only in them share one: the family is resolved, and each glyph outlined, once.
struct QDTextFont::Face::SShapes {
    bool symbol = false;
    QRawFont raw;
    bool fileBold = false, fileItalic = false; // what the font file itself is
    bool standIn = false;                      // another family's font drawn for the one asked for
    // The font system makes this font at any other size exactly as it would resolve the family
    // there (ScalesAlike): other sizes are made from it.
    bool scales = false;
    std::array<quint32, 256> glyphs{};
    std::array<SInt32, 256> advances{};
    // Outlines of the glyphs drawn so far: the font system works each one out anew (hinting
    // program and all), and a score draws the same few glyphs thousands of times.
    mutable std::array<QPainterPath, 256> paths;
    mutable std::array<bool, 256> pathKnown{};
    // The same font made for one-bit pixels with its hinting (HintedForPixels), made when first drawn.
    mutable std::optional<QRawFont> hinted;

    // Characters that none of the 256 codes stands for, looked up by code point as runs bring
    // them (a turned text keeps any Unicode text).
    struct SBeyond {
        quint32 glyph = 0;
        SInt32 advance = 0;
        mutable std::optional<QPainterPath> path;
    };
    mutable std::map<char32_t, SBeyond> beyond;

    const SBeyond& Beyond(char32_t code) const;
    char32_t KeyOf(char32_t code) const;
    const QRawFont& HintedForPixels() const;
    quint32 Glyph(char32_t key) const {
        return key < kBeyondCodes ? glyphs[key] : Beyond(key - kBeyondCodes).glyph;
    }
    SInt32 Advance(char32_t key) const {
        return key < kBeyondCodes ? advances[key] : Beyond(key - kBeyondCodes).advance;
    }
    const QPainterPath& GlyphPath(char32_t key) const {
        if (key >= kBeyondCodes) {
            const SBeyond& b = Beyond(key - kBeyondCodes);
            if (!b.path) {
                b.path = raw.pathForGlyph(b.glyph);
            }
            return *b.path;
        }
        if (!pathKnown[key]) {
            paths[key] = raw.pathForGlyph(glyphs[key]);
            pathKnown[key] = true;
        }
        return paths[key];
    }
};

inline char32_t QDTextFont::Face::KeyOf(char32_t code) const {
    return shapes->KeyOf(code);
}
inline quint32 QDTextFont::Face::Glyph(char32_t key) const {
    return shapes->Glyph(key);
}
inline SInt32 QDTextFont::Face::Advance(char32_t key) const {
    return shapes->Advance(key);
}
inline const QPainterPath& QDTextFont::Face::GlyphPath(char32_t key) const {
    return shapes->GlyphPath(key);
}

namespace {

// The turn of a run about its pen; quarters counter-clockwise on a surface whose v grows downwards.
QTransform Turned(const QDTextRun& run) {
    const int quarters = run.quarterTurns & 3;
    if (quarters == 0) {
        return QTransform();
    }
    return QTransform()
        .translate(run.pen.h, run.pen.v)
        .rotate(-90.0 * quarters)
        .translate(-run.pen.h, -run.pen.v);
}

// Slant of made-up italics: a pixel to the right for every four above the baseline.
constexpr double kSlant = 0.25;

UInt16 BigEndian16(const QByteArray& table, int offset) {
    if (table.size() < offset + 2) {
        return 0;
    }
    return UInt16((UInt8(table[offset]) << 8) | UInt8(table[offset + 1]));
}

// What the font file itself is: its head table's style bits and its weight class.
void FileStyle(const QRawFont& raw, bool& isBold, bool& isItalic) {
    const UInt16 macStyle = BigEndian16(raw.fontTable("head"), 44);
    const UInt16 weightClass = BigEndian16(raw.fontTable("OS/2"), 4);
    isBold = (macStyle & 1) != 0 || weightClass >= 600;
    isItalic = (macStyle & 2) != 0 || raw.style() != QFont::StyleNormal;
}

QRawFont Resolve(const std::string& family, SInt16 pixelSize, bool wantBold, bool wantItalic) {
    QFont font(QString::fromStdString(family));
    font.setPixelSize(pixelSize);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::NoAntialias));
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setBold(wantBold);
    font.setItalic(wantItalic);
    return QRawFont::fromFont(font);
}

// raw's font file at raw's size, made by the font system for one-bit pixels with the font's own
// hinting: its stems and bars are fitted to whole pixels, so that none of them falls between two
// rows or columns of pixel centres and vanishes. The metrics stay raw's (widths, ascent): only
// the glyphs' pixels come from here.
QRawFont HintedLike(const QRawFont& raw) {
    QFont font(raw.familyName());
    font.setStyleName(raw.styleName());
    font.setPixelSize(std::max(1, int(std::lround(raw.pixelSize()))));
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::NoAntialias));
    font.setHintingPreference(QFont::PreferFullHinting);
    QRawFont hinted = QRawFont::fromFont(font);
    // Glyph numbers are the file's: another file (or none) would draw other glyphs.
    if (!hinted.isValid() || hinted.familyName() != raw.familyName() ||
        hinted.styleName() != raw.styleName()) {
        return QRawFont();
    }
    return hinted;
}

// The glyphs of all 256 codes and their advances.
void FillGlyphTable(QDTextFont::Face::SShapes& shapes) {
    // All 256 codes looked up in one call: each character is looked up alone, none of them
    // being half of a surrogate pair.
    std::array<QChar, 256> codes;
    for (int b = 0; b < 256; ++b) {
        codes[size_t(b)] =
            QChar(char16_t(shapes.symbol ? char32_t(0xF000 + b) : MacRomanToUnicode(UInt8(b))));
    }
    int found = int(codes.size());
    if (!shapes.raw.glyphIndexesForChars(codes.data(), int(codes.size()), shapes.glyphs.data(), &found) ||
        found != int(codes.size())) {
        shapes.glyphs.fill(0);
    }
    QList<quint32> glyphs(shapes.glyphs.begin(), shapes.glyphs.end());
    const QList<QPointF> advances = shapes.raw.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics);
    for (int b = 0; b < 256 && b < advances.size(); ++b) {
        const bool missing = shapes.symbol && shapes.glyphs[size_t(b)] == 0;
        shapes.advances[size_t(b)] = missing ? 0 : SInt32(std::lround(advances[b].x()));
    }
}

// Whether the font system would make raw's font at every other size from the same file with the
// same settings, so that the font resolved at one size serves for all. That holds for outline fonts
// in the sfnt formats, with one exception: the font system makes up bold for a file asked for bold
// that is lighter than bold, but only below a certain size.
bool ScalesAlike(const QRawFont& raw, bool askedBold) {
    if (!raw.isValid() || raw.fontTable("head").isEmpty() ||
        !QFontDatabase::isSmoothlyScalable(raw.familyName(), raw.styleName())) {
        return false;
    }
    const QByteArray os2 = raw.fontTable("OS/2");
    return !askedBold || os2.isEmpty() || BigEndian16(os2, 4) >= 700;
}

// Resolved shapes by family, size and the bold and italic asked of the font system, kept as the
// faces are (see FindFace), with the activation they were resolved under. The glyph table is
// filled when a face first draws with them: the shapes asked for bold or italic that the family's
// files lack only tell that the face must make them up.
constexpr size_t kMostShapes = 1024;

std::shared_ptr<QDTextFont::Face::SShapes> FindShapes(const std::string& family, SInt16 pixelSize, bool bold,
                                                      bool italic, bool drawn) {
    using Key = std::tuple<std::string, SInt16, bool, bool>;
    struct Entry {
        std::shared_ptr<QDTextFont::Face::SShapes> shapes;
        size_t generation = 0;
        bool tableFilled = false;
    };
    static auto* cache = new std::map<Key, Entry>;
    const size_t generation = FontRegistry::ActivationGeneration();
    Key key{family, pixelSize, bold, italic};
    auto it = cache->find(key);
    if (it == cache->end() || (it->second.shapes->standIn && it->second.generation != generation)) {
        // The family in this face at another size, resolved under this activation.
        using SizesKey = std::tuple<std::string, bool, bool>;
        struct SSized {
            std::shared_ptr<const QDTextFont::Face::SShapes> shapes;
            size_t generation = 0;
        };
        static auto* sized = new std::map<SizesKey, SSized>;
        auto other = sized->find(SizesKey{family, bold, italic});
        auto shapes = std::make_shared<QDTextFont::Face::SShapes>();
        if (other != sized->end() && other->second.generation == generation && other->second.shapes->scales) {
            const QDTextFont::Face::SShapes& like = *other->second.shapes;
            shapes->symbol = like.symbol;
            shapes->raw = like.raw;
            shapes->raw.setPixelSize(pixelSize);
            shapes->fileBold = like.fileBold;
            shapes->fileItalic = like.fileItalic;
            shapes->standIn = like.standIn;
            shapes->scales = true;
        } else {
            shapes->symbol = FontRegistry::IsSymbolFamily(family);
            shapes->raw = Resolve(family, pixelSize, bold, italic);
            FileStyle(shapes->raw, shapes->fileBold, shapes->fileItalic);
            shapes->standIn =
                !shapes->raw.isValid() ||
                shapes->raw.familyName().compare(QString::fromStdString(family), Qt::CaseInsensitive) != 0;
            shapes->scales = ScalesAlike(shapes->raw, bold);
            if (sized->size() >= kMostShapes) {
                sized->clear();
            }
            (*sized)[SizesKey{family, bold, italic}] = SSized{shapes, generation};
        }
        Entry entry{std::move(shapes), generation, false};
        if (it != cache->end()) {
            it->second = std::move(entry);
        } else {
            if (cache->size() >= kMostShapes) {
                cache->clear();
            }
            it = cache->emplace(std::move(key), std::move(entry)).first;
        }
    }
    if (drawn && !it->second.tableFilled) {
        FillGlyphTable(*it->second.shapes);
        it->second.tableFilled = true;
    }
    return it->second.shapes;
}

std::shared_ptr<const QDTextFont::Face> MakeFace(const std::string& family, SInt16 size, Style face) {
    auto f = std::make_shared<QDTextFont::Face>();
    f->family = family;
    f->pixelSize = size > 0 ? size : QDTextFont::kDefaultSize;
    f->face = face;
    const bool wantBold = (face & bold) != 0, wantItalic = (face & italic) != 0;
    std::shared_ptr<QDTextFont::Face::SShapes> shapes =
        FindShapes(family, f->pixelSize, wantBold, wantItalic, false);
    f->synthBold = wantBold && !shapes->fileBold;
    f->synthItalic = wantItalic && !shapes->fileItalic;
    // Made-up styles start from the plain outlines, so that nothing is emboldened twice.
    shapes = FindShapes(family, f->pixelSize, wantBold && !f->synthBold, wantItalic && !f->synthItalic, true);
    f->symbol = shapes->symbol;
    f->raw = shapes->raw;
    f->shapes = std::move(shapes);
    f->extra = (f->synthBold ? 1 : 0) + ((face & outline) ? 1 : 0) + ((face & shadow) ? 2 : 0) -
               ((face & condense) ? 1 : 0) + ((face & extend) ? 1 : 0);
    return f;
}

// A text can hold any number of different characters (a damaged file, every one of them): past
// this many a face lets go of those it looked up and looks them up again as they come.
constexpr size_t kMostBeyond = 4096;

} // namespace

const QDTextFont::Face::SShapes::SBeyond& QDTextFont::Face::SShapes::Beyond(char32_t code) const {
    if (const auto it = beyond.find(code); it != beyond.end()) {
        return it->second;
    }
    if (beyond.size() >= kMostBeyond) {
        beyond.clear();
    }
    SBeyond b;
    const QList<quint32> indexes = raw.glyphIndexesForString(QString::fromUcs4(&code, 1));
    b.glyph = indexes.isEmpty() ? 0 : indexes.first();
    const QList<QPointF> advance =
        raw.advancesForGlyphIndexes(QList<quint32>{b.glyph}, QRawFont::UseDesignMetrics);
    const bool missing = symbol && b.glyph == 0;
    b.advance = missing || advance.isEmpty() ? 0 : SInt32(std::lround(advance.first().x()));
    return beyond.emplace(code, std::move(b)).first->second;
}

const QRawFont& QDTextFont::Face::SShapes::HintedForPixels() const {
    if (!hinted) {
        // A TrueType font without a hinting program is not fitted to the pixels by the font
        // system either (it leaves such fonts as their outlines): its pixels are worked out here.
        const bool unfitted = !raw.fontTable("glyf").isEmpty() && raw.fontTable("fpgm").isEmpty() &&
                              raw.fontTable("prep").isEmpty();
        hinted = symbol || !raw.isValid() || unfitted ? QRawFont() : HintedLike(raw);
    }
    return *hinted;
}

char32_t QDTextFont::Face::SShapes::KeyOf(char32_t code) const {
    if (symbol && code >= 0xF000 && code <= 0xF0FF) {
        return code - 0xF000;
    }
    unsigned char byte = 0;
    if (UnicodeToMacRoman(code, byte)) {
        return byte;
    }
    return code + kBeyondCodes;
}

namespace {

// Resolved faces, kept for the life of the process (reachable, so never reported as a leak). A face
// drawn with a stand-in because the font system lacks its family is kept too, with the activation
// it was resolved under: activating fonts later resolves it again, so a family that arrives then
// takes effect, while a score full of text in a missing family does not resolve it on every run.
// Damaged files can name any number of families and sizes: past kMostFaces the faces kept are let
// go (those in use live on with their users) and resolved again when next asked for.
constexpr size_t kMostFaces = 1024;

std::shared_ptr<const QDTextFont::Face> FindFace(const std::string& family, SInt16 size, Style face) {
    using Key = std::tuple<std::string, SInt16, Style>;
    struct Entry {
        std::shared_ptr<const QDTextFont::Face> face;
        bool standIn = false;
        size_t generation = 0;
    };
    using Cache = std::map<Key, Entry>;
    static auto* cache = new Cache;
    // Text is measured and drawn a character or a run at a time in one face: the face asked for
    // last is looked at before the map.
    static Cache::iterator last = cache->end();
    const Key key{family, size > 0 ? size : QDTextFont::kDefaultSize, face};
    const size_t generation = FontRegistry::ActivationGeneration();
    auto it = last != cache->end() && last->first == key ? last : cache->find(key);
    if (it != cache->end() && (!it->second.standIn || it->second.generation == generation)) {
        last = it;
        return it->second.face;
    }
    auto f = MakeFace(family, size, face);
    Entry entry{f, f->shapes->standIn, generation};
    if (it != cache->end()) {
        it->second = std::move(entry);
    } else {
        if (cache->size() >= kMostFaces) {
            cache->clear();
        }
        it = cache->emplace(key, std::move(entry)).first;
    }
    last = it;
    return f;
}

// Metrics of the largest sizes pass what 16 bits hold in some families: they stop at the largest.
SInt16 Ceil(double x) {
    return SInt16(std::clamp(std::ceil(x - 1e-3), -32768.0, 32767.0));
}

SInt32 WidthOf(const QDTextFont::Face& f, char32_t key) {
    if (f.symbol && f.Glyph(key) == 0) {
        return 0;
    }
    return std::max(f.Advance(key) + f.extra, 0);
}

// Calls visit with the face's key of each character of the run, in order.
template <typename Visit> void ForEachKey(const QDTextFont::Face& f, const QDTextRun& run, Visit&& visit) {
    if (run.chars.empty()) {
        for (const char c : run.bytes) {
            visit(char32_t(UInt8(c)));
        }
        return;
    }
    for (const char32_t code : run.chars) {
        visit(f.KeyOf(code));
    }
}

} // namespace

namespace {

// Text asks for its faces by family number, run after run and text after text, and a score's
// texts use few: the faces asked for last are kept by number with the registry's count of
// changes they were found under, which spares finding the family's name and looking it up.
std::shared_ptr<const QDTextFont::Face> FaceByNumber(SInt16 number, SInt16 size, Style face) {
    struct SRecent {
        SInt16 number = 0;
        SInt16 size = 0;
        Style face = normal;
        std::shared_ptr<const QDTextFont::Face> found; // none: the place is free
    };
    constexpr size_t kRecent = 4;
    // Kept for the life of the process, as the faces are (see FindFace).
    static auto* recent = new std::array<SRecent, kRecent>;
    static size_t version = 0;
    static size_t next = 0;
    FontRegistry& registry = FontRegistry::Shared();
    const size_t now = registry.DrawingFamiliesVersion();
    if (now != version) {
        recent->fill(SRecent{});
        version = now;
    }
    for (const SRecent& r : *recent) {
        if (r.found && r.number == number && r.size == size && r.face == face) {
            return r.found;
        }
    }
    SRecent& place = (*recent)[next];
    next = (next + 1) % kRecent;
    place = SRecent{number, size, face, FindFace(registry.DrawingFamily(number), size, face)};
    return place.found;
}

} // namespace

QDTextFont::QDTextFont(SInt16 fontNumber, SInt16 size, Style face)
    : mFace(FaceByNumber(fontNumber, size, face)) {}

QDTextFont::QDTextFont(const QDTextRun& run)
    : mFace(
          FindFace(run.fontName.empty() ? FontRegistry::Shared().DrawingFamily(run.fontNumber) : run.fontName,
                   run.size, run.face)) {}

QDTextFont::~QDTextFont() = default;
QDTextFont::QDTextFont(const QDTextFont&) = default;
QDTextFont& QDTextFont::operator=(const QDTextFont&) = default;

const std::string& QDTextFont::Family() const {
    return mFace->family;
}
SInt16 QDTextFont::PixelSize() const {
    return mFace->pixelSize;
}
bool QDTextFont::IsSymbol() const {
    return mFace->symbol;
}

bool QDTextFont::IsRealSize() const {
    const QString family = QString::fromStdString(mFace->family);
    return QFontDatabase::isScalable(family) ||
           QFontDatabase::smoothSizes(family, QString()).contains(mFace->pixelSize);
}

FontInfo QDTextFont::Info() const {
    if (!mFace->info) {
        const QRawFont& raw = mFace->raw;
        FontInfo info;
        info.ascent = Ceil(raw.ascent());
        info.descent = Ceil(raw.descent());
        info.widMax = SInt16(Ceil(raw.maxCharWidth()) + std::max(mFace->extra, 0));
        info.leading = SInt16(std::lround(raw.leading()));
        mFace->info = info;
    }
    return *mFace->info;
}

bool QDTextFont::HasGlyph(UInt8 byte) const {
    return mFace->shapes->glyphs[byte] != 0;
}

SInt32 QDTextFont::CharWidth(UInt8 byte) const {
    return WidthOf(*mFace, byte);
}

SInt32 QDTextFont::TextWidth(std::string_view bytes) const {
    SInt32 width = 0;
    for (const char c : bytes) {
        width += CharWidth(UInt8(c));
    }
    return width;
}

SInt32 QDTextFont::RunWidth(const QDTextRun& run) const {
    SInt32 width = 0;
    ForEachKey(*mFace, run, [&](char32_t key) { width += WidthOf(*mFace, key); });
    return width;
}

bool QDTextFont::GlyphBounds(UInt8 byte, Rect& bounds) const {
    bounds = Rect{};
    const quint32 glyph = mFace->shapes->glyphs[byte];
    if (glyph == 0 && mFace->symbol) {
        return false;
    }
    const QRectF ink = mFace->GlyphPath(byte).boundingRect();
    if (ink.isEmpty()) {
        return false;
    }
    bounds = Rect{SInt32(std::floor(ink.top() + 1e-3)), SInt32(std::floor(ink.left() + 1e-3)),
                  SInt32(std::ceil(ink.bottom() - 1e-3)), SInt32(std::ceil(ink.right() - 1e-3))};
    return true;
}

namespace {

// A run's ink before it is turned, in layers: the glyphs (with a hollow face, the glyphs grown by
// a ring, and for the shadow that again one pixel down and to the right), less the solid glyphs
// when hollow, plus the underline.
struct SInk {
    QPainterPath solid;
    std::vector<QPainterPath> grown; // empty unless hollow
    QPainterPath line;
    // Solid glyphs drawn from the font's own one-bit pixels instead of their outlines (for
    // pixels only): the glyph numbers in hintedFont, their origins, and where their ink can lie.
    QRawFont hintedFont;
    QList<quint32> hintedGlyphs;
    QList<QPointF> hintedAt;
    QRectF hintedBounds;
    // Solid roman glyphs filled for pixels from small outlines that nothing fitted to them: a
    // stroke that misses every pixel centre across it still gets the pixel at its middle (see
    // MaskOf), so that no stem or bar thinner than a pixel vanishes between two rows or columns.
    bool keepThinStrokes = false;
    bool Empty() const { return solid.isEmpty() && line.isEmpty() && hintedGlyphs.isEmpty(); }
};

// What a run's ink is made for: outlines (printers, pictures), or pixels without smoothing, where
// small text takes the font's hinted one-bit glyphs, or, from a font without hinting, its filled
// outlines with a line of pixels kept for every stroke thinner than a pixel: filling an outline
// that was not fitted to the pixels loses every stem or bar thinner than a pixel that falls between
// pixel centres (a 10 point "n" without a stem, a "t" without its bar).
enum class EInkUse : UInt8 { outlines, pixels };

// How far a hinted glyph's pixels may lie beyond its outline's bounds: hinting moves edges to
// whole pixels, by less than one.
constexpr double kHintedBeyondOutline = 2.0;

// How far a glyph's ink, with every face, may stray from its cell: less than an em (overhanging and
// slanted glyphs, the hollow faces' rings and shadows).
SInt32 StrayMargin(const QDTextFont::Face& f) {
    return SInt32(f.pixelSize) + 4;
}

bool IsHollow(const QDTextFont::Face& f) {
    return (f.face & (outline | shadow)) != 0;
}

// How far the ink of a glyph may lie beyond its outline's bounds: its bold copy a pixel to the
// right; a hollow face's ring (a stroke two pixels wide, with its corners) and the shadow one pixel
// down and to the right of it. Generous: it only decides which glyphs are looked at.
double InkBeyondOutline(const QDTextFont::Face& f) {
    return (IsHollow(f) ? 6.0 : 2.0) + (f.synthBold ? 1.0 : 0.0);
}

// Whether the ink of the glyph key, its cell at x on the baseline v, can meet seen.
bool GlyphInkMayMeet(const QDTextFont::Face& f, char32_t key, SInt32 x, SInt32 v, const QTransform& slant,
                     const QRectF& seen) {
    const QPainterPath& path = f.GlyphPath(key);
    if (path.isEmpty()) {
        return false;
    }
    const double beyond = InkBeyondOutline(f);
    const QRectF ink = slant.mapRect(path.boundingRect()).translated(x, v);
    return ink.adjusted(-beyond, -beyond, beyond, beyond).intersects(seen);
}

// The underline of a run whose glyphs end at x.
QRectF UnderlineOf(const QDTextFont::Face& f, const QDTextRun& run, SInt32 x) {
    const double below = std::max(1.0, std::round(f.raw.underlinePosition()));
    const double thick = std::max(1.0, std::round(f.raw.lineThickness()));
    return QRectF(run.pen.h, run.pen.v + below, x - run.pen.h, thick);
}

// Adds from to path moved by (dx, dy): the elements path.addPath(from.translated(dx, dy)) adds,
// without a moved copy of every glyph's outline.
void AddMoved(QPainterPath& path, const QPainterPath& from, qreal dx, qreal dy) {
    if (from.isEmpty()) {
        return;
    }
    path.addPath(from);
    if (dx == 0 && dy == 0) {
        return; // as translated() leaves it, signed zeros and all
    }
    for (int i = path.elementCount() - from.elementCount(); i < path.elementCount(); ++i) {
        const QPainterPath::Element& e = path.elementAt(i);
        path.setElementPositionAt(i, e.x + dx, e.y + dy);
    }
}

// The font whose hinted one-bit glyphs draw the face's glyphs on pixels; none (not valid) where
// the outlines are filled. Hollow faces are grown from the outlines and slanted ones are sheared:
// both stay outlines.
QRawFont HintedPixelsFont(const QDTextFont::Face& f) {
    return IsHollow(f) || f.synthItalic ? QRawFont() : f.shapes->HintedForPixels();
}

// With seen (the part of the upright run that can be seen), the glyphs whose ink cannot reach it
// are left out: a long run at a large size has outlines far bigger than any port.
SInk InkOf(const QDTextFont::Face& f, const QDTextRun& run, const QRectF* seen = nullptr,
           EInkUse use = EInkUse::outlines) {
    SInk ink;
    ink.solid.setFillRule(Qt::WindingFill);
    const QTransform slant = f.synthItalic ? QTransform(1, 0, -kSlant, 1, 0, 0) : QTransform();
    const SInt32 margin = StrayMargin(f);
    const bool hollow = IsHollow(f);
    if (use == EInkUse::pixels) {
        ink.hintedFont = HintedPixelsFont(f);
    }
    const bool hinted = ink.hintedFont.isValid();
    // From this size on every stroke of a text face is wider than a pixel.
    constexpr SInt16 kLargestThinStrokes = 48;
    ink.keepThinStrokes =
        use == EInkUse::pixels && !hollow && !f.symbol && !hinted && f.pixelSize <= kLargestThinStrokes;
    // The glyphs drawn and where, gathered first so that the outline grows once.
    struct SPlaced {
        QPainterPath shape;
        SInt32 x;
    };
    std::vector<SPlaced> placed;
    int elements = 1;
    SInt32 x = run.pen.h;
    ForEachKey(f, run, [&](char32_t key) {
        if (f.symbol && f.Glyph(key) == 0) {
            qDebug(
                "Text: the font %s has no glyph for code %u; nothing drawn", f.family.c_str(),
                unsigned(key < QDTextFont::Face::kBeyondCodes ? key : key - QDTextFont::Face::kBeyondCodes));
            return;
        }
        const SInt32 width = WidthOf(f, key);
        if (seen != nullptr && (x + width + margin <= seen->left() || seen->right() <= x - margin)) {
            x += width;
            return;
        }
        // A solid glyph whose ink cannot meet what is seen covers no pixel centre there, and a
        // closed outline adds nothing to the winding of a point outside it. Hollow faces outline
        // their glyphs together, so they keep every glyph near.
        if (seen != nullptr && !hollow && !GlyphInkMayMeet(f, key, x, run.pen.v, slant, *seen)) {
            x += width;
            return;
        }
        if (hinted) {
            const QRectF bounds = f.GlyphPath(key).boundingRect();
            for (int copy = 0; copy < (f.synthBold ? 2 : 1); ++copy) {
                ink.hintedGlyphs.push_back(f.Glyph(key));
                ink.hintedAt.push_back(QPointF(x + copy, run.pen.v));
                if (!bounds.isEmpty()) {
                    ink.hintedBounds |= bounds.translated(x + copy, run.pen.v)
                                            .adjusted(-kHintedBeyondOutline, -kHintedBeyondOutline,
                                                      kHintedBeyondOutline, kHintedBeyondOutline);
                }
            }
            x += width;
            return;
        }
        placed.push_back(SPlaced{slant.map(f.GlyphPath(key)), x});
        elements += placed.back().shape.elementCount() * (f.synthBold ? 2 : 1);
        x += width;
    });
    ink.solid.reserve(elements);
    for (const SPlaced& glyph : placed) {
        AddMoved(ink.solid, glyph.shape, glyph.x, run.pen.v);
        if (f.synthBold) {
            AddMoved(ink.solid, glyph.shape, glyph.x + 1, run.pen.v);
        }
    }
    if (hollow && !ink.solid.isEmpty()) {
        // Hollow glyphs: a one-pixel ring around the ink; the shadow repeats the outer edge one
        // pixel down and to the right.
        QPainterPathStroker stroker;
        stroker.setWidth(2);
        ink.solid = ink.solid.simplified();
        QPainterPath outer = stroker.createStroke(ink.solid);
        outer.setFillRule(Qt::WindingFill);
        outer.addPath(ink.solid);
        ink.grown.push_back(outer);
        if ((f.face & shadow) != 0) {
            ink.grown.push_back(outer.translated(1, 1));
        }
    }
    if ((f.face & underline) != 0 && x > run.pen.h) {
        ink.line.addRect(UnderlineOf(f, run, x));
    }
    return ink;
}

// Whether any ink of the run can meet seen (upright, as InkOf has it): a glyph's ink lies within
// its outline's bounds and the underline within its rectangle. A header line just above or below
// the window, whose cells reach into it by less than an em, has none there.
bool InkMayMeet(const QDTextFont::Face& f, const QDTextRun& run, const QRectF& seen) {
    const QTransform slant = f.synthItalic ? QTransform(1, 0, -kSlant, 1, 0, 0) : QTransform();
    const SInt32 margin = StrayMargin(f);
    bool meets = false;
    SInt32 x = run.pen.h;
    ForEachKey(f, run, [&](char32_t key) {
        const SInt32 width = WidthOf(f, key);
        if (f.symbol && f.Glyph(key) == 0) {
            meets = true; // drawing the run reports the code the font lacks
        }
        // The cell first, as InkOf does: a glyph far along the run is never outlined.
        if (!meets && x + width + margin > seen.left() && seen.right() > x - margin) {
            meets = GlyphInkMayMeet(f, key, x, run.pen.v, slant, seen);
        }
        x += width;
    });
    if (!meets && (f.face & underline) != 0 && x > run.pen.h) {
        meets = UnderlineOf(f, run, x).adjusted(-1, -1, 1, 1).intersects(seen);
    }
    return meets;
}

} // namespace

void QDTextFont::Outline(const QDTextRun& run, QPainterPath& path) const {
    const SInk ink = InkOf(*mFace, run);
    QPainterPath glyphs = ink.solid;
    if (!ink.grown.empty()) {
        glyphs = ink.grown.front().simplified().subtracted(ink.solid);
        for (std::size_t i = 1; i < ink.grown.size(); ++i) {
            glyphs = glyphs.united(ink.grown[i].simplified().subtracted(ink.solid));
        }
    }
    if (!ink.line.isEmpty()) {
        glyphs = glyphs.isEmpty() ? ink.line : glyphs.simplified().united(ink.line);
    }
    path = Turned(run).map(glyphs);
}

namespace {

// The rows of set pixels of a mask whose top-left pixel lies at (left, top).
Region RegionOfMask(const QImage& mask, SInt32 left, SInt32 top) {
    Region::Builder builder;
    std::vector<SInt32> xs;
    for (int y = 0; y < mask.height(); ++y) {
        const uchar* row = mask.constScanLine(y);
        xs.clear();
        for (int x = 0; x < mask.width();) {
            if (row[x] == 0) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < mask.width() && row[x] != 0) {
                ++x;
            }
            xs.push_back(left + start);
            xs.push_back(left + x);
        }
        if (!xs.empty()) {
            builder.AddRow(top + y, xs);
        }
    }
    return builder.Finish();
}

QRect BoundsOf(const SInk& ink) {
    QRectF bounds = ink.solid.boundingRect() | ink.line.boundingRect() | ink.hintedBounds;
    for (const QPainterPath& grown : ink.grown) {
        bounds |= grown.boundingRect();
    }
    return bounds.toAlignedRect();
}

// Sets in mask (its top left pixel at area's) the pixels of the strokes of outline that miss every
// pixel centre across them: where a row of pixel centres crosses the outline's inside between two
// centres, the pixel at the middle of that crossing; the same along each column of centres. So a
// stem or bar thinner than a pixel keeps a line of pixels, as a printer keeps it a thin line, and
// nothing grows where a centre already lies inside. The crossings are measured on the outline
// filled five times finer, whose middle sample of each pixel is that pixel's centre.
void KeepThinStrokes(const QPainterPath& outline, const QRect& area, QImage& mask) {
    constexpr int kFine = 5;
    QImage fine(area.width() * kFine, area.height() * kFine, QImage::Format_Grayscale8);
    fine.fill(0);
    {
        QPainter p(&fine);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.scale(kFine, kFine);
        p.translate(-area.left(), -area.top());
        p.fillPath(outline, Qt::white);
    }
    // A run of inside samples [from, to) along a line of samples holds the centre of the pixel
    // whose middle sample lies in it; without one, the pixel at its middle is set.
    const auto missesEveryCentre = [](int from, int to) {
        const int firstCentre = (from + kFine - 1 - kFine / 2) / kFine * kFine + kFine / 2;
        return firstCentre >= to;
    };
    const auto forEachRun = [&](int length, auto&& inside, auto&& found) {
        for (int i = 0; i < length;) {
            if (!inside(i)) {
                ++i;
                continue;
            }
            const int from = i;
            while (i < length && inside(i)) {
                ++i;
            }
            if (missesEveryCentre(from, i)) {
                found((from + i - 1) / 2 / kFine);
            }
        }
    };
    for (int y = 0; y < area.height(); ++y) {
        const uchar* row = fine.constScanLine(y * kFine + kFine / 2);
        forEachRun(
            fine.width(), [&](int i) { return row[i] != 0; }, [&](int x) { mask.scanLine(y)[x] = 255; });
    }
    for (int x = 0; x < area.width(); ++x) {
        const int column = x * kFine + kFine / 2;
        forEachRun(
            fine.height(), [&](int i) { return fine.constScanLine(i)[column] != 0; },
            [&](int y) { mask.scanLine(y)[x] = 255; });
    }
}

// Masks up to this many pixels a side are painted into one kept image (a quarter of a megabyte):
// its paint engine keeps the room it grew for outlines and spans from one run to the next, where
// a fresh image grew it anew for every run. Larger masks get an image of their own.
constexpr int kScratchSide = 512;

// The layers painted rather than combined as outlines: the same pixels, without the cost of
// intersecting curves, which for a hollow face made a line of text take seconds. A mask painted
// into the kept image is a view of it, good until the next mask is painted.
QImage MaskOf(const SInk& ink, const QRect& area) {
    QImage mask;
    QImage* target = nullptr;
    const bool scratched = area.width() <= kScratchSide && area.height() <= kScratchSide;
    if (scratched) {
        // Kept for the life of the process, as the faces are; drawing stays on one thread.
        static auto* scratch = new QImage(kScratchSide, kScratchSide, QImage::Format_Grayscale8);
        for (int y = 0; y < area.height(); ++y) {
            std::fill_n(scratch->scanLine(y), area.width(), uchar(0));
        }
        target = scratch;
        mask = QImage(scratch->constBits(), area.width(), area.height(), scratch->bytesPerLine(),
                      QImage::Format_Grayscale8);
    } else {
        mask = QImage(area.size(), QImage::Format_Grayscale8);
        mask.fill(0);
        target = &mask;
    }
    if (ink.keepThinStrokes) {
        KeepThinStrokes(ink.solid, area, *target);
    }
    // Every pixel whose centre the ink covers.
    QPainter p;
    p.begin(target);
    if (scratched) {
        // Nothing lands outside the mask's own pixels, which rasterize as they would in an image
        // of the mask's size.
        p.setClipRect(QRect(QPoint(0, 0), area.size()));
    }
    p.setRenderHint(QPainter::Antialiasing, false);
    p.translate(-area.left(), -area.top());
    if (ink.grown.empty()) {
        p.fillPath(ink.solid, Qt::white);
    } else {
        for (const QPainterPath& grown : ink.grown) {
            p.fillPath(grown, Qt::white);
        }
        p.fillPath(ink.solid, Qt::black);
    }
    p.fillPath(ink.line, Qt::white);
    if (!ink.hintedGlyphs.isEmpty()) {
        QGlyphRun glyphs;
        glyphs.setRawFont(ink.hintedFont);
        glyphs.setGlyphIndexes(ink.hintedGlyphs);
        glyphs.setPositions(ink.hintedAt);
        p.setPen(Qt::white);
        p.drawGlyphRun(QPointF(0, 0), glyphs);
    }
    return mask;
}

// The pixels of a run's ink (InkOf the run itself): all of them, or with a limit only those within
// it (so that huge text costs no more than the part that can be seen).
Region PixelsOfInk(const SInk& ink, const QDTextRun& run, const Rect* limit) {
    QRect area = BoundsOf(ink);
    const int quarters = run.quarterTurns & 3;
    const SInt32 px = run.pen.h, py = run.pen.v;
    // Where the upright pixel (x, y) of a turned run lands when turned about its pen, and back.
    const auto land = [&](SInt32 x, SInt32 y) -> QPoint {
        const SInt32 a = x - px, b = y - py;
        switch (quarters) {
        case 1:
            return {px + b, py - a - 1};
        case 2:
            return {px - a - 1, py - b - 1};
        default:
            return {px - b - 1, py + a};
        }
    };
    // Worked out wide and held within what a rectangle can hold: the pen may lie anywhere.
    const auto unland = [&](SInt64 x, SInt64 y) -> QPoint {
        const SInt64 h = px, v = py;
        SInt64 ux = x, uy = y;
        switch (quarters) {
        case 0:
            break;
        case 1:
            ux = h + v - 1 - y;
            uy = v + x - h;
            break;
        case 2:
            ux = 2 * h - 1 - x;
            uy = 2 * v - 1 - y;
            break;
        default:
            ux = h + y - v;
            uy = v + h - 1 - x;
            break;
        }
        constexpr SInt64 kFar = SInt64(1) << 30;
        return {int(std::clamp(ux, -kFar, kFar)), int(std::clamp(uy, -kFar, kFar))};
    };
    if (limit != nullptr) {
        // Only the upright pixels that land within the limit: huge turned text costs no more
        // than the part that can be seen, as upright text does.
        if (limit->right <= limit->left || limit->bottom <= limit->top) {
            return Region();
        }
        const QPoint u1 = unland(limit->left, limit->top);
        const QPoint u2 = unland(limit->right - 1, limit->bottom - 1);
        area &= QRect(QPoint(std::min(u1.x(), u2.x()), std::min(u1.y(), u2.y())),
                      QPoint(std::max(u1.x(), u2.x()), std::max(u1.y(), u2.y())));
    }
    if (ink.Empty() || area.isEmpty()) {
        return Region();
    }
    if (quarters == 0) {
        return RegionOfMask(MaskOf(ink, area), area.left(), area.top());
    }
    // The upright run's pixels turned, so that a turned run shows exactly the pixels of the same
    // run drawn upright.
    const QImage mask = MaskOf(ink, area);
    const bool across = quarters != 2; // a quarter turn swaps width and height
    QImage turned(across ? area.height() : area.width(), across ? area.width() : area.height(),
                  QImage::Format_Grayscale8);
    turned.fill(0);
    const QPoint c1 = land(area.left(), area.top());
    const QPoint c2 = land(area.right(), area.bottom());
    const SInt32 left = std::min(c1.x(), c2.x()), top = std::min(c1.y(), c2.y());
    for (int y = 0; y < mask.height(); ++y) {
        const uchar* row = mask.constScanLine(y);
        for (int x = 0; x < mask.width(); ++x) {
            if (row[x] != 0) {
                const QPoint to = land(area.left() + x, area.top() + y);
                turned.scanLine(to.y() - top)[to.x() - left] = 255;
            }
        }
    }
    const Region all = RegionOfMask(turned, left, top);
    return limit != nullptr ? Region::Intersection(all, Region(*limit)) : all;
}

// The pixels of runs drawn lately. The same text is drawn over and over (a page's header on every
// page and every update, a text sign whenever the staff redraws), and building and filling its
// outlines costs far more than moving the pixels to the pen. The key holds the resolved face
// itself: another family, size or face, or a stand-in replaced once the family arrives, is another
// face, and holding it keeps its address from being reused.
// A run is kept whole, with the pen at (0, 0); or, drawn with only a part of it in sight (a long
// header line of which a narrow window shows a few letters, text far larger than any window), as
// the part within the limit it was drawn with, where it was drawn: the same text in the same
// place is drawn again at every update.
struct SRunKey {
    std::shared_ptr<const QDTextFont::Face> face;
    int quarters = 0;
    std::string bytes;
    std::u32string chars;
    bool part = false;
    Point pen; // of a part
    bool operator<(const SRunKey& other) const {
        return std::tie(face, quarters, bytes, chars, part, pen.v, pen.h) <
               std::tie(other.face, other.quarters, other.bytes, other.chars, other.part, other.pen.v,
                        other.pen.h);
    }
};

struct SKeptRun {
    Region pixels;
    Rect covered; // of a part: the limit it was worked out within
};

// Runs whose ink may cover more than this are never kept whole, nor parts larger than this.
constexpr qint64 kMostKeptPixels = qint64(1) << 20;
// Kept runs: when full, the cache starts again (a score uses a handful of texts at a time).
constexpr std::size_t kMostKeptRuns = 512;

std::map<SRunKey, SKeptRun>& KeptRuns() {
    static auto* kept = new std::map<SRunKey, SKeptRun>; // never destroyed, as the faces
    return *kept;
}

const SKeptRun& Keep(SRunKey key, SKeptRun run) {
    auto& kept = KeptRuns();
    if (kept.size() >= kMostKeptRuns) {
        kept.clear();
    }
    return kept.insert_or_assign(std::move(key), std::move(run)).first->second;
}

qint64 Area(const Rect& r) {
    return qint64(r.right - r.left) * qint64(r.bottom - r.top);
}

} // namespace

Region QDTextFont::Pixels(const QDTextRun& run, const Rect* limit) const {
    if (limit != nullptr && !MayReach(run, *limit)) {
        return Region(); // building the outlines of text far out of sight costs more than the rest
    }
    auto& kept = KeptRuns();
    SRunKey key{mFace, run.quarterTurns & 3, run.bytes, run.chars, false, Point{}};
    auto found = kept.find(key);
    if (found == kept.end()) {
        SRunKey partKey = key;
        partKey.part = true;
        partKey.pen = run.pen;
        const auto part = limit != nullptr ? kept.find(partKey) : kept.end();
        if (part != kept.end() && RectContains(part->second.covered, *limit)) {
            return part->second.covered == *limit ? part->second.pixels
                                                  : part->second.pixels.MovedWithin(0, 0, *limit);
        }
        // Where all of the run's ink lies.
        Rect reach = Box(run);
        const SInt32 margin = StrayMargin(*mFace);
        InsetRect(reach, -margin, -margin);
        // Worked out whole when small enough to keep and seen whole or seen here again (a window
        // scrolling over it would otherwise work out a new part at every step); else only the
        // glyphs that can reach the limit are outlined.
        if (Area(reach) > kMostKeptPixels ||
            (limit != nullptr && part == kept.end() && !RectContains(*limit, reach))) {
            std::optional<QRectF> seen;
            if (limit != nullptr) {
                const QRectF rect(limit->left, limit->top, limit->right - limit->left,
                                  limit->bottom - limit->top);
                seen = Turned(run).inverted().mapRect(rect);
                if (!InkMayMeet(*mFace, run, *seen)) {
                    return Region();
                }
            }
            SKeptRun seenPart{
                PixelsOfInk(InkOf(*mFace, run, seen ? &*seen : nullptr, EInkUse::pixels), run, limit),
                Rect{}};
            Rect within;
            if (limit == nullptr || (SectRect(*limit, reach, within) && Area(within) > kMostKeptPixels)) {
                return seenPart.pixels; // too large to keep
            }
            seenPart.covered = *limit;
            return Keep(std::move(partKey), std::move(seenPart)).pixels;
        }
        if (part != kept.end()) {
            kept.erase(part);
        }
        QDTextRun atOrigin = run;
        atOrigin.pen = Point{0, 0};
        Keep(key, SKeptRun{PixelsOfInk(InkOf(*mFace, atOrigin, nullptr, EInkUse::pixels), atOrigin, nullptr),
                           Rect{}});
        found = kept.find(key);
    }
    if (limit != nullptr) {
        return found->second.pixels.MovedWithin(run.pen.h, run.pen.v, *limit);
    }
    Region pixels = found->second.pixels;
    pixels.Offset(run.pen.h, run.pen.v);
    return pixels;
}

bool QDTextFont::DrawsHintedPixels() const {
    return HintedPixelsFont(*mFace).isValid();
}

bool QDTextFont::MayReach(const QDTextRun& run, const Rect& limit) const {
    // Ink strays from the cell by less than an em: overhanging and slanted glyphs, the hollow
    // faces' rings and shadows, the underline.
    const SInt32 margin = StrayMargin(*mFace);
    const Rect cell = Box(run);
    return cell.left - margin < limit.right && limit.left < cell.right + margin &&
           cell.top - margin < limit.bottom && limit.top < cell.bottom + margin;
}

Rect QDTextFont::Box(const QDTextRun& run) const {
    const FontInfo info = Info();
    const Rect upright{run.pen.v - info.ascent, run.pen.h, run.pen.v + info.descent,
                       run.pen.h + RunWidth(run)};
    if ((run.quarterTurns & 3) == 0) {
        return upright;
    }
    const QRectF turned = Turned(run).mapRect(
        QRectF(upright.left, upright.top, upright.right - upright.left, upright.bottom - upright.top));
    return Rect{SInt32(std::lround(turned.top())), SInt32(std::lround(turned.left())),
                SInt32(std::lround(turned.bottom())), SInt32(std::lround(turned.right()))};
}

QDPaint QDTextFont::CellPaint(const QDTextRun& run) {
    QDPaint paint;
    paint.verb = GrafVerb::paint;
    paint.pat = qd.white; // all background
    paint.mode = patCopy;
    paint.fore = run.fore;
    paint.back = run.back;
    return paint;
}

QDPaint QDTextFont::GlyphPaint(const QDTextRun& run) {
    QDPaint paint = CellPaint(run);
    paint.pat = qd.black;
    switch (run.mode) {
    case srcXor:
    case notSrcXor:
        paint.mode = patXor;
        break;
    case srcBic:
    case notSrcBic:
        paint.mode = patBic;
        break;
    default:
        paint.mode = patOr;
        break;
    }
    return paint;
}
