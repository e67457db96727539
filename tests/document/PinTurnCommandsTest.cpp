// Pins turned with Score > Rotate Clockwise and Rotate Counter-clockwise in a score window: where
// each step puts them. A turn refits the glyph's frame with its top-left corner kept, then moves
// the staff and floor pins by their moves for the new direction and every other pin by keeping
// its bottom and taking its new glyph's square offset; a pin with a white box turns as one without.

#include "CFloorplan.h"
#include "CKSDoc.h"
#include "CKinescriberApp.h"
#include "CPin.h"
#include "CScore.h"
#include "LMenuBar.h"
#include "UDeferredDelete.h"
#include "UNotationFonts.h"
#include "globals.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace {

constexpr CommandT cmd_RotateClockwise = 15000;
constexpr CommandT cmd_RotateCounterClockwise = 15010;

struct SMove {
    SInt32 h;
    SInt32 v;
    friend bool operator==(const SMove&, const SMove&) = default;
};

std::ostream& operator<<(std::ostream& out, const SMove& m) {
    return out << "(" << m.h << ", " << m.v << ")";
}

using SColumn = std::array<SMove, 16>;

// The moves of the top-left corner by the direction a step turns to, for a glyph whose frame
// keeps its top-left corner when it is refitted.
constexpr SColumn kClockwiseBlack{{{5, 0},
                                   {0, 0},
                                   {0, 3},
                                   {0, 0},
                                   {0, 5},
                                   {0, 0},
                                   {0, 0},
                                   {0, 0},
                                   {0, 0},
                                   {-5, 0},
                                   {0, 0},
                                   {-3, 0},
                                   {0, 0},
                                   {0, -5},
                                   {3, -1},
                                   {0, -2}}};
constexpr SColumn kCounterBlack{{{0, 0},
                                 {0, -3},
                                 {0, 0},
                                 {0, -5},
                                 {0, 0},
                                 {0, 0},
                                 {0, 0},
                                 {0, 0},
                                 {5, 0},
                                 {0, 0},
                                 {3, 0},
                                 {0, 0},
                                 {0, 5},
                                 {-3, 1},
                                 {0, 2},
                                 {-5, 0}}};
constexpr SColumn kClockwiseWhite{{{5, 0},
                                   {-1, 0},
                                   {1, 2},
                                   {0, 0},
                                   {0, 5},
                                   {0, 0},
                                   {0, 0},
                                   {0, 0},
                                   {0, 0},
                                   {-5, 0},
                                   {0, 0},
                                   {-2, 0},
                                   {0, 0},
                                   {0, -4},
                                   {3, 0},
                                   {-1, -3}}};
constexpr SColumn kCounterWhite{{{1, 0},
                                 {0, -2},
                                 {0, 0},
                                 {0, -4},
                                 {0, 0},
                                 {0, 0},
                                 {0, 0},
                                 {-1, 0},
                                 {5, 0},
                                 {0, 0},
                                 {2, 0},
                                 {0, -1},
                                 {0, 5},
                                 {-3, 1},
                                 {1, 1},
                                 {-5, 0}}};
constexpr SColumn kClockwiseTack{{{4, 0},
                                  {0, 1},
                                  {0, 0},
                                  {2, 2},
                                  {0, 3},
                                  {0, 2},
                                  {0, 0},
                                  {-1, 0},
                                  {0, 0},
                                  {-5, 1},
                                  {0, 0},
                                  {-2, -2},
                                  {-1, -1},
                                  {0, -3},
                                  {2, 0},
                                  {1, -3}}};
constexpr SColumn kCounterTack{{{0, -1},
                                {-1, -1},
                                {-1, -1},
                                {0, -3},
                                {0, -2},
                                {2, 1},
                                {0, -2},
                                {0, 0},
                                {4, 0},
                                {1, 1},
                                {1, 1},
                                {1, 1},
                                {0, 3},
                                {-3, 1},
                                {0, 2},
                                {-4, 0}}};
