/*
 * Hands a buffer of bytes to one of the program's readers and reports whether it was read or
 * refused. Init comes first: the readers rely on its application object, fonts and temporary
 * folder. Scores, pasted text and pictures are then drawn into one small shared image, and what
 * was read is written out again with the result thrown away, because running that code is the
 * point. The functions share process-wide state such as the globals, the current port, the
 * installed scrap and the files in the folder, so calls must follow one another and not overlap.
 * AllReaders gives callers the functions by name.
 */
#include "FuzzReaders.h"

#include "../tools/scoretools/ScoreToolSupport.h"

#include "CFileImport.h"
#include "CPreferencesFile.h"
#include "GrafPort.h"
#include "LException.h"
#include "PictReader.h"
#include "PictWriter.h"
#include "PreferencesStore.h"
#include "QDHost.h"
#include "QuickDraw.h"
#include "ResourceStore.h"
#include "UDeferredDelete.h"
#include "UNotationFonts.h"
#include "WASTE.h"
#include "WEScrap.h"
#include "globals.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <array>
#include <memory>

namespace FuzzReaders {

namespace {

// Every drawing goes into one small image: enough to run the drawing code over what was read
// without paying for whole pages.
constexpr int kPortSide = 96;

// Created on the first call and shared from then on, so Init and the readers that write files see
// the same directory. QTemporaryDir removes it when the static is destroyed at exit.
QTemporaryDir& Folder() {
    static QTemporaryDir folder;
    return folder;
}

// The image is static, so calls reuse one buffer and each starts by painting it white. A draw that
// called this function again would wipe the outer drawing.
template <class F> void DrawIntoSmallPort(F draw) {
    static QImage image(kPortSide, kPortSide, QImage::Format_RGB32);
    image.fill(0xFFFFFFFFu);
    std::unique_ptr<GrafPort> port = NewImagePort(image);
    GrafPtr saved = GetPort();
    SetPort(port.get());
    draw();
    // Put back while port is still alive. It is destroyed at the closing brace, and the current
    // port would otherwise refer to a dead object.
    SetPort(saved);
}

void DrawAndSave(CScore& score) {
    DrawIntoSmallPort([&score] {
        SPoint32 image;
        score.GetImageLocation(image);
        ScoreTool::DrawScore(score, image.h, image.v);
    });
    (void)ScoreTool::SavedScoreBytes(score);
}

// Splits data into its parts: each part is a two-byte big-endian length and that many bytes (cut
// at the end of the data).
std::vector<ByteBlock> Parts(const std::uint8_t* data, std::size_t size, std::size_t most) {
    // Four bytes 00 03 41 42 announce three bytes but hold two: length becomes min(3, 4 - 0 - 2) =
    // 2, the part is 41 42, and i ends at 4.
    std::vector<ByteBlock> parts;
    std::size_t i = 0;
    // Two bytes must remain for a length, which also keeps size - i - 2 from wrapping below zero.
    // A single byte left over is ignored. A length of zero yields an empty part that still counts
    // towards most, and i grows by at least 2, so the loop ends.
    while (i + 2 <= size && parts.size() < most) {
        const std::size_t length =
            std::min<std::size_t>((std::size_t(data[i]) << 8) | data[i + 1], size - i - 2);
        parts.emplace_back(data + i + 2, data + i + 2 + length);
        i += 2 + length;
    }
    return parts;
}

void WriteFile(const QString& path, const std::uint8_t* data, std::size_t size) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // Truncating matters because the same path is used for many inputs: a shorter one must not
    // keep the tail of a longer one. If the file cannot be opened, nothing is written and the
    // caller is not told.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
}

} // namespace

void Init() {
    // QApplication keeps references to argc and argv, so they must live as long as it does.
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    // Qt picks its platform plugin while the application object is constructed, so this has to be
    // set before that.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A host that already has an application object keeps it, since Qt allows only one.
    if (QCoreApplication::instance() == nullptr) {
        // Never destroyed: the fuzzer ends the process with exit(), and an application object
        // torn down among the exit handlers finds Qt's thread storage already gone.
        static QApplication* app = new QApplication(argc, argv);
        (void)app;
    }
    // Follows the application object, which the font system needs.
    UNotationFonts::Activate();
    // Both folders lie in the temporary directory, which keeps generated files apart from a user's
    // own. The name "resources" must stay the same as in Resources, which writes its files there.
    PreferencesStore::SetFolder(Folder().filePath(QStringLiteral("config")).toStdString());
    ResourceStore::AddSearchFolder(Folder().filePath(QStringLiteral("resources")).toStdString());
}

