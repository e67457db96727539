#include "FontRegistry.h"

#include "MacRoman.h"
#include "UNotationFonts.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>
#include <QtDebug>

#include <algorithm>
#include <cstring>

size_t FontRegistry::sGeneration = 0;

namespace {

std::string Fold(std::string_view name) {
    std::string folded(name);
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return folded;
}

struct SClassicFamily {
    const char* name;
    SInt16 number;
};

// The numbers the classic families always had; documents and preferences written with them keep
// meaning the same family.
constexpr SClassicFamily kClassicFamilies[] = {
    {"New York", 2}, {"Geneva", 3},        {"Monaco", 4},   {"Venice", 5},  {"London", 6},
    {"Athens", 7},   {"San Francisco", 8}, {"Toronto", 9},  {"Cairo", 11},  {"Los Angeles", 12},
    {"Times", 20},   {"Helvetica", 21},    {"Courier", 22}, {"Symbol", 23}, {"Mobile", 24},
};

bool IsClassicSpelling(std::string_view name) {
    return std::any_of(std::begin(kClassicFamilies), std::end(kClassicFamilies),
                       [&](const SClassicFamily& classic) { return name == classic.name; });
}

std::string_view CountedView(const unsigned char* counted) {
    if (counted == nullptr) {
        return {};
    }
    return std::string_view(reinterpret_cast<const char*>(counted + 1), counted[0]);
}

void StringToCounted(std::string_view bytes, unsigned char* counted) {
    size_t n = std::min<size_t>(bytes.size(), 255);
    counted[0] = static_cast<unsigned char>(n);
    // Knowing the length below 256, GCC 12 copies with a rep movs, which takes longer to start
    // than a font name takes to copy; not knowing it, it calls memcpy.
    asm("" : "+r"(n));
    if (n > 0) {
        std::memcpy(counted + 1, bytes.data(), n);
    }
}

std::string ToUtf8(const QString& s) {
    const QByteArray bytes = s.toUtf8();
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

bool IsFontFile(const QString& suffix) {
    static const QStringList kSuffixes = {"ttf", "otf", "ttc", "otc", "pfb", "pfa"};
    return kSuffixes.contains(suffix.toLower());
}

} // namespace

FontRegistry& FontRegistry::Shared() {
    static FontRegistry shared = [] {
        FontRegistry r;
        r.mShared = true;
        r.mSeenGeneration = static_cast<size_t>(-1);
        return r;
    }();
    return shared;
}

FontRegistry::SActivation FontRegistry::ActivateFolder(const std::string& folder) {
    SActivation result;
    const QDir dir(QString::fromStdString(folder));
    if (!dir.exists()) {
        qWarning("FontRegistry: no font folder %s", qPrintable(dir.path()));
    }
    const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::Readable, QDir::Name);
    for (const QFileInfo& file : files) {
        if (!IsFontFile(file.suffix())) {
            continue;
        }
        const int id = QFontDatabase::addApplicationFont(file.absoluteFilePath());
        if (id < 0) {
            qWarning("FontRegistry: cannot activate the font file %s; skipped",
                     qPrintable(file.absoluteFilePath()));
            result.failures.push_back(ToUtf8(file.absoluteFilePath()));
            continue;
        }
        for (const QString& family : QFontDatabase::applicationFontFamilies(id)) {
            result.families.push_back(Utf8ToMacRoman(ToUtf8(family)));
        }
    }
    ++sGeneration;
    return result;
}

SInt16 FontRegistry::ClassicNumber(std::string_view utf8Name) {
    const std::string folded = Fold(utf8Name);
    for (const SClassicFamily& classic : kClassicFamilies) {
        if (folded == Fold(classic.name)) {
            return classic.number;
        }
    }
    return -1;
}

SInt16 FontRegistry::BaseNumber(std::string_view utf8Name) {
    // FNV-1a: fixed, seedless and the same everywhere, unlike the library hashes.
    UInt32 hash = 2166136261u;
    for (const char c : Fold(utf8Name)) {
        hash ^= static_cast<UInt8>(c);
        hash *= 16777619u;
    }
    const UInt32 span = UInt32(kLastHashedNumber - kFirstHashedNumber + 1);
    return static_cast<SInt16>(kFirstHashedNumber + static_cast<SInt32>(hash % span));
}

