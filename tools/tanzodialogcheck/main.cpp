// Manual check of the program's dialogs on a real display (see README.md next to this file): runs
// one CTanzoDialog function with sample records and prints what it returned.
//
//   tanzo_dialog_check <dialog> [seconds before Cancel is pressed for the user]

#include "CTanzoDialog.h"
#include "LControl.h"
#include "LWindow.h"
#include "QtApplicationHost.h"
#include "StDialogHandler.h"
#include "TickClock.h"
#include "URegistrar.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>

namespace {

// Presses Cancel for the user once the time is up, so that a forgotten check ends.
class Deadline : public StDialogHandler::Answerer {
public:
    explicit Deadline(UInt32 seconds) : mEnd(TickCount() + seconds * 60) {
        StDialogHandler::InstallAnswerer(this);
    }
    ~Deadline() override { StDialogHandler::InstallAnswerer(nullptr); }
    bool Answer(StDialogHandler& handler) override {
        if (TickCount() < mEnd) {
            return false;
        }
        if (auto* cancel = dynamic_cast<LControl*>(handler.GetDialog()->FindPaneByID(901))) {
            std::printf("time is up: Cancel\n");
            cancel->SimulateHotSpotClick();
        }
        return true;
    }

private:
    UInt32 mEnd;
};

void PrintTraits(const TextTraitsRecord& t) {
    std::printf("traits: font %d \"%s\" size %d style %d just %d mode %d colour %04x%04x%04x\n", t.fontNumber,
                t.fontName.ToString().c_str(), t.size, t.style, t.justification, t.mode, t.color.red,
                t.color.green, t.color.blue);
}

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

Boolean TextOptionsStandIn(LCommander*, TextTraitsRecord& traits) {
    std::printf("text options asked\n");
    traits.size += 2;
    return true;
}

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
    s.lExteriorColumns = s.rExteriorColumns = 9;
    s.topPad = s.bottomPad = 4;
    s.lineFlags = kSingleTopLine | kDoubleBottomLine;
    return s;
}

// The staff-numbering and beat-counts dialogs: a first number and a text style.
bool RunFirstNumber(Boolean (*handle)(LCommander*, ResIDT, SInt16&, TextTraitsRecord&), ResIDT id) {
    SInt16 first = 0;
    TextTraitsRecord traits;
    const bool ok = handle(nullptr, id, first, traits);
    std::printf("first %d\n", first);
    PrintTraits(traits);
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    QtApplicationHost host(argc, argv);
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
    };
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
    Deadline deadline(UInt32(argc > 2 ? std::atoi(argv[2]) : 60));
    try {
        const bool ok = found->second();
        std::printf("%s\n", ok ? "OK" : "Cancel");
        return ok ? 0 : 1;
    } catch (const LException& e) {
        std::fprintf(stderr, "error %d: %s\n", int(e.GetErrorCode()), e.what());
        return 3;
    }
}
