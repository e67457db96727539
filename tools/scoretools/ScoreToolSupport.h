#pragma once
// What the score developer tools share: reading a score file into a headless score and drawing its
// pages.

#include "CFileImport.h"
#include "CScore.h"
#include "CStaff.h"
#include "Geometry.h"
#include "GrafPort.h"
#include "LException.h"
#include "LWindow.h"
#include "MacRoman.h"
#include "QDHost.h"
#include "QuickDraw.h"
#include "ScoreFileFormat.h"
#include "UFileIdentity.h"
#include "UFiles.h"
#include "globals.h"

#include <QImage>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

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

// Why the score file named name (as the user gave it) is refused, in words: "“name” is empty.".
inline std::string Refusal(EScoreFileCheck check, const std::string& name, const ByteBlock& bytes) {
    return "\u201C" + name + "\u201D" + MacRomanToUtf8(ScoreFileRefusalCause(check, bytes));
}

// How far reading a score file came: refused (nothing read), read in part (the file broke off:
// the editor's Open tells it as an error), read with repairs (every record read, some mended or
// dropped, each named in notes: the editor opens it as a new score to be saved under a name), or
// read completely.
enum class EScoreRead : UInt8 { complete, repaired, partial, refused };
struct SScoreRead {
    EScoreRead read = EScoreRead::refused;
    std::string problem;            // one line for a refused or partly read file
    std::vector<std::string> notes; // the repairs, for a file read with them
};

// Reads the bytes of the score file named name into score as the editor's Open reads them, and
// says how far it came.
inline SScoreRead ReadScoreBytesReport(ByteBlock bytes, const std::string& name, CScore& score) {
    SScoreRead result;
    const ByteBlock start(bytes.begin(), bytes.begin() + std::min<std::ptrdiff_t>(std::ssize(bytes), 64));
    CHandleStream stream(std::move(bytes));
    SInt16 version = 0;
    const EScoreFileCheck check = ReadScoreFileHeader(stream, gVersionNumber, version);
    if (check != EScoreFileCheck::ok) {
        result.problem = Refusal(check, name, start);
        return result;
    }
    try {
        const SScoreReadReport report = score.OpenFile(stream, version);
        if (report.Complete()) {
            result.read = EScoreRead::complete;
        } else if (report.endReached && report.error == 0) {
            result.read = EScoreRead::repaired;
            result.notes = report.notes;
        } else {
            result.read = EScoreRead::partial;
            result.problem = name + " " + report.Summary();
        }
    } catch (const LException&) {
        result.problem = Refusal(EScoreFileCheck::noRecords, name, start);
    }
    return result;
}

// Reads the bytes of a score file named name into score. Returns an empty string when they were
// read completely, else a one-line reason (refused: refused is set and nothing was read).
inline std::string ReadScoreBytes(ByteBlock bytes, const std::string& name, CScore& score, bool& refused) {
    const SScoreRead read = ReadScoreBytesReport(std::move(bytes), name, score);
    refused = read.read == EScoreRead::refused;
    if (read.read == EScoreRead::repaired) {
        SScoreReadReport report;
        report.endReached = true;
        report.notes = read.notes;
        return name + " " + report.Summary();
    }
    return read.problem;
}

// The whole file at path, or why it cannot be read ("cannot open “path”: …").
inline bool ReadToolFile(const std::string& path, ByteBlock& bytes, std::string& problem) {
    if (const FileResult read = UFiles::ReadWholeFile(FSSpec{path}, bytes); !read) {
        problem = "cannot open \u201C" + FSSpec::ShownFileName(path) + "\u201D: " + UFiles::Explain(read);
        std::replace(problem.begin(), problem.end(), '\r', ' ');
        return false;
    }
    return true;
}

