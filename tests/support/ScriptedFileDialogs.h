#pragma once
// Answers the open and save dialogs from a script and records what they were asked; installed for
// its lifetime. A dialog with no answer left is cancelled.
//
// Open: the answer is a list of candidate files; the request's filter decides which of them the
// dialog lists, and the listed ones are chosen. Save: popup choices are played in order (each
// changes the shown name as the real popup does), then a folder (the one the dialog started in
// when none is given) and optionally a typed name; an existing file asks "replace?", answered by
// the script.

#include "FileDialogService.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

class ScriptedFileDialogs final : public FileDialogService {
public:
    ScriptedFileDialogs();
    ~ScriptedFileDialogs() override;
    ScriptedFileDialogs(const ScriptedFileDialogs&) = delete;
    ScriptedFileDialogs& operator=(const ScriptedFileDialogs&) = delete;

    void AnswerOpen(std::vector<FSSpec> candidates) { mOpenAnswers.push_back(std::move(candidates)); }

    struct SaveAnswer {
        std::vector<OSType> formatChoices;    // popup choices, in order
        std::string folder;                   // empty: the folder the dialog shows first
        std::optional<std::string> typedName; // replaces the shown name when given
        bool replace = true;                  // the answer to "replace?"
        bool cancel = false;
    };
    void AnswerSave(SaveAnswer answer) { mSaveAnswers.push_back(std::move(answer)); }

    bool AskOpenFiles(const OpenFileRequest& request, std::vector<FSSpec>& outFiles) override;
    bool AskSaveFile(const SaveFileRequest& request, SaveFileReply& outReply) override;

    // What the dialogs showed.
    std::vector<std::string> openTitles;
    std::vector<std::string> startFolders; // every dialog's, open and save, in order
    std::vector<FSSpec> listed;            // files the last open dialog listed
    std::vector<std::string> saveTitles;
    std::vector<std::string> kindsShown;  // the last dialog's kinds of file: "PNG picture (*.png)"
    std::vector<std::string> shownNames;  // the save dialog's name, first and after each choice
    std::vector<FSSpec> replaceQuestions; // files the save dialog asked to replace

private:
    FileDialogService* mPrevious;
    std::deque<std::vector<FSSpec>> mOpenAnswers;
    std::deque<SaveAnswer> mSaveAnswers;
};
