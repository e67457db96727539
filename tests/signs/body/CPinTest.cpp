// Pins: identifiers, steps, kinds, the white box, drawing, records and placement.

#include "CPin.h"

#include "CDirection.h"
#include "CHandleStream.h"
#include "CPath.h"
#include "CScore.h"
#include "CStaff.h"
#include "GlyphSignParts.h"
#include "ImagePort.h"
#include "LException.h"
#include "PaneInfos.h"
#include "PinTestSupport.h"
#include "ScoreFileFormat.h"
#include "ScriptedEventSource.h"
#include "SignRegistry.h"
#include "SymbolRecord.h"
#include "SymbolTestSupport.h"
#include "UNotationFonts.h"
#include "globals.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace pintest {

using F = ETanzoFamily;
using Pin = std::unique_ptr<CPin>;

using bodytest::Font;
using bodytest::Frame;

// Points the pin d steps further round its group, its frame fitted to the new glyph.
void Turn(CPin& pin, SInt16 d) {
    pin.SetChar(SInt16(pin.GetChar() + d));
    pin.SetDirection(SInt16(pin.GetDirection() + d));
    pin.SetFrameToCharWidth(false);
}

// Where the glyph is drawn: the baseline origin on the page.
Point GlyphOrigin(const CPin& pin) {
    const Rect r = Frame(pin);
    const Point offset = pin.GetMask() != 0 ? pin.GetSymbolOffset() : Point{0, 0};
    return Point{r.bottom + offset.v, r.left + offset.h};
}

class Pins : public ::testing::Test {
protected:
    Pins() {
        UNotationFonts::Activate();
        gMagFactor = 1.0f;
        gSqSize = 7;
    }
    ~Pins() override {
        gMagFactor = 1.0f;
        gSqSize = 7;
    }
    static Pin Make(SInt16 id) { return Pin(CPin::MakePin(id)); }
    // A pin of font family and character at direction 0 (16 points), fitted to its glyph.
    static Pin Glyph(F family, SInt16 ch, SInt16 direction = 0) {
        Pin pin(new CPin(PaneAt(0, 0, 1, 1), ImageOf(1, 1), direction, Font(family), 16, ch));
        pin->SetFrameToCharWidth(false);
        return pin;
    }
    // The record as a score writes it, and read back through the sign registry.
    std::string Record(CPin& pin) {
        LView* before = pin.GetSuperView();
        pin.PutInside(doc.score, false);
        CHandleStream s;
        pin.WriteInfoToHandle(s, Point{0, 0});
        pin.PutInside(before, false);
        const ByteBlock& b = s.GetDataHandle();
        return std::string(b.begin(), b.end());
    }
    static std::unique_ptr<CPin> ReadBack(const std::string& record, SInt16 version = 4700) {
        CHandleStream s(ByteBlock(record.begin(), record.end()));
        UInt8 code = 0;
        s >> code;
        EXPECT_EQ(code, CPin::kRecordType);
        const SElementReader reader = FindElementReader(code);
        if (reader.read == nullptr) {
            ADD_FAILURE() << "no reader for pins";
            return nullptr;
        }
        CSymbol* read = reader.read(s, version, nullptr);
        auto* pin = dynamic_cast<CPin*>(read);
        EXPECT_NE(pin, nullptr);
        return std::unique_ptr<CPin>(pin);
    }
    OnePageScore doc;
};

struct SIdCase {
    SInt16 id;
    F family;
    SInt16 ch;
    SInt16 steps;
};

