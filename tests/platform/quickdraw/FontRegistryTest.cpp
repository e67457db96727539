#include "FontRegistry.h"
#include "QDTextFont.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

const std::string kTestFonts = KS_TEST_DATA_DIR "/fonts";

// Two names whose hashes meet, found by trying names in a fixed order.
std::pair<std::string, std::string> CollidingNames() {
    std::map<SInt16, std::string> seen;
    for (int i = 0;; ++i) {
        const std::string name = "Family " + std::to_string(i);
        const auto [it, fresh] = seen.emplace(FontRegistry::BaseNumber(name), name);
        if (!fresh) {
            return {it->second, name};
        }
    }
}

std::map<std::string, SInt16> NumbersOf(FontRegistry& registry, const std::vector<std::string>& names) {
    std::map<std::string, SInt16> numbers;
    for (const std::string& name : names) {
        numbers[name] = registry.GetFNum(name);
    }
    return numbers;
}

} // namespace

TEST(FontRegistry, NumbersDependOnNamesNotOnRegistrationOrder) {
    const auto [first, second] = CollidingNames();
    std::vector<std::string> names = {
        "Times", "Helvetica", "Courier", "DejaVu Sans", "Liberation Serif", "geneva",       first,
        second,  "New York",  "Symbol",  "TIMES",       "Monaco",           "San Francisco"};
    FontRegistry a;
    a.AddFamilies(names);
    const std::map<std::string, SInt16> numbers = NumbersOf(a, names);

    std::mt19937 shuffle(7);
    for (int round = 0; round < 3; ++round) {
        std::shuffle(names.begin(), names.end(), shuffle);
        FontRegistry b;
        b.AddFamilies(names);
        EXPECT_EQ(NumbersOf(b, names), numbers);
    }

    // Classic names keep their classic numbers; a second spelling of one is hashed instead.
    EXPECT_EQ(numbers.at("Times"), 20);
    EXPECT_EQ(numbers.at("Helvetica"), 21);
    EXPECT_EQ(numbers.at("Courier"), 22);
    EXPECT_EQ(numbers.at("geneva"), 3);
    EXPECT_EQ(numbers.at("New York"), 2);
    EXPECT_EQ(numbers.at("San Francisco"), 8);
    EXPECT_EQ(a.GetFontName(20), "Times");
    EXPECT_GE(numbers.at("TIMES"), FontRegistry::kFirstHashedNumber);

    std::set<SInt16> distinct;
    for (const auto& [name, number] : numbers) {
        EXPECT_TRUE(distinct.insert(number).second) << name;
        EXPECT_GT(number, 1) << name;
    }
}

TEST(FontRegistry, FamiliesAddedLaterKeepEarlierNumbers) {
    FontRegistry registry;
    registry.AddFamilies({"Alpha Sans"});
    const SInt16 alpha = registry.GetFNum("Alpha Sans");
    EXPECT_EQ(registry.GetFNum("Beta Serif"), 0); // not yet: the answer must not outlive the addition
    registry.AddFamilies({"Beta Serif", "Alpha Sans"});
    EXPECT_NE(registry.GetFNum("Beta Serif"), 0);
    EXPECT_EQ(registry.GetFNum("Alpha Sans"), alpha);

    // Nor when another name is asked first after the addition, the two asked in the same order
    // before it (a family added again lets go of what was remembered too).
    registry.AddFamilies({"Alpha Sans"});
    EXPECT_EQ(registry.GetFNum("Alpha Sans"), alpha);
    EXPECT_EQ(registry.GetFNum("Gamma Mono"), 0);
    registry.AddFamilies({"Gamma Mono"});
    EXPECT_EQ(registry.GetFNum("Alpha Sans"), alpha);
    EXPECT_NE(registry.GetFNum("Gamma Mono"), 0);
}

