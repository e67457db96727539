// Score records dropped on a score: placement at the drop, fresh staff numbers, list membership;
// skipped records and damaged data; sending signs to the back.

#include "CScoreArea.h"

#include "CMeasure.h"
#include "ScoreBuilder.h"
#include "ScoreRecords.h"
#include "SignRegistry.h"
#include "SymbolTestSupport.h"

#include <string>

using namespace std::string_literals;

namespace {

// A sign with a record of its own (type code 25, the symbol part only).
class RecordSign : public BoxSign {
public:
    using BoxSign::BoxSign;
    RecordSign(CHandleStream& stream, SInt16) : BoxSign(0, 0) {
        const SSymbolPart part = ReadSymbolPart(stream);
        ResizeFrameTo(part.width, part.height, false);
        ResizeImageTo(part.width, part.height, false);
        mFrameLocation = SPoint32{part.h, part.v};
        mImageLocation = mFrameLocation;
        mStaffNumber = part.staffNumber;
    }
    void WriteInfoToHandle(CHandleStream& stream, Point offset) override {
        WriteRecordStart(stream, kNonStretchSymbolRecord);
        CSymbol::WriteInfoToHandle(stream, offset);
        WriteRecordEnd(stream);
    }
    static CSymbol* Read(CHandleStream& stream, SInt16 version, LView*) {
        return new RecordSign(stream, version);
    }
};

class ScoreDrops : public ScoreWindow {
protected:
    ScoreDrops() : mSavedReader(SetElementReader(kNonStretchSymbolRecord, {&RecordSign::Read, nullptr})) {
        gDefaultPageWidth = 400;
        gDefaultPageHeight = 400;
    }
    ~ScoreDrops() override {
        SetElementReader(kNonStretchSymbolRecord, mSavedReader);
        gDefaultPageWidth = 612;
        gDefaultPageHeight = 792;
    }
    // The records of the given elements of score, relative to (h, v) in its image, as a drag
    // carries them.
    static ByteBlock Records(std::initializer_list<CSymbol*> elements, SInt32 h, SInt32 v) {
        CHandleStream s;
        for (CSymbol* e : elements) {
            e->WriteInfoToHandle(s, Point{v, h});
        }
        return s.GetDataHandle();
    }
    static SPoint32 At(const LPane* pane) {
        SPoint32 p;
        pane->GetFrameLocation(p);
        return p;
    }
    SElementReader mSavedReader;
};

} // namespace

TEST_F(ScoreDrops, DroppedStaffTakesAFreshNumberAndEveryElementOfItsNumberFollows) {
    // The records come from another score whose staff 3 has two measures and a sign before and
    // after it in the records; a sign of staff 9 is not on any dropped staff.
    LWindow other(WindowInfo());
    auto* source = new CScore(&other, PaneAt(0, 0, 400, 400, &other), ImageOf(400, 400));
    gStaffCount = 3;
    CStaff* staff = ScoreBuilder::AddStaff(*source, 100, 100, 2);
    auto* before = new RecordSign(7, 7, source, 110, 110);
    before->AttachToStaff(3);
    auto* after = new RecordSign(7, 7, source, 115, 130);
    after->AttachToStaff(3);
    auto* elsewhere = new RecordSign(7, 7, source, 300, 100);
    elsewhere->AttachToStaff(9);
    const ByteBlock records = Records({before, staff, after, elsewhere}, 100, 100);

    // This score already has a staff 3.
    CStaff* own = AddStaff(10, 10, 50, 3);
    gStaffCount = 4;
    gInStaffMode = true; // no attaching to staves by landing place: numbers from the drop alone
    Rect bounds = MakeRect(20, 200, 220, 360);
    const std::vector<CSymbol*> placed = score->ReadDroppedRecords(records, bounds);
    ASSERT_EQ(placed.size(), 6u); // two signs, the staff, its two measures, a sign
    auto* dropped = dynamic_cast<CStaff*>(placed[1]);
    ASSERT_NE(dropped, nullptr);
    EXPECT_GE(dropped->GetStaffNumber(), 4);
    EXPECT_EQ(gStaffCount, dropped->GetStaffNumber() + 1);
    EXPECT_EQ(score->GetStaffList().Items(), (std::vector<CStaff*>{own, dropped}));
    EXPECT_EQ(dropped->GetMeasureCount(), 2);
    for (CMeasure* m : dropped->GetMeasureList()) {
        EXPECT_EQ(m->GetSuperView(), dropped);
    }
    EXPECT_EQ(placed[0]->GetStaffNumber(), dropped->GetStaffNumber()); // read before the staff
    EXPECT_EQ(placed[4]->GetStaffNumber(), dropped->GetStaffNumber()); // read after it
    EXPECT_EQ(placed[5]->GetStaffNumber(), 9);
    EXPECT_EQ(own->GetStaffNumber(), 3);
    // Each at its offset from the drop's corner (the window's port is the score's local space).
    EXPECT_EQ(At(dropped), (SPoint32{20, 200}));
    EXPECT_EQ(At(placed[0]), (SPoint32{30, 210}));
    EXPECT_EQ(At(placed[4]), (SPoint32{35, 230}));
    EXPECT_EQ(At(dropped->GetMeasure(1)).h, 20);
    EXPECT_EQ(placed[0]->GetSuperView(), score);
    delete source;
}

