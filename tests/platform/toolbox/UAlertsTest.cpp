#include "UAlerts.h"
#include "AlertRecorder.h"
#include "BeepCounter.h"

#include <gtest/gtest.h>

TEST(UAlerts, WithoutParamsTheAlertHasOneOkButton) {
    AlertRecorder recorder;
    SInt16 item = 0;
    // Pascal strings: the first byte is the length, so \x05 covers the five letters of Title.
    EXPECT_EQ(StandardAlert(kAlertCautionAlert, reinterpret_cast<const unsigned char*>("\x05Title"),
                            reinterpret_cast<const unsigned char*>("\x04Text"), nullptr, &item),
              0);
    EXPECT_EQ(item, kAlertStdAlertOKButton);
    // Stops the test here if nothing was recorded, since alerts[0] would then read past an empty
    // list.
    ASSERT_EQ(recorder.alerts.size(), 1u);
    const SAlertRequest& shown = recorder.alerts[0];
    EXPECT_EQ(shown.kind, kAlertCautionAlert);
    EXPECT_EQ(shown.title, "Title");
    EXPECT_EQ(shown.message, "Text");
    EXPECT_EQ(shown.defaultText, "OK");
    EXPECT_EQ(shown.cancelText, "");
    EXPECT_EQ(shown.otherText, "");
}

TEST(UAlerts, ButtonsAndAnswerPassThrough) {
    AlertRecorder recorder;
    recorder.answer = kAlertStdAlertCancelButton;
    AlertStdAlertParamRec param;
    param.cancelText = kAlertDefaultCancelText;
    // The length is 0x0A, ten characters; the escape ends at the w, which is no hexadecimal digit.
    param.otherText = reinterpret_cast<const unsigned char*>("\x0Awithout it");
    param.cancelButton = kAlertStdAlertCancelButton;
    SInt16 item = 0;
    StandardAlert(kAlertNoteAlert, reinterpret_cast<const unsigned char*>("\x01T"), nullptr, &param, &item);
    EXPECT_EQ(item, kAlertStdAlertCancelButton);
    ASSERT_EQ(recorder.alerts.size(), 1u);
    EXPECT_EQ(recorder.alerts[0].cancelText, "Cancel");
    EXPECT_EQ(recorder.alerts[0].otherText, "without it");
    EXPECT_EQ(recorder.alerts[0].message, "");
    EXPECT_EQ(recorder.alerts[0].cancelButton, kAlertStdAlertCancelButton);
}

TEST(UAlerts, RecorderRestoresThePresenterItReplaced) {
    UAlerts::Presenter* before = UAlerts::GetPresenter();
    {
        AlertRecorder outer;
        {
            AlertRecorder inner;
            EXPECT_EQ(UAlerts::GetPresenter(), &inner);
        }
        EXPECT_EQ(UAlerts::GetPresenter(), &outer);
    }
    EXPECT_EQ(UAlerts::GetPresenter(), before);
}

TEST(SysBeep, BeepsAreCounted) {
    SysBeep(1); // no handler: silent, no failure
    {
        BeepCounter beeps;
        SysBeep(1);
        SysBeep(30);
        EXPECT_EQ(beeps.Count(), 2);
        {
            BeepCounter inner;
            SysBeep(1);
            EXPECT_EQ(inner.Count(), 1);
        }
        SysBeep(1);
        // Two beeps before the inner scope and one after make 3; the inner counter alone took the
        // one between.
        EXPECT_EQ(beeps.Count(), 3);
    }
}
