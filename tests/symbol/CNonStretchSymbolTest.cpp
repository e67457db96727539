#include "CNonStretchSymbol.h"
#include "CRotator.h"

#include "BeepCounter.h"
#include "FakeTanzoFamilies.h"
#include "ImagePort.h"
#include "LPeriodical.h"
#include "QDHost.h"
#include "SymbolRecord.h"
#include "SymbolTestSupport.h"
#include "UNotationFonts.h"
#include "VirtualClock.h"
#include "globals.h"

#include "StreamBytes.h"

#include <QImage>

#include <cstdlib>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

using namespace std::string_literals;

namespace {

using F = ETanzoFamily;

class MagFactor {
public:
    explicit MagFactor(float f) : mSaved(gMagFactor) { gMagFactor = f; }
    ~MagFactor() { gMagFactor = mSaved; }

private:
    float mSaved;
};

// No port current while it lives.
class NoPort {
public:
    NoPort() : mSaved(GetPort()) { SetPort(nullptr); }
    ~NoPort() { SetPort(mSaved); }

private:
    GrafPtr mSaved;
};

SDimension16 Glyph(SInt16 font, SInt16 size, SInt16 ch) {
    ImagePort port(4, 4);
    return CalcGlyphSize(font, size, ch);
}

Rect PortFrameOf(const LPane& pane) {
    Rect r;
    pane.CalcPortFrameRect(r);
    return r;
}

// Signs made outside a score window; the view numbering is put back for the tests that follow.
class GlyphSign : public ::testing::Test {
protected:
    ~GlyphSign() override { gPaneCount = mSavedPaneCount; }

private:
    SInt32 mSavedPaneCount = gPaneCount;
};

// A score window with the notation fonts active.
class GlyphWindow : public ScoreWindow {
protected:
    GlyphWindow() { UNotationFonts::Activate(); }

    static SInt16 Font(F family) { return UGlyphTables::FamilyNumber(family); }

    // A sign of family's glyph ch at port (left, top), its frame fitted to the glyph.
    CNonStretchSymbol* AddGlyph(F family, SInt16 ch, SInt32 left, SInt32 top, SInt16 size = 20) {
        auto* sign =
            new CNonStretchSymbol(PaneAt(left, top, 0, 0, score), ImageOf(0, 0), Font(family), size, ch);
        sign->SetFrameToCharWidth(false);
        return sign;
    }

    // A sign read from a whole record (as the score's reader does after the type code) into the
    // score; the record's end is left to the reader of records.
    CNonStretchSymbol* ReadIntoScore(const std::string& record, SInt16 version) {
        CHandleStream in = Reader(record);
        UInt8 code = 0;
        in >> code;
        EXPECT_EQ(code, CNonStretchSymbol::kRecordType);
        auto* read = new CNonStretchSymbol(in, version);
        char end[256] = {};
        in >> end;
        EXPECT_STREQ(end, ";");
        read->PutInside(score);
        return read;
    }

    // The record read back and written again.
    std::string Reread(const std::string& record, SInt16 version) {
        std::unique_ptr<CNonStretchSymbol> read(ReadIntoScore(record, version));
        return Record(*read);
    }

    static std::string Record(CSymbol& sign) {
        CHandleStream out;
        sign.WriteInfoToHandle(out, Point{0, 0});
        return Bytes(out);
    }
};

// The same record as an old file holds it: the font name as a token without its length.
std::string WithTokenName(std::string record, const std::string& name) {
    const std::string counted = std::to_string(name.size()) + "\0 "s + name + "\0 "s;
    const size_t at = record.find(counted);
    EXPECT_NE(at, std::string::npos) << name;
    return at == std::string::npos ? record : record.replace(at, counted.size(), name + "\0 "s);
}

} // namespace

// ---------------------------------------------------------------- creation and tables

