// Every input kept from fuzzing (seeds and what the fuzzers found) goes once more through the
// program's own handling of that kind of data. A crash, overread or leak fails the run under the
// sanitizers; each corpus also holds inputs that read, so the readers are really reached.

#include "FuzzReaders.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

TEST(FuzzCorpus, EveryKeptInputGoesThroughItsReader) {
    FuzzReaders::Init();
    for (const FuzzReaders::SReader& reader : FuzzReaders::AllReaders()) {
        const QDir dir(QStringLiteral(KS_TEST_DATA_DIR "/") + QString::fromLatin1(reader.name) +
                       QStringLiteral("-fuzz"));
        const QStringList names = dir.entryList(QDir::Files, QDir::Name);
        EXPECT_FALSE(names.isEmpty()) << dir.path().toStdString();
        int read = 0;
        for (const QString& name : names) {
            SCOPED_TRACE(std::string(reader.name) + "/" + name.toStdString());
            QFile file(dir.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            read += reader.run(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                               std::size_t(bytes.size())) == FuzzReaders::EOutcome::read;
        }
        EXPECT_GT(read, 0) << reader.name << ": no kept input reads, so the reader is never reached";
    }
}
