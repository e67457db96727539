// The internal clipboard: Copy, Cut, Duplicate, the system clipboard's records and picture, and
// the rebuilding of the internal clipboard when the program comes to the front.

#include "CClipboard.h"
#include "AlertRecorder.h"
#include "CDDTask.h"
#include "CFloorplan.h"
#include "CHandleStream.h"
#include "CKSDoc.h"
#include "CKinescriberApp.h"
#include "CMainPalette.h"
#include "CMeasure.h"
#include "CNonStretchSymbol.h"
#include "CScore.h"
#include "CStaff.h"
#include "CSuccession.h"
#include "CText.h"
#include "FakeDrag.h"
#include "FrameworkMessages.h"
#include "LCaption.h"
#include "LDragAndDrop.h"
#include "LMenuBar.h"
#include "LWindow.h"
#include "PictReader.h"
#include "PictWriter.h"
#include "Picture.h"
#include "ScoreBuilder.h"
#include "ScoreTypes.h"
#include "ScriptedQuestions.h"
#include "SignRegistry.h"
#include "SymbolTestSupport.h"
#include "UDeferredDelete.h"
#include "UExactClass.h"
#include "UNotationFonts.h"
#include "URegistrar.h"
#include "UScrap.h"
#include "globals.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// Keeps the keys that reach the application.
class TestApp : public CKinescriberApp {
public:
    using CKinescriberApp::CKinescriberApp;
    Boolean HandleKeyPress(const EventRecord& key) override {
        keys.push_back(key);
        return CKinescriberApp::HandleKeyPress(key);
    }
    std::vector<EventRecord> keys;
};

// An attachment that can be sent the events the application would send it.
class TestClipboard : public CClipboard {
public:
    void Send(bool resume) {
        EventRecord event;
        event.what = osEvt;
        event.message = (1u << 24) | (resume ? 1u : 0u);
        Execute(msg_Event, &event);
    }
};

class Clipboard : public ::testing::Test {
protected:
    void SetUp() override {
        static const auto fonts = UNotationFonts::Activate();
        (void)fonts;
        app = std::make_unique<TestApp>();
        menuBar = std::make_unique<LMenuBar>(ResIDT(128));
        LCommander::SwitchTarget(app.get());
        gDrawingMode = 0;
        gInStaffMode = gInMeasureMode = gInFloorplanMode = false;
        doc = NewDoc();
        ASSERT_NE(doc, nullptr);
        score = doc->GetScore();
        UScrap::ClearData();
    }
    void TearDown() override {
        CSymbol::MakeAllCold();
        ClearOwnedSignList(gPlacementList);
        ClearOwnedSignList(gClipboard);
        gDrawingMode = 0;
        UDeferredDelete::Flush();
        app.reset();
        UDeferredDelete::Flush();
        menuBar.reset();
    }
    CKSDoc* NewDoc() {
        app->ProcessCommand(cmd_New);
        const auto& docs = LDocument::GetDocumentList();
        return docs.GetCount() > 0 ? dynamic_cast<CKSDoc*>(docs[docs.GetCount()]) : nullptr;
    }
    // A sign put into s at (h, v) of its image.
    template <class T> T* Put(T* sign, SInt32 h, SInt32 v, CScore* s = nullptr) {
        sign->PutInside(s != nullptr ? s : score, true);
        sign->PlaceInSuperImageAt(h, v, false);
        sign->Show();
        return sign;
    }
    CNonStretchSymbol* Glyph(SInt32 h, SInt32 v, CScore* s = nullptr) {
        return Put(new CNonStretchSymbol(SInt16(6101), SInt16(15)), h, v, s);
    }
    static void Select(std::initializer_list<CSymbol*> signs) {
        CSymbol::MakeAllCold();
        for (CSymbol* sign : signs) {
            sign->ToggleHeat();
        }
    }
    static SPoint32 Location(const LPane& pane) {
        SPoint32 at;
        pane.GetFrameLocation(at);
        return at;
    }
    static ByteBlock Scrap(OSType type) {
        ByteBlock data;
        UScrap::GetData(type, &data);
        return data;
    }
    // The records of signs of s, relative to the top left of their frames.
    static ByteBlock RecordsOf(const std::vector<CSymbol*>& signs, CScore& s) {
        SPoint32 image;
        s.GetImageLocation(image);
        SInt32 left = INT32_MAX, top = INT32_MAX;
        for (CSymbol* sign : signs) {
            const SPoint32 at = Location(*sign);
            left = std::min(left, at.h);
            top = std::min(top, at.v);
        }
        return CClipboard::WriteRecords(signs, Point{top - image.v, left - image.h});
    }
    // The signs of s in drawing order.
    static std::vector<CSymbol*> SignsOf(CScore& s) {
        std::vector<CSymbol*> signs;
        for (LPane* pane : s.GetSubPanes()) {
            if (auto* sign = dynamic_cast<CSymbol*>(pane)) {
                signs.push_back(sign);
            }
        }
        return signs;
    }
    // Runs body(kind, sign, record) for each registered kind that has a sample: the sample put in
    // the score at (100, 200), and its record. The body deletes the sign.
    template <class Body> void ForEachSample(Body&& body) {
        for (const SSignKind& kind : USignRegistry::Kinds()) {
            if (kind.sample == nullptr) {
                continue;
            }
            SCOPED_TRACE(kind.name);
            CSymbol* sign = Put(kind.sample(), 100, 200);
            body(kind, sign, RecordsOf({sign}, *score));
        }
    }
    // The signs of s that are not among before.
    static std::vector<CSymbol*> NewSigns(CScore& s, const std::vector<CSymbol*>& before) {
        std::vector<CSymbol*> added;
        for (CSymbol* sign : SignsOf(s)) {
            if (std::find(before.begin(), before.end(), sign) == before.end()) {
                added.push_back(sign);
            }
        }
        return added;
    }
    static std::vector<std::string> ClipboardClasses() {
        std::vector<std::string> names;
        for (CSymbol* sign : gClipboard) {
            names.push_back(ExactClassName(*sign));
        }
        return names;
    }