void FontRegistry::AddFamilies(const std::vector<std::string>& utf8Names) {
    mLastFindCount = 0;
    mNextLastFind = 0;
    ++mDrawingVersion;
    std::vector<std::string> fresh;
    for (const std::string& name : utf8Names) {
        if (!name.empty() && mKnownUtf8.count(name) == 0) {
            fresh.push_back(name);
        }
    }
    // Classic names first, so that a hashed family never takes a classic family's place; then
    // by name, so that collisions resolve the same way in every run.
    std::sort(fresh.begin(), fresh.end(), [](const std::string& a, const std::string& b) {
        const bool aClassic = ClassicNumber(a) >= 0;
        const bool bClassic = ClassicNumber(b) >= 0;
        if (aClassic != bClassic) {
            return aClassic;
        }
        const std::string fa = Fold(a);
        const std::string fb = Fold(b);
        if (fa != fb) {
            return fa < fb;
        }
        // Of two spellings of a classic name, the classic spelling has the classic number.
        if (IsClassicSpelling(a) != IsClassicSpelling(b)) {
            return IsClassicSpelling(a);
        }
        return a < b;
    });
    fresh.erase(std::unique(fresh.begin(), fresh.end()), fresh.end());

    const SInt32 span = kLastHashedNumber - kFirstHashedNumber + 1;
    for (const std::string& name : fresh) {
        SInt16 number = ClassicNumber(name);
        if (number < 0 || mByNumber.count(number) != 0) {
            // A second family with a classic name (other letter case) is numbered like any other.
            number = BaseNumber(name);
            SInt32 probes = 0;
            while (mByNumber.count(number) != 0 && probes < span) {
                number = static_cast<SInt16>(kFirstHashedNumber + (number - kFirstHashedNumber + 1) % span);
                ++probes;
            }
            if (probes == span) {
                qWarning("FontRegistry: no number left for the family %s", name.c_str());
                continue;
            }
        }
        SFamily family{name, Utf8ToMacRoman(name)};
        mKnownUtf8.insert(name);
        mByMacRoman.emplace(family.macRoman, number);
        mByFolded.emplace(Fold(name), number);
        mByNumber.emplace(number, std::move(family));
    }
}

void FontRegistry::Sync() {
    if (!mShared || QGuiApplication::instance() == nullptr) {
        return;
    }
    // The program's own families are there before anything asks for a family, as installed
    // fonts are: a score read, a font menu built or a text style set up before the program came
    // to activate them would otherwise lose their names for the system font's. They are
    // activated once a process; every answer asks, so the registry remembers that it has asked.
    if (!mNotationFontsAsked) {
        UNotationFonts::Activate();
        mNotationFontsAsked = true;
    }
    if (mSeenGeneration == sGeneration) {
        return;
    }
    mSeenGeneration = sGeneration;
    std::vector<std::string> names;
    for (const QString& family : QFontDatabase::families()) {
        names.push_back(ToUtf8(family));
    }
    AddFamilies(names);
}

SInt16 FontRegistry::Find(std::string_view name, bool exact) {
    Sync();
    // The name asked for last first: runs and signs in one family ask for it again and again.
    // A name is kept at most once, so the order of the search changes no answer.
    for (size_t k = 1; k <= mLastFindCount; ++k) {
        const SLastFind& last = mLastFinds[(mNextLastFind + kLastFinds - k) % kLastFinds];
        if (last.exact == exact && last.name == name) {
            return last.number;
        }
    }
    SInt16 number = 0;
    if (const auto it = mByMacRoman.find(name); it != mByMacRoman.end()) {
        number = it->second;
    } else if (!exact) {
        if (const auto folded = mByFolded.find(Fold(MacRomanToUtf8(name))); folded != mByFolded.end()) {
            number = folded->second;
        }
    }
    SLastFind& last = mLastFinds[mNextLastFind];
    mNextLastFind = (mNextLastFind + 1) % kLastFinds;
    mLastFindCount = std::min(mLastFindCount + 1, kLastFinds);
    last.name.assign(name); // keeps its room: no allocation while names stay short
    last.exact = exact;
    last.number = number;
    return number;
}