TEST_F(GlyphSign, MadeFromAPaletteIdentifierFitsTheGlyph) {
    UNotationFonts::Activate();
    MagFactor mag(1.5f);
    const SInt32 firstID = gPaneCount;
    NoPort none; // palettes make signs outside any drawing
    const CNonStretchSymbol sign(6401, 24);
    EXPECT_EQ(GetPort(), nullptr);
    EXPECT_EQ(sign.GetSize(), 36);
    EXPECT_EQ(sign.GetFont(), UGlyphTables::FamilyNumber(F::TanzoMisc));
    EXPECT_NE(sign.GetFont(), 0);
    EXPECT_EQ(sign.GetChar(), 52);
    EXPECT_EQ(sign.GetMask(), 0);
    EXPECT_EQ(sign.GetSymbolOffset(), (Point{0, 0}));
    const SDimension16 glyph = Glyph(sign.GetFont(), 36, 52);
    EXPECT_GT(glyph.width, 0);
    SDimension32 frame, image;
    sign.GetFrameSize(frame);
    sign.GetImageSize(image);
    EXPECT_EQ(frame.width, glyph.width);
    EXPECT_EQ(frame.height, glyph.height);
    EXPECT_EQ(image.width, glyph.width);
    EXPECT_EQ(image.height, glyph.height);
    EXPECT_EQ(sign.GetPaneID(), firstID + 1); // the palette path takes a second identifier
    EXPECT_EQ(gPaneCount, firstID + 2);
}

TEST_F(GlyphSign, PaletteIdentifiersOutsideTheTableGiveTheDefaultGlyph) {
    FakeTanzoFamilies families;
    const CNonStretchSymbol bow(CNonStretchSymbol::ThreeSqBowDown, 20);
    EXPECT_EQ(bow.GetFont(), families[F::TanzoBig]);
    EXPECT_EQ(bow.GetChar(), 72);
    const CNonStretchSymbol unknown(7516, 14);
    EXPECT_EQ(unknown.GetFont(), 0);
    EXPECT_EQ(unknown.GetChar(), 100);
    EXPECT_EQ(unknown.GetSize(), 14);
}

TEST_F(GlyphSign, FlipsAndRepeatDotsBeepOnlyWithoutAVariant) {
    FakeTanzoFamilies families;
    struct Case {
        F family;
        SInt16 ch;
        int op; // 0 left-right, 1 top-bottom, 2 add the first repeat dot
        SInt16 expected;
        int beeps;
    };
    const Case cases[] = {
        {F::TanzoBody, 138, 0, 140, 0}, {F::TanzoPins, 40, 0, 40, 1},   {F::TanzoBig, 41, 0, 41, 0},
        {F::TanzoBig, 49, 1, 49, 0},    {F::TanzoSpace, 35, 1, 35, 1},  {F::TanzoMisc, 128, 2, 130, 0},
        {F::TanzoMisc, 108, 2, 108, 1}, {F::TanzoBody, 128, 2, 128, 0},
    };
    for (const Case& c : cases) {
        CNonStretchSymbol sign;
        sign.SetFont(families[c.family]);
        sign.SetChar(c.ch);
        BeepCounter beeps;
        if (c.op == 0) {
            sign.FlipHorizontal(1);
        } else if (c.op == 1) {
            sign.FlipVertical(1);
        } else {
            sign.ChangeRepeatDot(0, 1);
        }
        EXPECT_EQ(sign.GetChar(), c.expected) << c.ch;
        EXPECT_EQ(beeps.Count(), c.beeps) << c.ch;
    }
}

TEST_F(GlyphSign, ColumnOffsetsAtTwiceTheMagnificationUseTheirOwnTable) {
    FakeTanzoFamilies families;
    CNonStretchSymbol sign;
    sign.SetFont(families[F::TanzoBody]);
    sign.SetChar(68);
    for (const auto& [mag, dh] : {std::pair{1.0f, 2}, std::pair{1.5f, 2}, std::pair{2.0f, 4}}) {
        MagFactor m(mag);
        SInt16 h = 0, v = 0;
        sign.CalcSquareOffset(h, v);
        EXPECT_EQ(h, dh) << mag;
        EXPECT_EQ(v, 0) << mag;
    }
}

