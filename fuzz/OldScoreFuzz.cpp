// libFuzzer target for the import of old binary scores: the input is read as an old score file,
// translated into a score without a window exactly as the score tools import one, and the score
// is written as a save would write it. Any crash, overread, leak or runaway allocation is a
// finding.

#include "../tools/scoretools/ScoreToolSupport.h"

#include "UDeferredDelete.h"

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>

// Text and glyph signs need the font system, which needs an application object; no window
// system is used.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (UInt8 choice : {UInt8(0), UInt8(1)}) {
        std::unique_ptr<CScore> score = ScoreTool::NewScore();
        CFileImport import(score.get());
        import.SetTranslationChoice(choice);
        SOldFileDialogs quiet;
        quiet.tellTooOld = [] {};
        quiet.tellBadSymbol = [](const Str255&) {};
        quiet.tellFailure = [](const std::string&) {};
        import.SetDialogs(quiet);
        try {
            import.ReadOldKSData(data, size, FSSpec{"/fuzz/Input"});
            (void)ScoreTool::SavedScoreBytes(*score);
        } catch (const LException&) {
            // a sign that refuses what it was given ends the import, as in the editor
        }
        score.reset();
        UDeferredDelete::Flush();
    }
    return 0;
}
