/*
 * Lets Qt widgets do the work of text fields, lists, popup menus and scroll bars on behalf of
 * panes. The installed factory climbs from a pane to its window and builds a QtNativeControl on
 * that window's port widget. User actions go up from Qt signals and an event filter to the Client,
 * each through CatchAtEntryPoint; the program's own changes come down through SetValue, SetItems
 * and the like. Those changes must not echo back as user actions, which the choice of signals and
 * the mSetting flag prevent. The Client is held by reference, so it has to outlive the control.
 */
#include "QtNativeControls.h"

#include "EntryPointGuard.h"
#include "LPane.h"
#include "LWindow.h"
#include "MacRoman.h"
#include "NativeControl.h"
#include "QtEvents.h"
#include "QtWindowHost.h"

#include <QComboBox>
#include <QFont>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QScrollBar>

#include <memory>

namespace {

// The program's side speaks Mac Roman and Qt speaks Unicode, so text crosses over by way of UTF-8:
// the single byte 0x8E becomes two bytes of UTF-8 and then one QChar, é.
QString ToQt(const std::string& macRoman) {
    return QString::fromStdString(MacRomanToUtf8(macRoman));
}
std::string FromQt(const QString& text) {
    return Utf8ToMacRoman(text.toStdString());
}

// Hands the keys that belong to the dialog (Tab, Return, Enter, Escape) to the pane's commanders,
// and tells the pane when its widget takes the keyboard.
class KeyAndFocusFilter final : public QObject {
public:
    explicit KeyAndFocusFilter(NativeControl::Client& client) : mClient(client) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            CatchAtEntryPoint("native focus", [&] { mClient.NativeFocused(); });
        } else if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            switch (key->key()) {
            case Qt::Key_Tab:
            case Qt::Key_Backtab:
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Escape: {
                EventRecord record;
                if (EventRecordFromKey(*key, record)) {
                    if (key->key() == Qt::Key_Backtab) {
                        // The low byte of the message is the character code. It is replaced by 9
                        // (Tab) and the bits above it stay: 0x3019 would become 0x3009. With
                        // shiftKey added, the commanders see an ordinary Shift-Tab.
                        record.message = (record.message & ~0xFFu) | 9u;
                        record.modifiers |= shiftKey;
                    }
                    // Stays false if the call does not run to its end, and the key then goes on to
                    // the widget.
                    bool handled = false;
                    CatchAtEntryPoint("native key", [&] { handled = mClient.NativeKey(record); });
                    if (handled) {
                        return true;
                    }
                }
                break;
            }
            default:
                break;
            }
        }
        // Reached for focus events, other keys and keys the client declined; the base filter
        // returns false, so the widget still gets them.
        return QObject::eventFilter(watched, event);
    }

private:
    NativeControl::Client& mClient;
};

class QtNativeControl final : public NativeControl {
public:
    QtNativeControl(QWidget* parent, EKind kind, Client& client) : mFilter(client) {
        switch (kind) {
        case EKind::EditText: {
            auto* edit = new QLineEdit(parent);
            // textEdited fires for the user's typing but not for setText, so SetText needs no
            // mSetting guard.
            QObject::connect(edit, &QLineEdit::textEdited, [&client](const QString& text) {
                CatchAtEntryPoint("native text", [&] { client.NativeTextChanged(FromQt(text)); });
            });
            mWidget = edit;
            break;
        }
        case EKind::ListBox: {
            auto* list = new QListWidget(parent);
            // Fires for changes made by code too, hence the guard. Rows count from 0, and -1 means
            // no current row.
            QObject::connect(list, &QListWidget::currentRowChanged, [this, &client](int row) {
                if (!mSetting) {
                    CatchAtEntryPoint("native list", [&] { client.NativeValueChanged(row); });
                }
            });
            mWidget = list;
            break;
        }
        case EKind::PopupMenu: {
            auto* popup = new QComboBox(parent);
            // activated comes only from the user, even when the same item is chosen again. Values
            // count from 1: the first item, index 0, is reported as 1.
            QObject::connect(popup, QOverload<int>::of(&QComboBox::activated), [&client](int index) {
                CatchAtEntryPoint("native popup", [&] { client.NativeValueChanged(index + 1); });
            });
            mWidget = popup;
            break;
        }
        case EKind::ScrollBar: {
            auto* bar = new QScrollBar(parent);
            QObject::connect(bar, &QScrollBar::valueChanged, [this, &client](int value) {
                if (!mSetting) {
                    CatchAtEntryPoint("native scroll bar", [&] { client.NativeValueChanged(value); });
                }
            });
            mWidget = bar;
            break;
        }
        }
        mWidget->installEventFilter(&mFilter);
    }

    // The port widget owns the widget as its Qt child and may have deleted it already; the
    // QPointer is then null and the delete does nothing. Otherwise the connections end with the
    // widget.
    ~QtNativeControl() override { delete mWidget.data(); }

