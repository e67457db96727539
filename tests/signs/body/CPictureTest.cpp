// Picture signs: the record with its raw data, pictures given by a caller and picture files,
// drawing scaled into the frame with the placeholder for data that is no picture, and the mask.

#include "CPicture.h"

#include "CHandleStream.h"
#include "CScore.h"
#include "Geometry.h"
#include "ImagePort.h"
#include "LWindow.h"
#include "PictWriter.h"
#include "Picture.h"
#include "QuickDraw.h"
#include "ScoreTypes.h"
#include "SignRegistry.h"
#include "SymbolTestSupport.h"
#include "UFiles.h"
#include "globals.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace std::string_literals;

namespace {

// A 20 x 10 picture whose frame starts at (30, 40): black in its left half, white in its right.
std::unique_ptr<Picture> HalfBlackPicture() {
    ImagePort scratch(1, 1);
    const Rect frame{40, 30, 50, 50};
    PicHandle pic = OpenPicture(&frame);
    const Rect left{40, 30, 50, 40};
    PaintRect(&left);
    ClosePicture();
    return std::unique_ptr<Picture>(pic);
}

class PictureSign : public ::testing::Test {
protected:
    PictureSign() {
        score = std::make_unique<CScore>(nullptr, PaneAt(0, 0, 200, 200), ImageOf(200, 200));
        gMagFactor = 1.0f;
    }
    ~PictureSign() override {
        gMagFactor = 1.0f;
        gVerboseSave = savedVerbose;
    }
    // The sign's record, as a score writes it.
    static std::string Record(CPicture& sign) {
        CHandleStream s;
        sign.WriteInfoToHandle(s, Point{0, 0});
        const ByteBlock& b = s.GetDataHandle();
        return std::string(b.begin(), b.end());
    }
    // Reads a record through the element factory, past its type code, and checks that what follows
    // the fields is the end of the record.
    static std::unique_ptr<CSymbol> ReadBack(const std::string& record) {
        CHandleStream s(ByteBlock(record.begin(), record.end()));
        UInt8 code = 0;
        s >> code;
        EXPECT_EQ(code, CPicture::kRecordType);
        const SElementReader reader = FindElementReader(code);
        EXPECT_NE(reader.read, nullptr);
        std::unique_ptr<CSymbol> sign(reader.read(s, SInt16(gVersionNumber), nullptr));
        char c = 0;
        do {
            s >> c;
        } while (c != ';' && !s.AtEnd());
        EXPECT_EQ(c, ';');
        return sign;
    }
    std::unique_ptr<CScore> score;
    Boolean savedVerbose = gVerboseSave;
};

} // namespace

TEST_F(PictureSign, RecordCarriesTheRawDataAndReadsBackByteForByte) {
    gVerboseSave = false;
    // Picture data holding the bytes of ";", return and "#" must come back exactly: the reader
    // takes the length's count of bytes before it looks for the record's end.
    const std::unique_ptr<Picture> half = HalfBlackPicture();
    CPicture* sign = CPicture::MakePicture(half.get());
    sign->PutInside(score.get());
    sign->PlaceInSuperImageAt(12, 34, false);
    ByteBlock tricky = *sign->GetPictureData();
    for (UInt8 b : {UInt8(';'), UInt8('\r'), UInt8('#'), UInt8(' ')}) {
        tricky.push_back(b);
    }
    CHandleStream file(ByteBlock(512, 0));
    file.SetMarker(0, streamFrom_End);
    file.WriteBlock(tricky.data(), SInt32(tricky.size()));
    file.SetMarker(0, streamFrom_Start);
    auto* withTricky = new CPicture(file);
    withTricky->PutInside(score.get());
    withTricky->PlaceInSuperImageAt(12, 34, false);

    const std::string record = Record(*withTricky);
    EXPECT_EQ(record.substr(0, 3), "32"s + '\0');
    EXPECT_NE(record.find("\r"s + '\0' + "#End Picture Data\r" + '\0' + ";\r" + '\0'), std::string::npos);
    EXPECT_EQ(record.find("#Picture"), std::string::npos);
    std::unique_ptr<CSymbol> back = ReadBack(record);
    auto* picture = dynamic_cast<CPicture*>(back.get());
    ASSERT_NE(picture, nullptr);
    ASSERT_TRUE(picture->HasPictureData());
    EXPECT_EQ(*picture->GetPictureData(), tricky);
    picture->PutInside(score.get());
    EXPECT_EQ(Record(*picture), record);

    // Verbose saving adds the tag line only.
    gVerboseSave = true;
    EXPECT_EQ(Record(*withTricky), "#Picture\r"s + '\0' + record);
}

