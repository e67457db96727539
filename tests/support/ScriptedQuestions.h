#pragma once
// Answers the framework's questions from a list and records what was asked; installed for its
// lifetime. An unexpected question is answered Cancel and recorded.

#include "QuestionService.h"

#include <deque>
#include <string>
#include <vector>

class ScriptedQuestions final : public QuestionService {
public:
    ScriptedQuestions();
    ~ScriptedQuestions() override;
    ScriptedQuestions(const ScriptedQuestions&) = delete;
    ScriptedQuestions& operator=(const ScriptedQuestions&) = delete;

    void AnswerNext(SaveChangesAnswer answer) { mAnswers.push_back(answer); }
    // Drops the answers no question took.
    void ForgetAnswers() { mAnswers.clear(); }
    SaveChangesAnswer AskSaveChanges(std::string_view documentName, bool quitting) override;

    struct Asked {
        std::string documentName;
        bool quitting;
    };
    const std::vector<Asked>& Questions() const { return mAsked; }

private:
    QuestionService* mPrevious;
    std::deque<SaveChangesAnswer> mAnswers;
    std::vector<Asked> mAsked;
};
