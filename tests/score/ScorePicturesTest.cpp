// The score's pictures of itself (whole score, page thumbnail, page range), checked the way they
// leave the program: written as PICT, read back and drawn. And picture signs in score files.

#include "CScore.h"

#include "AlertRecorder.h"
#include "CPicture.h"
#include "ImagePort.h"
#include "PictReader.h"
#include "PictWriter.h"
#include "ScoreBuilder.h"
#include "ScoreFileFormat.h"
#include "SignRegistry.h"
#include "SymbolTestSupport.h"
#include "UNotationFonts.h"

#include <QBuffer>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr SInt32 W = 612, H = 792;

// A black box also in pictures.
class PaintedBox : public BoxSign {
public:
    using BoxSign::BoxSign;
    void DoQDInstructions(Rect& r) override { PaintRect(&r); }
};

class ScorePictures : public ::testing::Test {
protected:
    ScorePictures() {
        gMagFactor = 1.0f;
        gSqSize = 7;
        gStaffCount = 1;
        score = std::make_unique<CScore>(nullptr, PaneAt(0, 0, W, H), ImageOf(W, H));
        score->FinishCreate();
        score->AddPage();
        score->AddPage();
        SHeaderInfo header = score->GetHeaderInfo();
        header.outsideText = LStr255("Outside");
        header.firstPageNumber = 1;
        score->SetHeaderInfo(header);
    }
    ~ScorePictures() override {
        gShowHeadersInPICT = savedHeaders;
        gStaffCount = 1;
    }
    // The picture as another program gets it: PICT bytes, read back and drawn at its size.
    static std::unique_ptr<ImagePort> ThroughPict(const Picture& picture) {
        const ByteBlock bytes = PictWriter::Write(picture);
        OSErr err = noErr;
        std::unique_ptr<Picture> back = PictReader::Read(bytes, &err);
        EXPECT_EQ(err, noErr);
        if (back == nullptr) {
            return nullptr;
        }
        auto port = std::make_unique<ImagePort>(back->picFrame.Width(), back->picFrame.Height());
        DrawPicture(back.get(), &back->picFrame);
        return port;
    }
    static int Ink(const ImagePort& port, int left, int top, int right, int bottom) {
        int n = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                n += port.At(x, y) != 0xFFFFFFu ? 1 : 0;
            }
        }
        return n;
    }
    BoxSign* Box(SInt32 h, SInt32 v) { return new PaintedBox(7, 7, score.get(), h, v); }

    std::unique_ptr<CScore> score;
    Boolean savedHeaders = gShowHeadersInPICT;
};

} // namespace

TEST_F(ScorePictures, WholeScoreHoldsEveryElementAndTheHeadersWhenAsked) {
    ScoreBuilder::AddStaff(*score, 100, 150, 3);         // page 3
    ScoreBuilder::AddStaff(*score, 100, 2 * H + 150, 2); // page 1
    Box(300, H);                                         // on page 2's top edge
    gShowHeadersInPICT = false;
    std::unique_ptr<Picture> plain = score->DrawScoreAsPICT();
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->picFrame, (Rect{0, 0, 3 * H, W}));
    std::unique_ptr<ImagePort> port = ThroughPict(*plain);
    ASSERT_NE(port, nullptr);
    EXPECT_GT(Ink(*port, 100, 150, 200, 250), 100);
    EXPECT_GT(Ink(*port, 100, 2 * H + 150, 200, 2 * H + 250), 100);
    EXPECT_EQ(Ink(*port, 300, H, 307, H + 7), 49);
    EXPECT_EQ(Ink(*port, 0, 0, W, 100), 0); // no headers, no page frames

    gShowHeadersInPICT = true;
    std::unique_ptr<Picture> withHeaders = score->DrawScoreAsPICT();
    ASSERT_NE(withHeaders, nullptr);
    port = ThroughPict(*withHeaders);
    ASSERT_NE(port, nullptr);
    // Page 3 is odd: its number and the outside text stand at the top right; page 2's at its
    // top left.
    EXPECT_GT(Ink(*port, W / 2, 36, W - 36, 80), 0);
    EXPECT_EQ(Ink(*port, 36, 36, W / 2, 80), 0);
    EXPECT_GT(Ink(*port, 36, H + 36, W / 2, H + 80), 0);
}