bool FontRegistry::HasFamily(std::string_view name) {
    return Find(name, false) != 0;
}

bool FontRegistry::HasFamilyExact(std::string_view name) {
    return Find(name, true) != 0;
}

SInt16 FontRegistry::GetFNum(std::string_view name) {
    return Find(name, false);
}

const std::string* FontRegistry::KeptName(SInt16 number) {
    Sync();
    const auto it = mByNumber.find(number);
    return it != mByNumber.end() ? &it->second.macRoman : nullptr;
}

std::string FontRegistry::GetFontName(SInt16 number) {
    // A numbered family's kept name is its drawing family's name in Mac Roman, whatever the number.
    if (const std::string* kept = KeptName(number)) {
        return *kept;
    }
    return number == systemFont || number == applFont ? Utf8ToMacRoman(DrawingFamily(number)) : std::string();
}

void FontRegistry::GetCountedFontName(SInt16 number, unsigned char* counted) {
    if (const std::string* kept = KeptName(number)) {
        StringToCounted(*kept, counted);
    } else {
        StringToCounted(GetFontName(number), counted);
    }
}

std::string FontRegistry::DrawingFamily(SInt16 number) {
    Sync();
    if (const auto it = mByNumber.find(number); it != mByNumber.end()) {
        return it->second.utf8;
    }
    const QCoreApplication* application = QGuiApplication::instance();
    if (application == nullptr) {
        return {};
    }
    if (!mStandIns || mStandIns->generation != sGeneration || mStandIns->application != application) {
        mStandIns = SStandIns{ToUtf8(QGuiApplication::font().family()),
                              ToUtf8(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family()),
                              sGeneration, application};
    }
    return number == applFont ? mStandIns->applFamily : mStandIns->systemFamily;
}

size_t FontRegistry::DrawingFamiliesVersion() {
    Sync();
    const void* application = QGuiApplication::instance();
    if (mDrawingGeneration != sGeneration || mDrawingApplication != application) {
        mDrawingGeneration = sGeneration;
        mDrawingApplication = application;
        ++mDrawingVersion;
    }
    return mDrawingVersion;
}

bool FontRegistry::IsSymbolFamily(const std::string& utf8Name) {
    if (UNotationFonts::IsNotationFamily(utf8Name)) {
        return true;
    }
    if (QGuiApplication::instance() == nullptr) {
        return false;
    }
    const QList<QFontDatabase::WritingSystem> systems =
        QFontDatabase::writingSystems(QString::fromStdString(utf8Name));
    return !systems.isEmpty() &&
           std::all_of(systems.begin(), systems.end(), [](QFontDatabase::WritingSystem w) {
               return w == QFontDatabase::Symbol || w == QFontDatabase::Any;
           });
}

std::vector<std::string> FontRegistry::Families() {
    Sync();
    std::vector<std::string> names;
    for (const auto& [name, number] : mByMacRoman) {
        names.push_back(name);
    }
    return names;
}

void GetFNum(const unsigned char* name, SInt16* familyID) {
    if (familyID != nullptr) {
        *familyID = FontRegistry::Shared().GetFNum(CountedView(name));
    }
}

void GetFontName(SInt16 familyID, unsigned char* name) {
    if (name != nullptr) {
        FontRegistry::Shared().GetCountedFontName(familyID, name);
    }
}

SInt16 FMGetFontFamilyFromName(const unsigned char* name) {
    const SInt16 number = FontRegistry::Shared().GetFNum(CountedView(name));
    return number != 0 ? number : kInvalidFontFamily;
}

OSStatus FMGetFontFamilyName(SInt16 familyID, unsigned char* name) {
    unsigned char counted[256];
    unsigned char* const into = name != nullptr ? name : counted;
    FontRegistry::Shared().GetCountedFontName(familyID, into);
    return into[0] == 0 ? kFMInvalidFontFamilyErr : 0;
}
