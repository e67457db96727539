#include "CText.h"

#include "CHandleStream.h"
#include "CKSWASTEEdit.h"
#include "Cursors.h"
#include "ImagePort.h"
#include "LException.h"
#include "QDHost.h"
#include "QDText.h"
#include "QuickDraw.h"
#include "RecordingPort.h"
#include "ScoreBuilder.h"
#include "ScoreTypes.h"
#include "SignRegistry.h"
#include "StreamBytes.h"
#include "SymbolTestSupport.h"
#include "TestFonts.h"
#include "UDeferredDelete.h"
#include "WASTE.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

struct StyleRun {
    SInt32 start;
    TextStyle style;
    SInt16 shift;
    friend bool operator==(const StyleRun&, const StyleRun&) = default;
};

std::vector<StyleRun> RunsOf(CText& text) {
    std::vector<StyleRun> runs;
    CKSWASTEEdit& pane = text.GetEditPane();
    for (SInt32 p = 0; p < pane.GetTextLength();) {
        WERunInfo info;
        pane.GetRunInfo(p, info);
        runs.push_back({info.runStart, info.runStyle, pane.GetVerticalShift(p)});
        p = info.runEnd;
    }
    return runs;
}

void Style(CText& text, SInt32 start, SInt32 end, const TextStyle& style, SInt32 shift) {
    CKSWASTEEdit& pane = text.GetEditPane();
    pane.SetTextSelection(start, end);
    WESetStyle(weDoAll, &style, pane.GetWEHandle());
    pane.SetVerticalShift(shift);
    pane.SetTextSelection(0, 0);
    text.AdjustImageToText();
}

class TextSign : public ScoreWindow {
protected:
    // A text in the score with bytes that a token reader would split, in three runs.
    CText* MakeStyledText() {
        CText* text = CText::MakeText(nullptr, score);
        TextStyle style;
        style.tsFont = TestGlyphsFont();
        style.tsSize = 12;
        text->SetText(kBytes.data(), SInt32(kBytes.size()), style, 1);
        style.tsFace = bold;
        style.tsColor = RGBColor{0x1111, 0x2222, 0x3333};
        Style(*text, 4, 9, style, 0);
        style.tsFace = italic;
        style.tsSize = 9;
        Style(*text, 9, SInt32(kBytes.size()), style, 3);
        return text;
    }

    // Reads a text record and its style records into the score, as the score reader routes them;
    // counts the style records in styleRecords when given.
    std::unique_ptr<CText> ReadBack(const std::string& bytes, SInt16 version, int* styleRecords = nullptr) {
        CHandleStream in = Reader(bytes);
        UInt8 code = 0;
        in >> code;
        EXPECT_EQ(code, kTextRecord);
        std::unique_ptr<CSymbol> read(FindElementReader(code).read(in, version, score));
        read->PutInside(score, false); // as the score reader puts it before its style records
        in.EatComment();
        for (in >> code; code == kTextStyleRecord; in >> code) {
            ReadStyleRun(read.get(), nullptr, in, version);
            in.EatComment();
            if (styleRecords != nullptr) {
                ++*styleRecords;
            }
        }
        EXPECT_EQ(code, kEndTextRecord);
        read->FinishReading(); // the readers' part at the end record: the text fits its runs
        return std::unique_ptr<CText>(dynamic_cast<CText*>(read.release()));
    }

    const std::string kBytes = "a; #\rb  c\r;x"s;
};

TEST_F(TextSign, RecordWithThreeRunsRoundTrips) {
    std::unique_ptr<CText> text(MakeStyledText());
    text->SetMask(1);
    const std::vector<StyleRun> runs = RunsOf(*text);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[1].start, 4);
    EXPECT_EQ(runs[2].start, 9);
    EXPECT_EQ(runs[2].shift, 3);

    CHandleStream out;
    text->WriteInfoToHandle(out, Point{0, 0});
    const std::string bytes = Bytes(out);
    int styleRecords = 0;
    std::unique_ptr<CText> back = ReadBack(bytes, 4700, &styleRecords);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetTextBytes(), kBytes);
    EXPECT_EQ(RunsOf(*back), runs);
    EXPECT_EQ(styleRecords, 3) << "one record a run";
    EXPECT_EQ(back->GetMask(), 1);
    EXPECT_EQ(WEGetAlignment(back->GetEditPane().GetWEHandle()), 1);
    // Reading is not an edit: clicked into, the text offers nothing to undo.
    Boolean enabled = true, usesMark = false;
    UInt16 mark = 0;
    Str255 name;
    back->GetEditPane().FindCommandStatus(cmd_Undo, enabled, usesMark, mark, name);
    EXPECT_FALSE(enabled);
    // Its changes are those of its making: a new text's alignment; its text, style and alignment;
    // one a style run.
    EXPECT_EQ(back->GetEditPane().GetModCount(), 7u);

    back->PutInside(score, true);
    CHandleStream again;
    back->WriteInfoToHandle(again, Point{0, 0});
    EXPECT_EQ(Bytes(again), bytes);
}

