// Scrollers on screen: native scroll bars at the scroller's edges whose arrows, page areas and
// thumb move the scrolling view, and the mouse wheel over the window.

#include "LScroller.h"
#include "LWindow.h"
#include "NativeControl.h"
#include "QtNativeControls.h"
#include "QtWindowHost.h"
#include "TestResources.h"
#include "UReanimator.h"
#include "URegistrar.h"
#include "WindowHost.h"

#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <memory>

namespace {

class QtScroller : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFrameworkClasses();
        URegistrar::RegisterClass(FourCC("Tscv"), [](const SPaneDescription& d) -> LPane* {
            return new LView(ReadPaneInfo(d), ReadViewInfo(d));
        });
        InstallQtWindowHosts();
        InstallQtNativeControls();
        mWindow.reset(UReanimator::ReadWindow(9005, nullptr));
        mWindow->Show();
        mView = dynamic_cast<LView*>(mWindow->FindPaneByID(11));
        ASSERT_NE(mView, nullptr);
        mPort = QtPortWidget(*mWindow);
        ASSERT_NE(mPort, nullptr);
        for (QScrollBar* bar : mPort->findChildren<QScrollBar*>()) {
            (bar->orientation() == Qt::Vertical ? mVert : mHoriz) = bar;
        }
        ASSERT_NE(mVert, nullptr);
        ASSERT_NE(mHoriz, nullptr);
    }
    void TearDown() override {
        mWindow.reset();
        WindowHost::InstallFactory(nullptr);
        NativeControl::InstallFactory(nullptr);
    }

    SPoint32 Position() const {
        SPoint32 position;
        mView->GetScrollPosition(position);
        return position;
    }

    void Wheel(QPoint at, QPoint angle) {
        QWheelEvent wheel(at, mPort->mapToGlobal(at), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(mPort, &wheel);
    }

    StTestResources mResources;
    std::unique_ptr<LWindow> mWindow;
    LView* mView = nullptr;
    QWidget* mPort = nullptr;
    QScrollBar* mVert = nullptr;
    QScrollBar* mHoriz = nullptr;
};

} // namespace

TEST_F(QtScroller, ArrowsPageAreasAndThumbScrollTheView) {
    EXPECT_EQ(mVert->geometry(), QRect(284, 0, 16, 184));
    EXPECT_EQ(mHoriz->geometry(), QRect(0, 184, 284, 16));
    EXPECT_EQ(mVert->maximum(), 2000 - 184);
    mVert->triggerAction(QAbstractSlider::SliderSingleStepAdd); // the down arrow: one unit
    EXPECT_EQ(Position(), (SPoint32{0, 20}));
    mVert->triggerAction(QAbstractSlider::SliderPageStepAdd); // a frame less a unit
    EXPECT_EQ(Position(), (SPoint32{0, 20 + 164}));
    mHoriz->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(Position(), (SPoint32{274, 184}));
    mHoriz->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(Position(), (SPoint32{264, 184}));
    // The thumb moves the image while it is dragged.
    mVert->setSliderDown(true);
    mVert->setSliderPosition(900);
    EXPECT_EQ(Position().v, 900);
    mVert->setSliderPosition(1200);
    EXPECT_EQ(Position().v, 1200);
    mVert->setSliderDown(false);
    // Scrolled by the program, the native bar follows.
    mView->ScrollImageTo(0, 300, false);
    EXPECT_EQ(mVert->value(), 300);
    EXPECT_EQ(mHoriz->value(), 0);
}

TEST_F(QtScroller, TheWheelScrollsWholeNotchesOfThreeUnits) {
    Wheel(QPoint(50, 50), QPoint(0, -240)); // two notches towards the user: down
    EXPECT_EQ(Position(), (SPoint32{0, 2 * 60}));
    EXPECT_EQ(mVert->value(), 120);
    Wheel(QPoint(50, 50), QPoint(0, 60)); // half a notch waits for the rest
    EXPECT_EQ(Position(), (SPoint32{0, 120}));
    Wheel(QPoint(50, 50), QPoint(0, 60));
    EXPECT_EQ(Position(), (SPoint32{0, 60}));
    Wheel(QPoint(50, 50), QPoint(-120, 0));
    EXPECT_EQ(Position(), (SPoint32{30, 60}));
}