    // The drag the program's own drag task makes of the selection, pressed on sign in window from;
    // the drag ends outside every window, so that only its data is wanted.
    static DragRecord DragOfTheSelection(LWindow& from, CSymbol& sign) {
        Rect frame;
        sign.CalcPortFrameRect(frame);
        EventRecord down;
        down.what = mouseDown;
        down.where = Point{frame.top + 2, frame.left + 2};
        from.PortToGlobalPoint(down.where);
        FakeDrag sending;
        sending.MoveTo(nullptr, Point{0, 0});
        sending.DropWith(0);
        CDDTask(down).DoDrag();
        return sending.lastDrag;
    }

    // The program goes behind; another copy of it puts records on the system clipboard (as they
    // are, or as this program copied them); the program comes to the front again.
    void ComeBackWithRecords(const ByteBlock& records) {
        attachment.Send(false);
        const ByteBlock picture = Scrap(CClipboard::kPictureFlavor);
        UScrap::SetData(CClipboard::kRecordsFlavor, records, true);
        if (!picture.empty()) {
            UScrap::SetData(CClipboard::kPictureFlavor, picture, false);
        }
        attachment.Send(true);
    }

    AlertRecorder alerts;
    TestClipboard attachment;
    std::unique_ptr<TestApp> app;
    std::unique_ptr<LMenuBar> menuBar;
    CKSDoc* doc = nullptr;
    CScore* score = nullptr;
};

TEST_F(Clipboard, CopyKeepsEachSignsPlaceRelativeToTheTopLeftOfTheSelection) {
    CNonStretchSymbol* a = Glyph(120, 300);
    CNonStretchSymbol* b = Glyph(150, 280);
    Select({a, b});
    ASSERT_TRUE(doc->ObeyCommand(13, nullptr));

    ASSERT_EQ(gClipboard.GetCount(), 2);
    std::vector<SPoint32> places;
    for (CSymbol* sign : gClipboard) {
        places.push_back(Location(*sign));
        EXPECT_EQ(sign->GetSuperView(), nullptr);
    }
    EXPECT_EQ(places, (std::vector<SPoint32>{{0, 20}, {30, 0}}));
    EXPECT_EQ(a->GetSuperView(), score); // Copy leaves the score alone
    EXPECT_TRUE(a->IsHot() && b->IsHot());

    // The records read back at the same places.
    EXPECT_EQ(Scrap(CClipboard::kRecordsFlavor), RecordsOf({a, b}, *score));
    CHandleStream records(Scrap(CClipboard::kRecordsFlavor));
    SInt16 code = 0;
    SInt32 h = 0, v = 0;
    records >> code >> h >> v;
    EXPECT_EQ(code, kNonStretchSymbolRecord);
    EXPECT_EQ((SPoint32{h, v}), (SPoint32{0, 20}));

    // The picture is as large as the union of the two frames.
    OSErr err = noErr;
    const std::unique_ptr<Picture> picture = PictReader::Read(Scrap(CClipboard::kPictureFlavor), &err);
    ASSERT_NE(picture, nullptr);
    SDimension16 size;
    a->GetFrameSize(size);
    EXPECT_EQ(picture->picFrame, MakeRect(0, 0, 30 + size.width, 20 + size.height));
    EXPECT_FALSE(picture->ops.empty());
}

TEST_F(Clipboard, SignsCopiedInOneDocumentArePastedInAnotherWithTheSameRecords) {
    CNonStretchSymbol* glyph = Glyph(120, 300);
    CSymbol* succession = Put(CSuccession::MakeSuccession(CSuccession::OutwardSuccession), 150, 280);
    Select({glyph, succession});
    doc->ObeyCommand(13, nullptr);
    const ByteBlock copied = Scrap(CClipboard::kRecordsFlavor);
    ASSERT_FALSE(copied.empty());

    // Back from another program that left the system clipboard alone: the copies stay.
    const std::vector<CSymbol*> copies = gClipboard.Items();
    attachment.Send(false);
    attachment.Send(true);
    EXPECT_EQ(gClipboard.Items(), copies);
    // Back after another copy of the program copied them: the internal clipboard is what the
    // records say.
    ComeBackWithRecords(copied);
    EXPECT_EQ(ClipboardClasses(), (std::vector<std::string>{"CNonStretchSymbol", "CSuccession"}));
    EXPECT_NE(gClipboard[1], copies[0]);

    CKSDoc* other = NewDoc();
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(other->ObeyCommand(14, nullptr));
    CScore* second = other->GetScore();
    const std::vector<CSymbol*> pasted = SignsOf(*second);
    ASSERT_EQ(pasted.size(), 2u);
    EXPECT_EQ(RecordsOf(pasted, *second), copied);
    EXPECT_EQ(gSelectionList.GetCount(), 2);
}