EOutcome ScoreText(const std::uint8_t* data, std::size_t size) {
    // Starts from fresh globals so that the outcome depends on this input and not on the one
    // before it.
    ResetGlobals();
    std::unique_ptr<CScore> score = ScoreTool::NewScore();
    bool refused = false;
    ScoreTool::ReadScoreBytes(ByteBlock(data, data + size), "input", *score, refused);
    // Only a refusal reported through the flag ends the run early. An exception is not caught here
    // and leaves the function.
    if (refused) {
        return EOutcome::refused;
    }
    DrawAndSave(*score);
    return EOutcome::read;
}

EOutcome ScoreRecords(const std::uint8_t* data, std::size_t size) {
    ResetGlobals();
    std::unique_ptr<CScore> score = ScoreTool::NewScore();
    Rect bounds = MakeRect(50, 50, 150, 150);
    std::vector<CSymbol*> placed;
    try {
        placed = score->ReadDroppedRecords(ByteBlock(data, data + size), bounds);
    } catch (const LException&) {
        return EOutcome::refused;
    }
    DrawAndSave(*score);
    // A read that throws nothing but places no symbol counts as refused, though the score has been
    // drawn and saved by then.
    return placed.empty() ? EOutcome::refused : EOutcome::read;
}

EOutcome StyledText(const std::uint8_t* data, std::size_t size) {
    // The parts, in order: the characters, then the style scrap, font table, paragraph formats,
    // ruler table, character formats and style table, as a paste finds them on the clipboard.
    static constexpr std::array<FlavorType, 7> kFlavours = {kTypeText,       kTypeStyles,     kTypeFontTable,
                                                            kTypeParaFormat, kTypeRulerTable, kTypeCharFormat,
                                                            kTypeStyleTable};
    // Capped at the number of flavours, so that the index into kFlavours below stays in range.
    const std::vector<ByteBlock> parts = Parts(data, size, kFlavours.size());
    if (parts.empty()) {
        return EOutcome::refused;
    }
    WEMemoryScrap scrap;
    // Flavours are matched by position: two parts give characters and a style scrap and leave the
    // other five out. A zero-length part puts an empty flavour and keeps the later ones in their
    // places.
    for (std::size_t i = 0; i < parts.size(); ++i) {
        scrap.Put(kFlavours[i], parts[i]);
    }
    WEScrap::Install(&scrap);
    LongRect dest{0, 0, 0, kPortSide};
    LongRect view{0, 0, kPortSide, kPortSide};
    WEReference we = nullptr;
    EOutcome outcome = EOutcome::refused;
    // weFUndo is a bit number, hence the shift. The feature is switched on so that WEUndo below
    // has the paste to take back.
    if (WENew(&dest, &view, UInt32(1) << weFUndo, &we) == noErr) {
        if (WEPaste(we) == noErr) {
            outcome = EOutcome::read;
            DrawIntoSmallPort([we] { WEUpdate(nullptr, we); });
            // The largest signed 32-bit end selects the text whatever its length, so the copy
            // covers everything pasted.
            WESetSelection(0, 0x7FFFFFFF, we);
            WECopy(we); // every flavour written back
            WEUndo(we);
        }
        WEDispose(we);
    }
    // scrap is a local object, so it must be uninstalled before the function returns.
    WEScrap::Install(nullptr);
    return outcome;
}

EOutcome Preferences(const std::uint8_t* data, std::size_t size) {
    ResetGlobals();
    // Both flags are set after ResetGlobals so that the reset cannot overwrite them.
    gSavePalettePosition = true;
    gSavePaletteOpenStatus = true;
    PreferencesStore store(CPreferencesFile::kPrefFileName);
    WriteFile(QString::fromStdString(store.GetFile().path), data, size);
    // The local store supplies the path and decides whether the file can be read at all. The
    // CPreferencesFile calls below are not given it.
    if (!store.Read()) {
        return EOutcome::refused;
    }
    CPreferencesFile::ReadPreferences();
    CPreferencesFile::WritePreferences();
    return EOutcome::read;
}

