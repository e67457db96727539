#include "CRotatedText.h"

#include "BeepCounter.h"
#include "CHandleStream.h"
#include "CKSWASTEEdit.h"
#include "CText.h"
#include "ImagePort.h"
#include "LException.h"
#include "MacRoman.h"
#include "PictReader.h"
#include "PictWriter.h"
#include "Picture.h"
#include "QuickDraw.h"
#include "RecordingPort.h"
#include "ResourceStore.h"
#include "ScoreTypes.h"
#include "SignRegistry.h"
#include "StreamBytes.h"
#include "SymbolRecord.h"
#include "SymbolTestSupport.h"
#include "UDeferredDelete.h"
#include "UFonts.h"
#include "UTextTraits.h"
#include "WASTE.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace std::string_literals;

namespace {

// The symbol and glyph parts of a hand-made record (20 high, 30 wide, no font), and the fields
// before the text.
// The symbol part, the glyph part (with an empty font name, its NUL and blank) and the rotated
// text's own fields up to its text's length.
const std::string kRecordStart =
    "0\0 0\0 20\0 30\0 0\0 0\0 0\0 -1\0 0\0 0\0 0\0 0\0 \0 0\0 0\0 1\0 0\0 0\0 -1\0 "s;

std::string TraitsPart(const TextTraitsRecord& traits) {
    CHandleStream out;
    WriteTextTraitsPart(out, traits);
    return Bytes(out);
}

SPaneInfo Pane(SInt32 width, SInt32 height) {
    SPaneInfo pane;
    pane.width = width;
    pane.height = height;
    return pane;
}

SViewInfo Image(SInt32 width, SInt32 height) {
    SViewInfo image;
    image.imageSize = {width, height};
    return image;
}

std::unique_ptr<CRotatedText> MakeTurned(const std::u16string& text, SInt32 width = 40, SInt32 height = 90) {
    SRotatedTextInfo info;
    info.text = text;
    return std::make_unique<CRotatedText>(Pane(width, height), Image(width, height), std::move(info));
}

class RotatedText : public ScoreWindow {
protected:
    ~RotatedText() override { UDeferredDelete::Flush(); }

    // Reads a record and the style records after it, as the score reader routes them.
    std::unique_ptr<CRotatedText> ReadBack(const std::string& bytes, SInt16 version) {
        CHandleStream in = Reader(bytes);
        UInt8 code = 0;
        in >> code;
        EXPECT_EQ(code, kRotatedTextRecord);
        std::unique_ptr<CSymbol> read(FindElementReader(code).read(in, version, score));
        in.EatComment();
        for (in >> code; code == kTextStyleRecord; in >> code) {
            ReadStyleRun(nullptr, read.get(), in, version);
            in.EatComment();
        }
        EXPECT_EQ(code, kEndTextRecord);
        return std::unique_ptr<CRotatedText>(dynamic_cast<CRotatedText*>(read.release()));
    }

    // A text sign on the score in three runs (plain, bold and coloured, italic and raised) over
    // three lines.
    CText* MakeThreeLineText() {
        CText* text = CText::MakeText(nullptr, score);
        text->ResizeFrameTo(120, 20, false);
        text->ResizeImageTo(120, 20, false);
        text->PlaceInSuperImageAt(50, 60, false);
        const std::string bytes = "one; #\rtwo two\rthree";
        TextStyle style;
        style.tsFont = 1;
        style.tsSize = 12;
        text->SetText(bytes.data(), SInt32(bytes.size()), style, CText::kLeftAligned);
        CKSWASTEEdit& pane = text->GetEditPane();
        pane.SetTextSelection(2, 10);
        style.tsFace = bold;
        style.tsColor = RGBColor{0xFFFF, 0, 0};
        WESetStyle(weDoAll, &style, pane.GetWEHandle());
        pane.SetTextSelection(10, SInt32(bytes.size()));
        style.tsFace = italic;
        style.tsSize = 9;
        style.tsColor = RGBColor{0, 0, 0xFFFF};
        WESetStyle(weDoAll, &style, pane.GetWEHandle());
        pane.SetVerticalShift(3);
        pane.SetTextSelection(0, 0);
        text->AdjustImageToText();
        return text;
    }