// Records another running copy of the program copied from a score shown at some magnification
// say which; pasted into a score at 100 %, the signs keep their sizes in points, and so do their
// distances. Records that do not say (or say something no score shows) are taken as points.
TEST_F(Clipboard, RecordsFromAnotherCopyArePastedAtTheirSizeInPoints) {
    CNonStretchSymbol* a = Glyph(120, 300);
    CNonStretchSymbol* b = Glyph(150, 280);
    Select({a, b});
    doc->ObeyCommand(13, nullptr);
    const ByteBlock copied = Scrap(CClipboard::kRecordsFlavor);
    ASSERT_EQ(Scrap(CClipboard::kMagnificationFlavor), (ByteBlock{'1', '0', '0'}));
    SDimension16 size;
    a->GetFrameSize(size);
    struct Case {
        const char* magnification; // nullptr: none on the clipboard
        float r;
    };
    const Case cases[] = {{nullptr, 1}, {"100", 1}, {"200", 0.5f}, {"50", 2}, {"2x", 1}, {"0", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.magnification != nullptr ? c.magnification : "none");
        attachment.Send(false);
        UScrap::SetData(CClipboard::kRecordsFlavor, copied, true);
        if (c.magnification != nullptr) {
            const std::string m = c.magnification;
            UScrap::SetData(CClipboard::kMagnificationFlavor, ByteBlock(m.begin(), m.end()), false);
        }
        attachment.Send(true);
        CKSDoc* other = NewDoc();
        ASSERT_NE(other, nullptr);
        ASSERT_EQ(other->GetScore()->GetMagnification(), 1.0f);
        ASSERT_TRUE(other->ObeyCommand(14, nullptr));
        std::vector<CSymbol*> pasted = SignsOf(*other->GetScore());
        ASSERT_EQ(pasted.size(), 2u);
        std::sort(pasted.begin(), pasted.end(),
                  [](CSymbol* x, CSymbol* y) { return Location(*x).h < Location(*y).h; });
        for (CSymbol* sign : pasted) {
            SDimension16 pastedSize;
            sign->GetFrameSize(pastedSize);
            EXPECT_NEAR(pastedSize.width, size.width * c.r, 1);
            EXPECT_NEAR(pastedSize.height, size.height * c.r, 1);
        }
        EXPECT_NEAR(Location(*pasted[1]).h - Location(*pasted[0]).h, 30 * c.r, 1);
        EXPECT_NEAR(Location(*pasted[1]).v - Location(*pasted[0]).v, -20 * c.r, 1);
    }
}

// Copied from a score scrolled down 200 pixels, the records another running copy of the program
// finds on the system clipboard hold each sign's offset from the top left of what was copied (here
// from the places the signs were put at), as from a score not scrolled; pasted there, the signs
// land where the same signs copied unscrolled land.
TEST_F(Clipboard, RecordsCopiedFromAScrolledScoreHoldEachSignsOffsetFromTheCopiedGroup) {
    score->AddPage(); // a score long enough to scroll
    CNonStretchSymbol* a = Glyph(120, 500);
    CNonStretchSymbol* b = Glyph(150, 480);
    // a lies 20 below b's top, b 30 right of a's left.
    const std::vector<SPoint32> offsets{{0, 20}, {30, 0}};
    CKSDoc* other = NewDoc();
    ASSERT_NE(other, nullptr);
    CScore* pastedInto = other->GetScore();
    // Copies a and b with the score scrolled down by scrolled, and pastes what the system clipboard
    // then holds into the other score: where each pasted sign lies in that score's image.
    const auto copyAndPaste = [&](SInt32 scrolled) {
        score->ScrollImageTo(0, scrolled, false);
        SPoint32 position;
        score->GetScrollPosition(position);
        EXPECT_EQ(position.v, scrolled);
        Select({a, b});
        EXPECT_TRUE(doc->ObeyCommand(13, nullptr));

        const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
        EXPECT_NE(mime, nullptr);
        const QByteArray raw =
            mime != nullptr ? mime->data("application/x-kinescriber-records") : QByteArray();
        const ByteBlock records(raw.begin(), raw.end());
        CHandleStream first(records);
        SInt16 code = 0;
        SInt32 h = 0, v = 0;
        first >> code >> h >> v;
        EXPECT_EQ(code, kNonStretchSymbolRecord);
        EXPECT_EQ((SPoint32{h, v}), offsets[0]);
        // Read as another copy of the program reads them.
        ComeBackWithRecords(records);
        std::vector<SPoint32> read;
        for (CSymbol* sign : gClipboard) {
            read.push_back(Location(*sign));
        }
        std::sort(read.begin(), read.end(), [](SPoint32 p, SPoint32 q) { return p.h < q.h; });
        EXPECT_EQ(read, offsets);

        const std::vector<CSymbol*> before = SignsOf(*pastedInto);
        EXPECT_TRUE(other->ObeyCommand(14, nullptr));
        SPoint32 image;
        pastedInto->GetImageLocation(image);
        std::vector<SPoint32> landed;
        for (CSymbol* sign : NewSigns(*pastedInto, before)) {
            const SPoint32 at = Location(*sign);
            landed.push_back(SPoint32{at.h - image.h, at.v - image.v});
        }
        std::sort(landed.begin(), landed.end(), [](SPoint32 p, SPoint32 q) { return p.h < q.h; });
        return landed;
    };
    const std::vector<SPoint32> unscrolled = copyAndPaste(0);
    const std::vector<SPoint32> scrolled = copyAndPaste(200);
    ASSERT_EQ(unscrolled.size(), 2u);
    EXPECT_EQ((SPoint32{unscrolled[1].h - unscrolled[0].h, unscrolled[1].v - unscrolled[0].v}),
              (SPoint32{30, -20}));
    EXPECT_EQ(scrolled, unscrolled);
}

