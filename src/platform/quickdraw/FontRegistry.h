#pragma once
// Font families and their numbers. Drawing, signs and styles hold a family by number; files hold
// it by name; the preferences hold the default text style's number. So a family's number depends
// only on its name: the classic number for a classic family name, otherwise a hash of the name
// (case-folded) in a range above every classic number. Two families whose hashes meet are told
// apart by probing in the order of their names, which keeps the result independent of the order in
// which fonts were activated.
//
// Names here are Mac Roman bytes, as the program keeps them; the font system's names are converted
// at this edge.

#include "MacTypes.h"

#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

enum : SInt16 {
    systemFont = 0, // the window system's font
    applFont = 1,   // the application's default font
};

// The font manager's answer for a name that no family has.
inline constexpr SInt16 kInvalidFontFamily = -1;
inline constexpr OSStatus kFMInvalidFontFamilyErr = -985;

class FontRegistry {
public:
    // The first and last number a hashed family can have.
    static constexpr SInt16 kFirstHashedNumber = 1024;
    static constexpr SInt16 kLastHashedNumber = 32767;

    // Results of activating the font files of a folder.
    struct SActivation {
        std::vector<std::string> families; // Mac Roman names the files brought, in file order
        std::vector<std::string> failures; // paths of files the font system refused
    };

    FontRegistry() = default;

    // The registry of this process, kept in step with the font system (system fonts, the
    // program's notation fonts, which it activates before its first answer, and the fonts
    // activated below).
    static FontRegistry& Shared();

    // Activates for this process every font file (.ttf, .otf, .ttc, .otc, .pfb, .pfa) directly in
    // folder, in name order. A file that fails is skipped and reported to the debugging output.
    // The folder's path is UTF-8.
    static SActivation ActivateFolder(const std::string& folder);
    // Counts the activations so far: what was resolved under an older count may resolve otherwise now.
    static size_t ActivationGeneration() { return sGeneration; }

    // Numbers the families not yet known (UTF-8 names as the font system gives them). One call
    // numbers its families in the order of their names, whatever order they come in; families
    // known before keep their numbers.
    void AddFamilies(const std::vector<std::string>& utf8Names);

    // True when a family has this name; letter case is ignored, as the font system does.
    bool HasFamily(std::string_view name);
    // True when a family has exactly this name.
    bool HasFamilyExact(std::string_view name);

    // The family's number; 0 (the system font) when no family has the name.
    SInt16 GetFNum(std::string_view name);
    // The family's name; empty when the number is not a family. 0 and 1 name the system and the
    // application font.
    std::string GetFontName(SInt16 number);
    // The same name as a counted string (at most 255 bytes), made without a string of its own
    // for a numbered family: a score's save asks for the font name of every style run.
    void GetCountedFontName(SInt16 number, unsigned char* counted);

    // The UTF-8 family name the font system should draw a number with: 0, 1, and a number that is
    // not a family give the system or the application font's family.
    std::string DrawingFamily(SInt16 number);
    // Counts the changes of what DrawingFamily answers (families numbered, fonts activated, another
    // application): an answer kept with this count holds until the count moves.
    size_t DrawingFamiliesVersion();

    // True when the family (UTF-8) is a symbol font: one of the notation families, or a family
    // the font system supports for no writing system but symbols. Symbol fonts take byte b as
    // code point U+F000 + b.
    static bool IsSymbolFamily(const std::string& utf8Name);

    // Every known family's Mac Roman name, in name order.
    std::vector<std::string> Families();

    // The number a family name gets when no other family's hash meets it.
    static SInt16 BaseNumber(std::string_view utf8Name);
    // The classic number of a classic family name (letter case ignored), or -1.
    static SInt16 ClassicNumber(std::string_view utf8Name);

private:
    struct SFamily {
        std::string utf8;
        std::string macRoman;
    };

    // Brings the shared registry up to date with the font system; nothing for other registries.
    void Sync();
    // The number of the family with this name, or 0.
    SInt16 Find(std::string_view name, bool exact);
    // The Mac Roman name the registry keeps for a numbered family, or null.
    const std::string* KeptName(SInt16 number);

    bool mShared = false;
    bool mNotationFontsAsked = false; // the program's own families activated (Sync)
    size_t mSeenGeneration = 0;
    std::map<SInt16, SFamily> mByNumber;
    std::set<std::string> mKnownUtf8;
    std::map<std::string, SInt16, std::less<>> mByMacRoman; // exact Mac Roman name -> number
    std::map<std::string, SInt16> mByFolded; // case-folded UTF-8 name -> number (first one wins)
    // The last few names looked up and their answers, until families are added: a score asks
    // for the same few names sign after sign, often turn about (a text's plain and bold runs in
    // two families).
    struct SLastFind {
        std::string name;
        bool exact = false;
        SInt16 number = 0;
    };
    static constexpr size_t kLastFinds = 4;
    std::array<SLastFind, kLastFinds> mLastFinds;
    size_t mLastFindCount = 0; // the places in use
    size_t mNextLastFind = 0;  // the place the next name takes
    // The families standing in for the application font and for numbers of no family, as the
    // font system named them under the activation and application they were asked under: text
    // in those fonts asks for them at every run it measures.
    struct SStandIns {
        std::string applFamily;
        std::string systemFamily;
        size_t generation = 0;
        const void* application = nullptr;
    };
    std::optional<SStandIns> mStandIns;
    // What DrawingFamiliesVersion counts, and the activation and application it last saw.
    size_t mDrawingVersion = 0;
    size_t mDrawingGeneration = 0;
    const void* mDrawingApplication = nullptr;

    static size_t sGeneration; // bumped by every activation
};

// The font manager's calls, on the shared registry.
void GetFNum(const unsigned char* name, SInt16* familyID);
void GetFontName(SInt16 familyID, unsigned char* name);
// kInvalidFontFamily when no family has the name.
SInt16 FMGetFontFamilyFromName(const unsigned char* name);
// noErr with the name, or kFMInvalidFontFamilyErr with an empty name.
OSStatus FMGetFontFamilyName(SInt16 familyID, unsigned char* name);
