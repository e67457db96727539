// The captions, check boxes and radio buttons of the program's dialogs fit their boxes in the system
// font, as it draws on the desktop the tests run under (ctest runs this once more with Noto Sans).

#include "CKinescriberApp.h"
#include "CaptionFit.h"
#include "LCheckBox.h"
#include "LRadioButton.h"
#include "LWindow.h"
#include "MacRoman.h"
#include "UReanimator.h"

#include <QApplication>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>

namespace {

struct SDialog {
    ResIDT id;
    const char* title;
};

void PrintTo(const SDialog& dialog, std::ostream* out) {
    *out << dialog.id << " " << dialog.title;
}

// Every dialog of the program with a caption, by its window description.
constexpr SDialog kDialogs[] = {
    {800, "Add Staves"},          {900, "Bar Lines"},
    {1100, "Add Floor Plans"},    {1400, "Pick-up Measure"},
    {1500, "Insert Measures"},    {1800, "Change Staff"},
    {1900, "Measure Attributes"}, {2000, "Delete Pages"},
    {2100, "Change Floor Plan"},  {2200, "About Kinescriber"},
    {2400, "Connect Staves"},     {2500, "Headers"},
    {2600, "Text Style"},         {2700, "Insert Page"},
    {8000, "Kinescriber"},        {8200, "Preferences"},
    {8300, "Enlarge or Reduce"},  {8400, "Open an Old Score"},
    {8500, "Kinescriber"},        {8600, "Number Staves"},
    {8800, "Missing Fonts"},      {9100, "Export"},
    {9300, "Beat Counts"},
};

class DialogCaptions : public ::testing::TestWithParam<SDialog> {
protected:
    static void SetUpTestSuite() { CKinescriberApp::RegisterClasses(); }
};

TEST_P(DialogCaptions, EveryCaptionFitsItsBox) {
    const SDialog& dialog = GetParam();
    std::unique_ptr<LWindow> window(UReanimator::ReadWindow(dialog.id, nullptr));
    ASSERT_NE(window, nullptr);
    Str255 title;
    window->GetDescriptor(title);
    EXPECT_EQ(title.ToString(), dialog.title);
    int captions = 0;
    ForEachPane(*window, [&](LPane& pane) {
        if (auto* caption = dynamic_cast<LCaption*>(&pane)) {
            ++captions;
            EXPECT_TRUE(CaptionFitsItsBox(*caption)) << dialog.title;
        }
    });
    EXPECT_GT(captions, 0) << dialog.title << " has no caption to check";
}

// A check box's or radio button's title beside its mark, as the desktop's style draws them with
// the system font, fits the control's box.
TEST_P(DialogCaptions, EveryCheckBoxAndRadioButtonTitleFitsItsBox) {
    const SDialog& dialog = GetParam();
    std::unique_ptr<LWindow> window(UReanimator::ReadWindow(dialog.id, nullptr));
    ASSERT_NE(window, nullptr);
    const QFontMetrics metrics(QApplication::font());
    ForEachPane(*window, [&](LPane& pane) {
        auto* control = dynamic_cast<LControl*>(&pane);
        const bool checkBox = dynamic_cast<LCheckBox*>(&pane) != nullptr;
        if (control == nullptr || (!checkBox && dynamic_cast<LRadioButton*>(&pane) == nullptr)) {
            return;
        }
        Str255 title;
        control->GetDescriptor(title);
        QStyleOptionButton option;
        option.text = QString::fromStdString(MacRomanToUtf8(title.View()));
        option.fontMetrics = metrics;
        // Across: the mark, the space after it and the title, as the style lays them out. Down:
        // the taller of the mark and the title's line, which the style centres in the box (the
        // margins a style adds to its preferred size stand in no one's way there).
        QStyle* style = QApplication::style();
        const QSize text = metrics.size(0, option.text);
        const int across =
            style->sizeFromContents(checkBox ? QStyle::CT_CheckBox : QStyle::CT_RadioButton, &option, text)
                .width();
        const int down = std::max(
            style->pixelMetric(checkBox ? QStyle::PM_IndicatorHeight : QStyle::PM_ExclusiveIndicatorHeight,
                               &option),
            text.height());
        Rect frame;
        pane.CalcLocalFrameRect(frame);
        EXPECT_LE(across, frame.Width()) << dialog.title << ": \"" << title.ToString() << "\"";
        EXPECT_LE(down, frame.Height()) << dialog.title << ": \"" << title.ToString() << "\"";
    });
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogCaptions, ::testing::ValuesIn(kDialogs),
                         [](const ::testing::TestParamInfo<SDialog>& info) {
                             return "Dialog" + std::to_string(info.param.id);
                         });

} // namespace