// ---------------------------------------------------------------- records

// A glyph of each family, plain and masked, coloured and on a staff, keeps every field through
// its record; an old file's record (font name as a token) is written in the current form.
TEST_F(GlyphWindow, AGlyphOfEachFamilyRoundTripsThroughItsRecord) {
    gVerboseSave = true;
    int n = 0;
    for (const std::string& name : UNotationFonts::Families()) {
        F family{};
        for (int i = 0; i < kTanzoFamilyCount; ++i) {
            if (name == UGlyphTables::FamilyName(F(i))) {
                family = F(i);
            }
        }
        // 88: old files widen narrow frames of 86 and 87 (tested below).
        CNonStretchSymbol* sign = AddGlyph(family, 88, 20 + 30 * n, 40 + 3 * n);
        sign->SetColor(RGBColor{0x1234, 0, 0xFFFF});
        sign->AttachToStaff(n);
        if (n % 2 == 1) {
            sign->IncreaseMask();
            sign->IncreaseMask();
        }
        const std::string record = Record(*sign);
        ASSERT_EQ(record.substr(0, 20), "#NonStretchSymbol\r\0"s + "2"); // the tag, then code 25
        EXPECT_EQ(record.substr(record.size() - 3), ";\r\0"s);
        // The symbol part right after the code.
        CHandleStream in = Reader(record);
        UInt8 code = 0;
        in >> code;
        const SSymbolPart part = ReadSymbolPart(in);
        const Rect frame = PortFrameOf(*sign);
        EXPECT_EQ(part.h, frame.left);
        EXPECT_EQ(part.v, frame.top);
        EXPECT_EQ(part.width, frame.right - frame.left);
        EXPECT_EQ(part.height, frame.bottom - frame.top);

        EXPECT_EQ(Reread(record, 4700), record) << name;
        EXPECT_EQ(Reread(WithTokenName(record, name), 4399), record) << name;
        ++n;
    }
    EXPECT_EQ(n, kTanzoFamilyCount);
    gVerboseSave = false;
}

TEST_F(GlyphWindow, OldFilesWidenNarrowFramesOfCharacters86And87) {
    struct Case {
        SInt16 version;
        SInt16 ch;
        SInt16 width;
        SInt32 expected;
    };
    const Case cases[] = {{4399, 87, 6, 7}, {4399, 86, 5, 6}, {4400, 87, 6, 6},
                          {4399, 88, 6, 6}, {4399, 86, 7, 7}, {3800, 87, 6, 7}};
    for (const Case& c : cases) {
        const std::string record = "25\0 10\0 10\0 12\0 "s + std::to_string(c.width) +
                                   "\0 0\0 0\0 0\0 0\0 0\0 0\0 0\0 TanzoMisc\0 14\0 "s +
                                   std::to_string(c.ch) + "\0 ;\r\0"s;
        std::unique_ptr<CNonStretchSymbol> sign(ReadIntoScore(record, c.version));
        SDimension32 frame, image;
        sign->GetFrameSize(frame);
        sign->GetImageSize(image);
        EXPECT_EQ(frame.width, c.expected) << c.version << " " << c.ch << " " << c.width;
        EXPECT_EQ(image.width, c.expected) << c.version << " " << c.ch << " " << c.width;
        EXPECT_EQ(frame.height, 12);
    }
}