    static std::string Written(CSymbol& sign) {
        CHandleStream out;
        sign.WriteInfoToHandle(out, Point{0, 0});
        return Bytes(out);
    }
};

TEST_F(RotatedText, AThreeLineTextTurnsAndBackUnchanged) {
    CText* text = MakeThreeLineText();
    const std::string before = Written(*text);
    const Rect textFrame = PortFrame(*text);
    text->MakeHot();

    text->RotateCounterClockwise(true, true);
    EXPECT_TRUE(UDeferredDelete::IsScheduled(text));
    ASSERT_EQ(gSelectionList.GetCount(), 1);
    auto* turned = dynamic_cast<CRotatedText*>(gSelectionList.Items().front());
    ASSERT_NE(turned, nullptr);
    EXPECT_EQ(turned->GetSuperView(), score);
    const Rect turnedFrame = PortFrame(*turned);
    EXPECT_EQ(turnedFrame.Width(), textFrame.Height());
    EXPECT_EQ(turnedFrame.Height(), textFrame.Width());
    EXPECT_EQ(turnedFrame.left, textFrame.left);
    EXPECT_EQ(turnedFrame.bottom, textFrame.bottom);
    EXPECT_EQ(turned->GetText(), u"one; #\rtwo two\rthree");
    EXPECT_EQ(turned->GetRunLengths(), (std::vector<SInt32>{2, 8, 10}));
    EXPECT_EQ(turned->GetLineLengths(), (std::vector<UInt32>{7, 8, 5}));
    EXPECT_EQ(turned->GetRunShift(2), 3);
    EXPECT_EQ(turned->GetRunStyle(1), (TextStyle{1, bold, 12, RGBColor{0xFFFF, 0, 0}}));
    EXPECT_EQ(turned->GetRotation(), -1);

    turned->RotateClockwise(true, true);
    EXPECT_TRUE(UDeferredDelete::IsScheduled(turned));
    ASSERT_EQ(gSelectionList.GetCount(), 1);
    auto* back = dynamic_cast<CText*>(gSelectionList.Items().front());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(PortFrame(*back), textFrame);
    EXPECT_EQ(Written(*back), before);
}

// A text sign at magnification 2 already has its frame magnified: the rotated text takes it
// turned, not magnified again.
TEST_F(RotatedText, TheFrameIsNotMagnifiedTwice) {
    gMagFactor = 2.0f;
    CText* text = MakeThreeLineText();
    const Rect textFrame = PortFrame(*text);
    std::unique_ptr<CRotatedText> turned(text->Rotate());
    SDimension16 size;
    turned->GetFrameSize(size);
    EXPECT_EQ(size.width, textFrame.Height());
    EXPECT_EQ(size.height, textFrame.Width());
}

TEST_F(RotatedText, RecordRoundTripKeepsTheTextRunsAndLines) {
    // A family goes into the file by name and comes back as the number of that name.
    unsigned char name[256] = {};
    UFonts::GetFontNameFromNumber(1, name);
    const SInt16 family = UFonts::GetFontNumberFromName(name);
    // A NUL, characters beyond Mac Roman and record separators in the text.
    const std::u16string text = u"a\0;b#\r\u00e9\u2192\U0001F600 x"s;
    auto sign = MakeTurned(text);
    sign->PutInside(score, false);
    sign->SetOffsetDown(4);
    sign->SetOffsetRight(-5);
    sign->SetStyleRunCount(2);
    sign->SetStyleRun(0, TextStyle{family, bold, 14, RGBColor{1, 2, 3}});
    sign->SetRunRange(0, 6);
    sign->SetStyleRun(1, TextStyle{0, outline | italic, 10, RGBColor{}});
    sign->SetRunRange(1, SInt32(text.size()) - 6);
    sign->SetVerticalShift(1, -2);
    sign->SetLineCount(2);
    sign->SetLineLength(0, 6);
    sign->SetLineLength(1, SInt32(text.size()) - 6);
    const std::string bytes = Written(*sign);

    std::unique_ptr<CRotatedText> back = ReadBack(bytes, kLastScoreVersion);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetText(), text);
    EXPECT_EQ(back->GetOffsetDown(), 4);
    EXPECT_EQ(back->GetOffsetRight(), -5);
    EXPECT_EQ(back->GetRotation(), -1);
    EXPECT_EQ(back->GetRunLengths(), sign->GetRunLengths());
    EXPECT_EQ(back->GetLineLengths(), sign->GetLineLengths());
    EXPECT_EQ(back->GetRunStyle(0), (TextStyle{family, bold, 14, RGBColor{1, 2, 3}}));
    // Outline has no attribute of its own: it comes back as underline.
    EXPECT_EQ(back->GetRunStyle(1).tsFace, italic | underline);
    EXPECT_EQ(back->GetRunShift(1), -2);
    back->PutInside(score, false);
    EXPECT_EQ(Written(*back), bytes);
}