TEST(FontRegistry, NamesAskedInTurnEachKeepTheirOwnAnswer) {
    FontRegistry registry;
    registry.AddFamilies({"Alpha Sans", "Beta Serif", "Gamma Mono", "Delta Script", "Epsilon"});
    struct SName {
        const char* name;
        bool family;      // some family has it, letter case aside
        bool exactFamily; // some family has exactly it
    };
    // More names than are remembered, asked turn about, some in another letter case.
    const SName names[] = {{"Alpha Sans", true, true},       {"Beta Serif", true, true},
                           {"alpha sans", true, false},      {"Gamma Mono", true, true},
                           {"No Such Family", false, false}, {"Delta Script", true, true},
                           {"EPSILON", true, false}};
    std::map<std::string, SInt16> first;
    for (int round = 0; round < 3; ++round) {
        for (const SName& n : names) {
            const SInt16 number = registry.GetFNum(n.name);
            EXPECT_EQ(registry.HasFamilyExact(n.name), n.exactFamily) << n.name << " round " << round;
            EXPECT_EQ(registry.HasFamily(n.name), n.family) << n.name << " round " << round;
            EXPECT_EQ(number != 0, n.family) << n.name << " round " << round;
            EXPECT_EQ(first.emplace(n.name, number).first->second, number) << n.name << " round " << round;
        }
    }
    EXPECT_NE(first.at("Alpha Sans"), first.at("Beta Serif"));
    EXPECT_EQ(first.at("Alpha Sans"), first.at("alpha sans"));
    EXPECT_EQ(first.at("EPSILON"), registry.GetFNum("Epsilon"));
}

// Numbers are kept in preferences: the hash must give the same numbers in every run and on every
// machine, so these values may never change.
TEST(FontRegistry, HashedNumbersAreFixedForGood) {
    EXPECT_EQ(FontRegistry::BaseNumber("DejaVu Sans"), FontRegistry::BaseNumber("dejavu sans"));
    const std::pair<const char*, SInt16> golden[] = {
        {"DejaVu Sans", 5153}, {"KSTestGlyphs", 29300}, {"TanzoMisc", 23855}};
    for (const auto& [name, number] : golden) {
        const SInt16 base = FontRegistry::BaseNumber(name);
        EXPECT_GE(base, FontRegistry::kFirstHashedNumber);
        EXPECT_EQ(base, number) << name;
    }
}

TEST(FontRegistry, LookupIgnoresCaseUnlessExactIsAsked) {
    FontRegistry registry;
    registry.AddFamilies({"DejaVu Sans", "Caf\xC3\xA9 Sans"}); // UTF-8 from the font system
    EXPECT_TRUE(registry.HasFamily("dejavu SANS"));
    EXPECT_FALSE(registry.HasFamilyExact("dejavu SANS"));
    EXPECT_TRUE(registry.HasFamilyExact("DejaVu Sans"));
    EXPECT_EQ(registry.GetFNum("dejavu SANS"), registry.GetFNum("DejaVu Sans"));
    // Names are Mac Roman on the program's side: e-acute is 0x8E there.
    EXPECT_TRUE(registry.HasFamilyExact("Caf\x8E Sans"));
    EXPECT_EQ(registry.GetFontName(registry.GetFNum("Caf\x8E Sans")), "Caf\x8E Sans");
}

TEST(FontRegistry, UnknownNamesAndNumbers) {
    FontRegistry& shared = FontRegistry::Shared();
    EXPECT_EQ(shared.GetFNum("No Such Family Anywhere"), 0);
    EXPECT_FALSE(shared.HasFamily("No Such Family Anywhere"));
    EXPECT_EQ(shared.GetFNum(""), 0);
    EXPECT_EQ(shared.GetFontName(-1), "");
    EXPECT_EQ(shared.GetFontName(FontRegistry::kFirstHashedNumber - 1), "");
    // 0 and 1 always name a font to draw with.
    EXPECT_FALSE(shared.GetFontName(systemFont).empty());
    EXPECT_FALSE(shared.GetFontName(applFont).empty());
    EXPECT_EQ(shared.DrawingFamily(12345), shared.DrawingFamily(systemFont));

    unsigned char name[256] = {3, 'x', 'y', 'z'};
    EXPECT_EQ(FMGetFontFamilyName(-1, name), kFMInvalidFontFamilyErr);
    EXPECT_EQ(name[0], 0);
    EXPECT_EQ(FMGetFontFamilyFromName(reinterpret_cast<const unsigned char*>("\x07Nowhere")),
              kInvalidFontFamily);
    SInt16 number = 99;
    GetFNum(reinterpret_cast<const unsigned char*>("\x07Nowhere"), &number);
    EXPECT_EQ(number, 0);
}

