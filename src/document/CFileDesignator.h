#pragma once
// The save dialog for scores and pictures of them. Its format popup offers the score and the
// picture formats; choosing one sets the save type gSaveFileType and gives the name the format's
// extension in place of another picture extension. Cancelling leaves the save type as it was.

#include "FSSpec.h"
#include "FileDialogService.h"

#include <string>
#include <string_view>
#include <vector>

inline constexpr OSType kPICTFileType = FourCC("PICT");
inline constexpr OSType kJPEGFileType = FourCC("JPEG");
inline constexpr OSType kPNGFileType = FourCC("PNGf");
// The end of a score file's name.
inline constexpr const char* kScoreExtension = ".ks";

// Whether the name ends with the score's extension, however the name writes it: "PROBE.KS" and
// "name.ks " (a blank after it) are scores' names as much as "Solo.ks".
bool HasScoreExtension(std::string_view name);
// The name with the score's extension: as it is where it has one, else with ".ks" appended.
std::string WithScoreExtension(const std::string& name);
// The name without the score's extension where it has one ("PROBE.KS" gives "PROBE").
std::string WithoutScoreExtension(const std::string& name);

// The popup's entries, first the score (".ks", listing "*.ks" files), then PICT, JPEG and PNG.
// Choosing one gives the name its extension in place of another's: "Solo.ks" becomes "Solo.png",
// and choosing the score again gives "Solo.ks" back.
const std::vector<SaveFormat>& ScoreSaveFormats();
// ".pict", ".jpg" or ".png" for the picture types; empty for any other, the score's included.
std::string PictureExtension(OSType type);
// Cuts the extension of a score or a picture (".ks", ".pict", ".jpg" or ".png") from the end of
// the name; only that one. What is left is the name that every format's extension is added to.
void CutExtension(std::string& name);
// A choice in the popup: the save type becomes the chosen picture type, or 'TEXT' for anything
// else.
void MyNavEventProc(OSType chosen);

class CFileDesignator {
public:
    static constexpr ResIDT kTitleStrings = 200; // item 4: the default title

    CFileDesignator();
    // The request, for the caller to change before asking (title and popup).
    SaveFileRequest& GetDialogOptions() { return mRequest; }
    // The popup's entry shown first.
    void SetFileType(OSType type) { mRequest.initialFormat = type; }
    // The folder the dialog shows first; without one, the folder last used.
    void SetDefaultLocation(const FSSpec& folder) { mRequest.startFolder = folder.path; }
    // True when a file was designated; cancelling restores the save type.
    bool AskDesignateFile(const std::string& defaultName);
    const FSSpec& GetFileSpec() const { return mReply.file; }
    // Whether the user agreed to replace an existing file.
    bool IsReplacing() const { return mReply.replacing; }

private:
    SaveFileRequest mRequest;
    SaveFileReply mReply;
};
