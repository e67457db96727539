#include "GlyphSignParts.h"

#include "FontRegistry.h"
#include "ImagePort.h"
#include "LException.h"
#include "MacErrors.h"
#include "ScoreTypes.h"
#include "SymbolRecord.h"
#include "TestFonts.h"
#include "globals.h"

#include "StreamBytes.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

using namespace std::string_literals;

namespace {

// A frame that the mask operations act on as a glyph sign applies them.
struct Frame {
    SInt32 left = 50, top = 80, width = 9, height = 12;
    void Apply(SGlyphMask::SPadChange c) {
        width += 2 * c.hPad;
        height += 2 * c.vPad;
        left -= c.hPad;
        top -= c.vPad;
    }
    friend bool operator==(const Frame&, const Frame&) = default;
};

enum class Op { Set0, Set1, Set2, Increase, Decrease, ImportPads };

void Apply(SGlyphMask& m, Frame& f, Op op) {
    switch (op) {
    case Op::Set0:
        f.Apply(m.Set(0));
        break;
    case Op::Set1:
        f.Apply(m.Set(1));
        break;
    case Op::Set2:
        f.Apply(m.Set(2));
        break;
    case Op::Increase:
        f.Apply(m.Increase());
        break;
    case Op::Decrease:
        f.Apply(m.Decrease());
        break;
    case Op::ImportPads:
        f.Apply(m.Set(1, 0, 1));
        break;
    }
}

} // namespace

TEST(GlyphMask, OperationsKeepTheFrameTheGlyphPlusTheMargins) {
    struct Case {
        const char* name;
        std::vector<Op> ops;
        SInt16 mask;
        Point offset;
    };
    const Case cases[] = {
        {"add", {Op::Set1}, 1, {-2, 1}},
        {"add twice", {Op::Set1, Op::Set1}, 1, {-2, 1}},
        {"delete unmasked", {Op::Set0}, 0, {0, 0}},
        {"add then delete", {Op::Set1, Op::Set0}, 0, {0, 0}},
        {"increase twice", {Op::Increase, Op::Increase}, 1, {-3, 2}},
        {"increase twice, decrease", {Op::Increase, Op::Increase, Op::Decrease}, 1, {-2, 1}},
        {"increase twice, decrease twice",
         {Op::Increase, Op::Increase, Op::Decrease, Op::Decrease},
         0,
         {0, 0}},
        {"decrease thrice",
         {Op::Increase, Op::Increase, Op::Decrease, Op::Decrease, Op::Decrease},
         0,
         {0, 0}},
        {"box without growth", {Op::Set2}, 2, {0, 0}},
        {"box without growth, decrease", {Op::Set2, Op::Decrease}, 0, {0, 0}},
        {"box without growth, increase", {Op::Set2, Op::Increase}, 2, {-1, 1}},
        {"import pads", {Op::ImportPads}, 1, {0, 1}},
        {"import pads, increase", {Op::ImportPads, Op::Increase, Op::Increase}, 1, {-2, 3}},
        {"import pads, decrease", {Op::ImportPads, Op::Decrease}, 0, {0, 0}},
        {"add, delete, delete", {Op::Set1, Op::Set0, Op::Set0}, 0, {0, 0}},
    };
    for (const Case& c : cases) {
        SGlyphMask mask;
        Frame frame;
        for (Op op : c.ops) {
            Apply(mask, frame, op);
        }
        EXPECT_EQ(mask.mask, c.mask) << c.name;
        EXPECT_EQ(mask.offset, c.offset) << c.name;
        // The frame is the glyph (9 x 12 at (50, 80)) grown by the margins, glyph in place.
        const Frame expected{50 - mask.HPad(), 80 - mask.VPad(), 9 + 2 * mask.HPad(), 12 + 2 * mask.VPad()};
        EXPECT_EQ(frame, expected) << c.name;
        EXPECT_GE(mask.HPad(), 0) << c.name;
        EXPECT_GE(mask.VPad(), 0) << c.name;
    }
}