// A score made where a notation font is missing keeps the font's name through reading, drawing
// and writing; no table takes the fallback font for one of its families.
TEST_F(GlyphWindow, AFamilyThatIsNotInstalledIsWrittenBackUnderItsName) {
    const std::string record =
        "25\0 30\0 50\0 16\0 12\0 0\0 0\0 0\0 0\0 -2\0 1\0 1\0 12\0 Tanzo Absent\0 14\0 52\0 ;\r\0"s;
    CNonStretchSymbol* sign = ReadIntoScore(record, 4700);
    EXPECT_EQ(sign->GetFont(), 0);
    window.UpdatePort(); // draws in the fallback font without harm
    EXPECT_EQ(Record(*sign), record);
    BeepCounter beeps;
    sign->FlipVertical(1);
    sign->RotateCounterClockwise(true, true);
    EXPECT_EQ(sign->GetChar(), 52);
    EXPECT_EQ(Record(*sign).find("12\0 Tanzo Absent\0 "s) != std::string::npos, true);
    // Moved to an installed family, the sign writes that family's name.
    sign->SetFont(Font(F::TanzoMisc));
    const std::string name = UGlyphTables::FamilyName(F::TanzoMisc);
    EXPECT_NE(Record(*sign).find(std::to_string(name.size()) + "\0 "s + name + "\0 "s), std::string::npos);
    EXPECT_EQ(Record(*sign).find("Tanzo Absent"), std::string::npos);
}

// Names of every length a record can hold, down to one character and up to the 255 that fill
// the sign's name, come back from a read sign as they were stored. Short names are kept in the
// sign itself, longer ones apart: lengths on both sides of that step are among them. Old files
// hold the name as a token.
TEST_F(GlyphWindow, ANameOfAnyLengthIsReadAndWrittenBackAsStored) {
    for (const std::string& name : {"T"s, "Tanzo Absent"s, "TanzoFifteen15c"s, "TanzoSixteen16ch"s,
                                    "Tanzo Seventeen17"s, std::string(254, 'n'), std::string(255, 'm')}) {
        SCOPED_TRACE(name.size());
        const std::string record = "25\0 30\0 50\0 16\0 12\0 0\0 0\0 0\0 0\0 -2\0 1\0 1\0 "s +
                                   std::to_string(name.size()) + "\0 "s + name + "\0 14\0 52\0 ;\r\0"s;
        std::unique_ptr<CNonStretchSymbol> sign(ReadIntoScore(record, 4700));
        EXPECT_EQ(sign->GetFontNameForRecord(), Str255(name));
        EXPECT_EQ(sign->GetSize(), 14);
        EXPECT_EQ(sign->GetChar(), 52);
        EXPECT_EQ(Record(*sign), record);
        // The whole name as a copy holds it: no byte past its length is left from the reading.
        std::unique_ptr<CSymbol> copy(sign->Copy(false));
        copy->PutInside(score);
        EXPECT_EQ(Record(*copy), record);
        // A token holds a name without blanks of up to 254 characters.
        if (name.find(' ') == std::string::npos && name.size() <= 254) {
            EXPECT_EQ(Reread(WithTokenName(record, name), 4399), record);
        }
    }
}

TEST_F(GlyphWindow, ARotatorPartCarriesDirectionAndStepsAsStored) {
    auto* rotator = new CRotator(PaneAt(60, 70, 0, 0, score), ImageOf(0, 0), 4, Font(F::TanzoPins), 16, 37);
    rotator->SetFrameToCharWidth(false);
    rotator->SetDegreesOfRotation(16);
    CHandleStream out;
    rotator->WriteInfoToHandle(out, Point{0, 0});
    const std::string part = Bytes(out);
    EXPECT_EQ(part.substr(0, 4), "60\0 "s); // no tag line and no type code of its own
    EXPECT_TRUE(part.ends_with("\0 9\0 TanzoPins\0 16\0 37\0 4\0 16\0 "s));

    for (SInt16 version : {4399, 4700}) {
        const std::string stored = version < 4500 ? WithTokenName(part, "TanzoPins") : part;
        CHandleStream in = Reader(stored + ";\r\0"s);
        auto* read = new CRotator(in, version);
        EXPECT_EQ(read->GetDirection(), 4);
        EXPECT_EQ(read->GetDegreesOfRotation(), 16); // as stored, not asked again
        EXPECT_EQ(read->GetChar(), 37);
        std::unique_ptr<CSymbol> copy(read->Copy(false));
        read->PutInside(score);
        CHandleStream again;
        read->WriteInfoToHandle(again, Point{0, 0});
        EXPECT_EQ(Bytes(again), part) << version;
        auto* copied = dynamic_cast<CRotator*>(copy.get());
        ASSERT_NE(copied, nullptr);
        EXPECT_EQ(copied->GetDirection(), 4);
        EXPECT_EQ(copied->GetDegreesOfRotation(), 16);
        EXPECT_NE(copied->GetPaneID(), read->GetPaneID());
        delete read;
    }
}