TEST_F(ScoreDrops, OtherRecordsAreSkippedAndDamageKeepsWhatWasPlaced) {
    auto* a = new RecordSign(7, 7, score, 10, 10);
    auto* b = new RecordSign(7, 7, score, 30, 10);
    const ByteBlock one = Records({a}, 0, 0);
    const ByteBlock two = Records({b}, 0, 0);
    const std::string other = "0\0 ;\r\0"
                              "1\0 5\0 ;\r\0"
                              "19\0 1\0 2\0 ;\r\0"
                              "35\0 ;\r\0"
                              "77\0 ;\r\0"s;
    ByteBlock records = one;
    records.insert(records.end(), other.begin(), other.end());
    records.insert(records.end(), two.begin(), two.end());
    Rect bounds = MakeRect(100, 100, 200, 200);
    EXPECT_EQ(score->ReadDroppedRecords(records, bounds).size(), 2u);
    // Drag data ends with the last record's return and NUL: the end, not another record.
    records.push_back('\r');
    records.push_back('\0');
    EXPECT_EQ(score->ReadDroppedRecords(records, bounds).size(), 2u);
    // Cut inside the second sign's fields: the first one stays placed.
    records.resize(one.size() + other.size() + 6);
    const std::vector<CSymbol*> placed = score->ReadDroppedRecords(records, bounds);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0]->GetSuperView(), score);
    EXPECT_TRUE(score->ReadDroppedRecords(ByteBlock{}, bounds).empty());
}

TEST_F(ScoreDrops, SendToBackPutsStavesBehindAllAndSignsBehindTheOtherSigns) {
    auto* a = new BoxSign(7, 7, score, 0, 0);
    CStaff* s1 = AddStaff(100, 0, 50, 1);
    auto* b = new BoxSign(7, 7, score, 0, 0);
    CStaff* s2 = AddStaff(200, 0, 50, 2);
    BoxSign outside(7, 7);
    EXPECT_FALSE(score->SendToBack(&outside));
    EXPECT_TRUE(score->SendToBack(s1));
    EXPECT_EQ(score->GetSubPanes().Items(), (std::vector<LPane*>{s1, a, b, s2}));
    EXPECT_TRUE(score->SendToBack(s2));
    EXPECT_TRUE(score->SendToBack(b)); // in front of the staves at the back
    EXPECT_EQ(score->GetSubPanes().Items(), (std::vector<LPane*>{s2, s1, b, a}));
}

// ---------------------------------------------------------------- drops through the drag

#include "FakeDrag.h"

namespace {

DragRecord DragOf(LWindow& from, OSType type, const ByteBlock& data, Point portCorner, bool thisProcess) {
    DragRecord drag;
    drag.AddFlavor(1, type, data,
                   type == CScoreArea::kSignBoundsFlavor ? FlavorFlags(flavorSenderOnly) : FlavorFlags(0));
    Point global = portCorner;
    from.PortToGlobalPoint(global);
    drag.SetItemBounds(1, MakeRect(global.h, global.v, global.h + 50, global.v + 50));
    drag.SetStartMouse(global);
    drag.SetFromThisProcess(thisProcess);
    drag.SetSenderWindow(&from);
    return drag;
}

// The selection of the score in window from, its outline at selected, dragged into window into and
// dropped at (100, 100).
OSErr DropSelection(LWindow& from, const Rect& selected, FakeDrag& fake, LWindow& into) {
    DragRecord drag = DragOf(from, CScoreArea::kSignBoundsFlavor, CScoreArea::PackSignBounds(selected),
                             Point{selected.top, selected.left}, true);
    fake.MoveTo(&into, Point{100, 100});
    fake.DropWith(0);
    return fake.Play(drag);
}

} // namespace

