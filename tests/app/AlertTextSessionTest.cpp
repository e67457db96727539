// Alerts as the user sees them: the real message box, opened through the editor's own ways in,
// shows the whole of its text inside the box and the box inside the screen.

#include "CKSDoc.h"
#include "CModalDialogs.h"
#include "CPin.h"
#include "CSpaceMeasure.h"
#include "EditorSession.h"
#include "MacRoman.h"
#include "QtAlertPresenter.h"
#include "UNotationFonts.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTextDocumentFragment>
#include <QTimer>

#include <string>

namespace {

// What the box showed of its message, and whether all of it had room.
struct SShownAlert {
    bool opened = false;
    QString title;
    QString message;
    int heightNeeded = 0; // the message laid out at its label's width
    int heightGiven = 0;  // the label's own height
    int widthNeeded = 0;  // its longest line that cannot be broken
    int widthGiven = 0;
    bool labelInsideBox = false;
    bool boxInsideScreen = false;
};

// The text as the label shows it: line breaks as newlines, the places it may break left out.
QString PlainText(const QString& markup) {
    QString text = QTextDocumentFragment::fromHtml(markup).toPlainText();
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    text.remove(QChar(0x200B));
    return text;
}

// Looks at the message box as soon as it is up, then answers it with Return.
void LookAtTheNextBox(SShownAlert& shown) {
    QTimer::singleShot(0, [&shown] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            return;
        }
        shown.opened = true;
        shown.title = PlainText(box->text());
        if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"))) {
            shown.message = PlainText(label->text());
            shown.heightNeeded = label->heightForWidth(label->width());
            shown.heightGiven = label->height();
            shown.widthNeeded = label->minimumSizeHint().width();
            shown.widthGiven = label->width();
            shown.labelInsideBox =
                box->rect().contains(QRect(label->mapTo(box, QPoint(0, 0)), label->size()));
        }
        shown.boxInsideScreen = box->screen()->availableGeometry().contains(box->frameGeometry());
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(box, &press);
    });
}

// The editor with the real message box in place of the test's recorder.
class AlertText : public EditorSession {
public:
    void SetUp() override {
        static const auto fonts = UNotationFonts::Activate();
        (void)fonts;
        EditorSession::SetUp();
        mRecorder = UAlerts::SetPresenter(&mBox);
    }
    void TearDown() override {
        UAlerts::SetPresenter(mRecorder);
        EditorSession::TearDown();
    }

    // The message had all the room it needs, inside the box, and the box is inside the screen.
    static void ExpectRoomForAll(const SShownAlert& shown) {
        ASSERT_TRUE(shown.opened);
        EXPECT_GT(shown.heightGiven, 0);
        EXPECT_LE(shown.heightNeeded, shown.heightGiven) << "the text is cut off at the bottom";
        EXPECT_LE(shown.widthNeeded, shown.widthGiven) << "the text is cut off at the side";
        EXPECT_TRUE(shown.labelInsideBox);
        EXPECT_TRUE(shown.boxInsideScreen);
    }
    static void ExpectEnding(const SShownAlert& shown, const std::string& ending) {
        const std::string whole = shown.message.toStdString();
        ASSERT_GE(whole.size(), ending.size()) << whole;
        EXPECT_EQ(whole.substr(whole.size() - ending.size()), ending) << whole;
    }