TEST_F(ScorePictures, PageThumbnailShowsItsElementsAndItsNumberInGrey) {
    ScoreBuilder::AddStaff(*score, 100, H + 150, 2); // page 2, the second from the top
    ScoreBuilder::AddStaff(*score, 100, 150, 2);     // page 3
    std::unique_ptr<Picture> thumbnail = score->DrawPageAsPICT(2);
    ASSERT_NE(thumbnail, nullptr);
    EXPECT_EQ(thumbnail->picFrame, (Rect{0, 0, H, W}));
    std::unique_ptr<ImagePort> port = ThroughPict(*thumbnail);
    ASSERT_NE(port, nullptr);
    EXPECT_GT(Ink(*port, 100, 150, 200, 250), 100); // page 2's staff, moved to the top
    int grey = 0;
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 60; ++x) {
            grey += port->At(x, y) == 0x7F7F7Fu ? 1 : 0;
        }
    }
    EXPECT_GT(grey, 50); // the large "2"
    EXPECT_EQ(Ink(*port, 0, 80, 100, H), 0);
}

TEST_F(ScorePictures, PageRangeShowsWhatLiesOnItsPagesCutAtItsEdges) {
    Box(300, H);       // the top edge of page 2: on page 2
    Box(400, 2 * H);   // the top edge of page 1: on page 1
    Box(200, H + 100); // page 2
    Box(200, 100);     // page 3
    Box(500, H - 3);   // across the break between pages 3 and 2: 3 rows on page 3, 4 on page 2
    std::unique_ptr<Picture> range = score->DrawPagesAsPICT(1, 2);
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(range->picFrame, (Rect{0, 0, 2 * H, W}));
    std::unique_ptr<ImagePort> port = ThroughPict(*range);
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(Ink(*port, 300, 0, 307, 7), 49);
    EXPECT_EQ(Ink(*port, 400, H, 407, H + 7), 49);
    EXPECT_EQ(Ink(*port, 200, 100, 207, 107), 49);
    EXPECT_EQ(Ink(*port, 500, 0, 507, 4), 28);
    EXPECT_EQ(Ink(*port, 0, 0, W, 2 * H), 3 * 49 + 28); // nothing of page 3's own box

    range = score->DrawPagesAsPICT(2, 3);
    ASSERT_NE(range, nullptr);
    port = ThroughPict(*range);
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(Ink(*port, 500, H - 3, 507, H + 4), 49);
    EXPECT_EQ(Ink(*port, 0, 0, W, 2 * H), 4 * 49); // page 1's box stays out

    range = score->DrawPagesAsPICT(3, 3);
    ASSERT_NE(range, nullptr);
    port = ThroughPict(*range);
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(Ink(*port, 500, H - 3, 507, H), 21);
    EXPECT_EQ(Ink(*port, 0, 0, W, H), 49 + 21);
}

TEST_F(ScorePictures, EachPageAloneIsThePictureOfItsOwnRange) {
    gShowHeadersInPICT = true;
    Box(300, H);                                      // the top edge of page 2
    Box(400, 2 * H);                                  // the top edge of page 1
    Box(500, H - 3);                                  // across the break between pages 3 and 2
    Box(200, 3 * H - 7);                              // the bottom row of page 1
    Box(100, 3 * H);                                  // below the last page
    Box(100, -5);                                     // reaching down into page 3 from above it
    new PaintedBox(7, 2 * H, score.get(), 50, H / 2); // from page 3 down into page 1
    for (const auto& [first, last] : {std::pair<SInt16, SInt16>{1, 3}, {2, 3}, {2, 2}, {1, 1}}) {
        std::vector<SInt16> pages;
        EXPECT_TRUE(
            score->DrawEachPageAsPICT(first, last, [&](SInt16 page, std::unique_ptr<Picture> picture) {
                pages.push_back(page);
                const std::unique_ptr<Picture> alone = score->DrawPagesAsPICT(page, page);
                EXPECT_TRUE(picture != nullptr && alone != nullptr &&
                            PictWriter::Write(*picture) == PictWriter::Write(*alone))
                    << "page " << page << " of " << first << " to " << last;
                return true;
            }));
        std::vector<SInt16> expected;
        for (SInt16 page = first; page <= last; ++page) {
            expected.push_back(page);
        }
        EXPECT_EQ(pages, expected);
    }
    // A page that cannot be used ends the pages.
    int handed = 0;
    EXPECT_FALSE(
        score->DrawEachPageAsPICT(1, 3, [&](SInt16, std::unique_ptr<Picture>) { return ++handed < 2; }));
    EXPECT_EQ(handed, 2);
}