TEST_F(ScoreDrops, RecordsFromAnotherCopyLandAtTheDropWithFreshNumbersInTheLists) {
    LWindow other(WindowInfo());
    auto* source = new CScore(&other, PaneAt(0, 0, 400, 400, &other), ImageOf(400, 400));
    gStaffCount = 1;
    CStaff* staff = ScoreBuilder::AddStaff(*source, 100, 100, 3);
    auto* sign = new RecordSign(7, 7, source, 120, 150);
    sign->AttachToStaff(1);
    const ByteBlock records = Records({staff, sign}, 100, 100);
    CStaff* own = AddStaff(10, 10, 50, 1);
    gStaffCount = 2;

    // Another program's drag: the score takes it (highlighted while over it) and reads it.
    DragRecord drag = DragOf(other, CScoreArea::kScoreRecordsFlavor, records, Point{0, 0}, false);
    FakeDrag fake;
    fake.MoveTo(&window, Point{200, 150});
    EXPECT_NE(fake.Play(drag), noErr); // the script ends without a drop: nothing read
    EXPECT_EQ(score->GetStaffList().GetCount(), 1);
    fake.MoveTo(&window, Point{200, 150});
    fake.DropWith(0);
    ASSERT_EQ(fake.Play(drag), noErr);
    ASSERT_EQ(score->GetStaffList().GetCount(), 2);
    CStaff* dropped = score->GetStaffList()[2];
    EXPECT_NE(dropped, own);
    EXPECT_EQ(dropped->GetStaffNumber(), 2);
    EXPECT_EQ(dropped->GetMeasureCount(), 3);
    EXPECT_EQ(At(dropped), (SPoint32{150, 200}));
    CSymbol* landed = dynamic_cast<CSymbol*>(score->GetSubPanes()[score->GetSubPanes().GetCount()]);
    ASSERT_NE(landed, nullptr);
    EXPECT_EQ(At(landed), (SPoint32{170, 250}));
    EXPECT_EQ(landed->GetStaffNumber(), 2); // on the dropped staff, by number and by place
    delete source;
}

TEST_F(ScoreDrops, SignsDraggedFromAnotherWindowAreCopiedAndItemsWithoutSignsChangeNothing) {
    LWindow other(WindowInfo());
    auto* source = new CScore(&other, PaneAt(0, 0, 400, 400, &other), ImageOf(400, 400));
    auto* box = new BoxSign(7, 7, source, 40, 60);
    auto* plain = new PlainSign(7, 7); // cannot be copied
    plain->PutInside(source);
    box->MakeHot();
    plain->ToggleHeat();
    FakeDrag fake;
    ASSERT_EQ(DropSelection(other, Rect{60, 40, 67, 47}, fake, window), noErr);
    ASSERT_EQ(score->GetSubPanes().GetCount(), 1);
    auto* copy = dynamic_cast<BoxSign*>(score->GetSubPanes()[1]);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(At(copy), (SPoint32{100, 100})); // at the drop corner
    EXPECT_EQ(gSelectionList.Items(), (std::vector<CSymbol*>{copy, plain}));
    EXPECT_EQ(box->GetSuperView(), source);

    // A plain text file's item: not accepted, nothing received.
    DragRecord text = DragOf(other, FourCC("TEXT"), ByteBlock{'h', 'i'}, Point{0, 0}, false);
    fake.MoveTo(&window, Point{100, 100});
    fake.DropWith(0);
    EXPECT_NE(fake.Play(text), noErr);
    EXPECT_EQ(score->GetSubPanes().GetCount(), 1);
    gSelectionList.RemoveAllItemsAfter(0);
    delete source;
}

