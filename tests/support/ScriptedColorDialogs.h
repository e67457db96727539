#pragma once
// Answers the colour picker from a script and records what it was asked; installed for its
// lifetime. With no answer left the picker is cancelled.

#include "ColorDialogService.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

class ScriptedColorDialogs final : public ColorDialogService {
public:
    ScriptedColorDialogs() : mPrevious(ColorDialogService::Current()) { ColorDialogService::Install(this); }
    ~ScriptedColorDialogs() override { ColorDialogService::Install(mPrevious); }
    ScriptedColorDialogs(const ScriptedColorDialogs&) = delete;
    ScriptedColorDialogs& operator=(const ScriptedColorDialogs&) = delete;

    // nullopt cancels that dialog.
    void Answer(std::optional<RGBColor> color) { mAnswers.push_back(color); }

    bool AskColor(const std::string& prompt, const RGBColor& inColor, RGBColor& outColor) override {
        prompts.push_back(prompt);
        startColors.push_back(inColor);
        if (mAnswers.empty()) {
            return false;
        }
        const std::optional<RGBColor> answer = mAnswers.front();
        mAnswers.pop_front();
        if (answer) {
            outColor = *answer;
        }
        return answer.has_value();
    }

    std::vector<std::string> prompts;
    std::vector<RGBColor> startColors;

private:
    ColorDialogService* mPrevious;
    std::deque<std::optional<RGBColor>> mAnswers;
};