EOutcome Resources(const std::uint8_t* data, std::size_t size) {
    // The first byte picks the resource the file stands for; the rest is the file.
    if (size == 0) {
        return EOutcome::refused;
    }
    struct SKind {
        OSType type;
        ResIDT id;
        bool (*get)(ResIDT);
    };
    static const std::array<SKind, 8> kinds = {{
        {FourCC("MENU"), 128, [](ResIDT id) { return ResourceStore::GetMenu(id).has_value(); }},
        {FourCC("MBAR"), 128, [](ResIDT id) { return ResourceStore::GetMenuBar(id).has_value(); }},
        {FourCC("STR#"), 128, [](ResIDT id) { return ResourceStore::GetStringList(id).has_value(); }},
        {FourCC("Txtr"), 128, [](ResIDT id) { return ResourceStore::GetTextTraits(id).has_value(); }},
        {FourCC("RidL"), 128, [](ResIDT id) { return ResourceStore::GetListenerLinks(id).has_value(); }},
        {FourCC("PAT "), 128, [](ResIDT id) { return ResourceStore::GetPattern(id).has_value(); }},
        {FourCC("CURS"), 128, [](ResIDT id) { return ResourceStore::GetCursor(id).has_value(); }},
        {FourCC("TEXT"), 128, [](ResIDT id) { return ResourceStore::GetText(id).has_value(); }},
    }};
    // A first byte of 10 gives 10 % 8 = 2, the string list. Adding or reordering kinds changes
    // which resource an existing input stands for.
    const SKind& kind = kinds[data[0] % kinds.size()];
    const std::string folder = Folder().filePath(QStringLiteral("resources")).toStdString();
    const std::string path = folder + "/" + ResourceStore::TypeFolderName(kind.type) + "/" +
                             std::to_string(kind.id) + (kind.type == FourCC("TEXT") ? ".txt" : ".json");
    // An input of one byte writes an empty file.
    WriteFile(QString::fromStdString(path), data + 1, size - 1);
    // Flushed once the new file is in place, so that the lookup is not answered from an earlier
    // input, and again after the file is removed.
    ResourceStore::Flush();
    bool found = false;
    try {
        found = kind.get(kind.id);
    } catch (const LException&) {
        found = false;
    }
    QFile::remove(QString::fromStdString(path));
    ResourceStore::Flush();
    return found ? EOutcome::read : EOutcome::refused;
}

EOutcome OldScore(const std::uint8_t* data, std::size_t size) {
    // Both answers to the translation question: signs made, and symbols kept as pictures.
    EOutcome outcome = EOutcome::refused;
    // One successful pass is enough for the outcome to be read; a failure in the other pass does
    // not turn it back.
    for (UInt8 choice : {UInt8(0), UInt8(1)}) {
        ResetGlobals();
        std::unique_ptr<CScore> score = ScoreTool::NewScore();
        {
            // The inner block ends the importer, which was given a bare pointer to the score,
            // before the score is deleted.
            CFileImport import(score.get());
            import.SetTranslationChoice(choice);
            bool told = false;
            SOldFileDialogs quiet;
            quiet.tellTooOld = [&told] { told = true; };
            quiet.tellBadSymbol = [](const Str255&) {};
            quiet.tellFailure = [&told](const std::string&) { told = true; };
            import.SetDialogs(quiet);
            try {
                // A failure can come back as an error code or through a dialog callback, so both
                // are checked. A bad symbol alone does not count as a failure.
                if (import.ReadOldKSData(data, size, FSSpec{"/fuzz/Input"}) == noErr && !told) {
                    outcome = EOutcome::read;
                }
                // Runs after a failed import too, so a partly filled score is also drawn and
                // saved.
                DrawAndSave(*score);
            } catch (const LException&) {
                // a sign that refuses what it was given ends the import, as in the editor
            }
        }
        score.reset();
        // Comes after the score is deleted, so that deletions it put off are done in this pass and
        // do not pile up over the inputs.
        UDeferredDelete::Flush();
    }
    return outcome;
}

EOutcome Pict(const std::uint8_t* data, std::size_t size) {
    OSErr err = noErr;
    const auto pic = PictReader::Read(data, size, &err);
    if (!pic) {
        return EOutcome::refused;
    }
    DrawIntoSmallPort([&pic] {
        // Rect lists top, left, bottom, right: 48 high and 64 wide, which fits inside the 96-pixel
        // port.
        const Rect dst{0, 0, 48, 64};
        DrawPicture(pic.get(), &dst);
    });
    try {
        (void)PictWriter::Write(*pic);
    } catch (const LException&) {
        // pictures too complex for PICT's 16-bit sizes are refused, which is fine
    }
    return EOutcome::read;
}

const std::vector<SReader>& AllReaders() {
    // Built on the first call and kept, so the returned reference stays valid. A name also selects
    // the corpus folder, so the two must be renamed together.
    static const std::vector<SReader> readers = {
        {"score", &ScoreText},         {"records", &ScoreRecords}, {"styled-text", &StyledText},
        {"preferences", &Preferences}, {"resources", &Resources},  {"pict", &Pict},
        {"old-score", &OldScore},
    };
    return readers;
}

} // namespace FuzzReaders