// The counted name a save writes is the family's name cut to 255 bytes, for every number: a
// numbered family (classic or hashed, Mac Roman or not), the system and application fonts, a
// number of no family; the counted calls answer an error exactly when the name is empty.
TEST(FontRegistry, ACountedNameIsTheNameCutTo255Bytes) {
    const std::string longest(255, 'L');
    const std::string longer(300, 'M');
    FontRegistry registry;
    registry.AddFamilies({"Times", "Caf\xC3\xA9 Sans", longest, longer, "DejaVu Sans"});
    for (const std::string& name : {"Caf\x8E Sans"s, longest, longer, "DejaVu Sans"s}) {
        ASSERT_GE(registry.GetFNum(name), FontRegistry::kFirstHashedNumber) << name;
    }
    const auto counted = [](const std::string& name) {
        const size_t n = std::min<size_t>(name.size(), 255);
        return std::string(1, char(n)) + name.substr(0, n);
    };
    struct Case {
        SInt16 number;
        std::string name; // cut to 255 bytes when counted
    };
    const Case cases[] = {
        {20, "Times"},
        {registry.GetFNum("Caf\x8E Sans"), "Caf\x8E Sans"},
        {registry.GetFNum(longest), longest},
        {registry.GetFNum(longer), longer},
        {registry.GetFNum("DejaVu Sans"), "DejaVu Sans"},
        {systemFont, registry.GetFontName(systemFont)},
        {applFont, registry.GetFontName(applFont)},
        {-1, ""},
        {FontRegistry::kFirstHashedNumber - 1, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(registry.GetFontName(c.number), c.name) << c.number;
        unsigned char name[256];
        std::fill(std::begin(name), std::end(name), 0xEE);
        registry.GetCountedFontName(c.number, name);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(name), size_t(name[0]) + 1), counted(c.name))
            << c.number;
    }
    // The same through the shared registry's counted calls, including the fonts every system has.
    FontRegistry& shared = FontRegistry::Shared();
    const SInt16 numbers[] = {systemFont, applFont, -1, 20, shared.GetFNum("DejaVu Sans")};
    for (const SInt16 number : numbers) {
        const std::string name = shared.GetFontName(number);
        unsigned char fm[256] = {3, 'x', 'y', 'z'};
        EXPECT_EQ(FMGetFontFamilyName(number, fm), name.empty() ? kFMInvalidFontFamilyErr : 0) << number;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(fm), size_t(fm[0]) + 1), counted(name)) << number;
        EXPECT_EQ(FMGetFontFamilyName(number, nullptr), name.empty() ? kFMInvalidFontFamilyErr : 0) << number;
        unsigned char classic[256] = {3, 'x', 'y', 'z'};
        GetFontName(number, classic);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(classic), size_t(classic[0]) + 1), counted(name))
            << number;
    }
}

TEST(FontRegistry, ActivatesFolderSkippingFilesThatFail) {
    FontRegistry& shared = FontRegistry::Shared();
    EXPECT_FALSE(shared.HasFamily("KSTestGlyphs"));
    // Text asked for in the family before it is activated is drawn with a stand-in, and that
    // stand-in must not outlive the activation.
    QDTextRun run;
    run.fontName = "KSTestGlyphs";
    run.size = 100;
    Rect bounds{};
    QDTextFont(run).GlyphBounds('A', bounds);
    EXPECT_NE(bounds, (Rect{-50, 10, 0, 60}));
    // The same by the number the family will have: no family has it yet.
    const SInt16 future = FontRegistry::BaseNumber("KSTestGlyphs");
    QDTextFont(future, 100, normal).GlyphBounds('A', bounds);
    EXPECT_NE(bounds, (Rect{-50, 10, 0, 60}));
    run.bytes = "A";
    EXPECT_NE(QDTextFont(run).Pixels(run), Region(Rect{-50, 10, 0, 60}));

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QFile::copy(QString::fromStdString(kTestFonts + "/KSTestGlyphs.ttf"),
                            folder.filePath("KSTestGlyphs.ttf")));
    for (const char* junk : {"broken.ttf", "readme.txt"}) {
        QFile file(folder.filePath(junk));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a font at all");
    }

    const FontRegistry::SActivation result = FontRegistry::ActivateFolder(folder.path().toStdString());
    EXPECT_EQ(result.families, std::vector<std::string>{"KSTestGlyphs"});
    ASSERT_EQ(result.failures.size(), 1u);
    EXPECT_NE(result.failures[0].find("broken.ttf"), std::string::npos);

    EXPECT_TRUE(shared.HasFamilyExact("KSTestGlyphs"));
    const SInt16 number = shared.GetFNum("KSTestGlyphs");
    EXPECT_EQ(number, FontRegistry::BaseNumber("KSTestGlyphs"));
    EXPECT_EQ(shared.GetFontName(number), "KSTestGlyphs");
    EXPECT_EQ(shared.DrawingFamily(number), "KSTestGlyphs");
    // The font's filled square: 500 units at x 100 on the baseline, at 100 pixels to the em.
    ASSERT_TRUE(QDTextFont(run).GlyphBounds('A', bounds));
    EXPECT_EQ(bounds, (Rect{-50, 10, 0, 60}));
    EXPECT_EQ(QDTextFont(run).Pixels(run), Region(Rect{-50, 10, 0, 60})) << "the stand-in's pixels are gone";
    ASSERT_TRUE(QDTextFont(future, 100, normal).GlyphBounds('A', bounds))
        << "the stand-in is gone by number too";
    EXPECT_EQ(bounds, (Rect{-50, 10, 0, 60}));
}

