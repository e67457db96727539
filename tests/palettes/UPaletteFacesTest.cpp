// The faces of the palette buttons: each draws inside its button and differs from every other,
// the sign palettes' faces are glyphs of the notation families, and a bevel button given a face
// draws it over its bevel.

#include "UPaletteFaces.h"
#include "Geometry.h"
#include "ImagePort.h"
#include "PaletteTestSupport.h"
#include "QDHost.h"
#include "RecordingPort.h"
#include "UNotationFonts.h"
#include "UReanimator.h"

#include <map>
#include <string>

namespace {

// Draws palette faces into off-screen ports and judges the result by pixels or by recorded drawing
// operations. The first test compares the pictures of a whole range of faces, the second reads the
// font and length of the text runs behind the sign faces, and the third compares a palette window
// before and after a face is installed. The notation fonts are activated once for the suite,
// before any test draws.
constexpr EPaletteFace kFirstFace = EPaletteFace::Select;
constexpr EPaletteFace kLastFace = EPaletteFace::PanelAbout;

std::vector<EPaletteFace> AllFaces() {
    std::vector<EPaletteFace> faces;
    // Walks the enum by value, so the faces must stay contiguous between the two ends; one added
    // after PanelAbout goes untested until kLastFace moves.
    for (int f = int(kFirstFace); f <= int(kLastFace); ++f) {
        faces.push_back(EPaletteFace(f));
    }
    return faces;
}

class PaletteFacesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { UNotationFonts::Activate(); }
};

TEST_F(PaletteFacesTest, EveryFaceDrawsInsideItsButtonAndNoTwoLookAlike) {
    // A 30 x 30 button at (20, 10) in a larger port.
    const Rect button{10, 20, 40, 50};
    std::map<std::string, int> seen;
    for (EPaletteFace face : AllFaces()) {
        SCOPED_TRACE(int(face));
        ImagePort port(70, 50);
        UPaletteFaces::Draw(face, button);
        int inside = 0;
        int outside = 0;
        for (int y = 0; y < 50; ++y) {
            for (int x = 0; x < 70; ++x) {
                if (port.At(x, y) != 0xFFFFFF) {
                    // Rect lists top, left, bottom, right, so with the two-pixel margin this
                    // accepts x 22 to 47 and y 12 to 37; ink on the button's own edge counts as
                    // outside.
                    const bool in = x >= button.left + 2 && x < button.right - 2 && y >= button.top + 2 &&
                                    y < button.bottom - 2;
                    ++(in ? inside : outside);
                }
            }
        }
        EXPECT_GT(inside, 8);
        EXPECT_EQ(outside, 0);
        const std::string art = port.Art();
        // The message's seen[art] is evaluated only on failure, when the key already exists, so it
        // names the earlier face without adding an entry.
        EXPECT_EQ(seen.count(art), 0u) << "looks like face " << seen[art];
        seen[art] = int(face);
    }
}

TEST_F(PaletteFacesTest, SignPaletteFacesAreGlyphsOfTheNotationFamilies) {
    const std::map<EPaletteFace, std::string> families = {
        {EPaletteFace::Pins, "TanzoPins"},     {EPaletteFace::Floorplan, "TanzoPins"},
        {EPaletteFace::Surfaces, "TanzoBody"}, {EPaletteFace::ExtendContract, "TanzoSpace"},
        {EPaletteFace::HandFoot, "TanzoLimb"}, {EPaletteFace::HoldAndKey, "TanzoMisc"},
        {EPaletteFace::ToeHook, "TanzoBody"},  {EPaletteFace::Staple, "TanzoMisc"},
        {EPaletteFace::Repeat, "TanzoMisc"},   {EPaletteFace::Accent, "TanzoMisc"},
        {EPaletteFace::AdLib, "TanzoMisc"},
    };
    for (const auto& [face, family] : families) {
        SCOPED_TRACE(family);
        RecordingPort port;
        UPaletteFaces::Draw(face, Rect{0, 0, 30, 30});
        int runs = 0;
        for (const QDOp& op : port.Ops()) {
            if (op.kind == QDOp::Kind::text) {
                ++runs;
                EXPECT_EQ(op.text.fontName, family);
                EXPECT_EQ(op.text.bytes.size(), 1u);
            }
        }
        // Catches a face that draws no text at all, for which the checks in the loop would never
        // run.
        EXPECT_EQ(runs, 1);
    }
}

TEST_F(PaletteFacesTest, ABevelButtonDrawsTheFaceItWasGivenOverItsBevel) {
    RegisterPaletteClasses();
    StPaletteResources resources;
    std::unique_ptr<LWindow> window(UReanimator::ReadWindow(CMainPalette::kDirectionsPaletteID, nullptr));
    auto* button = dynamic_cast<LBevelButton*>(window->FindPaneByID(5001));
    ASSERT_NE(button, nullptr);
    window->Show();

    auto draw = [&] {
        window->Refresh();
        window->UpdatePort();
        // The deep copy keeps the first picture unchanged when the second draw paints into the
        // same port.
        return PortImage(*window->GetMacPort())->copy();
    };
    const QImage plain = draw();
    UPaletteFaces::Install(*window, {{5001, EPaletteFace::Oval}, {9999, EPaletteFace::Line}});
    const QImage withFace = draw();
    Rect frame;
    button->CalcPortFrameRect(frame);
    int changedInside = 0;
    int changedOutside = 0;
    for (int y = 0; y < plain.height(); ++y) {
        for (int x = 0; x < plain.width(); ++x) {
            if (plain.pixel(x, y) != withFace.pixel(x, y)) {
                // Point takes the vertical coordinate first, unlike pixel(x, y).
                ++(PtInRect(Point{y, x}, frame) ? changedInside : changedOutside);
            }
        }
    }
    EXPECT_GT(changedInside, 20);
    EXPECT_EQ(changedOutside, 0);
}

} // namespace
