#pragma once
// Answers the page-setup and print dialogs from a script and counts them; installed for its
// lifetime. An answer replaces the printSpec; with no answer left a dialog is cancelled.

#include "PrintDialogService.h"

#include <deque>
#include <optional>

class ScriptedPrintDialogs final : public PrintDialogService {
public:
    ScriptedPrintDialogs() : mPrevious(PrintDialogService::Current()) { PrintDialogService::Install(this); }
    ~ScriptedPrintDialogs() override { PrintDialogService::Install(mPrevious); }
    ScriptedPrintDialogs(const ScriptedPrintDialogs&) = delete;
    ScriptedPrintDialogs& operator=(const ScriptedPrintDialogs&) = delete;

    // nullopt cancels that dialog.
    void AnswerPageSetup(std::optional<LPrintSpec> printSpec) { mPageSetup.push_back(std::move(printSpec)); }
    void AnswerPrint(std::optional<LPrintSpec> printSpec) { mPrint.push_back(std::move(printSpec)); }

    bool AskPageSetup(LPrintSpec& ioSpec) override { return Answer(mPageSetup, ioSpec, pageSetupsAsked); }
    bool AskPrint(LPrintSpec& ioSpec) override { return Answer(mPrint, ioSpec, printsAsked); }

    int pageSetupsAsked = 0;
    int printsAsked = 0;

private:
    static bool Answer(std::deque<std::optional<LPrintSpec>>& answers, LPrintSpec& ioSpec, int& asked) {
        ++asked;
        if (answers.empty()) {
            return false;
        }
        const std::optional<LPrintSpec> answer = std::move(answers.front());
        answers.pop_front();
        if (answer) {
            ioSpec = *answer;
        }
        return answer.has_value();
    }

    PrintDialogService* mPrevious;
    std::deque<std::optional<LPrintSpec>> mPageSetup;
    std::deque<std::optional<LPrintSpec>> mPrint;
};
