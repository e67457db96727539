#include "QtControlTheme.h"

#include "ControlTheme.h"
#include "MacRoman.h"
#include "QDHost.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>

namespace {

QRect ToQt(const Rect& r) {
    return QRect(r.left, r.top, r.Width(), r.Height());
}
QString ToQt(const Str255& s) {
    return QString::fromStdString(MacRomanToUtf8(s.View()));
}

// Where a bevel button's popup arrow goes: a downward triangle at the right, centred vertically.
QRect MenuArrowRect(const QRect& frame) {
    const int width = 7;
    const int height = 4;
    const int rightMargin = 7;
    return QRect(frame.right() - rightMargin - width + 1, frame.center().y() - height / 2, width, height);
}

void DrawMenuArrow(QPainter& painter, const QRect& r, const QColor& colour) {
    const QPointF points[3] = {QPointF(r.left(), r.top()), QPointF(r.right() + 1, r.top()),
                               QPointF(r.left() + r.width() / 2.0, r.bottom() + 1)};
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPolygon(points, 3);
    painter.restore();
}

class QtControlTheme final : public ControlTheme {
public:
    void Draw(GrafPort& port, const SControlLook& look) override {
        QImage* image = PortImage(port);
        const QRect frame = ToQt(look.portFrame);
        if (image == nullptr || frame.isEmpty()) {
            return;
        }
        const QRegion clip = PortClipRegion(port, look.portClip).intersected(frame);
        if (clip.isEmpty()) {
            return;
        }
        // Styles set clips of their own while they draw (a tab's shape), which would reach past
        // the port's clip: the control is drawn aside, over what the port shows there, and only
        // what the clip lets through is copied back.
        QImage aside = image->copy(frame);
        {
            QPainter painter(&aside);
            painter.translate(-frame.topLeft());
            DrawLook(painter, port, look);
        }
        QPainter painter(image);
        painter.setClipRegion(clip);
        painter.drawImage(frame.topLeft(), aside);
    }

private:
    static void DrawLook(QPainter& painter, const GrafPort& port, const SControlLook& look) {
        QStyle* style = QApplication::style();
        const QRect frame = ToQt(look.portFrame);
        QPalette palette = QApplication::palette();
        // Controls sit on the port's background, not on the style's window colour.
        const QColor back(port.rgbBkColor.red >> 8, port.rgbBkColor.green >> 8, port.rgbBkColor.blue >> 8);
        palette.setColor(QPalette::Window, back);
        QStyle::State state = QStyle::State_None;
        if (look.enabled) {
            state |= QStyle::State_Enabled;
        }
        if (look.active) {
            state |= QStyle::State_Active;
        }
        switch (look.part) {
        case EControlPart::PushButton:
        case EControlPart::BevelButton:
        case EControlPart::CheckBox:
        case EControlPart::RadioButton: {
            QStyleOptionButton option;
            option.rect = frame;
            option.palette = palette;
            option.text = ToQt(look.title);
            option.state = state | (look.pressed ? QStyle::State_Sunken : QStyle::State_Raised);
            if (look.part == EControlPart::CheckBox || look.part == EControlPart::RadioButton) {
                option.state |= look.value != 0 ? QStyle::State_On : QStyle::State_Off;
            } else if (look.value != 0 && look.part == EControlPart::BevelButton) {
                // Styles draw a checked push button barely apart from a plain one.
                option.state |= QStyle::State_On | QStyle::State_Sunken;
                option.palette.setColor(QPalette::Button, palette.color(QPalette::Button).darker(125));
            }
            if (look.isDefault) {
                option.features |= QStyleOptionButton::DefaultButton;
            }
            painter.fillRect(frame, palette.window());
            if (look.hasMenu) {
                // Styles place their menu indicator as if the button stood at the image's top-left
                // corner, or leave it out: the arrow is drawn here, beside a label kept clear of it.
                style->drawControl(QStyle::CE_PushButtonBevel, &option, &painter);
                const QRect arrow = MenuArrowRect(frame);
                QStyleOptionButton label = option;
                label.rect = frame.adjusted(0, 0, -(frame.right() - arrow.left() + 1), 0);
                style->drawControl(QStyle::CE_PushButtonLabel, &label, &painter);
                DrawMenuArrow(painter, arrow,
                              option.palette.color(look.enabled ? QPalette::Active : QPalette::Disabled,
                                                   QPalette::ButtonText));
                break;
            }
            const QStyle::ControlElement element = look.part == EControlPart::CheckBox ? QStyle::CE_CheckBox
                                                   : look.part == EControlPart::RadioButton
                                                       ? QStyle::CE_RadioButton
                                                       : QStyle::CE_PushButton;
            style->drawControl(element, &option, &painter);
            break;
        }
        case EControlPart::Slider: {
            QStyleOptionSlider option;
            option.rect = frame;
            option.palette = palette;
            option.state = state | QStyle::State_Horizontal;
            option.orientation = Qt::Horizontal;
            option.minimum = look.min;
            option.maximum = look.max;
            option.sliderPosition = look.value;
            option.sliderValue = look.value;
            option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
            if (look.pressed) {
                option.activeSubControls = QStyle::SC_SliderHandle;
                option.state |= QStyle::State_Sunken;
            }
            painter.fillRect(frame, palette.window());
            // The handle is centred where the program places the value and reads it back from
            // the pointer (SliderPosition), not where the style would put it in the frame. The
            // style gets a rectangle at the painter's origin: styles measure the groove's fill
            // from there, and past the handle when the rectangle stands elsewhere.
            const int handle = style->pixelMetric(QStyle::PM_SliderLength, &option);
            const SInt32 first = SliderPosition(look.portFrame, look.min, look.min, look.max);
            const SInt32 last = SliderPosition(look.portFrame, look.max, look.min, look.max);
            option.rect = QRect(0, 0, int(last - first) + handle, frame.height());
            painter.translate(int(first) - handle / 2, frame.top());
            style->drawComplexControl(QStyle::CC_Slider, &option, &painter);
            break;
        }
        case EControlPart::Disclosure: {
            QStyleOption option;
            option.rect = QRect(frame.left(), frame.top(), 14, frame.height());
            option.palette = palette;
            option.state =
                state | QStyle::State_Children | (look.value != 0 ? QStyle::State_Open : QStyle::State_None);
            painter.fillRect(frame, palette.window());
            style->drawPrimitive(QStyle::PE_IndicatorBranch, &option, &painter);
            painter.setPen(palette.color(QPalette::WindowText));
            painter.drawText(frame.adjusted(18, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, ToQt(look.title));
            break;
        }
        case EControlPart::GroupBox: {
            QStyleOptionGroupBox option;
            option.rect = frame;
            option.palette = palette;
            option.state = state;
            option.text = ToQt(look.title);
            option.textAlignment = Qt::AlignLeft;
            option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
            option.lineWidth = 1;
            option.textColor = palette.color(QPalette::WindowText);
            style->drawComplexControl(QStyle::CC_GroupBox, &option, &painter);
            break;
        }
        case EControlPart::Tabs: {
            const SInt32 count = SInt32(look.labels.size());
            QStyleOptionTabWidgetFrame body;
            body.rect = frame.adjusted(0, kTabHeight - 1, 0, 0);
            body.palette = palette;
            body.state = state;
            style->drawPrimitive(QStyle::PE_FrameTabWidget, &body, &painter);
            for (SInt32 i = 1; i <= count; ++i) {
                QStyleOptionTab tab;
                tab.rect = ToQt(TabRect(look.portFrame, i, count));
                tab.palette = palette;
                tab.text = ToQt(look.labels[size_t(i) - 1]);
                tab.shape = QTabBar::RoundedNorth;
                tab.state = state | (i == look.value ? QStyle::State_Selected : QStyle::State_None);
                tab.position = count == 1   ? QStyleOptionTab::OnlyOneTab
                               : i == 1     ? QStyleOptionTab::Beginning
                               : i == count ? QStyleOptionTab::End
                                            : QStyleOptionTab::Middle;
                // The selected tab's shape reaches below the strip in some styles.
                painter.save();
                painter.setClipRect(frame.adjusted(0, 0, 0, kTabHeight - frame.height()));
                style->drawControl(QStyle::CE_TabBarTab, &tab, &painter);
                painter.restore();
            }
            break;
        }
        }
    }
};

} // namespace

void InstallQtControlTheme() {
    static QtControlTheme theme;
    ControlTheme::Install(&theme);
}
