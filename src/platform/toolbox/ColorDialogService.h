#pragma once
// The colour picker. The host shows Qt's colour dialog; tests install scripted answers.

#include "MacTypes.h"

#include <string>

class ColorDialogService {
public:
    virtual ~ColorDialogService() = default;
    // Starts from inColor; false (outColor untouched) when the user cancelled. The prompt is UTF-8.
    virtual bool AskColor(const std::string& prompt, const RGBColor& inColor, RGBColor& outColor) = 0;

    // The service in use; nullptr means none, and every dialog is cancelled. The caller keeps
    // ownership.
    static void Install(ColorDialogService* service);
    static ColorDialogService* Current();
};

namespace UColorPicker {

// Through the installed service; false (cancelled) when none is installed.
bool GetColor(const std::string& prompt, const RGBColor& inColor, RGBColor& outColor);

} // namespace UColorPicker