TEST_F(GlyphSign, MadeWithADirectionHasNoStepsOfItsOwn) {
    MagFactor mag(2.0f);
    const CRotator rotator(PaneAt(0, 0, 5, 6), ImageOf(5, 6), 3, 0, 16, 40);
    EXPECT_EQ(rotator.GetDirection(), 3);
    EXPECT_EQ(rotator.GetDegreesOfRotation(), 0);
    EXPECT_EQ(rotator.GetSize(), 32);
    EXPECT_EQ(rotator.GetChar(), 40);
    SDimension32 frame;
    rotator.GetFrameSize(frame);
    EXPECT_EQ(frame.width, 10); // the description's frame, scaled by the magnification
    EXPECT_EQ(frame.height, 12);
}

TEST_F(GlyphWindow, ACopyKeepsGlyphMaskAndFontName) {
    const std::string record =
        "25\0 30\0 50\0 16\0 12\0 0\0 0\0 0\0 3\0 -2\0 1\0 1\0 12\0 Tanzo Absent\0 14\0 52\0 ;\r\0"s;
    CNonStretchSymbol* sign = ReadIntoScore(record, 4700);
    auto* copy = sign->Copy(false);
    ASSERT_TRUE(IsExactly<CNonStretchSymbol>(copy));
    EXPECT_NE(copy->GetPaneID(), sign->GetPaneID());
    copy->PutInside(score);
    EXPECT_EQ(Record(*copy), record);
}

// ---------------------------------------------------------------- size, mask, rotation

// White space on and off, in any order and any number of times, and turning the glyph round
// leave a masked sign's frame where it was; without white space the frame is the bare glyph.
TEST_F(GlyphWindow, WhiteSpaceAndRotationsKeepTheFrameTheGlyphPlusItsMargins) {
    CNonStretchSymbol* sign = AddGlyph(F::TanzoBig, 49, 100, 100);
    const Rect bare = PortFrameOf(*sign);
    sign->SetMask(0); // delete white space on an unmasked sign: nothing
    EXPECT_EQ(PortFrameOf(*sign), bare);
    sign->SetMask(1);
    const Rect masked = PortFrameOf(*sign);
    EXPECT_EQ(masked, (Rect{bare.top - 2, bare.left - 1, bare.bottom + 2, bare.right + 1}));
    EXPECT_EQ(sign->GetSymbolOffset(), (Point{-2, 1}));
    sign->SetMask(1); // add white space on a masked sign: nothing
    EXPECT_EQ(PortFrameOf(*sign), masked);

    ASSERT_TRUE(sign->IsRotateable());
    sign->RotateCounterClockwise(true, true);
    EXPECT_EQ(sign->GetChar(), 62);
    const SDimension16 turned = Glyph(sign->GetFont(), 20, 62);
    const Rect turnedFrame = PortFrameOf(*sign);
    EXPECT_EQ(turnedFrame.right - turnedFrame.left, turned.width + 2);
    EXPECT_EQ(turnedFrame.bottom - turnedFrame.top, turned.height + 4);
    EXPECT_EQ(sign->GetSymbolOffset(), (Point{-2, 1}));
    sign->RotateClockwise(true, true); // the turned form back to its base
    EXPECT_EQ(sign->GetChar(), 49);
    EXPECT_EQ(PortFrameOf(*sign), masked);
    sign->RotateCounterClockwise(true, true);
    sign->RotateCounterClockwise(true, true);
    EXPECT_EQ(PortFrameOf(*sign), masked);
    sign->RotateClockwise(false, false); // a base form stays; the frame is refitted all the same
    EXPECT_EQ(PortFrameOf(*sign), masked);

    sign->SetMask(0);
    EXPECT_EQ(PortFrameOf(*sign), bare);
    EXPECT_EQ(sign->GetSymbolOffset(), (Point{0, 0}));
    sign->SetMask(0);
    EXPECT_EQ(PortFrameOf(*sign), bare);
    SDimension32 image;
    sign->GetImageSize(image);
    EXPECT_EQ(image.width, bare.right - bare.left);
    EXPECT_EQ(image.height, bare.bottom - bare.top);
}

