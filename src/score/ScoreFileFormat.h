#pragma once
// The three header lines of a score file: the program's name, the file version and a line of "#"
// that readers skip as a comment. Each line is its characters, a carriage return and a NUL.

#include "CHandleStream.h"

void WriteScoreFileHeader(CHandleStream& stream, SInt32 version);

#include <string>
#include <string_view>

enum class EScoreFileCheck : SInt16 {
    ok = 0,
    notScoreFile = 1,
    tooOld = 2,
    tooNew = 3,
    empty = 4,    // not a byte
    utf16 = 5,    // a score saved as UTF-16 text by a text editor: a form not read
    noRecords = 6 // the header lines and nothing after them (told by the score's reader)
};
// Reads the first two header lines; the third is a comment that the score's reader skips. Versions
// from 4000 to newestVersion are accepted. A file too short to hold the lines is not a score file.
EScoreFileCheck ReadScoreFileHeader(CHandleStream& stream, SInt32 newestVersion, SInt16& outVersion);
const char* ScoreFileCheckText(EScoreFileCheck check);
// Why a file is refused, in words a user reads, to follow the file's quoted name (" is empty."):
// Mac Roman words, while the name stays as the file system holds it. bytes are the file's bytes as
// they came, of which a file that is not a score shows how it begins.
std::string ScoreFileRefusalCause(EScoreFileCheck check, const ByteBlock& bytes);