TEST_F(RotatedText, StyleRecordsCarryTheirOwnRunsFace) {
    auto sign = MakeTurned(u"abcdef");
    sign->PutInside(score, false);
    sign->SetStyleRunCount(3);
    for (SInt16 run = 0; run < 3; ++run) {
        sign->SetStyleRun(run, TextStyle{0, run < 2 ? bold : normal, 12, RGBColor{}});
        sign->SetRunRange(run, 2);
    }
    CHandleStream out;
    sign->WriteStylesToHandle(out);
    CHandleStream in(out.GetDataHandle());
    std::vector<SInt16> faces;
    for (int run = 0; run < 3; ++run) {
        UInt8 code = 0;
        SInt32 length = 0, nameLength = 0;
        in >> code >> length >> nameLength;
        std::vector<char> name(size_t(nameLength) + 1);
        in.ReadLString(name.data(), nameLength);
        SInt16 face = -1;
        in >> face;
        EXPECT_EQ(code, kTextStyleRecord);
        EXPECT_EQ(length, 2);
        faces.push_back(face);
        if (run < 2) {
            in.EatComment();
        }
    }
    EXPECT_EQ(faces, (std::vector<SInt16>{bold, bold, normal}));
}

// Up to 4520 a record holds a text style instead of lines and runs: one run over the whole text,
// lines split after each CR. From 4521 the runs come only from the style records that follow.
TEST_F(RotatedText, OldRecordsMakeOneRunAndSplitLinesAtReturns) {
    TextTraitsRecord traits;
    traits.size = 10;
    traits.style = bold | shadow;
    traits.color = RGBColor{0, 0x8000, 0};
    struct Case {
        SInt16 version;
        std::string text;
        std::string after;
        std::vector<SInt32> runs;
        std::vector<UInt32> lines;
    };
    const std::vector<Case> cases = {
        {4520, "ab\rcd\re", TraitsPart(traits), {7}, {3, 3, 1}},
        {4400, "ab\r", TraitsPart(traits), {3}, {3, 0}},
        {4521, "ab\rcd", "2\0 3\0 2\0 "s, {}, {3, 2}},
    };
    for (const Case& c : cases) {
        const std::string bytes = "31\0 "s + kRecordStart + std::to_string(c.text.size()) + "\0 "s + c.text +
                                  "\0 \0"s + c.after + ";\r29\0 ;\r"s;
        std::unique_ptr<CRotatedText> sign = ReadBack(bytes, c.version);
        ASSERT_NE(sign, nullptr) << c.version;
        EXPECT_EQ(sign->GetRunLengths(), c.runs) << c.version;
        EXPECT_EQ(sign->GetLineLengths(), c.lines) << c.version;
        if (!c.runs.empty()) {
            EXPECT_EQ(sign->GetRunStyle(0), (TextStyle{0, bold | underline, 10, traits.color})) << c.version;
        }
    }
}

