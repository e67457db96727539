#include "FileDialogService.h"

#include "UProgramSettings.h"

#include <QDir>

#include <filesystem>

#include <sys/stat.h>

namespace {

FileDialogService* sCurrent = nullptr;

constexpr const char* kLastFolderKey = "fileDialogs/lastFolder";

bool IsFolder(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The folder itself, or the nearest one holding it whose path is UTF-8: the settings keep text, and
// a name that is not UTF-8 would come back from them as another name.
std::string KeepableFolder(std::string folder) {
    while (!FSSpec::IsUtf8(folder)) {
        folder = std::filesystem::path(folder).parent_path().string();
    }
    return folder;
}

// A dialog asked with no start folder, or one that has gone, starts where the user last was.
template <class Request> Request StartingSomewhere(const Request& request) {
    Request started = request;
    if (!IsFolder(started.startFolder)) {
        started.startFolder = UFileDialogs::LastFolder();
    }
    return started;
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

std::string SwapExtension(std::string_view name, const std::vector<SaveFormat>& formats, OSType chosen) {
    std::string result(name);
    for (const SaveFormat& format : formats) {
        const std::string& ext = format.extension;
        if (!ext.empty() && result.size() >= ext.size() &&
            result.compare(result.size() - ext.size(), ext.size(), ext) == 0) {
            result.resize(result.size() - ext.size());
            break;
        }
    }
    for (const SaveFormat& format : formats) {
        if (format.type == chosen) {
            result += format.extension;
            break;
        }
    }
    return result;
}

} // namespace UFileDialogs