TEST_F(GlyphWindow, WideningAndNarrowingTheBoxReturnsToTheBareGlyph) {
    CNonStretchSymbol* sign = AddGlyph(F::TanzoMisc, 52, 100, 100);
    const Rect bare = PortFrameOf(*sign);
    sign->IncreaseMask();
    sign->IncreaseMask();
    EXPECT_EQ(sign->GetSymbolOffset(), (Point{-3, 2}));
    EXPECT_EQ(PortFrameOf(*sign), (Rect{bare.top - 3, bare.left - 2, bare.bottom + 3, bare.right + 2}));
    sign->DecreaseMask();
    sign->DecreaseMask();
    EXPECT_EQ(sign->GetMask(), 0);
    EXPECT_EQ(PortFrameOf(*sign), bare);
    EXPECT_EQ(sign->GetSymbolOffset(), (Point{0, 0}));
    sign->DecreaseMask();
    EXPECT_EQ(PortFrameOf(*sign), bare);

    // The old-file import's box: one pixel on each side, none above or below.
    sign->SetMask(1, 0, 1);
    EXPECT_EQ(PortFrameOf(*sign), (Rect{bare.top, bare.left - 1, bare.bottom, bare.right + 1}));
    for (int i = 0; i < 4; ++i) {
        sign->DecreaseMask(); // never below the glyph
    }
    EXPECT_EQ(PortFrameOf(*sign), bare);
    EXPECT_EQ(sign->GetMask(), 0);
}

TEST_F(GlyphWindow, SizeChangesAndScalingKeepTheMargins) {
    CNonStretchSymbol* sign = AddGlyph(F::TanzoBody, 68, 100, 100);
    sign->SetMask(1);
    const Rect before = PortFrameOf(*sign);
    sign->ChangeSize(30);
    const SDimension16 at30 = Glyph(sign->GetFont(), 30, 68);
    Rect after = PortFrameOf(*sign);
    EXPECT_EQ(after,
              (Rect{before.top, before.left, before.top + at30.height + 4, before.left + at30.width + 2}));
    sign->Enlarge(1.5f);
    EXPECT_EQ(sign->GetSize(), 45);
    const SDimension16 at45 = Glyph(sign->GetFont(), 45, 68);
    after = PortFrameOf(*sign);
    EXPECT_EQ(after.right - after.left, at45.width + 2);
    EXPECT_EQ(after.bottom - after.top, at45.height + 4);
    sign->SetMask(0);
    after = PortFrameOf(*sign);
    EXPECT_EQ(after.right - after.left, at45.width);
    EXPECT_EQ(after.bottom - after.top, at45.height);
}

// ---------------------------------------------------------------- placement and hits

