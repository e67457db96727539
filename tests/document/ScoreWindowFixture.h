#pragma once
// A headless application with score documents in their windows, for the tests of the window's
// rulers, page caption, printing and export: alerts, questions and file dialogs are scripted and
// the clock stands still.

#include "AlertRecorder.h"
#include "CKSDoc.h"
#include "CKinescriberApp.h"
#include "CScore.h"
#include "LWindow.h"
#include "ScriptedFileDialogs.h"
#include "ScriptedQuestions.h"
#include "UDeferredDelete.h"
#include "VirtualClock.h"
#include "globals.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class ScoreWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        mApp = std::make_unique<CKinescriberApp>();
        LCommander::SwitchTarget(mApp.get());
    }
    void TearDown() override {
        UDeferredDelete::Flush();
        mApp.reset();
        UDeferredDelete::Flush();
        gShowRulers = false;
        gMetricUnits = false;
        gMagFactor = 1.0f;
        gSqSize = 7;
        gSaveFileType = FourCC("TEXT");
        gShowHeadersInPICT = false;
        gDefaultPageHeight = USLetterHeight;
        gDefaultPageWidth = USLetterWidth;
    }

    static std::string DataFile(const std::string& name) {
        return std::string(KS_TEST_DATA_DIR) + "/" + name;
    }

    CKSDoc* NewDoc() { return dynamic_cast<CKSDoc*>(mApp->MakeNewDocument()); }
    // The score of three pages 612 by 792 with different staves on each page, scrolled to page 1.
    CKSDoc* OpenThreePages() {
        return dynamic_cast<CKSDoc*>(mApp->OpenDocument(FSSpec{DataFile("scores/three-pages.kscore")}));
    }

    VirtualClock clock;
    AlertRecorder alerts;
    ScriptedQuestions questions;
    ScriptedFileDialogs dialogs;
    std::unique_ptr<CKinescriberApp> mApp;
};
