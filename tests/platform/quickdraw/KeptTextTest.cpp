// The faces and drawn runs the text drawing keeps: what PinKept pins stays, what is kept after it
// goes at ForgetUnpinned and leaves no memory behind, and text draws the same either way.

#include "ImagePort.h"
#include "QDDevice.h"
#include "QDTextFont.h"
#include "QuickDraw.h"
#include "TestFonts.h"

#include <gtest/gtest.h>

#include <malloc.h>
#include <string>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KS_TEST_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define KS_TEST_ASAN 1
#endif
#ifdef KS_TEST_ASAN
// The address sanitizer's count of the bytes the program holds (its allocator replaces malloc's).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

std::size_t AllocatedBytes() {
#ifdef KS_TEST_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

struct SText {
    SInt16 size;
    Style face;
    const char* bytes;
};

// Measures the text as a layout does (the port's font), draws it, and measures a character no
// code of the font stands for, as a turned text's run may hold (one for each first byte and length).
void Draw(const SText& text) {
    TextFont(TestGlyphsFont());
    TextSize(text.size);
    TextFace(text.face);
    MoveTo(4, 40);
    std::string counted(1, char(std::string(text.bytes).size()));
    counted += text.bytes;
    const unsigned char* s = reinterpret_cast<const unsigned char*>(counted.data());
    EXPECT_GE(StringWidth(s), 0);
    DrawString(s);
    QDTextRun run;
    const std::string bytes = text.bytes;
    run.chars =
        std::u32string(1, char32_t(0x2100 + (bytes.empty() ? 0 : UInt8(bytes[0]) * 4) + bytes.size()));
    run.fontNumber = TestGlyphsFont();
    run.size = text.size;
    run.face = text.face;
    EXPECT_EQ(QDTextFont(run).RunWidth(run), 0); // the test font has none of them
}

} // namespace

TEST(KeptText, WhatIsKeptAfterPinningGoesAndTheTextDrawsTheSame) {
    ASSERT_NE(TestGlyphsFont(), 0);
    ImagePort image(120, 60);
    const SText pinned{12, normal, "AB"};
    Draw(pinned);
    QDTextFont::PinKept();
    const std::size_t faces = QDTextFont::KeptFaceCount(), runs = QDTextFont::KeptRunCount();
    ASSERT_GE(faces, 1u);
    ASSERT_GE(runs, 1u);

    // Another text in the pinned face, the pinned text at another size, another face, hollow.
    const SText cases[] = {{12, normal, "BAAB"}, {20, normal, "AB"}, {12, bold, "AB"}, {16, outline, "BA"}};
    for (const SText& c : cases) {
        image.Image().fill(Qt::white);
        Draw(c);
        const std::string first = image.Art();
        EXPECT_GT(image.CountNonWhite(), 0) << c.bytes;
        EXPECT_GT(QDTextFont::KeptFaceCount() + QDTextFont::KeptRunCount(), faces + runs) << c.bytes;
        QDTextFont::ForgetUnpinned();
        EXPECT_EQ(QDTextFont::KeptFaceCount(), faces) << c.bytes;
        EXPECT_EQ(QDTextFont::KeptRunCount(), runs) << c.bytes;

        image.Image().fill(Qt::white);
        Draw(c);
        EXPECT_EQ(image.Art(), first) << c.bytes;
        QDTextFont::ForgetUnpinned();
    }

    // The pinned text is found again: drawing it keeps nothing new.
    Draw(pinned);
    EXPECT_EQ(QDTextFont::KeptFaceCount(), faces);
    EXPECT_EQ(QDTextFont::KeptRunCount(), runs);
}

TEST(KeptText, ForgettingLeavesNoMemoryBehind) {
    ASSERT_NE(TestGlyphsFont(), 0);
    ImagePort image(120, 60);
    Draw({13, normal, "A"});
    QDTextFont::PinKept();
    // Each round draws glyphs the pinned face has not kept, and faces the round before did not
    // use: whatever a round adds, faces and the outlines they learn included, must go. The texts
    // stay small: the font system fills large outlines on threads of its own, whose memory comes
    // and goes as they please.
    const SText rounds[][3] = {{{13, normal, "B"}, {10, bold, "AB"}, {9, shadow, "BA"}},
                               {{13, normal, "AB"}, {11, italic, "BAB"}, {8, outline, "AAB"}}};
    for (const auto& round : rounds) {
        for (const SText& text : round) {
            Draw({text.size, text.face, "A"}); // the font system's own first look at each face
        }
        QDTextFont::ForgetUnpinned();
    }
    for (const auto& round : rounds) {
        const std::size_t before = AllocatedBytes();
        for (const SText& text : round) {
            Draw(text);
        }
        QDTextFont::ForgetUnpinned();
        // At most as much: a thread the font system started for an earlier test may end meanwhile.
        EXPECT_LE(AllocatedBytes(), before) << round[0].bytes;
    }
}
