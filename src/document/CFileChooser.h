#pragma once
// The open dialog for scores: it lists folders, score files (recognised by their first line, or
// by a name whose extension ends in "ks") and old binary score files.

#include "FSSpec.h"
#include "FileDialogService.h"

#include <vector>

// Whether the open dialog lists the file: a score or old score by its contents, or a file whose
// name's extension (after the last point) ends in "ks".
Boolean MyFileFilterProc(const FSSpec& item);

class CFileChooser {
public:
    static constexpr ResIDT kTitleStrings = 200; // item 3: the default title

    CFileChooser();
    // The request, for the caller to change before asking (its title, above all).
    OpenFileRequest& GetDialogOptions() { return mRequest; }
    // True when the user chose one or more files.
    bool AskOpenFile();
    const std::vector<FSSpec>& GetFileDescList() const { return mFiles; }

private:
    OpenFileRequest mRequest;
    std::vector<FSSpec> mFiles;
};
