// A scripted editing session in a score window: three staves added and placed, one dragged with
// its signs, measures inserted and deleted, the score saved and opened again with the same layout.

#include "AlertRecorder.h"
#include "CKSDoc.h"
#include "CKinescriberApp.h"
#include "CMeasure.h"
#include "CScore.h"
#include "CStaff.h"
#include "CSuccession.h"
#include "Geometry.h"
#include "LWindow.h"
#include "ScriptedEventSource.h"
#include "ScriptedFileDialogs.h"
#include "UDeferredDelete.h"
#include "VirtualClock.h"
#include "globals.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

class SessionApp : public CKinescriberApp {
public:
    using CKinescriberApp::CKinescriberApp;
};

// The port frame shifts whenever the score scrolls, so the image's own location is subtracted to
// cancel that. A staff at port top 40 with the image at v -200 gives 240, whatever the scroll
// position.
Rect ImageFrame(const CScore& score, const LPane& pane) {
    Rect r;
    pane.CalcPortFrameRect(r);
    SPoint32 image;
    score.GetImageLocation(image);
    OffsetRect(r, -image.h, -image.v);
    return r;
}

// Every element of the score with its frame in the score's image, the measures of each staff in
// list order after it.
std::vector<std::pair<std::string, Rect>> Layout(const CScore& score) {
    std::vector<std::pair<std::string, Rect>> layout;
    for (LPane* sub : score.GetSubPanes()) {
        // Staves are tested before signs, and a subpane that is neither adds no entry.
        if (auto* staff = dynamic_cast<CStaff*>(sub)) {
            layout.emplace_back("staff " + std::to_string(staff->GetStaffNumber()),
                                ImageFrame(score, *staff));
            for (CMeasure* m : staff->GetMeasureList()) {
                layout.emplace_back("measure", ImageFrame(score, *m));
            }
        } else if (auto* sign = dynamic_cast<CSymbol*>(sub)) {
            // The label carries the staff number, so comparing two layouts also checks which staff
            // each sign belongs to, not just where it sits.
            layout.emplace_back("sign of " + std::to_string(sign->GetStaffNumber()),
                                ImageFrame(score, *sign));
        }
    }
    return layout;
}

// Reads in binary so that no byte is translated. A file that can't be opened yields an empty
// string, which the caller has to check for.
std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

} // namespace