// Pointing up again a floor pin moves back the 5 pixels it moved left at step 10.
constexpr SColumn kClockwiseFloor{{{5, -1},
                                   {0, 0},
                                   {0, 3},
                                   {0, 0},
                                   {1, 4},
                                   {0, 0},
                                   {1, 1},
                                   {0, 0},
                                   {-2, -1},
                                   {0, 0},
                                   {-5, 1},
                                   {0, 0},
                                   {-2, -2},
                                   {0, 0},
                                   {2, -5},
                                   {0, 0}}};
constexpr SColumn kCounterTackFloor{{{1, 0},
                                     {-1, -1},
                                     {-2, -1},
                                     {0, -3},
                                     {0, 1},
                                     {2, -1},
                                     {0, -2},
                                     {0, 0},
                                     {0, 0},
                                     {4, 1},
                                     {0, 0},
                                     {1, 1},
                                     {0, 1},
                                     {-2, 2},
                                     {-4, 2},
                                     {1, 0}}};

class PinTurnCommands : public ::testing::Test {
protected:
    void SetUp() override {
        static const auto fonts = UNotationFonts::Activate();
        (void)fonts;
        gMagFactor = 1.0f;
        gSqSize = 7;
        app = std::make_unique<CKinescriberApp>();
        menuBar = std::make_unique<LMenuBar>(ResIDT(128));
        LCommander::SwitchTarget(app.get());
        app->ProcessCommand(cmd_New);
        const auto& docs = LDocument::GetDocumentList();
        ASSERT_GT(docs.GetCount(), 0);
        doc = dynamic_cast<CKSDoc*>(docs[docs.GetCount()]);
        ASSERT_NE(doc, nullptr);
    }
    void TearDown() override {
        CSymbol::MakeAllCold();
        gMagFactor = 1.0f;
        gSqSize = mSavedSqSize;
        UDeferredDelete::Flush();
        app.reset();
        UDeferredDelete::Flush();
        menuBar.reset();
    }
    // A new pin of the identifier in the score, selected alone; with a white box when masked.
    CPin* Selected(SInt16 id, bool masked = false) {
        CPin* pin = CPin::MakePin(id);
        pin->PutInside(doc->GetScore(), true);
        pin->PlaceInSuperImageAt(200, 300, false);
        pin->Show();
        if (masked) {
            pin->SetMask(1);
        }
        CSymbol::MakeAllCold();
        pin->ToggleHeat();
        return pin;
    }
    static Rect Frame(const LPane& pane) {
        Rect r;
        pane.CalcPortFrameRect(r);
        return r;
    }
    // The move of the frame's top-left corner by each command of a full round, in order.
    std::vector<SMove> Round(CPin& pin, CommandT command) {
        std::vector<SMove> moves;
        for (SInt16 i = 0; i < pin.GetDegreesOfRotation(); ++i) {
            const Rect before = Frame(pin);
            EXPECT_TRUE(doc->ProcessCommand(command));
            const Rect after = Frame(pin);
            moves.push_back(SMove{after.left - before.left, after.top - before.top});
        }
        return moves;
    }
    // The column's moves in the order a round from step 0 meets them.
    static std::vector<SMove> InOrder(const SColumn& column, bool clockwise) {
        std::vector<SMove> moves;
        for (SInt16 i = 1; i <= 16; ++i) {
            moves.push_back(column[size_t(clockwise ? i % 16 : 16 - i)]);
        }
        return moves;
    }

    std::unique_ptr<CKinescriberApp> app;
    std::unique_ptr<LMenuBar> menuBar;
    CKSDoc* doc = nullptr;
    SInt32 mSavedSqSize = gSqSize;
};

} // namespace

