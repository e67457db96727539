// The symbol base: identity, the symbol part of records, the editing defaults, staff tests.

#include "CSymbol.h"
#include "BeepCounter.h"
#include "SymbolTestSupport.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

using namespace std::string_literals;

namespace {
std::string Bytes(const CHandleStream& s) {
    const ByteBlock& b = s.GetDataHandle();
    return std::string(b.begin(), b.end());
}
} // namespace

TEST_F(ScoreWindow, EveryElementGetsAFreshIdentifier) {
    BoxSign a(7, 7);
    BoxSign b(7, 7);
    EXPECT_EQ(b.GetPaneID(), a.GetPaneID() + 1);
    std::unique_ptr<CSymbol> copy(a.Copy(false));
    EXPECT_EQ(copy->GetPaneID(), b.GetPaneID() + 1);

    CHandleStream record;
    record << SInt32(1) << SInt32(2) << SInt16(3) << SInt16(4) << RGBBlack << SInt32(0);
    record.SetMarker(0, streamFrom_Start);
    CSymbol read(record);
    EXPECT_EQ(read.GetPaneID(), copy->GetPaneID() + 1);
}

// The score's image starts at (-10, -50) in the window; the sign's at (340, 1200).
TEST_F(ScoreWindow, SymbolPartIsRelativeToTheScoreImage) {
    score->ResizeImageTo(400, 2000, false);
    score->ScrollImageTo(10, 50, false);
    auto* sign = new BoxSign(14, 21, score);
    sign->PlaceInSuperImageAt(350, 1250, false);
    sign->SetColor(RGBColor{1, 2, 3});
    sign->AttachToStaff(4);
    SPoint32 image;
    sign->GetImageLocation(image);
    ASSERT_EQ(image, (SPoint32{340, 1200}));

    CHandleStream out;
    sign->WriteInfoToHandle(out, Point{0, 0});
    EXPECT_EQ(Bytes(out), "350\0 1250\0 21\0 14\0 1\0 2\0 3\0 4\0 "s);
    CHandleStream dragged;
    sign->WriteInfoToHandle(dragged, Point{50, 300}); // relative to a dragged outline's corner
    EXPECT_EQ(Bytes(dragged).substr(0, 10), "50\0 1200\0 "s);

    // Read back: frame and image at the stored position, the colour and staff kept.
    out.SetMarker(0, streamFrom_Start);
    CSymbol read(out);
    SPoint32 frame;
    read.GetFrameLocation(frame);
    read.GetImageLocation(image);
    EXPECT_EQ(frame, (SPoint32{350, 1250}));
    EXPECT_EQ(image, (SPoint32{350, 1250}));
    SDimension32 size;
    read.GetFrameSize(size);
    EXPECT_EQ(size, (SDimension32{14, 21}));
    EXPECT_EQ(read.GetColor(), (RGBColor{1, 2, 3}));
    EXPECT_EQ(read.GetStaffNumber(), 4);
    EXPECT_EQ(read.GetLineThickness(), 1);
    EXPECT_EQ(read.GetAntsPattern(), CSymbol::kAntsPattern);

    // An element outside any score has no record position.
    BoxSign loose(7, 7);
    CHandleStream none;
    EXPECT_THROW(loose.WriteInfoToHandle(none, Point{0, 0}), LException);
}

TEST_F(ScoreWindow, EditingDefaults) {
    BoxSign sign(7, 7);
    sign.SetLineThickness(3);
    sign.SetLineThickness(0);
    sign.SetLineThickness(-2);
    EXPECT_EQ(sign.GetLineThickness(), 3);

    BeepCounter beeps;
    sign.FlipHorizontal(0);
    EXPECT_EQ(beeps.Count(), 1);
    sign.RotateClockwise(true, false);
    sign.SetMask(2);
    sign.ChangeDegree(1);
    sign.SetStripeSpace(4);
    EXPECT_EQ(beeps.Count(), 1); // the other unsupported operations are silent
    EXPECT_EQ(sign.GetMask(), 0);
    EXPECT_EQ(sign.GetStripeSpace(), 0);
    PlainSign plain(7, 7);
    EXPECT_EQ(plain.Copy(false), nullptr);
    EXPECT_TRUE(plain.ShiftKeyCopiesOnPlacement());
}