constexpr SIdCase kIds[] = {
    {CPin::BlackFloorPin, F::TanzoPins, 221, 16},
    {CPin::WhiteFloorPin, F::TanzoPins, 237, 16},
    {CPin::BoxedBlackPin, F::TanzoPins, 103, 16},
    {CPin::BoxedWhitePin, F::TanzoPins, 119, 16},
    {CPin::TackFloorPin, F::TanzoMisc, 205, 16},
    {5601, F::TanzoPins, 33, 16},
    {5602, F::TanzoPins, 51, 16},
    {5603, F::TanzoPins, 69, 16},
    {5604, F::TanzoPins, 87, 16},
    {5605, F::TanzoPins, 85, 2},
    {5606, F::TanzoPins, 67, 2},
    {5607, F::TanzoPins, 49, 2},
    {5608, F::TanzoPins, 157, 8},
    {5609, F::TanzoPins, 135, 14},
    {5610, F::TanzoPins, 149, 8},
    {5611, F::TanzoMisc2, 167, 16},
    {5612, F::TanzoMisc2, 151, 16},
    {5619, F::TanzoMisc, 185, 16},
    {5620, F::TanzoMisc, 232, 16},
    {5621, F::TanzoLimb, 33, 16},
    {5652, F::TanzoPins, 165, 8},
};

// ---------------------------------------------------------------- model

TEST_F(Pins, EveryIdentifierMakesItsGlyphFittedToTheFrame) {
    for (const float mag : {1.0f, 1.5f}) {
        gMagFactor = mag;
        for (const SIdCase& c : kIds) {
            SCOPED_TRACE(testing::Message() << "id " << c.id << " mag " << mag);
            const Pin pin = Make(c.id);
            EXPECT_EQ(pin->GetFont(), Font(c.family));
            EXPECT_EQ(pin->GetChar(), c.ch);
            EXPECT_EQ(pin->GetDirection(), 0);
            EXPECT_EQ(pin->GetDegreesOfRotation(), c.steps);
            EXPECT_EQ(pin->GetSize(), SInt16(16 * mag));
            EXPECT_EQ(pin->GetMask(), 0);
            SDimension16 frame;
            pin->GetFrameSize(frame);
            const SDimension16 glyph = pin->CalcSymbolSize(c.ch);
            EXPECT_EQ(frame.width, glyph.width);
            EXPECT_EQ(frame.height, glyph.height);
            EXPECT_GT(frame.width, 0);
            EXPECT_EQ(std::string(pin->GetFontNameForRecord().View()), UGlyphTables::FamilyName(c.family));
        }
    }
    // Identifiers outside the table, the glyph signs of the pins palette among them.
    for (const SInt16 id : {0, 6, 5613, 5615, 5618, 5622, 9999}) {
        const Pin pin = Make(id);
        EXPECT_EQ(pin->GetFont(), 0) << id;
        EXPECT_EQ(pin->GetChar(), 100) << id;
        EXPECT_EQ(pin->GetDegreesOfRotation(), 16) << id;
    }
}

TEST_F(Pins, StepsFollowTheFirstMatchingRule) {
    struct SCase {
        F family;
        SInt16 ch;
        SInt16 steps;
    };
    const SCase cases[] = {
        {F::TanzoMisc, 185, 16},  {F::TanzoPins, 185, 8}, // the font decides before the range
        {F::TanzoMisc, 210, 16},  {F::TanzoPins, 210, 8},   {F::TanzoMisc, 201, 2},  {F::TanzoMisc, 204, 2},
        {F::TanzoMisc2, 151, 16}, {F::TanzoMisc2, 182, 16}, {F::TanzoMisc2, 183, 8}, {F::TanzoLimb, 49, 2},
        {F::TanzoPins, 67, 2},    {F::TanzoPins, 33, 16},   {F::TanzoPins, 134, 16}, {F::TanzoPins, 135, 14},
        {F::TanzoPins, 148, 14},  {F::TanzoPins, 149, 8},   {F::TanzoPins, 220, 8},  {F::TanzoPins, 221, 16},
        {F::TanzoMisc, 252, 16},  {F::TanzoPins, 253, 0},   {F::TanzoPins, 32, 0},
    };
    const Pin pin = Make(5601);
    for (const SCase& c : cases) {
        EXPECT_EQ(pin->FindDegreesOfRotation(Font(c.family), c.ch), c.steps)
            << UGlyphTables::FamilyName(c.family) << " " << c.ch;
    }
}