// A window onto part of the score shows there what a drawing of the whole score shows, also
// where a page's header lines stand on the page above or below it.
TEST_F(ScorePictures, APortOntoPartOfTheScoreShowsWhatTheWholeScoreShowsThere) {
    SHeaderInfo header = score->GetHeaderInfo();
    header.insideText = LStr255("Above");
    header.insideOffset.v = -2000; // tenths of a point: 200 above its page's top margin
    header.centerText = LStr255("Below");
    header.centerOffset.v = 8000; // 800 down: past its page's bottom
    score->SetHeaderInfo(header);
    SDimension32 size;
    score->GetImageSize(size);
    const auto draw = [&](int width, int height, SInt32 top) {
        auto port = std::make_unique<ImagePort>(width, height);
        Rect frame, local;
        score->CalcPortFrameRect(frame);
        score->CalcLocalFrameRect(local);
        SetOrigin(local.left - frame.left, local.top - (frame.top - top));
        ClipRect(MakeRect(0, 0, size.width, size.height));
        score->DrawSelf();
        return port;
    };
    const auto whole = draw(int(size.width), int(size.height), 0);
    constexpr int kRows = 96;
    // Each window holds a line of another page than the one its rows lie on, or a page break.
    for (const SInt32 top : {SInt32(0), 600, 800, 1392, 1600, 2184, SInt32(size.height) - kRows}) {
        SCOPED_TRACE(top);
        const auto part = draw(W, kRows, top);
        const QImage expected = whole->Image().copy(0, top, W, kRows);
        EXPECT_TRUE(part->Image() == expected);
    }
    EXPECT_GT(whole->CountNonWhite(), 0);
}

TEST_F(ScorePictures, ScoreTooTallForAPictIsRefusedWithANote) {
    while (score->GetPageCount() < 42) {
        score->AddPage();
    }
    AlertRecorder alerts;
    EXPECT_EQ(score->DrawScoreAsPICT(), nullptr);
    ASSERT_EQ(alerts.alerts.size(), 1u);
    EXPECT_EQ(alerts.alerts[0].title, "File Save Error");
    EXPECT_EQ(alerts.alerts[0].message, "The picture generated is too large to be saved as a PICT");
}

TEST_F(ScorePictures, PictureSignsSurviveTheScoreFile) {
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.fillRect(5, 5, 20, 10, Qt::blue);
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    const std::unique_ptr<Picture> picture = PictureFromImageData(ByteBlock(png.begin(), png.end()));
    ASSERT_NE(picture, nullptr);
    ScoreBuilder::AddStaff(*score, 100, 150, 2);
    CPicture* sign = CPicture::MakePicture(picture.get());
    sign->PutInside(score.get());
    sign->PlaceInSuperImageAt(300, 400, false);
    const auto save = [](CScore& s) {
        CHandleStream out;
        WriteScoreFileHeader(out, gVersionNumber);
        s.WriteInfoToHandle(out, Point{0, 0});
        return out.GetDataHandle();
    };
    const ByteBlock file = save(*score);
    CScore again(nullptr, PaneAt(0, 0, W, H), ImageOf(W, H));
    again.FinishCreate();
    CHandleStream in{ByteBlock(file)};
    SInt16 version = 0;
    ASSERT_EQ(ReadScoreFileHeader(in, gVersionNumber, version), EScoreFileCheck::ok);
    ASSERT_TRUE(again.OpenFile(in, version).Complete());
    EXPECT_EQ(save(again), file);
    CPicture* read = nullptr;
    for (LPane* sub : again.GetSubPanes()) {
        read = read != nullptr ? read : dynamic_cast<CPicture*>(sub);
    }
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(*read->GetPictureData(), *sign->GetPictureData());
    ASSERT_NE(read->DecodedPicture(), nullptr);
}

namespace {

// Every sign kind draws into a picture the same far down a score's image, past what 16 bits hold,
// as at its top: no coordinate of its drawing is narrowed on the way.
TEST(ScorePicturesFarDown, EverySignKindDrawsTheSameBeyondSixteenBits) {
    UNotationFonts::Activate();
    constexpr SInt32 kFar = 70000;
    // The samples measure themselves in the current port while they are made: one of our own
    // outlives each sign's two drawings, whatever an earlier test left current.
    ImagePort home(1, 1);
    int kinds = 0;
    for (const SSignKind& kind : USignRegistry::Kinds()) {
        if (kind.sample == nullptr) {
            continue;
        }
        SCOPED_TRACE(kind.name);
        std::unique_ptr<CSymbol> sign(kind.sample());
        SDimension32 size;
        sign->GetFrameSize(size);
        const int width = int(size.width) + 40, height = int(size.height) + 40;
        const auto draw = [&](SInt32 shift) {
            auto port = std::make_unique<ImagePort>(width, height);
            SetOrigin(0, shift);
            Rect r = MakeRect(20, 20 + shift, 20 + size.width, 20 + shift + size.height);
            MoveTo(r.left, r.top);
            sign->DrawForPICT(r);
            sign->DoSubpaneQDInstructions(r);
            return port;
        };
        const auto top = draw(0);
        const auto far = draw(kFar);
        EXPECT_GT(top->CountNonWhite(), 0);
        EXPECT_TRUE(far->Image() == top->Image()) << "at the top:\n"
                                                  << top->Art() << "far down:\n"
                                                  << far->Art();
        ++kinds;
    }
    EXPECT_GT(kinds, 20);
}

} // namespace
