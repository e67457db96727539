#pragma once
// The three header lines of a score file: the program's name, the file version and a line of "#"
// that readers skip as a comment. Each line is its characters, a carriage return and a NUL.

#include "CHandleStream.h"

void WriteScoreFileHeader(CHandleStream& stream, SInt32 version);

enum class EScoreFileCheck : SInt16 {
    ok = 0,
    notScoreFile = 1, // the document's file alerts use these numbers
    tooOld = 2,
    tooNew = 3
};
// Reads the first two header lines; the third is a comment that the score's reader skips. Versions
// from 4000 to newestVersion are accepted.
EScoreFileCheck ReadScoreFileHeader(CHandleStream& stream, SInt32 newestVersion, SInt16& outVersion);
const char* ScoreFileCheckText(EScoreFileCheck check);