TEST_F(Pins, KindTestsByFontAndCharacter) {
    constexpr unsigned Boxed = 1, Black = 2, White = 4, Tack = 8, Facing = 16, Stage = 32, Floor = 64,
                       FloorTack = 128, Arrow = 256;
    struct SCase {
        F family;
        SInt16 ch;
        unsigned kinds;
    };
    const SCase cases[] = {
        {F::TanzoPins, 33, Black},
        {F::TanzoPins, 48, Black},
        {F::TanzoPins, 49, 0},
        {F::TanzoPins, 51, White},
        {F::TanzoPins, 84, Tack},
        {F::TanzoPins, 87, Boxed | Facing},
        {F::TanzoPins, 103, Boxed},
        {F::TanzoPins, 134, Boxed},
        {F::TanzoPins, 149, Stage},
        {F::TanzoPins, 157, 0},
        {F::TanzoPins, 221, Floor},
        {F::TanzoPins, 252, Floor},
        {F::TanzoMisc, 205, Floor | FloorTack | Arrow},
        {F::TanzoMisc, 232, Floor | Arrow},
        {F::TanzoMisc, 185, Arrow},
        {F::TanzoMisc2, 100, Boxed | Arrow},
        {F::TanzoLimb, 40, Arrow},
    };
    for (const SCase& c : cases) {
        const Pin pin = Glyph(c.family, c.ch);
        unsigned kinds = 0;
        kinds |= pin->IsBoxedPin() ? Boxed : 0;
        kinds |= pin->IsBlackPin() ? Black : 0;
        kinds |= pin->IsWhitePin() ? White : 0;
        kinds |= pin->IsTackPin() ? Tack : 0;
        kinds |= pin->IsBoxedFacingPin() ? Facing : 0;
        kinds |= pin->IsStagePosition() ? Stage : 0;
        kinds |= pin->IsFloorplanPin() ? Floor : 0;
        kinds |= pin->IsFloorplanTackPin() ? FloorTack : 0;
        kinds |= pin->IsArrowhead() ? Arrow : 0;
        EXPECT_EQ(kinds, c.kinds) << UGlyphTables::FamilyName(c.family) << " " << c.ch;
    }
}

// ---------------------------------------------------------------- white box

// The mask levels run 0 -> 1 -> 3 up and 3 -> 1 -> 2 -> 0 down. Through the whole cycle the glyph
// stays where it was drawn and the frame is the glyph plus the margins in force.
TEST_F(Pins, TheMaskCycleChangesOnlyTheBox) {
    for (const SInt16 id : {SInt16(5601), SInt16(5607), SInt16(5605), SInt16(5619)}) {
        SCOPED_TRACE(id);
        const Pin pin = Make(id);
        pin->PutInside(doc.score, false);
        pin->PlaceInSuperImageAt(100, 100, false);
        const Rect bare = Frame(*pin);
        const Point origin = GlyphOrigin(*pin);
        const bool arrow = pin->IsArrowhead();
        const std::vector<std::pair<bool, SInt16>> steps = {{true, 1},  {true, 3},  {false, 1},
                                                            {false, 2}, {false, 0}, {false, 0}};
        for (const auto& [up, level] : steps) {
            up ? pin->IncreaseMask() : pin->DecreaseMask();
            if (!arrow) {
                EXPECT_EQ(pin->GetMask(), level);
            }
            EXPECT_EQ(GlyphOrigin(*pin), origin) << "level " << pin->GetMask();
            const Rect r = Frame(*pin);
            const SInt16 h = pin->GetMask() != 0 ? SInt16(pin->GetSymbolOffset().h) : SInt16(0);
            const SInt16 v = pin->GetMask() != 0 ? SInt16(-pin->GetSymbolOffset().v) : SInt16(0);
            EXPECT_EQ(r, MakeRect(bare.left - h, bare.top - v, bare.right + h, bare.bottom + v));
        }
        EXPECT_EQ(Frame(*pin), bare);
        pin->PutInside(nullptr, false);
    }
}

