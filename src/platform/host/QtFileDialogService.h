#pragma once
// The open and save dialogs as Qt file dialogs (Qt's own widgets, so that the open dialog can
// list files by the program's filter and the save dialog's format popup can change the name).

#include "FileDialogService.h"

class QtFileDialogService final : public FileDialogService {
public:
    bool AskOpenFiles(const OpenFileRequest& request, std::vector<FSSpec>& outFiles) override;
    bool AskSaveFile(const SaveFileRequest& request, SaveFileReply& outReply) override;
};