// A text just opened is coloured whole when it is chosen as a sign and given a colour, as the text
// it was saved from is: reading its style runs leaves no run of it selected.
TEST_F(TextSign, ATextReadFromAFileIsColouredWholeAsASign) {
    std::unique_ptr<CText> text(MakeStyledText());
    CHandleStream out;
    text->WriteInfoToHandle(out, Point{0, 0});
    std::unique_ptr<CText> back = ReadBack(Bytes(out), 4700);
    ASSERT_NE(back, nullptr);
    SInt32 start = -1, end = -1;
    back->GetEditPane().GetTextSelection(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 0);

    const RGBColor red{0xFFFF, 0, 0};
    for (CText* sign : {text.get(), back.get()}) {
        sign->SetColor(red);
        for (const StyleRun& run : RunsOf(*sign)) {
            EXPECT_EQ(run.style.tsColor, red) << "run from " << run.start;
        }
    }
}

// A text's frame follows its lines in their styles, whatever frame its record holds (a file
// written with other fonts, or edited by hand).
TEST_F(TextSign, ATextReadFromAFileFitsItsFrameToItsStyledLines) {
    std::unique_ptr<CText> text(MakeStyledText());
    CHandleStream out;
    text->WriteInfoToHandle(out, Point{0, 0});
    std::string bytes = Bytes(out);
    // The record's fourth field is the frame's height.
    std::size_t at = 0;
    for (int field = 0; field < 3; ++field) {
        at = bytes.find("\0 "s, at) + 2;
    }
    const std::size_t end = bytes.find("\0 "s, at);
    ASSERT_NE(end, std::string::npos);
    bytes.replace(at, end - at, "5");

    std::unique_ptr<CText> back = ReadBack(bytes, 4700);
    ASSERT_NE(back, nullptr);
    SDimension16 written, read;
    text->GetFrameSize(written);
    back->GetFrameSize(read);
    EXPECT_EQ(read.height, written.height);
    EXPECT_EQ(read.width, written.width);
}

// A box with no room between its bands shows none of its text (a resize could leave one before it
// stopped at the widest character, and a file may hold one): read, it takes that character's width,
// the caret's pixel and its bands, keeping its place, text and runs. Any other box keeps the width
// its file gives it.
TEST_F(TextSign, ATextReadWithNoRoomBetweenItsBandsWidensToShowIt) {
    std::unique_ptr<CText> text(CText::MakeText(nullptr, score));
    text->SetText("Drag me", 7, TextStyle{0, normal, 18, RGBColor{}}, weFlushLeft);
    text->ResizeFrameTo(120, 30, false);
    text->PlaceInSuperImageAt(50, 60, false);
    const SInt32 widest = WEGetWidestCharWidth(text->GetEditPane().GetWEHandle());
    ASSERT_GT(widest, 8);
    CHandleStream out;
    text->WriteInfoToHandle(out, Point{0, 0});
    struct Case {
        SInt32 width; // in the record
        SInt32 shown;
    };
    for (const Case c : {Case{5, widest + 9}, Case{8, widest + 9}, Case{12, 12}, Case{widest + 9, widest + 9},
                         Case{120, 120}}) {
        const SInt32 width = c.width;
        SCOPED_TRACE(width);
        // The record's fifth field is the frame's width.
        std::string bytes = Bytes(out);
        std::size_t at = 0;
        for (int field = 0; field < 4; ++field) {
            at = bytes.find("\0 "s, at) + 2;
        }
        bytes.replace(at, bytes.find("\0 "s, at) - at, std::to_string(width));
        std::unique_ptr<CText> back = ReadBack(bytes, 4700);
        ASSERT_NE(back, nullptr);
        back->Show();
        EXPECT_EQ(back->GetTextBytes(), "Drag me");
        EXPECT_EQ(back->GetEditPane().GetStyle().tsSize, 18);
        const Rect frame = PortFrame(*back);
        EXPECT_EQ(frame.left, PortFrame(*text).left);
        EXPECT_EQ(frame.right - frame.left, c.shown);
        // The pane keeps its bands on both sides.
        const Rect pane = PortFrame(back->GetEditPane());
        EXPECT_EQ(pane.left - frame.left, 4);
        EXPECT_EQ(frame.right - pane.right, 4);
        // Every character shows whole: the screen inks as much as the text at its full width.
        text->Hide();
        window.Refresh();
        window.UpdatePort();
        const QImage& screen = *PortImage(*window.GetMacPort());
        int ink = 0;
        for (SInt32 y = frame.top; y < frame.bottom; ++y) {
            for (SInt32 x = frame.left; x < frame.right; ++x) {
                ink += (screen.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
            }
        }
        text->Show();
        back->Hide();
        window.Refresh();
        window.UpdatePort();
        int inkWide = 0;
        const Rect wide = PortFrame(*text);
        for (SInt32 y = wide.top; y < wide.bottom; ++y) {
            for (SInt32 x = wide.left; x < wide.right; ++x) {
                inkWide += (screen.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
            }
        }
        if (c.shown >= widest + 9) {
            EXPECT_EQ(ink, inkWide);
        }
        back->PutInside(nullptr, false);
    }
}

// A text record read with no style record after it: the whole text in the sign's colour, every
// paragraph aligned as the record says, the caret at the start and nothing to undo.
TEST_F(TextSign, ATextReadWithoutStyleRecordsIsOneRunAlignedThroughout) {
    std::unique_ptr<CText> text(CText::MakeText(nullptr, score));
    const std::string lines = "one\rtwo\rthree";
    text->SetText(lines.data(), SInt32(lines.size()), TextStyle{}, weFlushRight);
    const RGBColor green{0, 0x8000, 0};
    text->SetColor(green);
    CHandleStream out;
    text->WriteInfoToHandle(out, Point{0, 0});
    std::string bytes = Bytes(out);
    // The style records follow the text record's end.
    const std::size_t styles = bytes.find(";\r\0"
                                          "30\0 "s);
    ASSERT_NE(styles, std::string::npos) << ::testing::PrintToString(bytes);
    bytes = bytes.substr(0, styles + 3) + "29\0 ;\r"s;

    std::unique_ptr<CText> back = ReadBack(bytes, 4700);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetTextBytes(), lines);
    const std::vector<StyleRun> runs = RunsOf(*back);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].style.tsColor, green);
    EXPECT_EQ(runs[0].style.tsFace, normal);
    EXPECT_EQ(runs[0].style.tsSize, 12);
    WEReference we = back->GetEditPane().GetWEHandle();
    for (const SInt32 offset : {0, 4, 8}) {
        WEParaInfo para;
        WEGetParaInfo(offset, &para, we);
        EXPECT_EQ(para.paraRuler.alignment, weFlushRight) << offset;
    }
    SInt32 start = -1, end = -1;
    back->GetEditPane().GetTextSelection(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 0);
    Boolean enabled = true, usesMark = false;
    UInt16 mark = 0;
    Str255 name;
    back->GetEditPane().FindCommandStatus(cmd_Undo, enabled, usesMark, mark, name);
    EXPECT_FALSE(enabled);
}