TEST_F(ScoreWindow, GetScoreFindsTheExactClassAbove) {
    CStaff* staff = AddStaff(20, 20, 100, 1);
    auto* sign = new BoxSign(7, 7, staff);
    EXPECT_EQ(sign->GetScore(), score);
    EXPECT_EQ(score->GetScore(), score);
    BoxSign loose(7, 7);
    EXPECT_EQ(loose.GetScore(), nullptr);
}

namespace {
// A view of a class made from the score's: no score itself.
class ScoreLikeView : public CScore {
public:
    using CScore::CScore;
};
} // namespace

// The score of a sign is the nearest view whose class is exactly the score's, asked in turn of
// signs with and without a score above a view made from the score's class.
TEST_F(ScoreWindow, GetScoreGoesPastViewsOfClassesMadeFromTheScore) {
    auto* like = new ScoreLikeView(&window, PaneAt(20, 20, 100, 100, score), ImageOf(100, 100));
    auto* inLike = new BoxSign(7, 7, like);
    auto* onScore = new BoxSign(7, 7, score);
    ScoreLikeView loose(&window, PaneAt(0, 0, 50, 50), ImageOf(50, 50));
    auto* inLoose = new BoxSign(7, 7, &loose);
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(inLoose->GetScore(), nullptr);
        EXPECT_EQ(loose.GetScore(), nullptr);
        EXPECT_EQ(inLike->GetScore(), score);
        EXPECT_EQ(like->GetScore(), score);
        EXPECT_EQ(onScore->GetScore(), score);
        EXPECT_EQ(score->GetScore(), score);
    }
}

namespace {
// Classes of every shape a pane can have, many of each, so that the question meets far more
// classes than a score has and is asked of them in every order.
template <int N> class NumberedSign : public BoxSign {
public:
    NumberedSign() : BoxSign(5, 5) {}
};
template <int N> class NumberedPane : public LPane {};
template <int N> class NumberedView : public LView {};
// The pane part does not start the object: its type is found through a second table pointer.
struct SOtherBase {
    virtual ~SOtherBase() = default;
    SInt32 tag = 0;
};
template <int N> class OtherBaseFirstSign : public SOtherBase, public PlainSign {
public:
    OtherBaseFirstSign() : PlainSign(5, 5) {}
};

template <int... N>
void MakeNumbered(std::vector<std::unique_ptr<LPane>>& out, std::integer_sequence<int, N...>) {
    (out.push_back(std::make_unique<NumberedSign<N>>()), ...);
    (out.push_back(std::make_unique<NumberedPane<N>>()), ...);
    (out.push_back(std::make_unique<NumberedView<N>>()), ...);
    (out.push_back(std::make_unique<OtherBaseFirstSign<N>>()), ...);
}
} // namespace

// Whether a pane is a sign is remembered for each class: every answer, for a class met for the
// first time and for each met before, is the sign dynamic_cast finds, at the same address.
TEST_F(ScoreWindow, FromPaneAnswersAsDynamicCastForEveryClassInAnyOrder) {
    std::vector<std::unique_ptr<LPane>> panes;
    MakeNumbered(panes, std::make_integer_sequence<int, 60>());
    panes.push_back(std::make_unique<BoxSign>(3, 3));
    panes.push_back(std::make_unique<LPane>());
    panes.push_back(std::make_unique<LView>());
    CStaff* staff = AddStaff(20, 20, 100, 1);
    // Classes met in a mixed order, each followed by every class met so far.
    std::vector<LPane*> order;
    for (size_t i = 0; i < panes.size(); ++i) {
        order.push_back(panes[(i * 97) % panes.size()].get());
    }
    order.push_back(staff);
    order.push_back(score);
    ASSERT_EQ(std::set<LPane*>(order.begin(), order.end()).size(), panes.size() + 2);
    for (size_t met = 0; met < order.size(); ++met) {
        for (size_t j = met + 1; j-- > 0;) {
            LPane* pane = order[j];
            ASSERT_EQ(CSymbol::FromPane(pane), dynamic_cast<CSymbol*>(pane))
                << "class " << typeid(*pane).name() << " after " << met + 1 << " classes";
        }
    }
    EXPECT_EQ(CSymbol::FromPane(nullptr), nullptr);
    // The shape meant above: a sign whose object does not start with its pane.
    LPane* odd = panes[180].get();
    ASSERT_NE(dynamic_cast<OtherBaseFirstSign<0>*>(odd), nullptr);
    EXPECT_NE(dynamic_cast<void*>(odd), static_cast<void*>(odd));
}

