#pragma once
// The open and save dialogs. The host shows Qt file dialogs; tests install scripted answers.
// Titles and labels are UTF-8; paths and proposed names are the file system's bytes.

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
    std::string label;     // what files of the format are called ("PNG picture"): the popup, and
                           // the type the dialog gives the files it lists
    std::string extension; // ".png", or empty
    std::string pattern;   // the files listed while it is chosen ("*.png"), shown beside the
                           // label; empty lists every file
};

struct OpenFileRequest {
    std::string title;
    // Decides which files the dialog lists (folders always show); empty lists every file.
    std::function<bool(const FSSpec&)> filter;
    bool allowMultiple = true;
    // What the files the filter lists are called, and the names they mostly have: the dialog's
    // one filter ("Kinescriber score (*.ks)") and the type it gives them. Empty: the desktop's
    // words for every file.
    std::string kindLabel;
    std::string kindPattern;
    // The folder the dialog shows first; empty for the folder last used.
    std::string startFolder;
};

struct SaveFileRequest {
    std::string title;
    std::string proposedName;
    std::vector<SaveFormat> formats; // the popup; no popup when empty
    OSType initialFormat = 0;
    // Told of every choice in the popup, after the name has been changed.
    std::function<void(OSType)> formatChosen;
    // The folder the dialog shows first, with the proposed name; empty for the folder last used.
    std::string startFolder;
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

// Through the installed service; false (cancelled) when none is installed. A request without a
// start folder (or with one that no longer exists) starts in LastFolder(); the folder of the file
// the user chose becomes the folder last used.
bool AskOpenFiles(const OpenFileRequest& request, std::vector<FSSpec>& outFiles);
bool AskSaveFile(const SaveFileRequest& request, SaveFileReply& outReply);

// The folder of the last file opened or saved through a dialog, also of an earlier run; the
// user's home folder before there is one, or when it has gone.
std::string LastFolder();
// Kept as text in the settings: a folder whose path is not UTF-8 is remembered by the nearest folder
// holding it whose path is.
void RememberFolder(const std::string& folder);

// A kind of file as the dialogs show it: "PNG picture (*.png)", or the label alone without a
// pattern.
std::string KindText(const std::string& label, const std::string& pattern);

// The folder a dialog asked to start in shows first: that folder, or LastFolder() where there is
// none or it has gone.
std::string StartFolder(const std::string& folder);

// Where the extension begins in the name when the name ends with it: in any case, and with blanks
// after it aside ("PROBE.KS" and "name.ks " end with ".ks", as a Windows share or a slip leaves
// names). npos when it does not, and for an empty extension.
std::size_t ExtensionAt(std::string_view name, std::string_view extension);

// The name after choosing a format: the first format extension the name ends with is cut (only
// that, as the name writes it), then the chosen format's extension is appended.
std::string SwapExtension(std::string_view name, const std::vector<SaveFormat>& formats, OSType chosen);

// The name the save dialog shows after a choice in its popup: SwapExtension, except that the format
// the dialog started with gives the proposed name back whole while the rest of the name is the
// proposed one's: "PROBE.KS", by way of "PROBE.png", is "PROBE.KS" again, not "PROBE.ks" beside it.
std::string NameForFormat(std::string_view name, const SaveFileRequest& request, OSType chosen);

} // namespace UFileDialogs