// A save asks for each text's engine some signs ahead, from a handle the sign keeps beside its
// pane; what it writes is the text as it is at the write. Texts changed since the last save, a copy
// whose original is gone and a text put in the place of one deleted all write their own text of
// the moment (a read of a deleted text's engine is reported by the address sanitizer).
TEST_F(TextSign, AScoreWritesEachTextAsItIsAfterEditsCopiesAndDeletions) {
    // Bracketed, so that no text's bytes hold another's.
    const auto Named = [](const char* what, int i) {
        return "[" + std::string(what) + " " + std::to_string(i) + "]";
    };
    const auto put = [](CText& text, const std::string& bytes) {
        TextStyle style;
        style.tsSize = 12;
        text.SetText(bytes.data(), SInt32(bytes.size()), style, 1);
    };
    // More texts than the save asks ahead for, so that each is asked for in the walk's loop too.
    std::vector<CText*> texts;
    for (int i = 0; i < 14; ++i) {
        texts.push_back(CText::MakeText(nullptr, score));
        put(*texts.back(), Named("first", i));
    }
    const auto saved = [&] {
        CHandleStream out;
        score->WriteInfoToHandle(out, Point{0, 0});
        return Bytes(out);
    };
    const std::string before = saved();
    for (int i = 0; i < 14; ++i) {
        EXPECT_NE(before.find(Named("first", i)), std::string::npos) << i;
    }

    for (int i = 1; i < 14; i += 3) {
        put(*texts[size_t(i)], Named("second", i));
    }
    auto* copy = dynamic_cast<CText*>(texts[2]->Copy(false));
    ASSERT_NE(copy, nullptr);
    copy->PutInside(score, false);
    put(*copy, "copy of 2");
    delete texts[2];
    delete texts[5]; // a text changed above, gone before the save
    auto* fresh = CText::MakeText(nullptr, score);
    put(*fresh, "fresh");
    const std::string after = saved();
    for (int i = 0; i < 14; ++i) {
        const std::string first = Named("first", i);
        const std::string second = Named("second", i);
        const bool gone = i == 2 || i == 5;
        const bool changed = i % 3 == 1;
        EXPECT_EQ(after.find(first) != std::string::npos, !gone && !changed) << i;
        EXPECT_EQ(after.find(second) != std::string::npos, !gone && changed) << i;
    }
    EXPECT_NE(after.find("copy of 2"), std::string::npos);
    EXPECT_NE(after.find("fresh"), std::string::npos);
}

TEST_F(TextSign, AnEmptyTextWritesNothing) {
    std::unique_ptr<CText> text(CText::MakeText(nullptr, score));
    CHandleStream out;
    text->WriteInfoToHandle(out, Point{0, 0});
    EXPECT_EQ(Bytes(out), "");
}

