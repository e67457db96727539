#pragma once
// What the tests of the program's dialogs share: the program's own window descriptions, a scripted
// user in the dialogs, recorded alerts, and the settings and remembered entries put back after
// each test.

#include "AlertRecorder.h"
#include "CTanzoDialog.h"
#include "LControl.h"
#include "LEditText.h"
#include "LWindow.h"
#include "ScriptedDialogAnswerer.h"
#include "URegistrar.h"
#include "globals.h"

#include <gtest/gtest.h>

#include <string>

class TanzoDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFrameworkClasses();
        CTanzoDialog::ResetRememberedEntries();
        mSqSize = gSqSize;
        mMagFactor = gMagFactor;
        mPageHeight = gDefaultPageHeight;
        mPageWidth = gDefaultPageWidth;
        mTextStyle = gDefaultTextStyle;
    }
    void TearDown() override {
        EXPECT_FALSE(answerer.RanDry()) << "a dialog outlived its script";
        EXPECT_TRUE(answerer.Done()) << "steps of the script were left";
        EXPECT_EQ(LWindow::GetWindowList().GetCount(), 0) << "a dialog window was left";
        gSqSize = mSqSize;
        gMagFactor = mMagFactor;
        gDefaultPageHeight = mPageHeight;
        gDefaultPageWidth = mPageWidth;
        gDefaultTextStyle = mTextStyle;
        CTanzoDialog::SetTextOptionsRunner(nullptr);
        CTanzoDialog::ResetRememberedEntries();
    }

    // The titles and messages of the alerts shown so far, and forgets them.
    std::vector<std::string> TakeAlerts() {
        std::vector<std::string> shown;
        for (const SAlertRequest& alert : alerts.alerts) {
            shown.push_back(alert.title + ": " + alert.message);
        }
        alerts.alerts.clear();
        return shown;
    }

    ScriptedDialogAnswerer answerer;
    AlertRecorder alerts;

private:
    SInt32 mSqSize = 0;
    float mMagFactor = 0;
    SInt32 mPageHeight = 0;
    SInt32 mPageWidth = 0;
    TextStyle mTextStyle;
};

// A pane of the dialog a script step acts on; fails the test when it is missing.
template <class T> T& PaneOf(LWindow& dialog, PaneIDT id) {
    T* pane = dynamic_cast<T*>(dialog.FindPaneByID(id));
    if (pane == nullptr) {
        ADD_FAILURE() << "no pane " << id;
        throw std::runtime_error("missing pane");
    }
    return *pane;
}

inline SInt32 ValueOf(LWindow& dialog, PaneIDT id) {
    return PaneOf<LControl>(dialog, id).GetValue();
}

inline std::string TextOf(LWindow& dialog, PaneIDT id) {
    Str255 text;
    PaneOf<LControl>(dialog, id).GetDescriptor(text);
    return text.ToString();
}
