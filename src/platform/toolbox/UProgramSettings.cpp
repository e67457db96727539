#include "UProgramSettings.h"

#include "PreferencesStore.h"
#include "UFiles.h"

#include <QDir>
#include <QSettings>

#include <map>

namespace {

// A value as the settings file holds it: in double quotes, with the characters the file gives a
// meaning escaped, so that any text reads back as it was.
QByteArray QuotedValue(const QString& value) {
    QByteArray out = "\"";
    // QSettings reads an octal escape for as long as octal digits follow: a digit after one is
    // written as an escape of its own.
    bool afterOctal = false;
    const auto octal = [&out, &afterOctal](unsigned char c) {
        out += '\\';
        out += char('0' + ((c >> 6) & 7));
        out += char('0' + ((c >> 3) & 7));
        out += char('0' + (c & 7));
        afterOctal = true;
    };
    for (const char c : value.toUtf8()) {
        const bool wasAfterOctal = afterOctal;
        afterOctal = false;
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20 || (wasAfterOctal && c >= '0' && c <= '7')) {
                octal(static_cast<unsigned char>(c));
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

} // namespace

namespace UProgramSettings {

std::string FilePath() {
    return PreferencesStore::Folder() + "/settings.ini";
}

std::string Get(const std::string& key) {
    const QSettings settings(QString::fromStdString(FilePath()), QSettings::IniFormat);
    return settings.value(QString::fromStdString(key)).toString().toStdString();
}

FileResult Set(const std::string& key, const std::string& value) {
    const QString path = QString::fromStdString(FilePath());
    // Every setting there is, read as QSettings reads the file, then the file written anew
    // through the file writer: a full disk leaves the old settings whole.
    std::map<QString, std::map<QString, QString>> sections;
    {
        const QSettings settings(path, QSettings::IniFormat);
        for (const QString& each : settings.allKeys()) {
            const qsizetype slash = each.indexOf('/');
            const QString section = slash < 0 ? QStringLiteral("General") : each.left(slash);
            sections[section][slash < 0 ? each : each.mid(slash + 1)] = settings.value(each).toString();
        }
    }
    const QString changed = QString::fromStdString(key);
    const qsizetype slash = changed.indexOf('/');
    sections[slash < 0 ? QStringLiteral("General") : changed.left(slash)]
            [slash < 0 ? changed : changed.mid(slash + 1)] = QString::fromStdString(value);

    QByteArray text;
    for (const auto& [section, entries] : sections) {
        if (!text.isEmpty()) {
            text += '\n';
        }
        text += '[' + section.toUtf8() + "]\n";
        for (const auto& [name, entry] : entries) {
            // A key deeper than section/name keeps its further levels as the file writes them.
            text += QString(name).replace('/', '\\').toUtf8() + '=' + QuotedValue(entry) + '\n';
        }
    }
    if (!QDir().mkpath(QString::fromStdString(PreferencesStore::Folder()))) {
        return FileResult{fnfErr, "The preferences folder cannot be created."};
    }
    return UFiles::ReplaceFile(FSSpec{FilePath()}, text.constData(), std::size_t(text.size()));
}

} // namespace UProgramSettings