// The black, white, tack and floor pins move by their own moves for each new direction, as
// the Rotate commands turn them round either way; a round brings each back to where it stood.
// Black and white floor pins have no moves of their own counter-clockwise: they keep their bottom
// and take their square offsets, which centre them, so they keep their middle, pointing left too.
TEST_F(PinTurnCommands, StaffAndFloorPinsMoveByTheirOwnMovesForEachNewDirection) {
    struct SCase {
        SInt16 id;
        const SColumn* clockwise;
        const SColumn* counter; // nullptr: the middle kept
    };
    const SCase cases[] = {
        {CPin::BlackPinId, &kClockwiseBlack, &kCounterBlack},
        {CPin::WhitePinId, &kClockwiseWhite, &kCounterWhite},
        {CPin::TackPinId, &kClockwiseTack, &kCounterTack},
        {CPin::BlackFloorPin, &kClockwiseFloor, nullptr},
        {CPin::TackFloorPin, &kClockwiseFloor, &kCounterTackFloor},
    };
    for (const SCase& c : cases) {
        for (const bool masked : {false, true}) {
            SCOPED_TRACE(testing::Message() << "pin " << c.id << (masked ? " with a white box" : ""));
            CPin* pin = Selected(c.id, masked);
            const Rect start = Frame(*pin);
            EXPECT_EQ(Round(*pin, cmd_RotateClockwise), InOrder(*c.clockwise, true));
            EXPECT_EQ(pin->GetDirection(), 0);
            EXPECT_EQ(Frame(*pin), start);
            EXPECT_EQ(pin->GetMask(), masked ? 1 : 0);
            EXPECT_TRUE(pin->IsHot());
            if (c.counter != nullptr) {
                EXPECT_EQ(Round(*pin, cmd_RotateCounterClockwise), InOrder(*c.counter, false));
            } else {
                for (SInt16 i = 0; i < 16; ++i) {
                    ASSERT_TRUE(doc->ProcessCommand(cmd_RotateCounterClockwise));
                    const Rect r = Frame(*pin);
                    EXPECT_EQ(r.left + r.Width() / 2, start.left + start.Width() / 2) << "step " << i;
                    EXPECT_EQ(r.top + r.Height() / 2, start.top + start.Height() / 2) << "step " << i;
                }
            }
            EXPECT_EQ(Frame(*pin), start);
        }
    }
}

// Every other pin keeps its bottom and goes from its old glyph's square offset to the new one's:
// the boxed pins and the limb font's arrowheads (square offsets go by the character alone), whose
// offsets centre them in their square, keep their middle; the other arrowheads and the pins of
// eight, fourteen and two steps, which have none, keep their bottom-left corner. An arrowhead of
// a staff stands a square further left while it points to the left side.
TEST_F(PinTurnCommands, OtherPinsKeepTheirBottomAndTheirSquare) {
    struct SCase {
        SInt16 id;
        bool keepsMiddle;
        SInt32 leftWhilePointingLeft;
    };
    const SCase cases[] = {
        {CPin::BoxedFacingPinId, true, 0},       {CPin::BoxedBlackPin, true, 0},
        {CPin::MiscArrowheadId, false, 7},       {CPin::LimbArrowheadId, true, 7},
        {CPin::StagePositionId, false, 0},       {CPin::FourteenStepPinId, false, 0},
        {CPin::TwoPositionBlackPinId, false, 0},
    };
    for (const SCase& c : cases) {
        for (const CommandT command : {cmd_RotateClockwise, cmd_RotateCounterClockwise}) {
            SCOPED_TRACE(testing::Message() << "pin " << c.id << " command " << command);
            CPin* pin = Selected(c.id);
            const Rect start = Frame(*pin);
            for (SInt16 i = 0; i < pin->GetDegreesOfRotation(); ++i) {
                ASSERT_TRUE(doc->ProcessCommand(command));
                const Rect r = Frame(*pin);
                const SInt32 lean = pin->GetDirection() > 8 ? c.leftWhilePointingLeft : 0;
                if (c.keepsMiddle) {
                    EXPECT_EQ(r.left + r.Width() / 2, start.left + start.Width() / 2 - lean) << "step " << i;
                    EXPECT_EQ(r.top + r.Height() / 2, start.top + start.Height() / 2) << "step " << i;
                } else {
                    EXPECT_EQ(r.left, start.left - lean) << "step " << i;
                    EXPECT_EQ(r.bottom, start.bottom) << "step " << i;
                }
            }
            EXPECT_EQ(Frame(*pin), start);
        }
    }
}
