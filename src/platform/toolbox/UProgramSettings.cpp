#include "UProgramSettings.h"

#include "PreferencesStore.h"

#include <QSettings>

namespace UProgramSettings {

std::string FilePath() {
    return PreferencesStore::Folder() + "/settings.ini";
}

std::string Get(const std::string& key) {
    const QSettings settings(QString::fromStdString(FilePath()), QSettings::IniFormat);
    return settings.value(QString::fromStdString(key)).toString().toStdString();
}

void Set(const std::string& key, const std::string& value) {
    QSettings settings(QString::fromStdString(FilePath()), QSettings::IniFormat);
    settings.setValue(QString::fromStdString(key), QString::fromStdString(value));
    settings.sync();
}

} // namespace UProgramSettings
