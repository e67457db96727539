// The text options dialog as the headers, staff numbering and preferences dialogs open it.

#include "CTextOptionsDialog.h"

#include "CDynamicCaption.h"
#include "FontRegistry.h"
#include "LPopupButton.h"
#include "TanzoDialogTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Opens the text options dialog on a known record. The helpers read its panes from inside the
// script, since the window is there just while HandleTextOptions runs.
class TextOptions : public TanzoDialogTest {
protected:
    void SetUp() override {
        TanzoDialogTest::SetUp();
        // Has to happen before a dialog opens: the sample panes are built from the registered
        // class, and SampleTraits casts to it.
        URegistrar::RegisterClass<CDynamicCaption>();
        mFamily = FontRegistry::Shared().Families().front();
        traits.size = 10;
        traits.style = italic;
        traits.color = RGBColor{0xFFFF, 0, 0};
        traits.justification = 1;
        // Name and number are taken from the same family, so the record agrees with itself
        // whichever of the two the dialog looks at.
        traits.fontName = Str255(mFamily);
        traits.fontNumber = FontRegistry::Shared().GetFNum(mFamily);
    }

    // The id must belong to a popup button in the open window.
    static LPopupButton& Popup(LWindow& d, PaneIDT id) {
        return *dynamic_cast<LPopupButton*>(d.FindPaneByID(id));
    }
    static std::string Shown(LWindow& d, PaneIDT id) {
        LPopupButton& popup = Popup(d, id);
        // Popup values count from 1 and the item list from 0, so value 3 reads entry 2.
        return popup.GetItems()[size_t(popup.GetValue() - 1)].ToString();
    }
    static SInt32 SizeItem(LWindow& d, const std::string& size) {
        const std::vector<Str255>& items = Popup(d, CTextOptionsDialog::kSizePopup).GetItems();
        // Finds the item by its text, so the tests do not depend on where a size stands in the
        // menu. A missing size is recorded as a failure, and item 1 is returned so that the script
        // can run to its end.
        for (size_t i = 0; i < items.size(); ++i) {
            if (items[i].ToString() == size) {
                return SInt32(i + 1);
            }
        }
        ADD_FAILURE() << "no size item " << size;
        return 1;
    }
    // The face boxes 2606 (Plain) to 2613 as a string of 0 and 1.
    static std::string Boxes(LWindow& d) {
        std::string boxes;
        // The ids must be consecutive, as each character's place stands for one box: "00100000"
        // means that 2608, italic, is on and the rest are off.
        for (PaneIDT box = CTextOptionsDialog::kPlainBox; box <= CTextOptionsDialog::kLastFaceBox; ++box) {
            boxes += ValueOf(d, box) != 0 ? '1' : '0';
        }
        return boxes;
    }
    static TextTraitsRecord SampleTraits(LWindow& d) {
        TextTraitsRecord shown;
        dynamic_cast<CDynamicCaption*>(d.FindPaneByID(CTextOptionsDialog::kFirstSample))
            ->GetTextTraits(shown);
        return shown;
    }

    // Passed to the dialog for its opening values and changed by it on OK.
    TextTraitsRecord traits;
    std::string mFamily;
};

// OK hands back the font, size and face chosen and keeps the colour the record came with.
TEST_F(TextOptions, OkReturnsTheChoiceAndKeepsTheColour) {
    answerer
        .Do([&](LWindow& d) {
            EXPECT_EQ(Shown(d, CTextOptionsDialog::kFontPopup), mFamily);
            EXPECT_EQ(Shown(d, CTextOptionsDialog::kSizePopup), "10");
            EXPECT_EQ(Boxes(d), "00100000");
        })
        .Do([&](LWindow& d) { Popup(d, CTextOptionsDialog::kSizePopup).SetValue(SizeItem(d, "14")); })
        .Press(2607)
        .Press(900);
    // Copied before the call because the dialog writes into the same record.
    const TextTraitsRecord before = traits;
    EXPECT_TRUE(CTanzoDialog::HandleTextOptions(nullptr, traits));
    EXPECT_EQ(traits.size, 14);
    // Box 2607 adds bold to the italic the record came with; it does not replace it.
    EXPECT_EQ(traits.style, bold | italic);
    EXPECT_EQ(traits.color, before.color);
    EXPECT_EQ(traits.justification, 1);
    EXPECT_EQ(traits.fontName, before.fontName);
}

TEST_F(TextOptions, CancelLeavesTheRecordAsItCame) {
    const std::vector<std::string> families = FontRegistry::Shared().Families();
    // The script picks the second font item, so with fewer than two families there would be
    // nothing to choose.
    ASSERT_GE(families.size(), 2u);
    answerer.SetValue(CTextOptionsDialog::kFontPopup, 2)
        .Do([&](LWindow& d) { Popup(d, CTextOptionsDialog::kSizePopup).SetValue(SizeItem(d, "24")); })
        .Press(2606)
        .Press(901);
    const TextTraitsRecord before = traits;
    EXPECT_FALSE(CTanzoDialog::HandleTextOptions(nullptr, traits));
    // Font, size and face were all changed before Cancel, and the whole record is compared, so a
    // change written early in any of its fields is caught.
    EXPECT_EQ(traits, before);
}