TEST(FontRegistry, EveryFamilyRoundTrips) {
    FontRegistry::ActivateFolder(kTestFonts);
    FontRegistry& shared = FontRegistry::Shared();
    const std::vector<std::string> families = shared.Families();
    ASSERT_FALSE(families.empty());
    EXPECT_NE(std::find(families.begin(), families.end(), "KSTestGlyphs"), families.end());
    for (const std::string& name : families) {
        const SInt16 number = shared.GetFNum(name);
        EXPECT_NE(number, 0) << name;
        EXPECT_EQ(shared.GetFontName(number), name);

        unsigned char counted[256];
        GetFontName(number, counted);
        SInt16 back = 0;
        GetFNum(counted, &back);
        EXPECT_EQ(back, number) << name;
        EXPECT_EQ(FMGetFontFamilyFromName(counted), number) << name;
    }
}

TEST(FontRegistry, FacesAskedByNumberInTurnAreEachTheirOwn) {
    FontRegistry& shared = FontRegistry::Shared();
    const SInt16 notation = shared.GetFNum("TanzoMisc");
    ASSERT_NE(notation, 0);
    struct SFace {
        SInt16 number;
        SInt16 size;
        Style face;
    };
    // More faces than are remembered, differing in one thing at a time.
    const SFace faces[] = {{applFont, 12, normal},  {applFont, 12, bold},  {applFont, 14, normal},
                           {notation, 12, normal},  {applFont, 0, normal}, {applFont, 12, italic},
                           {systemFont, 9, normal}, {12345, 12, normal}};
    const std::string text = "Kinetography (3)";
    for (int round = 0; round < 3; ++round) {
        for (const SFace& f : faces) {
            const QDTextFont byNumber(f.number, f.size, f.face);
            QDTextRun run;
            run.fontName = shared.DrawingFamily(f.number);
            run.size = f.size;
            run.face = f.face;
            const QDTextFont byName(run);
            const std::string what = std::to_string(f.number) + "/" + std::to_string(f.size) + "/" +
                                     std::to_string(int(f.face)) + " round " + std::to_string(round);
            EXPECT_EQ(byNumber.Family(), byName.Family()) << what;
            EXPECT_EQ(byNumber.PixelSize(), byName.PixelSize()) << what;
            EXPECT_EQ(byNumber.IsSymbol(), byName.IsSymbol()) << what;
            EXPECT_EQ(byNumber.TextWidth(text), byName.TextWidth(text)) << what;
            EXPECT_EQ(byNumber.Info().ascent, byName.Info().ascent) << what;
            EXPECT_EQ(byNumber.Info().widMax, byName.Info().widMax) << what;
        }
    }
}

TEST(FontRegistry, FacesPastTheKeptNumberAreLetGoWhileThoseInUseLiveOn) {
    const std::string text = "Kinetography";
    const QDTextFont held(1, 12, normal);
    const SInt32 width = held.TextWidth(text);
    ASSERT_GT(width, 0);
    // A damaged score can ask for any number of sizes and styles: more than are kept.
    for (SInt16 size = 1; size <= 1200; ++size) {
        EXPECT_GE(QDTextFont(1, size, bold).TextWidth(text), 0);
        EXPECT_EQ(QDTextFont(1, 12, normal).TextWidth(text), width) << size;
    }
    EXPECT_EQ(held.TextWidth(text), width);
}
