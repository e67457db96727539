#pragma once
// Builds windows from their window descriptions ('PPob' resources): the top object makes the
// window, then every pane of "panes" is made inside its view, depth first, each by the class its
// "class" names. A window whose description has "tabGroup": true gets a tab group that the
// fields inside take as super commander (Tab moves between them); its "radioGroups" become radio
// groups of controls (LRadioGroup).
//
// Any failure (missing resource, unknown class, missing field) throws an LException naming the
// description and the pane; what was built so far is destroyed.

#include "LWindow.h"
#include "PaneDescription.h"

class LListener;

class UReanimator {
public:
    // The window of description id, hidden, with super as super commander (nullptr: the
    // application).
    static LWindow* ReadWindow(ResIDT id, LCommander* super);
    template <class T> static T* CreateWindow(ResIDT id, LCommander* super);

    // The fields of a window description: "title", "frame" (content in global coordinates,
    // [left, top, width, height]), "kind" ("document", "floating", "modal"), "closeBox",
    // "resizable", "hideOnClose".
    static SWindowInfo ReadWindowInfo(const SPaneDescription& description, EWindowKind defaultKind);

    // Builds the view of description id with its panes inside into (a panel that a window shows
    // in place of another), with commander as super commander of what is made inside it. Throws
    // as ReadWindow does; nothing stays in into after a failure.
    static LView* ReadPanel(ResIDT id, LView* into, LCommander* commander);

    // Adds listener to the controls (broadcasters) of view named by 'RidL' id. A missing list
    // links nothing; a listed pane that is not a broadcaster throws badFormatErr.
    static void LinkListenerToControls(LListener* listener, LView* view, ResIDT id);

private:
    [[noreturn]] static void WrongClass(ResIDT id);
};

template <class T> T* UReanimator::CreateWindow(ResIDT id, LCommander* super) {
    LWindow* window = ReadWindow(id, super);
    if (T* typed = dynamic_cast<T*>(window)) {
        return typed;
    }
    delete window;
    WrongClass(id);
}