    void Place(const Rect& frame, bool visible, bool enabled) override {
        if (!mWidget) {
            return;
        }
        // The shape decides the direction: 200 by 16 is horizontal, while 16 by 200 and a square
        // 16 by 16 are vertical.
        if (auto* bar = qobject_cast<QScrollBar*>(mWidget.data())) {
            bar->setOrientation(frame.Width() > frame.Height() ? Qt::Horizontal : Qt::Vertical);
        }
        mWidget->setGeometry(frame.left, frame.top, frame.Width(), frame.Height());
        mWidget->setEnabled(enabled);
        mWidget->setVisible(visible);
    }

    void SetText(const std::string& text) override {
        if (auto* edit = qobject_cast<QLineEdit*>(mWidget.data())) {
            edit->setText(ToQt(text));
        }
    }

    void SelectAll() override {
        if (auto* edit = qobject_cast<QLineEdit*>(mWidget.data())) {
            edit->selectAll();
        }
    }

    // A list takes value as a row from 0, a popup as an item from 1, so 0 leaves a popup with
    // nothing chosen. min and max matter only to scroll bars.
    void SetValue(SInt32 value, SInt32 min, SInt32 max) override {
        mSetting = true;
        if (auto* list = qobject_cast<QListWidget*>(mWidget.data())) {
            list->setCurrentRow(value);
        } else if (auto* popup = qobject_cast<QComboBox*>(mWidget.data())) {
            popup->setCurrentIndex(value - 1);
        } else if (auto* bar = qobject_cast<QScrollBar*>(mWidget.data())) {
            // The range goes first because setValue clamps to it: with an old range of 0 to 99, a
            // value of 150 would stop at 99. Shrinking the range can itself move the value, which
            // mSetting also keeps quiet.
            bar->setRange(min, max);
            bar->setValue(value);
        }
        mSetting = false;
    }

    // Clearing drops the current choice and any item fonts, and a popup makes its first new item
    // current. SetValue and SetItemStyles therefore belong after this call.
    void SetItems(const std::vector<Str255>& items) override {
        mSetting = true;
        if (auto* list = qobject_cast<QListWidget*>(mWidget.data())) {
            list->clear();
            for (const Str255& item : items) {
                list->addItem(ToQt(item.ToString()));
            }
        } else if (auto* popup = qobject_cast<QComboBox*>(mWidget.data())) {
            popup->clear();
            for (const Str255& item : items) {
                popup->addItem(ToQt(item.ToString()));
            }
        }
        mSetting = false;
    }

    void SetItemStyles(const std::vector<Style>& faces) override {
        auto* popup = qobject_cast<QComboBox*>(mWidget.data());
        if (popup == nullptr) {
            return;
        }
        // Stops at the shorter of the two; items without a face keep the font they had.
        for (int i = 0; i < popup->count() && size_t(i) < faces.size(); ++i) {
            QFont font = popup->font();
            // The widget set has no hollow letters: outline and shadow show as bold.
            font.setBold((faces[size_t(i)] & (bold | outline | shadow)) != 0);
            font.setItalic((faces[size_t(i)] & italic) != 0);
            font.setUnderline((faces[size_t(i)] & underline) != 0);
            // An empty QVariant removes the item's own font, so a normal item follows the popup's.
            popup->setItemData(i, faces[size_t(i)] == normal ? QVariant() : QVariant(font), Qt::FontRole);
        }
    }

    void SetSteps(SInt32 line, SInt32 page) override {
        if (auto* bar = qobject_cast<QScrollBar*>(mWidget.data())) {
            bar->setSingleStep(line);
            bar->setPageStep(page);
        }
    }

    void Focus() override {
        if (mWidget) {
            mWidget->setFocus(Qt::OtherFocusReason);
        }
    }

    QWidget* Widget() const { return mWidget.data(); }

private:
    KeyAndFocusFilter mFilter;
    QPointer<QWidget> mWidget;
    // True while SetValue or SetItems changes the widget; the list and scroll bar handlers then
    // report nothing.
    bool mSetting = false;
};

// The window of the pane: its root view.
LWindow* WindowOf(LPane& pane) {
    LPane* root = &pane;
    while (root->GetSuperView() != nullptr) {
        root = root->GetSuperView();
    }
    // Null when the topmost view is not an LWindow, as for a pane not yet placed in a window; the
    // factory then makes no control.
    return dynamic_cast<LWindow*>(root);
}

} // namespace

void InstallQtNativeControls() {
    NativeControl::InstallFactory([](LPane& pane, NativeControl::EKind kind,
                                     NativeControl::Client& client) -> std::unique_ptr<NativeControl> {
        LWindow* window = WindowOf(pane);
        QWidget* parent = window != nullptr ? QtPortWidget(*window) : nullptr;
        if (parent == nullptr) {
            return nullptr;
        }
        return std::make_unique<QtNativeControl>(parent, kind, client);
    });
}
