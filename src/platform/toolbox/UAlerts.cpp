/*
 * Turns the texts and buttons of an alert into one UTF-8 request and gets an item number for it.
 * Both StandardAlert forms end in StandardAlertShown, which asks the installed presenter or,
 * without one, writes to stderr and uses the unattended answer. The presenter pointer is shared by
 * the whole program and not owned here.
 */
#include "UAlerts.h"

#include "MacRoman.h"

#include <cstdio>

const unsigned char kAlertDefaultOKText[] = "\x02OK";
// Split in two because a hex escape takes every hex digit after it: joined, the C and a of Cancel
// would become part of the number.
const unsigned char kAlertDefaultCancelText[] = "\x06"
                                                "Cancel";

UAlerts::Presenter* UAlerts::sPresenter = nullptr;

UAlerts::Presenter* UAlerts::SetPresenter(Presenter* presenter) {
    Presenter* previous = sPresenter;
    sPresenter = presenter;
    return previous;
}

UAlerts::Presenter* UAlerts::GetPresenter() {
    return sPresenter;
}

namespace {

std::string Counted(const unsigned char* text) {
    // The first byte is the length, so "\x02OK" gives two characters. A nullptr gives an empty
    // text, which in a request means no button.
    return text != nullptr ? std::string(reinterpret_cast<const char*>(text + 1), text[0]) : std::string();
}

} // namespace

OSErr StandardAlert(AlertType kind, const unsigned char* error, const unsigned char* explanation,
                    const AlertStdAlertParamRec* param, SInt16* outItemHit) {
    return StandardAlert(kind, Counted(error), Counted(explanation), param, outItemHit);
}

OSErr StandardAlert(AlertType kind, std::string_view error, std::string_view explanation,
                    const AlertStdAlertParamRec* param, SInt16* outItemHit) {
    // The std::string copies convert implicitly to ShownText, and that is where Mac Roman becomes
    // UTF-8.
    return StandardAlertShown(kind, std::string(error), std::string(explanation), param, outItemHit);
}

SAlertRequest MakeAlertRequest(AlertType kind, const ShownText& error, const ShownText& explanation,
                               const AlertStdAlertParamRec* param) {
    const AlertStdAlertParamRec defaults;
    const AlertStdAlertParamRec& p = param != nullptr ? *param : defaults;
    SAlertRequest request;
    request.kind = kind;
    request.title = error.Utf8();
    request.message = explanation.Utf8();
    request.defaultText = MacRomanToUtf8(Counted(p.defaultText));
    request.cancelText = MacRomanToUtf8(Counted(p.cancelText));
    request.otherText = MacRomanToUtf8(Counted(p.otherText));
    request.defaultButton = p.defaultButton;
    request.cancelButton = p.cancelButton;
    request.movable = p.movable;
    request.helpButton = p.helpButton;
    request.position = p.position;
    return request;
}

OSErr StandardAlertShown(AlertType kind, const ShownText& error, const ShownText& explanation,
                         const AlertStdAlertParamRec* param, SInt16* outItemHit) {
    const SAlertRequest request = MakeAlertRequest(kind, error, explanation, param);
    // Stands only when no presenter replaces it: default button 0 with cancel button 2 answers 2.
    SInt16 itemHit = request.UnattendedAnswer();
    if (UAlerts::Presenter* presenter = UAlerts::GetPresenter()) {
        itemHit = presenter->Present(request);
    } else {
        std::fprintf(stderr, "alert: %s: %s\n", request.title.c_str(), request.message.c_str());
    }
    if (outItemHit != nullptr) {
        *outItemHit = itemHit;
    }
    return 0;
}
