#pragma once
// Answers the page-setup and print dialogs from a script and counts them; installed for its
// lifetime. An answer replaces the printSpec; with no answer left a dialog is cancelled.

#include "PrintDialogService.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>

class ScriptedPrintDialogs final : public PrintDialogService {
public:
    ScriptedPrintDialogs() : mPrevious(PrintDialogService::Current()) { PrintDialogService::Install(this); }
    ~ScriptedPrintDialogs() override { PrintDialogService::Install(mPrevious); }
    ScriptedPrintDialogs(const ScriptedPrintDialogs&) = delete;
    ScriptedPrintDialogs& operator=(const ScriptedPrintDialogs&) = delete;

    // nullopt cancels that dialog.
    void AnswerPageSetup(std::optional<LPrintSpec> printSpec) {
        mPageSetup.push_back(SAnswer{printSpec.has_value(), std::move(printSpec), {}});
    }
    void AnswerPrint(std::optional<LPrintSpec> printSpec) {
        mPrint.push_back(SAnswer{printSpec.has_value(), std::move(printSpec), {}});
    }
    // Print into the PDF file the dialog proposed, as a user pressing Print on it does.
    void AcceptPrintIntoProposedFile() {
        mPrint.push_back(SAnswer{true, std::nullopt,
                                 [](LPrintSpec& settings) { settings.outputFile = settings.proposedFile; }});
    }
    // OK with nothing changed: the dialog keeps the printSpec it was shown.
    void AcceptPageSetupAsShown() { mPageSetup.push_back(SAnswer{true, std::nullopt, {}}); }
    // Print with the settings shown, into a PDF file.
    void AcceptPrintIntoFile(std::string pdf) {
        mPrint.push_back(
            SAnswer{true, std::nullopt, [pdf](LPrintSpec& settings) { settings.outputFile = pdf; }});
    }

    bool AskPageSetup(LPrintSpec& ioSpec) override {
        pageSetupShown = ioSpec;
        return Answer(mPageSetup, ioSpec, pageSetupsAsked);
    }
    bool AskPrint(LPrintSpec& ioSpec) override {
        printShown = ioSpec;
        return Answer(mPrint, ioSpec, printsAsked);
    }

    int pageSetupsAsked = 0;
    int printsAsked = 0;
    LPrintSpec pageSetupShown; // what the last page-setup dialog was given to show
    LPrintSpec printShown;     // and the last print dialog

private:
    struct SAnswer {
        bool ok = false;
        std::optional<LPrintSpec> printSpec;     // none: as shown
        std::function<void(LPrintSpec&)> change; // of what was shown
    };
    static bool Answer(std::deque<SAnswer>& answers, LPrintSpec& ioSpec, int& asked) {
        ++asked;
        if (answers.empty()) {
            return false;
        }
        const SAnswer answer = std::move(answers.front());
        answers.pop_front();
        if (answer.ok && answer.printSpec) {
            ioSpec = *answer.printSpec;
        }
        if (answer.ok && answer.change) {
            answer.change(ioSpec);
        }
        return answer.ok;
    }

    PrintDialogService* mPrevious;
    std::deque<SAnswer> mPageSetup;
    std::deque<SAnswer> mPrint;
};
