// libFuzzer target for the PICT reader: reads the input, draws what was read into a small image
// and writes it again. Any crash, overread or runaway allocation is a finding; keep the input as a
// regression case under tests/data/pict-fuzz/.

#include "LException.h"
#include "PictReader.h"
#include "PictWriter.h"
#include "QDHost.h"
#include "QuickDraw.h"

#include <QGuiApplication>
#include <QImage>

#include <cstddef>
#include <cstdint>

// Text needs the font system, which needs an application object; no window system is used.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    OSErr err = noErr;
    const auto pic = PictReader::Read(data, size, &err);
    if (!pic) {
        return 0;
    }
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(0xFFFFFFFFu);
    auto port = NewImagePort(image);
    SetPort(port.get());
    const Rect dst{0, 0, 48, 64};
    DrawPicture(pic.get(), &dst);
    SetPort(nullptr);
    try {
        (void)PictWriter::Write(*pic);
    } catch (const LException&) {
        // pictures too complex for PICT's 16-bit sizes are refused, which is fine
    }
    return 0;
}
