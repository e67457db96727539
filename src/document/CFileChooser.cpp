#include "CFileChooser.h"

#include "CFileDesignator.h"
#include "MacRoman.h"
#include "ResourceStore.h"
#include "UFileIdentity.h"

namespace {
constexpr OSType kScoreCreators[] = {kScoreFileCreator, FourCC("KSRB")};
}

Boolean MyFileFilterProc(const FSSpec& item) {
    FInfo info;
    if (FSpGetFInfo(item, &info) == noErr) {
        for (OSType creator : kScoreCreators) {
            if (info.fdCreator == creator) {
                return true;
            }
        }
        if (info.fdType == kOldScoreFileType) {
            return true;
        }
    }
    // The extension ends in "ks" in any case, blanks after it aside: a score from a Windows share
    // ("PROBE.KS") or saved with a slip ("name.ks ") is listed as the score it is.
    const std::string name = item.Name();
    const std::size_t ks = UFileDialogs::ExtensionAt(name, "ks");
    return ks != std::string::npos && ks > 0 && name.rfind('.', ks - 1) != std::string::npos;
}

CFileChooser::CFileChooser() {
    Str255 title;
    GetIndString(title, kTitleStrings, 3);
    mRequest.title = MacRomanToUtf8(title.View());
    mRequest.filter = [](const FSSpec& file) { return bool(MyFileFilterProc(file)); };
    // Named as the save dialog names them, not as the desktop's file types call ".ks" files.
    const SaveFormat& score = ScoreSaveFormats().front();
    mRequest.kindLabel = score.label;
    mRequest.kindPattern = score.pattern;
}

bool CFileChooser::AskOpenFile() {
    mFiles.clear();
    return UFileDialogs::AskOpenFiles(mRequest, mFiles);
}