// Plain clears every face; a face box turns Plain off; turning off the last face turns it on.
TEST_F(TextOptions, PlainAndTheFaceBoxesFollowEachOther) {
    // The record starts as italic. Bold joins it, Plain clears both, bold alone turns Plain off,
    // and pressing bold again leaves no face, so Plain returns.
    answerer.Press(2607)
        .Do([](LWindow& d) { EXPECT_EQ(Boxes(d), "01100000"); })
        .Press(2606)
        .Do([](LWindow& d) { EXPECT_EQ(Boxes(d), "10000000"); })
        .Press(2607)
        .Do([](LWindow& d) { EXPECT_EQ(Boxes(d), "01000000"); })
        .Press(2607)
        .Do([](LWindow& d) { EXPECT_EQ(Boxes(d), "10000000"); })
        .Press(2613)
        .Press(900);
    EXPECT_TRUE(CTanzoDialog::HandleTextOptions(nullptr, traits));
    // The last press was made with Plain on; extend alone shows that Plain adds nothing to the
    // style.
    EXPECT_EQ(traits.style, extend);
}

// A name or size that no item shows leaves its popup where it was, and the record keeps it.
TEST_F(TextOptions, AValueNoItemShowsIsKept) {
    // No size item reads 11, so the popup shows 12, and the font popup stays on its first item.
    // Neither is touched by the script, so what they show must not reach the record.
    traits.size = 11;
    traits.fontName = Str255("No Such Family");
    answerer
        .Do([](LWindow& d) {
            EXPECT_EQ(Popup(d, CTextOptionsDialog::kFontPopup).GetValue(), 1);
            EXPECT_EQ(Shown(d, CTextOptionsDialog::kSizePopup), "12");
        })
        .Press(2608)
        .Press(900);
    EXPECT_TRUE(CTanzoDialog::HandleTextOptions(nullptr, traits));
    EXPECT_EQ(traits.size, 11);
    EXPECT_EQ(traits.fontName, Str255("No Such Family"));
    // Pressing 2608 removed the italic, which proves that OK did write the choices made while the
    // unmatched name and size were kept.
    EXPECT_EQ(traits.style, normal);
}

// The samples show the record only once asked; from then on each change at once.
TEST_F(TextOptions, SamplesFollowOnlyAfterTheSampleButton) {
    // Filled by the first step and compared in a later one, so it is declared outside the script.
    TextTraitsRecord untouched;
    answerer.Do([&](LWindow& d) { untouched = SampleTraits(d); })
        .Press(2607)
        .Do([&](LWindow& d) { EXPECT_EQ(SampleTraits(d), untouched); })
        .Press(2603)
        .Do([](LWindow& d) { EXPECT_EQ(SampleTraits(d).style, bold | italic); })
        .Do([&](LWindow& d) { Popup(d, CTextOptionsDialog::kSizePopup).SetValue(SizeItem(d, "18")); })
        .Do([](LWindow& d) { EXPECT_EQ(SampleTraits(d).size, 18); })
        .Press(2606)
        .Do([](LWindow& d) { EXPECT_EQ(SampleTraits(d).style, normal); })
        .Press(901);
    // After 2603 is pressed once, the size and face changes reach the sample without another
    // press. Cancel then ends the dialog, as the samples alone are of interest.
    EXPECT_FALSE(CTanzoDialog::HandleTextOptions(nullptr, traits));
}

// Size items the font has at their own size are outlined, and choosing a font marks them anew.
TEST_F(TextOptions, ChoosingAFontMarksItsSizes) {
    // Collects the style of every size item, counting from 1 as the popup does.
    const auto styles = [](LWindow& d) {
        std::vector<Style> faces;
        LPopupButton& sizes = Popup(d, CTextOptionsDialog::kSizePopup);
        for (SInt32 item = 1; item <= SInt32(sizes.GetItems().size()); ++item) {
            faces.push_back(sizes.GetItemStyle(item));
        }
        return faces;
    };
    answerer
        .Do([&](LWindow& d) {
            const std::vector<Style> faces = styles(d);
            EXPECT_EQ(faces, std::vector<Style>(faces.size(), outline)) << "the test fonts scale";
            // Called directly with a number that has no family, this clears every outline. The
            // later step needs that: if choosing a font did not mark the sizes again, they would
            // still be normal.
            CTextOptionsDialog::AdjustSizeMenuForFont(&d, 9999); // no such family
            EXPECT_EQ(styles(d), std::vector<Style>(faces.size(), normal));
        })
        .SetValue(CTextOptionsDialog::kFontPopup, 2)
        .Do([&](LWindow& d) {
            const std::vector<Style> faces = styles(d);
            EXPECT_EQ(faces, std::vector<Style>(faces.size(), outline));
        })
        .Press(901);
    // The result is not looked at because the checks run inside the script.
    CTanzoDialog::HandleTextOptions(nullptr, traits);
}

} // namespace