TEST(GlyphMask, ABoxWithoutVerticalMarginNarrowsOnlySideways) {
    SGlyphMask mask;
    Frame frame;
    frame.Apply(mask.Set(1, 0, 3));
    frame.Apply(mask.Decrease());
    EXPECT_EQ(mask.offset, (Point{0, 2}));
    EXPECT_EQ(frame, (Frame{48, 80, 13, 12}));
    frame.Apply(mask.Decrease());
    frame.Apply(mask.Decrease());
    EXPECT_EQ(mask.mask, 0);
    EXPECT_EQ(frame, Frame{});
}

TEST(GlyphPart, WritesTheFieldsInRecordOrder) {
    CHandleStream out;
    WriteGlyphPart(out, {{-2, 1}, 1, Str255("TanzoMisc"), 14, 79});
    EXPECT_EQ(Bytes(out), "-2\0 1\0 1\0 9\0 TanzoMisc\0 14\0 79\0 "s);
}

// Before 4500 the name is a token without a length; a part read from such a file is written in
// the current form, which then reads and writes back unchanged.
TEST(GlyphPart, RoundTripsAcrossVersions) {
    const SGlyphPart parts[] = {
        {{0, 0}, 0, Str255("TanzoBody"), 15, 201},
        {{-3, 2}, 1, Str255("TanzoPins"), 16, 33},
        {{0, 0}, 2, Str255("TanzoLMA"), 22, 83},
    };
    for (SInt16 version : {4399, 4400, 4499, 4500, 4700}) {
        for (const SGlyphPart& part : parts) {
            CHandleStream stored;
            if (version < kFirstCountedGlyphFontVersion) {
                stored << part.symbolOffset << part.mask << part.fontName << part.size << part.ch;
            } else {
                WriteGlyphPart(stored, part);
            }
            stored << SInt16(77); // the next field must still be there
            CHandleStream in = Reader(Bytes(stored));
            const SGlyphPart read = ReadGlyphPart(in, version);
            EXPECT_EQ(read, part) << version;
            SInt16 next = 0;
            in >> next;
            EXPECT_EQ(next, 77) << version;

            CHandleStream written;
            WriteGlyphPart(written, read);
            CHandleStream again = Reader(Bytes(written));
            CHandleStream rewritten;
            WriteGlyphPart(rewritten, ReadGlyphPart(again, gVersionNumber));
            EXPECT_EQ(Bytes(rewritten), Bytes(written)) << version;
        }
    }
}

TEST(GlyphPart, CountedNamesMayHoldBlanksFromVersion4500) {
    CHandleStream out;
    WriteGlyphPart(out, {{0, 0}, 0, Str255("Tanzo Misc"), 14, 52});
    const std::string bytes = Bytes(out);
    CHandleStream counted = Reader(bytes);
    EXPECT_EQ(ReadGlyphPart(counted, 4500).fontName, Str255("Tanzo Misc"));
    // Older files hold the name as one token and have no length field.
    CHandleStream token = Reader("0\0 0\0 0\0 TanzoMisc\0 14\0 52\0 "s);
    const SGlyphPart part = ReadGlyphPart(token, 4499);
    EXPECT_EQ(part.fontName, Str255("TanzoMisc"));
    EXPECT_EQ(part.size, 14);
    EXPECT_EQ(part.ch, 52);
}

