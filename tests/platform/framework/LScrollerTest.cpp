// Scrollers: bars placed along the scroller's edges, following the scrolling view's image,
// moving it through its own ScrollPinnedImageBy, and following the window's size.

#include "LScroller.h"
#include "LScrollBar.h"
#include "LScrollerView.h"
#include "LWindow.h"
#include "TestResources.h"
#include "UReanimator.h"
#include "URegistrar.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A scrolling view that notes every pinned scroll asked of it, as views that keep panes pinned
// to their scroll position do.
class ScrollLogView : public LView {
public:
    static constexpr ClassIDT class_ID = FourCC("Tscv");
    explicit ScrollLogView(const SPaneDescription& d) : LView(ReadPaneInfo(d), ReadViewInfo(d)) {}
    Boolean ScrollPinnedImageBy(SInt32 dh, SInt32 dv, Boolean refresh) override {
        asked.push_back(SPoint32{dh, dv});
        return LView::ScrollPinnedImageBy(dh, dv, refresh);
    }
    std::vector<SPoint32> asked;
};

Rect FrameOf(const LPane& pane) {
    Rect frame;
    pane.CalcPortFrameRect(frame);
    return frame;
}

SPoint32 PositionOf(const LView& view) {
    SPoint32 position;
    view.GetScrollPosition(position);
    return position;
}

class ScrollerTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFrameworkClasses();
        URegistrar::RegisterClass<ScrollLogView>();
        mWindow.reset(UReanimator::ReadWindow(9005, nullptr));
        mScroller = dynamic_cast<LScroller*>(mWindow->FindPaneByID(10));
        ASSERT_NE(mScroller, nullptr);
        mView = dynamic_cast<ScrollLogView*>(mWindow->FindPaneByID(11));
        ASSERT_NE(mView, nullptr);
        ASSERT_EQ(mScroller->GetScrollingView(), mView);
        mHoriz = mScroller->GetHorizScrollBar();
        mVert = mScroller->GetVertScrollBar();
        ASSERT_NE(mHoriz, nullptr);
        ASSERT_NE(mVert, nullptr);
    }

    StTestResources mResources;
    std::unique_ptr<LWindow> mWindow;
    LScroller* mScroller = nullptr;
    ScrollLogView* mView = nullptr;
    LScrollBar* mHoriz = nullptr;
    LScrollBar* mVert = nullptr;
};

} // namespace

TEST_F(ScrollerTest, BarsLieAlongTheEdgesAndShowTheImage) {
    EXPECT_NE(dynamic_cast<LScrollerView*>(mScroller), nullptr);
    EXPECT_EQ(FrameOf(*mVert), (Rect{0, 284, 184, 300}));
    EXPECT_EQ(FrameOf(*mHoriz), (Rect{184, 0, 200, 284}));
    // Ranges run to the position that shows the image's far edge; arrows move one unit, page
    // areas a frame less one unit.
    EXPECT_EQ(mVert->GetMinValue(), 0);
    EXPECT_EQ(mVert->GetMaxValue(), 2000 - 184);
    EXPECT_EQ(mHoriz->GetMaxValue(), 1000 - 284);
    EXPECT_EQ(mVert->GetLineStep(), 20);
    EXPECT_EQ(mVert->GetPageStep(), 184 - 20);
    EXPECT_EQ(mHoriz->GetLineStep(), 10);
    EXPECT_EQ(mHoriz->GetPageStep(), 284 - 10);
    EXPECT_EQ(mVert->GetValue(), 0);
    EXPECT_TRUE(mVert->IsEnabled());
}

