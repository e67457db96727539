#pragma once
// Maps the four-character class IDs that window descriptions name to the functions that make
// those classes from a description.

#include "PaneDescription.h"

#include <functional>

class LPane;

class URegistrar {
public:
    using Creator = std::function<LPane*(const SPaneDescription&)>;

    // A later registration of the same ID replaces the earlier one.
    static void RegisterClass(ClassIDT classID, Creator creator);
    template <class T> static void RegisterClass() {
        RegisterClass(T::class_ID, [](const SPaneDescription& d) -> LPane* { return new T(d); });
    }
    static bool IsRegistered(ClassIDT classID);
    // Makes the object; an unregistered ID throws badFormatErr naming the description.
    static LPane* CreateObject(ClassIDT classID, const SPaneDescription& description);
};

// Registers the framework's own classes: views, windows, dialogs and controls.
void RegisterFrameworkClasses();
