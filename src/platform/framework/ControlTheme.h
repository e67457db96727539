#pragma once
// How the controls that are drawn into the port look. On screen the host installs a theme that
// draws with the window system's style, so buttons, boxes and sliders look native; without one
// (tests, printing) a plain drawing with the port's own calls stands in.

#include "GrafPort.h"
#include "MacTypes.h"

#include <vector>

enum class EControlPart {
    PushButton,
    CheckBox,
    RadioButton,
    BevelButton,
    Slider,
    Disclosure,
    GroupBox,
    Tabs
};

struct SControlLook {
    EControlPart part = EControlPart::PushButton;
    Rect portFrame; // where, in port coordinates
    Rect portClip;  // what may be drawn, in port coordinates
    Str255 title;
    std::vector<Str255> labels; // tabs
    SInt32 value = 0;
    SInt32 min = 0;
    SInt32 max = 1;
    bool enabled = true;
    bool active = true;
    bool pressed = false;
    bool isDefault = false;
    bool hasMenu = false; // a bevel button that pops up a menu shows an arrow
};

class ControlTheme {
public:
    virtual ~ControlTheme() = default;
    // Draws into port, which the control has focused.
    virtual void Draw(GrafPort& port, const SControlLook& look) = 0;

    // nullptr restores the plain theme. The caller keeps ownership.
    static void Install(ControlTheme* theme);
    static ControlTheme& Current();

    // Height of the tab strip of a tabs control.
    static constexpr SInt32 kTabHeight = 24;
    // The rectangle of tab index (1-based) among count tabs across frame.
    static Rect TabRect(const Rect& frame, SInt32 index, SInt32 count);
    // Where a slider's thumb centre lies for a value, and the value for a horizontal position.
    static SInt32 SliderPosition(const Rect& frame, SInt32 value, SInt32 min, SInt32 max);
    static SInt32 SliderValue(const Rect& frame, SInt32 h, SInt32 min, SInt32 max);
};
