/*
 * Keeps one process-wide service pointer, not owned here, through which colour requests pass;
 * while it is null a request counts as cancelled.
 */
#include "ColorDialogService.h"

namespace {
ColorDialogService* sCurrent = nullptr;
}

void ColorDialogService::Install(ColorDialogService* service) {
    sCurrent = service;
}

ColorDialogService* ColorDialogService::Current() {
    return sCurrent;
}

namespace UColorPicker {

bool GetColor(const std::string& prompt, const RGBColor& inColor, RGBColor& outColor) {
    return sCurrent != nullptr && sCurrent->AskColor(prompt, inColor, outColor);
}

} // namespace UColorPicker