// Two staves overlap the sign: it goes into the later one, the tests answer with the earlier.
TEST_F(ScoreWindow, PutOnStaffEndsInTheLastStaffIsOnStaffAnswersTheFirst) {
    CStaff* first = AddStaff(20, 20, 100, 5);
    CStaff* second = AddStaff(40, 60, 100, 6);
    auto* sign = new BoxSign(10, 10, score, 45, 70);
    const Rect before = PortFrame(*sign);
    EXPECT_EQ(sign->IsOnStaff(score), 5);
    EXPECT_EQ(sign->GetStaff(score), first);
    sign->PutOnStaff(score);
    EXPECT_EQ(sign->GetSuperView(), second);
    EXPECT_EQ(PortFrame(*sign), before);
    EXPECT_EQ(sign->IsOnStaff(score), 5);

    auto* away = new BoxSign(10, 10, score, 300, 300);
    away->PutOnStaff(score);
    EXPECT_EQ(away->GetSuperView(), score);
    EXPECT_EQ(away->IsOnStaff(score), 0);
    EXPECT_EQ(away->GetStaff(nullptr), nullptr);
}

// Staff at h 100: left edge 14, centre 28, right edge 42 from its origin.
TEST_F(ScoreWindow, StaffColumnTestsAgainstTheStaffUnderTheSign) {
    AddStaff(100, 20, 200, 1);
    struct Case {
        SInt32 d;
        bool leftOut, leftIn, leftBody, rightOut, rightIn, rightBody;
    };
    const Case cases[] = {
        {10, true, false, true, false, false, false},
        {20, false, true, false, false, false, false},
        {30, false, false, false, false, true, false},
        {45, false, false, false, true, false, true},
    };
    for (const Case& c : cases) {
        auto* sign = new BoxSign(5, 5, score, 100 + c.d, 50);
        EXPECT_EQ(sign->IsOnLeftOutsideOfStaff(score), c.leftOut) << c.d;
        EXPECT_EQ(sign->IsOnLeftInsideOfStaff(score), c.leftIn) << c.d;
        EXPECT_EQ(sign->IsInLeftBodyColumn(), c.leftBody) << c.d;
        EXPECT_EQ(sign->IsOnRightOutsideOfStaff(score), c.rightOut) << c.d;
        EXPECT_EQ(sign->IsOnRightInsideOfStaff(score), c.rightIn) << c.d;
        EXPECT_EQ(sign->IsInRightBodyColumn(), c.rightBody) << c.d;
    }
    auto* off = new BoxSign(5, 5, score, 300, 300);
    EXPECT_FALSE(off->IsOnLeftOutsideOfStaff(score));
    EXPECT_FALSE(off->IsInRightBodyColumn());
}

TEST_F(ScoreWindow, CenterInStaffKeepsTheSuperview) {
    CStaff* staff = AddStaff(100, 20, 200, 1); // 56 wide: centre pixel 27
    auto* sign = new BoxSign(11, 7, score, 103, 50);
    sign->CenterInStaff();
    EXPECT_EQ(sign->GetSuperView(), score);
    // (56 / 2 - 1) - 3 - 11 / 2 = 19: the sign's middle column on the staff's centre pixel.
    EXPECT_EQ(PortFrame(*sign).left, 122);

    auto* inside = new BoxSign(11, 7, staff, 40, 50);
    inside->CenterInStaff();
    EXPECT_EQ(inside->GetSuperView(), staff);
    EXPECT_EQ(PortFrame(*inside).left, 122);

    auto* off = new BoxSign(11, 7, score, 300, 300);
    off->CenterInStaff();
    EXPECT_EQ(PortFrame(*off).left, 300);
}

namespace {
// Where in a sign's object the fields that writing it reads lie.
class FieldPlaces : public BoxSign {
public:
    FieldPlaces() : BoxSign(5, 5) {}
    struct SField {
        const char* name;
        size_t from;
        size_t to;
    };
    std::vector<SField> ReadByWriting() const {
        return {Field("pane ID", mPaneID),
                Field("frame size", mFrameSize),
                Field("superview", mSuperView),
                Field("image location", mImageLocation),
                Field("colour", mColor),
                Field("staff", mStaffNumber),
                Field("line thickness", mLineThickness)};
    }

private:
    template <class T> SField Field(const char* name, const T& field) const {
        const auto from = size_t(reinterpret_cast<const char*>(&field) - reinterpret_cast<const char*>(this));
        return {name, from, from + sizeof(T)};
    }
};
} // namespace