// Increasing at level 3 grows the border a pixel on every side; decreasing takes those pixels
// back before the level goes down.
TEST_F(Pins, ABorderGrownAtLevelThreeShrinksBackFirst) {
    const Pin pin = Make(5602);
    const Rect bare = Frame(*pin);
    pin->IncreaseMask();
    pin->IncreaseMask();
    const Rect standard = Frame(*pin);
    pin->IncreaseMask();
    pin->IncreaseMask();
    EXPECT_EQ(pin->GetMask(), 3);
    EXPECT_EQ(Frame(*pin),
              MakeRect(standard.left - 2, standard.top - 2, standard.right + 2, standard.bottom + 2));
    pin->DecreaseMask();
    pin->DecreaseMask();
    EXPECT_EQ(pin->GetMask(), 3);
    EXPECT_EQ(Frame(*pin), standard);
    pin->DecreaseMask();
    EXPECT_EQ(pin->GetMask(), 1);
    EXPECT_EQ(Frame(*pin), standard);
    pin->DecreaseMask();
    pin->DecreaseMask();
    EXPECT_EQ(Frame(*pin), bare);
}

// Level 1 hugs the ink sideways, level 2 on every side, level 3 fills the frame; arrowhead pins
// fill the frame at every level.
TEST_F(Pins, TheBoxOfEachLevel) {
    const Rect frame = MakeRect(10, 20, 19, 35); // a masked pin's frame: 1 px margins sideways, 2 above
    struct SCase {
        SInt16 id;
        SInt16 level;
        Rect box;
    };
    const SCase cases[] = {
        {5601, 1, MakeRect(11, 20, 18, 35)},
        {5601, 2, MakeRect(11, 22, 18, 33)},
        {5601, 3, frame},
        {5619, 1, frame},
        {5619, 3, frame},
    };
    for (const SCase& c : cases) {
        const Pin pin = Make(c.id);
        pin->SetMask(1);
        while (pin->GetMask() != c.level) {
            c.level == 3 ? pin->IncreaseMask() : pin->DecreaseMask();
        }
        Rect box = frame;
        pin->GetMaskSize(box);
        EXPECT_EQ(box, c.box) << c.id << " level " << c.level;
    }
}

// A masked pin draws the same glyph pixels in the same place as the bare pin, on white.
TEST_F(Pins, AMaskedPinDrawsItsGlyphInPlaceOverTheBox) {
    const Pin pin = Make(5601);
    Turn(*pin, 1); // a slanted glyph leaves white corners in its frame
    ImagePort bare(40, 40);
    Rect r;
    pin->CalcLocalFrameRect(r);
    r = MakeRect(10, 10, 10 + r.Width(), 10 + r.Height());
    pin->DoQDInstructions(r);
    const std::string glyph = bare.Art();

    ImagePort masked(40, 40);
    const Rect all = MakeRect(0, 0, 40, 40);
    PaintRect(&all);
    pin->SetMask(1);
    Rect m = MakeRect(9, 8, 11 + (r.right - r.left), 12 + (r.bottom - r.top));
    pin->DoQDInstructions(m);
    // Inside the bare frame the pixels are the glyph's; the box clears the margins around it.
    std::string inside;
    std::string expected;
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) {
            inside += masked.At(x, y) == 0xFFFFFF ? '.' : '#';
            expected += glyph[size_t(y * 41 + x)];
        }
    }
    EXPECT_EQ(inside, expected);
    EXPECT_NE(inside.find('#'), std::string::npos);
    // Level 1 whitens the margins above and below the glyph, not those at its sides.
    EXPECT_EQ(masked.At(r.left, m.top), 0xFFFFFFu);
    EXPECT_EQ(masked.At(m.left, r.top), 0u);
}