// Signs dragged from a score shown at 200 % into one at 100 % keep their sizes in points, and so
// do their distances from each other, across and down each by its own measure: two signs 40
// pixels apart across and 80 down stand 20 apart across and 40 down.
TEST_F(ScoreDrops, SignsDraggedFromAScoreAtAnotherMagnificationKeepTheirPoints) {
    // A box that scales with the view, as every sign of the score does.
    struct ScalingBox : BoxSign {
        using BoxSign::BoxSign;
        ScalingBox(const ScalingBox& source) : BoxSign(source) {}
        CSymbol* Copy(bool) override { return new ScalingBox(*this); }
        void Enlarge(float r) override {
            SDimension16 size;
            GetFrameSize(size);
            ResizeFrameTo(SInt16(size.width * r), SInt16(size.height * r), false);
        }
    };
    LWindow other(WindowInfo());
    auto* source = new CScore(&other, PaneAt(0, 0, 400, 400, &other), ImageOf(400, 400));
    source->Enlarge(2.0f);
    auto* a = new ScalingBox(20, 20, source, 40, 60);
    auto* b = new ScalingBox(20, 20, source, 80, 140);
    a->MakeHot();
    b->ToggleHeat();
    FakeDrag fake;
    ASSERT_EQ(DropSelection(other, Rect{60, 40, 160, 100}, fake, window), noErr);
    ASSERT_EQ(score->GetSubPanes().GetCount(), 2);
    for (LPane* copy : score->GetSubPanes()) {
        SDimension16 size;
        copy->GetFrameSize(size);
        EXPECT_EQ(size.width, 10);
        EXPECT_EQ(size.height, 10);
    }
    EXPECT_EQ(At(score->GetSubPanes()[1]), (SPoint32{100, 100}));
    EXPECT_EQ(At(score->GetSubPanes()[2]), (SPoint32{120, 140}));
    gSelectionList.RemoveAllItemsAfter(0);
    delete source;
}

// ---------------------------------------------------------------- pictures and files

#include "CPicture.h"
#include "ImagePort.h"
#include "PictWriter.h"
#include "QDHost.h"
#include "UFiles.h"

#include <QBuffer>
#include <QImage>

namespace {

// A 6 x 4 picture: a black bar over the top row.
ByteBlock BarPict() {
    ImagePort scratch(1, 1);
    const Rect frame{0, 0, 4, 6};
    std::unique_ptr<Picture> pic(OpenPicture(&frame));
    const Rect bar{0, 0, 1, 6};
    PaintRect(&bar);
    ClosePicture();
    return PictWriter::Write(*pic);
}

ByteBlock RedPng(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return ByteBlock(png.begin(), png.end());
}

// Another program's drag of one file, its item's corner at the other window's port origin.
DragRecord FileDrag(LWindow& from, const FSSpec& file) {
    DragRecord drag;
    Point global{0, 0};
    from.PortToGlobalPoint(global);
    drag.AddFile(1, file);
    drag.SetItemBounds(1, MakeRect(global.h, global.v, global.h + 50, global.v + 50));
    drag.SetStartMouse(global);
    drag.SetFromThisProcess(false);
    return drag;
}

} // namespace

TEST_F(ScoreDrops, DroppedFilesBecomePicturesOnlyWhenTheyHoldOne) {
    LWindow other(WindowInfo());
    const std::string folder = ::testing::TempDir();
    const FSSpec png{folder + "/ks-drop.png"};
    const FSSpec pict{folder + "/ks-drop.pict"};
    const FSSpec text{folder + "/ks-drop.txt"};
    const FSSpec missing{folder + "/ks-drop-missing.png"};
    ASSERT_TRUE(UFiles::ReplaceFile(png, RedPng(12, 5)));
    ASSERT_TRUE(UFiles::WritePICTFile(pict, BarPict()));
    ASSERT_TRUE(UFiles::ReplaceFile(text, ByteBlock(2000, 'x'))); // long enough to reach past a header
    UFiles::DeleteFile(missing);

    struct Case {
        FSSpec file;
        bool picture;
        SInt32 width, height;
    };
    for (const Case& c : {Case{png, true, 12, 5}, Case{pict, true, 6, 4}, Case{text, false, 0, 0},
                          Case{missing, false, 0, 0}}) {
        const SInt32 before = score->GetSubPanes().GetCount();
        DragRecord drag = FileDrag(other, c.file);
        FakeDrag fake;
        fake.MoveTo(&window, Point{200, 150});
        fake.DropWith(0);
        // While it hovers, a file is taken when it may hold a picture: one that is not there is
        // refused at once; one of another kind is ignored at the drop.
        const bool there = c.file.path != missing.path;
        EXPECT_EQ(fake.Play(drag), there ? OSErr(noErr) : OSErr(dragNotAcceptedErr)) << c.file.path;
        if (!c.picture) {
            EXPECT_EQ(score->GetSubPanes().GetCount(), before) << c.file.path;
            continue;
        }
        ASSERT_EQ(score->GetSubPanes().GetCount(), before + 1) << c.file.path;
        auto* sign = dynamic_cast<CPicture*>(score->GetSubPanes()[before + 1]);
        ASSERT_NE(sign, nullptr) << c.file.path;
        EXPECT_EQ(At(sign), (SPoint32{150, 200}));
        SDimension16 size;
        sign->GetFrameSize(size);
        EXPECT_EQ(size.width, c.width);
        EXPECT_EQ(size.height, c.height);
        ASSERT_NE(sign->DecodedPicture(), nullptr);
    }
    UFiles::DeleteFile(png);
    UFiles::DeleteFile(pict);
    UFiles::DeleteFile(text);
}

