#pragma once
// Controls that the window system draws and edits itself (text fields, lists, popup menus, scroll
// bars) sit as native widgets at their pane's frame. The pane keeps the control's state and talks
// to its widget through this adaptor; the host installs a factory that makes them. Without one
// (tests) panes work alone: their state is all there is.

#include "Events.h"
#include "MacTypes.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class LPane;

class NativeControl {
public:
    enum class EKind { EditText, ListBox, PopupMenu, ScrollBar };

    // What the widget tells its pane. Texts are Mac Roman.
    class Client {
    public:
        virtual ~Client() = default;
        virtual void NativeTextChanged(const std::string&) {}
        virtual void NativeValueChanged(SInt32) {}
        virtual void NativeFocused() {}
        // Keys the widget does not keep (Tab, Return, Enter, Escape): the pane's commander chain
        // gets them. True when handled.
        virtual bool NativeKey(const EventRecord&) { return false; }
    };

    virtual ~NativeControl() = default;

    // Frame in port coordinates.
    virtual void Place(const Rect& portFrame, bool visible, bool enabled) = 0;
    virtual void SetText(const std::string&) {}
    virtual void SelectAll() {}
    // Lists: the row (from 0) selected, -1 none. Popups: the item (from 1). Scroll bars: value.
    virtual void SetValue(SInt32 value, SInt32 min, SInt32 max) = 0;
    virtual void SetItems(const std::vector<Str255>&) {}
    // Popups: the face each item's text is shown in (outline and shadow as bold).
    virtual void SetItemStyles(const std::vector<Style>&) {}
    // Scroll bars: how far an arrow click and a click in the page area move the value.
    virtual void SetSteps(SInt32 /*line*/, SInt32 /*page*/) {}
    virtual void Focus() {}

    using Factory = std::function<std::unique_ptr<NativeControl>(LPane&, EKind, Client&)>;
    static void InstallFactory(Factory factory);
    // nullptr when no factory is installed or the pane is in no window.
    static std::unique_ptr<NativeControl> Make(LPane& pane, EKind kind, Client& client);
};