// ---------------------------------------------------------------- records

TEST_F(Pins, ARecordReadsBackAsWritten) {
    const Pin pin = Make(5603);
    Turn(*pin, 2);
    pin->SetMask(1);
    pin->IncreaseMask();
    pin->SetColor(RGBColor{0xFFFF, 0, 0});
    const std::string record = Record(*pin);
    const std::unique_ptr<CPin> read = ReadBack(record);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetChar(), 71);
    EXPECT_EQ(read->GetDirection(), 2);
    EXPECT_EQ(read->GetDegreesOfRotation(), 16);
    EXPECT_EQ(read->GetMask(), 3);
    EXPECT_EQ(read->GetSymbolOffset(), pin->GetSymbolOffset());
    EXPECT_EQ(read->GetSize(), 16);
    EXPECT_EQ(read->GetFont(), Font(F::TanzoPins));
    EXPECT_EQ(Record(*read), record);
}

// A pin's glyph decides its direction and steps: stored ones that differ are damage, noted, and
// the glyph's are taken (a black pin of character 37 points at step 4 of 16, whatever the record
// says). A glyph of no pin group keeps them, brought back into range.
TEST_F(Pins, ADamagedDirectionOrStepCountIsTakenFromTheGlyph) {
    struct SCase {
        SInt16 ch;
        SInt16 direction;
        SInt16 steps;
        SInt16 readDirection;
        SInt16 readSteps;
        bool noted;
    };
    const SCase cases[] = {
        {37, 4, 16, 4, 16, false},   {37, 9, 16, 4, 16, true},     {37, 16, 16, 4, 16, true},
        {37, -3, 16, 4, 16, true},   {37, 30000, 16, 4, 16, true}, {37, 4, 3, 4, 16, true},
        {37, 4, -16, 4, 16, true},   {37, 0, 0, 4, 16, true},      {50, 0, 16, 1, 2, true},
        {253, 16, 16, 15, 16, true}, {253, -3, 16, 0, 16, true},   {253, 5, 3, 0, 0, true},
        {253, 1, 0, 0, 0, true},     {253, 5, 16, 5, 16, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "character " << c.ch << ": " << c.direction << " of " << c.steps);
        const Pin pin = Glyph(F::TanzoPins, c.ch);
        pin->SetDirection(c.direction);
        pin->SetDegreesOfRotation(c.steps);
        StScoreReadLog log;
        const std::unique_ptr<CPin> read = ReadBack(Record(*pin));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetChar(), c.ch);
        EXPECT_EQ(read->GetDirection(), c.readDirection);
        EXPECT_EQ(read->GetDegreesOfRotation(), c.readSteps);
        EXPECT_EQ(log.Notes().empty(), !c.noted);
    }
}

// A font name length that does not fit the name is repaired to the name's bytes, which end with
// their NUL, and noted; one that runs past the data's end where the record has none means the data
// ends early.
TEST_F(Pins, AFontNameLengthThatDoesNotFitTheNameIsRepaired) {
    const Pin pin = Make(5601);
    const std::string good = Record(*pin);
    const std::string name = std::string("9\0 TanzoPins\0 ", 14);
    const size_t at = good.find(name);
    ASSERT_NE(at, std::string::npos);
    for (const std::string length : {"256", "-1", "4"}) {
        SCOPED_TRACE(length);
        std::string damaged = good;
        damaged.replace(at, 1, length);
        StScoreReadLog log;
        CHandleStream s(ByteBlock(damaged.begin(), damaged.end()));
        UInt8 code = 0;
        s >> code;
        s.BeginRecord(code);
        const std::unique_ptr<CSymbol> read(FindElementReader(code).read(s, 4700, nullptr));
        EXPECT_EQ(s.EndRecord(), CHandleStream::ERecordEnd::asWritten);
        ASSERT_EQ(log.Notes().size(), 1u);
        EXPECT_TRUE(log.Notes()[0].starts_with("pin font name length " + length + " ")) << log.Notes()[0];
        EXPECT_TRUE(log.Notes()[0].ends_with("; 9 bytes used")) << log.Notes()[0];
        ASSERT_NE(dynamic_cast<CPin*>(read.get()), nullptr);
        EXPECT_EQ(static_cast<CPin*>(read.get())->GetChar(), pin->GetChar());
    }
    std::string cut = good;
    cut.replace(at, 1, "200");
    EXPECT_THROW(ReadBack(cut.substr(0, at + 60)), LException);
}

