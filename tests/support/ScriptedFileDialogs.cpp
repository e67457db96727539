/*
 * Plays queued answers to the file dialogs and writes down what each request would have shown. An
 * open dialog uses up one answer, while a save dialog may use several, because a refused
 * replacement goes back for the next one. The output parameters are left alone when no answer is
 * queued.
 */
#include "ScriptedFileDialogs.h"

#include "UFiles.h"

ScriptedFileDialogs::ScriptedFileDialogs() : mPrevious(FileDialogService::Current()) {
    FileDialogService::Install(this);
}

ScriptedFileDialogs::~ScriptedFileDialogs() {
    FileDialogService::Install(mPrevious);
}

bool ScriptedFileDialogs::AskOpenFiles(const OpenFileRequest& request, std::vector<FSSpec>& outFiles) {
    openTitles.push_back(request.title);
    startFolders.push_back(request.startFolder);
    kindsShown.clear();
    if (!request.kindLabel.empty()) {
        kindsShown.push_back(UFileDialogs::KindText(request.kindLabel, request.kindPattern));
    }
    listed.clear();
    if (mOpenAnswers.empty()) {
        return false;
    }
    const std::vector<FSSpec> candidates = std::move(mOpenAnswers.front());
    mOpenAnswers.pop_front();
    for (const FSSpec& file : candidates) {
        // A request without a filter lists all the candidates.
        if (!request.filter || request.filter(file)) {
            listed.push_back(file);
        }
    }
    outFiles = listed;
    // Only the result is cut to the first file; listed keeps the others, since the dialog showed
    // them.
    if (!request.allowMultiple && outFiles.size() > 1) {
        outFiles.resize(1);
    }
    // An answer whose candidates are all filtered out is used up and ends like a cancel.
    return !outFiles.empty();
}

bool ScriptedFileDialogs::AskSaveFile(const SaveFileRequest& request, SaveFileReply& outReply) {
    saveTitles.push_back(request.title);
    startFolders.push_back(request.startFolder);
    kindsShown.clear();
    for (const SaveFormat& f : request.formats) {
        kindsShown.push_back(UFileDialogs::KindText(f.label, f.pattern));
    }
    std::string name = request.proposedName;
    OSType format = request.initialFormat;
    shownNames.push_back(name);
    // Name and format outlive a round: after typed name "a" with replace false, an answer without
    // a typed name starts again from "a".
    while (!mSaveAnswers.empty()) {
        const SaveAnswer answer = std::move(mSaveAnswers.front());
        mSaveAnswers.pop_front();
        for (OSType choice : answer.formatChoices) {
            name = UFileDialogs::NameForFormat(name, request, choice);
            format = choice;
            shownNames.push_back(name);
            if (request.formatChosen) {
                request.formatChosen(choice);
            }
        }
        // Checked after the popup choices, so formatChosen has been called for them even when the
        // dialog is then cancelled.
        if (answer.cancel) {
            return false;
        }
        if (answer.typedName) {
            name = *answer.typedName;
        }
        const FSSpec file{(answer.folder.empty() ? request.startFolder : answer.folder) + "/" + name};
        const bool exists = UFiles::FileExists(file);
        if (exists) {
            replaceQuestions.push_back(file);
            if (!answer.replace) {
                continue; // back in the dialog: the next answer goes on from here
            }
        }
        outReply = SaveFileReply{file, exists, format};
        return true;
    }
    // Also reached when a replacement was refused and no further answer is queued.
    return false;
}