// The text record's alignment is stored from 4200; the style record's counted name from 4400,
// its colour from 4402 and its shift from 4520.
TEST_F(TextSign, OlderVersionsLeaveOutTheirLaterFields) {
    const std::string part = "21\0 0\0 0\0 20\0 30\0 0\0 0\0 0\0 -1\0 1\0 0\0 "s;
    struct Case {
        SInt16 version;
        std::string alignment;
        std::string style;
        SInt8 alignmentRead;
        RGBColor color;
        SInt16 shift;
    };
    const RGBColor red{0xFFFF, 0, 0};
    const std::vector<Case> cases = {
        {4199, "", "30\0 0\0 Plain\0 1\0 10\0 ;\r"s, -2, RGBColor{}, 0},
        {4399, "1\0 "s, "30\0 0\0 Plain\0 1\0 10\0 ;\r"s, 1, RGBColor{}, 0},
        {4401, "-1\0 "s, "30\0 0\0 5\0 Pl;in\0 1\0 10\0 ;\r"s, -1, RGBColor{}, 0},
        {4519, "0\0 "s, "30\0 0\0 5\0 Plain\0 1\0 10\0 65535\0 0\0 0\0 ;\r"s, 0, red, 0},
        {4700, "1\0 "s, "30\0 0\0 5\0 Plain\0 1\0 10\0 65535\0 0\0 0\0 -2\0 ;\r"s, 1, red, -2},
    };
    for (const Case& c : cases) {
        const std::string bytes = part + c.alignment + "3\0 abc\0 ;\r"s + c.style + "29\0 ;\r"s;
        std::unique_ptr<CText> text = ReadBack(bytes, c.version);
        ASSERT_NE(text, nullptr) << c.version;
        EXPECT_EQ(text->GetTextBytes(), "abc") << c.version;
        EXPECT_EQ(WEGetAlignment(text->GetEditPane().GetWEHandle()), c.alignmentRead) << c.version;
        const std::vector<StyleRun> runs = RunsOf(*text);
        ASSERT_EQ(runs.size(), 1u) << c.version;
        EXPECT_EQ(runs[0].style.tsFace, bold) << c.version;
        EXPECT_EQ(runs[0].style.tsSize, 10) << c.version;
        EXPECT_EQ(runs[0].style.tsFont, 0) << c.version; // no installed family of that name
        EXPECT_EQ(runs[0].style.tsColor, c.color) << c.version;
        EXPECT_EQ(runs[0].shift, c.shift) << c.version;
    }
}

// Each style record gives the text from its start on the whole of its style, as if set on plain
// text: the face of the run before does not carry over, condense wins over extend, and size 0
// is the default size.
TEST_F(TextSign, EachStyleRecordSetsTheWholeStyleFromItsStartOn) {
    const std::string bytes = "21\0 0\0 0\0 20\0 30\0 0\0 0\0 0\0 -1\0 1\0 0\0 1\0 3\0 abc\0 ;\r"s +
                              "30\0 0\0 5\0 Plain\0 3\0 10\0 0\0 0\0 0\0 2\0 ;\r"s +
                              "30\0 1\0 5\0 Plain\0 96\0 0\0 0\0 0\0 0\0 0\0 ;\r"s + "29\0 ;\r"s;
    std::unique_ptr<CText> text = ReadBack(bytes, 4700);
    ASSERT_NE(text, nullptr);
    const std::vector<StyleRun> runs = RunsOf(*text);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].start, 0);
    EXPECT_EQ(runs[0].style.tsFace, bold | italic);
    EXPECT_EQ(runs[0].style.tsSize, 10);
    EXPECT_EQ(runs[0].shift, 2);
    EXPECT_EQ(runs[1].start, 1);
    EXPECT_EQ(runs[1].style.tsFace, condense);
    EXPECT_EQ(runs[1].style.tsSize, 12);
    EXPECT_EQ(runs[1].shift, 0);
}

