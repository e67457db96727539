#pragma once
// What the score developer tools share: reading a score file into a headless score.

#include "CScore.h"
#include "CStaff.h"
#include "Geometry.h"
#include "LException.h"
#include "LWindow.h"
#include "QuickDraw.h"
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

// Reads the bytes of a score file named name into score. Returns an empty string when they were
// read completely, else a one-line reason (refused: refused is set and nothing was read).
inline std::string ReadScoreBytes(ByteBlock bytes, const std::string& name, CScore& score, bool& refused) {
    refused = true;
    CHandleStream stream(std::move(bytes));
    SInt16 version = 0;
    try {
        const EScoreFileCheck check = ReadScoreFileHeader(stream, gVersionNumber, version);
        if (check != EScoreFileCheck::ok) {
            return name + " is " + ScoreFileCheckText(check);
        }
        refused = false;
        const SScoreReadReport report = score.OpenFile(stream, version);
        return report.Complete() ? std::string() : name + " " + report.Summary();
    } catch (const LException& e) {
        return name + " holds no score (" + e.what() + ")";
    }
}

// Reads path into score, as ReadScoreBytes.
inline std::string ReadScoreFile(const std::string& path, CScore& score, bool& refused) {
    refused = true;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return "cannot open " + path;
    }
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return ReadScoreBytes(ByteBlock(bytes.begin(), bytes.end()), path, score, refused);
}

// Draws pane and everything in it into the current port, whose top-left pixel shows the point
// (pageLeft, pageTop) of the port the panes are laid out in.
inline void DrawTree(LPane& pane, SInt32 pageLeft, SInt32 pageTop) {
    if (!pane.IsVisible()) {
        return;
    }
    Rect port, local;
    pane.CalcPortFrameRect(port);
    pane.CalcLocalFrameRect(local);
    SetOrigin(local.left - (port.left - pageLeft), local.top - (port.top - pageTop));
    ClipRect(local);
    pane.DrawSelf();
    if (auto* view = dynamic_cast<LView*>(&pane)) {
        const TArray<LPane*> subs = view->GetSubPanes();
        for (LPane* sub : subs) {
            DrawTree(*sub, pageLeft, pageTop);
        }
    }
}

// Draws the score's image from (left, top) on into the current port as the score draws itself:
// the pages (margins, page breaks, headers, page numbers), every sign, then the staves once more
// on top.
inline void DrawScore(CScore& score, SInt32 left, SInt32 top) {
    Rect frame, local;
    score.CalcPortFrameRect(frame);
    score.CalcLocalFrameRect(local);
    SetOrigin(local.left - (frame.left - left), local.top - (frame.top - top));
    SDimension32 size;
    score.GetImageSize(size);
    ClipRect(MakeRect(0, 0, size.width, size.height));
    score.DrawSelf();
    for (LPane* sub : score.GetSubPanes()) {
        DrawTree(*sub, left, top);
    }
    for (LPane* sub : score.GetSubPanes()) {
        if (IsExactly<CStaff>(sub)) {
            DrawTree(*sub, left, top);
        }
    }
}

} // namespace ScoreTool