TEST_F(RotatedText, DamagedRecordsAreRepairedOrMadeWhole) {
    // Lengths beyond the record, or negative: the text is its bytes, the lines those the record holds.
    struct SCase {
        std::string rest;
        std::vector<std::string> notes;
    } cases[] = {
        {"99\0 abc\0 1\0 3\0 ;\r"s, {"rotated text text length 99 past its record's end; 3 bytes used"}},
        {"-1\0 abc\0 1\0 3\0 ;\r"s, {"rotated text text length -1 out of range; 3 bytes used"}},
        {"3\0 abc\0 \0 999999\0 1\0 ;\r"s, {"rotated text line count 999999 past its record's end; 1 used"}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.rest);
        StScoreReadLog log;
        CHandleStream in = Reader(kRecordStart + c.rest);
        in.BeginRecord(kRotatedTextRecord);
        std::unique_ptr<CSymbol> read(FindElementReader(kRotatedTextRecord).read(in, 4700, score));
        auto* sign = dynamic_cast<CRotatedText*>(read.get());
        ASSERT_NE(sign, nullptr);
        EXPECT_EQ(sign->GetText(), u"abc");
        EXPECT_EQ(in.EndRecord(), CHandleStream::ERecordEnd::asWritten);
        EXPECT_EQ(log.Notes(), c.notes);
    }
    // Bytes that are no UTF-8 are Mac Roman; lines and runs that miss the text's length are cut or
    // lengthened; runs beyond the characters are skipped; the font name is bounded.
    const std::string style = "30\0 2\0 0\0 \0 0\0 12\0 0\0 0\0 0\0 0\0 ;\r"s; // an empty font name
    const std::string record = "31\0 "s + kRecordStart + "3\0 \x8E\x8F\xE9\0 \0 2\0 1\0 9\0 ;\r"s;
    std::unique_ptr<CRotatedText> sign = ReadBack(record + style + style + style + style + "29\0 ;\r"s, 4700);
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(sign->GetText(), u"\u00e9\u00e8\u00c8");
    EXPECT_EQ(sign->GetStyleRunCount(), 3u);
    sign->PutInside(score, false);
    std::unique_ptr<CRotatedText> again = ReadBack(Written(*sign), 4700);
    EXPECT_EQ(again->GetLineLengths(), (std::vector<UInt32>{1, 2}));
    EXPECT_EQ(again->GetRunLengths(), (std::vector<SInt32>{2, 1, 0}));

    auto shorter = MakeTurned(u"xyz");
    shorter->PutInside(score, false);
    shorter->SetStyleRunCount(1);
    shorter->SetRunRange(0, 1);
    shorter->SetLineCount(1);
    shorter->SetLineLength(0, 2);
    std::unique_ptr<CRotatedText> lengthened = ReadBack(Written(*shorter), 4700);
    EXPECT_EQ(lengthened->GetRunLengths(), (std::vector<SInt32>{3}));
    EXPECT_EQ(lengthened->GetLineLengths(), (std::vector<UInt32>{3}));

    auto none = MakeTurned(u"xyz");
    none->PutInside(score, false);
    std::unique_ptr<CRotatedText> whole = ReadBack(Written(*none), 4700);
    EXPECT_EQ(whole->GetRunLengths(), (std::vector<SInt32>{3}));
    EXPECT_EQ(whole->GetLineLengths(), (std::vector<UInt32>{3}));

    auto turned = MakeTurned(u"ab");
    CHandleStream longName = Reader("2\0 300\0 x\0 1\0 12\0 0\0 0\0 0\0 0\0 ;\r"s);
    EXPECT_THROW(turned->ReadStyle(longName, 4700), LException);
    EXPECT_THROW(turned->SetStyleRunCount(3), LException);
    EXPECT_THROW(turned->SetLineCount(4), LException);
}

TEST_F(RotatedText, EnlargeScalesFrameAndRuns) {
    auto sign = MakeTurned(u"ab", 30, 70);
    sign->SetStyleRunCount(1);
    sign->SetStyleRun(0, TextStyle{0, normal, 12, RGBColor{}});
    sign->SetRunRange(0, 2);
    sign->Enlarge(0.5f);
    SDimension16 size;
    sign->GetFrameSize(size);
    EXPECT_EQ(size.width, 15);
    EXPECT_EQ(size.height, 35);
    EXPECT_EQ(sign->GetRunStyle(0).tsSize, 6);
}