// A name length that does not fit the name is damage of that field: the name is its bytes up to
// their NUL (no name holds one), and the fields after it are read in their places.
TEST(GlyphPart, ANameLengthThatDoesNotFitTheNameIsRepairedToIt) {
    struct SCase {
        const char* length;
        std::string note;
    } cases[] = {
        {"256", "pin font name length 256 past its record's end; 10 bytes used"},
        {"-1", "pin font name length -1 out of range; 10 bytes used"},
        {"70000", "pin font name length 70000 past its record's end; 10 bytes used"},
        {"3", "pin font name length 3 does not match its bytes; 10 bytes used"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.length);
        StScoreReadLog log;
        CHandleStream in = Reader("0\0 0\0 0\0 "s + c.length + "\0 Tanzo Pins\0 14\0 52\0 ;\r\0"s);
        in.BeginRecord(kPinRecord);
        const SGlyphPart part = ReadGlyphPart(in, 4700);
        EXPECT_EQ(part.fontName, Str255("Tanzo Pins"));
        EXPECT_EQ(part.size, 14);
        EXPECT_EQ(part.ch, 52);
        EXPECT_EQ(in.EndRecord(), CHandleStream::ERecordEnd::asWritten);
        EXPECT_EQ(log.Notes(), std::vector<std::string>{c.note});
    }
    CHandleStream longest = Reader("0\0 0\0 0\0 255\0 "s + std::string(255, 'x') + "\0 14\0 52\0 "s);
    EXPECT_EQ(ReadGlyphPart(longest, 4700).fontName.Length(), 255);
}

// The part read in one go gives what reading its fields one by one gives: the same values, the
// same place after it and the same error, whatever stands between the name and the size.
TEST(GlyphPart, ReadAsItsFieldsOneByOneReadThem) {
    const auto oneByOne = [](CHandleStream& in, SGlyphPart& part) {
        SInt32 length = 0;
        in >> part.symbolOffset.v >> part.symbolOffset.h >> part.mask >> length;
        // The name's bytes run to their NUL, whatever the length says; a glyph's negative size
        // is read as its magnitude.
        length = in.BytesOfName(length, 255);
        char name[256];
        in.ReadLString(name, length);
        part.fontName.Assign(std::string_view(name, size_t(length)));
        in >> part.size >> part.ch;
        part.size = SInt16(std::min(std::abs(SInt32(part.size)), 0x7FFF));
    };
    const std::string head = "-3\0 2\0 1\0 9\0 TanzoPins"s;
    const std::string afterName[] = {
        "\0 16\0 33\0 "s,     "16\0 33\0 "s, "\0\0 \n16\0 33\0 "s, " 16\0 -33\0 "s, "\0 16 33\0 "s,
        "\0 #c\r16\0 33\0 "s, "\0 16\0 33"s, "\0 16\0 "s,          "\0 "s,          ""s,
        "\0 x\0 33\0 "s};
    for (const std::string& after : afterName) {
        for (const std::string& tail : {"7\0 "s, ""s}) {
            const std::string bytes = head + after + tail;
            SCOPED_TRACE(bytes);
            CHandleStream together = Reader(bytes);
            CHandleStream alone = Reader(bytes);
            SGlyphPart t, a;
            const ExceptionCode tError = CodeOf([&] { t = ReadGlyphPart(together, 4700); });
            const ExceptionCode aError = CodeOf([&] { oneByOne(alone, a); });
            EXPECT_EQ(tError, aError);
            if (tError == noErr) {
                EXPECT_EQ(t, a);
            }
            EXPECT_EQ(together.GetMarker(), alone.GetMarker());
        }
    }
}

// A name read into the place that keeps it fills its length and characters and nothing else: a
// 255-character name ends at the last byte of its Str255.
TEST(GlyphPart, ANameIsReadIntoItsPlaceAndNoFurther) {
    for (const size_t length : {size_t(0), size_t(1), size_t(254), size_t(255)}) {
        SCOPED_TRACE(length);
        const std::string name(length, 'n');
        CHandleStream in =
            Reader("0\0 0\0 0\0 "s + std::to_string(length) + "\0 "s + name + "\0 14\0 52\0 "s);
        struct {
            Str255 name;
            UInt8 after[8];
        } kept;
        std::memset(kept.name.data, 'x', sizeof kept.name.data);
        std::memset(kept.after, 'y', sizeof kept.after);
        Point offset{};
        SInt16 mask = 0, size = 0, ch = 0;
        ReadGlyphPart(in, 4700, offset, mask, kept.name, size, ch);
        EXPECT_EQ(kept.name.View(), name);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(kept.name.Chars()) + length, 255 - length),
                  std::string(255 - length, 'x'));
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(kept.after), sizeof kept.after),
                  std::string(8, 'y'));
        EXPECT_EQ(size, 14);
        EXPECT_EQ(ch, 52);
    }
}

