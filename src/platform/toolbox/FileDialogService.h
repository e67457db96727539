#pragma once
// The open and save dialogs. The host shows Qt file dialogs; tests install scripted answers.
// Names and titles are UTF-8.

#include "FSSpec.h"
#include "MacTypes.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// An entry of the save dialog's format popup. Choosing it cuts the extension of any entry from
// the end of the name and appends its own (an empty extension appends nothing).
struct SaveFormat {
    OSType type = 0;
    std::string label;     // shown in the popup
    std::string extension; // ".png", or empty
};

struct OpenFileRequest {
    std::string title;
    // Decides which files the dialog lists (folders always show); empty lists every file.
    std::function<bool(const FSSpec&)> filter;
    bool allowMultiple = true;
};

struct SaveFileRequest {
    std::string title;
    std::string proposedName;
    std::vector<SaveFormat> formats; // the popup; no popup when empty
    OSType initialFormat = 0;
    // Told of every choice in the popup, after the name has been changed.
    std::function<void(OSType)> formatChosen;
};

struct SaveFileReply {
    FSSpec file;
    bool replacing = false; // the user agreed to replace an existing file
    OSType format = 0;      // the popup's choice when the dialog closed
};

class FileDialogService {
public:
    virtual ~FileDialogService() = default;
    // False when the user cancelled.
    virtual bool AskOpenFiles(const OpenFileRequest& request, std::vector<FSSpec>& outFiles) = 0;
    virtual bool AskSaveFile(const SaveFileRequest& request, SaveFileReply& outReply) = 0;

    // The service in use; nullptr means none, and every dialog is cancelled. The caller keeps
    // ownership.
    static void Install(FileDialogService* service);
    static FileDialogService* Current();
};

namespace UFileDialogs {

// Through the installed service; false (cancelled) when none is installed.
bool AskOpenFiles(const OpenFileRequest& request, std::vector<FSSpec>& outFiles);
bool AskSaveFile(const SaveFileRequest& request, SaveFileReply& outReply);

// The name after choosing a format: the first format extension the name ends with is cut (only
// that), then the chosen format's extension is appended.
std::string SwapExtension(std::string_view name, const std::vector<SaveFormat>& formats, OSType chosen);

} // namespace UFileDialogs