TEST_F(RotatedText, FlipsBeepAndCounterClockwiseDoesNothing) {
    auto sign = MakeTurned(u"ab");
    sign->PutInside(score, false);
    const std::string before = Written(*sign);
    BeepCounter beeps;
    sign->RotateCounterClockwise(true, true);
    EXPECT_EQ(beeps.Count(), 0);
    sign->FlipHorizontal(0);
    sign->FlipVertical(0);
    EXPECT_EQ(beeps.Count(), 2);
    EXPECT_EQ(Written(*sign), before);
}

// The text reads upwards from near the bottom, one band of ink per line from left to right, the
// bands apart, in the runs' colours; a picture draws it in the same place and colours.
TEST_F(RotatedText, DrawsOneSeparateBandPerLineInItsColours) {
    const std::u16string text = u"Agjp\rAgjp\rAgjp";
    auto sign = MakeTurned(text, 60, 60);
    sign->SetStyleRunCount(2);
    sign->SetStyleRun(0, TextStyle{1, normal, 12, RGBColor{}});
    sign->SetRunRange(0, 5);
    sign->SetStyleRun(1, TextStyle{1, normal, 12, RGBColor{0xFFFF, 0, 0}});
    sign->SetRunRange(1, 10);
    sign->SetLineCount(3);
    for (SInt16 line = 0; line < 3; ++line) {
        sign->SetLineLength(line, line < 2 ? 5 : 4);
    }
    Rect r = MakeRect(0, 0, 60, 60);
    ImagePort direct(60, 60);
    sign->DoQDInstructions(r);
    std::vector<bool> inked(60, false);
    int red = 0;
    for (int x = 0; x < 60; ++x) {
        for (int y = 0; y < 60; ++y) {
            if (direct.At(x, y) != 0xFFFFFF) {
                inked[size_t(x)] = true;
                EXPECT_GT(y, 20) << "a short line starts at the bottom";
                EXPECT_LT(y, 58);
            }
            red += direct.At(x, y) == 0xFF0000;
        }
    }
    int bands = 0;
    for (size_t x = 0; x < inked.size(); ++x) {
        bands += inked[x] && (x == 0 || !inked[x - 1]);
    }
    EXPECT_EQ(bands, 3);
    EXPECT_GT(red, 20);

    ImagePort played(60, 60);
    PicHandle pic = OpenPicture(&r);
    sign->DrawForPICT(r);
    ClosePicture();
    DrawPicture(pic, &r);
    KillPicture(pic);
    EXPECT_TRUE(played.Image() == direct.Image());
}

// A turned text is drawn with the port's origin and clip moved near its frame; afterwards both are
// as they were, a clip of any shape included, so what is drawn next lands and is clipped as before.
TEST_F(RotatedText, DrawingLeavesThePortsOriginAndClipAsTheyWere) {
    auto sign = MakeTurned(u"Agjp\rAgjp", 60, 60);
    ImagePort port(80, 80);
    SetOrigin(3, 5);
    Region clip = Region::Union(Region(MakeRect(0, 0, 30, 30)), Region(MakeRect(30, 20, 70, 70)));
    SetClip(&clip);
    Rect r = MakeRect(4, 7, 64, 67);
    sign->DoQDInstructions(r);
    Region after;
    GetClip(&after);
    EXPECT_TRUE(after == clip);
    EXPECT_EQ(GetOrigin().h, 3);
    EXPECT_EQ(GetOrigin().v, 5);
    EXPECT_GT(port.CountNonWhite(), 0) << "the text was drawn";
}

} // namespace