TEST_F(ScoreDrops, DroppedPicturesAreAddedSelectedUnlessDroppedBackWhereTheyCameFrom) {
    LWindow other(WindowInfo());
    const ByteBlock bar = BarPict();
    struct Case {
        LWindow* sender;
        UInt16 modifiers;
        ByteBlock data;
        bool added;
    };
    for (const Case& c : {Case{&window, 0, bar, false}, Case{&window, optionKey, bar, true},
                          Case{&other, 0, bar, true}, Case{&other, 0, ByteBlock(40, 0x11), false}}) {
        const SInt32 before = score->GetSubPanes().GetCount();
        DragRecord drag = DragOf(*c.sender, CScoreArea::kPictureFlavor, c.data, Point{0, 0}, true);
        FakeDrag fake;
        fake.MoveTo(&window, Point{200, 150});
        fake.DropWith(c.modifiers);
        EXPECT_EQ(fake.Play(drag), noErr);
        ASSERT_EQ(score->GetSubPanes().GetCount(), before + (c.added ? 1 : 0));
        if (c.added) {
            auto* sign = dynamic_cast<CPicture*>(score->GetSubPanes()[before + 1]);
            ASSERT_NE(sign, nullptr);
            EXPECT_EQ(At(sign), (SPoint32{150, 200}));
            EXPECT_TRUE(sign->IsHot());
            SDimension16 size;
            sign->GetFrameSize(size);
            EXPECT_EQ(size.width, 6);
            EXPECT_EQ(size.height, 4);
            sign->ToggleHeat();
        }
    }
}

TEST_F(ScoreDrops, AcceptableDragsHighlightTheScoreWhileOverIt) {
    LWindow other(WindowInfo());
    new BoxSign(7, 7, score, 100, 100);
    window.UpdatePort();
    const QImage& port = *PortImage(*window.GetMacPort());
    const auto ring = [&] {
        int n = 0;
        for (int x = 0; x < 400; ++x) {
            n += (port.pixel(x, 0) & 0xFFFFFF) == 0 && (port.pixel(x, 1) & 0xFFFFFF) == 0;
        }
        return n;
    };
    ASSERT_EQ(ring(), 0);
    const ByteBlock bar = BarPict();
    for (const auto& [type, hilites] :
         {std::pair{CScoreArea::kPictureFlavor, true}, std::pair{FourCC("TEXT"), false}}) {
        DragRecord drag = DragOf(other, type, bar, Point{0, 0}, false);
        {
            FakeDrag fake;
            fake.MoveTo(&window, Point{200, 150});
            fake.Play(drag); // the script ends over the score: the tracker leaves only as it goes
        }
        window.UpdatePort();
        EXPECT_EQ(ring(), 0) << "after leaving";
        DragRecord hovering = DragOf(other, type, bar, Point{0, 0}, false);
        LDragTracker tracker(hovering);
        Point global{200, 150};
        window.PortToGlobalPoint(global);
        tracker.MoveTo(&window, global);
        EXPECT_EQ(score->IsHilited(), hilites);
        window.UpdatePort(); // a redraw while the drag hovers keeps the highlight
        EXPECT_EQ(ring(), hilites ? 400 : 0);
        EXPECT_EQ((port.pixel(103, 103) & 0xFFFFFF), 0u); // the contents are drawn under it
    }
}
