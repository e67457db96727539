/*
 * Keeps numbered string lists in memory and moves them to and from a JSON file as a whole. Read
 * replaces all the lists or leaves them empty, and Write saves the lists as they stand, so changes
 * reach the disk only through Write. Text is Mac Roman in memory and UTF-8 in the file, converted
 * at these two points. The folder override is shared by all stores.
 */
#include "PreferencesStore.h"

#include "MacErrors.h"
#include "MacRoman.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

namespace {

// A local static is built on first use, so the folder can be set or asked for while other statics
// are still being built.
std::string& FolderOverride() {
    static std::string folder;
    return folder;
}

} // namespace

// The path is fixed here: a later SetFolder changes Folder() and FolderExists() but not the file
// of a store that already exists.
PreferencesStore::PreferencesStore(const std::string& fileName) : mFile{Folder() + "/" + fileName} {}

std::string PreferencesStore::Folder() {
    if (!FolderOverride().empty()) {
        return FolderOverride();
    }
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toStdString() +
           "/kinescriber";
}

void PreferencesStore::SetFolder(const std::string& folder) {
    FolderOverride() = folder;
}

bool PreferencesStore::FolderExists() {
    return QDir(QString::fromStdString(Folder())).exists();
}

// The file: {"lists": {"243": ["7", "9", ...], ...}}, strings in UTF-8.
bool PreferencesStore::Read() {
    // Cleared before anything can fail, so a failed read never leaves the earlier lists standing.
    mLists.clear();
    ByteBlock bytes;
    if (!UFiles::ReadWholeFile(mFile, bytes)) {
        return false;
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(
        QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject() ||
        !doc.object().value("lists").isObject()) {
        return false;
    }
    // Gathered apart from mLists, so that a bad entry halfway through does not leave half the
    // lists loaded.
    std::map<ResIDT, std::vector<std::string>> lists;
    const QJsonObject object = doc.object().value("lists").toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool ok = false;
        const int id = it.key().toInt(&ok);
        // The range is that of a 16-bit resource number; the test comes before the cast to ResIDT,
        // which could otherwise turn one number into another.
        if (!ok || id < -32768 || id > 32767 || !it.value().isArray()) {
            return false;
        }
        std::vector<std::string>& items = lists[ResIDT(id)];
        for (const QJsonValue& item : it.value().toArray()) {
            if (!item.isString()) {
                return false;
            }
            std::string text = Utf8ToMacRoman(item.toString().toStdString());
            // Counted in Mac Roman bytes after the conversion; a longer item is cut, not refused,
            // so 300 bytes keep their first 255.
            if (text.size() > 255) {
                text.resize(255); // an item is a counted string
            }
            items.push_back(std::move(text));
        }
    }
    mLists = std::move(lists);
    return true;
}

FileResult PreferencesStore::Write() const {
    const QString folder = QString::fromStdString(mFile.Folder());
    // mkpath also succeeds when the folder is already there.
    if (!QDir().mkpath(folder)) {
        return FileResult{fnfErr, "The preferences folder cannot be created."};
    }
    QJsonObject object;
    for (const auto& [id, items] : mLists) {
        QJsonArray array;
        for (const std::string& item : items) {
            array.append(QString::fromStdString(MacRomanToUtf8(item)));
        }
        object.insert(QString::number(id), array);
    }
    const QByteArray json = QJsonDocument(QJsonObject{{"lists", object}}).toJson();
    return UFiles::ReplaceFile(mFile, json.constData(), std::size_t(json.size()));
}

// The shared empty list gives a missing id something to refer to. A reference to a stored list is
// good only until that list is removed or Read runs.
const std::vector<std::string>& PreferencesStore::GetStringList(ResIDT id) const {
    static const std::vector<std::string> kEmpty;
    const auto it = mLists.find(id);
    return it == mLists.end() ? kEmpty : it->second;
}

std::string PreferencesStore::GetIndString(ResIDT id, SInt16 index) const {
    const std::vector<std::string>& items = GetStringList(id);
    return index >= 1 && std::size_t(index) <= items.size() ? items[std::size_t(index - 1)] : std::string();
}
