// Manual check of the program's own controls on a real display (see README.md next to this file):
// shows window description 8950 of a resources folder (event, modifier, invert, erase and diagonal
// toggle buttons, character buttons, a text button and a dynamic caption, the pin clock) with a
// circular slider made in code, and reports what every control does.
//
//   control_check <resources folder> [seconds before it gives up]

#include "CCircularSlider.h"
#include "CDynamicCaption.h"
#include "CKinescriberApp.h"
#include "CModifierButton.h"
#include "CPinClockEventButton.h"
#include "CRotator.h"
#include "LCaption.h"
#include "LListener.h"
#include "LWindow.h"
#include "QtControlTheme.h"
#include "QtEventSource.h"
#include "QtNativeControls.h"
#include "QtPopupMenus.h"
#include "QtWindowHost.h"
#include "ResourceStore.h"
#include "StDialogHandler.h"
#include "TickClock.h"
#include "UFonts.h"
#include "UNotationFonts.h"
#include "globals.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Shows a dialog through the Qt back ends and turns each control's message into a printed line.
// Everything the dialog relies on is installed first; then main builds the dialog, adds a slider
// and polls the handler until message 900, message 901 or the time limit. DemoPin reaches the
// clock through three callbacks, and the turned pin is read back from gPlacementList, which is
// emptied on each of those three ways out. The exit code is 0 for message 900, 1 for 901, 2 for a
// missing argument, 3 for an exception and 4 when time runs out.
constexpr SInt16 kFirstBlackPin = 33; // the black pin straight up; each next one 22.5 degrees on

// A black pin of sixteen directions, as the pins palette hands the clock.
class DemoPin : public CRotator {
public:
    DemoPin()
        : CRotator(Pane(), Image(), 0, UFonts::GetFontNumberFromName(Str255("TanzoPins").data), 16,
                   kFirstBlackPin) {}
    DemoPin(const DemoPin& source) : CRotator(source) {}
    // The caller owns the copy. It stays a DemoPin, so the pin test and the cast installed in main
    // also hold for copies.
    CSymbol* Copy(bool) override { return new DemoPin(*this); }
    void TurnTo(SInt16 angle) {
        // Adding half a step rounds to the nearest direction, and the remainder wraps the top end:
        // 30 gives 41.25 / 22.5, so 1, while 350 gives 16, so 0. Angles must not be negative,
        // because the remainder keeps the sign.
        SetDirection(SInt16(SInt32((angle + 11.25) / 22.5) % 16));
        // The character follows from the direction just set, so this comes second; direction 4
        // shows character 37.
        SetChar(SInt16(kFirstBlackPin + GetDirection()));
    }

private:
    static SPaneInfo Pane() {
        SPaneInfo info;
        info.width = 10;
        info.height = 16;
        return info;
    }
    static SViewInfo Image() {
        SViewInfo info;
        info.imageSize = {10, 16};
        return info;
    }
};

// Prints the click that the modifier button broadcasts with its message.
struct ClickReporter : LListener {
    // The cast is unchecked, so attach this listener only to a control whose message carries a
    // mouse-down event.
    void ListenToMessage(MessageT message, void* param) override {
        const auto* click = static_cast<const SMouseDownEvent*>(param);
        std::printf("modifier button %d: click at (%d, %d), modifiers 0x%04x\n", int(message),
                    int(click->wherePort.h), int(click->wherePort.v), unsigned(click->macEvent.modifiers));
        std::fflush(stdout);
    }
};

// Each name brings its own leading space so the result can follow a word directly: shift with
// command gives " shift command".
std::string Modifiers(UInt16 modifiers) {
    std::string s;
    s += (modifiers & shiftKey) ? " shift" : "";
    s += (modifiers & optionKey) ? " option" : "";
    s += (modifiers & cmdKey) ? " command" : "";
    return s.empty() ? " none" : s;
}

} // namespace

