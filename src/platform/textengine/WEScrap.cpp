/*
 * Moves flavours of bytes between the text engine and either Qt's system clipboard or a map in
 * memory. Writing gathers the flavours of one set and hands the clipboard a fresh mime object
 * after each of them, while reading asks the clipboard itself, so text put there by another
 * program is found too. Clear has to come before the first Put of a new set, or flavours of the
 * previous set go out again with it.
 */
#include "WEScrap.h"

#include "MacRoman.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

QString MimeOf(OSType flavour) {
    return QStringLiteral("application/x-kinescriber-scrap-") +
           QString::fromStdString(FourCCToString(flavour));
}

// The system clipboard. A flavour put after Clear joins the others already put, so the clipboard
// is given a new mime data object holding all of them each time.
class SystemScrap : public WEScrap {
public:
    void Clear() override {
        mPending.clear();
        if (QClipboard* board = Board()) {
            board->clear();
        }
    }

    // Without a GUI application the bytes are still kept in mPending, and go out with the next Put
    // that finds a clipboard.
    void Put(OSType flavour, const ByteBlock& data) override {
        mPending[flavour] = data;
        QClipboard* board = Board();
        if (!board) {
            return;
        }
        auto* mime = new QMimeData;
        for (const auto& [type, bytes] : mPending) {
            mime->setData(MimeOf(type),
                          QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
            if (type == FourCC("TEXT")) {
                const std::string utf8 = MacRomanToUtf8(
                    std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
                // Other programs expect line feeds.
                mime->setText(
                    QString::fromUtf8(utf8.data(), qsizetype(utf8.size())).replace(QChar('\r'), QChar('\n')));
            }
        }
        // The clipboard takes ownership of mime, so it is not deleted here and cannot be reused
        // for the next flavour.
        board->setMimeData(mime);
    }

    bool Has(OSType flavour) const override {
        const QMimeData* mime = Mime();
        if (!mime) {
            return false;
        }
        return mime->hasFormat(MimeOf(flavour)) || (flavour == FourCC("TEXT") && mime->hasText());
    }

    bool Get(OSType flavour, ByteBlock& data) const override {
        const QMimeData* mime = Mime();
        if (!mime) {
            return false;
        }
        // The private format is tried first because it returns the exact bytes, with no trip
        // through Unicode.
        if (mime->hasFormat(MimeOf(flavour))) {
            const QByteArray bytes = mime->data(MimeOf(flavour));
            data.assign(bytes.begin(), bytes.end());
            return true;
        }
        if (flavour == FourCC("TEXT") && mime->hasText()) {
            const QByteArray utf8 = mime->text().toUtf8();
            const std::string roman =
                Utf8ToMacRoman(ReturnsForLineEnds(std::string_view(utf8.constData(), size_t(utf8.size()))));
            data.assign(roman.begin(), roman.end());
            return true;
        }
        return false;
    }

private:
    // The cast gives null both when no application object exists and when it is a plain
    // QCoreApplication, which has no clipboard.
    static QClipboard* Board() {
        return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard()
                                                                            : nullptr;
    }
    static const QMimeData* Mime() {
        QClipboard* board = Board();
        return board ? board->mimeData() : nullptr;
    }

    std::map<OSType, ByteBlock> mPending;
};

SystemScrap sSystemScrap;
WEScrap* sInstalled = nullptr;

} // namespace

// The pointer is kept as it is, so another scrap or nullptr must be installed before this one is
// destroyed.
void WEScrap::Install(WEScrap* scrap) {
    sInstalled = scrap;
}

WEScrap& WEScrap::Current() {
    return sInstalled ? *sInstalled : static_cast<WEScrap&>(sSystemScrap);
}

bool WEMemoryScrap::Get(OSType flavour, ByteBlock& data) const {
    auto it = mFlavours.find(flavour);
    if (it == mFlavours.end()) {
        return false;
    }
    data = it->second;
    return true;
}