// A record as files before 4500 held it: the font name as one token.
std::string OldRecord(std::string record) {
    const std::string counted = std::string("9\0 TanzoPins\0 ", 14);
    const size_t at = record.find(counted);
    EXPECT_NE(at, std::string::npos);
    return at == std::string::npos ? record
                                   : record.replace(at, counted.size(), std::string("TanzoPins\0 ", 11));
}

// Files up to 4399 held some pins with frames of the old glyph heights: characters 93 to 97 grow
// a pixel and floor pins are fitted to their glyph again.
TEST_F(Pins, OldVersionsFixTheFramesOfSomePins) {
    const Pin boxed = Glyph(F::TanzoPins, 95, 8);
    const Pin floor = Glyph(F::TanzoPins, 225, 4);
    floor->ResizeFrameBy(3, 3, false);
    floor->ResizeImageBy(3, 3, false);
    const Pin other = Glyph(F::TanzoPins, 98, 11);
    SDimension16 stored;
    for (const SInt16 version : {SInt16(4399), SInt16(4400)}) {
        SCOPED_TRACE(version);
        SDimension16 read;
        boxed->GetFrameSize(stored);
        ReadBack(OldRecord(Record(*boxed)), version)->GetFrameSize(read);
        EXPECT_EQ(read.height, stored.height + (version == 4399 ? 1 : 0));
        EXPECT_EQ(read.width, stored.width);

        floor->GetFrameSize(stored);
        const SDimension16 glyph = floor->CalcSymbolSize(225);
        ReadBack(OldRecord(Record(*floor)), version)->GetFrameSize(read);
        EXPECT_EQ(read.height, version == 4399 ? glyph.height : stored.height);
        EXPECT_EQ(read.width, version == 4399 ? glyph.width : stored.width);

        other->GetFrameSize(stored);
        ReadBack(OldRecord(Record(*other)), version)->GetFrameSize(read);
        EXPECT_EQ(read.height, stored.height);
    }
}

// Every pin glyph at every mask level, in a score file: read back and written again, the same
// bytes.
TEST_F(Pins, EveryKindAtEveryMaskLevelRoundTripsThroughAScoreFile) {
    SInt32 h = 20;
    SInt32 v = 20;
    for (const SIdCase& c : kIds) {
        for (SInt16 level = 0; level <= 3; ++level) {
            CPin* pin = CPin::MakePin(c.id);
            Turn(*pin, SInt16((level * 5) % std::max<SInt16>(c.steps, 1)));
            if (level != 0) {
                pin->SetMask(1);
                if (level == 3) {
                    pin->IncreaseMask();
                } else if (level == 2) {
                    pin->SetMask(2);
                }
            }
            ASSERT_EQ(pin->GetMask(), level);
            pin->PutInside(doc.score, false);
            pin->PlaceInSuperImageAt(h, v, false);
            h += 24;
            if (h > 580) {
                h = 20;
                v += 24;
            }
        }
    }
    CHandleStream first;
    WriteScoreFileHeader(first, gVersionNumber);
    doc.score->WriteInfoToHandle(first, Point{0, 0});
    const ByteBlock& bytes = first.GetDataHandle();

    OnePageScore again;
    CHandleStream in(bytes);
    SInt16 version = 0;
    ASSERT_EQ(ReadScoreFileHeader(in, gVersionNumber, version), EScoreFileCheck::ok);
    const SScoreReadReport report = again.score->OpenFile(in, version);
    ASSERT_TRUE(report.Complete()) << report.Summary();
    int pins = 0;
    for (LPane* pane : again.score->GetSubPanes()) {
        pins += IsExactly<CPin>(pane);
    }
    EXPECT_EQ(pins, int(std::size(kIds)) * 4);
    CHandleStream second;
    WriteScoreFileHeader(second, gVersionNumber);
    again.score->WriteInfoToHandle(second, Point{0, 0});
    EXPECT_TRUE(second.GetDataHandle() == bytes);
}

} // namespace pintest

