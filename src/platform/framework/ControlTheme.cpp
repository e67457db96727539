/*
 * Holds the fallback look of the controls, the choice between it and an installed theme, and the
 * geometry of tabs and sliders. Current returns the theme stored by Install, or the plain one if
 * none is set. A control's look arrives in port coordinates; the plain theme shifts it to local
 * ones before drawing. It takes tab and thumb places from TabRect and SliderPosition, and
 * SliderValue is the way back from a position to a value.
 */
#include "ControlTheme.h"

#include "QDText.h"
#include "QuickDraw.h"

#include <algorithm>

namespace {

// Kept free at both ends of the track, more than the thumb's half width of 4. Drawing,
// SliderPosition and SliderValue must all use the same inset, or the thumb would leave the track.
constexpr SInt32 kSliderInset = 8;

// Local coordinates of a port rectangle in the current port.
Rect ToLocal(GrafPort& port, const Rect& r) {
    const Point origin = port.Origin();
    return Rect{r.top + origin.v, r.left + origin.h, r.bottom + origin.v, r.right + origin.h};
}

// Text wider than the rectangle starts 2 pixels from the left instead of at a negative offset. The
// baseline lies 4 pixels below the middle, since letters stand on it.
void CenteredText(const Rect& r, const Str255& text) {
    const SInt32 width = StringWidth(text.data);
    MoveTo(r.left + std::max<SInt32>(2, (r.Width() - width) / 2), r.top + r.Height() / 2 + 4);
    DrawString(text.data);
}

// The plain look: frames, boxes and text drawn with the port's calls.
class PlainTheme final : public ControlTheme {
public:
    void Draw(GrafPort& port, const SControlLook& look) override {
        const Rect r = ToLocal(port, look.portFrame);
        PenNormal();
        switch (look.part) {
        case EControlPart::PushButton:
        case EControlPart::BevelButton: {
            EraseRect(&r);
            FrameRoundRect(&r, 8, 8);
            if (look.isDefault) {
                const Rect inner{r.top + 1, r.left + 1, r.bottom - 1, r.right - 1};
                FrameRoundRect(&inner, 6, 6);
            }
            CenteredText(r, look.title);
            if (look.hasMenu) {
                // A small arrow pointing down at the right edge.
                const SInt32 mid = (r.top + r.bottom) / 2;
                // Each row is 2 pixels shorter than the last: 7, 5, 3, then 1 at the tip.
                for (SInt32 row = 0; row < 4; ++row) {
                    MoveTo(r.right - 12 + row, mid - 2 + row);
                    LineTo(r.right - 6 - row, mid - 2 + row);
                }
            }
            // Inverting comes last so that title and arrow are reversed too. One condition covers
            // both causes, as a second inversion would undo the first.
            if (look.pressed || (look.part == EControlPart::BevelButton && look.value != 0)) {
                InvertRoundRect(&r, 8, 8);
            }
            break;
        }
        case EControlPart::CheckBox:
        case EControlPart::RadioButton: {
            EraseRect(&r);
            const SInt32 mid = (r.top + r.bottom) / 2;
            const Rect box{mid - 6, r.left, mid + 6, r.left + 12};
            if (look.part == EControlPart::CheckBox) {
                FrameRect(&box);
            } else {
                FrameOval(&box);
            }
            if (look.value != 0) {
                const Rect mark{box.top + 3, box.left + 3, box.bottom - 3, box.right - 3};
                PaintRect(&mark);
            }
            MoveTo(r.left + 16, mid + 4);
            DrawString(look.title.data);
            break;
        }
        case EControlPart::Slider: {
            EraseRect(&r);
            const SInt32 mid = (r.top + r.bottom) / 2;
            MoveTo(r.left + kSliderInset, mid);
            // One less on the right because the line includes its end point.
            LineTo(r.right - kSliderInset - 1, mid);
            // SliderPosition answers in port coordinates; swapping the left edges makes it local.
            const SInt32 h =
                SliderPosition(look.portFrame, look.value, look.min, look.max) - look.portFrame.left + r.left;
            const Rect thumb{mid - 6, h - 4, mid + 6, h + 4};
            PaintRect(&thumb);
            break;
        }
        case EControlPart::Disclosure: {
            EraseRect(&r);
            const Rect box{r.top + 2, r.left + 2, r.top + 12, r.left + 12};
            FrameRect(&box);
            MoveTo(r.left + 16, r.top + 11);
            DrawString(look.title.data);
            break;
        }
        case EControlPart::GroupBox: {
            const Rect box{r.top + 8, r.left, r.bottom, r.right};
            FrameRect(&box);
            MoveTo(r.left + 8, r.top + 12);
            DrawString(look.title.data);
            break;
        }
        case EControlPart::Tabs: {
            const SInt32 count = SInt32(look.labels.size());
            // Starts one pixel up so that the body's top line falls on the bottom line of the
            // tabs.
            const Rect body{r.top + kTabHeight - 1, r.left, r.bottom, r.right};
            FrameRect(&body);
            for (SInt32 i = 1; i <= count; ++i) {
                const Rect tab = ToLocal(port, TabRect(look.portFrame, i, count));
                EraseRect(&tab);
                FrameRect(&tab);
                CenteredText(tab, look.labels[size_t(i) - 1]);
                // Tabs count from 1, so a value of 0 marks none of them.
                if (i == look.value) {
                    InvertRect(&tab);
                }
            }
            break;
        }
        }
    }
};

PlainTheme sPlainTheme;
ControlTheme* sTheme = nullptr;

} // namespace

void ControlTheme::Install(ControlTheme* theme) {
    // Just the pointer is stored, so the theme must stay alive until another or nullptr is
    // installed.
    sTheme = theme;
}

ControlTheme& ControlTheme::Current() {
    return sTheme != nullptr ? *sTheme : sPlainTheme;
}

Rect ControlTheme::TabRect(const Rect& frame, SInt32 index, SInt32 count) {
    // Tabs share the width less 4 pixels at each end, up to 120 each: 300 pixels and 4 tabs give
    // 73. A count of 0 gives width 0 instead of a division by zero.
    const SInt32 width = count > 0 ? std::min<SInt32>(120, (frame.Width() - 8) / count) : 0;
    const SInt32 left = frame.left + 4 + (index - 1) * width;
    return Rect{frame.top, left, frame.top + kTabHeight, left + width};
}

SInt32 ControlTheme::SliderPosition(const Rect& frame, SInt32 value, SInt32 min, SInt32 max) {
    const SInt32 span = frame.Width() - 2 * kSliderInset;
    if (max <= min || span <= 0) {
        return frame.left + kSliderInset;
    }
    // The product is taken in 64 bits. With span 100 and range 0 to 200, value 50 lies 25 pixels
    // into the track.
    return frame.left + kSliderInset + SInt32(SInt64(value - min) * span / (max - min));
}

SInt32 ControlTheme::SliderValue(const Rect& frame, SInt32 h, SInt32 min, SInt32 max) {
    const SInt32 span = frame.Width() - 2 * kSliderInset;
    if (max <= min || span <= 0) {
        return min;
    }
    const SInt32 offset = std::clamp<SInt32>(h - frame.left - kSliderInset, 0, span);
    // Adding half the span rounds to the nearest value: with span 100 and range 0 to 10, offset 33
    // gives 3 and 37 gives 4.
    return min + SInt32((SInt64(offset) * (max - min) + span / 2) / span);
}
