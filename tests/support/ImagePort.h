#pragma once
// A white image of the given size with a raster port over it, current for its lifetime.

#include "GrafPort.h"
#include "QDHost.h"
#include "QuickDraw.h"

#include <QImage>

#include <memory>
#include <string>

class ImagePort {
public:
    ImagePort(int width, int height) : mImage(width, height, QImage::Format_RGB32), mSaved(GetPort()) {
        mImage.fill(Qt::white);
        mPort = NewImagePort(mImage);
        SetPort(mPort.get());
    }
    ~ImagePort() { SetPort(mSaved); }

    GrafPort& Port() { return *mPort; }
    QImage& Image() { return mImage; }
    QRgb At(int x, int y) const { return mImage.pixel(x, y) & 0xFFFFFF; }

    // The image as text: '#' for every pixel that is not white, '.' otherwise, a line a row.
    std::string Art() const {
        std::string s;
        for (int y = 0; y < mImage.height(); ++y) {
            for (int x = 0; x < mImage.width(); ++x) {
                s += (mImage.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF ? '.' : '#';
            }
            s += '\n';
        }
        return s;
    }
    int CountNonWhite() const { return CountNonWhiteOf(mImage); }
    static int CountNonWhiteOf(const QImage& image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                n += (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
            }
        }
        return n;
    }

private:
    QImage mImage;
    std::unique_ptr<GrafPort> mPort;
    GrafPtr mSaved;
};