TEST_F(GlyphWindow, PlacingCentresInTheColumnUnlessCommandIsDown) {
    CStaff* staff = AddStaff(100, 50, 200, 1);
    struct Case {
        F family;
        SInt16 ch;
        UInt16 modifiers;
        bool inStaff; // centred on the staff instead of nudged
        SInt32 dh;
    };
    const Case cases[] = {
        {F::TanzoBody, 68, 0, false, 2},
        {F::TanzoBody, 68, cmdKey, false, 0},
        {F::TanzoMisc, 78, 0, true, 0},
        {F::TanzoMisc, 78, cmdKey, false, 0},
    };
    for (const Case& c : cases) {
        CNonStretchSymbol* sign = AddGlyph(c.family, c.ch, 104, 60);
        const Rect before = PortFrameOf(*sign);
        sign->PlaceSelf(MouseDown(104, 60, c.modifiers));
        const Rect after = PortFrameOf(*sign);
        if (c.inStaff) {
            const Rect s = PortFrameOf(*staff);
            const SInt32 width = before.right - before.left;
            EXPECT_EQ(after.left, s.left + ((s.right - s.left) / 2 - 1) - width / 2) << c.ch;
            EXPECT_EQ(sign->GetSuperView(), score); // back in the view it was placed in
        } else {
            EXPECT_EQ(after.left - before.left, c.dh) << c.ch << " " << c.modifiers;
        }
        EXPECT_EQ(after.top, before.top) << c.ch;
        delete sign;
    }
}

TEST_F(GlyphWindow, NoGlyphSignIsHitWhileSignsWaitToBePlaced) {
    CNonStretchSymbol* sign = AddGlyph(F::TanzoMisc, 52, 100, 100);
    const Rect r = PortFrameOf(*sign);
    EXPECT_TRUE(sign->IsHitBy(r.left, r.top));
    EXPECT_FALSE(sign->IsHitBy(r.right, r.top));
    gPlacementList.AddItem(new CNonStretchSymbol(*sign));
    EXPECT_FALSE(sign->IsHitBy(r.left, r.top));
    EXPECT_EQ(score->FindSubPaneHitBy(r.left, r.top), nullptr);
}

// ---------------------------------------------------------------- drawing

namespace {

int CountInk(const QImage& image, const Rect& r, QRgb ink) {
    int n = 0;
    for (SInt32 y = r.top; y < r.bottom; ++y) {
        for (SInt32 x = r.left; x < r.right; ++x) {
            n += (image.pixel(x, y) & 0xFFFFFF) == ink;
        }
    }
    return n;
}

Rect Inset(const Rect& r, SInt32 dh, SInt32 dv) {
    return Rect{r.top + dv, r.left + dh, r.bottom - dv, r.right - dh};
}

} // namespace

