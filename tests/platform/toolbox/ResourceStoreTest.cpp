/*
 * Checks how resources are found by type and number, parsed from JSON and cached. Three outcomes
 * are kept apart: a found resource sets ResError to noErr, a missing one gives an empty result
 * with resNotFound, and a broken one throws an LException with badFormatErr. Most tests hold an
 * StTestResources while they load the numbers they expect. Search folders and parsed resources
 * belong to the store as a whole, so the last test also takes its own folder out again.
 */
#include "ResourceStore.h"
#include "Events.h"
#include "TestResources.h"

#include <gtest/gtest.h>

#include <functional>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// The message of the exception f throws; empty when it throws none.
template <class F> std::string FailureOf(F&& f) {
    // Besides the message, the error code must agree in both places a caller can look, the
    // exception and ResError. Without a throw the empty message contains none of the expected
    // parts, so the calling test fails.
    try {
        f();
    } catch (const LException& e) {
        EXPECT_EQ(e.GetErrorCode(), badFormatErr);
        EXPECT_EQ(ResError(), badFormatErr);
        return e.what();
    }
    return {};
}

} // namespace

// Runs without StTestResources, so the record has to come from the resources built into the
// program.
TEST(ResourceStore, BuiltInResourcesAreCompiledIn) {
    const std::optional<TextTraitsRecord> traits = ResourceStore::GetTextTraits(0);
    ASSERT_TRUE(traits);
    EXPECT_EQ(ResError(), noErr);
    EXPECT_EQ(traits->size, 12);
    EXPECT_EQ(traits->fontNumber, 0);
}

TEST(ResourceStore, StringListsByIndex) {
    StTestResources resources;
    Str255 s;
    // Items count from 1, so 2 is the second string; its bytes come back as Mac Roman, not UTF-8.
    GetIndString(s, 401, 2);
    EXPECT_EQ(s.View(), "Zweite Gr\x9A\xA7"
                        "e"); // Mac Roman ö and ß
    EXPECT_EQ(ResError(), noErr);
    GetIndString(s, 401, 4); // past the end: empty, but the list exists
    EXPECT_EQ(s.Length(), 0);
    EXPECT_EQ(ResError(), noErr);
    GetIndString(s, 4242, 1); // no such list
    EXPECT_EQ(s.Length(), 0);
    EXPECT_EQ(ResError(), resNotFound);
}

TEST(ResourceStore, MissingResourcesAreNullWithResNotFound) {
    StTestResources resources;
    EXPECT_FALSE(ResourceStore::GetTextTraits(4242));
    EXPECT_EQ(ResError(), resNotFound);
    EXPECT_FALSE(ResourceStore::GetMenu(4242));
    EXPECT_EQ(ResError(), resNotFound);
    EXPECT_FALSE(ResourceStore::GetPicture(4242));
    EXPECT_EQ(ResError(), resNotFound);
    EXPECT_EQ(ResourceStore::GetIconPNG(FourCC("ICN#"), 4242), nullptr);
    EXPECT_EQ(ResError(), resNotFound);
    // A successful load after the failures must set the error back to noErr, or callers would see
    // a stale resNotFound.
    EXPECT_TRUE(ResourceStore::GetPicture(7000));
    EXPECT_EQ(ResError(), noErr);
}

TEST(ResourceStore, BrokenResourcesNameTheResourceAndTheField) {
    StTestResources resources;
    struct Case {
        std::function<void()> load;
        std::vector<std::string> mentions;
    };
    // Each message must name the type and number, and all but the malformed JSON also the field at
    // fault, with the item's index counted from 0.
    const Case cases[] = {
        {[] { ResourceStore::GetStringList(9001); }, {"'STR#' 9001", "malformed JSON"}},
        {[] { ResourceStore::GetStringList(9002); }, {"'STR#' 9002", "\"strings\"[0]", "should be a text"}},
        {[] { ResourceStore::GetTextTraits(9001); }, {"'Txtr' 9001", "\"style\"", "heavy"}},
        {[] { ResourceStore::GetPattern(9001); }, {"'PAT ' 9001", "\"rows\"", "8 rows"}},
        {[] { ResourceStore::GetMenu(9001); }, {"'MENU' 9001", "\"items\"[0]", "\"text\" is missing"}},
    };
    for (const Case& c : cases) {
        const std::string message = FailureOf(c.load);
        for (const std::string& part : c.mentions) {
            EXPECT_NE(message.find(part), std::string::npos) << "\"" << message << "\" lacks " << part;
        }
    }
}

