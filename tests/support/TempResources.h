#pragma once
// A resources folder of the test's own, searched first while it lives: icons and pictures made
// by the test itself.

#include "ResourceStore.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <string>

class StTempResources {
public:
    StTempResources() { ResourceStore::AddSearchFolder(mDir.path().toStdString()); }
    ~StTempResources() { ResourceStore::RemoveSearchFolder(mDir.path().toStdString()); }
    StTempResources(const StTempResources&) = delete;
    StTempResources& operator=(const StTempResources&) = delete;

    // Stores image as resources/<folder>/<id>.png.
    void PutImage(const std::string& folder, ResIDT id, const QImage& image) {
        QDir(mDir.path()).mkpath(QString::fromStdString(folder));
        image.save(mDir.filePath(QString::fromStdString(folder + "/" + std::to_string(id) + ".png")));
        ResourceStore::Flush();
    }

    // Stores text as resources/<folder>/<id>.<extension>.
    void PutFile(const std::string& folder, ResIDT id, const std::string& extension,
                 const std::string& text) {
        QDir(mDir.path()).mkpath(QString::fromStdString(folder));
        QFile file(
            mDir.filePath(QString::fromStdString(folder + "/" + std::to_string(id) + "." + extension)));
        file.open(QIODevice::WriteOnly);
        file.write(text.data(), qint64(text.size()));
        file.close();
        ResourceStore::Flush();
    }

    // A w x h image of one colour; with halfMask, its right half is transparent.
    static QImage Block(int w, int h, QRgb colour, bool halfMask = false) {
        QImage image(w, h, QImage::Format_ARGB32);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                image.setPixel(x, y, halfMask && x >= w / 2 ? qRgba(0, 0, 0, 0) : (colour | 0xFF000000u));
            }
        }
        return image;
    }

private:
    QTemporaryDir mDir;
};
