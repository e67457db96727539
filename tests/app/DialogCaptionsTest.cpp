// The captions of the program's dialogs fit their boxes in the system font, as it draws on the
// desktop the tests run under (ctest runs this once more with Noto Sans the sans).

#include "CKinescriberApp.h"
#include "CaptionFit.h"
#include "LWindow.h"
#include "UReanimator.h"

#include <gtest/gtest.h>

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

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogCaptions, ::testing::ValuesIn(kDialogs),
                         [](const ::testing::TestParamInfo<SDialog>& info) {
                             return "Dialog" + std::to_string(info.param.id);
                         });

} // namespace