namespace pintest {

// ---------------------------------------------------------------- placement

class PinPlacement : public ScoreWindow {
protected:
    PinPlacement() {
        UNotationFonts::Activate();
        gClickToGrid = true;
    }
    // Queues sign and clicks at port (h, v) with the modifiers; answers the placed sign's frame.
    Rect Place(CSymbol* sign, SInt32 h, SInt32 v, UInt16 modifiers = 0) {
        gPlacementList.InsertItemsAt(1, 1, sign);
        ScriptedEventSource events;
        events.Press(Global(h, v), modifiers);
        events.Release();
        SMouseDownEvent e = MouseDown(h, v, modifiers);
        score->Click(e);
        EXPECT_TRUE(gPlacementList.IsEmpty());
        return PortFrame(*sign);
    }
    // Where the grid alone puts a sign of the pin's size clicked at (h, v).
    Rect GridPlace(const CPin& pin, SInt32 h, SInt32 v) {
        SDimension16 size;
        pin.GetFrameSize(size);
        auto* box = new BoxSign(size.width, size.height);
        const Rect r = Place(box, h, v);
        delete box;
        return r;
    }
};

// A placed pin's ink is centred in the square the grid gave it, at magnification 1 and 2; with
// the Command key it stays where it was clicked.
TEST_F(PinPlacement, APlacedPinCentresInItsColumn) {
    AddStaff(100, 20, 300, 1);
    for (const float mag : {1.0f, 2.0f}) {
        gMagFactor = mag;
        gSqSize = SInt32(7 * mag);
        for (const SInt16 id :
             {CPin::BlackPinId, CPin::TackPinId, CPin::BoxedBlackPin, CPin::WhiteFloorPin}) {
            for (const SInt16 turns : {0, 3, 8}) {
                SCOPED_TRACE(testing::Message() << "mag " << mag << " id " << id << " turns " << turns);
                auto* pin = CPin::MakePin(id);
                Turn(*pin, turns);
                const Rect grid = GridPlace(*pin, 131, 150);
                const Rect r = Place(pin, 131, 150);
                const SInt32 sq = gSqSize;
                EXPECT_EQ(r.left + r.Width() / 2, grid.left + sq / 2);
                EXPECT_EQ(r.top + r.Height() / 2, grid.bottom - sq + sq / 2);
                delete pin;
            }
        }
    }
    gMagFactor = 1.0f;
    gSqSize = 7;
    auto* stage = CPin::MakePin(CPin::StagePositionId);
    EXPECT_EQ(Place(stage, 131, 150), GridPlace(*stage, 131, 150));
    delete stage;
    auto* pin = CPin::MakePin(CPin::BlackPinId);
    const Rect r = Place(pin, 131, 150, cmdKey);
    EXPECT_EQ(r.left, 131);
    EXPECT_EQ(r.bottom, 151);
    delete pin;
}

// A pin dropped on a path or a direction sign (those classes exactly) centres its ink on the
// sign's middle, a quarter of its height lower when it points up and higher when it points down.
TEST_F(PinPlacement, APinDroppedOnAMovementSignAttachesToIt) {
    class LeaningDirection : public CDirection {
    public:
        using CDirection::CDirection;
    };
    auto* path = new CPath(PaneAt(50, 100, 14, 41, score), ImageOf(14, 41), 0);
    bool roundedUp = false; // a height with remainder 2 exercises the rounding of the quarter
    for (const SInt16 size : {16, 18, 20, 22}) {
        for (const SInt16 direction : {0, 8, 5}) {
            SCOPED_TRACE(testing::Message() << "size " << size << " direction " << direction);
            auto* pin = CPin::MakePin(CPin::WhitePinId);
            pin->ChangeSize(size);
            Turn(*pin, direction);
            const Rect r = Place(pin, 55, 130);
            const SInt32 h = r.Height();
            const SInt32 quarter = h / 4 + (h % 4 >= 2 ? 1 : 0);
            roundedUp = roundedUp || h % 4 == 2;
            const SInt32 shift = direction == 0 ? quarter : direction == 8 ? -quarter : 0;
            EXPECT_EQ(r.left + r.Width() / 2, 57);
            EXPECT_EQ(r.top + h / 2, 100 + 20 + shift);
            EXPECT_EQ(pin->GetSuperView(), score);
            delete pin;
        }
    }
    EXPECT_TRUE(roundedUp);
    delete path;
    auto* leaning = new LeaningDirection(PaneAt(50, 100, 14, 41, score), ImageOf(14, 41), 0, 1);
    auto* pin = CPin::MakePin(CPin::WhitePinId);
    const Rect grid = GridPlace(*pin, 55, 130);
    const Rect r = Place(pin, 55, 130);
    EXPECT_EQ(r.left + r.Width() / 2, grid.left + 3);
    delete pin;
    delete leaning;
}

// A boxed pin aligns by its box: the side its point reaches out of moves in to the box.
TEST_F(PinPlacement, BoxedPinsReportTheEdgesOfTheirBox) {
    for (const SInt16 first : {87, 103, 119}) {
        auto glyph = [&](SInt16 d) {
            auto* pin = new CPin(PaneAt(40, 40, 1, 1, score), ImageOf(1, 1), d, Font(F::TanzoPins), 16,
                                 SInt16(first + d));
            pin->SetFrameToCharWidth(false);
            return pin;
        };
        CPin* upright = glyph(0);
        CPin* across = glyph(4);
        const SInt32 boxWidth = PortFrame(*upright).Width();
        const SInt32 boxHeight = PortFrame(*across).Height();
        struct SCase {
            SInt16 d;
            bool top, bottom, left, right; // which edges move in
        };
        const SCase cases[] = {{0, true, false, false, false}, {2, true, false, false, true},
                               {4, false, false, false, true}, {8, false, true, false, false},
                               {10, false, true, true, false}, {12, false, false, true, false},
                               {14, true, false, true, false}};
        for (const SCase& c : cases) {
            SCOPED_TRACE(testing::Message() << first << " step " << c.d);
            CPin* pin = glyph(c.d);
            const Rect f = PortFrame(*pin);
            EXPECT_EQ(pin->CalcTopSideOfFrame() != f.top, c.top);
            EXPECT_EQ(pin->CalcBottomSideOfFrame() != f.bottom, c.bottom);
            EXPECT_EQ(pin->CalcLeftSideOfFrame() != f.left, c.left);
            EXPECT_EQ(pin->CalcRightSideOfFrame() != f.right, c.right);
            EXPECT_EQ(pin->CalcBottomSideOfFrame() - pin->CalcTopSideOfFrame(), boxHeight);
            EXPECT_EQ(pin->CalcRightSideOfFrame() - pin->CalcLeftSideOfFrame(), boxWidth);
            delete pin;
        }
        delete upright;
        delete across;
    }
    CPin* pin = CPin::MakePin(CPin::BlackPinId);
    Turn(*pin, 1);
    pin->PutInside(score, false);
    const Rect f = PortFrame(*pin);
    EXPECT_EQ(pin->CalcTopSideOfFrame(), f.top);
    EXPECT_EQ(pin->CalcRightSideOfFrame(), f.right);
    delete pin;
}

} // namespace pintest