TEST(ResourceStore, TextTraitsPatternsAndCursors) {
    StTestResources resources;
    const auto traits = ResourceStore::GetTextTraits(130);
    ASSERT_TRUE(traits);
    EXPECT_EQ(traits->fontName.View(), "Times");
    EXPECT_EQ(traits->size, 9);
    EXPECT_EQ(traits->style, bold | italic);
    EXPECT_EQ(traits->justification, teCenter);
    EXPECT_EQ(traits->color, RGBRed);

    const auto pattern = ResourceStore::GetPattern(128);
    ASSERT_TRUE(pattern);
    // One byte for each of the eight rows, top to bottom.
    const Pattern expected{{0xAA, 0x55, 0xFF, 0x00, 0x80, 0x01, 0xCC, 0x33}};
    EXPECT_EQ(*pattern, expected);

    const auto cursor = ResourceStore::GetCursor(200);
    ASSERT_TRUE(cursor);
    EXPECT_EQ(cursor->hotSpot, (Point{7, 7}));
    EXPECT_EQ(cursor->data[7], 0xFFFF);
    EXPECT_EQ(cursor->mask[7], 0xFFFF);
    // Row 1 has one data pixel, 0x0100, and the mask 0x0380 covers it and one pixel on either
    // side.
    EXPECT_EQ(cursor->data[1], 0x0100);
    EXPECT_EQ(cursor->mask[1], 0x0380);
    EXPECT_EQ(cursor->data[15], 0x8001); // inverting pixels: data without mask
    EXPECT_EQ(cursor->mask[15], 0x0000);
}

TEST(ResourceStore, MenusMenuBarsLinksAndText) {
    StTestResources resources;
    const auto menu = ResourceStore::GetMenu(129);
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->title.View(), "Edit");
    // Asserted, not just expected, because the indexes up to 6 below would otherwise read past the
    // end.
    ASSERT_EQ(menu->items.size(), 7u);
    EXPECT_EQ(menu->items[0].keyChar, 'Z');
    // A separator takes up an index of its own, so the later items are counted with it.
    EXPECT_TRUE(menu->items[1].separator);
    EXPECT_EQ(menu->items[4].command, 6020);
    EXPECT_EQ(menu->items[4].keyModifiers, shiftKey);
    EXPECT_EQ(menu->items[6].command, 0);
    EXPECT_EQ(ResourceStore::GetMenu(251)->items[2].mark, checkMark);

    EXPECT_EQ(*ResourceStore::GetMenuBar(128), (std::vector<ResIDT>{128, 129}));
    EXPECT_EQ(*ResourceStore::GetListenerLinks(800), (std::vector<PaneIDT>{801, 805, 811, 812, 900, 901}));
    EXPECT_EQ(*ResourceStore::GetText(128), "Help text with \x9F\n");
}

TEST(ResourceStore, AFolderGivenLaterReplacesResourcesAndFlushForgetsParsedOnes) {
    StTestResources resources;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkpath("STR#"));
    // Truncates the old text, and the QFile closes as the lambda returns, so the bytes are in the
    // file before the store reads it. The path is the type as folder and the number as file name.
    const auto write = [&](const char* text) {
        QFile file(dir.path() + "/STR#/401.json");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    };
    write(R"({"strings": ["mine"]})");
    // List 401 also exists in the test resources; the folder added last wins.
    ResourceStore::AddSearchFolder(dir.path().toStdString());
    Str255 s;
    GetIndString(s, 401, 1);
    EXPECT_EQ(s.View(), "mine");
    write(R"({"strings": ["changed"]})");
    GetIndString(s, 401, 1);
    EXPECT_EQ(s.View(), "mine"); // parsed once
    ResourceStore::Flush();
    GetIndString(s, 401, 1);
    EXPECT_EQ(s.View(), "changed");
    // No Flush is needed here: after the removal the next lookup already gives the test resources'
    // own first string, not the parsed "changed".
    ResourceStore::RemoveSearchFolder(dir.path().toStdString());
    GetIndString(s, 401, 1);
    EXPECT_EQ(s.View(), "First");
}