TEST_F(ScrollerTest, MovingABarScrollsTheViewThroughItsPinnedScroll) {
    mVert->SetValue(500);
    EXPECT_EQ(PositionOf(*mView), (SPoint32{0, 500}));
    mHoriz->SetValue(30);
    EXPECT_EQ(PositionOf(*mView), (SPoint32{30, 500}));
    ASSERT_EQ(mView->asked.size(), 2u);
    EXPECT_EQ(mView->asked[0], (SPoint32{0, 500}));
    EXPECT_EQ(mView->asked[1], (SPoint32{30, 0}));
    mVert->SetValue(100);
    EXPECT_EQ(PositionOf(*mView), (SPoint32{30, 100}));
    // Past the end the bar keeps to its range and the image to the frame.
    mVert->SetValue(5000);
    EXPECT_EQ(PositionOf(*mView), (SPoint32{30, 2000 - 184}));
    EXPECT_EQ(mVert->GetValue(), 2000 - 184);
}

TEST_F(ScrollerTest, BarsFollowWhateverElseScrollsOrResizesTheImage) {
    mView->ScrollImageTo(100, 700, false);
    EXPECT_EQ(mHoriz->GetValue(), 100);
    EXPECT_EQ(mVert->GetValue(), 700);
    EXPECT_TRUE(mView->asked.empty()); // the bars' adjusting scrolled nothing
    // An image that shrinks under the scroll comes back to show its end, as the bars do: left
    // scrolled beyond, it showed nothing where the bars said it ended.
    mView->ResizeImageTo(200, 600, false);
    EXPECT_EQ(mVert->GetMaxValue(), 600 - 184);
    EXPECT_EQ(mVert->GetValue(), 600 - 184);
    EXPECT_EQ(PositionOf(*mView).v, 600 - 184);
    EXPECT_EQ(mHoriz->GetMaxValue(), 0);
    EXPECT_FALSE(mHoriz->IsEnabled()); // nothing to scroll
    EXPECT_EQ(PositionOf(*mView).h, 0);
    ASSERT_EQ(mView->asked.size(), 1u);
    EXPECT_EQ(mView->asked.back(), (SPoint32{-100, -(700 - (600 - 184))}));
}

TEST_F(ScrollerTest, BarsAndImageFollowTheWindowSize) {
    mVert->SetValue(2000 - 184); // at the bottom of the image
    mWindow->ResizeFrameBy(100, 50, false);
    EXPECT_EQ(FrameOf(*mVert), (Rect{0, 384, 234, 400}));
    EXPECT_EQ(FrameOf(*mHoriz), (Rect{234, 0, 250, 384}));
    EXPECT_EQ(FrameOf(*mView), (Rect{0, 0, 234, 384}));
    // The taller frame shows more of the image above rather than space below it.
    EXPECT_EQ(PositionOf(*mView).v, 2000 - 234);
    EXPECT_EQ(mView->asked.back(), (SPoint32{0, -50}));
    EXPECT_EQ(mVert->GetMaxValue(), 2000 - 234);
    EXPECT_EQ(mVert->GetValue(), 2000 - 234);
    EXPECT_EQ(mVert->GetPageStep(), 234 - 20);
    // A resize that uncovers nothing still lets the view hear of its new frame.
    const std::size_t asked = mView->asked.size();
    mWindow->ResizeFrameBy(-100, -50, false);
    ASSERT_EQ(mView->asked.size(), asked + 1);
    EXPECT_EQ(mView->asked.back(), (SPoint32{0, 0}));
    EXPECT_EQ(PositionOf(*mView).v, 2000 - 234);
}

TEST_F(ScrollerTest, WheelNotchesScrollThreeUnitsUnderTheMouse) {
    mWindow->Show();
    EXPECT_EQ(LScroller::FindScrollerAt(*mWindow, 50, 50), mScroller);
    EXPECT_TRUE(mScroller->WheelScroll(0, 2));
    EXPECT_EQ(PositionOf(*mView), (SPoint32{0, 2 * 3 * 20}));
    EXPECT_TRUE(mScroller->WheelScroll(1, -1));
    EXPECT_EQ(PositionOf(*mView), (SPoint32{3 * 10, 60}));
    EXPECT_EQ(mVert->GetValue(), 60);
    EXPECT_TRUE(mScroller->WheelScroll(-1, -9));
    EXPECT_EQ(PositionOf(*mView), (SPoint32{0, 0}));
    EXPECT_FALSE(mScroller->WheelScroll(0, -1)); // already at the top
}