// A text's length that does not fit its bytes is repaired to them (they end with a NUL and the
// field's blank) and noted; one past the data's end where the record has none means the data ends
// early. A style run outside its text, or a font name longer than the record, is held or cut.
TEST_F(TextSign, DamagedLengthsAreRepairedToTheirBytes) {
    const std::string part = "0\0 0\0 20\0 30\0 0\0 0\0 0\0 -1\0 1\0 0\0 1\0 "s;
    struct SCase {
        std::string rest;
        std::string note;
    } cases[] = {
        {"4\0 abc\0 ;\r\0"s, "text text length 4 does not match its bytes; 3 bytes used"},
        {"-1\0 abc\0 ;\r\0"s, "text text length -1 out of range; 3 bytes used"},
        {"2000000000\0 abc\0 ;\r\0"s, "text text length 2000000000 past its record's end; 3 bytes used"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.rest);
        StScoreReadLog log;
        CHandleStream in = Reader(part + c.rest);
        in.BeginRecord(kTextRecord);
        std::unique_ptr<CSymbol> read(FindElementReader(kTextRecord).read(in, 4700, score));
        auto* text = dynamic_cast<CText*>(read.get());
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->GetTextBytes(), "abc");
        EXPECT_EQ(in.EndRecord(), CHandleStream::ERecordEnd::asWritten);
        EXPECT_EQ(log.Notes(), std::vector<std::string>{c.note});
    }
    CHandleStream cut = Reader(part + "4\0 abc"s);
    cut.BeginRecord(kTextRecord);
    EXPECT_THROW(std::unique_ptr<CSymbol>(FindElementReader(kTextRecord).read(cut, 4700, score)), LException);

    struct SStyleCase {
        std::string style;
        std::string note;
    } styles[] = {
        {"4\0 0\0 \0 1\0 10\0 0\0 0\0 0\0 0\0 ;\r\0"s, "style run run start 4 out of range; 3 used"},
        {"-1\0 0\0 \0 1\0 10\0 0\0 0\0 0\0 0\0 ;\r\0"s, "style run run start -1 out of range; 0 used"},
        {"0\0 90\0 Plain\0 1\0 10\0 0\0 0\0 0\0 0\0 ;\r\0"s,
         "style run font name length 90 past its record's end; 5 bytes used"},
        {"0\0 300\0 Plain\0 1\0 10\0 0\0 0\0 0\0 0\0 ;\r\0"s,
         "style run font name length 300 past its record's end; 5 bytes used"},
    };
    for (const SStyleCase& c : styles) {
        SCOPED_TRACE(c.style);
        StScoreReadLog log;
        std::unique_ptr<CText> text(CText::MakeText(nullptr, score));
        text->SetText("abc", 3, TextStyle{}, -2);
        CHandleStream in = Reader(c.style);
        in.BeginRecord(kTextStyleRecord);
        text->ReadStyle(in, 4700);
        EXPECT_EQ(in.EndRecord(), CHandleStream::ERecordEnd::asWritten);
        EXPECT_EQ(log.Notes(), std::vector<std::string>{c.note});
    }
}

TEST_F(TextSign, NewTextFrameAndPane) {
    std::unique_ptr<CText> text(CText::MakeText(nullptr, score));
    SDimension16 frame;
    text->GetFrameSize(frame);
    EXPECT_EQ(frame.width, 17);
    Rect pane;
    text->GetEditPane().CalcPortFrameRect(pane);
    Rect sign = PortFrame(*text);
    EXPECT_EQ(pane.left - sign.left, 4);
    EXPECT_EQ(pane.top - sign.top, 2);
    EXPECT_EQ(sign.right - pane.right, 4);
    // The sign is 4 pixels taller than the pane's text.
    SDimension32 image;
    text->GetEditPane().GetImageSize(image);
    EXPECT_EQ(frame.height, image.height + 4);
    EXPECT_EQ(text->GetUserCon(), static_cast<SInt32>(FourCC("TxtV")));
}

TEST_F(TextSign, ResizeBandsAreTheOuterFourPixels) {
    std::unique_ptr<CText> text(CText::MakeText(nullptr, score));
    Rect frame;
    text->CalcLocalFrameRect(frame);
    struct Case {
        SInt16 h;
        bool in;
    };
    for (const Case c : {Case{SInt16(frame.left), true}, Case{SInt16(frame.left + 3), true},
                         Case{SInt16(frame.left + 4), false}, Case{SInt16(frame.right - 5), false},
                         Case{SInt16(frame.right - 4), true}, Case{SInt16(frame.right - 1), true},
                         Case{SInt16(frame.right), false}}) {
        EXPECT_EQ(text->IsInResizeBand(Point{SInt16(frame.top + 1), c.h}), c.in) << c.h;
    }
}

// The text tool over a selected text shows the arrow on the bands and the I-beam inside; an
// unselected text or another tool leaves the cursor alone.
TEST_F(TextSign, CursorOverATextFollowsToolAndBands) {
    std::unique_ptr<CText> text(CText::MakeText(nullptr, score));
    text->SetText("ab", 2, TextStyle{}, CText::kLeftAligned);
    text->PutInside(score, false);
    const Rect frame = PortFrame(*text);
    const Point band{frame.top + 2, frame.left + 1};
    const Point inside{frame.top + 2, frame.left + 8};
    struct Case {
        unsigned char mode;
        bool hot;
        Point where;
        ECursorKind shown;
    };
    for (const Case& c :
         {Case{TextTool, true, band, ECursorKind::Arrow}, Case{TextTool, true, inside, ECursorKind::IBeam},
          Case{TextTool, false, inside, ECursorKind::Cross}, Case{0, true, inside, ECursorKind::Cross}}) {
        gDrawingMode = c.mode;
        if (c.hot) {
            text->MakeHot();
        } else {
            CSymbol::MakeAllCold();
        }
        SetCursor(GetCursor(crossCursor));
        text->AdjustMouseSelf(c.where, EventRecord{}, nullptr);
        EXPECT_EQ(GetCursorKind(), c.shown) << int(c.mode) << c.hot << c.where.h;
    }
    CSymbol::MakeAllCold();
    gDrawingMode = 0;
}