TEST(GlyphPart, AnOffsetBeyondSixteenBitsIsHeldAtTheLimitAndNoted) {
    // A damaged record's offset of 2147483647 carried the pen past the largest coordinate when
    // the glyph was drawn.
    const struct {
        const char* h;
        const char* v;
        Point held;
        bool noted;
    } cases[] = {
        {"2147483647", "0", {0, 32767}, true},
        {"-40000", "-2147483648", {-32768, -32768}, true},
        {"-32768", "32767", {32767, -32768}, false},
    };
    for (const auto& c : cases) {
        StScoreReadLog log;
        CHandleStream in = Reader(c.v + "\0 "s + c.h + "\0 0\0 9\0 TanzoMisc\0 14\0 79\0 "s);
        const SGlyphPart part = ReadGlyphPart(in, 4700);
        EXPECT_EQ(part.symbolOffset, c.held) << c.h << " " << c.v;
        EXPECT_EQ(part.fontName, Str255("TanzoMisc")) << "the fields after it are read as written";
        EXPECT_EQ(part.ch, 79);
        EXPECT_EQ(!log.Notes().empty(), c.noted) << c.h << " " << c.v;
    }
}

TEST(GlyphPart, AFamilyThatIsNotInstalledKeepsItsName) {
    const SInt16 installed = TestGlyphsFont();
    // Not installed: the number is 0 and the name read stays.
    EXPECT_EQ(GlyphFontNameForRecord(0, Str255("TanzoGone")), Str255("TanzoGone"));
    // Installed and still the sign's font: the name stays as well.
    EXPECT_EQ(GlyphFontNameForRecord(installed, Str255("KSTestGlyphs")), Str255("KSTestGlyphs"));
    // The sign has moved to another font since: that font's name.
    EXPECT_EQ(GlyphFontNameForRecord(installed, Str255("TanzoGone")), Str255("KSTestGlyphs"));
    EXPECT_EQ(GlyphFontNameForRecord(installed, Str255()), Str255("KSTestGlyphs"));
}

// The signs of a score name the same few fonts over and over, and now and then another: each
// name asked in turn stands for its own family, or for none.
TEST(GlyphPart, EachNameAskedInTurnStandsForItsOwnFamily) {
    const SInt16 installed = TestGlyphsFont();
    ASSERT_NE(installed, 0);
    const std::pair<const char*, SInt16> names[] = {{"KSTestGlyphs", installed},
                                                    {"KSTestGlyphs", installed},
                                                    {"TanzoGone", 0},
                                                    {"KSTestGlyphs", installed},
                                                    {"KSTestGlyphz", 0},
                                                    {"KSTestGlyphs", installed},
                                                    {"TanzoGone", 0},
                                                    {"TanzoGone", 0},
                                                    {"KSTestGlyphs", installed}};
    for (size_t i = 0; i < std::size(names); ++i) {
        const auto [name, number] = names[i];
        EXPECT_EQ(GlyphFontNumber(Str255(name)), number) << i << " " << name;
        EXPECT_EQ(GlyphKeepsFontName(installed, Str255(name)), number == installed) << i << " " << name;
    }
}

namespace {

// The smallest rectangle holding every pixel of the given colour.
Rect InkBounds(ImagePort& port, QRgb ink) {
    Rect r{1000, 1000, -1, -1};
    for (int y = 0; y < port.Image().height(); ++y) {
        for (int x = 0; x < port.Image().width(); ++x) {
            if (port.At(x, y) == ink) {
                r = Rect{std::min(r.top, y), std::min(r.left, x), std::max(r.bottom, y + 1),
                         std::max(r.right, x + 1)};
            }
        }
    }
    return r;
}

} // namespace

