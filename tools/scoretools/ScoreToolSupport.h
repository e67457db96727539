#pragma once
// What the score developer tools share: reading a score file into a headless score.

#include "CScore.h"
#include "LException.h"
#include "LWindow.h"
#include "ScoreFileFormat.h"
#include "globals.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace ScoreTool {

// A score that belongs to no window; its frame is one page at its top-left corner.
inline std::unique_ptr<CScore> NewScore() {
    SPaneInfo pane;
    pane.width = gDefaultPageWidth;
    pane.height = gDefaultPageHeight;
    SViewInfo view;
    view.imageSize = {gDefaultPageWidth, gDefaultPageHeight};
    auto score = std::make_unique<CScore>(nullptr, pane, view);
    score->FinishCreate();
    return score;
}

// Reads path into score. Returns an empty string when the file was read completely, else a
// one-line reason (refused: refused is set and nothing was read).
inline std::string ReadScoreFile(const std::string& path, CScore& score, bool& refused) {
    refused = true;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return "cannot open " + path;
    }
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    CHandleStream stream(ByteBlock(bytes.begin(), bytes.end()));
    SInt16 version = 0;
    try {
        const EScoreFileCheck check = ReadScoreFileHeader(stream, gVersionNumber, version);
        if (check != EScoreFileCheck::ok) {
            return path + " is " + ScoreFileCheckText(check);
        }
        refused = false;
        const SScoreReadReport report = score.OpenFile(stream, version);
        return report.Complete() ? std::string() : path + " " + report.Summary();
    } catch (const LException& e) {
        return path + " holds no score (" + e.what() + ")";
    }
}

} // namespace ScoreTool
