// Manual check of the program's dialogs on a real display (see README.md next to this file): runs
// one CTanzoDialog function with sample records and prints what it returned.
//
//   tanzo_dialog_check <dialog> [seconds before Cancel is pressed for the user] [score file for
//   the page layout]

#include "CDynamicCaption.h"
#include "CFloorplan.h"
#include "CKSDoc.h"
#include "CKinescriberApp.h"
#include "CScore.h"
#include "CTanzoDialog.h"
#include "LControl.h"
#include "LWindow.h"
#include "QtApplicationHost.h"
#include "StDialogHandler.h"
#include "TickClock.h"
#include "UDeferredDelete.h"
#include "URegistrar.h"
#include "globals.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>

namespace {

// Presses Cancel (or OK where there is none) for the user once the time is up, so that a forgotten check
// ends.
class Deadline : public StDialogHandler::Answerer {
public:
    // Ticks run at 60 a second, so 60 seconds puts the end 3600 ticks from now. The object
    // installs itself by raw pointer, so it must outlive any dialog it is meant to answer.
    explicit Deadline(UInt32 seconds) : mEnd(TickCount() + seconds * 60) {
        StDialogHandler::InstallAnswerer(this);
    }
    // Takes the pointer back out, so that the handler is not left with an answerer that has gone
    // out of scope.
    ~Deadline() override { StDialogHandler::InstallAnswerer(nullptr); }
    // Until the end time this returns false and leaves the dialog to the user. After it, any call
    // presses a button, because the end time never moves: a second dialog in the same run gets no
    // fresh allowance.
    bool Answer(StDialogHandler& handler) override {
        if (TickCount() < mEnd) {
            return false;
        }
        // Cancel (901) is tried before OK (900), and the break stops after the first one found, so
        // a dialog with both is cancelled and one with only OK is accepted.
        for (PaneIDT button : {901, 900}) {
            // The cast gives null both when no pane has this ID and when the pane is not a
            // control, so either case falls through to the next button.
            if (auto* control = dynamic_cast<LControl*>(handler.GetDialog()->FindPaneByID(button))) {
                std::printf("time is up: %s\n", button == 901 ? "Cancel" : "OK");
                control->SimulateHotSpotClick();
                break;
            }
        }
        // Also reached when neither button was found: the answer is still true, though nothing was
        // pressed.
        return true;
    }

private:
    UInt32 mEnd;
};

// Each colour channel is 16 bits and prints as four hex digits without separators, so the dark red
// {0x8000, 0, 0} of the text-options sample appears as 800000000000.
void PrintTraits(const TextTraitsRecord& t) {
    std::printf("traits: font %d \"%s\" size %d style %d just %d mode %d colour %04x%04x%04x\n", t.fontNumber,
                t.fontName.ToString().c_str(), t.size, t.style, t.justification, t.mode, t.color.red,
                t.color.green, t.color.blue);
}

// The line flags are bits combined with OR and print as one decimal sum. The staff's text traits
// are left out; add-staves prints them itself through PrintTraits.
void PrintStaff(const SStaffData& s) {
    std::printf("staff: measures %d interior %d left %d right %d flags %d pads %d/%d\n", s.measureCount,
                s.interiorColumns, s.lExteriorColumns, s.rExteriorColumns, s.lineFlags, s.topPad,
                s.bottomPad);
}

void PrintMeasure(const SMeasureInfo& m) {
    std::printf("measure: beats %d spb %d interior %d bars %d/%d lines %d upbeat %g start %d ticks %d\n",
                m.beats, m.squaresPerBeat, m.interiorColumns, m.topBarline, m.bottomBarline, m.visibleLRC,
                m.upbeat, m.startingPosition, m.tickMarks);
}

// Takes the place of the nested text options dialog. It accepts at once and adds 2 to the size, so
// the printed traits show whether the change came back through the calling dialog: 12 would print
// as 14.
Boolean TextOptionsStandIn(LCommander*, TextTraitsRecord& traits) {
    std::printf("text options asked\n");
    traits.size += 2;
    return true;
}

// Sets what PrintMeasure shows except the starting position, which keeps what the record's own
// construction gives it.
SMeasureInfo SampleMeasure() {
    SMeasureInfo m;
    m.beats = 3;
    m.squaresPerBeat = 6;
    m.interiorColumns = 6;
    m.lExteriorColumns = m.rExteriorColumns = 9;
    m.topBarline = SingleBarline;
    m.bottomBarline = FirstMeasureDoubleLine;
    m.visibleLRC = CenterLine | OutsideLines;
    m.tickMarks = 1;
    m.upbeat = 4.0f;
    return m;
}

SStaffData SampleStaff() {
    SStaffData s;
    s.interiorColumns = 6;
    // The 6 interior and 9 exterior columns equal those of SampleMeasure. The change-staff check
    // hands both records to one dialog, so change them together.
    s.lExteriorColumns = s.rExteriorColumns = 9;
    s.topPad = s.bottomPad = 4;
    s.lineFlags = kSingleTopLine | kDoubleBottomLine;
    return s;
}

void PrintFloorplan(const SFloorplanInfo& f) {
    std::printf("floor plan: %dx%d caption %d wings %d marks %d/%d grid %d centre %d bottom %d right %d\n",
                f.size.width, f.size.height, f.captionPad, f.wings, f.sideMarks, f.bottomMarks, f.grid,
                f.centerMark, f.atBottom, f.atRight);
}

// The score file given after the seconds, or a new score of three pages.
std::string sScoreFile;

bool RunPageLayout() {
    // Declared first because the document is made under it: as a local it is destroyed last, after
    // the document has been closed and flushed.
    CKinescriberApp app;
    FSSpec file{sScoreFile};
    auto* doc = new CKSDoc(&app, sScoreFile.empty() ? nullptr : &file);
    CScore* score = doc->GetScore();
    // Tops a new or short score up to three pages, so a one-page file gets two more. A longer file
    // keeps its own count, which is then passed to the dialog.
    while (score->GetPageCount() < 3) {
        score->AddPage();
    }
    // The answer is held in a variable because the document still has to be closed before
    // returning.
    const bool ok = CTanzoDialog::ShowPageLayout(doc, 8100, SInt16(score->GetPageCount()));
    doc->Close();
    // Carries out pending deletions now, while the application object still exists.
    UDeferredDelete::Flush();
    return ok;
}

// The staff-numbering and beat-counts dialogs: a first number and a text style.
bool RunFirstNumber(Boolean (*handle)(LCommander*, ResIDT, SInt16&, TextTraitsRecord&), ResIDT id) {
    // Both dialogs share one signature, so the handler comes in as a function pointer. The values
    // are printed after Cancel too, which shows what the dialog leaves in them.
    SInt16 first = 0;
    TextTraitsRecord traits;
    const bool ok = handle(nullptr, id, first, traits);
    std::printf("first %d\n", first);
    PrintTraits(traits);
    return ok;
}

} // namespace