// The rotated text of the sign list's samples (the every-sign-kind score holds it) draws every
// character it holds, the arrow of its last line included, not a stand-in; so do the PICT export
// of its picture and the sign read back from its record.
TEST_F(RotatedText, TheSampleDrawsEveryCharacterItHolds) {
    std::unique_ptr<CRotatedText> sample;
    for (const SSignKind& kind : USignRegistry::Kinds()) {
        if (std::string(kind.name) == "CRotatedText") {
            sample.reset(dynamic_cast<CRotatedText*>(kind.sample()));
        }
    }
    ASSERT_NE(sample, nullptr);
    const std::u16string text = sample->GetText();
    ASSERT_NE(text.find(u'\u2192'), std::u16string::npos);
    std::u32string expected;
    for (const char16_t c : text) {
        if (c != u'\r') {
            expected.push_back(c);
        }
    }
    Rect frame{0, 0, 90, 40};
    {
        RecordingPort port;
        sample->DoQDInstructions(frame);
        std::u32string drawn;
        for (const QDOp& op : port.Ops()) {
            ASSERT_EQ(op.kind, QDOp::Kind::text);
            drawn += op.text.chars;
            for (const char b : op.text.bytes) {
                drawn.push_back(MacRomanToUnicode(static_cast<unsigned char>(b)));
            }
        }
        EXPECT_EQ(drawn, expected);
    }
    ImagePort direct(40, 90);
    sample->DoQDInstructions(frame);
    ASSERT_GT(direct.CountNonWhite(), 100);
    PicHandle pic = OpenPicture(&frame);
    sample->DrawForPICT(frame);
    ClosePicture();
    const std::unique_ptr<Picture> exported = PictReader::Read(PictWriter::Write(*pic));
    KillPicture(pic);
    ASSERT_NE(exported, nullptr);
    {
        ImagePort played(40, 90);
        DrawPicture(exported.get(), &frame);
        EXPECT_TRUE(played.Image() == direct.Image());
    }

    sample->PutInside(score, false);
    std::unique_ptr<CRotatedText> back = ReadBack(Written(*sample), kLastScoreVersion);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetText(), text);
    ImagePort read(40, 90);
    back->DoQDInstructions(frame);
    EXPECT_TRUE(read.Image() == direct.Image());
}

// Lines of very large text: those that start beyond the text engine's fixed-point positions are
// left out (a dropped record asked for a line 32935 pixels along), the ones before them still draw.
TEST_F(RotatedText, LinesBeyondTheFixedPointRangeAreLeftOut) {
    const std::u16string text(12, u'W');
    auto sign = MakeTurned(text, 60, 60);
    sign->SetStyleRunCount(1);
    sign->SetStyleRun(0, TextStyle{0, normal, 4000, RGBColor{}});
    sign->SetRunRange(0, SInt32(text.size()));
    sign->SetLineCount(12);
    for (SInt16 line = 0; line < 12; ++line) {
        sign->SetLineLength(line, 1);
    }
    RecordingPort port;
    Rect frame{0, 0, 60, 60};
    sign->DoQDInstructions(frame);
    std::vector<SInt32> starts;
    for (const QDOp& op : port.Ops()) {
        if (op.kind == QDOp::Kind::text) {
            starts.push_back(op.text.pen.h);
        }
    }
    ASSERT_FALSE(starts.empty());
    EXPECT_LT(starts.size(), 12u);
    for (const SInt32 h : starts) {
        EXPECT_LE(h, 0x7FFF + 60);
    }
}

// A rotated text read from a file starts from the system's text traits as the resources give
// them when it is read: resources searched first from then on, and gone again, count.
TEST_F(RotatedText, ATextReadTakesTheSystemTraitsOfTheResourcesInForce) {
    auto sign = MakeTurned(u"turn");
    sign->PutInside(score, false);
    sign->SetStyleRunCount(1);
    sign->SetStyleRun(0, TextStyle{0, normal, 10, RGBColor{}});
    sign->SetRunRange(0, 4);
    const std::string bytes = Written(*sign);
    const SInt16 builtIn = UTextTraits::LoadTextTraits(0).size;
    EXPECT_EQ(ReadBack(bytes, kLastScoreVersion)->GetTextTraits().size, builtIn);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkpath("Txtr"));
    QFile file(dir.path() + "/Txtr/0.json");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"fontNumber": 0, "size": 31})");
    file.close();
    ResourceStore::AddSearchFolder(dir.path().toStdString());
    const SInt16 ownSize = ReadBack(bytes, kLastScoreVersion)->GetTextTraits().size;
    ResourceStore::RemoveSearchFolder(dir.path().toStdString());
    EXPECT_EQ(ownSize, 31);
    EXPECT_EQ(ReadBack(bytes, kLastScoreVersion)->GetTextTraits().size, builtIn);
}
