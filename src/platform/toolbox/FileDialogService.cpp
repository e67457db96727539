/*
 * Runs the open and save dialogs through the installed service and remembers the folder of an
 * accepted choice in the program settings. A dialog starts in the requested folder if it exists,
 * else in the remembered one, else in the home folder. The rest works on file names: finding an
 * extension, and swapping it when the user picks another save format.
 */
#include "FileDialogService.h"

#include "UProgramSettings.h"

#include <QDir>

#include <filesystem>

#include <sys/stat.h>

namespace {

FileDialogService* sCurrent = nullptr;

constexpr const char* kLastFolderKey = "fileDialogs/lastFolder";

// Links are followed, so a link to a folder counts; a path that cannot be examined does not.
bool IsFolder(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The folder itself, or the nearest one holding it whose path is UTF-8: the settings keep text, and
// a name that is not UTF-8 would come back from them as another name.
std::string KeepableFolder(std::string folder) {
    // The loop ends because the path shrinks to the root or to nothing, and both pass as UTF-8.
    // /home/K\xF6ln/Songs is kept as /home.
    while (!FSSpec::IsUtf8(folder)) {
        folder = std::filesystem::path(folder).parent_path().string();
    }
    return folder;
}

// A dialog asked with no start folder, or one that has gone, starts where the user last was.
template <class Request> Request StartingSomewhere(const Request& request) {
    Request started = request;
    started.startFolder = UFileDialogs::StartFolder(started.startFolder);
    return started;
}

// Leaves bytes outside A to Z alone, so UTF-8 characters stay whole and the locale plays no part.
char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

} // namespace

void FileDialogService::Install(FileDialogService* service) {
    sCurrent = service;
}

FileDialogService* FileDialogService::Current() {
    return sCurrent;
}

namespace UFileDialogs {

bool AskOpenFiles(const OpenFileRequest& request, std::vector<FSSpec>& outFiles) {
    // Cleared even when no service is installed, so files from an earlier call do not linger.
    outFiles.clear();
    if (sCurrent == nullptr || !sCurrent->AskOpenFiles(StartingSomewhere(request), outFiles)) {
        return false;
    }
    if (!outFiles.empty()) {
        RememberFolder(outFiles.front().Folder());
    }
    return true;
}

bool AskSaveFile(const SaveFileRequest& request, SaveFileReply& outReply) {
    if (sCurrent == nullptr || !sCurrent->AskSaveFile(StartingSomewhere(request), outReply)) {
        return false;
    }
    RememberFolder(outReply.file.Folder());
    return true;
}

std::string LastFolder() {
    const std::string folder = UProgramSettings::Get(kLastFolderKey);
    // The remembered folder may have gone since it was stored.
    return IsFolder(folder) ? folder : QDir::homePath().toStdString();
}

void RememberFolder(const std::string& chosen) {
    const std::string folder = KeepableFolder(chosen);
    if (!folder.empty() && folder != UProgramSettings::Get(kLastFolderKey)) {
        UProgramSettings::Set(kLastFolderKey, folder);
    }
}

std::string KindText(const std::string& label, const std::string& pattern) {
    return pattern.empty() ? label : label + " (" + pattern + ")";
}

std::string StartFolder(const std::string& folder) {
    return IsFolder(folder) ? folder : LastFolder();
}

// Ignores ASCII case and trailing spaces: in "Solo.KS  " the extension ".ks" is found at 4. An
// empty extension is never found.
std::size_t ExtensionAt(std::string_view name, std::string_view extension) {
    std::size_t end = name.size();
    while (end > 0 && name[end - 1] == ' ') {
        --end;
    }
    if (extension.empty() || end < extension.size()) {
        return std::string_view::npos;
    }
    const std::size_t at = end - extension.size();
    for (std::size_t i = 0; i < extension.size(); ++i) {
        if (LowerAscii(name[at + i]) != LowerAscii(extension[i])) {
            return std::string_view::npos;
        }
    }
    return at;
}

std::string SwapExtension(std::string_view name, const std::vector<SaveFormat>& formats, OSType chosen) {
    std::string result(name);
    for (const SaveFormat& format : formats) {
        if (const std::size_t at = ExtensionAt(result, format.extension); at != std::string_view::npos) {
            // Cutting here also drops trailing spaces. Only the first matching format's extension
            // goes, and only once.
            result.resize(at);
            break;
        }
    }
    // When no format has the chosen type, the name stays without an extension.
    for (const SaveFormat& format : formats) {
        if (format.type == chosen) {
            result += format.extension;
            break;
        }
    }
    return result;
}

std::string NameForFormat(std::string_view name, const SaveFileRequest& request, OSType chosen) {
    // With no format of type 0, this gives the name stripped of its extension.
    const auto rest = [&request](std::string_view n) { return SwapExtension(n, request.formats, 0); };
    // Back at the initial format with the rest unchanged, the proposed name returns exactly. With
    // formats .ks and .mid, "Solo.KS" becomes "Solo.mid" and then "Solo.KS" again, not "Solo.ks".
    if (chosen == request.initialFormat && !request.proposedName.empty() &&
        rest(name) == rest(request.proposedName)) {
        return request.proposedName;
    }
    return SwapExtension(name, request.formats, chosen);
}

} // namespace UFileDialogs