TEST_F(PictureSign, WithoutDataTheRecordSaysSoAndTheSignDrawsThePlaceholder) {
    CHandleStream empty(ByteBlock(100, 0)); // a picture file of nothing but a short header
    EXPECT_FALSE(CPicture(empty).HasPictureData());
    // Data too short to hold a frame is no picture.
    for (size_t n : {size_t(1), CPicture::kPictFrameEnd - 1}) {
        CHandleStream tooShort(ByteBlock(512 + n, 0x01));
        CPicture sign(tooShort);
        EXPECT_FALSE(sign.HasPictureData()) << n;
        EXPECT_EQ(CPicture::PictureSize(ByteBlock(n, 0x01)), (SDimension32{0, 0})) << n;
    }
    const std::unique_ptr<Picture> half = HalfBlackPicture();
    auto* none = CPicture::MakePicture(half.get());
    none->PutInside(score.get());
    // A record of no data: the length -1 and nothing after it.
    std::string record = Record(*none);
    const ByteBlock& data = *none->GetPictureData();
    const std::string length{char(data.size() >> 24), char(data.size() >> 16), char(data.size() >> 8),
                             char(data.size())};
    const size_t at = record.find(length + std::string(data.begin(), data.end()));
    ASSERT_NE(at, std::string::npos);
    record.replace(at, length.size() + data.size(), "\xFF\xFF\xFF\xFF");
    std::unique_ptr<CSymbol> back = ReadBack(record);
    auto* picture = dynamic_cast<CPicture*>(back.get());
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(picture->HasPictureData());
    picture->PutInside(score.get());
    EXPECT_EQ(Record(*picture), record);

    // The placeholder: light grey inside a black one-pixel frame, for no data and for bad data.
    for (ByteBlock bytes : {ByteBlock{}, ByteBlock(40, 0x11)}) {
        CHandleStream file(ByteBlock(512, 0));
        file.SetMarker(0, streamFrom_End);
        file.WriteBlock(bytes.data(), SInt32(bytes.size()));
        file.SetMarker(0, streamFrom_Start);
        CPicture bad(file);
        ImagePort port(10, 8);
        Rect frame{0, 0, 8, 10};
        bad.DoQDInstructions(frame);
        EXPECT_EQ(port.At(0, 0), 0u);
        EXPECT_EQ(port.At(9, 7), 0u);
        int grey = 0, white = 0;
        for (int y = 1; y < 7; ++y) {
            for (int x = 1; x < 9; ++x) {
                (port.At(x, y) == 0 ? grey : white) += 1;
            }
        }
        EXPECT_GT(grey, 0);
        EXPECT_GT(white, grey); // a light pattern, not a fill
    }
}

TEST_F(PictureSign, GivenPicturesAreRecordedAtTheOriginAndDrawnScaledIntoTheFrame) {
    const std::unique_ptr<Picture> half = HalfBlackPicture();
    gMagFactor = 2.0f;
    std::unique_ptr<CPicture> twice(CPicture::MakePicture(half.get()));
    SDimension16 size;
    twice->GetFrameSize(size);
    EXPECT_EQ(size.width, 40);
    EXPECT_EQ(size.height, 20);
    {
        // The data is the picture at its own size, drawn scaled into the magnified frame.
        ImagePort port(40, 20);
        Rect frame{0, 0, 20, 40};
        twice->DoQDInstructions(frame);
        EXPECT_EQ(port.At(19, 19), 0u);
        EXPECT_EQ(port.At(21, 1), 0xFFFFFFu);
    }
    gMagFactor = 1.0f;
    std::unique_ptr<CPicture> once(CPicture::MakePicture(half.get()));
    once->GetFrameSize(size);
    EXPECT_EQ(size.width, 20);
    EXPECT_EQ(size.height, 10);
    // The recording is the caller's picture with its frame moved to the origin; the caller's
    // picture stays as it was.
    EXPECT_EQ(CPicture::PictureSize(*once->GetPictureData()), (SDimension32{20, 10}));
    EXPECT_EQ(half->picFrame, (Rect{40, 30, 50, 50}));
    const Picture* decoded = once->DecodedPicture();
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->picFrame, (Rect{0, 0, 10, 20}));

    // Drawn into a frame twice its size, at an offset: the black half fills the left half.
    ImagePort port(50, 30);
    Rect frame{5, 5, 25, 45};
    once->DoQDInstructions(frame);
    EXPECT_EQ(port.At(6, 6), 0u);
    EXPECT_EQ(port.At(24, 24), 0u);
    EXPECT_EQ(port.At(26, 6), 0xFFFFFFu);
    EXPECT_EQ(port.At(4, 4), 0xFFFFFFu);
    EXPECT_EQ(port.At(45, 25), 0xFFFFFFu);

    // Magnifying changes the frame, not the data.
    const ByteBlock before = *once->GetPictureData();
    once->Enlarge(1.5f);
    once->GetFrameSize(size);
    EXPECT_EQ(size.width, 30);
    EXPECT_EQ(size.height, 15);
    once->Enlarge(0.5f);
    once->GetFrameSize(size);
    EXPECT_EQ(size.width, 15);
    EXPECT_EQ(*once->GetPictureData(), before);
    // A copy has its own data.
    std::unique_ptr<CSymbol> copy(once->Copy(false));
    auto* copied = dynamic_cast<CPicture*>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(*copied->GetPictureData(), before);
    EXPECT_NE(copied->GetPictureData(), once->GetPictureData());
}