TEST(StaffSession, StavesAddedDraggedAndEditedSaveAndReopenWithTheirLayout) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    VirtualClock clock;
    AlertRecorder alerts;
    ScriptedFileDialogs dialogs;
    auto app = std::make_unique<SessionApp>();
    LCommander::SwitchTarget(app.get());
    // The square size is a global shared with other tests, so the old value is kept here and put
    // back as the last step.
    const SInt32 savedSq = gSqSize;
    gSqSize = 7;
    app->ProcessCommand(cmd_New);
    // These lists count from 1, so the index GetCount() is the last entry, taken here as the
    // document just made.
    auto* doc = dynamic_cast<CKSDoc*>(LDocument::GetDocumentList()[LDocument::GetDocumentList().GetCount()]);
    ASSERT_NE(doc, nullptr);
    CScore* score = doc->GetScore();
    LWindow* window = doc->GetWindow();

    // Three staves of three measures, placed on the page.
    SStaffData d;
    d.measureCount = 3;
    d.interiorColumns = 6;
    d.lExteriorColumns = d.rExteriorColumns = 3;
    d.lineFlags = kSingleBottomLine | kDoubleTopLine;
    SMeasureInfo info;
    info.beats = 4;
    info.squaresPerBeat = 2;
    info.interiorColumns = 6;
    info.lExteriorColumns = info.rExteriorColumns = 3;
    info.topBarline = SingleBarline;
    info.visibleLRC = OutsideLines | CenterLine;
    info.tickMarks = 1;
    for (int i = 0; i < 3; ++i) {
        score->AddStaff(d, info, 3);
    }
    score->PlaceStaves(true);
    ASSERT_EQ(score->GetStaffList().GetCount(), 3);
    CStaff* first = score->GetStaffList()[1];
    CStaff* second = score->GetStaffList()[2];
    CStaff* third = score->GetStaffList()[3];
    // The window shows the staves: scroll the page's bottom into view.
    Rect f;
    second->CalcPortFrameRect(f);
    score->ScrollPinnedImageBy(0, f.top - 40, false);
    // Scrolling has shifted the staff in the port, so its frame is read again. All the sign
    // positions and mouse points below are offsets from this second reading.
    second->CalcPortFrameRect(f);

    // A sign written on the second staff, and one of the third staff's over it.
    auto* mine = CSuccession::MakeSuccession(CSuccession::OutwardSuccession);
    mine->PutInside(score, true);
    // MoveBy takes a distance, so the sign's current edge is subtracted from the target. It lands
    // 30 right of and 60 below the staff's top left corner.
    mine->MoveBy(f.left + 30 - mine->CalcLeftSideOfFrame(), f.top + 60 - mine->CalcTopSideOfFrame(), false);
    mine->AttachToStaff(second->GetStaffNumber());
    mine->Show();
    auto* foreign = CSuccession::MakeSuccession(CSuccession::OutwardSuccession);
    foreign->PutInside(score, true);
    foreign->MoveBy(f.left + 50 - foreign->CalcLeftSideOfFrame(), f.top + 90 - foreign->CalcTopSideOfFrame(),
                    false);
    // This sign lies over the second staff but is attached to the third, so the drag shows that
    // attachment, not position, decides which signs follow.
    foreign->AttachToStaff(third->GetStaffNumber());
    foreign->Show();
    Rect mineAt, foreignAt;
    mine->CalcPortFrameRect(mineAt);
    foreign->CalcPortFrameRect(foreignAt);

    // Drag the second staff 61 pixels up and 19 right: its sign goes with it, the other stays.
    CSymbol::MakeAllCold();
    second->MakeHot();
    {
        ScriptedEventSource events(&clock);
        // Takes h first, while Point is initialised with v first.
        const auto global = [&](SInt32 h, SInt32 v) {
            Point p{v, h};
            window->PortToGlobalPoint(p);
            return p;
        };
        const Point press = global(f.left + 40, f.top + 10);
        // The full gesture is queued before the single ClickSelf call, which has no other source
        // for the moves and the release. From (40, 10) to (59, -51) relative to the frame is 19
        // right and 61 up.
        events.Press(press)
            .MoveTo(global(f.left + 50, f.top - 20))
            .MoveTo(global(f.left + 59, f.top - 51))
            .Release();
        SMouseDownEvent e;
        // The event must describe the same spot as the scripted press, here in port coordinates
        // and below in global ones.
        e.wherePort = Point{f.top + 10, f.left + 40};
        e.whereLocal = e.wherePort;
        e.macEvent.what = mouseDown;
        e.macEvent.where = press;
        second->ClickSelf(e);
    }
    Rect moved;
    second->CalcPortFrameRect(moved);
    // Neither 19 nor 61 is a multiple of the square size 7, so a drag rounded to whole squares
    // would fail here.
    EXPECT_EQ(moved.left - f.left, 19);
    EXPECT_EQ(moved.top - f.top, -61);
    Rect now;
    mine->CalcPortFrameRect(now);
    EXPECT_EQ(now.left - mineAt.left, 19);
    EXPECT_EQ(now.top - mineAt.top, -61);
    foreign->CalcPortFrameRect(now);
    EXPECT_EQ(now, foreignAt);

    // Two measures inserted after the first measure of the first staff; the middle measure of the
    // third staff deleted.
    first->AddMeasures(2, 1, info);
    CMeasure* gone = third->GetMeasure(2);
    // The measure mode flag is raised for the removal alone and lowered before anything else runs.
    gInMeasureMode = true;
    ASSERT_TRUE(gone->RemoveFromStaff());
    gInMeasureMode = false;
    // Once removed from its staff the measure is deleted by the test, before the layout is
    // recorded.
    delete gone;
    EXPECT_EQ(first->GetMeasureCount(), 5);
    EXPECT_EQ(third->GetMeasureCount(), 2);
    score->SetDirty(true);
    // Holds copies of labels and rectangles, no pointers, so it stays usable after the document is
    // closed.
    const auto layout = Layout(*score);

    ScriptedFileDialogs::SaveAnswer answer;
    answer.folder = dir.path().toStdString();
    answer.typedName = "session.ks";
    // The answer has to be waiting before the command runs, since the command asks for the file
    // name.
    dialogs.AnswerSave(answer);
    doc->ProcessCommand(cmd_SaveAs);
    const std::string path = dir.path().toStdString() + "/session.ks";
    const std::string saved = Bytes(path);
    ASSERT_FALSE(saved.empty());
    // When the variable is set, a copy goes to the path it names, which outlives the temporary
    // folder.
    if (const char* keep = std::getenv("KS_KEEP_SESSION_SCORE")) {
        std::ofstream(keep, std::ios::binary) << saved;
    }
    doc->ProcessCommand(cmd_Close);
    // Pending deletions are carried out before the file is opened again. The earlier document,
    // score and staff pointers are not used past this point.
    UDeferredDelete::Flush();

    dialogs.AnswerOpen({FSSpec{path}});
    app->ProcessCommand(cmd_Open);
    auto* opened =
        dynamic_cast<CKSDoc*>(LDocument::GetDocumentList()[LDocument::GetDocumentList().GetCount()]);
    ASSERT_NE(opened, nullptr);
    // Compares labels, order and frames in image coordinates, so the new window need not be
    // scrolled like the old one.
    EXPECT_EQ(Layout(*opened->GetScore()), layout);
    // Nothing was edited, so the score is marked dirty to give Save a reason to write. Otherwise
    // equal bytes could just mean the file was left alone.
    opened->GetScore()->SetDirty(true);
    opened->ProcessCommand(cmd_Save);
    EXPECT_EQ(Bytes(path), saved);
    // The recorder has been in place since before the application was made, so an alert at any
    // step of the session fails the test.
    EXPECT_TRUE(alerts.alerts.empty());

    UDeferredDelete::Flush();
    app.reset();
    // A second flush handles deletions queued while the application was being destroyed.
    UDeferredDelete::Flush();
    gSqSize = savedSq;
}
