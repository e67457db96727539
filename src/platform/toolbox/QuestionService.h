#pragma once
// Questions the framework asks the user on its own account: whether to save a changed document
// before it closes. The host answers with a dialog; tests install scripted answers.

#include "MacTypes.h"

#include <string_view>

enum class SaveChangesAnswer { Save, DontSave, Cancel };

class QuestionService {
public:
    virtual ~QuestionService() = default;
    // documentName is UTF-8, as the window's title shows it; quitting tells whether the program is
    // quitting.
    virtual SaveChangesAnswer AskSaveChanges(std::string_view documentName, bool quitting) = 0;

    // The service in use; nullptr means none, and every question is answered Cancel so that
    // nothing is lost. The caller keeps ownership.
    static void Install(QuestionService* service);
    static QuestionService* Current();
};
