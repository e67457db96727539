#pragma once
// A headless application for the tests of the translation: imports an old file written in the
// test into a new document and looks at what it made.

#include "AlertRecorder.h"
#include "CFileImport.h"
#include "CFloorplan.h"
#include "CKSDoc.h"
#include "CKinescriberApp.h"
#include "CScore.h"
#include "CStaff.h"
#include "OldFileWriter.h"
#include "UDeferredDelete.h"
#include "VirtualClock.h"
#include "globals.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace oldformat {

class OldImportFixture : public ::testing::Test {
protected:
    void SetUp() override {
        mApp = std::make_unique<CKinescriberApp>();
        LCommander::SwitchTarget(mApp.get());
    }
    void TearDown() override {
        Forget();
        mApp.reset();
        UDeferredDelete::Flush();
        gSqSize = 7;
        gDefaultPageHeight = USLetterHeight;
        gDefaultPageWidth = USLetterWidth;
    }

    // Imports the file as if opened from a file named name; the document it made. Failures the
    // user would be told of are kept in failures.
    CKSDoc* Import(const OldFileWriter& w, UInt8 choice = 0, const std::string& name = "Dance") {
        mImport = std::make_unique<CFileImport>(mApp.get());
        mImport->SetTranslationChoice(choice);
        SOldFileDialogs quiet;
        quiet.tellFailure = [this](const std::string& message) { failures.push_back(message); };
        mImport->SetDialogs(quiet);
        result = mImport->ReadOldKSData(w.bytes.data(), w.bytes.size(), FSSpec{"/tmp/" + name});
        return mImport->GetDocument();
    }
    // Between the cases of a table: the last import and its document go.
    void Forget() {
        mImport.reset();
        UDeferredDelete::Flush();
    }

    // The signs in the score itself, in the order they were made; staves are left out, and
    // floor plans unless asked for.
    static std::vector<CSymbol*> Signs(CScore& score, bool withFloorplans = false) {
        std::vector<CSymbol*> out;
        for (LPane* pane : score.GetSubPanes()) {
            auto* sign = dynamic_cast<CSymbol*>(pane);
            if (sign != nullptr && dynamic_cast<CStaff*>(pane) == nullptr &&
                (withFloorplans || dynamic_cast<CFloorplan*>(pane) == nullptr)) {
                out.push_back(sign);
            }
        }
        return out;
    }
    // A frame in the score's image.
    static Rect ImageFrame(const LPane& pane, const CScore& score) {
        Rect frame;
        pane.CalcPortFrameRect(frame);
        SPoint32 image;
        score.GetImageLocation(image);
        return Rect{frame.top - image.v, frame.left - image.h, frame.bottom - image.v, frame.right - image.h};
    }

    VirtualClock clock;
    AlertRecorder alerts;
    std::unique_ptr<CKinescriberApp> mApp;
    std::unique_ptr<CFileImport> mImport;
    std::vector<std::string> failures;
    OSErr result = 0;
};

} // namespace oldformat