// Looks the name up, prepares the framework, then runs the one check. Exit status is 0 for OK, 1
// for Cancel, 2 for a missing or unknown name, and 3 when an LException ends the check.
int main(int argc, char** argv) {
    QtApplicationHost host(argc, argv);
    // Building the table opens nothing, since each entry runs only when called. The map keeps its
    // keys sorted, so the usage line lists the names alphabetically. A new check needs only an
    // entry here.
    const std::map<std::string, std::function<bool()>> dialogs{
        {"add-staves",
         [] {
             SStaffData s;
             SMeasureInfo m;
             SInt32 n = 0;
             const bool ok = CTanzoDialog::HandleStaffAdd(nullptr, 800, s, m, n);
             std::printf("staves %d\n", n);
             PrintStaff(s);
             PrintMeasure(m);
             PrintTraits(s.textTraits);
             return ok;
         }},
        {"pickup",
         [] {
             float squares = 0;
             const bool ok = CTanzoDialog::HandlePickupMeasure(nullptr, squares, 6, 1400);
             std::printf("squares %g\n", squares);
             return ok;
         }},
        {"change-staff",
         [] {
             SStaffData s = SampleStaff();
             SMeasureInfo m = SampleMeasure();
             const bool ok = CTanzoDialog::HandleStaffChange(nullptr, 1800, s, m);
             PrintStaff(s);
             PrintMeasure(m);
             return ok;
         }},
        {"connect",
         [] {
             UInt8 mask = 0;
             const bool ok = CTanzoDialog::HandleConnectStaves(nullptr, 2400, mask);
             std::printf("mask %d\n", mask);
             return ok;
         }},
        {"numbering", [] { return RunFirstNumber(CTanzoDialog::HandleStaffNumbering, 8600); }},
        {"counts", [] { return RunFirstNumber(CTanzoDialog::HandleMeasureCounts, 9300); }},
        {"attributes",
         [] {
             SMeasureInfo m = SampleMeasure();
             // Starts at -1 so that a value the dialog did not write stands out in the output.
             SInt32 end = -1;
             const bool ok = CTanzoDialog::HandleMeasureChangeAttributes(nullptr, 1900, m, end);
             PrintMeasure(m);
             std::printf("range end %d\n", end);
             return ok;
         }},
        {"barline",
         [] {
             UInt8 type = DoubleBarline;
             UInt8 scope = 0;
             const bool ok = CTanzoDialog::HandleMeasureChangeBarline(nullptr, 900, type, scope);
             std::printf("type %d scope %d\n", type, scope);
             return ok;
         }},
        {"insert",
         [] {
             SMeasureInfo m = SampleMeasure();
             SInt16 count = 0;
             const bool ok = CTanzoDialog::HandleMeasureInsert(nullptr, 1500, m, count);
             PrintMeasure(m);
             std::printf("count %d\n", count);
             return ok;
         }},
        {"floor-add",
         [] {
             SFloorplanInfo info;
             SInt16 count = 0;
             const bool ok = CTanzoDialog::HandleFloorAdd(nullptr, 1100, info, count);
             std::printf("count %d\n", count);
             PrintFloorplan(info);
             return ok;
         }},
        {"floor-change",
         [] {
             SFloorplanInfo info;
             info.size = SDimension16{196, 133};
             info.wings = 14;
             info.captionPad = 21;
             info.sideMarks = 4;
             info.grid = 1;
             const bool ok = CTanzoDialog::HandleFloorChange(nullptr, 2100, info);
             PrintFloorplan(info);
             return ok;
         }},
        {"delete-pages",
         [] {
             SInt32 first = 0;
             SInt32 last = 0;
             // The 3 is the number of pages the dialog is told of, and the printed "of 3" repeats
             // it by hand, so both must change together.
             const bool ok = CTanzoDialog::HandlePageDelete(nullptr, 2000, first, last, 3);
             std::printf("pages %d to %d of 3\n", first, last);
             return ok;
         }},
        {"insert-page",
         [] {
             SInt32 page = 0;
             const bool ok = CTanzoDialog::HandleInsertPage(nullptr, 2700, page, 3);
             std::printf("new page %d of 3\n", page);
             return ok;
         }},
        {"headers",
         [] {
             SHeaderInfo h;
             h.insideText = LStr255("Solo");
             // Point takes the vertical value first, so this is 360 down and 720 across, printed
             // in the same order. The other two offsets keep their defaults.
             h.insideOffset = Point{360, 720};
             h.outsideText = LStr255("Act I");
             h.centerText = LStr255("Dance");
             h.firstPageNumber = 1;
             const bool ok = CTanzoDialog::HandleHeaders(nullptr, 2500, h);
             std::printf("\"%s\" %d,%d \"%s\" %d,%d \"%s\" %d,%d first %d position %d arabic %d\n",
                         h.insideText.ToString().c_str(), h.insideOffset.v, h.insideOffset.h,
                         h.outsideText.ToString().c_str(), h.outsideOffset.v, h.outsideOffset.h,
                         h.centerText.ToString().c_str(), h.centerOffset.v, h.centerOffset.h,
                         h.firstPageNumber, h.pageNumberAlignment, h.arabicNumerals);
             PrintTraits(h.textTraits);
             return ok;
         }},
        {"page-layout", [] { return RunPageLayout(); }},
        {"preferences",
         [] {
             // This dialog has no record to fill, so the output is read from the program's global
             // settings after it closes.
             const bool ok = CTanzoDialog::ChangePrefrences(nullptr, 8200);
             std::printf(
                 "grid %d square %d page %dx%d exterior %d pads %d/%d handles %d autosave %d every %d "
                 "pins %d metric %d text size %d\n",
                 gGridOn, gSqSize, gDefaultPageWidth, gDefaultPageHeight, gDefaultExteriorColumns,
                 gDefaultStaffTopPad, gDefaultStaffBottomPad, gResizeHandleWidth, gAutoSave, gSaveInterval,
                 gFloorPinSex, gMetricUnits, gDefaultTextStyle.tsSize);
             return ok;
         }},
        {"export",
         [] {
             bool headers = false;
             bool separate = false;
             SInt16 first = 0;
             SInt16 last = 0;
             OSType type = 0;
             const bool ok =
                 CTanzoDialog::HandleExport(nullptr, 9100, headers, separate, first, last, type, 5);
             std::printf("headers %d separate %d pages %d to %d of 5, %s\n", headers, separate, first, last,
                         FourCCToString(type).c_str());
             return ok;
         }},
        {"enlarge",
         [] {
             float factor = 0;
             const bool ok = CTanzoDialog::HandleEnlargeReduce(nullptr, 8300, factor);
             std::printf("factor %g\n", factor);
             return ok;
         }},
        {"translation",
         [] {
             // Starts at 9, outside the two answers 0 (translate) and 1 (keep pictures), so an
             // untouched value can be told from a real one.
             UInt8 choice = 9;
             const bool ok = CTanzoDialog::HandleTranslation(nullptr, 8400, choice);
             std::printf("choice %d\n", choice);
             return ok;
         }},
        {"error",
         [] {
             return CTanzoDialog::HandleGenericError(
                 nullptr, 8000,
                 Str255("The pin cannot be turned that way: pins turn in steps of 45 degrees."));
         }},
        {"debug",
         [] {
             // The alert takes the raw bytes, so this named string owns them until the call
             // returns.
             const Str255 text("Kinescriber was unable to read this file completely due to a bad symbol. The "
                               "last part of the file was skipped");
             return CTanzoDialog::DoDebugAlert(nullptr, 8000, text.data);
         }},
        {"plain", [] { return CTanzoDialog::HandleGenericDialog(nullptr, 8500); }},
        {"text-options",
         [] {
             // The dialog itself, not the stand-in the other dialogs call.
             CTanzoDialog::SetTextOptionsRunner(nullptr);
             // Registered before the dialog is built, in addition to the classes main registers
             // for every check.
             URegistrar::RegisterClass<CDynamicCaption>();
             TextTraitsRecord traits;
             traits.size = 14;
             traits.style = italic;
             traits.color = RGBColor{0x8000, 0, 0};
             const bool ok = CTanzoDialog::HandleTextOptions(nullptr, traits);
             PrintTraits(traits);
             return ok;
         }},
        {"fonts",
         [] {
             // Gives false for just these two families and true for any other name, without
             // looking at the installed fonts, so the alert gets the same answers on every
             // machine.
             return CTanzoDialog::DoFontAlert(nullptr, 8800, [](const std::string& family) {
                 return family != "TanzoBody" && family != "TanzoLMA";
             });
         }},
    };
    // Without an argument the search result is the end iterator, so a missing name and an unknown
    // one share the usage message.
    const auto found = argc > 1 ? dialogs.find(argv[1]) : dialogs.end();
    if (found == dialogs.end()) {
        std::fprintf(stderr, "usage: tanzo_dialog_check <dialog> [seconds]; dialogs:");
        for (const auto& [name, run] : dialogs) {
            std::fprintf(stderr, " %s", name.c_str());
        }
        std::fprintf(stderr, "\n");
        return 2;
    }
    RegisterFrameworkClasses();
    CTanzoDialog::SetTextOptionsRunner(TextOptionsStandIn);
    // The time starts here, not when the dialog appears, so loading a score for page-layout counts
    // against it. With no second argument it is 60 seconds; 0 presses the button at the first
    // call.
    Deadline deadline(UInt32(argc > 2 ? std::atoi(argv[2]) : 60));
    if (argc > 3) {
        // Only page-layout reads this; left empty, it makes that check start from a new score.
        sScoreFile = argv[3];
    }
    try {
        const bool ok = found->second();
        std::printf("%s\n", ok ? "OK" : "Cancel");
        return ok ? 0 : 1;
    } catch (const LException& e) {
        std::fprintf(stderr, "error %d: %s\n", int(e.GetErrorCode()), e.what());
        return 3;
    }
}