// Glyphs of several families drawn by the score: ink inside their frames only; a masked sign
// clears a white box over what lies behind it; a selected sign blinks its frame every 25 ticks.
TEST_F(GlyphWindow, SignsDrawTheirGlyphsInTheirFramesAndBlinkWhileSelected) {
    auto* behind = new BoxSign(200, 40, score, 20, 200);
    // Clear of the page's margin lines (36 pixels in from the page's edges), which the score draws.
    std::vector<CNonStretchSymbol*> signs = {
        AddGlyph(F::TanzoMisc, 52, 50, 60),    AddGlyph(F::TanzoBody, 68, 100, 60),
        AddGlyph(F::TanzoBig, 49, 150, 60),    AddGlyph(F::TanzoPins, 37, 220, 60),
        AddGlyph(F::TanzoLMA, 65, 280, 60),    AddGlyph(F::TanzoMisc, 128, 60, 205),
        AddGlyph(F::TanzoSpace, 35, 120, 205), AddGlyph(F::TanzoBody, 201, 180, 205),
    };
    for (size_t i = 5; i < signs.size(); ++i) {
        signs[i]->SetMask(1);
    }
    signs[1]->SetColor(RGBColor{0xFFFF, 0, 0});
    window.UpdatePort();
    QImage& image = *PortImage(*window.GetMacPort());
    if (const char* path = std::getenv("KS_SAVE_GLYPH_RENDER")) {
        image.save(path);
    }
    for (CNonStretchSymbol* sign : signs) {
        const Rect frame = PortFrameOf(*sign);
        const Rect around = Inset(frame, -6, -6);
        if (sign->GetMask() == 0) {
            const int inside = CountInk(image, frame, 0xFFFFFF);
            const int area = (frame.right - frame.left) * (frame.bottom - frame.top);
            EXPECT_LT(inside, area) << sign->GetChar(); // some ink
            // Nothing drawn around the frame.
            EXPECT_EQ(CountInk(image, around, 0xFFFFFF) - inside,
                      (around.right - around.left) * (around.bottom - around.top) - area)
                << sign->GetChar();
        } else {
            // The white box shows in the margins over the black box behind.
            EXPECT_GT(CountInk(image, Rect{frame.top, frame.left, frame.bottom, frame.left + 1}, 0xFFFFFF),
                      0);
            EXPECT_EQ(CountInk(image, Rect{frame.top, frame.left, frame.top + 2, frame.right}, 0xFFFFFF),
                      2 * (frame.right - frame.left))
                << sign->GetChar();
        }
    }
    EXPECT_GT(CountInk(image, PortFrameOf(*signs[1]), 0xFF0000), 0);
    (void)behind;

    VirtualClock clock;
    CNonStretchSymbol* sign = signs[0];
    const Rect frame = PortFrameOf(*sign);
    const QImage drawn = image.copy();
    auto same = [&] { return image == drawn; };
    sign->MakeHot();
    const EventRecord idle;
    LPeriodical::DevoteTimeToRepeaters(idle);
    EXPECT_FALSE(same());
    EXPECT_EQ(image.pixel(frame.left, frame.top) & 0xFFFFFF, ~drawn.pixel(frame.left, frame.top) & 0xFFFFFF);
    EXPECT_EQ(sign->GetAntsPattern(), CSymbol::kAntsPattern); // no ants
    clock.Advance(24);
    LPeriodical::DevoteTimeToRepeaters(idle);
    EXPECT_FALSE(same());
    clock.Advance(1);
    LPeriodical::DevoteTimeToRepeaters(idle);
    EXPECT_TRUE(same());
    EXPECT_EQ(sign->GetNextMarchTick(), clock.Ticks() + 25);
    sign->ToggleHeat();
}

TEST_F(GlyphWindow, AnUnmaskedSignIgnoresItsOffset) {
    const SInt16 font = UGlyphTables::FamilyNumber(F::TanzoMisc);
    CNonStretchSymbol sign(PaneAt(0, 0, 0, 0), ImageOf(0, 0), font, 20, 52);
    sign.SetFrameToCharWidth(false);
    ImagePort plain(60, 60);
    Rect r{10, 10, 40, 40};
    sign.DoQDInstructions(r);
    ImagePort offset(60, 60);
    sign.SetSymbolOffset(Point{-5, 5});
    sign.DoQDInstructions(r);
    EXPECT_EQ(offset.Image(), plain.Image());
    EXPECT_GT(plain.CountNonWhite(), 0);
}

TEST_F(GlyphSign, TheSymbolOffsetStaysWithinTheFrame) {
    CNonStretchSymbol sign(PaneAt(0, 0, 10, 12), ImageOf(10, 12));
    const std::tuple<SInt16, SInt16, Point> steps[] = {
        {3, -4, Point{-4, 3}}, {15, 2, Point{-2, 10}}, {-20, -30, Point{-12, 0}}, {1, 20, Point{0, 1}}};
    for (const auto& [dh, dv, expected] : steps) {
        sign.ChangeSymbolOffsetBy(dh, dv);
        EXPECT_EQ(sign.GetSymbolOffset(), expected) << dh << " " << dv;
    }
}
