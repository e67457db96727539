// The PICT inputs kept from fuzzing (seeds and the crashers it found) read, draw and write without
// harm, and whatever reads cleanly survives a write and a second read unchanged in its pixels.

#include "ImagePort.h"
#include "LException.h"
#include "PictReader.h"
#include "PictWriter.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

TEST(PictCorpus, EveryKeptInputReadsDrawsAndWritesSafely) {
    const QDir dir(QStringLiteral(KS_TEST_DATA_DIR "/pict-fuzz"));
    const QStringList names = dir.entryList(QDir::Files, QDir::Name);
    ASSERT_FALSE(names.isEmpty()) << dir.path().toStdString();
    int clean = 0;
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray raw = file.readAll();
        const ByteBlock bytes(raw.begin(), raw.end());
        OSErr err = noErr;
        const auto pic = PictReader::Read(bytes, &err);
        EXPECT_EQ(GetPictInfo(bytes, nullptr), err);
        if (!pic) {
            EXPECT_NE(err, noErr);
            continue;
        }
        const Rect dst{0, 0, 48, 64};
        QImage first;
        {
            ImagePort port(64, 48);
            DrawPicture(pic.get(), &dst);
            first = port.Image().copy();
        }
        ByteBlock written;
        try {
            written = PictWriter::Write(*pic);
        } catch (const LException&) {
            continue; // too complex for 16-bit sizes: refused, not written wrongly
        }
        if (err != noErr) {
            continue;
        }
        ++clean;
        OSErr again = -1;
        const auto back = PictReader::Read(written, &again);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(again, noErr);
        ImagePort port(64, 48);
        DrawPicture(back.get(), &dst);
        EXPECT_TRUE(port.Image() == first);
    }
    EXPECT_GT(clean, 0);
}