TEST_F(PictureSign, PictureFileSkipsItsHeaderAndTheMaskHidesWhatLiesUnder) {
    const std::unique_ptr<Picture> half = HalfBlackPicture();
    const ByteBlock pict = PictWriter::Write(*half);
    ByteBlock fileBytes(512, 0xAB);
    fileBytes.insert(fileBytes.end(), pict.begin(), pict.end());
    // A dropped file lands at the score's magnification, like a pasted picture.
    gMagFactor = 2.0f;
    CHandleStream twiceFile(fileBytes);
    CPicture twice(twiceFile);
    SDimension16 size;
    twice.GetFrameSize(size);
    EXPECT_EQ(size.width, 40);
    EXPECT_EQ(size.height, 20);
    gMagFactor = 1.0f;
    CHandleStream file(std::move(fileBytes));
    CPicture sign(file);
    EXPECT_EQ(*sign.GetPictureData(), pict);
    sign.GetFrameSize(size);
    EXPECT_EQ(size.width, 20);
    EXPECT_EQ(size.height, 10);

    // A line under the white half of the picture shows through without the mask and is hidden
    // with it.
    for (SInt16 mask : {0, 1}) {
        ImagePort port(30, 20);
        MoveTo(0, 10);
        LineTo(29, 10);
        Rect frame{5, 5, 15, 25};
        sign.SetMask(mask);
        sign.DoQDInstructions(frame);
        EXPECT_EQ(port.At(20, 10), mask == 0 ? 0u : 0xFFFFFFu) << "mask " << mask;
        EXPECT_EQ(port.At(27, 10), 0u); // outside the frame the line stays
        EXPECT_EQ(port.At(8, 10), 0u);  // the picture's own black
    }
}

// A dropped file is read whole only when it could be a picture: a huge file is turned down by its
// size alone (the test file is sparse, so it takes no room on disk).
TEST(PictureFiles, OnlyFilesOfAPicturesSizeAreRead) {
    const std::string folder = ::testing::TempDir();
    const FSSpec small{folder + "/ks-small.pict"};
    const FSSpec huge{folder + "/ks-huge.bin"};
    const FSSpec missing{folder + "/ks-missing.pict"};
    ASSERT_TRUE(UFiles::ReplaceFile(small, ByteBlock(600, 0)));
    { std::ofstream create(huge.path, std::ios::binary); }
    std::filesystem::resize_file(huge.path, CPicture::kMaxPictureFileSize + 1);
    UFiles::DeleteFile(missing);

    EXPECT_TRUE(CPicture::FileMayHoldPicture(small));
    EXPECT_FALSE(CPicture::FileMayHoldPicture(huge));
    EXPECT_FALSE(CPicture::FileMayHoldPicture(missing));
    UFiles::DeleteFile(huge);
    UFiles::DeleteFile(small);
}

// However large the picture, it draws up to its frame's edges and not beyond, even where its own
// drawing reaches past its frame.
TEST_F(PictureSign, DrawingReachesTheWholeFrameAndNothingOutsideIt) {
    ImagePort scratch(1, 1);
    const Rect own{0, 0, 20, 1200};
    PicHandle recorded = OpenPicture(&own);
    const Rect beyond{-10, -10, 30, 1210};
    PaintRect(&beyond);
    ClosePicture();
    const std::unique_ptr<Picture> wide(recorded);
    std::unique_ptr<CPicture> sign(CPicture::MakePicture(wide.get()));

    ImagePort port(1230, 40);
    Rect frame{10, 10, 30, 1210};
    sign->DoQDInstructions(frame);
    for (int x : {10, 600, 1011, 1150, 1209}) {
        EXPECT_EQ(port.At(x, 20), 0u) << x;
    }
    for (auto [x, y] : {std::pair{5, 20}, {1215, 20}, {600, 5}, {600, 35}}) {
        EXPECT_EQ(port.At(x, y), 0xFFFFFFu) << x << "," << y;
    }
}

