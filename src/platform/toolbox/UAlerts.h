#pragma once
// The standard alert: a kind, a main text, an explanation and up to three buttons. The host shows
// it as a message box; tests put a recorder in its place.

#include "MacTypes.h"
#include "ShownText.h"

#include <string>
#include <string_view>

enum AlertType : SInt16 {
    kAlertStopAlert = 0,
    kAlertNoteAlert = 1,
    kAlertCautionAlert = 2,
    kAlertPlainAlert = 3,
};

// Item numbers of the alert's buttons.
enum : SInt16 {
    kAlertStdAlertOKButton = 1,
    kAlertStdAlertCancelButton = 2,
    kAlertStdAlertOtherButton = 3,
    kAlertStdAlertHelpButton = 4,
};

inline constexpr UInt16 kWindowDefaultPosition = 0;

// Counted strings that stand for the system's own button labels.
extern const unsigned char kAlertDefaultOKText[];
extern const unsigned char kAlertDefaultCancelText[];

struct AlertStdAlertParamRec {
    Boolean movable = false;
    Boolean helpButton = false;
    const unsigned char* defaultText = kAlertDefaultOKText; // nullptr: no such button
    const unsigned char* cancelText = nullptr;
    const unsigned char* otherText = nullptr;
    SInt16 defaultButton = kAlertStdAlertOKButton; // 0: none, so that Return and Space answer nothing
    SInt16 cancelButton = 0;                       // 0: no button answers Escape
    UInt16 position = kWindowDefaultPosition;
};

// What the host is asked to show. Texts are UTF-8, as shown (a file's name keeps every letter);
// an empty button text means no button.
struct SAlertRequest {
    AlertType kind = kAlertPlainAlert;
    std::string title;
    std::string message;
    std::string defaultText;
    std::string cancelText;
    std::string otherText;
    SInt16 defaultButton = kAlertStdAlertOKButton; // 0: no button is the default
    SInt16 cancelButton = 0;
    bool movable = false;
    bool helpButton = false;
    UInt16 position = kWindowDefaultPosition;

    // The answer when nobody is there to choose: the default button, or, for an alert without
    // one, the button Escape takes (else the first).
    SInt16 UnattendedAnswer() const {
        if (defaultButton != 0) {
            return defaultButton;
        }
        return cancelButton != 0 ? cancelButton : SInt16(kAlertStdAlertOKButton);
    }
};

class UAlerts {
public:
    // Shows alerts and waits for the user's answer: the item number of the button pressed.
    class Presenter {
    public:
        virtual ~Presenter() = default;
        virtual SInt16 Present(const SAlertRequest& request) = 0;
    };

    // Installs the presenter (nullptr: none) and returns the one it replaces.
    static Presenter* SetPresenter(Presenter* presenter);
    static Presenter* GetPresenter();

private:
    static Presenter* sPresenter;
};

// Shows the alert and waits. With no presenter installed the alert is written to the error output
// and answered as nobody chose (SAlertRequest::UnattendedAnswer). The param record may be nullptr: one OK
// button.
OSErr StandardAlert(AlertType kind, const unsigned char* error, const unsigned char* explanation,
                    const AlertStdAlertParamRec* param, SInt16* outItemHit);
// The same with texts of any length: a message the program puts together (a file's name, the
// list of what was mended in it) is not cut at a counted string's 255 bytes.
OSErr StandardAlert(AlertType kind, std::string_view error, std::string_view explanation,
                    const AlertStdAlertParamRec* param, SInt16* outItemHit);
// What the host is asked to show for these texts and buttons (param nullptr: one OK button).
SAlertRequest MakeAlertRequest(AlertType kind, const ShownText& error, const ShownText& explanation,
                               const AlertStdAlertParamRec* param);
// The same with texts that may name files (the button texts of param stay Mac Roman).
OSErr StandardAlertShown(AlertType kind, const ShownText& error, const ShownText& explanation,
                         const AlertStdAlertParamRec* param, SInt16* outItemHit);