// Every registered kind that has a sample survives the trip through the system clipboard: copied,
// read back when the program comes to the front, pasted, and written with the same bytes.
TEST_F(Clipboard, EveryRegisteredKindTravelsThroughTheSystemClipboardUnchanged) {
    ForEachSample([&](const SSignKind& kind, CSymbol* sign, const ByteBlock&) {
        Select({sign});
        doc->ObeyCommand(13, nullptr);
        const ByteBlock copied = Scrap(CClipboard::kRecordsFlavor);
        ComeBackWithRecords(copied);
        ASSERT_EQ(gClipboard.GetCount(), 1) << kind.name;
        EXPECT_EQ(ExactClassName(*gClipboard[1]), kind.name);

        CKSDoc* other = NewDoc();
        ASSERT_NE(other, nullptr);
        other->ObeyCommand(14, nullptr);
        const std::vector<CSymbol*> pasted = SignsOf(*other->GetScore());
        ASSERT_EQ(pasted.size(), 1u) << kind.name;
        EXPECT_EQ(RecordsOf(pasted, *other->GetScore()), copied) << kind.name;
        other->Close();
        UDeferredDelete::Flush();
        CSymbol::MakeAllCold();
        delete sign;
    });
}

// Every registered kind's sample (whose paired fields differ) copied once, by Duplicate, and
// twice, by Copy and Paste in the same window: each copy writes the sample's record. Copying twice
// alone would hide a copy that mixes two fields up, the second copy mixing them back.
TEST_F(Clipboard, CopiesOfEveryRegisteredKindWriteTheSamplesRecord) {
    ForEachSample([&](const SSignKind& kind, CSymbol* sign, const ByteBlock& record) {
        std::vector<CSymbol*> before = SignsOf(*score);

        // Duplicate: the copy waits in the placement queue (a floor plan's goes into the score).
        Select({sign});
        ASSERT_TRUE(doc->ObeyCommand(2000, nullptr));
        std::vector<CSymbol*> copies = NewSigns(*score, before);
        if (copies.empty()) {
            ASSERT_EQ(gPlacementList.GetCount(), 1);
            CSymbol* queued = gPlacementList[1];
            gPlacementList.Remove(queued);
            copies.push_back(Put(queued, 300, 200));
        }
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(ExactClassName(*copies[0]), kind.name);
        EXPECT_EQ(RecordsOf(copies, *score), record) << "a duplicate";
        before = SignsOf(*score);

        Select({sign});
        ASSERT_TRUE(doc->ObeyCommand(13, nullptr));
        ASSERT_TRUE(doc->ObeyCommand(14, nullptr));
        const std::vector<CSymbol*> pasted = NewSigns(*score, before);
        ASSERT_EQ(pasted.size(), 1u);
        EXPECT_EQ(RecordsOf(pasted, *score), record) << "copied and pasted";

        CSymbol::MakeAllCold();
        for (CSymbol* made : {sign, copies[0], pasted[0]}) {
            delete made;
        }
        ClearOwnedSignList(gClipboard);
        UDeferredDelete::Flush();
    });
}

// Records dragged from another running copy of the program (which sees neither the sender-only
// bounds nor a window of its own) are read by the drop reader: each registered kind's sample,
// dragged by the program's own drag task, arrives once in the other score with its record.
TEST_F(Clipboard, EveryRegisteredKindDroppedFromAnotherCopyArrivesOnceUnchanged) {
    CKSDoc* other = NewDoc();
    ASSERT_NE(other, nullptr);
    CScore& target = *other->GetScore();
    LWindow* from = LWindow::FetchWindowObject(score->GetMacPort());
    LWindow* into = LWindow::FetchWindowObject(target.GetMacPort());
    ASSERT_NE(from, nullptr);
    ASSERT_NE(into, nullptr);
    ForEachSample([&](const SSignKind& kind, CSymbol* sign, const ByteBlock& record) {
        Select({sign});
        DragRecord drag = DragOfTheSelection(*from, *sign);
        ASSERT_NE(drag.FindFlavor(1, CScoreArea::kScoreRecordsFlavor), nullptr);
        drag.SetFromThisProcess(false);
        drag.SetSenderWindow(nullptr);

        const std::vector<CSymbol*> before = SignsOf(target);
        FakeDrag receiving;
        receiving.MoveTo(into, Point{150, 160});
        receiving.DropWith(0);
        ASSERT_EQ(receiving.Play(drag), noErr);
        const std::vector<CSymbol*> landed = NewSigns(target, before);
        ASSERT_EQ(landed.size(), 1u);
        EXPECT_EQ(ExactClassName(*landed[0]), kind.name);
        EXPECT_EQ(RecordsOf(landed, target), record);

        CSymbol::MakeAllCold();
        delete landed[0];
        delete sign;
        UDeferredDelete::Flush();
    });
}

