/*
 * Runs the save dialog and keeps the file name rules that go with it. One table of formats, the
 * score's entry first, supplies the picture extensions and the endings that CutExtension takes
 * off. A choice in the popup writes the global gSaveFileType through MyNavEventProc, so
 * AskDesignateFile notes the value beforehand and restores it on cancel.
 */
#include "CFileDesignator.h"

#include "MacRoman.h"
#include "ResourceStore.h"
#include "UFileIdentity.h"
#include "globals.h"

#include <algorithm>

const std::vector<SaveFormat>& ScoreSaveFormats() {
    static const std::vector<SaveFormat> formats = {
        {kScoreFileType, "Kinescriber score", kScoreExtension, "*.ks"},
        {kPICTFileType, "PICT picture", ".pict", "*.pict"},
        {kJPEGFileType, "JPEG picture", ".jpg", "*.jpg"},
        {kPNGFileType, "PNG picture", ".png", "*.png"},
    };
    return formats;
}

bool HasScoreExtension(std::string_view name) {
    return UFileDialogs::ExtensionAt(name, kScoreExtension) != std::string_view::npos;
}

std::string WithScoreExtension(const std::string& name) {
    return HasScoreExtension(name) ? name : name + kScoreExtension;
}

std::string WithoutScoreExtension(const std::string& name) {
    // Without the extension ExtensionAt gives npos, which min turns into the full length, so the
    // name stays whole; "PROBE.KS" is cut at 5.
    return name.substr(0, std::min(name.size(), UFileDialogs::ExtensionAt(name, kScoreExtension)));
}

std::string PictureExtension(OSType type) {
    for (const SaveFormat& format : ScoreSaveFormats()) {
        if (format.type == type && type != kScoreFileType) {
            return format.extension;
        }
    }
    return std::string();
}

void CutExtension(std::string& name) {
    name = UFileDialogs::SwapExtension(name, ScoreSaveFormats(), 0);
}

void MyNavEventProc(OSType chosen) {
    // The score's own type has no picture extension either, so it too ends up as 'TEXT'.
    gSaveFileType = PictureExtension(chosen).empty() ? FourCC("TEXT") : chosen;
}

CFileDesignator::CFileDesignator() {
    Str255 title;
    GetIndString(title, kTitleStrings, 4);
    mRequest.title = MacRomanToUtf8(title.View());
    mRequest.initialFormat = FourCC("????");
}

bool CFileDesignator::AskDesignateFile(const std::string& defaultName) {
    mRequest.proposedName = defaultName;
    mRequest.formatChosen = &MyNavEventProc;
    const OSType typeBefore = gSaveFileType;
    // Drops the file and the replacing flag of an earlier ask.
    mReply = SaveFileReply();
    if (!UFileDialogs::AskSaveFile(mRequest, mReply)) {
        gSaveFileType = typeBefore; // a format chosen and then cancelled changes nothing
        return false;
    }
    return true;
}