// Reads path into score as the editor's Open reads it, and says how far it came.
inline SScoreRead ReadScoreFileReport(const std::string& path, CScore& score) {
    SScoreRead result;
    ByteBlock bytes;
    if (!ReadToolFile(path, bytes, result.problem)) {
        return result;
    }
    return ReadScoreBytesReport(std::move(bytes), FSSpec::ShownFileName(path), score);
}

// Reads path into score, as ReadScoreBytes, reading the file as the editor's Open reads it.
inline std::string ReadScoreFile(const std::string& path, CScore& score, bool& refused) {
    refused = true;
    ByteBlock bytes;
    std::string problem;
    if (!ReadToolFile(path, bytes, problem)) {
        return problem;
    }
    return ReadScoreBytes(std::move(bytes), FSSpec::ShownFileName(path), score, refused);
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
        // Walked by index as a view's own Draw walks it, without a copy of the list for every
        // view drawn: drawing adds and removes no panes.
        const TArray<LPane*>& subs = view->GetSubPanes();
        for (ArrayIndexT i = 1; i <= subs.GetCount(); ++i) {
            DrawTree(*subs[i], pageLeft, pageTop);
        }
    }
}

// What of the pages themselves is drawn: as the window shows them (margins, page breaks, headers
// and page numbers), or as paper shows them (headers and page numbers only, as printed).
enum class EPageLook : UInt8 { screen, paper };

// Draws the score's image from (left, top) on into the current port as the score draws itself:
// the pages, every sign, then the staves once more on top.
inline void DrawScore(CScore& score, SInt32 left, SInt32 top, EPageLook look = EPageLook::screen) {
    Rect frame, local;
    score.CalcPortFrameRect(frame);
    score.CalcLocalFrameRect(local);
    SetOrigin(local.left - (frame.left - left), local.top - (frame.top - top));
    SDimension32 size;
    score.GetImageSize(size);
    ClipRect(MakeRect(0, 0, size.width, size.height));
    if (look == EPageLook::screen) {
        score.DrawSelf();
    } else {
        for (SInt32 page = 1; page <= score.GetPageCount(); ++page) {
            score.DrawPaperHeader(SInt16(page));
        }
    }
    for (LPane* sub : score.GetSubPanes()) {
        DrawTree(*sub, left, top);
    }
    for (LPane* sub : score.GetSubPanes()) {
        if (IsExactly<CStaff>(sub)) {
            DrawTree(*sub, left, top);
        }
    }
}

// Page page (from 1, the bottom page) of score drawn as DrawScore draws it.
inline QImage DrawPage(CScore& score, SInt32 page, EPageLook look = EPageLook::screen) {
    const SInt32 width = score.GetPageWidth();
    const SInt32 height = score.GetPageHeight();
    SPoint32 image;
    score.GetImageLocation(image);
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::white);
    std::unique_ptr<GrafPort> port = NewImagePort(picture);
    GrafPtr saved = GetPort();
    SetPort(port.get());
    // Page p holds the image rows from (pages - p) x height on.
    DrawScore(score, image.h, image.v + (score.GetPageCount() - page) * height, look);
    SetPort(saved);
    return picture;
}

// The whole score drawn as DrawScore draws it, page under page.
inline QImage DrawWholeScore(CScore& score, EPageLook look = EPageLook::screen) {
    SDimension32 size;
    score.GetImageSize(size);
    QImage picture(size.width, size.height, QImage::Format_RGB32);
    picture.fill(Qt::white);
    std::unique_ptr<GrafPort> port = NewImagePort(picture);
    GrafPtr saved = GetPort();
    SetPort(port.get());
    SPoint32 image;
    score.GetImageLocation(image);
    DrawScore(score, image.h, image.v, look);
    SetPort(saved);
    return picture;
}

// Whether path starts as an old binary score does (the editor's Open tells them so too).
inline bool IsOldScoreFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::string start(UFileIdentity::kSniffBytes, '\0');
    file.read(start.data(), std::streamsize(start.size()));
    start.resize(std::size_t(file.gcount()));
    const auto* bytes = reinterpret_cast<const UInt8*>(start.data());
    return UFileIdentity::Identify(bytes, start.size()).fdType == kOldScoreFileType;
}