TEST_F(Clipboard, StaffReadFromTheClipboardTakesANewNumberAndItsSignsFollowIt) {
    CStaff* staff = ScoreBuilder::AddStaff(*score, 40, 100, 2);
    ASSERT_NE(staff, nullptr);
    CNonStretchSymbol* onStaff = Glyph(60, 150);
    onStaff->AttachToStaff(staff->GetStaffNumber());
    onStaff->PutInside(staff, true);
    Select({staff});
    doc->ObeyCommand(13, nullptr);

    const SInt32 next = gStaffCount;
    ComeBackWithRecords(Scrap(CClipboard::kRecordsFlavor));
    CStaff* read = nullptr;
    std::vector<CSymbol*> others;
    for (CSymbol* sign : gClipboard) {
        if (auto* s = dynamic_cast<CStaff*>(sign)) {
            read = s;
        } else {
            others.push_back(sign);
        }
    }
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetStaffNumber(), next);
    EXPECT_EQ(gStaffCount, next + 1);
    // The measures and the glyph on the staff come along, on the new staff's number.
    ASSERT_FALSE(others.empty());
    for (CSymbol* sign : others) {
        if (!IsExactly<CNonStretchSymbol>(sign)) {
            continue;
        }
        EXPECT_EQ(sign->GetStaffNumber(), next);
    }
    EXPECT_EQ(std::count_if(others.begin(), others.end(),
                            [](CSymbol* s) { return IsExactly<CNonStretchSymbol>(s); }),
              1);
}