TEST_F(TextSign, WideningReflowsTheTextAndTheHeightFollows) {
    std::unique_ptr<CText> text(CText::MakeText(nullptr, score));
    text->SetText("Arms up slowly", 14, TextStyle{0, 0, 12, RGBColor{}}, -2);
    const SInt32 narrowLines = WECountLines(text->GetEditPane().GetWEHandle());
    SDimension16 narrow;
    text->GetFrameSize(narrow);
    text->ResizeFrameBy(200, 0, false);
    EXPECT_EQ(WECountLines(text->GetEditPane().GetWEHandle()), 1);
    EXPECT_GT(narrowLines, 1);
    SDimension16 wide;
    text->GetFrameSize(wide);
    EXPECT_EQ(wide.width, narrow.width + 200);
    EXPECT_LT(wide.height, narrow.height);
    SDimension32 image;
    text->GetEditPane().GetImageSize(image);
    EXPECT_EQ(wide.height, image.height + 4);
}

// Pictures get the text in its runs' styles, over what lies under it unless the mask is on.
TEST_F(TextSign, PicturesDrawTheTextAndTheMask) {
    std::unique_ptr<CText> text(CText::MakeText(nullptr, score));
    text->SetText("WW", 2, TextStyle{0, bold, 12, RGBColor{}}, -2);
    auto inked = [](const std::string& art) { return std::count(art.begin(), art.end(), '#'); };
    for (const SInt16 mask : {0, 1}) {
        text->SetMask(mask);
        ImagePort port(40, 30);
        const Rect under = MakeRect(0, 0, 40, 30);
        PaintRect(&under);
        Rect r = MakeRect(5, 5, 35, 25);
        text->DoQDInstructions(r);
        const std::string art = port.Art();
        if (mask == 0) {
            EXPECT_EQ(inked(art), 40 * 30); // nothing erased behind the text
        } else {
            EXPECT_LT(inked(art), 40 * 30 - 30 * 20 + 200); // the frame was filled white
            EXPECT_GT(inked(art), 40 * 30 - 30 * 20);       // and the text drawn on it
        }
    }
}

// A right-aligned or centred text (a measure number, say) stands in a picture where it stands on
// screen, not at the left of its frame.
TEST_F(TextSign, PicturesKeepTheTextsAlignment) {
    const auto leftmostInk = [](const QImage& image, const Rect& r) {
        for (SInt32 x = r.left; x < r.right; ++x) {
            for (SInt32 y = r.top; y < r.bottom; ++y) {
                if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) {
                    return x - r.left;
                }
            }
        }
        return SInt32(-1);
    };
    for (const SInt8 alignment : {weFlushLeft, weCenter, weFlushRight}) {
        SCOPED_TRACE(int(alignment));
        std::unique_ptr<CText> text(CText::MakeText(nullptr, score));
        text->SetText("10", 2, TextStyle{0, normal, 12, RGBColor{}}, alignment);
        text->ResizeFrameTo(120, 30, false);
        text->PlaceInSuperImageAt(50, 60, false);
        window.Refresh();
        window.UpdatePort();
        const SInt32 onScreen = leftmostInk(*PortImage(*window.GetMacPort()), PortFrame(*text));
        ImagePort port(120, 30);
        Rect r = MakeRect(0, 0, 120, 30);
        text->DoQDInstructions(r);
        const SInt32 inPicture = leftmostInk(port.Image(), r);
        EXPECT_GT(onScreen, 0);
        EXPECT_NEAR(inPicture, onScreen, 1);
    }
}

// The line-break rule of the cursor image, measured in the port's font: a line takes the fewest
// characters that reach the width plus one, ends after a return among them, else after the last
// blank or tab it reaches (keeping all when there is none), and the text's end caps nothing.
TEST(TextLines, CalcNumCharsOnLineBreaksAfterReturnsAndBlanks) {
    RecordingPort port;
    TextFont(applFont);
    TextSize(12);
    struct Case {
        std::string text;
        SInt32 first;
        SInt32 widthOfChars; // the width is that of this many characters from first; -1: 0, -2: -5
        SInt32 want;
    };
    const Case cases[] = {
        {"ab cd ef", 0, 4, 6},  // reaches at 4, counts 5, backs up to the blank at 5
        {"ab cd ef", 3, 2, 3},  // from an offset: "cd "
        {"abcdefgh", 0, 3, 4},  // no blank: all the counted characters, overrunning the width
        {"ab\rcdef", 0, 6, 3},  // a return ends the line after it
        {"ab\tcd ef", 0, 3, 3}, // a tab breaks as a blank does
        {"ab cd", 0, 5, 6},     // the end of the text: the count runs one past it
        {"abcdef", 0, -1, 1},   {"abcdef", 0, -2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " from " + std::to_string(c.first));
        const SInt32 width = c.widthOfChars == -1   ? 0
                             : c.widthOfChars == -2 ? -5
                                                    : TextWidth(c.text.data(), c.first, c.widthOfChars);
        EXPECT_EQ(CText::CalcNumCharsOnLine(width, c.text.data(), c.first, SInt32(c.text.size())), c.want);
    }
}

