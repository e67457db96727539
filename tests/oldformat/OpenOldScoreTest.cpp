// Opening an old binary score from the application: the translation question, the refusal of
// files too old, and the document that results.

#include "AlertRecorder.h"
#include "CKSDoc.h"
#include "CKinescriberApp.h"
#include "CPicture.h"
#include "CScore.h"
#include "OldFileWriter.h"
#include "ScriptedDialogAnswerer.h"
#include "UDeferredDelete.h"
#include "VirtualClock.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

using oldformat::OldFileWriter;
using oldformat::SymbolPicture;

namespace {

class OpenOldScoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(mDir.isValid());
        mApp = std::make_unique<CKinescriberApp>();
        LCommander::SwitchTarget(mApp.get());
    }
    void TearDown() override {
        UDeferredDelete::Flush();
        mApp.reset();
        UDeferredDelete::Flush();
    }
    FSSpec Write(const std::string& name, const OldFileWriter& w) {
        const FSSpec file{mDir.path().toStdString() + "/" + name};
        std::ofstream out(file.path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(w.bytes.data()), std::streamsize(w.bytes.size()));
        return file;
    }
    static OldFileWriter OneDirection(SInt16 version = 300) {
        OldFileWriter w;
        w.Header(version, version).Page().End().NoFloorplan();
        w.Symbol(Rect{100, 200, 120, 230}, SymbolPicture({1801, 0, 0, 0, 2})).End().EmptyLists(4).End();
        return w;
    }
    static std::size_t Documents() { return std::size_t(LDocument::GetDocumentList().GetCount()); }

    QTemporaryDir mDir;
    VirtualClock clock;
    AlertRecorder alerts;
    std::unique_ptr<CKinescriberApp> mApp;
};

TEST_F(OpenOldScoreTest, TheAnswerToTheTranslationQuestionDecidesWhatTheSymbolsBecome) {
    for (SInt32 row : {0, 1}) {
        SCOPED_TRACE(row);
        ScriptedDialogAnswerer answers;
        answers.SetValue(8404, row).Press(900);
        LDocument* opened = mApp->OpenDocument(Write("Duet", OneDirection()));
        auto* doc = dynamic_cast<CKSDoc*>(opened);
        ASSERT_NE(doc, nullptr);
        EXPECT_TRUE(answers.Done());
        Str255 title;
        doc->GetDescriptor(title);
        EXPECT_EQ(title.ToString(), "Duet.KS4");
        bool picture = false;
        bool other = false;
        for (LPane* pane : doc->GetScore()->GetSubPanes()) {
            picture = picture || dynamic_cast<CPicture*>(pane) != nullptr;
            other = other ||
                    (dynamic_cast<CSymbol*>(pane) != nullptr && dynamic_cast<CPicture*>(pane) == nullptr);
        }
        EXPECT_EQ(picture, row == 1);
        EXPECT_EQ(other, row == 0);
        EXPECT_TRUE(alerts.alerts.empty());
        doc->Close();
        UDeferredDelete::Flush();
    }
}

TEST_F(OpenOldScoreTest, CancellingTheQuestionOpensNothing) {
    const std::size_t before = Documents();
    ScriptedDialogAnswerer answers;
    answers.Press(901);
    EXPECT_EQ(mApp->OpenDocument(Write("Duet", OneDirection())), nullptr);
    EXPECT_EQ(Documents(), before);
}

TEST_F(OpenOldScoreTest, AFileTooOldIsRefusedWithoutADocumentOrAQuestion) {
    const std::size_t before = Documents();
    ScriptedDialogAnswerer answers;
    std::string title;
    answers
        .Do([&title](LWindow& dialog) {
            Str255 name;
            dialog.GetDescriptor(name);
            title = name.ToString();
        })
        .Press(900);
    EXPECT_EQ(mApp->OpenDocument(Write("Ancient", OneDirection(219))), nullptr);
    EXPECT_EQ(Documents(), before);
    EXPECT_TRUE(answers.Done());
    EXPECT_EQ(title, "Kinescriber"); // the too-old dialog, not the question
}

} // namespace