// The test font's 'A' is a 500-unit square 100 units right of the origin, advance 700; 'B' a
// 300-unit square 100 units above the baseline.
TEST(GlyphDrawing, MeasuresTheAdvanceAndTheInkHeight) {
    ImagePort port(10, 10);
    const SInt16 font = TestGlyphsFont();
    const std::tuple<SInt16, char, SInt16, SInt16> cases[] = {
        {20, 'A', 14, 10}, {20, 'B', 14, 6}, {40, 'A', 28, 20}};
    for (const auto& [size, ch, width, height] : cases) {
        const SDimension16 d = CalcGlyphSize(font, size, ch);
        EXPECT_EQ(d.width, width) << size << ch;
        EXPECT_EQ(d.height, height) << size << ch;
    }
}

TEST(GlyphDrawing, TheGlyphStandsAtTheFramesBottomLeftOrAtTheMaskOffset) {
    const SInt16 font = TestGlyphsFont();
    const RGBColor red{0xFFFF, 0, 0};
    {
        ImagePort port(40, 40);
        // An unmasked sign ignores its offset.
        DrawGlyph(Rect{10, 10, 20, 24}, Rect{10, 10, 20, 24}, SGlyphMask{0, {-2, 1}}, red, font, 20, 'A');
        EXPECT_EQ(InkBounds(port, 0xFF0000), (Rect{10, 12, 20, 22}));
    }
    {
        ImagePort port(40, 40);
        port.Image().fill(QColor(128, 128, 128));
        const Rect frame{8, 9, 22, 25}; // the glyph's 10 x 14 grown by 1 and 2 pixels
        const Rect box{8, 11, 22, 23};  // narrowed as for the space-hold diamonds
        DrawGlyph(frame, box, SGlyphMask{1, {-2, 1}}, red, font, 20, 'A');
        EXPECT_EQ(InkBounds(port, 0xFF0000), (Rect{10, 12, 20, 22}));
        EXPECT_EQ(InkBounds(port, 0xFFFFFF), box);
    }
}

// A kept name that stood for no family stands for its family as soon as that family is
// activated, with no font activated since the last look at the name.
TEST(GlyphPart, AKeptNameComesToStandForAFamilyActivatedLater) {
    // The test font under a name of its own, so that its family is new to the process here, and
    // one whose number no family has taken (the families there are take numbers a new family's
    // name may hash to: it would get the next free one then).
    const std::set<SInt16> taken = FamilyNumbersTaken();
    std::string renamed = "KSTestGlyphQ";
    while (taken.count(FontRegistry::BaseNumber(renamed)) != 0) {
        ++renamed.back();
    }
    QFile original(KS_TEST_DATA_DIR "/fonts/KSTestGlyphs.ttf");
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    QByteArray bytes = original.readAll();
    const auto utf16 = [](const std::string& s) {
        QByteArray out;
        for (const char c : s) {
            out.append('\0').append(c);
        }
        return out;
    };
    bytes.replace(QByteArray("KSTestGlyphs"), QByteArray::fromStdString(renamed));
    bytes.replace(utf16("KSTestGlyphs"), utf16(renamed));
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile copy(folder.filePath("renamed.ttf"));
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.write(bytes);
    copy.close();

    const Str255 name(renamed);
    const SInt16 number = FontRegistry::BaseNumber(renamed);
    EXPECT_FALSE(GlyphKeepsFontName(number, name)) << "not a family yet";
    EXPECT_FALSE(GlyphKeepsFontName(number, name)) << "asked twice";
    ASSERT_EQ(FontRegistry::ActivateFolder(folder.path().toStdString()).families,
              std::vector<std::string>{renamed});
    ASSERT_EQ(FontRegistry::Shared().GetFNum(renamed), number);
    EXPECT_TRUE(GlyphKeepsFontName(number, name));
    EXPECT_EQ(GlyphFontNameForRecord(number, name), name);
}