// A sign on a staff that stands before the staff among the score's signs (made before the staff, or
// sent to the back behind it) is copied and written before the staff. Copied with its staff, it
// follows the new number of the staff's copy on the clipboard, and of the staff pasted from there:
// the pasted staff holds it. So does the sign read from those records when they come from another
// copy of the program, and the sign dragged with its staff into another score.
TEST_F(Clipboard, SignsWrittenBeforeTheirStaffFollowTheStaffTheyArePastedWith) {
    constexpr CommandT kSendToBack = 3095;
    enum class Behind { madeFirst, sentToBack };
    struct Row {
        const char* name;
        Behind behind;
        SInt16 code; // of the sign's record: a glyph sign's or a succession's
    };
    const Row rows[] = {
        {"a glyph sign made before its staff", Behind::madeFirst, kNonStretchSymbolRecord},
        {"a succession sent behind its staff", Behind::sentToBack, kSuccessionRecord},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto make = [&]() -> CSymbol* {
            if (row.code == kSuccessionRecord) {
                return Put(CSuccession::MakeSuccession(CSuccession::OutwardSuccession), 60, 150);
            }
            return Glyph(60, 150);
        };
        // Send to Back puts a sign behind every sign but the staves and floor plans at the back
        // of the score: behind a staff that has a sign behind it.
        CSymbol* sign = row.behind == Behind::madeFirst ? make() : Glyph(400, 500);
        CStaff* staff = ScoreBuilder::AddStaff(*score, 40, 100, 2);
        ASSERT_NE(staff, nullptr);
        if (row.behind == Behind::sentToBack) {
            sign = make();
            Select({sign});
            ASSERT_TRUE(doc->ObeyCommand(kSendToBack, nullptr));
        }
        sign->AttachToStaff(staff->GetStaffNumber());
        ASSERT_TRUE(staff->HoldsSign(sign));
        const TArray<LPane*>& order = score->GetSubPanes();
        ASSERT_LT(order.FetchIndexOf(sign), order.FetchIndexOf(staff));

        Select({staff, sign});
        ASSERT_TRUE(doc->ObeyCommand(13, nullptr));
        const ByteBlock copied = Scrap(CClipboard::kRecordsFlavor);
        CHandleStream records{ByteBlock(copied)};
        SInt16 first = 0;
        records >> first;
        ASSERT_EQ(first, row.code) << "the sign's record comes first";

        // The staff and the sign that arrived in target: the sign is on the staff.
        const auto landsOnItsStaff = [&](CScore& target) {
            CStaff* landedStaff = nullptr;
            CSymbol* landedSign = nullptr;
            for (CSymbol* landed : SignsOf(target)) {
                if (IsExactly<CStaff>(landed)) {
                    landedStaff = static_cast<CStaff*>(landed);
                } else if (!IsExactly<CMeasure>(landed)) {
                    landedSign = landed;
                }
            }
            ASSERT_NE(landedStaff, nullptr);
            ASSERT_NE(landedSign, nullptr);
            EXPECT_NE(landedStaff->GetStaffNumber(), staff->GetStaffNumber());
            EXPECT_EQ(ExactClassName(*landedSign), ExactClassName(*sign));
            EXPECT_EQ(landedSign->GetStaffNumber(), landedStaff->GetStaffNumber());
            EXPECT_TRUE(landedStaff->FindSubPanes().ContainsItem(landedSign));
        };
        // The staff on the clipboard has a number of its own, which the sign on it follows; and
        // so does the staff pasted from the clipboard, in another score.
        const auto followsItsStaff = [&](const char* clipboard) {
            SCOPED_TRACE(clipboard);
            CStaff* clippedStaff = nullptr;
            CSymbol* clippedSign = nullptr;
            for (CSymbol* clipped : gClipboard) {
                if (IsExactly<CStaff>(clipped)) {
                    clippedStaff = static_cast<CStaff*>(clipped);
                } else if (!IsExactly<CMeasure>(clipped)) {
                    EXPECT_EQ(clippedSign, nullptr) << ExactClassName(*clipped);
                    clippedSign = clipped;
                }
            }
            ASSERT_NE(clippedStaff, nullptr);
            ASSERT_NE(clippedSign, nullptr);
            EXPECT_NE(clippedStaff->GetStaffNumber(), staff->GetStaffNumber());
            EXPECT_EQ(clippedSign->GetStaffNumber(), clippedStaff->GetStaffNumber());

            CKSDoc* other = NewDoc();
            ASSERT_NE(other, nullptr);
            ASSERT_TRUE(other->ObeyCommand(14, nullptr));
            landsOnItsStaff(*other->GetScore());
            other->Close();
            UDeferredDelete::Flush();
        };
        followsItsStaff("as Copy left it");
        // Read from the records, the staff takes the next number here.
        const SInt32 next = gStaffCount;
        ComeBackWithRecords(copied);
        const auto read = std::find_if(gClipboard.begin(), gClipboard.end(),
                                       [](CSymbol* clipped) { return IsExactly<CStaff>(clipped); });
        ASSERT_NE(read, gClipboard.end());
        EXPECT_EQ((*read)->GetStaffNumber(), next);
        followsItsStaff("read from another copy of the program");

        // Dragged into another score, by this copy of the program and by another, whose drop
        // data the drop reader reads.
        LWindow* from = LWindow::FetchWindowObject(score->GetMacPort());
        ASSERT_NE(from, nullptr);
        for (const bool fromAnotherCopy : {false, true}) {
            SCOPED_TRACE(fromAnotherCopy ? "dragged from another copy of the program"
                                         : "dragged to another window");
            // A drag carries the signs in the order they were selected.
            Select({sign, staff});
            DragRecord drag = DragOfTheSelection(*from, *sign);
            const DragRecord::Flavor* dragged = drag.FindFlavor(1, CScoreArea::kScoreRecordsFlavor);
            ASSERT_NE(dragged, nullptr);
            CHandleStream draggedRecords{ByteBlock(dragged->data)};
            draggedRecords >> first;
            ASSERT_EQ(first, row.code) << "the sign's record comes first";
            if (fromAnotherCopy) {
                drag.SetFromThisProcess(false);
                drag.SetSenderWindow(nullptr);
            }
            CKSDoc* other = NewDoc();
            ASSERT_NE(other, nullptr);
            LWindow* into = LWindow::FetchWindowObject(other->GetScore()->GetMacPort());
            ASSERT_NE(into, nullptr);
            Select({sign, staff}); // what the drag carries within the program
            FakeDrag receiving;
            receiving.MoveTo(into, Point{150, 160});
            receiving.DropWith(0);
            ASSERT_EQ(receiving.Play(drag), noErr);
            landsOnItsStaff(*other->GetScore());
            CSymbol::MakeAllCold();
            other->Close();
            UDeferredDelete::Flush();
        }

        CSymbol::MakeAllCold();
        score->DeleteAllSubPanes();
        ClearOwnedSignList(gClipboard);
    }
}

