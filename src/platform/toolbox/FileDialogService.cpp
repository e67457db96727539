#include "FileDialogService.h"

namespace {
FileDialogService* sCurrent = nullptr;
}

void FileDialogService::Install(FileDialogService* service) {
    sCurrent = service;
}

FileDialogService* FileDialogService::Current() {
    return sCurrent;
}

namespace UFileDialogs {

bool AskOpenFiles(const OpenFileRequest& request, std::vector<FSSpec>& outFiles) {
    outFiles.clear();
    return sCurrent != nullptr && sCurrent->AskOpenFiles(request, outFiles);
}

bool AskSaveFile(const SaveFileRequest& request, SaveFileReply& outReply) {
    return sCurrent != nullptr && sCurrent->AskSaveFile(request, outReply);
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
