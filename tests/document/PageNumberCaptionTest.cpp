// The page caption under the score: the pages in view counted from the bottom, kept within the
// score's pages whatever the sizes, and kept up to date by the score as it scrolls and grows.

#include "CPageNumberCaption.h"
#include "ScoreWindowFixture.h"

#include <optional>
#include <string>

namespace {

TEST(PageNumberCaption, TextNamesThePagesInViewFromTheBottom) {
    struct Case {
        SInt32 scrollTop, viewHeight, imageHeight, pageHeight;
        const char* text;
    };
    const Case cases[] = {
        {1584, 700, 2376, 792, "Page 1"},         // three pages, at the bottom
        {0, 700, 2376, 792, "Page 3"},            // at the top
        {700, 200, 2376, 792, "Page 2-3"},        // across the border of the top two
        {0, 2376, 2376, 792, "Page 1-3"},         // all of it
        {0, 700, 792, 792, "Page 1"},             // one page
        {0, 760, 300, 792, "Page 1"},             // an image shorter than a page is still page 1
        {-50, 100, 1584, 792, "Page 2"},          // scrolled past the top
        {3000, 700, 1584, 792, "Page 1"},         // and past the bottom
        {79200 - 792, 700, 79200, 792, "Page 1"}, // a hundred pages, beyond 16 bits
        {0, 700, 79200, 792, "Page 100"},
        {39600, 800, 79200, 792, "Page 49-50"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CPageNumberCaption::PageText(c.scrollTop, c.viewHeight, c.imageHeight, c.pageHeight),
                  std::optional<std::string>(c.text))
            << c.scrollTop << " " << c.viewHeight << " " << c.imageHeight << " " << c.pageHeight;
    }
    EXPECT_EQ(CPageNumberCaption::PageText(0, 700, 2376, 0), std::nullopt);
    EXPECT_EQ(CPageNumberCaption::PageText(0, 700, 2376, -792), std::nullopt);
}

class PageCaptionWindowTest : public ScoreWindowTest {
protected:
    static std::string Caption(CKSDoc& doc) {
        auto* caption = dynamic_cast<CPageNumberCaption*>(doc.GetScore()->GetPageCaption());
        if (caption == nullptr) {
            return "(no page caption)";
        }
        Str255 text;
        caption->GetDescriptor(text);
        return text.ToString();
    }
};

TEST_F(PageCaptionWindowTest, TheCaptionFollowsScrollingAndNewPages) {
    CKSDoc* doc = OpenThreePages();
    ASSERT_NE(doc, nullptr);
    CScore* score = doc->GetScore();
    SDimension32 frame;
    score->GetFrameSize(frame);
    ASSERT_LT(frame.height, 792); // the window shows less than a page
    EXPECT_EQ(Caption(*doc), "Page 1");
    score->ScrollImageTo(0, 0, true);
    EXPECT_EQ(Caption(*doc), "Page 3");
    score->ScrollPinnedImageBy(0, 792 - 10, true);
    EXPECT_EQ(Caption(*doc), "Page 2-3");
    score->ScrollPinnedImageBy(0, 20, true); // rows 802 on: within page 2
    EXPECT_EQ(Caption(*doc), "Page 2");
    // Growing the window to show more of the score.
    score->ResizeFrameBy(0, 700, false);
    EXPECT_EQ(Caption(*doc), "Page 1-2");

    CKSDoc* fresh = NewDoc();
    EXPECT_EQ(Caption(*fresh), "Page 1");
    fresh->GetScore()->AddPage(); // the view stays at the top, on the new page
    EXPECT_EQ(Caption(*fresh), "Page 2");
}

} // namespace