// Records from anywhere: whatever cannot be read leaves the internal clipboard as it was, and a
// record of a kind this program does not know is skipped.
TEST_F(Clipboard, DamagedOrForeignRecordsLeaveTheClipboardAsItWas) {
    auto* kept = new CNonStretchSymbol(SInt16(6101), SInt16(15));
    gClipboard.AddItem(kept);
    const ByteBlock glyphRecord = [&] {
        CNonStretchSymbol* glyph = Glyph(10, 10);
        ByteBlock bytes = RecordsOf({glyph}, *score);
        delete glyph;
        return bytes;
    }();
    const auto text = [](const std::string& s) { return ByteBlock(s.begin(), s.end()); };
    const ByteBlock truncated(glyphRecord.begin(), glyphRecord.begin() + glyphRecord.size() / 2);
    ByteBlock noSemicolon = glyphRecord;
    std::replace(noSemicolon.begin(), noSemicolon.end(), UInt8(';'), UInt8('x'));
    struct Case {
        const char* name;
        ByteBlock records;
    };
    const std::vector<Case> cases = {
        {"plain text", text("hello there")},
        {"half a record", truncated},
        {"no end of record", noSemicolon},
        {"only a kind nobody reads", text("99 1 2 3 ;\r")},
        {"a staff record of nothing", ByteBlock{'2', 0, ' '}},
        {"huge numbers", text("25 99999999999999 -99999999999999 70000 70000 ;\r")},
    };
    for (const Case& c : cases) {
        UScrap::SetData(CClipboard::kRecordsFlavor, c.records, true);
        const SInt32 staves = gStaffCount;
        attachment.Send(true);
        ASSERT_EQ(gClipboard.GetCount(), 1) << c.name;
        EXPECT_EQ(gClipboard[1], kept) << c.name;
        EXPECT_EQ(gStaffCount, staves) << c.name;
    }

    // A record of an unknown kind before a good one: the good one is read.
    ByteBlock mixed = text("99 1 2 3 ;\r");
    mixed.insert(mixed.end(), glyphRecord.begin(), glyphRecord.end());
    UScrap::SetData(CClipboard::kRecordsFlavor, mixed, true);
    attachment.Send(true);
    EXPECT_EQ(ClipboardClasses(), std::vector<std::string>{"CNonStretchSymbol"});
    EXPECT_NE(gClipboard[1], kept);
}

TEST_F(Clipboard, APictureFromAnotherProgramBecomesOnePictureSignAndTextChangesNothing) {
    auto* kept = new CNonStretchSymbol(SInt16(6101), SInt16(15));
    gClipboard.AddItem(kept);
    QGuiApplication::clipboard()->setText("some words");
    attachment.Send(true);
    ASSERT_EQ(gClipboard.GetCount(), 1);
    EXPECT_EQ(gClipboard[1], kept);

    QImage image(12, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    QGuiApplication::clipboard()->setImage(image);
    attachment.Send(true);
    EXPECT_EQ(ClipboardClasses(), std::vector<std::string>{"CPicture"});
    SDimension16 size;
    gClipboard[1]->GetFrameSize(size);
    EXPECT_EQ(size.width, 12);
    EXPECT_EQ(size.height, 8);
}

TEST_F(Clipboard, PinsAndPlainGlyphSignsGoLastInTheirOwnOrder) {
    auto* glyph1 = new CNonStretchSymbol(SInt16(6101), SInt16(15));
    CSymbol* succession = CSuccession::MakeSuccession(CSuccession::OutwardSuccession);
    auto* glyph2 = new CNonStretchSymbol(SInt16(6101), SInt16(16));
    auto* box = new BoxSign(5, 5);
    for (CSymbol* sign : {static_cast<CSymbol*>(glyph1), succession, static_cast<CSymbol*>(glyph2),
                          static_cast<CSymbol*>(box)}) {
        gClipboard.AddItem(sign);
    }
    CKSDoc::SortClipboard();
    EXPECT_EQ(gClipboard.Items(), (std::vector<CSymbol*>{succession, box, glyph1, glyph2}));
}

// Cut takes out only what it copied: a sign of a kind that makes no copies stays in the score,
// selected, and the message says why rather than blaming memory.
TEST_F(Clipboard, CutLeavesWhatCouldNotBeCopiedAndSaysWhy) {
    CNonStretchSymbol* glyph = Glyph(40, 40);
    auto* plain = new PlainSign(10, 10);
    plain->PutInside(score, true);
    Select({glyph, plain});
    const TPaneRef<CSymbol> glyphRef = glyph;
    ASSERT_TRUE(doc->ObeyCommand(12, nullptr));

    EXPECT_EQ(glyphRef.Get(), nullptr);
    EXPECT_EQ(plain->GetSuperView(), score);
    EXPECT_EQ(gSelectionList.Items(), std::vector<CSymbol*>{plain});
    EXPECT_EQ(ClipboardClasses(), std::vector<std::string>{"CNonStretchSymbol"});
    ASSERT_EQ(alerts.alerts.size(), 1u);
    EXPECT_EQ(alerts.alerts[0].title, "Copy and Paste Error");
    EXPECT_EQ(alerts.alerts[0].message.find("memory"), std::string::npos);
    EXPECT_TRUE(score->IsDirty());

    // A cut cannot be undone: Undo is not offered.
    Boolean enabled = true, usesMark = false;
    UInt16 mark = 0;
    Str255 name;
    doc->ProcessCommandStatus(cmd_Undo, enabled, usesMark, mark, name);
    EXPECT_FALSE(enabled);
}

TEST_F(Clipboard, DuplicateCopiesStavesIntoTheScoreAndOtherSignsIntoThePlacementQueue) {
    CStaff* staff = ScoreBuilder::AddStaff(*score, 40, 100, 2);
    ASSERT_NE(staff, nullptr);
    CNonStretchSymbol* glyph = Glyph(300, 300);
    CSymbol* succession = Put(CSuccession::MakeSuccession(CSuccession::OutwardSuccession), 340, 300);
    const SInt32 staves = score->GetSubPanes().GetCount();
    const SInt32 next = gStaffCount;
    Select({staff, glyph, succession});
    doc->ObeyCommand(2000, nullptr);

    EXPECT_TRUE(gSelectionList.IsEmpty());
    ASSERT_EQ(score->GetSubPanes().GetCount(), staves + 1);
    CStaff* copy = nullptr;
    for (LPane* pane : score->GetSubPanes()) {
        if (pane != staff && IsExactly<CStaff>(pane)) {
            copy = static_cast<CStaff*>(pane);
        }
    }
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Location(*copy), (SPoint32{Location(*staff).h + 5, Location(*staff).v + 5}));
    EXPECT_EQ(copy->GetStaffNumber(), next);
    EXPECT_TRUE(score->GetStaffList().ContainsItem(copy));
    // The others wait for a click, the last duplicated first.
    ASSERT_EQ(gPlacementList.GetCount(), 2);
    EXPECT_TRUE(IsExactly<CSuccession>(gPlacementList[1]));
    EXPECT_TRUE(IsExactly<CNonStretchSymbol>(gPlacementList[2]));
    EXPECT_EQ(gPlacementList[1]->GetSuperView(), nullptr);
}