    // A space-measurement sign at h, v whose record will say direction 9 and degree 1, where its
    // glyph shows an upright sign of degree 3: a damaged record.
    void PutDamagedSpaceMeasure(SInt32 h, SInt32 v) {
        CSpaceMeasure* measure = CSpaceMeasure::MakeSpaceMeasure(CSpaceMeasure::ExpandOverFront1Degree, 3);
        measure->PutInside(&Score(), true);
        measure->PlaceInSuperImageAt(h, v, false);
        measure->SetDirection(9);
        measure->SetDegree(1);
    }
    // The score saved as name and closed, then opened with File > Open: what its alert showed.
    SShownAlert SaveCloseAndOpen(const std::string& name) {
        Score().SetDirty(true);
        SaveAs(name);
        EXPECT_TRUE(Choose(cmd_Close));
        UDeferredDelete::Flush();
        SShownAlert shown;
        LookAtTheNextBox(shown);
        dialogs.AnswerOpen({File(name)});
        EXPECT_TRUE(Choose(cmd_Open));
        return shown;
    }

private:
    QtAlertPresenter mBox{true};
    UAlerts::Presenter* mRecorder = nullptr;
};

} // namespace

// A score whose space-measurement record says another direction and degree than its glyph opens
// with a note that says so and ends by telling the user how to keep what was read: all of that
// note is in the box, to its last word.
TEST_F(AlertText, TheNoteOfAScoreOpenedWithRepairsShowsItsWholeText) {
    PutDamagedSpaceMeasure(200, 300);
    const SShownAlert shown = SaveCloseAndOpen("Solo for the spring recital, second version.ks");

    ASSERT_TRUE(shown.opened);
    EXPECT_EQ(shown.title, "Score Opened with Repairs");
    const std::string whole = shown.message.toStdString();
    EXPECT_NE(whole.find("space-measurement sign degree 1 not its glyph's; 3 used"), std::string::npos)
        << whole;
    ExpectEnding(shown,
                 "What could be read is shown in a window without a file: the original file stays as it is "
                 "until you save the score and choose where.");
    ExpectRoomForAll(shown);
    ASSERT_NE(Newest(), nullptr);
    EXPECT_TRUE(Newest()->IsPartlyRead());
}

// A score damaged in every one of many records: the note names the first repairs, counts the
// others, and still ends with what became of the file, whole and inside the screen.
TEST_F(AlertText, ANoteOfManyRepairsCountsThemAndStaysOnTheScreen) {
    for (int i = 0; i < 60; ++i) {
        CPin* pin = CPin::MakePin(CPin::BlackPinId);
        pin->PutInside(&Score(), true);
        pin->PlaceInSuperImageAt(40 + (i % 10) * 40, 100 + (i / 10) * 40, false);
        pin->SetDirection(9);
        PutDamagedSpaceMeasure(60 + (i % 10) * 40, 100 + (i / 10) * 40);
    }
    const SShownAlert shown = SaveCloseAndOpen("damaged.ks");

    ASSERT_TRUE(shown.opened);
    const std::string whole = shown.message.toStdString();
    EXPECT_NE(whole.find("; and "), std::string::npos) << whole;
    EXPECT_NE(whole.find(" more."), std::string::npos) << whole;
    ExpectEnding(shown, "until you save the score and choose where.");
    ExpectRoomForAll(shown);
}

// Messages the program puts together reach the box whole, however long a counted string could
// be: a long file name and its reason, and the longest fixed texts.
TEST_F(AlertText, MessagesPutTogetherReachTheBoxWhole) {
    const std::string longName(200, 'x');
    const std::string cases[] = {
        "The old score \"" + longName +
            "\" was written by a later version of the program and cannot be brought in.",
        "The file \xD2" + longName + " " + longName +
            "\xD3 could not be read.\rError: reading or writing failed (error -36)\rInput/output error",
        std::string(600, 'w') + " " + std::string(10, 'e'),
    };
    for (const std::string& message : cases) {
        SCOPED_TRACE(message.substr(0, 40));
        SShownAlert shown;
        LookAtTheNextBox(shown);
        CModalDialogs::StopAlert("File Open Error", message);
        std::string expected = message;
        for (char& c : expected) {
            if (c == '\r') {
                c = '\n';
            }
        }
        ASSERT_TRUE(shown.opened);
        EXPECT_EQ(shown.message.toStdString(), MacRomanToUtf8(expected));
        ExpectRoomForAll(shown);
    }
}