// A text waiting to be placed draws into the cursor image in its sign's colour, all in its first
// run's font, line under line a line height apart, broken by the rule above; returns are not drawn.
TEST_F(TextSign, TheCursorImageBreaksTheTextByItsOwnRule) {
    std::unique_ptr<CText> text(CText::MakeText(nullptr, score));
    const std::string bytes = "one two three\rx";
    text->SetText(bytes.data(), SInt32(bytes.size()), TextStyle{applFont, normal, 12, RGBColor{}}, -2);
    Style(*text, 8, 13, TextStyle{applFont, bold, 12, RGBColor{}}, 0); // the cursor keeps run 0's face
    const RGBColor red{0xFFFF, 0, 0};
    text->SetColor(red);
    SInt32 width = 0;
    {
        RecordingPort measuring;
        TextFont(applFont);
        TextSize(12);
        width = TextWidth("one two", 0, 7) + 8;
    }
    text->ResizeFrameTo(width, 60, false);
    Rect frame;
    text->CalcLocalFrameRect(frame);
    const SInt32 height = text->GetEditPane().GetStyleRunHeight(0);
    RecordingPort port; // the cursor's drawing goes into the port current at the time
    text->DrawForCursor();
    std::vector<std::string> lines;
    for (const QDOp& op : port.Ops()) {
        if (op.kind != QDOp::Kind::text) {
            continue;
        }
        EXPECT_EQ(op.text.face, normal);
        EXPECT_EQ(op.text.fore, red);
        EXPECT_EQ(op.text.pen.h, frame.left + 4);
        EXPECT_EQ(op.text.pen.v, frame.top + SInt32(lines.size() + 1) * height);
        lines.push_back(op.text.bytes);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"one two ", "three", "x"}));
}

// A flip in a floor plan mirrors a text about its frame less the bands, or about its text when
// that is narrower.
TEST_F(TextSign, TheFlipFrameIsTheFrameLessTheBandsOrTheTextsOwnWidth) {
    struct Case {
        const char* text;
        SInt32 frameWidth;
        bool narrower;
    };
    for (const Case c : {Case{"ab", 120, true}, Case{"a long line that wraps", 40, false}}) {
        SCOPED_TRACE(c.text);
        std::unique_ptr<CText> text(CText::MakeText(nullptr, score));
        text->SetText(c.text, SInt32(strlen(c.text)), TextStyle{applFont, normal, 12, RGBColor{}}, -2);
        text->ResizeFrameTo(c.frameWidth, 30, false);
        SDimension16 frame;
        text->GetFrameSize(frame);
        SDimension16 flip;
        text->GetFlipFrameSize(flip);
        TextFont(applFont);
        TextSize(12);
        const SInt32 own = TextWidth(c.text, 0, SInt32(strlen(c.text)));
        EXPECT_EQ(flip.width, c.narrower ? own + 8 : c.frameWidth - 8);
        EXPECT_EQ(flip.height, frame.height - 2);
    }
}

TEST_F(TextSign, ColourGoesToTheSelectionOrTheWholeText) {
    std::unique_ptr<CText> text(CText::MakeText(nullptr, score));
    text->SetText("abcdef", 6, TextStyle{}, -2);
    const RGBColor blue{0, 0, 0xFFFF};
    text->GetEditPane().SetTextSelection(2, 4);
    text->SetColor(blue);
    std::vector<StyleRun> runs = RunsOf(*text);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[1].style.tsColor, blue);
    EXPECT_EQ(runs[0].style.tsColor, RGBColor{});
    EXPECT_EQ(text->GetColor(), blue);

    const RGBColor red{0xFFFF, 0, 0};
    text->GetEditPane().SetTextSelection(1, 1);
    text->SetColor(red);
    runs = RunsOf(*text);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].style.tsColor, red);
    SInt32 start = 0, end = 0;
    text->GetEditPane().GetTextSelection(start, end);
    EXPECT_EQ(start, 1);
    EXPECT_EQ(end, 1);
}

TEST_F(TextSign, EnlargeScalesFrameAndRuns) {
    std::unique_ptr<CText> text(CText::MakeText(nullptr, score));
    TextStyle style;
    style.tsSize = 12;
    text->SetText("ab", 2, style, -2);
    style.tsSize = 7;
    Style(*text, 1, 2, style, 0);
    SDimension16 before;
    text->GetFrameSize(before);
    text->Enlarge(2.0f);
    SDimension16 after;
    text->GetFrameSize(after);
    EXPECT_EQ(after.width, 2 * before.width);
    const std::vector<StyleRun> runs = RunsOf(*text);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].style.tsSize, 24);
    EXPECT_EQ(runs[1].style.tsSize, 14);
}

// An empty text leaves its view when it goes cold, but lives until the event is over, since the
// deselection loop may still be walking.
TEST_F(TextSign, AnEmptyTextGoesAwayAfterTheDeselection) {
    CText* empty = CText::MakeText(nullptr, score);
    CText* kept = CText::MakeText(nullptr, score);
    kept->SetText("k", 1, TextStyle{}, -2);
    empty->MakeHot();
    kept->MakeHot();
    CSymbol::MakeAllCold();
    EXPECT_TRUE(UDeferredDelete::IsScheduled(empty));
    EXPECT_FALSE(UDeferredDelete::IsScheduled(kept));
    EXPECT_EQ(empty->GetSuperView(), nullptr);
    EXPECT_EQ(kept->GetSuperView(), score);
    UDeferredDelete::Flush();
}