// How an old binary score's symbols are brought in: made into signs, or kept as pictures (the
// two answers of the editor's translation question).
enum class EOldSymbols : UInt8 { translate = 0, keepPictures = 1 };

// Imports the old binary score at path into score as the editor's Open does, with the answer
// to the translation question given. Returns an empty string when the file was read completely,
// else a one-line reason (refused: refused is set and nothing was read).
inline std::string ImportOldScoreFile(const std::string& path, CScore& score, EOldSymbols symbols,
                                      bool& refused) {
    CFileImport import(&score);
    import.SetTranslationChoice(UInt8(symbols));
    std::string told;
    SOldFileDialogs dialogs;
    dialogs.tellTooOld = [&told] { told = "was written by a version too old to be brought in"; };
    dialogs.tellBadSymbol = [&told](const Str255& text) { told = text.ToString(); };
    dialogs.tellFailure = [&told](const std::string& message) { told = message; };
    import.SetDialogs(dialogs);
    const FSSpec file{path};
    try {
        import.ReadOldKSFile(&file);
    } catch (const LException& e) {
        if (told.empty()) {
            told = "could not be brought in: " + UFiles::Explain(UFiles::FailureOf(e));
            std::replace(told.begin(), told.end(), '\r', ' ');
        }
    }
    refused = import.GetScore() == nullptr;
    return told.empty() ? std::string() : FSSpec::ShownFileName(path) + ": " + told;
}

// A score text file or an old binary score, whichever path holds.
inline std::string ReadAnyScoreFile(const std::string& path, CScore& score, EOldSymbols symbols,
                                    bool& refused) {
    if (IsOldScoreFile(path)) {
        return ImportOldScoreFile(path, score, symbols, refused);
    }
    return ReadScoreFile(path, score, refused);
}

// The bytes that the editor's save writes for score.
inline ByteBlock SavedScoreBytes(CScore& score) {
    CHandleStream out;
    WriteScoreFileHeader(out, gVersionNumber);
    score.WriteUnmagnified(out);
    return out.DetachDataHandle();
}

// Takes --translate or --keep-pictures out of the arguments; false when both are given.
inline bool TakeOldSymbolsOption(int& argc, char** argv, EOldSymbols& symbols) {
    int kept = 0;
    int seen = 0;
    symbols = EOldSymbols::translate;
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i > 0 && (arg == "--translate" || arg == "--keep-pictures")) {
            symbols = arg == "--translate" ? EOldSymbols::translate : EOldSymbols::keepPictures;
            ++seen;
            continue;
        }
        argv[kept++] = argv[i];
    }
    argc = kept;
    return seen <= 1;
}

// Writes the file whole through the program's file writer (a full disk leaves any file of that
// name as it was); on failure says why on stderr after the tool's name, and gives false.
inline bool WriteWholeFile(const char* tool, const std::string& path, const void* data, std::size_t size) {
    const FileResult result = UFiles::ReplaceFile(FSSpec{path}, data, size);
    if (!result) {
        std::string why = UFiles::Explain(result);
        std::replace(why.begin(), why.end(), '\r', ' ');
        std::fprintf(stderr, "%s: cannot write %s: %s\n", tool, FSSpec::ShownFileName(path).c_str(),
                     why.c_str());
    }
    return bool(result);
}

// Tells on stderr, once, how a name that is not UTF-8 among the paths is shown and renamed.
inline void NoteOddNames(const char* tool, const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        if (std::string note = FSSpec::OddNameNote(path); !note.empty()) {
            std::replace(note.begin(), note.end(), '\r', ' ');
            std::fprintf(stderr, "%s: %s\n", tool, note.c_str());
            return;
        }
    }
}

} // namespace ScoreTool
