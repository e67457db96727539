/*
 * Records each question before looking for an answer, hands out queued answers in the order they
 * were added, and puts the previous service back on destruction.
 */
#include "ScriptedQuestions.h"

ScriptedQuestions::ScriptedQuestions() : mPrevious(QuestionService::Current()) {
    QuestionService::Install(this);
}

ScriptedQuestions::~ScriptedQuestions() {
    QuestionService::Install(mPrevious);
}

SaveChangesAnswer ScriptedQuestions::AskSaveChanges(std::string_view documentName, bool quitting) {
    mAsked.push_back({std::string(documentName), quitting});
    if (mAnswers.empty()) {
        return SaveChangesAnswer::Cancel;
    }
    const SaveChangesAnswer answer = mAnswers.front();
    mAnswers.pop_front();
    return answer;
}