TEST_F(TextSign, EscapeInAnEmptyTextKeepsOneBlankAndEndsEditing) {
    CText* text = CText::MakeText(nullptr, score);
    text->MakeHot();
    text->FinishCreateText();
    ASSERT_TRUE(text->GetEditPane().IsTarget());
    EventRecord escape{};
    escape.what = keyDown;
    escape.message = 27;
    text->GetEditPane().HandleKeyPress(escape);
    EXPECT_EQ(text->GetTextBytes(), " ");
    EXPECT_FALSE(text->IsHot());
    EXPECT_FALSE(text->GetEditPane().IsTarget());
    EXPECT_FALSE(UDeferredDelete::IsScheduled(text));
    EXPECT_EQ(text->GetSuperView(), score);
}

TEST_F(TextSign, NewTextTypesInTheCurrentStyleAtTheMagnification) {
    const TextStyle savedStyle = gTextStyle;
    const SInt8 savedAlignment = gTextAlignment;
    gTextStyle = TextStyle{TestGlyphsFont(), italic, 10, RGBColor{0, 0x8000, 0}};
    gTextAlignment = 1;
    gMagFactor = 1.5f;
    CText* text = CText::MakeText(nullptr, score);
    text->MakeHot();
    text->FinishCreateText();
    EventRecord key{};
    key.what = keyDown;
    key.message = 'A';
    text->GetEditPane().HandleKeyPress(key);
    EXPECT_EQ(text->GetTextBytes(), "A");
    const std::vector<StyleRun> runs = RunsOf(*text);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].style, (TextStyle{TestGlyphsFont(), italic, 15, RGBColor{0, 0x8000, 0}}));
    EXPECT_EQ(WEGetAlignment(text->GetEditPane().GetWEHandle()), 1);
    CSymbol::MakeAllCold();
    UDeferredDelete::Flush();
    gTextStyle = savedStyle;
    gTextAlignment = savedAlignment;
}

} // namespace

namespace {

// Texts of the score's own view, oldest first.
std::vector<CText*> TextsIn(LView& view) {
    std::vector<CText*> texts;
    for (LPane* pane : view.GetSubPanes()) {
        if (auto* text = dynamic_cast<CText*>(pane)) {
            texts.push_back(text);
        }
    }
    return texts;
}

// The commander that had the keyboard before the numbers were made.
class Keeper : public LCommander {};

TEST_F(TextSign, MeasureNumbersAndCountsAreTextsBesideTheStaff) {
    CStaff* staff = ScoreBuilder::AddStaff(*score, 40, 20, 3, ScoreBuilder::Measures(2));
    TextTraitsRecord traits;
    traits.size = 14;
    traits.style = bold;
    staff->SetTextTrait(traits);
    Keeper keeper;
    LCommander::SwitchTarget(&keeper);

    EXPECT_EQ(staff->AddMeasureNumbers(9), 12);
    std::vector<CText*> numbers = TextsIn(*score);
    ASSERT_EQ(numbers.size(), 3u);
    const std::vector<std::string> digits = {"9", "10", "11"};
    SInt32 lastTop = 1 << 30;
    for (size_t i = 0; i < numbers.size(); ++i) {
        CText& text = *numbers[i];
        EXPECT_EQ(text.GetTextBytes(), digits[i]) << i;
        EXPECT_EQ(text.GetStaffNumber(), staff->GetStaffNumber()) << i;
        EXPECT_TRUE(text.IsVisible()) << i;
        EXPECT_FALSE(text.IsHot()) << i;
        WERunInfo run;
        text.GetEditPane().GetRunInfo(0, run);
        EXPECT_EQ(run.runStyle.tsSize, 14) << i;
        EXPECT_EQ(run.runStyle.tsFace, bold) << i;
        // Left of the staff's measures, one a measure, going up.
        EXPECT_LT(PortFrame(text).left, PortFrame(*staff).left + 4 * gSqSize) << i;
        EXPECT_LT(PortFrame(text).top, lastTop) << i;
        lastTop = PortFrame(text).top;
    }
    EXPECT_EQ(LCommander::GetTarget(), &keeper) << "the keyboard is back where it was";

    CMeasure* second = staff->GetMeasureList()[2];
    EXPECT_EQ(second->AddBeatCounts(5), 7);
    std::vector<CText*> all = TextsIn(*score);
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all[3]->GetTextBytes(), "(5)");
    EXPECT_EQ(all[4]->GetTextBytes(), "(6)");
    EXPECT_EQ(PortFrame(*all[3]).top - PortFrame(*all[4]).top, 2 * gSqSize) << "a beat apart";
    WERunInfo run;
    all[3]->GetEditPane().GetRunInfo(0, run);
    EXPECT_EQ(run.runStyle.tsSize, 13);
    EXPECT_EQ(LCommander::GetTarget(), &keeper);
}

} // namespace
