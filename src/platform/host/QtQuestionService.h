#pragma once
// The framework's questions asked with Qt message boxes.

#include "QuestionService.h"

class QtQuestionService final : public QuestionService {
public:
    SaveChangesAnswer AskSaveChanges(std::string_view documentName, bool quitting) override;
};