int main(int argc, char** argv) {
    QApplication qtApp(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: control_check <resources folder> [seconds]\n");
        return 2;
    }
    ResourceStore::AddSearchFolder(argv[1]);
    // Text that is not a number counts as 0 seconds, which skips the loop and gives up at once.
    const UInt32 seconds = UInt32(argc > 2 ? std::atoi(argv[2]) : 60);
    QtEventSource source;
    EventSource::Install(&source);
    InstallQtWindowHosts();
    InstallQtControlTheme();
    InstallQtNativeControls();
    InstallQtPopupMenus();
    UNotationFonts::Activate();
    CKinescriberApp::RegisterClasses();
    SPinClockPinKind pins;
    pins.isPin = [](const CSymbol& sign) { return dynamic_cast<const DemoPin*>(&sign) != nullptr; };
    pins.isExactlyPin = pins.isPin;
    // The static cast relies on isPin having accepted only DemoPin objects.
    pins.rotateToAngle = [](CRotator& pin, SInt16 angle) { static_cast<DemoPin&>(pin).TurnTo(angle); };
    CPinClockEventButton::InstallPinKind(pins);
    try {
        StDialogHandler handler(8950, nullptr);
        LWindow* dialog = handler.GetDialog();
        // Panes 5650 and 230 are used without a null test, as is 221 once message 220 arrives, so
        // the description must contain them; pane 202 may be absent.
        auto* clock = dynamic_cast<CPinClockEventButton*>(dialog->FindPaneByID(5650));
        auto* caption = dynamic_cast<CDynamicCaption*>(dialog->FindPaneByID(221));
        auto* status = dynamic_cast<LCaption*>(dialog->FindPaneByID(230));
        ClickReporter reporter;
        if (auto* modifier = dynamic_cast<CModifierButton*>(dialog->FindPaneByID(202))) {
            modifier->AddListener(&reporter);
        }
        DemoPin pin;
        clock->SetPin(&pin);
        CCircularSlider* slider = CCircularSlider::MakeSlider(360, 30, 100, 100);
        slider->PutInside(dialog);
        slider->SetValueMessage(300);
        // With the handler listening, slider changes come out of DoDialog as message 300, like
        // those of the other controls.
        slider->AddListener(&handler);
        dialog->Show();
        const UInt32 start = TickCount();
        // Ticks run at 60 a second. The unsigned difference stays right even if the counter wraps.
        while (TickCount() - start < seconds * 60) {
            const MessageT message = handler.DoDialog();
            if (message == 0) {
                continue;
            }
            std::string report = "message " + std::to_string(message);
            if (message == 300) {
                report += ": slider value " + std::to_string(slider->GetValue());
            } else if (message == 5650) {
                report += ": queued pin turned to direction ";
                // The entry is read only after the empty test.
                report += gPlacementList.IsEmpty()
                              ? std::string("(none)")
                              : std::to_string(dynamic_cast<CRotator*>(gPlacementList[1])->GetDirection());
            } else if (message == 220) {
                caption->ToggleStyleAttribute(bold);
            } else if (auto* control = dynamic_cast<LControl*>(dialog->FindPaneByID(message))) {
                // This works because a control's message is taken to equal its pane ID; a message
                // with no such control is printed without a value.
                report += ": value " + std::to_string(control->GetValue());
            }
            report += ", last click modifiers" + Modifiers(gLastMouseEvent.macEvent.modifiers);
            std::printf("%s\n", report.c_str());
            std::fflush(stdout);
            status->SetDescriptor(Str255(report));
            if (message == 900 || message == 901) {
                // The list owns its signs, so they are freed here while the dialog still exists.
                ClearOwnedSignList(gPlacementList);
                return message == 900 ? 0 : 1;
            }
        }
        std::printf("gave up\n");
        ClearOwnedSignList(gPlacementList);
    } catch (const LException& e) {
        std::fprintf(stderr, "error %d: %s\n", int(e.GetErrorCode()), e.what());
        return 3;
    }
    return 4;
}
