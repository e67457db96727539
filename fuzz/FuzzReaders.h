#pragma once
// What the program does with each kind of data that comes from outside (a file, the clipboard, a
// drop, a user's folder), one function a kind: read it, draw what was read into a small port and
// write it back. The fuzz targets call them with generated inputs; the corpus test replays the
// kept inputs through the same functions in the ordinary test run.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace FuzzReaders {

enum class EOutcome { read, refused };

// Once per process, before the first input: the application object (offscreen, no window
// system), the notation fonts, and a private folder for the preferences and resource files.
void Init();

EOutcome ScoreText(const std::uint8_t* data, std::size_t size);    // a score file, opened and saved
EOutcome ScoreRecords(const std::uint8_t* data, std::size_t size); // records dropped or pasted
EOutcome StyledText(const std::uint8_t* data, std::size_t size);   // text flavours pasted
EOutcome Preferences(const std::uint8_t* data, std::size_t size);  // the preferences file
EOutcome Resources(const std::uint8_t* data, std::size_t size);    // a resource override file
EOutcome Pict(const std::uint8_t* data, std::size_t size);         // a PICT picture
EOutcome OldScore(const std::uint8_t* data, std::size_t size);     // an old binary score, imported

struct SReader {
    const char* name; // the corpus folder is tests/data/<name>-fuzz
    EOutcome (*run)(const std::uint8_t*, std::size_t);
};
const std::vector<SReader>& AllReaders();

} // namespace FuzzReaders