// Duplicate while an empty text is being written with the text tool: the text takes itself away
// as it goes cold, and its empty copy goes with it, once; nothing is left waiting to be placed.
TEST_F(Clipboard, DuplicatingAnEmptyTextBeingWrittenDestroysItsCopyOnce) {
    CMainPalette::SetCurrentMode(CMainPalette::kTextTool);
    ASSERT_EQ(gDrawingMode, TextTool);
    CText* text = CText::MakeText(nullptr, score);
    text->MakeHot();
    text->FinishCreateText();
    doc->ObeyCommand(2000, nullptr);
    UDeferredDelete::Flush();
    EXPECT_TRUE(gPlacementList.IsEmpty());
    EXPECT_EQ(gDrawingMode, NormalTool);
    EXPECT_TRUE(SignsOf(*score).empty()) << "the empty text went away when it was deselected";
}

// The copy of a floor plan takes drops like the original.
TEST_F(Clipboard, DuplicatedFloorplanIsADropAreaOfItsWindow) {
    SFloorplanInfo info;
    info.size = SDimension16{60, 60};
    CFloorplan* plan = score->AddFloorplan(PaneAt(100, 100, 60, 60), ImageOf(60, 60), info);
    ASSERT_NE(plan, nullptr);
    Select({plan});
    LWindow* window = LWindow::FetchWindowObject(score->GetMacPort());
    ASSERT_NE(window, nullptr);
    const SInt32 areas = LDragAndDrop::GetDropAreas(window).GetCount();
    doc->ObeyCommand(2000, nullptr);
    EXPECT_EQ(LDragAndDrop::GetDropAreas(window).GetCount(), areas + 1);
    EXPECT_EQ(score->GetFloorplanList().GetCount(), 2);
}

TEST_F(Clipboard, DuplicateWithTheTextToolPressesTheSelectionKey) {
    CNonStretchSymbol* glyph = Glyph(300, 300);
    for (const SInt16 mode : {0, 1}) {
        app->keys.clear();
        Select({glyph});
        gDrawingMode = mode;
        doc->ObeyCommand(2000, nullptr);
        // The A key, which the application turns into the main palette's selection tool.
        if (mode == 1) {
            ASSERT_EQ(app->keys.size(), 1u);
            EXPECT_EQ(app->keys[0].message & 0xFF, UInt32('A'));
            EXPECT_EQ(app->keys[0].modifiers, 0);
        } else {
            EXPECT_TRUE(app->keys.empty());
        }
    }
    EXPECT_EQ(gPlacementList.GetCount(), 2);
}

// The notice is the one window description with a caption that copying reads.
TEST_F(Clipboard, CopyOfFiftySignsOrMoreShowsTheNoticeFirst) {
    int notices = 0;
    URegistrar::RegisterClass(LCaption::class_ID, [&notices](const SPaneDescription& d) -> LPane* {
        ++notices;
        return new LCaption(d);
    });
    for (const SInt32 count : {49, 50}) {
        notices = 0;
        CSymbol::MakeAllCold();
        for (SInt32 i = 0; i < count; ++i) {
            Glyph(10 + (i % 10) * 40, 10 + (i / 10) * 60)->ToggleHeat();
        }
        doc->ObeyCommand(13, nullptr);
        EXPECT_EQ(gClipboard.GetCount(), count);
        EXPECT_EQ(notices, count >= CKSDoc::kCopyNoticeCount ? 1 : 0) << count;
    }
    URegistrar::RegisterClass<LCaption>();
}

TEST_F(Clipboard, QuitThatIsCancelledKeepsTheClipboard) {
    ScriptedQuestions questions;
    gClipboard.AddItem(new CNonStretchSymbol(SInt16(6101), SInt16(15)));
    Glyph(10, 10);
    score->SetDirty(true); // quitting asks
    questions.AnswerNext(SaveChangesAnswer::Cancel);
    EXPECT_FALSE(app->AttemptQuit(kAEAsk));
    EXPECT_EQ(gClipboard.GetCount(), 1);

    questions.AnswerNext(SaveChangesAnswer::DontSave);
    EXPECT_TRUE(app->AttemptQuit(kAEAsk));
    EXPECT_TRUE(gClipboard.IsEmpty());
}

} // namespace
