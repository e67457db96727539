#pragma once
// The sign registry: what the score knows of the element kinds without knowing their classes.
// Each kind registers itself from its own source file: the type code of its record with the
// function that reads one, the class ID that window descriptions name with the function that makes
// one, and a small sample element that the tests walk (round trips, damaged data). The score's
// reader, the drop and paste reader and the window-description loader ask the registry.

#include "MacTypes.h"
#include "URegistrar.h"

#include <vector>

class CHandleStream;
class CScore;
class CStretchSymbol;
class CSymbol;
class LView;
struct FSSpec;
struct Picture;

struct SElementReader {
    // Constructs the element from the record's fields (after the type code). The container is
    // the view that will receive it (text signs need it).
    CSymbol* (*read)(CHandleStream& stream, SInt16 version, LView* container) = nullptr;
    // Runs after the element was put into its container: list membership, finishing creation.
    void (*placed)(CScore& score, CSymbol* element) = nullptr;
};

struct SSignKind {
    const char* name = "";     // the class name, for reports and test names
    SInt16 recordCode = -1;    // the type code of its records; -1 when it writes none
    SElementReader reader;     // how a record of that code is read
    ClassIDT classID = 0;      // the class ID window descriptions name it by; 0 when none do
    URegistrar::Creator maker; // makes one from a window description
    // A new small element of the kind, ready to be put into a score (nullptr when the kind can
    // only stand inside another element); the caller owns it.
    CSymbol* (*sample)() = nullptr;
};

// Reads a style-run record (code 30) into a text or rotated text.
using StyleRunReader = void (*)(CSymbol* text, CHandleStream& stream, SInt16 version);

// A drawing tool of the main palette: makes the sign a click or drag with the tool starts (moved:
// whether the mouse moved before the button came up), nullptr when the click makes none.
struct SDrawingTool {
    CStretchSymbol* (*make)(LView* clicked, Boolean moved) = nullptr;
    // Runs once the made sign has been sized and selected.
    void (*finish)(CStretchSymbol* made) = nullptr;
};

// Picture signs made from data dropped or pasted onto a score.
struct SPictureSigns {
    CSymbol* (*fromPicture)(const Picture& picture) = nullptr;
    // A picture file's bytes: a 512-byte header, then picture data.
    CSymbol* (*fromPictureFile)(CHandleStream& file) = nullptr;
    bool (*fileMayHoldPicture)(const FSSpec& file) = nullptr;
    size_t pictureFileHeaderSize = 512;
};

class USignRegistry {
public:
    // A kind registered again under the same record code or class ID replaces the earlier one.
    // Its class ID, if any, is handed to the window-description registrar.
    static void Register(const SSignKind& kind);
    // Every registered kind, in registration order.
    static const std::vector<SSignKind>& Kinds();
    // The kind whose records carry code; nullptr when no kind reads them.
    static const SSignKind* FindByCode(SInt16 code);

    static void SetStyleRunReader(StyleRunReader reader);
    static StyleRunReader GetStyleRunReader();

    static void SetDrawingTool(SInt16 drawingMode, const SDrawingTool& tool);
    static SDrawingTool GetDrawingTool(SInt16 drawingMode);

    static void SetPictureSigns(const SPictureSigns& signs);
    static const SPictureSigns& GetPictureSigns();
};

// Registers a kind while the program starts: a static object of this type in the kind's source
// file is its whole registration.
struct StSignRegistration {
    explicit StSignRegistration(const SSignKind& kind) { USignRegistry::Register(kind); }
    StSignRegistration(const char* name, SInt16 recordCode, SElementReader reader,
                       CSymbol* (*sample)() = nullptr, ClassIDT classID = 0, URegistrar::Creator maker = {});
};

// The reader for a code; an entry without read when no kind reads it.
SElementReader FindElementReader(SInt16 code);
// Tests put a reader of their own in place; returns the entry that was there.
SElementReader SetElementReader(SInt16 code, SElementReader reader);
// Reads a style-run record (code 30) into the text, else into the rotated text; with neither
// (or no reader) the fields stay for the caller's end of record to skip.
void ReadStyleRun(CSymbol* text, CSymbol* rotatedText, CHandleStream& stream, SInt16 version);

// Reads an element of class T from its record, for kinds whose reading constructor is all.
template <class T> CSymbol* ReadElementOf(CHandleStream& stream, SInt16 version, LView*) {
    return new T(stream, version);
}