namespace {

// A 16 x 8 PNG: red in its left half, white in its right.
ByteBlock HalfRedPng() {
    QImage image(16, 8, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            image.setPixel(x, y, qRgb(255, 0, 0));
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return ByteBlock(bytes.begin(), bytes.end());
}

ByteBlock FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return ByteBlock(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Written(CScore& score) {
    CHandleStream out;
    score.WriteInfoToHandle(out, Point{0, 0});
    const ByteBlock& b = out.GetDataHandle();
    return std::string(b.begin(), b.end());
}

std::vector<CPicture*> PicturesIn(CScore& score) {
    std::vector<CPicture*> found;
    for (LPane* pane : score.GetSubPanes()) {
        if (auto* picture = dynamic_cast<CPicture*>(pane)) {
            found.push_back(picture);
        }
    }
    return found;
}

} // namespace

// A score holding a picture made from a PNG and a vector picture from a picture file is read back
// byte for byte, and both draw what they held.
TEST_F(PictureSign, ScoreWithPicturesRoundTripsAndDraws) {
    OnePageScore doc;
    const std::unique_ptr<Picture> png = PictureFromImageData(HalfRedPng());
    ASSERT_NE(png, nullptr);
    CPicture* fromPng = CPicture::MakePicture(png.get());
    fromPng->PutInside(doc.score);
    fromPng->PlaceInSuperImageAt(100, 200, false);
    ByteBlock vector(512, 0);
    const ByteBlock pict = FileBytes(KS_TEST_DATA_DIR "/pict-fuzz/seed-rich-v2.pict");
    ASSERT_GT(pict.size(), CPicture::kPictFrameEnd);
    vector.insert(vector.end(), pict.begin(), pict.end());
    CHandleStream file(std::move(vector));
    auto* fromFile = new CPicture(file);
    fromFile->PutInside(doc.score);
    fromFile->PlaceInSuperImageAt(300, 400, false);
    const std::string first = Written(*doc.score);

    OnePageScore again;
    CHandleStream in(ByteBlock(first.begin(), first.end()));
    const SScoreReadReport report = again.score->OpenFile(in, kLastScoreVersion);
    ASSERT_TRUE(report.Complete()) << report.Summary();
    EXPECT_EQ(Written(*again.score), first);
    const std::vector<CPicture*> back = PicturesIn(*again.score);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(*back[1]->GetPictureData(), pict);

    // The PNG's red half and white half, drawn at its own size.
    ImagePort port(16, 8);
    Rect frame{0, 0, 8, 16};
    back[0]->DoQDInstructions(frame);
    EXPECT_EQ(port.At(2, 4), 0xFF0000u);
    EXPECT_EQ(port.At(13, 4), 0xFFFFFFu);
    // The vector picture draws something other than the placeholder.
    ASSERT_NE(back[1]->DecodedPicture(), nullptr);
    ImagePort vectorPort(120, 90);
    Rect vectorFrame{0, 0, 90, 120};
    back[1]->DoQDInstructions(vectorFrame);
    int marked = 0;
    for (int y = 0; y < 90; ++y) {
        for (int x = 0; x < 120; ++x) {
            marked += vectorPort.At(x, y) != 0xFFFFFFu;
        }
    }
    EXPECT_GT(marked, 0);

    // A length that does not fit the data is damage of that field: the data is what stands up to
    // the line that closes it, every sign is kept, and the note says so.
    const ByteBlock& data = *fromFile->GetPictureData();
    const std::string length{char(data.size() >> 24), char(data.size() >> 16), char(data.size() >> 8),
                             char(data.size())};
    const size_t at = first.find(length + std::string(data.begin(), data.end()));
    ASSERT_NE(at, std::string::npos);
    for (UInt32 bad : {UInt32(first.size() - at - 4 + 1), UInt32(0x0CFFFFFF), UInt32(0x7FFFFFFF),
                       UInt32(0xFFFFFFFE), 3u}) {
        SCOPED_TRACE(bad);
        std::string broken = first;
        broken[at] = char(bad >> 24);
        broken[at + 1] = char(bad >> 16);
        broken[at + 2] = char(bad >> 8);
        broken[at + 3] = char(bad);
        OnePageScore repaired;
        CHandleStream brokenIn(ByteBlock(broken.begin(), broken.end()));
        const SScoreReadReport r = repaired.score->OpenFile(brokenIn, kLastScoreVersion);
        EXPECT_TRUE(r.endReached);
        EXPECT_EQ(r.error, 0);
        ASSERT_EQ(r.notes.size(), 1u);
        EXPECT_NE(r.notes[0].find("picture data length " + std::to_string(bad)), std::string::npos)
            << r.notes[0];
        EXPECT_NE(r.notes[0].find("; " + std::to_string(data.size()) + " bytes used"), std::string::npos)
            << r.notes[0];
        const std::vector<CPicture*> pictures = PicturesIn(*repaired.score);
        ASSERT_EQ(pictures.size(), 2u);
        EXPECT_EQ(*pictures[1]->GetPictureData(), data);
    }
}