// A long score's save asks for only these parts of each sign ahead of writing it: a field that
// moves out of them is read from memory, on a long score, sign after sign.
TEST_F(ScoreWindow, TheFieldsWritingReadsLieInThePartsFetchedAhead) {
    const FieldPlaces sign;
    for (const FieldPlaces::SField& f : sign.ReadByWriting()) {
        const bool first = f.to <= CSymbol::kWrittenFirst;
        const bool later = f.from >= CSymbol::kWrittenFrom && f.to <= CSymbol::kWrittenTo;
        EXPECT_TRUE(first || later) << f.name << " at " << f.from << ".." << f.to;
    }
}

namespace {
// A sign that notes each call a walk makes on it, and has parts to fetch up to its last step.
class NotedSign : public BoxSign {
public:
    NotedSign(int number, int lastStep, std::vector<std::string>& notes)
        : BoxSign(5, 5), mNumber(number), mLastStep(lastStep), mNotes(notes) {}
    bool FetchPartsForWriting(int step) const override {
        mNotes.push_back("fetch" + std::to_string(step) + " " + std::to_string(mNumber));
        return step < mLastStep;
    }
    void Write() { mNotes.push_back("write " + std::to_string(mNumber)); }

private:
    int mNumber;
    int mLastStep;
    std::vector<std::string>& mNotes;
};
} // namespace

// Every sign picked is written once, in the panes' order; panes without a sign are passed over.
// A sign takes its steps in order, each once and before it is written, up to the step after
// which it has nothing more to fetch (the walk has three).
TEST_F(ScoreWindow, WritingInTurnWritesEachPickedSignOnceInOrderAfterItsSteps) {
    // Past the walk's distances and the number of signs it keeps, so that the walk's steady
    // state and its start and end are all taken.
    for (size_t count = 0; count <= 40; ++count) {
        std::vector<std::string> notes;
        std::vector<std::unique_ptr<NotedSign>> signs;
        std::vector<LPane*> panes;
        std::vector<std::string> expected;
        for (size_t k = 0; k < count; ++k) {
            // Last steps 4, 3, 2 and 1 for two panes each, so that the first signs, which take
            // their steps before the walk's loop, have all three: a fourth is never asked for.
            const int lastStep = 4 - int(k / 2 % 4);
            signs.push_back(std::make_unique<NotedSign>(int(k), lastStep, notes));
            panes.push_back(signs.back().get());
            if (k % 3 != 1) { // every third pane is not picked
                for (int step = 1; step <= std::min(lastStep, 3); ++step) {
                    expected.push_back("fetch" + std::to_string(step) + " " + std::to_string(k));
                }
                expected.push_back("write " + std::to_string(k));
            }
        }
        const auto pick = [&](LPane* pane) -> CSymbol* {
            const auto k = size_t(std::find(panes.begin(), panes.end(), pane) - panes.begin());
            return k % 3 != 1 ? signs[k].get() : nullptr;
        };
        CSymbol::WriteInTurn(panes, pick, [](CSymbol* sign) { static_cast<NotedSign*>(sign)->Write(); });

        // Each sign's notes in the order they came, signs in the panes' order.
        std::vector<std::string> bySign;
        for (size_t k = 0; k < count; ++k) {
            const std::string number = " " + std::to_string(k);
            std::copy_if(notes.begin(), notes.end(), std::back_inserter(bySign),
                         [&](const std::string& n) { return n.ends_with(number); });
        }
        EXPECT_EQ(bySign, expected) << count << " panes";
        std::vector<std::string> written;
        std::copy_if(notes.begin(), notes.end(), std::back_inserter(written),
                     [](const std::string& n) { return n.starts_with("write"); });
        std::vector<std::string> writtenExpected;
        std::copy_if(expected.begin(), expected.end(), std::back_inserter(writtenExpected),
                     [](const std::string& n) { return n.starts_with("write"); });
        EXPECT_EQ(written, writtenExpected) << count << " panes";
    }
}
